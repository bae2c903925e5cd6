#include "connection_point.hpp"

#include <olectl.h>

#include <algorithm>
#include <new>

#include "interface_map.hpp"
#include "snapshot_enumerator.hpp"

namespace velmobtn {

ConnectionPoint::~ConnectionPoint() {
    for (const Connection& connection : connections_) {
        connection.sink->Release();
    }
}

std::vector<ComPtr<IUnknown>> ConnectionPoint::sinks() const {
    std::vector<ComPtr<IUnknown>> held;
    held.reserve(connections_.size());
    for (const Connection& connection : connections_) {
        held.emplace_back(connection.sink);
    }
    return held;
}

namespace {

const InterfaceEntry<ConnectionPoint> kPointInterfaces[] = {
    interfaceEntry<ConnectionPoint, IConnectionPoint>(IID_IUnknown),
    interfaceEntry<ConnectionPoint, IConnectionPoint>(IID_IConnectionPoint),
};

} // namespace

HRESULT STDMETHODCALLTYPE ConnectionPoint::QueryInterface(REFIID iid, void** object) {
    return answerFromMap(this, kPointInterfaces, iid, object);
}

ULONG STDMETHODCALLTYPE ConnectionPoint::AddRef() {
    return owner_.AddRef();
}

ULONG STDMETHODCALLTYPE ConnectionPoint::Release() {
    return owner_.Release();
}

HRESULT STDMETHODCALLTYPE ConnectionPoint::GetConnectionInterface(IID* iid) {
    if (iid == nullptr) {
        return E_POINTER;
    }
    *iid = iid_;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE
ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** owner) {
    if (owner == nullptr) {
        return E_POINTER;
    }
    *owner = &owner_;
    owner_.AddRef();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
    if (sink == nullptr || cookie == nullptr) {
        return E_POINTER;
    }
    *cookie = 0;
    IUnknown* connected = nullptr;
    if (FAILED(sink->QueryInterface(iid_, reinterpret_cast<void**>(&connected))) &&
        (form_ != SinkForm::OrDispatch ||
         FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&connected))))) {
        return CONNECT_E_CANNOTCONNECT;
    }
    try {
        connections_.push_back({nextCookie_, connected});
    } catch (...) {
        connected->Release();
        return E_OUTOFMEMORY;
    }
    *cookie = nextCookie_++;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE ConnectionPoint::Unadvise(DWORD cookie) {
    const auto found = std::find_if(connections_.begin(), connections_.end(),
                                    [&](const Connection& c) { return c.cookie == cookie; });
    if (found == connections_.end()) {
        return CONNECT_E_NOCONNECTION;
    }
    IUnknown* sink = found->sink;
    connections_.erase(found);
    sink->Release();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE ConnectionPoint::EnumConnections(IEnumConnections** connections) {
    std::vector<CONNECTDATA> listed;
    try {
        listed.reserve(connections_.size());
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    for (const Connection& connection : connections_) {
        listed.push_back({connection.sink, connection.cookie});
    }
    return ConnectionEnumerator::create(&owner_, IID_IEnumConnections, listed, connections);
}

} // namespace velmobtn
