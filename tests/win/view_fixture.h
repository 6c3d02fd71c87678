// A prepared main window for the view and shell tests: name tables built,
// "today" fixed by the recording platform, the TCVN3 font registered, the
// window loaded and prepared but not shown.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>

#include "forms/fonts.h"
#include "shell/frm_calendar.h"
#include "shell/start.h"
#include "drawn_colours.h"
#include "test_platform.h"

namespace testwin {

class CalendarTest : public testing::Test {
protected:
    void SetUp() override {
        forms::EnsureAbcFont();
        shell::InitTenThu();
        shell::InitTenThang();
        SetToday(2026, 6, 8);
        form = std::make_unique<shell::frmCalendar>();
        form->InitFormLoad();
        Pump();
    }

    void TearDown() override {
        form.reset();
        shell::ReleaseToday();
        forms::SimulateMissingAbcFont(false);
    }

    // Fixes the system date and sets the start day from it.
    void SetToday(int y, int m, int d) {
        platform->TodayDate = forms::Date{y, m, d};
        shell::ReleaseToday();
        shell::InitToday();
    }

    // Loads a month and paints its cells.
    void Show(int year, int month) {
        int16_t none = 0;
        form->LoadObjLich(year, month, none);
        form->DrawNgay();
    }

    // Redraws the frame and the cells in a size mode.
    void Redraw(int mode) {
        form->SizeMode = mode;
        form->DrawCalendar();
        form->DrawNgay();
    }

    const shell::NgayREC& Rec(int i) const { return form->ListNgayREC[static_cast<size_t>(i)]; }

    COLORREF Pixel(double x, double y) const { return form->picCalendar.Point(x, y); }

    PlatformScope platform;
    std::unique_ptr<shell::frmCalendar> form;
};

}  // namespace testwin
