// The dialog of the user's dates and its entry form: the list in the order
// of the next occurrences, adding, editing and deleting with the keyboard, a
// store that refuses to save, and the texts the dialog builds.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "base/tcvn3.h"
#include "userdates_win/date_entry_dialog.h"
#include "shell/start.h"
#include "userdates_win/user_dates_dialog.h"
#include "userdates_win/user_dates_text.h"
#include "test_platform.h"

namespace {

using base::tcvn3;
using base::tcvn3_to_utf8;
using testwin::Pump;
using userdates::Calendar;
using userdates::Kind;
using userdates::UserDate;

// Copies the bytes of a u8 literal unchanged into a std::string, so expected texts compare byte
// for byte with the UTF-8 strings the dialog and the book hold.
std::string U8(std::u8string_view s) { return std::string(s.begin(), s.end()); }

// Year 0 stands for a date with no year. The defaults (kind Gio, not leap) let each case name only
// the fields it tests.
UserDate Date(const std::string& name, Calendar calendar, int day, int month, int year = 0,
              Kind kind = Kind::Gio, bool leap = false) {
    UserDate d;
    d.name = name;
    d.calendar = calendar;
    d.day = day;
    d.month = month;
    d.year = year;
    d.kind = kind;
    d.leap = leap;
    return d;
}

// A store in memory that can be told to refuse saving, as a read-only or
// full disk would.
class FakeBook final : public userdates_win::DateBook {
public:
    // Dates returns this vector. An accepted Save replaces it whole, and a refused one leaves it
    // as it was.
    std::vector<UserDate> stored;
    // Seven is the value the reminder test expects to see in txtRemind when the dialog opens.
    int days = 7;
    // When set, both Save and SaveReminderDays fail with a message and leave stored and days
    // untouched.
    bool refuse = false;
    // Counts every call to Save, refused or not, so a test can prove that cancelling the form did
    // not save.
    int saves = 0;

    const std::vector<UserDate>& Dates() const override { return stored; }
    bool Save(std::vector<UserDate>& dates, std::string& message) override {
        ++saves;
        if (refuse) {
            message = tcvn3(u8"Không ghi được tệp: đĩa đầy.");
            return false;
        }
        stored = dates;
        return true;
    }
    int ReminderDays() const override { return days; }
    bool SaveReminderDays(int d, std::string& message) override {
        if (refuse) {
            message = "no";
            return false;
        }
        days = d;
        return true;
    }
    bool ExportsFestivals() const override { return true; }
    // Each ExportIcs call appends its request and keeps a copy of the dates it was given. It
    // always reports success.
    std::vector<userdates_win::ExportRequest> exports;
    std::vector<UserDate> exported;
    bool ExportIcs(const std::vector<UserDate>& dates, const userdates_win::ExportRequest& request,
                   std::string&) override {
        exports.push_back(request);
        exported = dates;
        return true;
    }
};

// Runs `step` once a modal dialog's message loop runs (the next timer
// message), then lets the loop go on.
std::function<void()>& PendingStep() {
    // A function-local static because the timer callback is a captureless lambda, converted to a
    // TIMERPROC, and cannot carry the step itself.
    static std::function<void()> step;
    return step;
}
void WhenModal(std::function<void()> step) {
    PendingStep() = std::move(step);
    // With no window the timer is dispatched by whichever message loop runs next. Because the call
    // that opens a form returns only after the form closes, that loop is the modal form's own.
    SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
        // The timer is killed before the step runs, so a step that pumps messages cannot fire it a
        // second time.
        KillTimer(nullptr, id);
        // The step is moved out and the slot cleared before it runs. A moved-from std::function
        // may not be empty, and a step that queues another WhenModal keeps it.
        std::function<void()> run = std::move(PendingStep());
        PendingStep() = nullptr;
        if (run) run();
    });
}

// Returns the first open entry form among forms::Forms(), or nullptr when none is open.
userdates_win::DateEntryDialog* OpenEntry() {
    for (forms::Form* f : forms::Forms())
        if (auto* e = dynamic_cast<userdates_win::DateEntryDialog*>(f)) return e;
    return nullptr;
}

