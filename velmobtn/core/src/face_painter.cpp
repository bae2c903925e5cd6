#include "velmobtn/face_painter.hpp"

#include "velmobtn/attempt_step.hpp"

#include <array>
#include <vector>

#include "support/rounding.hpp"
#include "velmobtn/ole_boolean.hpp"

namespace velmobtn {

namespace {

// The four drawn looks; FaceFocused draws the normal look.
enum class Look { Normal, Pressed, Disabled, Hover };

Look selectLook(std::int16_t state) {
    switch (state) {
    case FaceNormal:
        return Look::Normal;
    case FacePressed:
        return Look::Pressed;
    case FaceDisabled:
        return Look::Disabled;
    case FaceHover:
        return Look::Hover;
    default:
        return Look::Normal;
    }
}

// A bevel colour: a base colour shifted by an amount, or not drawn at all.
enum class Base { None, Back, ButtonFace, Shadow, Black };

struct Tint {
    Base base = Base::None;
    std::int32_t shift = 0;
    friend constexpr bool operator==(const Tint&, const Tint&) = default;
};

constexpr Tint kSkip{};
constexpr Tint kBlack{Base::Black, 0};
constexpr Tint kShadow{Base::Shadow, 0};
constexpr Tint back(std::int32_t shift) {
    return {Base::Back, shift};
}
constexpr Tint face(std::int32_t shift) {
    return {Base::ButtonFace, shift};
}

// One coordinate, counted from the left or top edge (0) or from the far edge (W or H).
struct Coord {
    bool fromFar = false;
    std::int32_t offset = 0;
};

constexpr Coord atStart(std::int32_t offset) {
    return {false, offset};
}
constexpr Coord atEnd(std::int32_t offset) {
    return {true, offset};
}

struct BevelElement {
    bool isLine = true;
    Coord x1, y1, x2, y2;      // a pixel uses x1, y1
    std::array<Tint, 4> tints; // by Look: normal, pressed, disabled, hover
};

constexpr BevelElement line(Coord x1, Coord y1, Coord x2, Coord y2, std::array<Tint, 4> tints) {
    return {true, x1, y1, x2, y2, tints};
}
constexpr BevelElement pixel(Coord x, Coord y, std::array<Tint, 4> tints) {
    return {false, x, y, {}, {}, tints};
}

constexpr std::array<Tint, 4> kBorder{back(-120), kBlack, face(-120), back(-120)};
// The top border and the bottom-right corner pixel darken further while hovered.
constexpr std::array<Tint, 4> kHoverDarkBorder{back(-120), kBlack, face(-120), back(-180)};
constexpr std::array<Tint, 4> kSunken{kSkip, back(-120), kSkip, kSkip};
constexpr std::array<Tint, 4> kOuterShadow{back(-60), kSkip, kShadow, back(-60)};
constexpr std::array<Tint, 4> kHighlight{back(120), back(-120), kSkip, back(120)};
constexpr std::array<Tint, 4> kInnerShadow{back(-60), back(-60), kShadow, back(-60)};

// The bevel in drawing order; later elements paint over earlier ones.
constexpr std::array<BevelElement, 18> kBevel{{
    line(atStart(0), atStart(0), atEnd(0), atStart(0), kHoverDarkBorder),
    line(atStart(0), atStart(0), atStart(0), atEnd(0), kBorder),
    line(atStart(0), atEnd(-1), atEnd(0), atEnd(-1), kBorder),
    line(atEnd(-1), atStart(0), atEnd(-1), atEnd(0), kBorder),
    line(atStart(1), atStart(1), atEnd(-2), atStart(1), kSunken),
    line(atStart(1), atStart(1), atStart(1), atEnd(-1), kSunken),
    line(atStart(2), atEnd(-2), atEnd(-1), atEnd(-2), kOuterShadow),
    line(atEnd(-2), atStart(1), atEnd(-2), atEnd(-1), kOuterShadow),
    line(atStart(2), atStart(2), atEnd(-3), atStart(2), kHighlight),
    line(atStart(2), atStart(2), atStart(2), atEnd(-2), kHighlight),
    line(atStart(3), atEnd(-3), atEnd(-2), atEnd(-3), kInnerShadow),
    line(atEnd(-3), atStart(2), atEnd(-3), atEnd(-2), kInnerShadow),
    pixel(atStart(1), atStart(1), kBorder),
    pixel(atEnd(-2), atStart(1), kBorder),
    pixel(atStart(1), atEnd(-2), kBorder),
    pixel(atEnd(-2), atEnd(-2), kHoverDarkBorder),
    pixel(atStart(3), atStart(3), kHighlight),
    pixel(atEnd(-4), atEnd(-4), kInnerShadow),
}};

constexpr std::uint32_t kWhite = 0xFFFFFF;

class FacePaint {
  public:
    FacePaint(FaceSurface& surface, const FaceInputs& inputs, std::int16_t state)
        : surface_(surface), inputs_(inputs), state_(state), look_(selectLook(state)) {}

