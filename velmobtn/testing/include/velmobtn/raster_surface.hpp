#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "velmobtn/face_surface.hpp"
#include "velmobtn/pixel_grid.hpp"

namespace velmobtn {

// A caption drawn on the raster: kept as the call that drew it, not as pixels.
struct CaptionCall {
    std::u16string text;
    PixelRect rect;
    std::uint32_t colour = 0;
    friend bool operator==(const CaptionCall&, const CaptionCall&) = default;
};

// A face surface in memory. Pixels outside the surface are clipped. Lines are the axis-parallel
// ones a face is made of; a slanted line fails with an invalid-argument error. Whatever erases the
// image (clear, a new background colour) erases the recorded captions too.
class RasterSurface final : public FaceSurface {
  public:
    RasterSurface(std::int32_t width, std::int32_t height, SystemColourLookup lookupSystemColour,
                  std::uint32_t backColour = 0);

    std::int32_t width() const override { return image_.width; }
    std::int32_t height() const override { return image_.height; }

    void clear() override;
    void setBackColour(std::uint32_t colour) override;
    void drawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                  std::uint32_t colour) override;
    void setPixel(std::int32_t x, std::int32_t y, std::uint32_t colour) override;
    void setForeColour(OleColour colour) override;
    void setDeviceTextColour(std::uint32_t colour) override;
    void drawCaption(std::u16string_view caption, PixelRect rect) override;

    const PixelGrid& image() const { return image_; }
    std::uint32_t pixel(std::int32_t x, std::int32_t y) const { return image_.at(x, y); }
    std::uint32_t backColour() const { return backColour_; }
    OleColour foreColour() const { return foreColour_; }
    const std::vector<CaptionCall>& captions() const { return captions_; }

  private:
    void erase();

    PixelGrid image_;
    SystemColourLookup lookupSystemColour_;
    std::uint32_t backColour_;
    OleColour foreColour_ = 0;
    std::uint32_t deviceTextColour_ = 0;
    std::vector<CaptionCall> captions_;
};

} // namespace velmobtn