// SendMessageW delivers the message synchronously. An lParam of 1 is a repeat count of one.
void Key(HWND target, WPARAM vk) {
    SendMessageW(target, WM_KEYDOWN, vk, 1);
    SendMessageW(target, WM_KEYUP, vk, 1);
}

// Sends one WM_CHAR per UTF-16 unit, so a character outside the BMP, such as U+1F56F, arrives as
// two surrogates that the edit control must join.
void TypeW(HWND target, const std::wstring& text) {
    for (const wchar_t ch : text) SendMessageW(target, WM_CHAR, static_cast<WPARAM>(ch), 1);
}

// Reads the column top to bottom in the order the list shows its rows.
std::vector<std::string> Column(const forms::ListView& list, int column) {
    std::vector<std::string> out;
    for (int r = 0; r < list.ListCount(); ++r) out.push_back(list.Cell(r, column));
    return out;
}

class UserDatesDialogTest : public testing::Test {
protected:
    // Every test starts on 8 June 2026 unless it sets its own day. The expected weekdays, days
    // left and counts are all worked from that date.
    UserDatesDialogTest() { platform->TodayDate = {2026, 6, 8}; }
    testwin::PlatformScope platform;
    FakeBook book;
};

// C on 7/6 passed yesterday, so its next occurrence is 7 June 2027, 364 days away. The counts are
// 2026−2000 = 26 tuổi, 2026−1990 = 36 năm and 2026−2014 = lần thứ 12. C has no year, so it has no
// count.
TEST_F(UserDatesDialogTest, ListsTheDatesByTheirNextOccurrenceWithItsWeekdayDaysLeftAndCount) {
    book.stored = {
        Date("C", Calendar::Solar, 7, 6),                       // passed this year: next year
        Date("A", Calendar::Solar, 8, 6, 2000, Kind::SinhNhat),  // today
        Date("B", Calendar::Solar, 9, 6, 1990, Kind::Khac),      // tomorrow
        // 15/5 lunar of the lunar year 2026 is 29 June 2026; died in the
        // lunar year 2014: the 12th anniversary.
        Date(U8(u8"Ông nội"), Calendar::Lunar, 15, 5, 2014),
    };
    // The list is filled from the book at construction, so its cells can be read without Show.
    userdates_win::UserDatesDialog dialog(book, shell::YearLayouts());
    EXPECT_EQ(Column(dialog.lstDates, 0), (std::vector<std::string>{"A", "B", U8(u8"Ông nội"), "C"}));
    EXPECT_EQ(Column(dialog.lstDates, 1),
              (std::vector<std::string>{U8(u8"8/6/2000 dương lịch"), U8(u8"9/6/1990 dương lịch"),
                                        U8(u8"15/5/2014 âm lịch"), U8(u8"7/6 dương lịch")}));
    EXPECT_EQ(Column(dialog.lstDates, 2),
              (std::vector<std::string>{U8(u8"Thứ Hai 08-06-2026"), U8(u8"Thứ Ba 09-06-2026"),
                                        U8(u8"Thứ Hai 29-06-2026"), U8(u8"Thứ Hai 07-06-2027")}));
    EXPECT_EQ(Column(dialog.lstDates, 3), (std::vector<std::string>{U8(u8"hôm nay"), U8(u8"ngày mai"),
                                                                    U8(u8"21 ngày"), U8(u8"364 ngày")}));
    EXPECT_EQ(Column(dialog.lstDates, 4),
              (std::vector<std::string>{U8(u8"26 tuổi"), U8(u8"36 năm"), U8(u8"lần thứ 12"), ""}));
    // The status line stays empty when every occurrence can be computed.
    EXPECT_EQ(dialog.lblStatus.Caption(), "");
}