    void run() {
        attemptStep([&] { surface_.clear(); });
        attemptStep([&] { surface_.setBackColour(fillColour()); });
        for (const BevelElement& element : kBevel) {
            attemptStep([&] { drawElement(element); });
        }
        setCaptionColour();
        drawCaption();
        if (wantsFocusFrame()) {
            drawFocusFrame();
        }
    }

  private:
    std::uint32_t back() const {
        return translateColor(inputs_.highContrast ? kSystemButtonFace : inputs_.backColor,
                              inputs_.lookupSystemColour);
    }
    std::uint32_t system(OleColour colour) const {
        return translateColor(colour, inputs_.lookupSystemColour);
    }

    std::uint32_t fillColour() const {
        switch (look_) {
        case Look::Pressed:
            return shiftColor(back(), -80);
        case Look::Disabled:
            return system(kSystemButtonFace);
        default:
            return back();
        }
    }

    std::uint32_t resolve(Tint tint) const {
        switch (tint.base) {
        case Base::Back:
            return shiftColor(back(), tint.shift);
        case Base::ButtonFace:
            return shiftColor(system(kSystemButtonFace), tint.shift);
        case Base::Shadow:
            return system(kSystemButtonShadow);
        case Base::Black:
        case Base::None:
            break;
        }
        return 0;
    }

    std::int32_t place(Coord coord, std::int32_t farEdge) const {
        return coord.fromFar ? support::checkedAdd32(farEdge, coord.offset) : coord.offset;
    }

    void drawElement(const BevelElement& element) {
        const Tint tint = element.tints[static_cast<std::size_t>(look_)];
        if (tint.base == Base::None) {
            return;
        }
        // The border ring is the frame, in the window frame colour when contrast is high.
        const bool frame = element.tints == kBorder || element.tints == kHoverDarkBorder;
        const std::uint32_t colour =
            frame && inputs_.highContrast ? system(kSystemWindowFrame) : resolve(tint);
        const std::int32_t w = surface_.width();
        const std::int32_t h = surface_.height();
        if (element.isLine) {
            surface_.drawLine(place(element.x1, w), place(element.y1, h), place(element.x2, w),
                              place(element.y2, h), colour);
        } else {
            surface_.setPixel(place(element.x1, w), place(element.y1, h), colour);
        }
    }

    void setCaptionColour() {
        if (inputs_.highContrast && look_ != Look::Disabled) {
            attemptStep([&] { surface_.setForeColour(kSystemButtonText); });
            return;
        }
        switch (look_) {
        case Look::Pressed:
            attemptStep([&] { surface_.setForeColour(shiftColor(back(), 50)); });
            break;
        case Look::Disabled:
            break;
        default:
            attemptStep([&] { surface_.setForeColour(inputs_.foreColor); });
            break;
        }
    }

