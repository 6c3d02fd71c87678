// A drop-down list of fixed choices (no edit field): the user picks one of
// the entries.  Click runs when the user picks an entry and when the
// program sets ListIndex to another entry.
#pragma once

#include <string>

#include "forms/control.h"

namespace forms {

class ChoiceList : public WindowControl {
public:
    explicit ChoiceList(Container& parent, const FontDesc* font = nullptr);

    const char* TypeName() const override { return "ChoiceList"; }
    // The height follows the font; the list drops a fixed length below it.
    void SetGeometry(const Geometry& g) override;

    void AddItem(const std::string& text);
    int ListCount() const;
    std::string List(int index) const;
    int ListIndex() const;
    void ListIndex(int index);

protected:
    LRESULT OnMessage(HWND hwnd, UINT_PTR part, UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnReflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

}  // namespace forms
