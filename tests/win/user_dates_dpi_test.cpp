// The dialogs of the user's dates at the display's scale (the test command
// runs DpiMatrix* at 96, 120, 144 and 192 DPI): every control lies inside
// its dialog, none overlaps another, every caption fits its control, and the
// list's columns fit the list.  Screenshots: artifacts/dpi<DPI>-dates-*.png.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/tcvn3.h"
#include "forms/text.h"
#include "forms/units.h"
#include "userdates_win/date_entry_dialog.h"
#include "userdates_win/export_dialog.h"
#include "shell/start.h"
#include "userdates_win/user_dates_dialog.h"
#include "still_date_book.h"
#include "test_platform.h"
#include "winsvc_test_support.h"

namespace {

using testwin::Pump;

using Book = testwin::StillDateBook;

std::string Name(HWND h) { return forms::WideToUtf8(forms::ReadWindowWide(h)); }

// The width a caption needs in its control's font, with the room a button's
// edges or a check box's box take.
int NeededWidth(HWND h) {
    const std::wstring text = forms::ReadWindowWide(h);
    if (text.empty()) return 0;
    HDC dc = GetDC(h);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0)));
    RECT r{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(h, dc);
    char cls[32] = {};
    GetClassNameA(h, cls, sizeof cls);
    const LONG style = GetWindowLongW(h, GWL_STYLE);
    int extra = 0;
    if (lstrcmpiA(cls, "Button") == 0) extra = (style & BS_TYPEMASK) == BS_AUTOCHECKBOX ? forms::ScalePx(18) : 6;
    return r.right + extra;
}

void ExpectLaidOut(forms::Form& dialog, const std::string& what, int dpi) {
    RECT client;
    GetClientRect(dialog.hWnd(), &client);
    MapWindowPoints(dialog.hWnd(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    std::vector<std::pair<HWND, RECT>> placed;
    for (HWND h = GetWindow(dialog.hWnd(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (!IsWindowVisible(h)) continue;
        RECT r;
        GetWindowRect(h, &r);
        char cls[32] = {};
        GetClassNameA(h, cls, sizeof cls);
        if (lstrcmpiA(cls, "ComboBox") == 0) {  // the window's height is how far its list drops
            COMBOBOXINFO info{};
            info.cbSize = sizeof info;
            GetComboBoxInfo(h, &info);
            r.bottom = r.top + info.rcItem.bottom + 3;
        }
        RECT in;
        IntersectRect(&in, &r, &client);
        EXPECT_TRUE(EqualRect(&in, &r)) << what << ": '" << Name(h) << "' lies outside the dialog";
        for (const auto& [other, o] : placed) {
            RECT both;
            EXPECT_FALSE(IntersectRect(&both, &r, &o)) << what << ": '" << Name(h) << "' overlaps '" << Name(other) << "'";
        }
        placed.push_back({h, r});
        if (lstrcmpiA(cls, "Static") == 0 || lstrcmpiA(cls, "Button") == 0) {
            EXPECT_LE(NeededWidth(h), r.right - r.left) << what << ": '" << Name(h) << "' does not fit";
        }
    }
    RECT outer;
    GetWindowRect(dialog.hWnd(), &outer);
    winsvc_test::SaveScreenBmp(outer, winsvc_test::ArtifactsDir() + "/dpi" + std::to_string(dpi) + "-dates-" + what + ".bmp");
}

TEST(DpiMatrixUserDates, TheDialogsFitAtThisScale) {
    if (const char* want = std::getenv("OSKADEL_TEST_DPI")) {
        ASSERT_EQ(forms::ScreenDpi(), std::atoi(want));
    }
    const int dpi = forms::ScreenDpi();
    testwin::PlatformScope platform;
    platform->TodayDate = {2026, 6, 8};
    Book book;
    userdates::UserDate d;
    d.name = "Giỗ cụ ông Nguyễn Văn Thưởng";
    d.day = 15;
    d.month = 5;
    d.year = 2014;
    d.leap = true;
    book.dates = {d};

    userdates_win::UserDatesDialog list(book, shell::YearLayouts());
    list.Show();
    Pump();
    ExpectLaidOut(list, "list", dpi);
    // The columns fill no more than the list's width.
    int columns = 0;
    HWND header = reinterpret_cast<HWND>(SendMessageW(list.lstDates.hWnd(), LVM_GETHEADER, 0, 0));
    for (int c = 0; c < list.lstDates.ColumnCount(); ++c)
        columns += static_cast<int>(SendMessageW(list.lstDates.hWnd(), LVM_GETCOLUMNWIDTH, c, 0));
    RECT inner;
    GetClientRect(list.lstDates.hWnd(), &inner);
    EXPECT_LE(columns, inner.right) << "the columns are wider than the list";
    // Every cell's text fits its column (no ellipsis).
    HDC dc = GetDC(list.lstDates.hWnd());
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list.lstDates.hWnd(), WM_GETFONT, 0, 0)));
    for (int c = 0; c < list.lstDates.ColumnCount(); ++c) {
        const std::wstring text = forms::Utf8ToWide(list.lstDates.Cell(0, c));
        SIZE sz{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &sz);
        if (c > 0) {  // a name may be long; the other columns are made for their texts
            EXPECT_LE(sz.cx + forms::ScalePx(12), SendMessageW(list.lstDates.hWnd(), LVM_GETCOLUMNWIDTH, c, 0))
                << list.lstDates.Cell(0, c);
        }
    }
    SelectObject(dc, old);
    ReleaseDC(list.lstDates.hWnd(), dc);
    EXPECT_NE(header, nullptr);
    forms::UnloadForm(list);

    userdates_win::DateEntryDialog entry(base::tcvn3(u8"Thêm ngày"), d);
    entry.Show();
    Pump();
    ExpectLaidOut(entry, "entry", dpi);
    forms::UnloadForm(entry);

    userdates_win::ExportDialog exportDialog;
    exportDialog.Show();
    Pump();
    ExpectLaidOut(exportDialog, "export", dpi);
    forms::UnloadForm(exportDialog);
}

}  // namespace
