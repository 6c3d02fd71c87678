// Containers (a coordinate system over a client area, holding controls) and
// controls (a place in a container, a pointer, mouse reactions); windowed
// controls add focus, keys, colours and fonts.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/font_desc.h"
#include "forms/handles.h"
#include "forms/text.h"
#include "forms/units.h"
#include "forms/window.h"

namespace forms {

class Control;
class Form;

// A control's place: left, top, width and height in the container's units.
struct Geometry {
    double Left = 0, Top = 0, Width = 0, Height = 0;
};

// The coordinate system of a client area: twips, pixels or a user scale.
// Setting ScaleWidth/ScaleLeft maps x so that the client area spans that many
// units from that left value; y keeps its unit unless set the same way.
class Container {
public:
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    virtual ~Container();

    virtual HWND ContainerWindow() const = 0;
    // The form this container belongs to (itself for a form).
    virtual Form* OwnerForm() = 0;

    int ScaleMode() const noexcept { return mode_; }
    void ScaleMode(int mode);
    double ScaleLeft() const noexcept { return x_.origin; }
    void ScaleLeft(double v);
    double ScaleTop() const noexcept { return y_.origin; }
    void ScaleTop(double v);
    double ScaleWidth() const;
    void ScaleWidth(double v);
    double ScaleHeight() const;
    void ScaleHeight(double v);

    // Conversions between this container's units and client pixels.
    double UnitsPerPixelX() const;
    double UnitsPerPixelY() const;
    double XToPixel(double x) const { return (x - x_.origin) / UnitsPerPixelX(); }
    double YToPixel(double y) const { return (y - y_.origin) / UnitsPerPixelY(); }
    double PixelToX(double px) const { return px * UnitsPerPixelX() + x_.origin; }
    double PixelToY(double px) const { return px * UnitsPerPixelY() + y_.origin; }

    // The controls placed in this container, in the order they were created.
    const std::vector<Control*>& Controls() const noexcept { return controls_; }

    // A place in this container's units at oldDpi, at newDpi: twips and
    // user scales do not depend on the DPI, pixels grow with it.
    Geometry Rescaled(const Geometry& g, int oldDpi, int newDpi) const;

protected:
    explicit Container(int scaleMode);
    // Client size in pixels.
    virtual SIZE ClientPixels() const;

private:
    friend class Control;
    struct Axis {
        double origin = 0;
        bool twips = false;  // twips, else pixels (unless the span is fixed)
        bool fixedSpan = false;
        double span = 0;
    };
    static double PerPixel(const Axis& a, LONG clientPx, double twipsPerPixel);

    int mode_;
    Axis x_, y_;
    std::vector<Control*> controls_;
};

// WM_SETCURSOR over a window's own client area: shows the screen-wide
// pointer, which wins, or else `own`; returns false when neither is set (the
// window's class pointer then shows).
bool ShowPointer(HWND hwnd, WPARAM wParam, LPARAM lParam, HCURSOR own);

class Control {
public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    Container* Parent() const noexcept { return parent_; }
    // The kind of control ("PictureBox", "ComboBox", "TextBox", ...).
    virtual const char* TypeName() const = 0;

    virtual Geometry GetGeometry() const = 0;
    // Throws AppError 380 for a negative width or height.
    virtual void SetGeometry(const Geometry& g) = 0;
    double Left() const { return GetGeometry().Left; }
    void Left(double v);
    double Top() const { return GetGeometry().Top; }
    void Top(double v);
    double Width() const { return GetGeometry().Width; }
    void Width(double v);
    double Height() const { return GetGeometry().Height; }
    void Height(double v);
    void Move(double left, std::optional<double> top = {}, std::optional<double> width = {},
              std::optional<double> height = {});

    virtual bool Visible() const = 0;
    virtual void Visible(bool v) = 0;
    virtual bool Enabled() const = 0;
    virtual void Enabled(bool v) = 0;

    int MousePointer() const noexcept { return pointer_; }
    void MousePointer(int kind) { pointer_ = kind; }
    // The custom pointer of kind 99; not owned (application cursors are
    // shared resources).
    HCURSOR MouseIcon() const noexcept { return icon_; }
    void MouseIcon(HCURSOR c) { icon_ = c; }

    std::string Tag;

    // Button (1 left, 2 right, 4 middle), shift state (1 Shift, 2 Ctrl,
    // 4 Alt), X and Y in the control's own unit.
    std::function<void(int button, int shift, double x, double y)> MouseDown, MouseMove, MouseUp;
    std::function<void()> Click;
    // A double click of the left button, after the MouseDown of its second
    // press (picture boxes).
    std::function<void()> DblClick;

    // The display's DPI changed (the form has placed the control again):
    // whatever the control keeps in pixels follows.  Called by the form.
    virtual void DpiChanged(int /*oldDpi*/, int /*newDpi*/) {}

