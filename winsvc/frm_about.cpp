#include "winsvc/frm_about.h"

#include "base/tcvn3.h"
#include "base/version.h"
#include "forms/fonts.h"
#include "forms/platform.h"
#include "resources/resource_ids.h"

namespace winsvc {
namespace {

using base::tcvn3;

constexpr forms::Color kLinkBlue = 0x00FF0000;

forms::FontDesc AbcFont(bool underline, double size = 9.75) {
    forms::FontDesc f;
    f.Name = forms::kAbcFontFace;
    f.Size = size;
    f.Underline = underline;
    return f;
}

}  // namespace

const std::string& MakerMailAddress() {
    static const std::string address = "oskadel@example.org";
    return address;
}

frmAbout::frmAbout()
    : forms::Form(
          forms::FormStyle{.Sizable = false, .MinButton = false, .MaxButton = false, .ShowInTaskbar = false}),
      Command1(*this),
      Frame1(*this),
      Image1(Frame1),
      Label1(Frame1),
      Label2(Frame1),
      Label4(Frame1),
      Label3(Frame1),
      Label5(Frame1),
      lblVersion(*this) {
    Caption("About Oskadel");
    Font(AbcFont(false));
    Icon(forms::LoadAppIcon(32), forms::LoadAppIcon(16));
    ClientSize(3945, 2235);

    Command1.Font(Font());
    Command1.Caption(tcvn3(u8"Đóng"));
    Command1.Cancel = true;
    Command1.Move(1440, 1740, 1125, 375);
    Command1.Click = [this] { forms::UnloadForm(*this); };

    Frame1.Font(Font());
    Frame1.Move(90, -30, 3765, 1635);

    Image1.Picture(forms::LoadAppIcon(32));
    Image1.Move(150, 300, 480, 480);

    struct Text {
        forms::Label& label;
        std::string caption;
        double left, top, width;
    };
    const Text texts[] = {
        {Label1, tcvn3(u8"Tác giả: ") + "Oskadel developers", 870, 270, 2085},
        {Label2, tcvn3(u8"Địa chỉ: ") + "Oskadel project", 870, 570, 2730},
        {Label4, "Mobile: n/a", 870, 870, 1845},
        {Label3, "Email:", 870, 1170, 555},
        {Label5, MakerMailAddress(), 1530, 1170, 1635},
    };
    for (const Text& t : texts) {
        t.label.Move(t.left, t.top, t.width, 240);
        t.label.Font(&t.label == &Label5 ? AbcFont(true) : Font());
        t.label.AutoSize(true);
        t.label.Caption(t.caption);
    }
    Label5.ForeColor(kLinkBlue);
    Label5.MousePointer(forms::kPointerCustom);
    Label5.MouseIcon(forms::LoadAppCursor(IDC_HAND_POINT));
    Label5.Click = [this] { OnLabel5Click(); };

    // The version sits in the free corner left of the button, level with its
    // caption, under the frame's left edge; in a smaller size of the dialog's
    // face, so that it leaves the button room at every display scale.
    lblVersion.Font(AbcFont(false, 8));
    lblVersion.Move(90, 1830, 1305, 195);
    lblVersion.AutoSize(true);
    lblVersion.Caption(tcvn3(u8"Phiên bản ") + base::ProgramVersion());
}

void frmAbout::ShowModal(forms::Form& owner) {
    CenterOn(owner);
    Show();
    Command1.SetFocus();
    Show(true, &owner);
}

// Starts the user's mail program on the address shown; the dialog stays open.
void frmAbout::OnLabel5Click() { forms::App().Shell("Start mailto:" + Label5.Caption(), 0); }

}  // namespace winsvc
