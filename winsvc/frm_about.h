// frmAbout: the small fixed dialog with the program's icon, its maker, a
// mail link and the program's version; one button closes it (Escape too).
#pragma once

#include <string>

#include "forms/button.h"
#include "forms/form.h"
#include "forms/frame.h"
#include "forms/image.h"
#include "forms/label.h"

namespace winsvc {

class frmAbout : public forms::Form {
public:
    frmAbout();

    // Shows the dialog centred on `owner`, with the focus on its button, and
    // returns when it is closed.  Modal: owned by `owner`, which takes no
    // input meanwhile and is active again afterwards.
    void ShowModal(forms::Form& owner);

    forms::Button Command1;
    forms::Frame Frame1;
    forms::ImageArea Image1;
    forms::Label Label1;
    forms::Label Label2;
    forms::Label Label4;
    forms::Label Label3;
    forms::Label Label5;
    // "Phiên bản X.Y.Z", left of the button.
    forms::Label lblVersion;

private:
    void OnLabel5Click();
};

// The maker's mail address, as the dialog shows it and the mail command uses it.
const std::string& MakerMailAddress();

}  // namespace winsvc
