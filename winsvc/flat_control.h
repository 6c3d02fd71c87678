// clsFlatControl: a flat look for one control.  Instead of its sunken
// border the control shows a thin frame in the button-face colour, which
// turns into a one-pixel sunken edge while the mouse is over the control or it
// has the focus; a combo box's drop-down button is drawn flat, raised or
// pressed to match.  The object watches the control's messages through the
// subclassing service and paints over the control after it painted itself.
//
// Combo boxes (and combo-like controls) are painted inside their own window.
// Any other windowed control takes the text path: it is made 2 pixels smaller
// on every side and the frame is painted on its parent around it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "winsvc/subclass.h"

namespace winsvc {

// What clsFlatControl needs to know of a control.  The forms layer implements
// it for its controls; a test can implement it over a raw window.
class FlatTarget {
public:
    // The control's window; null when the control has none (a windowless
    // control may also throw).
    virtual HWND Hwnd() const = 0;
    // The control's kind: "ComboBox", "TextBox", "PictureBox", "ImageCombo",
    // "OwnerDrawComboList", ...
    virtual std::string TypeName() const = 0;
    // The scale mode of the control's container: 1 twips, 3 pixels, others
    // (user scales) leave the control's size alone on the text path.
    virtual int ContainerScaleMode() const = 0;
    // The control's place and size in its container's unit.
    virtual void GetRect(double& left, double& top, double& width, double& height) const = 0;
    virtual void Move(double left, double top, double width, double height) = 0;
    // The window of the control's parent object (its container).
    virtual HWND ParentObjectHwnd() const = 0;

protected:
    ~FlatTarget() = default;
};

// Raised by Attach for a control without a window (base::AppError::Number).
inline constexpr int32_t kErrIncorrectControl = static_cast<int32_t>(0x80040419u);

class clsFlatControl final : public ISubclass {
public:
    clsFlatControl() = default;
    ~clsFlatControl();
    clsFlatControl(const clsFlatControl&) = delete;
    clsFlatControl& operator=(const clsFlatControl&) = delete;

    // Lets go of the control attached before, then attaches to objThis.
    // Throws base::AppError (source "<exe>.cFlatControl") when the control
    // has no window; a control whose messages cannot be watched simply
    // keeps its own look.
    void Attach(FlatTarget& objThis);

    // True while the attached combo box's list is dropped down.
    bool DroppedDown() const;

    // 2 for WM_PAINT (the control paints first, then the frame goes on top),
    // 1 for everything else; setting it has no effect.
    int32_t MsgResponse() override;
    void MsgResponse(int32_t value) override;
    LRESULT WindowProc(HWND hwnd, UINT iMsg, WPARAM wParam, LPARAM lParam) override;

    HWND ControlWindow() const noexcept { return hWndCtl; }
    bool Subclassed() const noexcept { return bSubclassed; }
    bool MouseOver() const noexcept { return bMouseOver; }
    bool ComboPath() const noexcept { return bCombo; }

private:
    void HookControl(HWND hWnd);
    void UnhookControl() noexcept;
    void Subscribe(HWND hwnd, UINT msg);
    bool Focused() const;
    void StopHover(bool bCheckCursor);
    void DrawState(bool bHot, bool bDown);
    void PaintCombo(int state, uint32_t colour1, uint32_t colour2);
    void PaintFrame(int state, uint32_t colour1, uint32_t colour2);

    HWND hWndCtl = nullptr;
    HWND hWndEdit = nullptr;
    HWND hWndNotify = nullptr;
    bool bSubclassed = false;
    bool bMouseOver = false;
    bool bCombo = false;
    std::vector<std::pair<HWND, UINT>> subscriptions_;
};

// A one-pixel rectangle: the left and top edges in colour1, the right and
// bottom edges in colour2 (left out when the rectangle has no width).
// Colours are forms colours (forms::SystemColor for the system colours).
void Frame3D(HDC dc, const RECT& rect, uint32_t colour1, uint32_t colour2);

}  // namespace winsvc