// From 20 December 2049, the next 1/1 is in 2050. That row sorts after every computable date,
// shows "sau năm 2049" with no days left, and the status line names the limit.
TEST_F(UserDatesDialogTest, SaysSoWhereTheNextOccurrenceLiesBeyond2049) {
    platform->TodayDate = {2049, 12, 20};
    book.stored = {Date("New year", Calendar::Solar, 1, 1), Date("Soon", Calendar::Solar, 25, 12)};
    userdates_win::UserDatesDialog dialog(book, shell::YearLayouts());
    EXPECT_EQ(Column(dialog.lstDates, 0), (std::vector<std::string>{"Soon", "New year"}));
    EXPECT_EQ(dialog.lstDates.Cell(1, 2), U8(u8"sau năm 2049"));
    EXPECT_EQ(dialog.lstDates.Cell(1, 3), "");
    EXPECT_NE(dialog.lblStatus.Caption().find("2049"), std::string::npos);
}

TEST_F(UserDatesDialogTest, AddsEditsAndDeletesByKeyboard) {
    userdates_win::UserDatesDialog dialog(book, shell::YearLayouts());
    dialog.Show();
    dialog.lstDates.SetFocus();
    Pump();

    // Insert opens the form; the name is typed, the lunar calendar and a
    // leap month picked with the keys, Enter confirms.
    WhenModal([] {
        userdates_win::DateEntryDialog* e = OpenEntry();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(GetFocus(), e->txtName.hWnd());
        // The last character is U+1F56F, written as a surrogate pair. The saved name must keep it
        // whole.
        TypeW(e->txtName.hWnd(), L"Gi\u1ed7 \u00f4ng n\u1ed9i \U0001F56F");
        e->cboCalendar.SetFocus();
        Key(e->cboCalendar.hWnd(), VK_UP);  // to "Âm lịch"
        e->txtDay.Text("");
        e->txtDay.SetFocus();
        // The letter is refused, which is the single beep counted below, and the day becomes 10.
        TypeW(e->txtDay.hWnd(), L"1x0");  // the letter is refused
        e->txtMonth.Text("");
        TypeW(e->txtMonth.hWnd(), L"2");
        // Alt+letter arrives as WM_SYSCHAR with bit 29 set, the context code for Alt held. 'u' is
        // the access key of "Tháng nh&uận".
        SendMessageW(e->txtMonth.hWnd(), WM_SYSCHAR, 'u', 1 << 29);  // Alt+U: leap month
        e->txtYear.Text("");
        TypeW(e->txtYear.hWnd(), L"2023");
        Key(GetFocus(), VK_RETURN);
    });
    // The form runs modally inside this call. The queued step fills it in and confirms, and only
    // then does the call return, so the checks below see the saved date.
    Key(dialog.lstDates.hWnd(), VK_INSERT);
    Pump();
    ASSERT_EQ(book.stored.size(), 1u);
    const UserDate added = book.stored[0];
    EXPECT_EQ(added.name, U8(u8"Giỗ ông nội 🕯"));
    EXPECT_EQ(added.calendar, Calendar::Lunar);
    EXPECT_EQ(added.day, 10);
    EXPECT_EQ(added.month, 2);
    EXPECT_TRUE(added.leap);
    EXPECT_EQ(added.year, 2023);
    EXPECT_EQ(added.kind, Kind::Gio);
    // The only beep is the refused 'x' typed into the day field.
    EXPECT_EQ(platform->Beeps, 1);
    ASSERT_EQ(dialog.lstDates.ListCount(), 1);
    EXPECT_EQ(dialog.lstDates.ListIndex(), 0);
    // A giỗ of leap month 2 of 2023 recurs in the regular month 2: 10/2 of
    // the lunar year 2027 is 17 March 2027, the fourth anniversary.
    EXPECT_EQ(dialog.lstDates.Cell(0, 2), U8(u8"Thứ Tư 17-03-2027"));
    EXPECT_EQ(dialog.lstDates.Cell(0, 4), U8(u8"lần thứ 4"));

    // Enter on the row edits it; Escape in the form changes nothing.
    WhenModal([] {
        userdates_win::DateEntryDialog* e = OpenEntry();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->txtName.UnicodeText(), U8(u8"Giỗ ông nội 🕯"));
        EXPECT_TRUE(e->chkLeap.Value());
        Key(GetFocus(), VK_ESCAPE);
    });
    Key(dialog.lstDates.hWnd(), VK_RETURN);
    Pump();
    // Escape leaves the stored date equal to the one added, and Save was not called again.
    EXPECT_EQ(book.stored[0], added);
    EXPECT_EQ(book.saves, 1);

    WhenModal([] {
        userdates_win::DateEntryDialog* e = OpenEntry();
        ASSERT_NE(e, nullptr);
        e->txtNote.UnicodeText(U8(u8"Làm mâm cỗ"));
        Key(GetFocus(), VK_RETURN);
    });
    Key(dialog.lstDates.hWnd(), VK_RETURN);
    Pump();
    // Confirming the form with Enter saves the edited note into the same row.
    EXPECT_EQ(book.stored[0].note, U8(u8"Làm mâm cỗ"));

    // Delete asks first: No keeps the date, Yes removes it.
    platform->Answer = IDNO;
    Key(dialog.lstDates.hWnd(), VK_DELETE);
    EXPECT_EQ(book.stored.size(), 1u);
    platform->Answer = IDYES;
    Key(dialog.lstDates.hWnd(), VK_DELETE);
    EXPECT_TRUE(book.stored.empty());
    EXPECT_EQ(dialog.lstDates.ListCount(), 0);
    // With no rows left, nothing can be deleted, so the button is disabled.
    EXPECT_FALSE(dialog.cmdDelete.Enabled());
    // One question box for each press of Delete.
    ASSERT_EQ(platform->Boxes.size(), 2u);
    EXPECT_EQ(platform->Boxes[0].Style, static_cast<unsigned>(forms::kYesNo | forms::kQuestion));
}

