#pragma once

#include <windows.h>

#include <oleauto.h>

#include <exception>
#include <new>

#include "support/error.hpp"

namespace velmobtn {

// An automation failure with the HRESULT a client sees and its text for script clients.
class ComError : public std::exception {
  public:
    ComError(HRESULT result, const wchar_t* description) : result_(result), text_(description) {}
    HRESULT result() const noexcept { return result_; }
    const wchar_t* text() const noexcept { return text_; }
    const char* what() const noexcept override { return "COM error"; }

  private:
    HRESULT result_;
    const wchar_t* text_;
};

// Automation errors of the control, in the facility that script hosts show by number and text.
constexpr HRESULT kInvalidPropertyValue = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 380);
constexpr HRESULT kOverflow = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 6);

inline void throwIfFailed(HRESULT result, const wchar_t* description) {
    if (FAILED(result)) {
        throw ComError(result, description);
    }
}

// Records the text of a failure for the caller (IErrorInfo) and returns its code.
HRESULT reportFailure(HRESULT result, const wchar_t* description, const IID& source);

// Runs the body of a COM method: no C++ exception leaves it, every failure becomes an HRESULT with
// error information.
template <typename Body> HRESULT guardCall(const IID& source, Body&& body) noexcept {
    try {
        return body();
    } catch (const ComError& error) {
        return reportFailure(error.result(), error.text(), source);
    } catch (const support::Error& error) {
        return reportFailure(error.kind() == support::ErrorKind::Overflow ? kOverflow : E_FAIL,
                             error.kind() == support::ErrorKind::Overflow ? L"Overflow"
                                                                          : L"Operation failed",
                             source);
    } catch (const std::bad_alloc&) {
        return reportFailure(E_OUTOFMEMORY, L"Out of memory", source);
    } catch (...) {
        return reportFailure(E_UNEXPECTED, L"Unexpected failure", source);
    }
}

} // namespace velmobtn
