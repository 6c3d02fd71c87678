// A menu used as a pop-up: a hidden top-level menu with its entries.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/handles.h"

namespace forms {

class MenuItem {
public:
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const std::string& Caption() const noexcept { return caption_; }
    UINT Id() const noexcept { return id_; }
    bool Enabled() const noexcept { return enabled_; }
    void Enabled(bool v);
    // A checked entry shows a check mark before its caption.
    bool Checked() const noexcept { return checked_; }
    void Checked(bool v);

    std::function<void()> Click;

private:
    friend class Menu;
    MenuItem(HMENU menu, UINT id, std::string caption);
    HMENU menu_;
    UINT id_;
    std::string caption_;
    bool enabled_ = true;
    bool checked_ = false;
};

class Menu {
public:
    explicit Menu(std::string caption);
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    const std::string& Caption() const noexcept { return caption_; }
    // A top-level menu that is not visible shows no menu bar; it serves as a
    // pop-up menu only.
    bool Visible() const noexcept { return false; }

    // Appends an entry; one that starts a group of entries has a separator
    // line above it (none at the top of the menu).
    MenuItem& Add(const std::string& caption, bool startsGroup = false);
    int Count() const noexcept { return static_cast<int>(items_.size()); }
    MenuItem& Item(int index) { return *items_.at(static_cast<size_t>(index)); }

    HMENU Handle() const noexcept { return menu_.get(); }
    // Runs the Click of the entry with command id `id`.
    void RaiseClick(UINT id);

private:
    std::string caption_;
    UniqueMenu menu_;
    std::vector<std::unique_ptr<MenuItem>> items_;
};

}  // namespace forms
