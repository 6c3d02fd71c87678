#include "forms/list_view.h"

#include <commctrl.h>

#include "forms/text.h"
#include "forms/units.h"

namespace forms {
namespace {

void EnsureListViewClass() {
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
    CreateSystem("SysListView32", WS_EX_CLIENTEDGE,
                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                 InitialRect(), parent.ContainerWindow(), "");
    if (hWnd()) {
        CallProc(hWnd(), LVM_SETUNICODEFORMAT, TRUE, 0);
        CallProc(hWnd(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    }
    Created();
}

void ListView::AddColumn(const std::string& heading, int width96) {
    std::wstring text = Utf8ToWide(heading);
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    col.pszText = text.data();
    col.cx = ScalePx(width96);
    col.iSubItem = ColumnCount();
    CallProc(hWnd(), LVM_INSERTCOLUMNW, static_cast<WPARAM>(ColumnCount()), reinterpret_cast<LPARAM>(&col));
    widths96_.push_back(width96);
}

void ListView::SetRows(const std::vector<std::vector<std::string>>& rows) {
    if (!hWnd()) return;
    ++quiet_;
    CallProc(hWnd(), WM_SETREDRAW, FALSE, 0);
    CallProc(hWnd(), LVM_DELETEALLITEMS, 0, 0);
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size() && static_cast<int>(c) < ColumnCount(); ++c) {
            std::wstring text = Utf8ToWide(rows[r][c]);
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = static_cast<int>(r);
            item.iSubItem = static_cast<int>(c);
            item.pszText = text.data();
            CallProc(hWnd(), c == 0 ? LVM_INSERTITEMW : LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        }
    }
    CallProc(hWnd(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hWnd(), nullptr, TRUE);
    --quiet_;
}

int ListView::ListCount() const { return static_cast<int>(CallProc(hWnd(), LVM_GETITEMCOUNT, 0, 0)); }

std::string ListView::Cell(int row, int column) const {
    wchar_t buffer[1024] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = static_cast<int>(std::size(buffer));
    const LRESULT n = CallProc(hWnd(), LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return WideToUtf8(std::wstring_view(buffer, static_cast<size_t>(n > 0 ? n : 0)));
}

int ListView::ListIndex() const {
    return static_cast<int>(CallProc(hWnd(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void ListView::ListIndex(int row) {
    if (!hWnd()) return;
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    if (row < 0) {
        item.state = 0;
        CallProc(hWnd(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
        return;
    }
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    CallProc(hWnd(), LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    CallProc(hWnd(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

void ListView::DpiChanged(int oldDpi, int newDpi) {
    WindowControl::DpiChanged(oldDpi, newDpi);
    for (size_t c = 0; c < widths96_.size(); ++c)
        CallProc(hWnd(), LVM_SETCOLUMNWIDTH, c, MAKELPARAM(ScalePx(widths96_[c]), 0));
}

bool ListView::OnReflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (msg != WM_NOTIFY) return WindowControl::OnReflect(msg, wParam, lParam, result);
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    result = 0;
    switch (hdr->code) {
        case LVN_ITEMCHANGED: {
            const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
            const bool nowSelected = (change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED);
            if (quiet_ == 0 && nowSelected && Click) Click();
            return true;
        }
        case NM_DBLCLK: {
            const auto* act = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
            if (act->iItem >= 0 && DblClick) DblClick();
            return true;
        }
        default:
            return false;
    }
}

LRESULT ListView::OnMessage(HWND hwnd, UINT_PTR part, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (SystemMouse(hwnd, msg, wParam, lParam, result)) return result;
    return WindowControl::OnMessage(hwnd, part, msg, wParam, lParam);
}

}  // namespace forms
