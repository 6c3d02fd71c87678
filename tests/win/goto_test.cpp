// Going to a typed day through the "Đến ngày" dialog (Ctrl+G on the grid),
// copying the focus day (Ctrl+C), the keys list (F1), and access keys: the
// main window and its dialogs driven with real messages, the dialog's steps
// run from inside its own message loop.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>

#include "base/tcvn3.h"
#include "events/festivals.h"
#include "forms/clipboard.h"
#include "forms/colors.h"
#include "forms/text.h"
#include "nav/frm_goto.h"
#include "nav/frm_keys.h"
#include "nav/keys.h"
#include "view/event_marks.h"
#include "nav_fixture.h"

namespace {

using base::tcvn3;
using testwin::Pump;

std::string U8(std::u8string_view s) { return std::string(reinterpret_cast<const char*>(s.data()), s.size()); }

// The steps a test takes inside the dialog a key opens, run from a timer in
// the dialog's own message loop.  Whatever they leave open is closed after
// them, so that a failing test never waits for a dialog forever.
struct InDialog {
    static inline std::function<void(forms::Form&)> steps;
    static inline forms::Form* main = nullptr;
    static inline bool ran = false;

    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        const auto& open = forms::Forms();
        forms::Form* top = open.empty() ? nullptr : open.back();
        if (!top || top == main) return;
        ran = true;
        if (steps) steps(*top);
        if (top->Loaded()) forms::UnloadForm(*top);
    }
};

// Characters typed into a window as the keyboard types them: WM_CHAR with
// UTF-16 code units, then the reactions that the typing posted.
void TypeW(HWND target, std::u8string_view utf8) {
    const std::u16string text = base::tcvn3_to_utf16(tcvn3(utf8));
    for (const char16_t c : text) SendMessageW(target, WM_CHAR, c, 1);
    Pump();
}

void PressKey(int vk) {
    SendMessageW(GetFocus(), WM_KEYDOWN, static_cast<WPARAM>(vk), 1);
    Pump();
}

class GoTo : public testwin::NavTest {
protected:
    void TearDown() override {
        InDialog::steps = nullptr;
        InDialog::main = nullptr;
        NavTest::TearDown();
    }

    // Ctrl and a key pressed in the focused window.
    static void CtrlKey(int vk) {
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[VK_CONTROL] = keys[VK_LCONTROL] = 0x80;
        SetKeyboardState(keys);
        SendMessageW(GetFocus(), WM_KEYDOWN, static_cast<WPARAM>(vk), 1);
        keys[VK_CONTROL] = keys[VK_LCONTROL] = 0;
        SetKeyboardState(keys);
        Pump();
    }

    // Opens the dialog of a key (Ctrl+`ctrlKey`, or `key` alone) from the
    // grid and runs `steps` in it; returns once the dialog is closed.
    void InDialogOf(int key, bool ctrl, std::function<void(forms::Form&)> steps) {
        InDialog::main = form.get();
        InDialog::steps = std::move(steps);
        InDialog::ran = false;
        SetTimer(nullptr, 0, 20, InDialog::OnTimer);
        if (ctrl) CtrlKey(key);
        else PressKey(key);
        EXPECT_TRUE(InDialog::ran) << "no dialog came up";
    }

    std::string GridState() const { return Shown() + " focus " + FocusDay() + " span " + Span(); }
};

// One date typed into the dialog: the field (the lunar one is reached with
// Tab from the solar one), what the dialog shows as the text is typed, and
// the day Enter shows, or nothing when the text names no day.
struct GoCase {
    bool lunar;
    std::u8string_view text;
    std::u8string_view result;  // the other calendar's date, or the message
    std::u8string_view days;    // weekday and distance from today (8 June 2026)
    const char* focus;          // "yyyy-mm-dd", or nullptr
};

