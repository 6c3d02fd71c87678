// A top-level window: caption, icon, border, twips as its unit, key preview,
// Paint/Resize/Unload reactions, tab order, pop-up menus, modal showing.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "forms/control.h"
#include "forms/handles.h"

namespace forms {

class Menu;

struct FormStyle {
    bool Sizable = true;       // sizeable border, else a fixed dialog border
    bool MinButton = true;
    bool MaxButton = true;
    bool ShowInTaskbar = true;
};

class Form : public Window, public Container {
public:
    explicit Form(const FormStyle& style = {});
    ~Form() override;

    HWND ContainerWindow() const override { return hWnd(); }
    Form* OwnerForm() override { return this; }
    // True while the window exists (between creation and unloading).
    bool Loaded() const noexcept { return hWnd() != nullptr; }

    std::string Caption() const;
    void Caption(const std::string& text);
    // The window's icons (shared resources: not destroyed by the form).
    void Icon(HICON big, HICON small);

    Color BackColor() const noexcept { return backColor_; }
    void BackColor(Color c);
    // The form's font, also the font of its controls that have none of their own.
    const FontDesc& Font() const noexcept { return font_; }
    void Font(const FontDesc& f) { font_ = f; }

    // Outer position and size in twips of the screen.  Setting them while
    // the window is minimized raises AppError 384.
    double Left() const;
    void Left(double v);
    double Top() const;
    void Top(double v);
    double Width() const;
    void Width(double v);
    double Height() const;
    void Height(double v);
    void Move(double left, double top, double width, double height);
    // Sizes the window so that its client area is width x height twips.
    void ClientSize(double width, double height);
    void CenterOnScreen();
    void CenterOn(const Form& owner);
    bool Minimized() const;

    // Shows the window; a modal show returns when the form is unloaded.  A
    // modal form is owned by `owner` (when given): it stays above it, and
    // the owner is active again with its focus where it was when the form is
    // unloaded.  The other forms take no input meanwhile.
    void Show(bool modal = false, Form* owner = nullptr);
    void Hide();
    bool Visible() const;

    bool KeyPreview = false;

    std::function<void()> Resize, Paint;
    // Runs after the form has moved to a monitor of another scale and has
    // been placed, sized and laid out again at the new DPI.
    std::function<void()> DpiChanged;
    // Runs when the form is closed by the user or unloaded by the program;
    // setting cancel to non-zero keeps it loaded.
    std::function<void(int& cancel)> Unload;
    std::function<void(int& keyCode, int shift)> KeyDown, KeyUp;
    // Runs when the system's clock has been set.
    std::function<void()> TimeChange;
    std::function<void(int& keyAscii)> KeyPress;

    // Shows `menu` as a pop-up menu at the mouse position; the chosen
    // entry's Click runs before this returns.
    void PopupMenu(Menu& menu);

    // The control that has the focus within the form: it keeps it while
    // another window is active.
    HWND ActiveControl() const noexcept { return activeControl_; }
    void ActiveControl(HWND h) noexcept { activeControl_ = h; }

    // Moves the focus to the next (or previous) control in tab order; a
    // field reached this way has its whole text selected.
    void TabFocus(bool backward);
    // The windowed controls of the form in tab order.
    const std::vector<WindowControl*>& TabOrder() const noexcept { return tabOrder_; }

    // Called by the controls of this form.
    void AddToTabOrder(WindowControl* c);
    void RemoveFromTabOrder(WindowControl* c);
    void MoveInTabOrder(WindowControl* c, int index);
    // Key preview: the form sees a key before the focused control.  Returns
    // false when the key was consumed (or the form went away).
    bool PreviewKeyDown(int& keyCode, int shift);
    bool PreviewKeyUp(int& keyCode, int shift);
    bool PreviewKeyPress(int& keyAscii);
    // Escape clicks the form's cancel button; Enter clicks the push button
    // that has the focus, or else the default button the form names to the
    // dialog manager (DM_GETDEFID).  Returns true when a button was clicked.
    bool ClickDialogButton(bool cancel);
    bool PressEnter(HWND focus);
    // Alt and a letter: the control whose caption marks that letter with "&"
    // takes it.  A label hands the focus to the next control in tab order
    // that can take it (the field it names); a button takes the focus and
    // is clicked; a check box takes the focus and is toggled.  Returns false
    // when no caption marks the letter.
    bool AccessKey(wchar_t key);

    // The display's DPI becomes `dpi` (the form is on a monitor of another
    // scale): every control keeps its place in its container's units and
    // makes its fonts again, the window takes the `suggested` rectangle, and
    // the Resize and DpiChanged reactions run.
    void ChangeDpi(int dpi, const RECT& suggested);
    // The DPI the form stands at when it differs from the program's (a
    // dialog on a monitor of another scale); 0 when it follows the program's.
    int OwnDpiValue() const noexcept { return dpi_; }

protected:
    LRESULT OnMessage(HWND hwnd, UINT_PTR part, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnDestroyed() override;
    int OwnDpi() override { return dpi_; }

private:
    friend void UnloadForm(Form& form);

    // The button whose control id is `id` (DM_GETDEFID's answer), or null.
    class Button* ButtonWithId(int id) const;
    // The focus goes to a control from the keyboard (Tab, an access key).
    static void FocusFromKeyboard(WindowControl& c);

    // Takes the DPI of the monitor the window is on, at its first showing.
    void TakeWindowDpi();

    Color backColor_ = SystemColor(COLOR_BTNFACE);
    FontDesc font_;
    int dpi_ = 0;  // see OwnDpiValue
    bool tookWindowDpi_ = false;
    std::vector<WindowControl*> tabOrder_;
    HWND lastFocus_ = nullptr;
    HWND activeControl_ = nullptr;
    bool unloading_ = false;
    // Brings a modal form to the front (posted when its owner is activated).
    static constexpr UINT kToFrontMessage = WM_APP + 0x2F2;
    // The forms disabled while this one is shown modally.
    std::vector<HWND> disabledByModal_;

    void EnableDisabledForms();
};

// Unloads a form: runs its Unload reaction and destroys its window (and its
// controls' windows).  Unloading a form that is being unloaded or is not
// loaded does nothing.  When the last form is unloaded, the platform is told
// (destroying a form object does not count as unloading it).
void UnloadForm(Form& form);
// The loaded forms, in the order they were loaded.
const std::vector<Form*>& Forms();

}  // namespace forms
