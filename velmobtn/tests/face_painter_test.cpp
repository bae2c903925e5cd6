#include "velmobtn/face_painter.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "velmobtn/raster_surface.hpp"

namespace velmobtn {
namespace {

constexpr std::uint32_t kBack = rgb(100, 150, 200);
constexpr std::uint32_t kFace = rgb(212, 208, 200);   // system colour 15
constexpr std::uint32_t kShadow = rgb(128, 128, 128); // system colour 16
constexpr std::uint32_t kGrayText = rgb(64, 64, 64);  // system colour 17
constexpr std::uint32_t kWhite = 0xFFFFFF;

std::uint32_t systemColour(std::uint32_t index) {
    switch (index) {
    case 15:
        return kFace;
    case 16:
        return kShadow;
    case 17:
        return kGrayText;
    default:
        return 0x010101 * index;
    }
}

FaceInputs inputsWith(OleColour backColor) {
    FaceInputs inputs;
    inputs.backColor = backColor;
    inputs.foreColor = rgb(1, 2, 3);
    inputs.caption = u"&OK";
    inputs.lookupSystemColour = systemColour;
    return inputs;
}

// The letters of the worked example; '.' marks the pixels the window outline cuts off.
std::uint32_t colourOfLetter(char letter) {
    static const std::map<char, std::uint32_t> colours{
        {'b', kBack},
        {'o', shiftColor(kBack, -120)},
        {'h', shiftColor(kBack, 120)},
        {'s', shiftColor(kBack, -60)},
        {'O', shiftColor(kBack, -180)},
        {'p', shiftColor(kBack, -80)},
        {'k', 0},
        {'f', kFace},
        {'q', shiftColor(kFace, -120)},
        {'d', kShadow},
    };
    return colours.at(letter);
}

using LetterRows = std::vector<std::string>;

struct FaceCase {
    std::int16_t state;
    LetterRows rows;
};

// The faces of a 10 x 8 button, painted one after the other on the same surface so that nothing
// of an earlier face may survive into a later one.
const std::vector<FaceCase> kWorkedExample{
    {FaceNormal,
     {"..oooooo..", ".obbbbbbo.", "obhhhhhsso", "obhhbbbsso", "obhbbbssso", "obhsssssso",
      ".osssssso.", "..oooooo.."}},
    {FacePressed,
     {"..kkkkkk..", ".kooooook.", "koooooospk", "kooopppspk", "koopppsspk", "koossssspk",
      ".kppppppk.", "..kkkkkk.."}},
    {FaceDisabled,
     {"..qqqqqq..", ".qffffffq.", "qffffffddq", "qffffffddq", "qfffffdddq", "qffddddddq",
      ".qddddddq.", "..qqqqqq.."}},
    {FaceHover,
     {"..OOOOOO..", ".obbbbbbo.", "obhhhhhsso", "obhhbbbsso", "obhbbbssso", "obhsssssso",
      ".ossssssO.", "..oooooo.."}},
    {FaceFocused,
     {"..oooooo..", ".obbbbbbo.", "obhhhhhsso", "obhhbbbsso", "obhbbbssso", "obhsssssso",
      ".osssssso.", "..oooooo.."}},
};

const LetterRows& normalRows() {
    return kWorkedExample[0].rows;
}

// Mismatches as "(x, y)" texts, so a failure shows where the face went wrong.
std::vector<std::string> mismatches(const RasterSurface& surface, const LetterRows& rows) {
    std::vector<std::string> wrong;
    for (std::int32_t y = 0; y < static_cast<std::int32_t>(rows.size()); ++y) {
        for (std::int32_t x = 0; x < static_cast<std::int32_t>(rows[0].size()); ++x) {
            const char letter = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (letter != '.' && surface.pixel(x, y) != colourOfLetter(letter)) {
                std::string where = "(";
                where += std::to_string(x);
                where += ", ";
                where += std::to_string(y);
                where += ")";
                wrong.push_back(where);
            }
        }
    }
    return wrong;
}

TEST(PaintFace, DrawsTheFacesOfTheWorkedExamplePixelForPixel) {
    RasterSurface surface(10, 8, systemColour);
    const FaceInputs inputs = inputsWith(kBack);
    for (const FaceCase& face : kWorkedExample) {
        paintFace(surface, inputs, face.state);
        EXPECT_EQ(mismatches(surface, face.rows), std::vector<std::string>{})
            << "state " << face.state;
    }
}

TEST(PaintFace, FillsTheCutOffCornersWithTheBorderColours) {
    RasterSurface surface(10, 8, systemColour);
    paintFace(surface, inputsWith(kBack), FaceNormal);
    EXPECT_EQ(surface.pixel(0, 0), shiftColor(kBack, -120));
    EXPECT_EQ(surface.pixel(9, 7), shiftColor(kBack, -120));
    EXPECT_EQ(surface.backColour(), kBack);
}

TEST(PaintFace, StatesOutside0To3DrawTheNormalLook) {
    RasterSurface expected(14, 14, systemColour);
    paintFace(expected, inputsWith(kBack), FaceNormal);
    for (std::int16_t state : {4, 5, -1, 32767, -32768}) {
        RasterSurface surface(14, 14, systemColour);
        paintFace(surface, inputsWith(kBack), state);
        EXPECT_EQ(surface.image().pixels, expected.image().pixels) << state;
    }
}

TEST(PaintFace, ResolvesASystemBackColourBeforeShifting) {
    RasterSurface fromSystem(10, 8, systemColour);
    paintFace(fromSystem, inputsWith(0x8000000F), FaceHover);
    RasterSurface fromPlain(10, 8, systemColour);
    paintFace(fromPlain, inputsWith(kFace), FaceHover);
    EXPECT_EQ(fromSystem.image().pixels, fromPlain.image().pixels);
}

TEST(PaintFace, DisabledIgnoresBackAndForeColour) {
    RasterSurface surface(10, 8, systemColour);
    FaceInputs inputs = inputsWith(rgb(9, 9, 9));
    inputs.foreColor = rgb(200, 0, 0);
    paintFace(surface, inputs, FaceDisabled);
    EXPECT_EQ(mismatches(surface, kWorkedExample[2].rows), std::vector<std::string>{});
    for (const CaptionCall& caption : surface.captions()) {
        EXPECT_NE(caption.colour, rgb(200, 0, 0));
    }
}

struct FrameCase {
    std::int32_t width;
    std::int32_t height;
    std::set<std::pair<std::int32_t, std::int32_t>> dots;
};

TEST(PaintFace, FocusFrameDotsEverySecondPixelOnTheInnerRectangle) {
    const FrameCase cases[] = {
        {11, 11, {}},
        {12, 11, {{6, 5}}},
        {12, 12, {{6, 5}, {6, 6}, {5, 6}}},
        {13, 12, {{6, 5}, {6, 6}, {5, 6}, {7, 6}}},
        {14, 13, {{6, 5}, {8, 5}, {6, 7}, {8, 7}, {5, 6}, {8, 6}}},
        {12, 16, {{6, 5}, {6, 10}, {5, 6}, {5, 8}, {5, 10}, {6, 6}, {6, 8}}},
    };
    for (const FrameCase& c : cases) {
        FaceInputs inputs = inputsWith(kBack);
        RasterSurface plain(c.width, c.height, systemColour);
        paintFace(plain, inputs, FaceFocused);
        inputs.showFoucs = -1;
        RasterSurface framed(c.width, c.height, systemColour);
        paintFace(framed, inputs, FaceFocused);

        std::set<std::pair<std::int32_t, std::int32_t>> changed;
        for (std::int32_t y = 0; y < c.height; ++y) {
            for (std::int32_t x = 0; x < c.width; ++x) {
                if (framed.pixel(x, y) != plain.pixel(x, y)) {
                    changed.insert({x, y});
                    EXPECT_EQ(framed.pixel(x, y), 0U);
                }
            }
        }
        EXPECT_EQ(changed, c.dots) << c.width << " x " << c.height;
    }
}

struct FrameRuleCase {
    std::int16_t state;
    bool hasFocus;
    std::int16_t showFoucs;
    bool framed;
};

TEST(PaintFace, DrawsTheFocusFrameOnlyForPressedFocusedAndFocusedHover) {
    const FrameRuleCase cases[] = {
        {FacePressed, false, -1, true}, {FaceFocused, false, -1, true},
        {FaceHover, true, -1, true},    {FaceHover, false, -1, false},
        {FaceNormal, true, -1, false},  {FaceDisabled, true, -1, false},
        {5, true, -1, false},           {-1, true, -1, false},
        {FaceFocused, true, 0, false},  {FaceFocused, true, 1, false},
    };
    for (const FrameRuleCase& c : cases) {
        FaceInputs inputs = inputsWith(kBack);
        inputs.hasFocus = c.hasFocus;
        inputs.showFoucs = c.showFoucs;
        RasterSurface surface(16, 16, systemColour);
        paintFace(surface, inputs, c.state);
        const bool framed =
            surface.pixel(6, 5) == 0 && surface.pixel(5, 6) == 0 && surface.pixel(10, 10) == 0;
        EXPECT_EQ(framed, c.framed)
            << "state " << c.state << " focus " << c.hasFocus << " showFoucs " << c.showFoucs;
    }
}

TEST(PaintFace, DrawsTheCaptionCentredRightOfTheIcon) {
    RasterSurface surface(80, 24, systemColour);
    FaceInputs inputs = inputsWith(kBack);
    inputs.foreColor = 0x80000012; // resolved by the surface
    paintFace(surface, inputs, FaceHover);
    EXPECT_EQ(surface.captions(), (std::vector<CaptionCall>{{u"&OK", {0, 0, 80, 24}, 0x121212}}));
    EXPECT_EQ(surface.foreColour(), 0x80000012U);

    inputs.hasIcon = true;
    inputs.iconBoxWidth = 33;
    paintFace(surface, inputs, FaceNormal);
    EXPECT_EQ(surface.captions(), (std::vector<CaptionCall>{{u"&OK", {42, 0, 80, 24}, 0x121212}}));
}

TEST(PaintFace, PressedCaptionIsALightenedBackColour) {
    RasterSurface surface(30, 20, systemColour);
    FaceInputs inputs = inputsWith(rgb(212, 208, 200));
    paintFace(surface, inputs, FacePressed);
    EXPECT_EQ(surface.backColour(), rgb(132, 128, 117));
    EXPECT_EQ(surface.captions().at(0).colour, rgb(255, 255, 252));

    inputs.backColor = 0;
    paintFace(surface, inputs, FacePressed);
    EXPECT_EQ(surface.backColour(), 0U);
    EXPECT_EQ(surface.pixel(2, 2), 0U);
    EXPECT_EQ(surface.captions().at(0).colour, rgb(50, 50, 0));
}

TEST(PaintFace, DisabledCaptionIsEngravedWithoutTouchingTheForeColour) {
    RasterSurface surface(60, 20, systemColour);
    FaceInputs inputs = inputsWith(kBack);
    inputs.hasIcon = true;
    inputs.iconBoxWidth = 17;
    paintFace(surface, inputs, FaceNormal);
    paintFace(surface, inputs, FaceDisabled);
    EXPECT_EQ(surface.captions(), (std::vector<CaptionCall>{{u"&OK", {28, 2, 60, 20}, kWhite},
                                                            {u"&OK", {26, 0, 60, 20}, kGrayText}}));
    EXPECT_EQ(surface.foreColour(), rgb(1, 2, 3));
    EXPECT_EQ(surface.backColour(), kFace);
}

// Forwards to a raster surface but fails the chosen calls, counted from 1 per operation.
class FlakySurface final : public FaceSurface {
  public:
    explicit FlakySurface(RasterSurface& target) : target_(target) {}

