#pragma once

#include <windows.h>

#include <unknwn.h>

#include <cstddef>

namespace velmobtn {

// One row of a COM object's interface map: an IID the object answers and the interface it hands
// out for it.
template <typename Object> struct InterfaceEntry {
    const IID* iid;
    IUnknown* (*reach)(Object* object);
};

template <typename Object, typename Interface> IUnknown* reachInterface(Object* object) {
    return static_cast<Interface*>(object);
}

// The row for an IID that the object answers with the interface of that name.
template <typename Object, typename Interface>
constexpr InterfaceEntry<Object> interfaceEntry(const IID& iid) {
    return {&iid, reachInterface<Object, Interface>};
}

// QueryInterface by the map: the first row of the asked IID answers, with a new reference.
template <typename Object>
HRESULT answerFromMap(Object* object, const InterfaceEntry<Object>* map, std::size_t count,
                      REFIID iid, void** found) {
    if (found == nullptr) {
        return E_POINTER;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (IsEqualIID(iid, *map[i].iid)) {
            IUnknown* answer = map[i].reach(object);
            answer->AddRef();
            *found = answer;
            return S_OK;
        }
    }
    *found = nullptr;
    return E_NOINTERFACE;
}

template <typename Object, std::size_t Count>
HRESULT answerFromMap(Object* object, const InterfaceEntry<Object> (&map)[Count], REFIID iid,
                      void** found) {
    return answerFromMap(object, map, Count, iid, found);
}

} // namespace velmobtn