// "Thêm" starts a giỗ on today's lunar date (a giỗ is kept on the lunar
// calendar); switching the calendar writes the date shown in the other one:
// 14 December 2026 is the 6th of the 11th lunar month.  With a year written,
// the year follows (20 January 2026 falls in the lunar year 2025).
TEST_F(UserDatesDialogTest, ANewDateStartsAsALunarGioAndSwitchingTheCalendarConvertsTheDate) {
    // 14 December 2026 is the 6th of the 11th lunar month, which is what the new form shows first.
    platform->TodayDate = {2026, 12, 14};
    userdates_win::UserDatesDialog dialog(book, shell::YearLayouts());
    dialog.Show();
    std::vector<std::string> seen;
    WhenModal([&seen] {
        userdates_win::DateEntryDialog* e = OpenEntry();
        ASSERT_NE(e, nullptr);
        // Joins kind, calendar, day/month/year and the leap mark into one line. The combo box
        // items are TCVN3, so they are converted to UTF-8 first.
        const auto shown = [&] {
            seen.push_back(tcvn3_to_utf8(e->cboKind.List(e->cboKind.ListIndex())) + " " +
                           tcvn3_to_utf8(e->cboCalendar.List(e->cboCalendar.ListIndex())) + " " +
                           e->txtDay.Text() + "/" + e->txtMonth.Text() + "/" + e->txtYear.Text() +
                           (e->chkLeap.Value() ? " leap" : ""));
        };
        shown();
        e->cboCalendar.SetFocus();
        Key(e->cboCalendar.hWnd(), VK_DOWN);  // to "Dương lịch"
        shown();
        Key(e->cboCalendar.hWnd(), VK_UP);  // and back
        shown();
        Key(e->cboCalendar.hWnd(), VK_DOWN);
        // In the solar calendar, 20/1/2026 is entered. Switching back gives 2/12 of the lunar year
        // 2025, because that day falls before the lunar new year.
        e->txtDay.Text("20");
        e->txtMonth.Text("1");
        e->txtYear.Text("2026");
        Key(e->cboCalendar.hWnd(), VK_UP);
        shown();
        Key(GetFocus(), VK_ESCAPE);
    });
    // The click opens the form modally. The step records what it shows and cancels with Escape.
    dialog.cmdAdd.Click();
    Pump();
    EXPECT_EQ(seen, (std::vector<std::string>{U8(u8"Giỗ Âm lịch 6/11/"), U8(u8"Giỗ Dương lịch 14/12/"),
                                              U8(u8"Giỗ Âm lịch 6/11/"), U8(u8"Giỗ Âm lịch 2/12/2025")}));
    // The form was cancelled, so nothing reached the book.
    EXPECT_TRUE(book.stored.empty());
}