const GoCase kCases[] = {
    // Lunar new years; in 1985 Vietnam's came a month before China's, in
    // 1968, 2007 and 2030 a day before.
    {true, u8"1/1/1968", u8"Dương lịch: 29-01-1968", u8"Thứ Hai, đã qua 21.315 ngày", "1968-01-29"},
    {true, u8"1/1/1985", u8"Dương lịch: 21-01-1985", u8"Thứ Hai, đã qua 15.113 ngày", "1985-01-21"},
    {true, u8"1/1/2007", u8"Dương lịch: 17-02-2007", u8"Thứ Bảy, đã qua 7.051 ngày", "2007-02-17"},
    {true, u8"1/1/2030", u8"Dương lịch: 02-02-2030", u8"Thứ Bảy, còn 1.335 ngày", "2030-02-02"},
    // Leap months, and the 30th of a long month.
    {true, u8"15/4n/2020", u8"Dương lịch: 06-06-2020", u8"Thứ Bảy, đã qua 2.193 ngày", "2020-06-06"},
    {true, u8"1/2n/2023", u8"Dương lịch: 22-03-2023", u8"Thứ Tư, đã qua 1.174 ngày", "2023-03-22"},
    {true, u8"30/3/2020", u8"Dương lịch: 22-04-2020", u8"Thứ Tư, đã qua 2.238 ngày", "2020-04-22"},
    // Solar days: the Gregorian reform's two sides, the range's ends.
    {false, u8"15-10-1582", u8"Âm lịch: 19 tháng 9 năm Nhâm Ngọ (1582)", u8"Thứ Sáu, đã qua 162.039 ngày",
     "1582-10-15"},
    {false, u8"4/10/1582", u8"Âm lịch: 18 tháng 9 năm Nhâm Ngọ (1582)", u8"Thứ Năm, đã qua 162.040 ngày",
     "1582-10-04"},
    {false, u8"01-01-0001", u8"Âm lịch: 19 tháng 11 năm Canh Thân (0)", u8"Chủ Nhật, đã qua 739.775 ngày",
     "0001-01-01"},
    {false, u8"31-12-2049", u8"Âm lịch: 7 tháng 12 năm Kỷ Tỵ (2049)", u8"Thứ Sáu, còn 8.607 ngày", "2049-12-31"},
    {false, u8"19/7/2026", u8"Âm lịch: 6 tháng 6 năm Bính Ngọ (2026)", u8"Chủ Nhật, còn 41 ngày", "2026-07-19"},
    {false, u8"8-6-2026", u8"Âm lịch: 23 tháng 4 năm Bính Ngọ (2026)", u8"Thứ Hai, hôm nay", "2026-06-08"},
    // What names no day changes nothing.
    {false, u8"29-02-2026", u8"tháng 2 năm 2026 chỉ có 28 ngày", u8"", nullptr},
    {true, u8"30/2/2026", u8"tháng 2 âm lịch năm 2026 chỉ có 29 ngày", u8"", nullptr},
    {true, u8"15/4n/2026", u8"năm 2026 không có tháng 4 nhuận", u8"", nullptr},
    {false, u8"10-10-1582", u8"Không có ngày 5 đến 14 tháng 10 năm 1582: sau ngày 4 là ngày 15", u8"", nullptr},
    {false, u8"1-1-2050", u8"Năm phải từ 1 đến 2049", u8"", nullptr},
    {true, u8"1/1/0", u8"Năm phải từ 1 đến 2049", u8"", nullptr},
    {false, u8"", u8"Chưa nhập ngày", u8"", nullptr},
    {false, u8"mồng 2-9-1945", u8"Chỉ nhập số và dấu - hoặc /, ví dụ 02-09-1945", u8"", nullptr},
    {true, u8"rằm tháng 8", u8"Chỉ nhập số, dấu / và chữ n sau tháng nhuận, ví dụ 15/4n/2020", u8"", nullptr},
};

