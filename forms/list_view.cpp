/*
 * Wraps a report-style virtual list view whose cell texts live in rows_ as wide strings, not in
 * the control. SetRows converts the UTF-8 rows and gives the control only a row count. The control
 * then asks for each cell's text through LVN_GETDISPINFOW and for type-ahead matches through
 * LVN_ODFINDITEMW. OnReflect passes these to GiveText and FindRow. Selection changes reach Click
 * through LVN_ITEMCHANGED unless quiet_ is raised. Column widths are kept at 96 DPI so DpiChanged
 * can rescale them.
 */
#include "forms/list_view.h"

#include <algorithm>

#include "forms/text.h"
#include "forms/units.h"

namespace forms {
namespace {

void EnsureListViewClass() {
    // The static's initializer runs once per process, so the common controls are registered at
    // most once however many lists are made; InitCommonControls is the fallback when the extended
    // call fails.
    static const bool done = [] {
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES};
        if (!InitCommonControlsEx(&icc)) InitCommonControls();
        return true;
    }();
    (void)done;
}

}  // namespace

ListView::ListView(Container& parent, const FontDesc* font) : WindowControl(parent, font) {
    EnsureListViewClass();
    // LVS_OWNERDATA makes the list virtual (it stores only a count and asks for texts).
    // LVS_SINGLESEL keeps to the single selection that ListIndex reads.
    CreateSystem("SysListView32", WS_EX_CLIENTEDGE,
                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDATA,
                 InitialRect(), parent.ContainerWindow(), "");
    if (hWnd()) {
        // Unicode format makes the control send the W notifications (LVN_GETDISPINFOW,
        // LVN_ODFINDITEMW) that OnReflect handles.
        CallProc(hWnd(), LVM_SETUNICODEFORMAT, TRUE, 0);
        CallProc(hWnd(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    }
    Created();
}

// The new column goes after the existing ones, and its subitem number equals its index, so
// GiveText's iSubItem indexes each row's cells in column order. widths96_ grows only after the
// insert because ColumnCount reads its size.
void ListView::AddColumn(const std::string& heading, int width96) {
    std::wstring text = Utf8ToWide(heading);
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    // pszText points into `text`, which outlives the synchronous insert message below.
    col.pszText = text.data();
    col.cx = ScalePx(width96);
    col.iSubItem = ColumnCount();
    CallProc(hWnd(), LVM_INSERTCOLUMNW, static_cast<WPARAM>(ColumnCount()), reinterpret_cast<LPARAM>(&col));
    widths96_.push_back(width96);
}

void ListView::SetRows(const std::vector<std::vector<std::string>>& rows) {
    if (!hWnd()) return;
    // Raised before the selection is cleared, so no LVN_ITEMCHANGED sent while rows are replaced
    // runs Click.
    ++quiet_;
    // The selection is cleared before rows_ changes, so an old selected index never refers into
    // the new rows.
    ListIndex(-1);
    rows_.clear();
    rows_.reserve(rows.size());
    for (const std::vector<std::string>& row : rows) {
        std::vector<std::wstring>& cells = rows_.emplace_back();
        cells.reserve(row.size());
        for (const std::string& text : row) cells.push_back(Utf8ToWide(text));
    }
    // Only the count is set; texts are fetched from rows_ when cells are drawn.
    CallProc(hWnd(), LVM_SETITEMCOUNT, rows_.size(), 0);
    // Rows at unchanged indices may hold new texts, so the whole list is repainted rather than
    // relying on the count change.
    InvalidateRect(hWnd(), nullptr, TRUE);
    --quiet_;
}

// The text of one cell, asked for by the control as it draws the cell or
// is asked for it.
bool ListView::GiveText(NMLVDISPINFOW& info) const {
    // Returns true on every path, so OnReflect reports the notification handled.
    LVITEMW& item = info.item;
    if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0) return true;
    // The buffer is emptied first so each early return below shows an empty cell.
    item.pszText[0] = L'\0';
    if (item.iItem < 0 || static_cast<size_t>(item.iItem) >= rows_.size()) return true;
    const std::vector<std::wstring>& cells = rows_[static_cast<size_t>(item.iItem)];
    if (item.iSubItem < 0 || static_cast<size_t>(item.iSubItem) >= cells.size()) return true;
    const std::wstring& text = cells[static_cast<size_t>(item.iSubItem)];
    // One slot is kept for the terminator: with cchTextMax 5 and a 9-character text, 4 characters
    // are copied and pszText[4] is set to zero.
    const size_t n = std::min(text.size(), static_cast<size_t>(item.cchTextMax - 1));
    text.copy(item.pszText, n);
    item.pszText[n] = L'\0';
    return true;
}

int ListView::ListCount() const { return static_cast<int>(CallProc(hWnd(), LVM_GETITEMCOUNT, 0, 0)); }

std::string ListView::Cell(int row, int column) const {
    wchar_t buffer[1024] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = static_cast<int>(std::size(buffer));
    const LRESULT n = CallProc(hWnd(), LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    // The message returns the count of characters copied; a non-positive count gives an empty
    // string.
    return WideToUtf8(std::wstring_view(buffer, static_cast<size_t>(n > 0 ? n : 0)));
}

int ListView::ListIndex() const {
    // Starting from -1 searches from the first row; the result is -1 when no row is selected.
    return static_cast<int>(CallProc(hWnd(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void ListView::ListIndex(int row) {
    if (!hWnd()) return;
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    if (row < 0) {
        item.state = 0;
        // Item index -1 applies the state to every row, removing selection and focus from all.
        CallProc(hWnd(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
        return;
    }
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    CallProc(hWnd(), LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    // FALSE scrolls until the row is wholly visible, not just partly.
    CallProc(hWnd(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

void ListView::DpiChanged(int oldDpi, int newDpi) {
    WindowControl::DpiChanged(oldDpi, newDpi);
    // Widths are recomputed from the unscaled widths96_, so repeated DPI changes don't compound
    // rounding.
    for (size_t c = 0; c < widths96_.size(); ++c)
        CallProc(hWnd(), LVM_SETCOLUMNWIDTH, c, MAKELPARAM(ScalePx(widths96_[c]), 0));
}

// Typing a row's first letters goes to it: the first row from the start
// row on, wrapping round, whose first cell begins with them (in any case).
LRESULT ListView::FindRow(const NMLVFINDITEMW& find) const {
    // Only string and partial-string searches are answered; -1 tells the control nothing matched.
    if (!(find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.lvfi.psz || rows_.empty()) return -1;
    const std::wstring wanted = find.lvfi.psz;
    const size_t count = rows_.size();
    // An out-of-range iStart falls back to row 0.
    const size_t start = find.iStart >= 0 && static_cast<size_t>(find.iStart) < count ? static_cast<size_t>(find.iStart) : 0;
    for (size_t k = 0; k < count; ++k) {
        // With 5 rows and start 3, rows are tried in the order 3, 4, 0, 1, 2.
        const size_t row = (start + k) % count;
        if (rows_[row].empty()) continue;
        const std::wstring& first = rows_[row][0];
        // A shorter first cell cannot begin with the typed text; skipping it also keeps the
        // compare length within `first`.
        if (first.size() < wanted.size()) continue;
        // Compares only the first wanted.size() characters, case-insensitively in the user's
        // locale, which makes this a prefix match.
        const int equal = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, first.data(),
                                         static_cast<int>(wanted.size()), wanted.data(),
                                         static_cast<int>(wanted.size()));
        if (equal == CSTR_EQUAL) return static_cast<LRESULT>(row);
    }
    return -1;
}

bool ListView::OnReflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (msg != WM_NOTIFY) return WindowControl::OnReflect(msg, wParam, lParam, result);
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    result = 0;
    switch (hdr->code) {
        case LVN_ITEMCHANGED: {
            const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
            // Only a row newly becoming selected counts; deselections and focus-only changes run
            // no Click.
            const bool nowSelected = (change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED);
            if (quiet_ == 0 && nowSelected && Click) Click();
            return true;
        }
        case LVN_GETDISPINFOW:
            return GiveText(*reinterpret_cast<NMLVDISPINFOW*>(lParam));
        case LVN_ODFINDITEMW:
            // The found row index, or -1, goes back to the control as the notification's result.
            result = FindRow(*reinterpret_cast<const NMLVFINDITEMW*>(lParam));
            return true;
        case NM_CUSTOMDRAW: {
            // The selected row shows in the highlight colours while the
            // focus is elsewhere too (the control's own unfocused look is
            // the button face, which some schemes make as light as the list).
            auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
            if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
                // Asking for item notifications here is what makes CDDS_ITEMPREPAINT arrive for
                // each row.
                result = CDRF_NOTIFYITEMDRAW;
            } else if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && GetFocus() != hWnd() &&
                       CallProc(hWnd(), LVM_GETITEMSTATE, draw->nmcd.dwItemSpec, LVIS_SELECTED)) {
                // Clearing CDIS_SELECTED stops the control drawing its own unfocused selection
                // look; CDRF_NEWFONT tells it to use the colours set here.
                draw->nmcd.uItemState &= ~static_cast<UINT>(CDIS_SELECTED);
                draw->clrText = GetSysColor(COLOR_HIGHLIGHTTEXT);
                draw->clrTextBk = GetSysColor(COLOR_HIGHLIGHT);
                result = CDRF_NEWFONT;
            }
            return true;
        }
        case NM_DBLCLK: {
            const auto* act = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
            // iItem is negative for a double-click below the last row, which runs no DblClick.
            if (act->iItem >= 0 && DblClick) DblClick();
            return true;
        }
        default:
            return false;
    }
}

LRESULT ListView::OnMessage(HWND hwnd, UINT_PTR part, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // Messages SystemMouse reports handled return its result without reaching the base class.
    if (SystemMouse(hwnd, msg, wParam, lParam, result)) return result;
    return WindowControl::OnMessage(hwnd, part, msg, wParam, lParam);
}

}  // namespace forms