// As in Windows' dialogs, the list shows its selected row while the focus is
// on a button; the "Còn" column does not repeat its heading.
TEST_F(UserDatesDialogTest, TheSelectedRowShowsWhileTheFocusIsElsewhere) {
    // A on 10 June is 2 days after the test's 8 June. Its row is selected and then the focus moves
    // to the Close button.
    book.stored = {Date("A", Calendar::Solar, 10, 6), Date("B", Calendar::Solar, 20, 6)};
    userdates_win::UserDatesDialog dialog(book, shell::YearLayouts());
    dialog.Show();
    dialog.lstDates.ListIndex(0);
    dialog.cmdClose.SetFocus();
    Pump();
    const HWND list = dialog.lstDates.hWnd();
    // Forces a full repaint now, so the pixels read below show the current state and not an old
    // paint.
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Pump();
    const auto highlighted = [&](int row) {
        RECT r{};
        // LVM_GETITEMRECT reads the part to measure from left. LVIR_BOUNDS asks for the whole row.
        r.left = LVIR_BOUNDS;
        SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        HDC dc = GetDC(list);
        int n = 0, all = 0;
        // Samples every second pixel, inset from the edges so the border and a focus rectangle are
        // not counted.
        for (int y = r.top + 1; y < r.bottom - 1; ++y)
            for (int x = r.left + 2; x < r.right - 2; x += 2, ++all) n += GetPixel(dc, x, y) == GetSysColor(COLOR_HIGHLIGHT);
        ReleaseDC(list, dc);
        // Gives the share of sampled pixels in the highlight colour, as a percentage. An empty
        // rectangle gives 0.
        return all > 0 ? n * 100 / all : 0;
    };
    EXPECT_GE(highlighted(0), 50) << "the selected row, per cent of its pixels in the highlight colour";
    EXPECT_EQ(highlighted(1), 0);
    EXPECT_EQ(dialog.lstDates.Cell(0, 3), U8(u8"2 ngày"));
}

// The store refuses every save, so added dates live only in the dialog until a later save
// succeeds.
TEST_F(UserDatesDialogTest, ADiskThatRefusesGivesAMessageAndTheDatesStayInTheDialog) {
    book.stored = {Date("A", Calendar::Solar, 1, 7)};
    book.refuse = true;
    userdates_win::UserDatesDialog dialog(book, shell::YearLayouts());
    dialog.Show();
    Pump();
    // AddDate opens the entry form with the date it is given. The step names it "B" and confirms.
    WhenModal([] {
        userdates_win::DateEntryDialog* e = OpenEntry();
        ASSERT_NE(e, nullptr);
        e->txtName.UnicodeText("B");
        e->cmdOK.Click();
    });
    dialog.AddDate(Date("", Calendar::Solar, 2, 7));
    // A single message box shows the book's own error text.
    ASSERT_EQ(platform->Boxes.size(), 1u);
    EXPECT_EQ(platform->Boxes[0].Text, tcvn3(u8"Không ghi được tệp: đĩa đầy."));
    EXPECT_EQ(book.stored.size(), 1u);
    // The dialog still holds B and marks its dates unsaved, while the book holds only A.
    EXPECT_TRUE(dialog.Unsaved());
    EXPECT_EQ(Column(dialog.lstDates, 0), (std::vector<std::string>{"A", "B"}));
    EXPECT_NE(dialog.lblStatus.Caption(), "");

    // Closing tries again; refused again, the user may stay with the dates.
    platform->Answer = IDNO;
    // Closing retries the save. After the refusal, the answer IDNO keeps the dialog open with its
    // dates.
    forms::UnloadForm(dialog);
    EXPECT_TRUE(dialog.Loaded());
    EXPECT_EQ(book.stored.size(), 1u);

    // Once the disk takes it, the next save keeps both.
    book.refuse = false;
    // This save succeeds, so the form unloads and the book receives both rows, A then B.
    forms::UnloadForm(dialog);
    EXPECT_FALSE(dialog.Loaded());
    ASSERT_EQ(book.stored.size(), 2u);
    EXPECT_EQ(book.stored[1].name, "B");
}