    int failingLine = 0;
    int failingCaption = 0;
    bool sizeFails = false;

    std::int32_t width() const override {
        if (sizeFails) {
            throw std::runtime_error("no size");
        }
        return target_.width();
    }
    std::int32_t height() const override {
        if (sizeFails) {
            throw std::runtime_error("no size");
        }
        return target_.height();
    }
    void clear() override { target_.clear(); }
    void setBackColour(std::uint32_t colour) override { target_.setBackColour(colour); }
    void drawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                  std::uint32_t colour) override {
        if (++lines_ == failingLine) {
            throw std::runtime_error("line failed");
        }
        target_.drawLine(x1, y1, x2, y2, colour);
    }
    void setPixel(std::int32_t x, std::int32_t y, std::uint32_t colour) override {
        target_.setPixel(x, y, colour);
    }
    void setForeColour(OleColour colour) override { target_.setForeColour(colour); }
    void setDeviceTextColour(std::uint32_t colour) override { target_.setDeviceTextColour(colour); }
    void drawCaption(std::u16string_view caption, PixelRect rect) override {
        if (++captions_ == failingCaption) {
            throw std::runtime_error("caption failed");
        }
        target_.drawCaption(caption, rect);
    }

  private:
    RasterSurface& target_;
    int lines_ = 0;
    int captions_ = 0;
};

TEST(PaintFace, GoesOnPastAFailingStep) {
    RasterSurface raster(10, 8, systemColour);
    FlakySurface surface(raster);
    surface.failingLine = 1; // the top border
    paintFace(surface, inputsWith(kBack), FaceNormal);
    LetterRows rows = normalRows();
    rows[0] = "..bbbbbb..";
    EXPECT_EQ(mismatches(raster, rows), std::vector<std::string>{});
    EXPECT_EQ(raster.captions().size(), 1U);
}

TEST(PaintFace, ASurfaceWithoutASizeIsStillClearedAndFilled) {
    RasterSurface raster(16, 16, systemColour);
    raster.setPixel(3, 3, 0);
    FlakySurface surface(raster);
    surface.sizeFails = true;
    FaceInputs inputs = inputsWith(kBack);
    inputs.showFoucs = -1;
    ASSERT_NO_THROW(paintFace(surface, inputs, FaceFocused));
    EXPECT_EQ(raster.image().pixels, std::vector<std::uint32_t>(16 * 16, kBack));
    EXPECT_TRUE(raster.captions().empty());
}

TEST(PaintFace, DisabledGoesOnPastAFailingCaptionAndAnUnknownShadowColour) {
    RasterSurface raster(10, 8, systemColour);
    FlakySurface surface(raster);
    surface.failingCaption = 1; // the white copy
    FaceInputs inputs = inputsWith(kBack);
    inputs.lookupSystemColour = [](std::uint32_t index) -> std::uint32_t {
        if (index == 16) {
            throw std::runtime_error("no shadow colour");
        }
        return systemColour(index);
    };
    paintFace(surface, inputs, FaceDisabled);
    EXPECT_EQ(mismatches(raster, {"..qqqqqq..", ".qffffffq.", "qffffffffq", "qffffffffq",
                                  "qffffffffq", "qffffffffq", ".qffffffq.", "..qqqqqq.."}),
              std::vector<std::string>{});
    EXPECT_EQ(raster.captions(), (std::vector<CaptionCall>{{u"&OK", {0, 0, 10, 8}, kGrayText}}));
}

TEST(PaintRest, PicksTheRestingFaceFromTheWindowAndTheFocus) {
    EXPECT_EQ(restingFace(false, true), FaceDisabled);
    EXPECT_EQ(restingFace(true, true), FaceFocused);
    EXPECT_EQ(restingFace(true, false), FaceNormal);

    FaceInputs inputs = inputsWith(kBack);
    inputs.showFoucs = -1;
    inputs.hasFocus = true;
    RasterSurface surface(16, 16, systemColour);
    paintRest(surface, inputs, true);
    EXPECT_EQ(surface.pixel(6, 5), 0U);
    paintRest(surface, inputs, false);
    EXPECT_EQ(surface.backColour(), kFace);
    EXPECT_EQ(surface.captions().size(), 2U);
}

} // namespace
} // namespace velmobtn

