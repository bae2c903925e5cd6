#include "velmobtn/button_interaction.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/number_format.hpp"
#include "velmobtn/face_painter.hpp"

namespace velmobtn {
namespace {

std::string faceName(FaceState state) {
    switch (state) {
    case FaceNormal:
        return "face Normal";
    case FacePressed:
        return "face Pressed";
    case FaceDisabled:
        return "face Disabled";
    case FaceHover:
        return "face Hover";
    default:
        return "face Focused";
    }
}

std::string mouseText(const char* name, std::int16_t button, std::int16_t shift, float x, float y) {
    return std::string(name) + "(" + std::to_string(button) + "," + std::to_string(shift) + "," +
           support::formatSingle(x) + "," + support::formatSingle(y) + ")";
}

// A host that records the events it receives and the faces it is asked to paint, in one sequence.
// Focus moves are recorded too; the timer is kept as a running flag.
class RecordingHost final : public InteractionHost {
  public:
    std::vector<std::string> log;
    bool timerRunning = false;
    PointerPosition pointer{5, 5};
    SurfaceSize size{40, 20};
    std::int16_t enabled = -1;
    std::optional<std::int16_t> keyDownRewrite; // what the host's KeyDown handler writes back
    std::optional<std::int16_t> keyUpRewrite;
    bool pointerFails = false;
    bool mouseOutFails = false;
    bool keyDownFails = false;
    const ButtonInteraction* button = nullptr;

    void raiseClick() override { log.push_back("Click"); }
    void raiseKeyDown(std::int16_t& keyCode, std::int16_t& shift) override {
        if (keyDownFails) {
            throw std::runtime_error("host handler failed");
        }
        log.push_back("KeyDown(" + std::to_string(keyCode) + "," + std::to_string(shift) + ")");
        if (keyDownRewrite) {
            keyCode = *keyDownRewrite;
        }
    }
    void raiseKeyPress(std::int16_t& keyAscii) override {
        log.push_back("KeyPress(" + std::to_string(keyAscii) + ")");
    }
    void raiseKeyUp(std::int16_t& keyCode, std::int16_t& shift) override {
        log.push_back("KeyUp(" + std::to_string(keyCode) + "," + std::to_string(shift) + ")");
        if (keyUpRewrite) {
            keyCode = *keyUpRewrite;
        }
    }
    void raiseMouseDown(std::int16_t& b, std::int16_t& s, float& x, float& y) override {
        log.push_back(mouseText("MouseDown", b, s, x, y));
    }
    void raiseMouseMove(std::int16_t& b, std::int16_t& s, float& x, float& y) override {
        log.push_back(mouseText("MouseMove", b, s, x, y));
    }
    void raiseMouseUp(std::int16_t& b, std::int16_t& s, float& x, float& y) override {
        log.push_back(mouseText("MouseUp", b, s, x, y));
    }
    void raiseMouseOut() override {
        if (mouseOutFails) {
            throw std::runtime_error("host handler failed");
        }
        log.push_back("MouseOut");
    }
    void raiseMouseIn() override { log.push_back("MouseIn"); }

    void paintFace(FaceState state) override { log.push_back(faceName(state)); }
    void paintRest() override {
        log.push_back(faceName(restingFace(enabled == -1, button->fields().hasFocus)));
    }

    void startTimer() override { timerRunning = true; }
    void stopTimer() override { timerRunning = false; }

    PointerPosition readPointer() override {
        if (pointerFails) {
            throw std::runtime_error("no cursor");
        }
        return pointer;
    }
    void moveFocus(FocusDirection direction) override {
        log.push_back(direction == FocusDirection::Forward ? "{Tab}" : "+{Tab}");
    }

