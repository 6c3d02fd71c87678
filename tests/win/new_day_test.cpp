// A calendar left open for days: today moves on at midnight (the timer) and
// when the clock is set (WM_TIMECHANGE), past New Year and past the last
// year the calendar holds; the selectors keep naming the month the grid
// shows.
#include <gtest/gtest.h>

#include <string>

#include "base/tcvn3.h"
#include "nav_fixture.h"

namespace {

using base::tcvn3;
using testwin::NavTest;
using testwin::Pump;

class NewDay : public NavTest {
protected:
    // The clock moves on to `to`; the window hears of it as Windows tells a
    // top-level window that the clock was set.
    void ClockSetTo(forms::Date to) {
        platform->TodayDate = to;
        SendMessageA(form->hWnd(), WM_TIMECHANGE, 0, 0);
        Pump();
    }

    // Runs the message loop until objToday holds `day` or 5 s have passed.
    static bool WaitForToday(forms::Date day) {
        const DWORD end = GetTickCount() + 5000;
        while (GetTickCount() < end) {
            const engine::clsLunarCLD& t = shell::objToday();
            if (t.YearSC() == day.Year && t.MonthSC() == day.Month && t.DaySC() == day.Day) return true;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            Pump();
        }
        return false;
    }

    // The cells that carry the today mark.
    std::string MarkedCells() const {
        std::string out;
        for (int i = 1; i <= 42; ++i)
            if (form->ListNgayREC[static_cast<size_t>(i)].IsToday != 0) out += std::to_string(i) + " ";
        return out;
    }

    // The selectors name the month the grid shows.
    void ExpectSelectorsAgree() const {
        EXPECT_EQ(Selected(form->cboNam), form->NamDCurr) << "year box " << form->cboNam.Text();
        EXPECT_EQ(Selected(form->cboThang), form->ThangDCurr) << "month box " << form->cboThang.Text();
    }

