#pragma once

#include <ocidl.h>

#include <string>
#include <utility>
#include <vector>

namespace velmobtn {

// A property bag in memory that reads itself from and writes itself to a stream, so that
// containers that save to streams get the same keys, order and defaults as property-bag
// containers. Values are 16- and 32-bit integers, booleans, texts and persistable objects.
class StreamBag final : public IPropertyBag {
  public:
    StreamBag() = default;
    ~StreamBag();
    StreamBag(const StreamBag&) = delete;
    StreamBag& operator=(const StreamBag&) = delete;

    // A truncated or malformed stream, or a value beyond its limits, fails with an error code.
    HRESULT readFrom(IStream* stream);
    HRESULT writeTo(IStream* stream) const;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE Read(LPCOLESTR name, VARIANT* value, IErrorLog* log) override;
    HRESULT STDMETHODCALLTYPE Write(LPCOLESTR name, VARIANT* value) override;

  private:
    std::vector<std::pair<std::wstring, VARIANT>> values_;
};

} // namespace velmobtn
