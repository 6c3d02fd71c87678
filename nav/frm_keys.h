// frmKeys: "Các phím và ký hiệu", the keys of the main window (written from
// the table the window dispatches them from) and the marks in a day's
// corner, each drawn as the grid draws it beside what it means; Escape or
// Enter closes it.
#pragma once

#include <memory>
#include <vector>

#include "forms/button.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/picture_box.h"
#include "nav/keys.h"

namespace nav {

class frmKeys : public forms::Form {
public:
    frmKeys();

    // Shows the list centred on `owner`, modal, until it is closed.
    void ShowModal(forms::Form& owner);

    // The labels of the list, two per line (keys, then what they do; a
    // heading has one), in the order of KeyLines(), then the marks'
    // heading and one label per mark.
    std::vector<std::unique_ptr<forms::Label>> Lines;
    // One picture per kind of event, its mark drawn in it, in kind order.
    std::vector<std::unique_ptr<forms::PictureBox>> Marks;
    forms::Button cmdClose;

private:
    void DrawMarks();
};

}  // namespace nav