    std::int16_t enabledField() const override { return enabled; }
    SurfaceSize surfaceSize() const override { return size; }
};

// One notification from the window system, or the pointer moving without a notification.
struct Input {
    enum Kind {
        Press,
        Move,
        Release,
        ButtonDown, // the window system's press and release, which decide its click
        ButtonUp,
        WindowClick,
        DoubleClick,
        KeyDown,
        KeyPress,
        KeyUp,
        AccessKey,
        FocusIn,
        FocusOut,
        Tick,
        PointerTo,
    } kind;
    std::int16_t code = 0; // button, key code or character
    float x = 0.0F;
    float y = 0.0F;
};

Input press(std::int16_t button, float x, float y) {
    return {Input::Press, button, x, y};
}
Input move(float x, float y, std::int16_t button = 0) {
    return {Input::Move, button, x, y};
}
Input release(std::int16_t button, float x, float y) {
    return {Input::Release, button, x, y};
}
Input buttonDown(std::int16_t button, float x, float y) {
    return {Input::ButtonDown, button, x, y};
}
Input buttonUp(std::int16_t button, float x, float y) {
    return {Input::ButtonUp, button, x, y};
}
Input windowClick() {
    return {Input::WindowClick};
}
Input doubleClick() {
    return {Input::DoubleClick};
}
Input keyDown(std::int16_t code) {
    return {Input::KeyDown, code};
}
Input keyPress(std::int16_t character) {
    return {Input::KeyPress, character};
}
Input keyUp(std::int16_t code) {
    return {Input::KeyUp, code};
}
Input accessKey() {
    return {Input::AccessKey};
}
Input focusIn() {
    return {Input::FocusIn};
}
Input focusOut() {
    return {Input::FocusOut};
}
Input tick() {
    return {Input::Tick};
}
Input pointerTo(float x, float y) {
    return {Input::PointerTo, 0, x, y};
}

void deliver(ButtonInteraction& button, RecordingHost& host, const Input& input) {
    std::int16_t code = input.code;
    std::int16_t shift = 0;
    float x = input.x;
    float y = input.y;
    switch (input.kind) {
    case Input::Press:
        host.pointer = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
        button.handlePress(code, shift, x, y);
        break;
    case Input::Move:
        host.pointer = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
        button.handleMove(code, shift, x, y);
        break;
    case Input::Release:
        host.pointer = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
        button.handleRelease(code, shift, x, y);
        break;
    case Input::ButtonDown:
        host.pointer = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
        button.handleButtonDown(code, shift, x, y);
        break;
    case Input::ButtonUp:
        host.pointer = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
        button.handleButtonUp(code, shift, x, y);
        break;
    case Input::WindowClick:
        button.applyClickRule();
        break;
    case Input::DoubleClick:
        button.handleDoubleClick();
        break;
    case Input::KeyDown:
        button.handleKeyDown(code, shift);
        break;
    case Input::KeyPress:
        button.handleKeyPress(code);
        break;
    case Input::KeyUp:
        button.handleKeyUp(code, shift);
        break;
    case Input::AccessKey:
        button.handleAccessKey();
        break;
    case Input::FocusIn:
        button.handleFocusIn();
        break;
    case Input::FocusOut:
        button.handleFocusOut();
        break;
    case Input::Tick: // the timer's interval passes; a stopped timer does not tick
        if (host.timerRunning) {
            button.handleTick();
        }
        break;
    case Input::PointerTo:
        host.pointer = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
        break;
    }
}

struct Gesture {
    const char* name;
    std::vector<Input> inputs;
    std::vector<std::string> expected;
    bool timerRunningAfter;
    std::optional<std::int16_t> keyDownRewrite = std::nullopt;
    std::optional<std::int16_t> keyUpRewrite = std::nullopt;
};

// The button is 40 x 20; the pointer starts outside at (60, 5) unless a gesture moves it.
void checkGestures(const std::vector<Gesture>& gestures) {
    for (const Gesture& gesture : gestures) {
        RecordingHost host;
        ButtonInteraction button(host);
        host.button = &button;
        host.pointer = {60, 5};
        host.keyDownRewrite = gesture.keyDownRewrite;
        host.keyUpRewrite = gesture.keyUpRewrite;
        for (const Input& input : gesture.inputs) {
            deliver(button, host, input);
        }
        EXPECT_EQ(host.log, gesture.expected) << gesture.name;
        EXPECT_EQ(host.timerRunning, gesture.timerRunningAfter) << gesture.name;
    }
}

TEST(ButtonInteraction, MouseGesturesRaiseEventsAndPaintFacesInOrder) {
    checkGestures({
        {"click, then the pointer leaves",
         {move(3, 4), move(5, 5), tick(), press(1, 5, 5), release(1, 5, 5), windowClick(),
          pointerTo(70, 5), tick(), tick()},
         {"MouseIn", "face Hover", "MouseMove(0,0,3,4)", "face Hover", "MouseMove(0,0,5,5)",
          "face Pressed", "MouseDown(1,0,5,5)", "face Hover", "MouseUp(1,0,5,5)", "Click",
          "MouseOut", "face Normal"},
         false},
        {"double click",
         {move(5, 5), press(1, 5, 5), release(1, 5, 5), windowClick(), doubleClick(),
          release(1, 6, 5)},
         {"MouseIn", "face Hover", "MouseMove(0,0,5,5)", "face Pressed", "MouseDown(1,0,5,5)",
          "face Hover", "MouseUp(1,0,5,5)", "Click", "face Pressed", "MouseDown(1,1,1,1)",
          "face Hover", "MouseUp(1,0,6,5)"},
         true},
        {"right-button click",
         {move(5, 5), press(2, 5, 5), release(2, 5, 5), windowClick()},
         {"MouseIn", "face Hover", "MouseMove(0,0,5,5)", "MouseDown(2,0,5,5)", "MouseUp(2,0,5,5)"},
         true},
        {"double click after a right press raises only the release",
         {press(2, 5, 5), doubleClick(), release(2, 5, 5)},
         {"MouseDown(2,0,5,5)", "MouseUp(2,0,5,5)"},
         false},
        {"drag out and back in with the left button held",
         {move(5, 5), press(1, 5, 5), move(50, 5, 1), tick(), move(55, 5, 1), tick(),
          move(20, 10, 1), release(1, 20, 10), windowClick()},
         {"MouseIn", "face Hover", "MouseMove(0,0,5,5)", "face Pressed", "MouseDown(1,0,5,5)",
          "MouseMove(1,0,50,5)", "MouseOut", "face Hover", "MouseIn", "MouseMove(1,0,55,5)",
          "MouseOut", "face Hover", "MouseIn", "face Pressed", "MouseMove(1,0,20,10)", "face Hover",
          "MouseUp(1,0,20,10)", "Click"},
         true},
        {"released outside after dragging out",
         {move(5, 5), press(1, 5, 5), move(50, 5, 1), tick(), release(1, 50, 5), tick()},
         {"MouseIn", "face Hover", "MouseMove(0,0,5,5)", "face Pressed", "MouseDown(1,0,5,5)",
          "MouseMove(1,0,50,5)", "MouseOut", "face Hover", "face Normal", "MouseUp(1,0,50,5)",
          "MouseOut", "face Normal"},
         false},
        {"right and bottom edge lines count as inside",
         {move(40, 20), tick(), release(1, 40, 20), tick()},
         {"MouseIn", "face Hover", "MouseMove(0,0,40,20)", "face Hover", "MouseUp(1,0,40,20)"},
         true},
        {"just past the edge is outside",
         {move(41, 5), move(-1, 5), tick()},
         {"MouseIn", "MouseMove(0,0,41,5)", "MouseMove(0,0,-1,5)", "MouseOut", "face Normal"},
         false},
    });
}

TEST(ButtonInteraction, WindowReleaseInsideAfterALeftPressIsTheClick) {
    checkGestures({
        {"left press and release inside",
         {buttonDown(1, 5, 5), buttonUp(1, 6, 5)},
         {"face Pressed", "MouseDown(1,0,5,5)", "face Hover", "MouseUp(1,0,6,5)", "Click"},
         true},
        {"release on the right and bottom edge lines",
         {buttonDown(1, 5, 5), buttonUp(1, 40, 20)},
         {"face Pressed", "MouseDown(1,0,5,5)", "face Hover", "MouseUp(1,0,40,20)", "Click"},
         true},
        {"release just past the edge",
         {buttonDown(1, 5, 5), buttonUp(1, 40.5F, 5)},
         {"face Pressed", "MouseDown(1,0,5,5)", "face Normal", "MouseUp(1,0,40.5,5)"},
         true},
        {"right button",
         {buttonDown(2, 5, 5), buttonUp(2, 5, 5)},
         {"MouseDown(2,0,5,5)", "MouseUp(2,0,5,5)"},
         false},
        {"a second release without a press",
         {buttonDown(1, 5, 5), buttonUp(1, 5, 5), buttonUp(1, 5, 5)},
         {"face Pressed", "MouseDown(1,0,5,5)", "face Hover", "MouseUp(1,0,5,5)", "Click",
          "face Hover", "MouseUp(1,0,5,5)"},
         true},
        {"the release of a double click's second press",
         {buttonDown(1, 5, 5), buttonUp(1, 5, 5), doubleClick(), buttonUp(1, 5, 5)},
         {"face Pressed", "MouseDown(1,0,5,5)", "face Hover", "MouseUp(1,0,5,5)", "Click",
          "face Pressed", "MouseDown(1,1,1,1)", "face Hover", "MouseUp(1,0,5,5)"},
         true},
        {"a Space press arms no click for the mouse",
         {keyDown(32), buttonUp(1, 5, 5)},
         {"KeyDown(32,0)", "face Pressed", "MouseDown(1,1,1,1)", "face Hover", "MouseUp(1,0,5,5)"},
         true},
    });
}

TEST(ButtonInteraction, KeyboardGesturesRaiseEventsAndPaintFacesInOrder) {
    checkGestures({
        {"Space",
         {focusIn(), keyDown(32), keyPress(32), keyUp(32), tick()},
         {"KeyDown(32,0)", "face Pressed", "MouseDown(1,1,1,1)", "KeyPress(32)", "KeyUp(32,0)",
          "face Hover", "MouseUp(1,1,1,1)", "Click", "MouseOut", "face Focused"},
         false},
        {"held Space repeats",
         {keyDown(32), keyPress(32), keyDown(32), keyPress(32), keyUp(32)},
         {"KeyDown(32,0)", "face Pressed", "MouseDown(1,1,1,1)", "KeyPress(32)", "KeyDown(32,0)",
          "face Pressed", "MouseDown(1,1,1,1)", "KeyPress(32)", "KeyUp(32,0)", "face Hover",
          "MouseUp(1,1,1,1)", "Click"},
         true},
        {"host zeroes KeyCode in KeyDown: no press, no click",
         {keyDown(32), keyPress(32), keyUp(32)},
         {"KeyDown(32,0)", "KeyPress(32)", "KeyUp(32,0)"},
         false,
         std::int16_t{0}},
        {"host zeroes KeyCode in KeyUp: the button stays down until a left release",
         {focusIn(), keyDown(32), keyUp(32), tick(), pointerTo(5, 5), release(1, 5, 5)},
         {"KeyDown(32,0)", "face Pressed", "MouseDown(1,1,1,1)", "KeyUp(32,0)", "MouseOut",
          "face Hover", "face Hover", "MouseUp(1,0,5,5)"},
         true,
         std::nullopt,
         std::int16_t{0}},
        {"arrows move the focus after KeyDown",
         {keyDown(39), keyDown(40), keyDown(37), keyDown(38), keyDown(13)},
         {"KeyDown(39,0)", "{Tab}", "KeyDown(40,0)", "{Tab}", "KeyDown(37,0)", "+{Tab}",
          "KeyDown(38,0)", "+{Tab}", "KeyDown(13,0)"},
         false},
        {"access key clicks without painting",
         {accessKey(), accessKey()},
         {"Click", "Click"},
         false},
        {"release of another key after Space down does not click",
         {keyDown(32), keyUp(65)},
         {"KeyDown(32,0)", "face Pressed", "MouseDown(1,1,1,1)", "KeyUp(65,0)"},
         false},
    });
}

TEST(ButtonInteraction, FocusChangesPaintAtTheNextTickOutside) {
    checkGestures({
        {"focus arrives with the pointer away",
         {focusIn(), tick()},
         {"MouseOut", "face Focused"},
         false},
        {"focus leaves with the pointer away",
         {focusIn(), focusOut(), tick()},
         {"MouseOut", "face Normal"},
         false},
        {"focus change with the pointer over the button paints nothing",
         {move(5, 5), focusIn(), tick(), tick()},
         {"MouseIn", "face Hover", "MouseMove(0,0,5,5)"},
         true},
    });
}

TEST(ButtonInteraction, HostWritingBackAKeyCodeOutsideAByteNeverFails) {
    for (std::int16_t written : {std::int16_t{288}, std::int16_t{-1}, std::int16_t{32767},
                                 std::int16_t{-32768}, std::int16_t{256}}) {
        RecordingHost host;
        ButtonInteraction button(host);
        host.button = &button;
        host.keyDownRewrite = written;
        std::int16_t code = 32;
        std::int16_t shift = 0;
        ASSERT_NO_THROW(button.handleKeyDown(code, shift)) << written;
        EXPECT_EQ(code, written) << "the caller sees what the host wrote";
        EXPECT_EQ(button.fields().lastKeyCode, 0) << written;
        // Remembered as no key: a Space release afterwards neither releases nor clicks.
        host.keyDownRewrite.reset();
        std::int16_t up = 32;
        button.handleKeyUp(up, shift);
        EXPECT_EQ(host.log, (std::vector<std::string>{"KeyDown(32,0)", "KeyUp(32,0)"})) << written;
    }
}

TEST(ButtonInteraction, ClickRuleNeedsALeftPressAndTheTrueEnabledValue) {
    struct Case {
        std::int16_t lastPress;
        std::int16_t enabled;
        bool clicks;
    };
    const Case cases[] = {
        {1, -1, true}, {2, -1, false}, {0, -1, false}, {1, 0, false}, {1, 1, false},
    };
    for (const Case& c : cases) {
        RecordingHost host;
        ButtonInteraction button(host);
        host.button = &button;
        host.enabled = c.enabled;
        if (c.lastPress != 0) {
            deliver(button, host, press(c.lastPress, 5, 5));
        }
        host.log.clear();
        button.applyClickRule();
        button.applyClickRule();
        const std::vector<std::string> expected =
            c.clicks ? std::vector<std::string>{"Click", "Click"} : std::vector<std::string>{};
        EXPECT_EQ(host.log, expected) << c.lastPress << " " << c.enabled;
    }
}

TEST(ButtonInteraction, TickGoesOnPastFailingStepsAndWaitsForAReadablePointer) {
    RecordingHost host;
    ButtonInteraction button(host);
    host.button = &button;
    deliver(button, host, move(5, 5));
    host.pointer = {60, 5};
    host.pointerFails = true;
    button.handleTick();
    EXPECT_TRUE(host.timerRunning);
    EXPECT_TRUE(button.fields().isHover);

    host.pointerFails = false;
    host.mouseOutFails = true;
    ASSERT_NO_THROW(button.handleTick());
    EXPECT_FALSE(host.timerRunning);
    EXPECT_FALSE(button.fields().isHover);
    EXPECT_EQ(host.log.back(), "face Normal");
}

TEST(ButtonInteraction, AFailingHostHandlerEndsTheHandlerAndReachesTheCaller) {
    RecordingHost host;
    ButtonInteraction button(host);
    host.button = &button;
    host.keyDownFails = true;
    std::int16_t code = 32;
    std::int16_t shift = 0;
    EXPECT_THROW(button.handleKeyDown(code, shift), std::runtime_error);
    EXPECT_FALSE(button.fields().isDown);
    EXPECT_TRUE(host.log.empty());
}

} // namespace
} // namespace velmobtn
