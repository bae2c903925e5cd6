#pragma once

#include <ocidl.h>

#include <vector>

#include "com_ptr.hpp"

namespace velmobtn {

// Which sinks a point takes: only ones that offer its interface, or also a plain IDispatch (the
// sinks of a dispatch-only event interface are called through IDispatch).
enum class SinkForm { Exact, OrDispatch };

// One outgoing interface of the control. It has no reference count of its own: it lives inside the
// control and keeps the control alive while anyone holds it. A sink that offers neither form is
// refused, so every connected sink can be called through the point's interface.
class ConnectionPoint final : public IConnectionPoint {
  public:
    ConnectionPoint(IConnectionPointContainer& owner, const IID& iid, SinkForm form)
        : owner_(owner), iid_(iid), form_(form) {}
    ~ConnectionPoint();
    ConnectionPoint(const ConnectionPoint&) = delete;
    ConnectionPoint& operator=(const ConnectionPoint&) = delete;

    const IID& iid() const { return iid_; }
    // The connected sinks as they are now, each held for the time of a call into it (a sink may
    // disconnect, or release the control, from inside its handler).
    std::vector<ComPtr<IUnknown>> sinks() const;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override;
    HRESULT STDMETHODCALLTYPE
    GetConnectionPointContainer(IConnectionPointContainer** owner) override;
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** connections) override;

  private:
    struct Connection {
        DWORD cookie;
        IUnknown* sink;
    };

    IConnectionPointContainer& owner_;
    IID iid_;
    SinkForm form_;
    std::vector<Connection> connections_;
    DWORD nextCookie_ = 1;
};

} // namespace velmobtn
