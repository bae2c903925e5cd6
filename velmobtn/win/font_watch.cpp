#include "font_watch.hpp"

#include "single_interface_object.hpp"

namespace velmobtn {

class FontWatch::Listener final : public SingleInterfaceObject<IPropertyNotifySink> {
  public:
    explicit Listener(FontWatch& watch)
        : SingleInterfaceObject<IPropertyNotifySink>(IID_IPropertyNotifySink), watch_(&watch) {}

    void detach() { watch_ = nullptr; }

    HRESULT STDMETHODCALLTYPE OnChanged(DISPID) override {
        if (watch_ != nullptr) {
            watch_->changed_();
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnRequestEdit(DISPID) override { return S_OK; }

  private:
    FontWatch* watch_;
};

FontWatch::FontWatch(std::function<void()> changed) : changed_(std::move(changed)) {}

FontWatch::~FontWatch() {
    stop();
    if (listener_ != nullptr) {
        listener_->detach();
        listener_->Release();
    }
}

void FontWatch::stop() {
    if (point_) {
        point_->Unadvise(cookie_);
        point_.reset();
        cookie_ = 0;
    }
}

void FontWatch::watch(IFont* font) {
    stop();
    if (font == nullptr) {
        return;
    }
    if (listener_ == nullptr) {
        listener_ = new Listener(*this);
    }
    ComPtr<IConnectionPointContainer> points;
    font->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(points.put()));
    ComPtr<IConnectionPoint> point;
    if (points && SUCCEEDED(points->FindConnectionPoint(IID_IPropertyNotifySink, point.put())) &&
        SUCCEEDED(point->Advise(listener_, &cookie_))) {
        point_ = point;
    }
}

} // namespace velmobtn
