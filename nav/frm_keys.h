// frmKeys: the list of the keyboard commands of the main window (the day
// grid, the selectors, the span boxes and the slider), in Vietnamese; Escape
// or Enter closes it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "forms/button.h"
#include "forms/form.h"
#include "forms/label.h"

namespace nav {

// One line of the list: the keys and what they do; a line without keys is
// the heading of the part of the window the lines below it belong to.
struct KeyLine {
    std::string keys;  // TCVN3
    std::string does;  // TCVN3
};
const std::vector<KeyLine>& KeyLines();

class frmKeys : public forms::Form {
public:
    frmKeys();

    // Shows the list centred on `owner`, modal, until it is closed.
    void ShowModal(forms::Form& owner);

    // The labels of the list, two per line (keys, then what they do; a
    // heading has one), in the order of KeyLines().
    std::vector<std::unique_ptr<forms::Label>> Lines;
    forms::Button cmdClose;
};

}  // namespace nav