    std::vector<CaptionLine> captionLines() const {
        ButtonLayoutInputs layout;
        layout.width = surface_.width();
        layout.height = surface_.height();
        layout.caption = inputs_.caption;
        layout.wordWrap = inputs_.wordWrap;
        layout.iconPlace = inputs_.iconPlace;
        layout.hasIcon = inputs_.hasIcon;
        layout.iconBoxWidth = inputs_.iconBoxWidth;
        layout.iconBoxHeight = inputs_.iconBoxHeight;
        return layoutButton(layout, inputs_.measure).lines;
    }

    void drawLines(const std::vector<CaptionLine>& lines, std::int32_t inset) {
        for (const CaptionLine& line : lines) {
            attemptStep([&] {
                const PixelRect rect{support::checkedAdd32(line.rect.left, inset),
                                     support::checkedAdd32(line.rect.top, inset), line.rect.right,
                                     line.rect.bottom};
                surface_.drawCaption(line.text, rect);
            });
        }
    }

    void drawCaption() {
        std::vector<CaptionLine> lines;
        attemptStep([&] { lines = captionLines(); });
        if (look_ != Look::Disabled) {
            drawLines(lines, 0);
            return;
        }
        if (inputs_.highContrast) {
            attemptStep([&] { surface_.setDeviceTextColour(system(kSystemGrayText)); });
            drawLines(lines, 0);
            return;
        }
        // Engraved: a white copy one pixel right and down under the grey one.
        attemptStep([&] { surface_.setDeviceTextColour(kWhite); });
        drawLines(lines, 2);
        attemptStep([&] { surface_.setDeviceTextColour(system(kSystemGrayText)); });
        drawLines(lines, 0);
    }

    bool wantsFocusFrame() const {
        return isOleTrue(inputs_.showFoucs) && (state_ == FacePressed || state_ == FaceFocused ||
                                                (state_ == FaceHover && inputs_.hasFocus));
    }

    // One side of the dotted frame: a dot at every second position, counted by a 16-bit counter
    // from 5 up to a limit read once; a failing dot is skipped, a counter past 32767 ends the side.
    template <typename Dot> void drawDots(std::int32_t (FaceSurface::*readSize)() const, Dot dot) {
        attemptStep([&] {
            const std::int16_t limit =
                support::narrowToInt16(std::int64_t{(surface_.*readSize)()} - 7);
            for (std::int16_t i = 5; i <= limit; i = support::checkedAdd16(i, 2)) {
                attemptStep([&] { dot(support::checkedAdd16(i, 1)); });
            }
        });
    }

    void drawFocusFrame() {
        const std::uint32_t dot = inputs_.highContrast ? system(kSystemHighlight) : 0;
        drawDots(&FaceSurface::width, [&](std::int32_t x) { surface_.setPixel(x, 5, dot); });
        drawDots(&FaceSurface::width,
                 [&](std::int32_t x) { surface_.setPixel(x, surface_.height() - 6, dot); });
        drawDots(&FaceSurface::height, [&](std::int32_t y) { surface_.setPixel(5, y, dot); });
        drawDots(&FaceSurface::height,
                 [&](std::int32_t y) { surface_.setPixel(surface_.width() - 6, y, dot); });
    }

    FaceSurface& surface_;
    const FaceInputs& inputs_;
    std::int16_t state_;
    Look look_;
};

} // namespace

void paintFace(FaceSurface& surface, const FaceInputs& inputs, std::int16_t state) {
    FacePaint(surface, inputs, state).run();
}

FaceState restingFace(bool windowEnabled, bool hasFocus) {
    if (!windowEnabled) {
        return FaceDisabled;
    }
    return hasFocus ? FaceFocused : FaceNormal;
}

void paintRest(FaceSurface& surface, const FaceInputs& inputs, bool windowEnabled) {
    paintFace(surface, inputs, restingFace(windowEnabled, inputs.hasFocus));
}

} // namespace velmobtn