namespace velmobtn {
namespace {

// A system palette where each colour tells its index apart.
std::uint32_t indexedSystemColour(std::uint32_t index) {
    return 0x010101 * (index + 1);
}

// With high contrast on, the properties' colours give way to the system's: face, caption, frame
// and focus dots; a disabled caption is grey text, drawn once.
TEST(HighContrastFace, TakesTheSystemsColoursWhateverThePropertiesSay) {
    FaceInputs inputs;
    inputs.backColor = 0x00336699;
    inputs.foreColor = 0x00FF00FF;
    inputs.caption = u"OK";
    inputs.showFoucs = -1;
    inputs.hasFocus = true;
    inputs.highContrast = true;
    inputs.lookupSystemColour = indexedSystemColour;
    const std::uint32_t face = indexedSystemColour(15);
    const std::uint32_t frame = indexedSystemColour(6);
    RasterSurface surface(40, 20, indexedSystemColour);
    paintFace(surface, inputs, FaceFocused);
    EXPECT_EQ(surface.backColour(), face);
    EXPECT_EQ(surface.foreColour(), kSystemButtonText);
    for (const auto& [x, y] : {std::pair{10, 0}, std::pair{0, 10}, std::pair{10, 19},
                               std::pair{39, 10}, std::pair{1, 1}, std::pair{38, 18}}) {
        EXPECT_EQ(surface.pixel(x, y), frame) << x << "," << y;
    }
    EXPECT_EQ(surface.pixel(6, 5), indexedSystemColour(13));
    paintFace(surface, inputs, FacePressed);
    EXPECT_EQ(surface.foreColour(), kSystemButtonText);
    EXPECT_EQ(surface.pixel(10, 0), frame);
    paintFace(surface, inputs, FaceDisabled);
    ASSERT_EQ(surface.captions().size(), 1U);
    EXPECT_EQ(surface.captions()[0].colour, indexedSystemColour(17));
    // Off again, the properties' colours are back.
    inputs.highContrast = false;
    paintFace(surface, inputs, FaceNormal);
    EXPECT_EQ(surface.backColour(), 0x00336699U);
    EXPECT_EQ(surface.foreColour(), 0x00FF00FFU);
}

} // namespace
} // namespace velmobtn
