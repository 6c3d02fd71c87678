// A frame: a container with an etched border and an optional caption.
#pragma once

#include <string>

#include "forms/control.h"
#include "forms/mouse_router.h"

namespace forms {

// A windowed control that is also a container; it draws its own border and caption, and its image
// areas.
class Frame : public WindowControl, public Container {
public:
    explicit Frame(Container& parent);
    ~Frame() override;

    const char* TypeName() const override { return "Frame"; }
    HWND ContainerWindow() const override { return hWnd(); }
    Form* OwnerForm() override { return WindowControl::OwnerForm(); }

    std::string Caption() const { return caption_; }
    void Caption(const std::string& text);

    // The pointer shown depends on the image area under the mouse, which the router resolves.
    HCURSOR PointerAt(POINT client) const override { return mouse_.CursorAt(*this, *this, client); }

protected:
    LRESULT OnMessage(HWND hwnd, UINT_PTR part, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void ApplyFont() override;

private:
    std::string caption_;
    // Made by ApplyFont and selected only while painting the caption.
    UniqueFont font_;
    // Routes mouse messages and pointer queries to the frame's image areas.
    MouseRouter mouse_;
};

}  // namespace forms
