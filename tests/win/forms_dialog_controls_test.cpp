// The controls of the dialogs that hold the user's own texts: Unicode text
// boxes, the list of rows in columns, check boxes, lists of fixed choices,
// and access keys (Alt+letter), driven with real window messages.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "base/tcvn3.h"
#include "forms/button.h"
#include "forms/check_box.h"
#include "forms/choice_list.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/list_view.h"
#include "forms/text.h"
#include "forms/text_box.h"
#include "test_platform.h"

namespace {

using testwin::Pump;

std::string U8(std::u8string_view s) { return std::string(s.begin(), s.end()); }

forms::FontDesc Tahoma() {
    forms::FontDesc f;
    f.Name = "Tahoma";
    f.Size = 8.25;
    return f;
}

class DialogControls : public testing::Test {
protected:
    DialogControls() {
        form.Font(Tahoma());
        form.Move(0, 0, 7000, 5000);
        list.Move(100, 100, 6000, 2000);
        name.Move(100, 2200, 3000, 300);
        check.Move(100, 2600, 3000, 300);
        choice.Move(100, 3000, 3000, 300);
        Pump();
    }

    testwin::PlatformScope platform;
    forms::Form form;
    forms::ListView list{form};
    forms::TextBox name{form};
    forms::CheckBox check{form};
    forms::ChoiceList choice{form};
};

TEST_F(DialogControls, ATextBoxHoldsAnyUnicodeTextAsTyped) {
    // Vietnamese, a script TCVN3 lacks, a letter outside the basic plane, a tab.
    for (const std::string& text : {U8(u8"Giỗ ông nội"), U8(u8"祖父 😀"), U8(u8"a\tb"), std::string()}) {
        name.UnicodeText(text);
        EXPECT_EQ(name.UnicodeText(), text);
    }
    // Typed by the user, character by character, as the keyboard sends them.
    name.UnicodeText("");
    for (const wchar_t ch : std::wstring(L"B\u00e0 \U0001F600"))
        SendMessageW(name.hWnd(), WM_CHAR, static_cast<WPARAM>(ch), 1);
    EXPECT_EQ(name.UnicodeText(), U8(u8"Bà 😀"));
    // The TCVN3 view of the same box keeps the Vietnamese letters.
    name.UnicodeText(U8(u8"Bà nội"));
    EXPECT_EQ(name.Text(), base::tcvn3(u8"Bà nội"));
}

TEST_F(DialogControls, TheListShowsItsRowsAndReportsTheUsersSelection) {
    int clicks = 0, doubleClicks = 0;
    list.Click = [&] { ++clicks; };
    list.DblClick = [&] { ++doubleClicks; };
    list.AddColumn(U8(u8"Tên"), 120);
    list.AddColumn(U8(u8"Ngày"), 80);
    list.SetRows({{U8(u8"Giỗ ông nội"), "10/3"}, {U8(u8"祖父 😀"), "2/9"}, {"C", "1/1"}});
    EXPECT_EQ(list.ColumnCount(), 2);
    ASSERT_EQ(list.ListCount(), 3);
    EXPECT_EQ(list.Cell(0, 0), U8(u8"Giỗ ông nội"));
    EXPECT_EQ(list.Cell(1, 0), U8(u8"祖父 😀"));
    EXPECT_EQ(list.Cell(1, 1), "2/9");
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(clicks, 0) << "filling the list is not a selection";

    list.ListIndex(1);
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(clicks, 1);

    // The keyboard moves the selection as the user sees it.
    list.SetFocus();
    SendMessageW(list.hWnd(), WM_KEYDOWN, VK_DOWN, 1);
    Pump();
    EXPECT_EQ(list.ListIndex(), 2);
    EXPECT_EQ(clicks, 2);

    // Typing a row's first letters, in either case, goes to that row.
    for (const auto& [typed, row] : {std::pair{L'g', 0}, std::pair{L'c', 2}, std::pair{L'\u7956', 1}}) {
        Sleep(1100);  // a pause ends the typed search, as when the user stops typing
        SendMessageW(list.hWnd(), WM_CHAR, typed, 1);
        Pump();
        EXPECT_EQ(list.ListIndex(), row) << "typed " << static_cast<int>(typed);
    }
    list.ListIndex(2);
    clicks = 2;

    // A click on the first row selects it; a double click asks for it.
    RECT row{};
    row.left = LVIR_BOUNDS;
    SendMessageW(list.hWnd(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    // The list follows a pressed button until its release comes in: the
    // release is queued first.
    const LPARAM at = MAKELPARAM(row.left + 5, (row.top + row.bottom) / 2);
    PostMessageW(list.hWnd(), WM_LBUTTONUP, 0, at);
    SendMessageW(list.hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    Pump();
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_EQ(clicks, 3);
    PostMessageW(list.hWnd(), WM_LBUTTONUP, 0, at);
    SendMessageW(list.hWnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    Pump();
    EXPECT_EQ(doubleClicks, 1);

    list.SetRows({});
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.ListIndex(), -1);
}

TEST_F(DialogControls, CheckBoxAndChoiceListReportChangesOnce) {
    int checks = 0, picks = 0;
    check.Click = [&] { ++checks; };
    choice.Click = [&] { ++picks; };
    check.Caption(base::tcvn3(u8"Tháng nhuận"));
    EXPECT_EQ(check.Caption(), base::tcvn3(u8"Tháng nhuận"));
    EXPECT_FALSE(check.Value());
    check.Value(true);
    check.Value(true);  // the same value again raises nothing
    EXPECT_TRUE(check.Value());
    EXPECT_EQ(checks, 1);
    check.SetFocus();
    SendMessageW(check.hWnd(), WM_KEYDOWN, VK_SPACE, 1);
    SendMessageW(check.hWnd(), WM_CHAR, ' ', 1);
    SendMessageW(check.hWnd(), WM_KEYUP, VK_SPACE, 1);
    Pump();
    EXPECT_FALSE(check.Value()) << "Space toggles it";
    EXPECT_EQ(checks, 2);

    for (const char8_t* s : {u8"Giỗ", u8"Sinh nhật", u8"Khác"}) choice.AddItem(base::tcvn3(s));
    ASSERT_EQ(choice.ListCount(), 3);
    EXPECT_EQ(choice.List(1), base::tcvn3(u8"Sinh nhật"));
    choice.ListIndex(0);
    choice.ListIndex(0);
    EXPECT_EQ(picks, 1);
    choice.SetFocus();
    SendMessageW(choice.hWnd(), WM_KEYDOWN, VK_DOWN, 1);
    Pump();
    EXPECT_EQ(choice.ListIndex(), 1);
    EXPECT_EQ(picks, 2);
}

TEST(DialogAccessKeys, AltAndALetterActsOnTheControlThatMarksIt) {
    testwin::PlatformScope platform;
    forms::Form form;
    form.Font(Tahoma());
    forms::Label label(form);
    forms::TextBox box(form);
    forms::Button button(form);
    forms::Button plain(form);
    forms::CheckBox check(form);
    label.Caption(base::tcvn3(u8"&Tên:"));
    button.Caption(base::tcvn3(u8"&Xoá"));
    plain.Caption("Fish && chips");
    check.Caption(base::tcvn3(u8"Tháng nh&uận"));
    int pressed = 0;
    button.Click = [&] { ++pressed; };
    plain.SetFocus();
    Pump();

    const auto alt = [&](wchar_t ch) {
        SendMessageW(GetFocus(), WM_SYSCHAR, ch, 1 << 29);
        Pump();
    };
    alt(L't');  // the label hands the focus to the box after it
    EXPECT_EQ(GetFocus(), box.hWnd());
    alt(L'X');
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(GetFocus(), button.hWnd());
    alt(L'u');
    EXPECT_TRUE(check.Value());
    alt(L'c');  // "&&" is a plain ampersand, no access key
    EXPECT_EQ(GetFocus(), check.hWnd());
    EXPECT_EQ(pressed, 1);
}

}  // namespace