TEST_F(GoTo, EachTypedDateShowsItsDayOrSaysWhyItNamesNone) {
    Start(2026, 6, 8);
    form->Show();
    Focus(form->picCalendar);
    ClickCell(CellOf(10));
    const COLORREF selectedFill = Fill(form->IndexFocus);
    for (const GoCase& c : kCases) {
        const std::string what = U8(c.text);
        const std::string before = GridState();
        const int loadsBefore = Loads();
        const int beepsBefore = platform->Beeps;
        std::string result, days, typed;
        bool closedByEnter = false;
        InDialogOf('G', true, [&](forms::Form& top) {
            auto* dialog = dynamic_cast<nav::frmGoTo*>(&top);
            ASSERT_NE(dialog, nullptr);
            ASSERT_EQ(GetFocus(), dialog->txtSolar.hWnd()) << "the solar field has the keyboard";
            if (c.lunar) PressKey(VK_TAB);
            forms::TextBox& field = c.lunar ? dialog->txtLunar : dialog->txtSolar;
            ASSERT_EQ(GetFocus(), field.hWnd());
            TypeW(field.hWnd(), c.text);
            typed = field.Text();
            result = dialog->lblResult.Caption();
            days = dialog->lblDays.Caption();
            PressKey(VK_RETURN);
            closedByEnter = !dialog->Loaded();
            if (!dialog->Loaded()) return;
            // An empty field has no text to read as it is typed: Enter says why.
            result = dialog->lblResult.Caption();
            days = dialog->lblDays.Caption();
            PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(typed, tcvn3(c.text)) << what << ": the field holds what was typed";
        EXPECT_EQ(base::tcvn3_to_utf8(result), U8(c.result)) << what;
        EXPECT_EQ(base::tcvn3_to_utf8(days), U8(c.days)) << what;
        EXPECT_EQ(GetFocus(), form->picCalendar.hWnd()) << what << ": the grid has the keyboard again";
        if (c.focus) {
            EXPECT_TRUE(closedByEnter) << what;
            EXPECT_EQ(FocusDay(), c.focus) << what;
            EXPECT_EQ(Shown(), std::string(c.focus).substr(0, 7)) << what;
            EXPECT_EQ(Selected(form->cboThang), form->ThangDCurr) << what;
            EXPECT_EQ(Selected(form->cboNam), form->NamDCurr) << what << ": the year list holds the year";
            if (form->IndexFocus != form->IndexToday) {
                EXPECT_EQ(Fill(form->IndexFocus), selectedFill) << what << ": the focus day is drawn selected";
            }
        } else {
            EXPECT_FALSE(closedByEnter) << what << ": Enter keeps the dialog open";
            EXPECT_EQ(platform->Beeps, beepsBefore + 1) << what;
            EXPECT_EQ(GridState(), before) << what;
            EXPECT_EQ(Loads(), loadsBefore) << what;
        }
    }
}

// Enter goes to the day exactly as a click on it would: within the shown
// month without a load; to another month with the selectors and the span
// brought along; the focus day drawn selected as a click draws it.
TEST_F(GoTo, EnterSelectsTheDayAsAClickOnItWould) {
    Start(2026, 6, 8);
    form->Show();
    Focus(form->picCalendar);
    ClickCell(CellOf(20));
    const COLORREF selected = Fill(form->IndexFocus);
    const COLORREF plain = Fill(CellOf(3));
    const int loads = Loads();

    InDialogOf('G', true, [&](forms::Form& top) {
        auto& dialog = dynamic_cast<nav::frmGoTo&>(top);
        TypeW(dialog.txtSolar.hWnd(), u8"25-06-2026");
        PressKey(VK_RETURN);
    });
    EXPECT_EQ(FocusDay(), "2026-06-25");
    EXPECT_EQ(Loads(), loads) << "a day of the shown month loads nothing";
    EXPECT_EQ(Fill(CellOf(25)), selected);
    EXPECT_EQ(Fill(CellOf(20)), plain) << "the former focus day is plain again";

    InDialogOf('G', true, [&](forms::Form& top) {
        auto& dialog = dynamic_cast<nav::frmGoTo&>(top);
        TypeW(dialog.txtSolar.hWnd(), u8"2/9/1745");
        PressKey(VK_RETURN);
    });
    EXPECT_EQ(FocusDay(), "1745-09-02");
    EXPECT_EQ(Span(), "1695-1795") << "the span moves around a year outside it";
    EXPECT_EQ(Selected(form->cboNam), 1745);
    EXPECT_EQ(Selected(form->cboThang), 9);
    EXPECT_EQ(Fill(CellOf(2)), selected);
    EXPECT_EQ(GetFocus(), form->picCalendar.hWnd());
    // The selection is the one a click makes: a click on the same day in
    // this month changes nothing.
    const std::string afterGoTo = GridState();
    ClickCell(CellOf(2));
    EXPECT_EQ(GridState(), afterGoTo);
}

// Escape closes without a change, whatever was typed; so does the close
// button.  The keyboard is back in the grid either way.
TEST_F(GoTo, EscapeAndTheCloseButtonChangeNothing) {
    Start(2026, 6, 8);
    form->Show();
    Focus(form->picCalendar);
    const std::string before = GridState();
    InDialogOf('G', true, [&](forms::Form& top) {
        auto& dialog = dynamic_cast<nav::frmGoTo&>(top);
        TypeW(dialog.txtSolar.hWnd(), u8"02-09-1945");
        PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(GridState(), before);
    EXPECT_EQ(GetFocus(), form->picCalendar.hWnd());
    InDialogOf('G', true, [&](forms::Form& top) {
        auto& dialog = dynamic_cast<nav::frmGoTo&>(top);
        TypeW(dialog.txtLunar.hWnd(), u8"15/8/2031");
        SendMessageW(dialog.cmdClose.hWnd(), BM_CLICK, 0, 0);
        Pump();
    });
    EXPECT_EQ(GridState(), before);
    EXPECT_EQ(GetFocus(), form->picCalendar.hWnd());
}

// Access keys: Alt+D the solar field, Alt+L the lunar field, Alt+X goes.
// The field typed in last is the one that counts.
TEST_F(GoTo, AccessKeysReachTheFieldsAndTheButton) {
    Start(2026, 6, 8);
    form->Show();
    Focus(form->picCalendar);
    InDialogOf('G', true, [&](forms::Form& top) {
        auto& dialog = dynamic_cast<nav::frmGoTo&>(top);
        SendMessageW(GetFocus(), WM_SYSCHAR, 'l', 1 << 29);
        Pump();
        EXPECT_EQ(GetFocus(), dialog.txtLunar.hWnd());
        TypeW(dialog.txtLunar.hWnd(), u8"15/8/2031");
        SendMessageW(GetFocus(), WM_SYSCHAR, 'D', 1 << 29);
        Pump();
        EXPECT_EQ(GetFocus(), dialog.txtSolar.hWnd());
        TypeW(dialog.txtSolar.hWnd(), u8"2-9-1945");
        SendMessageW(GetFocus(), WM_SYSCHAR, 'x', 1 << 29);
        Pump();
        EXPECT_FALSE(dialog.Loaded()) << "Alt+X pressed the button";
    });
    EXPECT_EQ(FocusDay(), "1945-09-02");
}

// The pop-up menu holds the dialog's entry and the keys list before "About
// Oskadel".
TEST_F(GoTo, ThePopupMenuOpensBothDialogs) {
    Start(2026, 6, 8);
    form->Show();
    Focus(form->picCalendar);
    ASSERT_EQ(form->mnuOptions.Count(), 7);
    EXPECT_EQ(base::tcvn3_to_utf8(form->mnuOptions.Item(0).Caption()), "Xem ngày...\tEnter");
    EXPECT_EQ(base::tcvn3_to_utf8(form->mnuOptions.Item(1).Caption()), "Đến ngày...\tCtrl+G");
    EXPECT_EQ(base::tcvn3_to_utf8(form->mnuOptions.Item(2).Caption()), "Các phím và ký hiệu\tF1");
    EXPECT_EQ(form->mnuOptions.Item(6).Caption(), "About Oskadel");
    // Separator lines group the entries: going to a day and the keys, the
    // user's dates, the notification area, About.
    const HMENU menu = form->mnuOptions.Handle();
    std::string kinds;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) kinds += (GetMenuState(menu, i, MF_BYPOSITION) & MF_SEPARATOR) ? '-' : 'e';
    EXPECT_EQ(kinds, "eee-ee-e-e");
    std::string caption;
    for (int entry : {1, 2}) {
        platform->PopupAnswer = form->mnuOptions.Item(entry).Id();
        InDialog::main = form.get();
        InDialog::steps = [&](forms::Form& top) { caption = base::tcvn3_to_utf8(top.Caption()); };
        InDialog::ran = false;
        SetTimer(nullptr, 0, 20, InDialog::OnTimer);
        ClickCell(20, MK_RBUTTON);
        EXPECT_TRUE(InDialog::ran) << entry;
        EXPECT_EQ(caption, entry == 1 ? "Đến ngày" : "Các phím và ký hiệu");
        EXPECT_EQ(GetFocus(), form->picCalendar.hWnd());
    }
    platform->PopupAnswer = 0;
}

// Ctrl+C on the grid: the focus day's tooltip, title first, then its text
// and its events, one line each, as real Unicode for any program to paste.
TEST_F(GoTo, CtrlCCopiesTheFocusDaysTooltipAsUnicode) {
    Start(2026, 6, 8);
    form->Show();
    Focus(form->picCalendar);
    ASSERT_TRUE(forms::CopyTextToClipboard(form->hWnd(), L"before"));
    ClickCell(CellOf(19));
    CtrlKey('C');
    const std::wstring copied = forms::ClipboardText(form->hWnd());
    EXPECT_EQ(copied, forms::ToWide(tcvn3(u8"Thứ Sáu 19-06-2026\r\n"
                                          u8"5 tháng 5 (Thiếu) Năm Bính Ngọ\r\n"
                                          u8"(Ngày Giáp Tí, tháng Giáp Ngọ)\r\n"
                                          u8"Ngày hoàng đạo (Kim Quỹ)\r\n"
                                          u8"Tết Đoan Ngọ"),
                                    forms::TextFace::Unicode));
    EXPECT_NE(copied.find(L"Th\u1EE9 S\u00E1u"), std::wstring::npos) << "real Vietnamese letters";
    // The stem Ất, which the TCVN3 face writes "Ât", is copied in full.
    form->LoadObjLich(2025, 6, form->IndexFocus);
    form->DrawNgay();
    ClickCell(CellOf(5));
    CtrlKey('C');
    EXPECT_EQ(forms::ClipboardText(form->hWnd()),
              L"Thứ Năm 05-06-2025\r\n10 tháng 5 (Thiếu) Năm Ất Tỵ\r\n(Ngày Ất Tỵ, tháng Nhâm Ngọ)\r\nNgày hắc đạo (Huyền Vũ)\r\n"
              L"Tiết Mang chủng");
    // In a span box Ctrl+C is the box's own copy: the clipboard keeps the day.
    ASSERT_TRUE(forms::CopyTextToClipboard(form->hWnd(), L"kept"));
    Focus(form->txtTuNam);
    CtrlKey('C');
    EXPECT_EQ(forms::ClipboardText(form->hWnd()), L"kept");
}

// F1 from the grid or a selector lists the keys; Escape closes the list and
// the keyboard is back in the grid.
TEST_F(GoTo, F1ListsTheKeysAndEscapeReturnsToTheGrid) {
    Start(2026, 6, 8);
    form->Show();
    for (forms::WindowControl* from : {static_cast<forms::WindowControl*>(&form->picCalendar),
                                       static_cast<forms::WindowControl*>(&form->cboNam)}) {
        Focus(*from);
        std::string all;
        InDialogOf(VK_F1, false, [&](forms::Form& top) {
            auto& keys = dynamic_cast<nav::frmKeys&>(top);
            for (const auto& line : keys.Lines) all += base::tcvn3_to_utf8(line->Caption()) + "\n";
            EXPECT_EQ(GetFocus(), keys.cmdClose.hWnd());
            PressKey(VK_ESCAPE);
            EXPECT_FALSE(keys.Loaded());
        });
        for (const char* needed : {"Ctrl+G", "Ctrl+C", "Ctrl+K", "Insert", "F1", "Page Up / Page Down",
                                   "Shift+Page Up / Page Down", "Home / End", "Esc", "Tab / Shift+Tab", "Lưới ngày",
                                   "Ô tháng và ô năm", "Ô khoảng năm và thanh kéo", "Mũi tên",
                                   "Ký hiệu ở góc ô ngày", "Ngày nghỉ lễ", "Tiết khí", "Ngày giỗ, ngày kỷ niệm"})
            EXPECT_NE(all.find(needed), std::string::npos) << needed << " in\n" << all;
        EXPECT_EQ(GetFocus(), form->picCalendar.hWnd());
    }
}

// The list is written from the table the window's keys are dispatched
// from: every key the window answers is in it, under its part of the
// window.  Below the keys, each corner mark is drawn as the grid draws it
// (in its kind's colour), beside what it means.
TEST(KeysList, ListsEveryDispatchedKeyAndDrawsTheFourMarks) {
    testwin::PlatformScope platform;
    nav::frmKeys keys;
    keys.Show();
    testwin::Pump();
    std::vector<std::string> captions;
    for (const auto& line : keys.Lines) captions.push_back(line->Caption());
    for (const nav::KeyCommand& c : nav::MainWindowKeys()) {
        EXPECT_NE(std::find(captions.begin(), captions.end(), base::tcvn3(c.keys)), captions.end())
            << base::tcvn3_to_utf8(base::tcvn3(c.keys));
        EXPECT_NE(std::find(captions.begin(), captions.end(), base::tcvn3(c.does)), captions.end())
            << base::tcvn3_to_utf8(base::tcvn3(c.does));
    }
    ASSERT_EQ(keys.Marks.size(), static_cast<size_t>(events::kEventKinds));
    for (int k = 0; k < events::kEventKinds; ++k) {
        forms::PictureBox& p = *keys.Marks[static_cast<size_t>(k)];
        const COLORREF want = forms::ToColorRef(view::MarkLookOf(static_cast<events::EventKind>(k)).color);
        int inked = 0;
        for (int y = 0; y < static_cast<int>(p.ScaleHeight()); ++y)
            for (int x = 0; x < static_cast<int>(p.ScaleWidth()); ++x) inked += p.Point(x, y) == want;
        EXPECT_GE(inked, 10) << "mark " << k;
    }
}

}  // namespace
