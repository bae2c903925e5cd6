#pragma once

#include <ocidl.h>
#include <olectl.h>

namespace velmobtn {

// The dual interface _VelmoButton: after IDispatch, the members in the type library's order (each
// property's getter before its setter). Automation clients call through this table directly.
struct VelmoButtonDual : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_Font(IFontDisp** font) = 0;
    virtual HRESULT STDMETHODCALLTYPE putref_Font(IFontDisp* font) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ForeColor(OLE_COLOR* colour) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_ForeColor(OLE_COLOR colour) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_MouseIcon(IPictureDisp** icon) = 0;
    virtual HRESULT STDMETHODCALLTYPE putref_MouseIcon(IPictureDisp* icon) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_MousePointer(short* pointer) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_MousePointer(short pointer) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Enabled(VARIANT_BOOL* enabled) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Enabled(VARIANT_BOOL enabled) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ShowFoucs(VARIANT_BOOL* show) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_ShowFoucs(VARIANT_BOOL show) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Icon(IPictureDisp** icon) = 0;
    virtual HRESULT STDMETHODCALLTYPE putref_Icon(IPictureDisp* icon) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IconMaskColor(OLE_COLOR* colour) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_IconMaskColor(OLE_COLOR colour) = 0;
    virtual HRESULT STDMETHODCALLTYPE ResClick(VARIANT* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Caption(BSTR* caption) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Caption(BSTR caption) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_BackColor(OLE_COLOR* colour) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_BackColor(OLE_COLOR colour) = 0;
};

// The dual interface _VelmoButton2, the class's default: _VelmoButton and after it the members
// that came with the library's version 1.1.
struct VelmoButtonDual2 : public VelmoButtonDual {
    virtual HRESULT STDMETHODCALLTYPE get_WordWrap(VARIANT_BOOL* wrap) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_WordWrap(VARIANT_BOOL wrap) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AutoSize(VARIANT_BOOL* size) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AutoSize(VARIANT_BOOL size) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ToolTipText(BSTR* text) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_ToolTipText(BSTR text) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_TakeFocusOnClick(VARIANT_BOOL* take) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_TakeFocusOnClick(VARIANT_BOOL take) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IconPosition(short* position) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_IconPosition(short position) = 0;
};

// DISPIDs of the events of __VelmoButton.
enum EventId : DISPID {
    kEventClick = 1,
    kEventKeyDown = 2,
    kEventKeyPress = 3,
    kEventKeyUp = 4,
    kEventMouseDown = 5,
    kEventMouseMove = 6,
    kEventMouseUp = 7,
    kEventMouseOut = 8,
    kEventMouseIn = 9,
};

} // namespace velmobtn