TEST_F(UserDatesDialogTest, TheReminderDaysAreKeptWhenTheBoxIsLeft) {
    userdates_win::UserDatesDialog dialog(book, shell::YearLayouts());
    EXPECT_EQ(dialog.txtRemind.Text(), "7");
    // Setting the text without the box losing focus saves nothing, even when the form unloads.
    dialog.txtRemind.Text("0");
    forms::UnloadForm(dialog);
    EXPECT_EQ(book.days, 7) << "not saved before the box is left";
    userdates_win::UserDatesDialog again(book, shell::YearLayouts());
    again.Show();
    again.txtRemind.SetFocus();
    Pump();
    // The new value is saved when the focus leaves the box for the list.
    again.txtRemind.Text("14");
    again.lstDates.SetFocus();
    Pump();
    EXPECT_EQ(book.days, 14);
}

TEST_F(UserDatesDialogTest, TheFormRefusesADateItCannotKeepAndSaysWhy) {
    const struct {
        const char* name;
        int calendar;  // 0 lunar, 1 solar
        const char* day;
        const char* month;
        bool leap;
        const char* year;
        const char8_t* message;  // nullptr: accepted
    } cases[] = {
        {"", 0, "1", "1", false, "", u8"Hãy nhập tên của ngày."},
        {"x", 0, "31", "1", false, "", u8"Ngày âm lịch phải từ 1 đến 30."},
        {"x", 0, "30", "13", false, "", u8"Tháng phải từ 1 đến 12."},
        {"x", 1, "31", "4", false, "", u8"Tháng này không có ngày đó."},
        {"x", 0, "1", "1", false, "2050", u8"Năm phải từ 1 đến 2049, hoặc để trống."},
        {"x", 1, "29", "2", false, "", nullptr},
        {"x", 0, "30", "12", true, "1", nullptr},
    };
    // The boxes are cleared for each case, so every case counts only its own messages.
    for (const auto& c : cases) {
        platform->Boxes.clear();
        // The form is never shown. ReadFields checks the typed fields and reports the first rule
        // broken in a message box.
        userdates_win::DateEntryDialog e(tcvn3(u8"Thêm ngày"), UserDate{});
        e.txtName.UnicodeText(c.name);
        e.cboCalendar.ListIndex(c.calendar);
        e.txtDay.Text(c.day);
        e.txtMonth.Text(c.month);
        e.chkLeap.Value(c.leap);
        e.txtYear.Text(c.year);
        // A solar 29/2 with no year is accepted, and so is lunar 30/12 of a leap month in year 1.
        // A solar 31/4 is refused.
        const std::optional<UserDate> d = e.ReadFields();
        if (!c.message) {
            EXPECT_TRUE(d.has_value()) << c.day << "/" << c.month;
            EXPECT_TRUE(platform->Boxes.empty());
            continue;
        }
        EXPECT_FALSE(d.has_value()) << c.day << "/" << c.month;
        ASSERT_EQ(platform->Boxes.size(), 1u);
        EXPECT_EQ(platform->Boxes[0].Text, tcvn3(c.message));
    }
    // A solar date has no leap month: the box is off.
    userdates_win::DateEntryDialog e(tcvn3(u8"Thêm ngày"), UserDate{});
    // Choosing the solar calendar clears the leap box and disables it, even when it was ticked
    // before.
    e.chkLeap.Value(true);
    e.cboCalendar.ListIndex(1);
    EXPECT_FALSE(e.chkLeap.Value());
    EXPECT_FALSE(e.chkLeap.Enabled());
}

