#pragma once

#include <ocidl.h>

#include <algorithm>
#include <new>
#include <vector>

#include "com_ptr.hpp"
#include "single_interface_object.hpp"

namespace velmobtn {

// How an enumerated item is held: a connection point by its interface, a connection by its sink.
inline void holdItem(IConnectionPoint* point) {
    point->AddRef();
}
inline void dropItem(IConnectionPoint* point) {
    point->Release();
}
inline void holdItem(const CONNECTDATA& connection) {
    connection.pUnk->AddRef();
}
inline void dropItem(const CONNECTDATA& connection) {
    connection.pUnk->Release();
}

// IEnumConnectionPoints or IEnumConnections over the items as they were when the container asked:
// sinks may connect or disconnect while a container walks them. The enumerator keeps the control
// alive, holds every item it lists, and each item it hands out carries a reference for the caller.
template <typename Interface, typename Item>
class SnapshotEnumerator final : public SingleInterfaceObject<Interface> {
  public:
    static HRESULT create(IUnknown* owner, const IID& iid, const std::vector<Item>& items,
                          Interface** enumerator) {
        return make(owner, iid, items, 0, enumerator);
    }

    HRESULT STDMETHODCALLTYPE Next(ULONG count, Item* items, ULONG* fetched) override {
        if (items == nullptr) {
            return E_POINTER;
        }
        // Only a request for a single item may leave out the count fetched.
        if (fetched == nullptr && count != 1) {
            return E_INVALIDARG;
        }
        const std::size_t given = std::min<std::size_t>(count, items_.size() - position_);
        for (std::size_t i = 0; i < given; ++i) {
            items[i] = items_[position_ + i];
            holdItem(items[i]);
        }
        position_ += given;
        if (fetched != nullptr) {
            *fetched = static_cast<ULONG>(given);
        }
        return given == count ? S_OK : S_FALSE;
    }

    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        const std::size_t left = items_.size() - position_;
        if (count > left) {
            position_ = items_.size();
            return S_FALSE;
        }
        position_ += count;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Reset() override {
        position_ = 0;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Clone(Interface** enumerator) override {
        return make(owner_.get(), iid_, items_, position_, enumerator);
    }

  private:
    static HRESULT make(IUnknown* owner, const IID& iid, const std::vector<Item>& items,
                        std::size_t position, Interface** enumerator) {
        if (enumerator == nullptr) {
            return E_POINTER;
        }
        *enumerator = nullptr;
        try {
            *enumerator = new SnapshotEnumerator(owner, iid, items, position);
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }

    SnapshotEnumerator(IUnknown* owner, const IID& iid, const std::vector<Item>& items,
                       std::size_t position)
        : SingleInterfaceObject<Interface>(iid), owner_(owner), iid_(iid), items_(items),
          position_(position) {
        for (const Item& item : items_) {
            holdItem(item);
        }
    }

    ~SnapshotEnumerator() override {
        for (const Item& item : items_) {
            dropItem(item);
        }
    }

    ComPtr<IUnknown> owner_;
    IID iid_;
    std::vector<Item> items_;
    std::size_t position_;
};

using ConnectionPointEnumerator = SnapshotEnumerator<IEnumConnectionPoints, IConnectionPoint*>;
using ConnectionEnumerator = SnapshotEnumerator<IEnumConnections, CONNECTDATA>;

} // namespace velmobtn