    // The lunar part of the banner for a day of the calendar, up to the month.
    static std::string LunarStart(int y, int m, int d) {
        engine::clsLunarCLD day;
        day.YearSC(y);
        day.MonthSC(m);
        day.DaySC(d);
        return ",  " + std::to_string(day.DayLC()) + tcvn3(u8" tháng ") + std::to_string(day.MonthLC());
    }
};

TEST_F(NewDay, MidnightMovesTodayIntoTheNewYearAndTheBannerJumpsThere) {
    platform->MidnightIn = 10;
    Start(2026, 12, 31);
    Focus(form->picCalendar);
    const int16_t oldToday = form->IndexToday;
    ASSERT_EQ(FocusDay(), "2026-12-31");
    ASSERT_EQ(Fill(oldToday), shell::kDarkRed);
    ASSERT_EQ(form->cboNam.ListCount(), 212);  // 1800-2010 and 2026
    const int loads = Loads();

    // The midnight timer finds the new date.
    platform->TodayDate = forms::Date{2027, 1, 1};
    ASSERT_TRUE(WaitForToday({2027, 1, 1}));
    EXPECT_EQ(shell::objToday().thu(), 6);  // a Friday
    // The banner tells the new day in both calendars.
    const auto [bold, plain] = form->BannerTexts();
    EXPECT_NE(bold.find("01-01-2027"), std::string::npos) << bold;
    EXPECT_EQ(plain.rfind(LunarStart(2027, 1, 1), 0), 0u) << plain;
    // December stays shown with its focus day, which is no longer today.
    EXPECT_EQ(Shown(), "2026-12");
    EXPECT_EQ(FocusDay(), "2026-12-31");
    EXPECT_EQ(form->IndexToday, 0);
    EXPECT_EQ(MarkedCells(), "");
    EXPECT_NE(Fill(oldToday), shell::kDarkRed);
    EXPECT_EQ(Loads(), loads);
    // The year list gained the new year after the old one; the shown year
    // stays selected.
    ASSERT_EQ(form->cboNam.ListCount(), 213);
    EXPECT_EQ(form->cboNam.ItemData(211), 2026);
    EXPECT_EQ(form->cboNam.ItemData(212), 2027);
    EXPECT_EQ(form->cboNam.List(212), " 2027");
    ExpectSelectorsAgree();
    EXPECT_TRUE(platform->Boxes.empty());

    // A click on the banner shows January 2027 with the 1st as today.
    ClickBanner();
    EXPECT_EQ(Shown(), "2027-01");
    EXPECT_EQ(FocusDay(), "2027-01-01");
    EXPECT_EQ(form->IndexToday, CellOf(1));
    EXPECT_EQ(MarkedCells(), std::to_string(CellOf(1)) + " ");
    EXPECT_EQ(form->cboNam.Text(), " 2027");
    ExpectSelectorsAgree();

    // The keys go on from there, grid and boxes alike.
    Key(VK_PRIOR);
    EXPECT_EQ(Shown(), "2027-02");
    ExpectSelectorsAgree();
    ClickBanner();
    Key(VK_LEFT);
    EXPECT_EQ(Shown(), "2026-12");
    EXPECT_EQ(FocusDay(), "2026-12-31");
    ExpectSelectorsAgree();
    EXPECT_TRUE(platform->Boxes.empty());
}

// Between the clock passing midnight and the window taking the new day (the
// timer comes half a second late), the banner goes on naming the day it
// shows in both calendars: never the new solar date beside the old lunar one.
TEST_F(NewDay, TheBannerNamesOneDayInBothCalendarsUntilTheNewDayIsTaken) {
    platform->MidnightIn = 60000;
    Start(2026, 12, 31);
    platform->TodayDate = forms::Date{2027, 1, 1};
    {
        const auto [bold, plain] = form->BannerTexts();
        EXPECT_NE(bold.find("31-12-2026"), std::string::npos) << bold;
        EXPECT_EQ(plain.rfind(LunarStart(2026, 12, 31), 0), 0u) << plain;
    }
    ClockSetTo({2027, 1, 1});
    const auto [bold, plain] = form->BannerTexts();
    EXPECT_NE(bold.find("01-01-2027"), std::string::npos) << bold;
    EXPECT_EQ(plain.rfind(LunarStart(2027, 1, 1), 0), 0u) << plain;
}

TEST_F(NewDay, TheSameDateAgainChangesNothing) {
    Start(2026, 6, 8);
    const int loads = Loads();
    const int16_t today = form->IndexToday;
    ClockSetTo({2026, 6, 8});
    EXPECT_EQ(form->IndexToday, today);
    EXPECT_EQ(form->cboNam.ListCount(), 212);
    EXPECT_EQ(Loads(), loads);

    // A clock set back a day moves today back within the month shown.
    ClockSetTo({2026, 6, 7});
    EXPECT_EQ(shell::objToday().DaySC(), 7);
    EXPECT_EQ(form->IndexToday, CellOf(7));
    EXPECT_EQ(MarkedCells(), std::to_string(CellOf(7)) + " ");
    EXPECT_EQ(Fill(CellOf(7)), shell::kDarkRed);
    EXPECT_NE(Fill(CellOf(8)), shell::kDarkRed);
    EXPECT_EQ(FocusDay(), "2026-06-08");
}

TEST_F(NewDay, PastTheLastYearTheBannerSaysSoAndEverythingElseGoesOn) {
    Start(2049, 12, 31);
    Focus(form->picCalendar);
    const int loads = Loads();
    const int entries = form->cboNam.ListCount();

    ClockSetTo({2050, 1, 1});
    // objToday keeps the last day the calendar holds; the year list gains
    // nothing, and no cell is today's.
    EXPECT_EQ(shell::objToday().YearSC(), 2049);
    EXPECT_EQ(form->cboNam.ListCount(), entries);
    EXPECT_EQ(form->IndexToday, 0);
    EXPECT_EQ(MarkedCells(), "");
    // The weekday (counted without the calendar) shows in the larger modes.
    for (int mode : {1, 3}) {
        form->SizeMode = mode;
        const auto [bold, plain] = form->BannerTexts();
        EXPECT_EQ(bold, mode == 1 ? tcvn3(u8"Thứ Bảy 01-01-2050") : "01-01-2050");
        EXPECT_EQ(plain, tcvn3(u8",  ngoài lịch (sau năm 2049)"));
    }

    // A click on the banner explains, and loads nothing.
    ClickBanner();
    ASSERT_EQ(platform->Boxes.size(), 1u);
    EXPECT_EQ(platform->Boxes[0].Text,
              tcvn3(u8"Hôm nay là ngày 01/01/2050, sau năm 2049. Lịch chỉ có các năm từ 1 đến 2049 nên không có "
                    u8"tháng của hôm nay."));
    EXPECT_EQ(platform->Boxes[0].Style, static_cast<unsigned>(forms::kInformation | forms::kOkOnly));
    EXPECT_EQ(Shown(), "2049-12");
    EXPECT_EQ(Loads(), loads);

    // The keys go on working within the calendar's years.
    Focus(form->picCalendar);
    Key(VK_PRIOR);
    EXPECT_EQ(Shown(), "2049-01");
    ExpectSelectorsAgree();
    Key(VK_RIGHT);
    EXPECT_EQ(FocusDay(), "2049-01-02");
    EXPECT_EQ(platform->Boxes.size(), 1u);
}

TEST_F(NewDay, APageKeyWithTheYearFieldEmptiedStillMovesGridAndBoxesTogether) {
    Start(2026, 12, 13);
    // A year inside a span typed but not applied empties the year field.
    TypeInto(form->txtTuNam, "100");
    Focus(form->cboThang);
    TypeInto(form->cboNam, "1500");
    Enter();
    ASSERT_EQ(form->cboNam.ListIndex(), -1);
    Focus(form->picCalendar);

    Key(VK_PRIOR);
    EXPECT_EQ(Shown(), "2026-01");
    ExpectSelectorsAgree();
    Key(VK_END);
    EXPECT_EQ(Shown(), "2026-01");
    ExpectSelectorsAgree();
}

}  // namespace