    // The pointer this control shows now (the hourglass, the arrow, its own
    // custom pointer), or nullptr for the control type's default.
    HCURSOR PointerCursor() const;
    // The pointer over a client point of the control (an image area's there).
    virtual HCURSOR PointerAt(POINT /*client*/) const { return PointerCursor(); }

protected:
    explicit Control(Container& parent);

private:
    friend class Container;
    Container* parent_;
    int pointer_ = kPointerDefault;
    HCURSOR icon_ = nullptr;
};

// A control with a window of its own.
class WindowControl : public Control, public Window {
public:
    ~WindowControl() override;

    Geometry GetGeometry() const override;
    void SetGeometry(const Geometry& g) override;
    bool Visible() const override;
    void Visible(bool v) override;
    bool Enabled() const override;
    void Enabled(bool v) override;

    Form* OwnerForm() const;
    void SetFocus();
    // True when the keyboard focus is in this control (or one of its parts).
    bool HasFocus() const;

    // Whether Tab stops at the control; it takes the focus by a click or
    // from the program either way.
    bool TabStop = true;
    // Place in the form's tab order, from 0; setting it moves the control.
    int TabIndex() const;
    void TabIndex(int index);

    Color ForeColor() const noexcept { return foreColor_; }
    void ForeColor(Color c);
    Color BackColor() const noexcept { return backColor_; }
    virtual void BackColor(Color c);

    const FontDesc& Font() const noexcept { return font_; }
    virtual void Font(const FontDesc& f);
    // How the control's texts reach its window: they are drawn in its font.
    TextFace Face() const { return TextFaceOf(font_.Name); }

    // Makes the font again at the new DPI.
    void DpiChanged(int oldDpi, int newDpi) override;

    // Focus reactions run once the focus change is complete (posted), so that
    // a handler may move the focus or show a message box.
    std::function<void()> GotFocus, LostFocus;
    // The handler may set keyCode / keyAscii to 0 to discard the key.
    std::function<void(int& keyCode, int shift)> KeyDown, KeyUp;
    std::function<void(int& keyAscii)> KeyPress;

protected:
    // A control's messages run at its form's DPI.
    int OwnDpi() override;
    // The control takes the form's font, or `font` when given: a control
    // created in its own font is spared a second change of font, which for a
    // system control is a new layout of its window and its parts.
    explicit WindowControl(Container& parent, const FontDesc* font = nullptr);

    // Places the window of a new control: position and size in pixels.
    RECT InitialRect() const { return RECT{0, 0, 16, 16}; }
    // Registers the new window with its form (tab order) and applies the font.
    void Created();
    virtual void ApplyFont();
    // The fore or back colour changed: repaints the control.
    virtual void ColorsChanged();
    // Whether the window (or part) is one of this control's windows.
    bool IsOwnWindow(HWND h) const;

    LRESULT OnMessage(HWND hwnd, UINT_PTR part, UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnReflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    // Routes a key to the form (key preview, Tab) and to KeyDown/KeyPress;
    // returns false when the key was consumed or a handler destroyed the
    // window.  The key may come back changed by the handlers.
    bool RouteKeyDown(HWND hwnd, WPARAM& vk);
    bool RouteKeyUp(HWND hwnd, WPARAM& vk);
    bool RouteChar(HWND hwnd, WPARAM& ch);
    // Mouse input of a system control: its own processing first, then the
    // reaction (X, Y in twips from the window's top left).  Returns false for
    // messages that are not mouse buttons or moves.
    bool SystemMouse(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Focus arrived from / went to another window.
    void FocusEntered(HWND previous);
    void FocusLeft(HWND next);
    // Posts the focus reaction for a focus change into or out of the control.
    void PostFocusEvent(bool got);
    // The message used to run posted focus reactions.
    static constexpr UINT kFocusMessage = WM_APP + 0x2F1;

    // Whether a click gives this control the focus (own windows only).
    bool FocusOnClick() const { return Enabled(); }

    // Other windows of the control (a combo box's edit field).
    std::vector<HWND> partWindows_;

private:
    struct Scale {
        double x0, y0, ux, uy;
        bool operator==(const Scale&) const = default;
    };
    static Scale ScaleOf(const Container& c);

    std::optional<Geometry> placed_;  // as last given, in the container's units
    Scale placedScale_{};
    Color foreColor_ = SystemColor(COLOR_WINDOWTEXT);
    Color backColor_ = SystemColor(COLOR_WINDOW);
    UniqueBrush backBrush_;
    COLORREF brushColor_ = 0;  // the colour backBrush_ was made in
    FontDesc font_;
    UniqueFont hfont_;
};

}  // namespace forms
