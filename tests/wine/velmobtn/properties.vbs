' A script client creates the control by its programmatic identifier, sets and reads every
' property and calls ResClick. Exit code: the number of faults.
Option Explicit
Dim button, faults, font, picture
faults = 0

Sub Expect(name, actual, expected)
    If actual <> expected Then
        WScript.Echo name & ": got " & actual & ", expected " & expected
        faults = faults + 1
    End If
End Sub

Set button = CreateObject("VelmoBtn.VelmoButton")

button.Caption = "&OK"
Expect "Caption", button.Caption, "&OK"
button.ForeColor = &H123456
Expect "ForeColor", button.ForeColor, &H123456
button.BackColor = &HC0C0C0
Expect "BackColor", button.BackColor, &HC0C0C0
button.IconMaskColor = &HFF00FF
Expect "IconMaskColor", button.IconMaskColor, &HFF00FF
button.Enabled = False
Expect "Enabled", button.Enabled, False
button.Enabled = True
Expect "Enabled", button.Enabled, True
button.ShowFoucs = True
Expect "ShowFoucs", button.ShowFoucs, True
button.MousePointer = 11
Expect "MousePointer", button.MousePointer, 11

' A pointer shape the control does not know is refused with an error the script can read.
On Error Resume Next
button.MousePointer = 42
Expect "MousePointer error", Err.Number <> 0, True
Expect "MousePointer error text", Err.Description, "Invalid property value"
Err.Clear
On Error GoTo 0
Expect "MousePointer kept", button.MousePointer, 11

Set font = button.Font
Set button.Font = font
Set picture = button.Icon
Set button.Icon = picture
Set button.MouseIcon = picture
Expect "MouseIcon", button.MouseIcon Is Nothing, True

Expect "ResClick", IsEmpty(button.ResClick()), True

Set button = Nothing
WScript.Echo "properties: " & faults & " fault(s)"
WScript.Quit faults
