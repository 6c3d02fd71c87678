// The user's dates in the main window: the pop-up menu's entries and keys,
// a date added on a day of the grid, its mark, tooltip line and accessible
// words, and the reminder at start.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/tcvn3.h"
#include "forms/text.h"
#include "nav_fixture.h"
#include "winsvc_test_support.h"
#include "userdates_win/date_entry_dialog.h"
#include "userdates_win/user_dates_dialog.h"

namespace {

using base::tcvn3;
using testwin::Pump;
using userdates::UserDate;

std::string U8(std::u8string_view s) { return std::string(s.begin(), s.end()); }

class Book final : public userdates_win::DateBook {
public:
    std::vector<UserDate> stored;
    int days = 7;
    const std::vector<UserDate>& Dates() const override { return stored; }
    bool Save(std::vector<UserDate>& dates, std::string&) override {
        stored = dates;
        return true;
    }
    int ReminderDays() const override { return days; }
    bool SaveReminderDays(int d, std::string&) override {
        days = d;
        return true;
    }
    bool ExportIcs(const std::vector<UserDate>&, const userdates_win::ExportRequest&, std::string&) override { return true; }
};

UserDate Solar(const std::string& name, int day, int month, int year = 0) {
    UserDate d;
    d.name = name;
    d.calendar = userdates::Calendar::Solar;
    d.day = day;
    d.month = month;
    d.year = year;
    d.kind = userdates::Kind::Khac;
    return d;
}

// Runs `step` inside the next modal dialog's message loop.
std::function<void()>& PendingStep() {
    static std::function<void()> step;
    return step;
}
UINT_PTR WhenModal(std::function<void()> step) {
    PendingStep() = std::move(step);
    return SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        std::function<void()> run = std::move(PendingStep());
        PendingStep() = nullptr;
        if (run) run();
    });
}

// The lines of the user's dates among the events of a grid cell (TCVN3).
std::vector<std::string> UserLines(const shell::frmCalendar& form, int16_t cell) {
    std::vector<std::string> lines;
    for (const events::DayEvent& e : form.EventsOf(cell))
        if (e.kind == events::EventKind::UserDate) lines.emplace_back(e.name);
    return lines;
}

template <class T>
T* Open() {
    for (forms::Form* f : forms::Forms())
        if (auto* x = dynamic_cast<T*>(f)) return x;
    return nullptr;
}

// A key pressed in the focused window (of a dialog, from inside its loop).
void Press(WPARAM vk) { SendMessageW(GetFocus(), WM_KEYDOWN, vk, 1); }

class UserDatesWindow : public testwin::NavTest {
protected:
    // Starts on 8 June 2026 with a book of `dates`; the grid has the focus.
    Book& StartWith(std::vector<UserDate> dates, int days = 7) {
        Start(2026, 6, 8);
        auto book = std::make_unique<Book>();
        book->stored = std::move(dates);
        book->days = days;
        Book& b = *book;
        form->AttachDateBook(std::move(book));
        Focus(form->picCalendar);
        return b;
    }
    // The grid cell of a day of June 2026: 1 June is a Monday, so a whole
    // week of May comes first.
    static int16_t Cell(int day) { return static_cast<int16_t>(day + 7); }
};

TEST_F(UserDatesWindow, ThePopUpMenuAddsADateOnTheDayUnderThePointerWithItsLunarDate) {
    Book& book = StartWith({});
    ASSERT_EQ(form->mnuOptions.Count(), 7);
    EXPECT_EQ(form->mnuOptions.Item(3).Caption(), tcvn3(u8"Ngày giỗ và ngày kỷ niệm...\tCtrl+K"));
    EXPECT_EQ(form->mnuOptions.Item(4).Caption(), tcvn3(u8"Thêm ngày kỷ niệm vào ngày này...\tInsert"));
    EXPECT_EQ(form->mnuOptions.Item(6).Caption(), "About Oskadel") << "the program's own entry stays last";

    // 29 June 2026 is 15/5 of the lunar year 2026.
    platform->PopupAnswer = form->mnuAddDate.Id();
    bool listSeen = false;
    WhenModal([&] {
        userdates_win::DateEntryDialog* e = Open<userdates_win::DateEntryDialog>();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->cboCalendar.ListIndex(), 0) << "lunar";
        EXPECT_EQ(e->txtDay.Text(), "15");
        EXPECT_EQ(e->txtMonth.Text(), "5");
        EXPECT_FALSE(e->chkLeap.Value());
        EXPECT_EQ(e->txtYear.Text(), "2026");
        e->txtName.UnicodeText(U8(u8"Giỗ ông nội"));
        e->txtYear.Text("2014");
        WhenModal([&] {
            userdates_win::UserDatesDialog* d = Open<userdates_win::UserDatesDialog>();
            ASSERT_NE(d, nullptr);
            listSeen = d->lstDates.ListCount() == 1;
            Press(VK_ESCAPE);
        });
        Press(VK_RETURN);
    });
    ClickCell(Cell(29), MK_RBUTTON);
    EXPECT_TRUE(listSeen);
    ASSERT_EQ(book.stored.size(), 1u);
    EXPECT_EQ(book.stored[0].day, 15);
    EXPECT_EQ(book.stored[0].month, 5);
    EXPECT_EQ(GetFocus(), form->picCalendar.hWnd()) << "the grid has the keyboard again";

    // The day shows the date at once: an event of the user's kind with its
    // line (the tooltip and the accessible name say the events' lines), and
    // the user's-date mark drawn in the cell.
    EXPECT_EQ(UserLines(*form, Cell(29)), (std::vector<std::string>{tcvn3(u8"Giỗ ông nội (lần thứ 12)")}));
    EXPECT_TRUE(UserLines(*form, Cell(28)).empty());
    EXPECT_NE(shell::DayTipText(form->ColObjLichLoad->Item(Cell(29)), form->EventsOf(Cell(29)))
                  .find(tcvn3(u8"\r\nGiỗ ông nội (lần thứ 12)")),
              std::string::npos);
    const RECT mark = form->ListNgayREC[static_cast<size_t>(Cell(29))].MarkBox;
    ASSERT_LT(mark.left, mark.right);
    EXPECT_EQ(form->picCalendar.Point((mark.left + mark.right) / 2, (mark.top + mark.bottom) / 2), 0x00A00080u);

    // Over no day (the weekday header) the entry is greyed: chosen all the
    // same, it opens nothing.
    bool opened = false;
    const UINT_PTR guard = WhenModal([&] {
        opened = true;
        Press(VK_ESCAPE);
    });
    HWND grid = form->picCalendar.hWnd();
    SendMessageA(grid, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 2));
    SendMessageA(grid, WM_RBUTTONUP, 0, MAKELPARAM(3, 2));
    KillTimer(nullptr, guard);
    PendingStep() = nullptr;
    Pump();
    EXPECT_FALSE(opened);
    EXPECT_EQ(book.stored.size(), 1u);
    EXPECT_EQ(GetMenuState(form->mnuOptions.Handle(), form->mnuAddDate.Id(), MF_BYCOMMAND) & MF_GRAYED, 0u)
        << "enabled again once the menu has closed";
}

