/*
 * Builds pop-up menus whose entries get process-wide command ids. Menu owns its MenuItems and maps
 * a chosen command id back to the matching item's Click.
 */
#include "forms/menu.h"

#include "forms/text.h"

namespace forms {
namespace {
// Command ids of pop-up entries; unique within the process.
UINT NextMenuId() {
    // A single static counter shared by every menu, so ids are not reused between menus.
    static UINT next = 0x7000;
    return next++;
}
}  // namespace

MenuItem::MenuItem(HMENU menu, UINT id, std::string caption) : menu_(menu), id_(id), caption_(std::move(caption)) {}

void MenuItem::Enabled(bool v) {
    enabled_ = v;
    EnableMenuItem(menu_, id_, MF_BYCOMMAND | (v ? MF_ENABLED : MF_GRAYED));
}

void MenuItem::Checked(bool v) {
    checked_ = v;
    CheckMenuItem(menu_, id_, MF_BYCOMMAND | (v ? MF_CHECKED : MF_UNCHECKED));
}

Menu::Menu(std::string caption) : caption_(std::move(caption)), menu_(CreatePopupMenu()) {}

MenuItem& Menu::Add(const std::string& caption, bool startsGroup) {
    // The separator only goes between entries, never above the first.
    if (startsGroup && !items_.empty()) AppendMenuW(menu_.get(), MF_SEPARATOR, 0, nullptr);
    const UINT id = NextMenuId();
    AppendMenuW(menu_.get(), MF_STRING, id, ToWide(caption, TextFace::Unicode).c_str());
    // MenuItem's constructor is private (Menu is a friend), so make_unique cannot reach it.
    items_.push_back(std::unique_ptr<MenuItem>(new MenuItem(menu_.get(), id, caption)));
    return *items_.back();
}

void Menu::RaiseClick(UINT id) {
    for (auto& item : items_)
        if (item->Id() == id) {
            // The first item with the id decides; a disabled item runs no Click.
            if (item->Click && item->Enabled()) item->Click();
            return;
        }
}

}  // namespace forms
