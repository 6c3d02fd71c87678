// A list of rows in columns with a header (a report-style list view), one
// row selected at a time.  Its texts are UTF-8: rows may hold what the user
// wrote in any script.  The rows are kept here and the control asks for the
// texts of the cells it shows (a virtual list), so that a thousand rows are
// in place at once instead of after a message per cell.
//
// Reactions: Click runs when the selected row changes (by the user or the
// program), DblClick when the user double-clicks a row.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "forms/control.h"

namespace forms {

class ListView : public WindowControl {
public:
    explicit ListView(Container& parent, const FontDesc* font = nullptr);

    const char* TypeName() const override { return "ListView"; }

    // Adds a column: its heading and its width in pixels at 96 DPI (the
    // width follows the display's scale).
    void AddColumn(const std::string& heading, int width96);
    int ColumnCount() const noexcept { return static_cast<int>(widths96_.size()); }

    // Replaces every row; each row gives one text per column.  The
    // selection is cleared (Click does not run).
    void SetRows(const std::vector<std::vector<std::string>>& rows);
    int ListCount() const;
    std::string Cell(int row, int column) const;

    // The selected row, -1 for none.  Setting it selects the row, scrolls
    // it into view and runs Click.
    int ListIndex() const;
    void ListIndex(int row);

    std::function<void()> DblClick;

    void DpiChanged(int oldDpi, int newDpi) override;

protected:
    LRESULT OnMessage(HWND hwnd, UINT_PTR part, UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnReflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    bool GiveText(NMLVDISPINFOW& info) const;
    LRESULT FindRow(const NMLVFINDITEMW& find) const;

    std::vector<int> widths96_;
    std::vector<std::vector<std::wstring>> rows_;
    int quiet_ = 0;  // > 0 while rows are replaced
};

}  // namespace forms
