' Creates the control through its registered ProgID, as a script client of the bitness of this
' cscript does. Prints "created" and ends with 0, or prints the error and ends with 1.
On Error Resume Next
Set button = CreateObject("VelmoBtn.VelmoButton")
If Err.Number <> 0 Then
    WScript.Echo "failed " & Hex(Err.Number) & " " & Err.Description
    WScript.Quit 1
End If
WScript.Echo "created"
WScript.Quit 0
