#pragma once

#include <windows.h>

#include <objsafe.h>
#include <ocidl.h>
#include <olectl.h>

#include <string>

#include "access_key_table.hpp"
#include "button_accessible.hpp"
#include "com_ptr.hpp"
#include "server_module.hpp"
#include "velmo_button_dual.hpp"
#include "velmo_button_state.hpp"
#include "velmobtn/button_interaction.hpp"
#include "velmobtn/face_painter.hpp"

namespace velmobtn {

HRESULT createVelmoButton(const IID& iid, void** object);

// Posted to the surface for a screen reader's default action.
constexpr UINT kDefaultActionMessage = WM_USER + 1;

// The VelmoButton control: one object that holds every interface a container uses, one reference
// count. Each interface method is a thin forwarder to the control's own state and procedures.
class VelmoButton final : public VelmoButtonDual2,
                          public IOleObject,
                          public IOleInPlaceObject,
                          public IOleInPlaceActiveObject,
                          public IOleControl,
                          public IPersistPropertyBag,
                          public IPersistStreamInit,
                          public IViewObject2,
                          public IProvideClassInfo2,
                          public IConnectionPointContainer,
                          public ISpecifyPropertyPages,
                          public ISupportErrorInfo,
                          public IObjectSafety,
                          private InteractionHost,
                          private AccessibleButton {
  public:
    VelmoButton();
    ~VelmoButton() override;
    VelmoButton(const VelmoButton&) = delete;
    VelmoButton& operator=(const VelmoButton&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argumentError) override;

    // _VelmoButton
    HRESULT STDMETHODCALLTYPE get_Font(IFontDisp** font) override;
    HRESULT STDMETHODCALLTYPE putref_Font(IFontDisp* font) override;
    HRESULT STDMETHODCALLTYPE get_ForeColor(OLE_COLOR* colour) override;
    HRESULT STDMETHODCALLTYPE put_ForeColor(OLE_COLOR colour) override;
    HRESULT STDMETHODCALLTYPE get_MouseIcon(IPictureDisp** icon) override;
    HRESULT STDMETHODCALLTYPE putref_MouseIcon(IPictureDisp* icon) override;
    HRESULT STDMETHODCALLTYPE get_MousePointer(short* pointer) override;
    HRESULT STDMETHODCALLTYPE put_MousePointer(short pointer) override;
    HRESULT STDMETHODCALLTYPE get_Enabled(VARIANT_BOOL* enabled) override;
    HRESULT STDMETHODCALLTYPE put_Enabled(VARIANT_BOOL enabled) override;
    HRESULT STDMETHODCALLTYPE get_ShowFoucs(VARIANT_BOOL* show) override;
    HRESULT STDMETHODCALLTYPE put_ShowFoucs(VARIANT_BOOL show) override;
    HRESULT STDMETHODCALLTYPE get_Icon(IPictureDisp** icon) override;
    HRESULT STDMETHODCALLTYPE putref_Icon(IPictureDisp* icon) override;
    HRESULT STDMETHODCALLTYPE get_IconMaskColor(OLE_COLOR* colour) override;
    HRESULT STDMETHODCALLTYPE put_IconMaskColor(OLE_COLOR colour) override;
    HRESULT STDMETHODCALLTYPE ResClick(VARIANT* result) override;
    HRESULT STDMETHODCALLTYPE get_Caption(BSTR* caption) override;
    HRESULT STDMETHODCALLTYPE put_Caption(BSTR caption) override;
    HRESULT STDMETHODCALLTYPE get_BackColor(OLE_COLOR* colour) override;
    HRESULT STDMETHODCALLTYPE put_BackColor(OLE_COLOR colour) override;

    // _VelmoButton2
    HRESULT STDMETHODCALLTYPE get_WordWrap(VARIANT_BOOL* wrap) override;
    HRESULT STDMETHODCALLTYPE put_WordWrap(VARIANT_BOOL wrap) override;
    HRESULT STDMETHODCALLTYPE get_AutoSize(VARIANT_BOOL* size) override;
    HRESULT STDMETHODCALLTYPE put_AutoSize(VARIANT_BOOL size) override;
    HRESULT STDMETHODCALLTYPE get_ToolTipText(BSTR* text) override;
    HRESULT STDMETHODCALLTYPE put_ToolTipText(BSTR text) override;
    HRESULT STDMETHODCALLTYPE get_TakeFocusOnClick(VARIANT_BOOL* take) override;
    HRESULT STDMETHODCALLTYPE put_TakeFocusOnClick(VARIANT_BOOL take) override;
    HRESULT STDMETHODCALLTYPE get_IconPosition(short* position) override;
    HRESULT STDMETHODCALLTYPE put_IconPosition(short position) override;

    // IOleObject
    HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* site) override;
    HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** site) override;
    HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR application, LPCOLESTR document) override;
    HRESULT STDMETHODCALLTYPE Close(DWORD saveOption) override;
    HRESULT STDMETHODCALLTYPE SetMoniker(DWORD which, IMoniker* moniker) override;
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) override;
    HRESULT STDMETHODCALLTYPE InitFromData(IDataObject* data, BOOL creation,
                                           DWORD reserved) override;
    HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD reserved, IDataObject** data) override;
    HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, LPMSG message, IOleClientSite* site, LONG index,
                                     HWND parent, LPCRECT position) override;
    HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB** verbs) override;
    HRESULT STDMETHODCALLTYPE Update() override;
    HRESULT STDMETHODCALLTYPE IsUpToDate() override;
    HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID* classId) override;
    HRESULT STDMETHODCALLTYPE GetUserType(DWORD form, LPOLESTR* type) override;
    HRESULT STDMETHODCALLTYPE SetExtent(DWORD aspect, SIZEL* size) override;
    HRESULT STDMETHODCALLTYPE GetExtent(DWORD aspect, SIZEL* size) override;
    HRESULT STDMETHODCALLTYPE Advise(IAdviseSink* sink, DWORD* connection) override;
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD connection) override;
    HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA** advises) override;
    HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD aspect, DWORD* status) override;
    HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE* palette) override;

    // IOleWindow, IOleInPlaceObject, IOleInPlaceActiveObject
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL enter) override;
    HRESULT STDMETHODCALLTYPE InPlaceDeactivate() override;
    HRESULT STDMETHODCALLTYPE UIDeactivate() override;
    HRESULT STDMETHODCALLTYPE SetObjectRects(LPCRECT position, LPCRECT clip) override;
    HRESULT STDMETHODCALLTYPE ReactivateAndUndo() override;
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG message) override;
    HRESULT STDMETHODCALLTYPE OnFrameWindowActivate(BOOL activate) override;
    HRESULT STDMETHODCALLTYPE OnDocWindowActivate(BOOL activate) override;
    HRESULT STDMETHODCALLTYPE ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window,
                                           BOOL frameWindow) override;
    HRESULT STDMETHODCALLTYPE EnableModeless(BOOL enable) override;

    // IOleControl
    HRESULT STDMETHODCALLTYPE GetControlInfo(CONTROLINFO* info) override;
    HRESULT STDMETHODCALLTYPE OnMnemonic(MSG* message) override;
    HRESULT STDMETHODCALLTYPE OnAmbientPropertyChange(DISPID id) override;
    HRESULT STDMETHODCALLTYPE FreezeEvents(BOOL freeze) override;

    // IPersist, IPersistPropertyBag, IPersistStreamInit
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* classId) override;
    HRESULT STDMETHODCALLTYPE InitNew() override;
    HRESULT STDMETHODCALLTYPE Load(IPropertyBag* bag, IErrorLog* log) override;
    HRESULT STDMETHODCALLTYPE Save(IPropertyBag* bag, BOOL clearDirty, BOOL saveAll) override;
    HRESULT STDMETHODCALLTYPE IsDirty() override;
    HRESULT STDMETHODCALLTYPE Load(LPSTREAM stream) override;
    HRESULT STDMETHODCALLTYPE Save(LPSTREAM stream, BOOL clearDirty) override;
    HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER* size) override;

    // IViewObject2
    HRESULT STDMETHODCALLTYPE Draw(DWORD aspect, LONG index, void* aspectInfo,
                                   DVTARGETDEVICE* device, HDC targetInfo, HDC target,
                                   LPCRECTL bounds, LPCRECTL windowBounds,
                                   BOOL(STDMETHODCALLTYPE* cont)(ULONG_PTR),
                                   ULONG_PTR argument) override;
    HRESULT STDMETHODCALLTYPE GetColorSet(DWORD aspect, LONG index, void* aspectInfo,
                                          DVTARGETDEVICE* device, HDC targetInfo,
                                          LOGPALETTE** colours) override;
    HRESULT STDMETHODCALLTYPE Freeze(DWORD aspect, LONG index, void* aspectInfo,
                                     DWORD* freeze) override;
    HRESULT STDMETHODCALLTYPE Unfreeze(DWORD freeze) override;
    HRESULT STDMETHODCALLTYPE SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) override;
    HRESULT STDMETHODCALLTYPE GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) override;
    HRESULT STDMETHODCALLTYPE GetExtent(DWORD aspect, LONG index, DVTARGETDEVICE* device,
                                        SIZEL* size) override;

    // IProvideClassInfo2
    HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetGUID(DWORD kind, GUID* guid) override;

    // IConnectionPointContainer
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** points) override;
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

    // ISpecifyPropertyPages
    HRESULT STDMETHODCALLTYPE GetPages(CAUUID* pages) override;

    // ISupportErrorInfo
    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override;

    // IObjectSafety: safe for scripting and for initialisation through every interface it has;
    // the control touches no file, network or registry outside its own registration.
    HRESULT STDMETHODCALLTYPE GetInterfaceSafetyOptions(REFIID iid, DWORD* supported,
                                                        DWORD* enabled) override;
    HRESULT STDMETHODCALLTYPE SetInterfaceSafetyOptions(REFIID iid, DWORD mask,
                                                        DWORD enabled) override;

    // The window procedures of the surface and of PicIcon.
    LRESULT handleSurfaceMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleIconMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void tellSiteOfFocus(BOOL gotFocus);

  private:
    // InteractionHost
    void raiseClick() override;
    void raiseKeyDown(std::int16_t& keyCode, std::int16_t& shift) override;
    void raiseKeyPress(std::int16_t& keyAscii) override;
    void raiseKeyUp(std::int16_t& keyCode, std::int16_t& shift) override;
    void raiseMouseDown(std::int16_t& button, std::int16_t& shift, float& x, float& y) override;
    void raiseMouseMove(std::int16_t& button, std::int16_t& shift, float& x, float& y) override;
    void raiseMouseUp(std::int16_t& button, std::int16_t& shift, float& x, float& y) override;
    void raiseMouseOut() override;
    void raiseMouseIn() override;
    void paintFace(FaceState state) override;
    void paintRest() override;
    void startTimer() override;
    void stopTimer() override;
    PointerPosition readPointer() override;
    void moveFocus(FocusDirection direction) override;
    std::int16_t enabledField() const override { return properties_.enabled(); }
    SurfaceSize surfaceSize() const override;

    // AccessibleButton
    AccessibleFacts accessibleFacts() const override;
    bool requestDefaultAction() override;
    // WM_GETOBJECT of either window: the button's IAccessible for the client area.
    LRESULT answerAccessibleObject(WPARAM flags);
    // Tells screen readers that the button's name or state changed.
    void announce(DWORD event) const;

    // Events: each sink is called with the arguments by reference.
    void raiseEvent(DISPID id, VARIANTARG* arguments, UINT count);
    // Tells the container that a property changed.
    void notifyChanged(DISPID id);

    FaceInputs faceInputs() const;
    ButtonLayoutInputs layoutInputs() const;
    // The system's high-contrast setting, read at every paint.
    static bool highContrastOn();
    MeasureText captionMeasure() const;
    // Puts the icon box where the layout wants it beside the caption.
    void placeIconBox();
    // With AutoSize on: asks the container for the size that fits the caption and icon.
    void fitSize();
    // Tells the container's view sink that the face was painted anew.
    void tellViewChanged();
    void applyEnabledLook();
    void layoutIcon();
    void grayIcon();
    void updateAccessKey();
    void applyButtonRegion();
    // Creation and every show: the enabled look, the access key and the rounded outline.
    void showSteps();
    void resizeSteps();
    void setSurfaceEnabled(bool enabled);
    void setSurfaceFont(IFont* font);
    // The font object's handle as the surface's drawing font.
    void selectSurfaceFont();
    // An edit made on the font object itself (Bold, Size, the font page): shown at once.
    void applyFontEdit();
    ComPtr<IFont> ambientFont() const;
    // The container's DisplayAsDefault: whether the form shows this button as its default one.
    void readDisplayAsDefault();
    void setExtentPixels(std::int32_t width, std::int32_t height);

    HRESULT activateInPlace(bool activateUi);
    // Shows the surface again after a hide verb, with the show steps' fresh face.
    void showSurface();
    void hideSurface();
    // Tells the site and the interaction state that the focus has left the control.
    void leaveFocus();
    void createWindows(HWND parent, const RECT& position);
    void destroyWindows();
    HCURSOR pointerCursor(short pointer, IPictureDisp* icon) const;
    // Mouse messages of either window, at the given offset in the surface's pixels.
    bool translatePointer(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LONG offsetX,
                          LONG offsetY, LRESULT& result);

    // The property calls by kind; a setter stores the value, then runs its row's change steps.
    template <typename Number> HRESULT getNumber(PropertyId id, Number* value) const;
    HRESULT getText(PropertyId id, BSTR* text) const;
    HRESULT getPicture(PropertyId id, IPictureDisp** picture) const;
    HRESULT putNumber(PropertyId id, std::int32_t value);
    HRESULT putText(PropertyId id, BSTR text);
    HRESULT putPicture(PropertyId id, IPictureDisp* picture);
    template <typename Store> HRESULT changeProperty(PropertyId id, Store&& store);
    // A number the property takes, or the invalid-value failure.
    void storeNumber(PropertyId id, std::int32_t value);
    void applyChangeSteps(const PropertyRow& row);

    void loadFromBag(IPropertyBag* bag);
    void saveToBag(IPropertyBag* bag);

    LONG references_ = 1;
    ModuleReference module_;

    PersistedProperties properties_;
    ButtonSurface surface_;
    ButtonInteraction interaction_;
    AccessKeyTable accessKey_;
    ContainerLinks links_;

    DWORD safetyOptions_ = 0; // what the host asked IObjectSafety for
    ComPtr<ITypeInfo> typeInfo_;
    ComPtr<ITypeInfo> classInfo_;
    ComPtr<ButtonAccessible> accessible_;
};

} // namespace velmobtn
