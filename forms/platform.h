// The platform service: message boxes, beeps, the screen-wide mouse pointer,
// keystrokes, pending events, the system date, starting a command and ending
// the program.  Everything goes through one replaceable object so that tests
// can answer message boxes, record beeps and keystrokes, fix the date and keep
// the program from really ending.
#pragma once

#include <windows.h>

#include <string>

#include "base/services.h"

namespace forms {

struct Date {
    int Year = 0, Month = 0, Day = 0;
    bool operator==(const Date&) const = default;
};

// Message box style bits (icon and buttons), the classic values.
enum MsgStyle : unsigned {
    kOkOnly = 0,
    kOkCancel = 1,
    kYesNo = 4,
    kCritical = 16,
    kQuestion = 32,
    kExclamation = 48,
    kInformation = 64,
};

class Platform : public base::EngineServices {
public:
    // Shows a message box; returns the button pressed (IDOK, ...).  An empty
    // title means the application's name.
    virtual int MsgBoxEx(const std::string& text, unsigned style, const std::string& title) = 0;
    void MsgBox(const std::string& text, base::MsgIcon icon, const std::string& title) override {
        MsgBoxEx(text, static_cast<unsigned>(icon), title);
    }
    void Beep() override = 0;
    // Screen-wide pointer: the hourglass, a custom cursor, or none (each
    // control's own pointer shows again).
    void DefaultPointer() override = 0;
    virtual void HourglassPointer() = 0;
    virtual void ScreenPointer(HCURSOR cursor) = 0;
    // Sends a Tab keystroke to the focused window.
    virtual void SendTab() = 0;
    // Processes the pending window messages.
    virtual void DoEvents() = 0;
    // The system's current local date.
    virtual Date Today() = 0;
    // Milliseconds from now to the next local midnight, when the date changes.
    virtual UINT MillisecondsToMidnight();
    // Starts a command line through the command shell.
    virtual void Shell(const std::string& commandLine, int windowStyle) = 0;
    // Ends the process at once.
    virtual void EndProgram() = 0;

    // Moves the mouse pointer to a screen point.  A pointer already there is
    // left alone: setting it would raise a pointer move all the same.
    virtual void MovePointer(POINT screenPoint);
    // The screen-wide pointer now, or nullptr when every control shows its own.
    virtual HCURSOR ScreenCursor() { return nullptr; }
    // Shows a pop-up menu at a screen point; returns the chosen command id
    // (0 when the menu was dismissed).
    virtual UINT TrackPopup(HMENU menu, HWND owner, POINT screenPoint);
    // The last form has been unloaded: ends the message loop.
    virtual void AllFormsUnloaded();
};

// The installed platform (the Win32 one unless a test installed another).
Platform& App();
// Installs p (nullptr: the Win32 platform) and makes it the engine's services.
void SetPlatform(Platform* p);

// The real Win32 platform, for delegation from test doubles.
Platform& Win32Platform();

// The application's name: the default title of message boxes.
const std::string& AppTitle();

}  // namespace forms