TEST_F(UserDatesDialogTest, ExportsTheDialogsDatesForTheChosenYears) {
    book.stored = {Date("A", Calendar::Solar, 1, 7)};
    userdates_win::UserDatesDialog dialog(book, shell::YearLayouts());
    dialog.Show();
    dialog.lstDates.SetFocus();
    Pump();
    int asked = 0;
    WhenModal([&] {
        userdates_win::ExportDialog* e = nullptr;
        for (forms::Form* f : forms::Forms())
            if (auto* x = dynamic_cast<userdates_win::ExportDialog*>(f)) e = x;
        ASSERT_NE(e, nullptr);
        // The span starts as the current year, 2026, and the ten years after it, to 2036.
        // Festivals start unticked.
        EXPECT_EQ(e->txtFirst.Text(), "2026");
        EXPECT_EQ(e->txtLast.Text(), "2036");
        EXPECT_FALSE(e->chkFestivals.Value());
        // Replaces the file dialog, counts how often a path is asked for, and always answers with
        // a fixed path.
        e->AskFile = [&](HWND) {
            ++asked;
            return std::optional<std::wstring>(L"C:\\users\\x.ics");
        };
        // A span that ends before it starts is refused before any file is asked for.
        e->txtLast.Text("2020");
        // A span that ends at 2020, before 2026, is refused before AskFile is called.
        Key(GetFocus(), VK_RETURN);
        EXPECT_EQ(asked, 0);
        e->txtLast.Text("2049");
        // 'l' is the access key of the festivals check box.
        SendMessageW(GetFocus(), WM_SYSCHAR, 'l', 1 << 29);  // Alt+L: the festivals too
        Key(GetFocus(), VK_RETURN);
    });
    // 'i' is the access key of "Xuất ra tệp .&ics...". The call returns only after the export form
    // closes.
    SendMessageW(dialog.lstDates.hWnd(), WM_SYSCHAR, 'i', 1 << 29);  // Alt+I: the export
    Pump();
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(book.exports.size(), 1u);
    EXPECT_EQ(book.exports[0].path, L"C:\\users\\x.ics");
    EXPECT_EQ(book.exports[0].firstYear, 2026);
    EXPECT_EQ(book.exports[0].lastYear, 2049);
    EXPECT_TRUE(book.exports[0].festivals);
    // The export receives exactly the dialog's dates.
    EXPECT_EQ(book.exported, book.stored);
    ASSERT_EQ(platform->Boxes.size(), 1u);
}

TEST(UserDatesText, LinesAndCountsReadAsTheGridAndTheReminderSayThem) {
    const struct {
        UserDate date;
        int count;
        const char8_t* line;
    } cases[] = {
        {Date(U8(u8"Giỗ ông nội"), Calendar::Lunar, 1, 1, 2014), 12, u8"Giỗ ông nội (lần thứ 12)"},
        {Date(U8(u8"Giỗ bà"), Calendar::Lunar, 1, 1), 0, u8"Giỗ bà"},
        {Date(U8(u8"Giỗ bà"), Calendar::Lunar, 1, 1, 2026), 0, u8"Giỗ bà"},  // the year of death itself
        {Date(U8(u8"Mẹ"), Calendar::Solar, 1, 1, 1966, Kind::SinhNhat), 60, u8"Mẹ (60 tuổi)"},
        {Date(U8(u8"Cưới"), Calendar::Solar, 1, 1, 2000, Kind::Khac), 26, u8"Cưới (26 năm)"},
        {Date(U8(u8"Cưới"), Calendar::Solar, 1, 1, 0, Kind::Khac), 26, u8"Cưới"},
    };
    // A count of 0 or a date with no year leaves the name without a parenthesis. The kind chooses
    // the wording: lần thứ, tuổi or năm.
    for (const auto& c : cases) EXPECT_EQ(userdates_win::OccurrenceLine(c.date, c.count), U8(c.line)) << c.date.name;
    EXPECT_EQ(userdates_win::SolarDayText({2049, 12, 31}), U8(u8"Thứ Sáu 31-12-2049"));
    // 4 and 15 October 1582 are consecutive days across the Gregorian reform. The weekday runs on
    // from Thursday to Friday across the ten skipped dates.
    EXPECT_EQ(userdates_win::SolarDayText({1582, 10, 15}), U8(u8"Thứ Sáu 15-10-1582"));
    EXPECT_EQ(userdates_win::SolarDayText({1582, 10, 4}), U8(u8"Thứ Năm 04-10-1582"));
}

}  // namespace
