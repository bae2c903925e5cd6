#pragma once

#include <unknwn.h>

#include <utility>

namespace velmobtn {

// Owns one reference to a COM interface.
template <typename T> class ComPtr {
  public:
    ComPtr() = default;
    explicit ComPtr(T* pointer, bool addReference = true) : pointer_(pointer) {
        if (pointer_ != nullptr && addReference) {
            pointer_->AddRef();
        }
    }
    ComPtr(const ComPtr& other) : ComPtr(other.pointer_) {}
    ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(pointer_, other.pointer_);
        return *this;
    }
    ~ComPtr() { reset(); }

    void reset() {
        if (T* old = std::exchange(pointer_, nullptr)) {
            old->Release();
        }
    }
    T* get() const { return pointer_; }
    T* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }
    // For out parameters: drops the current reference first.
    T** put() {
        reset();
        return &pointer_;
    }
    T* detach() { return std::exchange(pointer_, nullptr); }

    template <typename U> ComPtr<U> query(const IID& iid) const {
        ComPtr<U> result;
        if (pointer_ != nullptr) {
            pointer_->QueryInterface(iid, reinterpret_cast<void**>(result.put()));
        }
        return result;
    }

  private:
    T* pointer_ = nullptr;
};

} // namespace velmobtn
