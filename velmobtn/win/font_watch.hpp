#pragma once

#include <windows.h>

#include <ocidl.h>
#include <olectl.h>

#include <functional>

#include "com_ptr.hpp"

namespace velmobtn {

// Listens to one font object's change notifications (its property-notify connection point) and
// calls back on each change. Watching another font, or none, stops listening to the previous one;
// so does the end of the watch. The listener holds no reference to the owner of the watch, so a
// font object that outlives the control calls nothing.
class FontWatch {
  public:
    explicit FontWatch(std::function<void()> changed);
    ~FontWatch();
    FontWatch(const FontWatch&) = delete;
    FontWatch& operator=(const FontWatch&) = delete;

    void watch(IFont* font);

  private:
    class Listener;

    void stop();

    std::function<void()> changed_;
    Listener* listener_ = nullptr;
    ComPtr<IConnectionPoint> point_;
    DWORD cookie_ = 0;
};

} // namespace velmobtn
