// A drop-down combo box: an edit field with a list whose entries carry
// 32-bit item data.
//
// Reactions: Click runs when the user picks an entry, and when the program
// sets ListIndex, inside that assignment.  Change runs when the user types in
// the edit field and when the program sets a different text; a pick never
// raises Change.  Typing deselects the list (ListIndex -1).  GotFocus and
// LostFocus count the combo box and its edit field as one control.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "forms/control.h"

namespace forms {

class ComboBox : public WindowControl {
public:
    explicit ComboBox(Container& parent, const FontDesc* font = nullptr);

    const char* TypeName() const override { return "ComboBox"; }
    // The height of a combo box follows its font; a move keeps how far its
    // list drops.  The list drops exactly as far as asked (not rounded to
    // whole entries).
    void SetGeometry(const Geometry& g) override;
    // The list drops as far in twips as before.
    void DpiChanged(int oldDpi, int newDpi) override;

    void AddItem(const std::string& text, int index = -1);
    void RemoveItem(int index);
    void Clear();
    // Whether the list updates its scroll bar and redraws at every change:
    // off while a long list is filled, then on again (it catches up then).
    void ListRedraw(bool on) const;
    int ListCount() const;
    std::string List(int index) const;
    int32_t ItemData(int index) const;
    void ItemData(int index, int32_t data);
    // Index of the entry added last.
    int NewIndex() const noexcept { return newIndex_; }

    int ListIndex() const noexcept { return listIndex_; }
    // Selects an entry (-1: none, which empties the edit field) and runs Click.
    void ListIndex(int index);

    std::string Text() const;
    // Sets the edit field's text; runs Change when it differs from the text.
    void Text(const std::string& text);
    int SelStart() const;
    void SelStart(int pos);
    int SelLength() const;
    void SelLength(int len);

    HWND EditWindow() const noexcept { return edit_; }
    // How many pixels the edit field lacks to show `text` whole in its font
    // and margins (0 when it fits).
    int FieldLack(const std::string& text) const;
    bool DroppedDown() const;
    // How far the list drops, in pixels from the control's top.
    int DropHeight() const;

    std::function<void()> Change;

protected:
    LRESULT OnMessage(HWND hwnd, UINT_PTR part, UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnReflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void RaiseClick();

    LRESULT ToList(UINT msg, WPARAM wParam, LPARAM lParam) const;

    HWND edit_ = nullptr;
    HWND list_ = nullptr;
    std::vector<int32_t> data_;  // the item data of every entry, as the list holds it
    int listIndex_ = -1;
    int newIndex_ = -1;
    int dropHeight_ = 0;
    int givenDrop_ = 0;  // the drop height the window itself was last given
    int quiet_ = 0;      // > 0 while the program changes the text itself
    std::string known_;  // the text as last set or seen
};

}  // namespace forms
