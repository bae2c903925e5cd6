; The control registers itself: for the current user (its DllInstall with "user", through
; regsvr32 /n /i:user) in a current-user install, for the machine (DllRegisterServer) in an install
; for all users. Each bitness is registered by the regsvr32 of that bitness. A registration that
; fails is reported, and the installer's exit code says so (2); the files stay, so that the user
; can register by hand as the guide describes.

!macro RunRegsvr32 Regsvr32 Options Control Action
  ${If} ${FileExists} "${Control}"
    ClearErrors
    ExecWait '"${Regsvr32}" /s ${Options} "${Control}"' $0
    ${If} ${Errors}
    ${OrIf} $0 <> 0
      DetailPrint "regsvr32 ${Options} ${Control}: $0"
      MessageBox MB_OK|MB_ICONEXCLAMATION "VelmoBtn 控件${Action}失败：${Control}$\r$\n$\r$\n请参阅使用说明，手动用 regsvr32 ${Action}。" /SD IDOK
      SetErrorLevel 2
    ${EndIf}
  ${EndIf}
!macroend

; Undo: "" to register, "/u" to unregister; Action names it for the user.
!macro RegisterControls Undo Action
  ${If} $MultiUser.InstallMode == AllUsers
    StrCpy $R0 "${Undo}"
  ${Else}
    StrCpy $R0 "${Undo} /n /i:user"
  ${EndIf}
  !insertmacro RunRegsvr32 "$SYSDIR\regsvr32.exe" $R0 "$INSTDIR\control\x64\VelmoBtn.ocx" "${Action}"
  !insertmacro RunRegsvr32 "$WINDIR\SysWOW64\regsvr32.exe" $R0 "$INSTDIR\control\x86\VelmoBtn.ocx" "${Action}"
!macroend
