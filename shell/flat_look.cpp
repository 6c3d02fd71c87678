// The flat look of the two selectors and the date banner.
#include "shell/frm_calendar.h"

namespace shell {
namespace {

// Shows a forms control to the flat-look service.
class ControlTarget final : public winsvc::FlatTarget {
public:
    explicit ControlTarget(forms::WindowControl& control) : control_(control) {}
    HWND Hwnd() const override { return control_.hWnd(); }
    std::string TypeName() const override { return control_.TypeName(); }
    int ContainerScaleMode() const override { return control_.Parent() ? control_.Parent()->ScaleMode() : 0; }
    void GetRect(double& left, double& top, double& width, double& height) const override {
        const forms::Geometry g = control_.GetGeometry();
        left = g.Left, top = g.Top, width = g.Width, height = g.Height;
    }
    void Move(double left, double top, double width, double height) override {
        control_.Move(left, top, width, height);
    }
    HWND ParentObjectHwnd() const override {
        return control_.Parent() ? control_.Parent()->ContainerWindow() : nullptr;
    }

private:
    forms::WindowControl& control_;
};

}  // namespace

void frmCalendar::AttachFlatLook() {
    nFlatCtl = 3;
    for (int i = 1; i <= nFlatCtl; ++i) FlatCtl[i] = std::make_unique<winsvc::clsFlatControl>();
    ControlTarget thang(cboThang), nam(cboNam), today(picToday);
    FlatCtl[1]->Attach(thang);
    FlatCtl[2]->Attach(nam);
    FlatCtl[3]->Attach(today);
}

// Each object's end removes its subclassing from its control.
void frmCalendar::ReleaseFlatLook() {
    for (int i = 1; i <= nFlatCtl; ++i) FlatCtl[i].reset();
}

}  // namespace shell