TEST_F(UserDatesWindow, CtrlKOpensTheDialogAndTheMarksFollowItsChanges) {
    Book& book = StartWith({Solar("A", 10, 6)});
    EXPECT_EQ(UserLines(*form, Cell(10)), (std::vector<std::string>{"A"}));
    WhenModal([] {
        userdates_win::UserDatesDialog* d = Open<userdates_win::UserDatesDialog>();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(GetFocus(), d->lstDates.hWnd());
        Press(VK_DELETE);
        Press(VK_ESCAPE);
    });
    platform->Answer = IDYES;
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    Key('K');
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    Pump();
    EXPECT_TRUE(book.stored.empty());
    EXPECT_TRUE(UserLines(*form, Cell(10)).empty());
    EXPECT_EQ(GetFocus(), form->picCalendar.hWnd());
}

TEST_F(UserDatesWindow, TheReminderNamesTheComingDatesWithoutTakingTheFocus) {
    StartWith({Solar("Far", 16, 6), Solar(U8(u8"Bà"), 11, 6, 1950), Solar("Today", 8, 6)});
    form->ShowReminder();
    ASSERT_NE(form->Reminder(), nullptr);
    EXPECT_TRUE(form->Reminder()->Shown());
    EXPECT_EQ(forms::WideToUtf8(form->Reminder()->Text()), U8(u8"Today: hôm nay\r\nBà (76 năm): còn 3 ngày"))
        << "8 days ahead is past the 7 the book asks for";
    EXPECT_EQ(GetFocus(), form->picCalendar.hWnd());
    // It hangs from the banner's lower edge, leaving the banner's words uncovered.
    RECT balloon{}, banner{};
    GetWindowRect(form->Reminder()->hWnd(), &balloon);
    GetWindowRect(form->picToday.hWnd(), &banner);
    EXPECT_GE(balloon.top, banner.bottom - 2) << "balloon top " << balloon.top << ", banner " << banner.top << "-"
                                              << banner.bottom;
    EXPECT_TRUE(balloon.left < banner.right && balloon.right > banner.left);
    Press(VK_ESCAPE);
    Pump();
    EXPECT_FALSE(form->Reminder()->Shown());
    EXPECT_TRUE(form->Loaded()) << "the first Escape takes the balloon only";

    // It goes by itself when its time is up, and on a click in the grid.
    form->ShowReminder();
    form->Reminder()->Show(POINT{balloon.left, balloon.top}, "Sắp đến", {"Ngày"}, 100);
    EXPECT_TRUE(form->Reminder()->Shown());
    EXPECT_TRUE(winsvc_test::PumpUntil(3000, [&] { return !form->Reminder()->Shown(); })) << "still shown after its time";
    form->ShowReminder();
    ClickCell(Cell(10));
    EXPECT_FALSE(form->Reminder()->Shown());
}

TEST_F(UserDatesWindow, NoReminderWhenItIsOffOrNothingComes) {
    StartWith({Solar("Soon", 9, 6)}, 0);
    form->ShowReminder();
    EXPECT_EQ(form->Reminder(), nullptr);
    form.reset();
    StartWith({Solar("Later", 20, 6)}, 7);
    form->ShowReminder();
    EXPECT_EQ(form->Reminder(), nullptr);
}

// The days' events live with the years of the program's one cache: a window
// closed (whose object lives on, as the program's does until it ends) takes
// its dates out of them, so the next window's days show only its own.
TEST_F(UserDatesWindow, AClosedWindowsDatesMarkNoOtherWindowsDays) {
    StartWith({Solar("First", 29, 6)});
    ASSERT_EQ(UserLines(*form, Cell(29)).size(), 1u);
    std::unique_ptr<shell::frmCalendar> closed = std::move(form);
    SendMessageW(closed->hWnd(), WM_CLOSE, 0, 0);
    Pump();
    StartWith({Solar("Second", 30, 6)});
    EXPECT_TRUE(UserLines(*form, Cell(29)).empty());
    EXPECT_EQ(UserLines(*form, Cell(30)).size(), 1u);
    closed.reset();
}

}  // namespace
