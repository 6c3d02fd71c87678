// A prepared main window driven like a user drives it: keys and characters
// into the focused control, focus changes, clicks on the grid and the banner.
// "Today" is fixed by the recording platform; the window stays hidden
// (focus, keys and drawing work the same).
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

#include "engine/textnum.h"
#include "forms/fonts.h"
#include "shell/frm_calendar.h"
#include "shell/start.h"
#include "drawn_colours.h"
#include "test_platform.h"

namespace testwin {

class NavTest : public testing::Test {
protected:
    void SetUp() override {
        forms::EnsureAbcFont();
        shell::InitTenThu();
        shell::InitTenThang();
    }

    void TearDown() override {
        SetShift(false);
        form.reset();
        Pump();
        shell::ReleaseToday();
    }

    // Fixes the system date, then creates and prepares the window.
    void Start(int y, int m, int d) {
        platform->TodayDate = forms::Date{y, m, d};
        shell::ReleaseToday();
        shell::InitToday();
        form = std::make_unique<shell::frmCalendar>();
        form->InitFormLoad();
        Pump();
    }

    // Gives a control the focus and lets the focus reactions run.
    void Focus(forms::WindowControl& c) {
        c.SetFocus();
        Pump();
    }

    // Characters typed into a window, each as WM_CHAR, then the reactions
    // that the typing posted.
    static void Type(HWND target, const std::string& chars) {
        for (char c : chars) SendMessageA(target, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1);
        Pump();
    }

    // Focuses a selector, selects its whole text and types over it.
    void TypeInto(forms::ComboBox& cbo, const std::string& chars) {
        Focus(cbo);
        SendMessageA(cbo.EditWindow(), EM_SETSEL, 0, -1);
        Type(cbo.EditWindow(), chars);
    }

    // Focuses a span box (which selects its text) and types over it.
    void TypeInto(forms::TextBox& box, const std::string& chars) {
        Focus(box);
        Type(box.hWnd(), chars);
    }

    // Enter in the focused control: the focus moves on, which commits.
    static void Enter() { Type(GetFocus(), "\r"); }

    // A key pressed in the focused window (with Shift held when asked).
    void Key(int vk, bool shift = false) {
        SetShift(shift);
        SendMessageA(GetFocus(), WM_KEYDOWN, static_cast<WPARAM>(vk), 1);
        SetShift(false);
        Pump();
    }

    static void SetShift(bool down) {
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[VK_SHIFT] = down ? 0x80 : 0;
        keys[VK_LSHIFT] = down ? 0x80 : 0;
        SetKeyboardState(keys);
    }

    // A click of `button` (MK_LBUTTON or MK_RBUTTON) in the middle of grid cell i.
    void ClickCell(int i, WPARAM button = MK_LBUTTON) {
        const shell::NgayREC& r = form->ListNgayREC[static_cast<size_t>(i)];
        const LPARAM at = MAKELPARAM(static_cast<int>((r.X1 + r.X2) / 2), static_cast<int>((r.Y1 + r.Y2) / 2));
        HWND h = form->picCalendar.hWnd();
        SendMessageA(h, button == MK_LBUTTON ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, button, at);
        SendMessageA(h, button == MK_LBUTTON ? WM_LBUTTONUP : WM_RBUTTONUP, 0, at);
        Pump();
    }

    void ClickBanner() {
        HWND h = form->picToday.hWnd();
        SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        Pump();
    }

    // The month the grid shows, "yyyy-mm".
    std::string Shown() const {
        return engine::FormatPad(form->NamDCurr, 4) + "-" + engine::FormatPad(form->ThangDCurr, 2);
    }

    // The grid index of day d of the shown month.
    int16_t CellOf(int d) const { return form->ColObjLichLoad->Item(shell::CellKey(d, form->ThangDCurr)).IndexInColl; }

    // The solar date of the focus day, "yyyy-mm-dd".
    std::string FocusDay() const {
        if (form->IndexFocus < 1) return "none";
        const auto& d = form->ColObjLichLoad->Item(form->IndexFocus);
        return engine::FormatPad(d.YearSC(), 4) + "-" + engine::FormatPad(d.MonthSC(), 2) + "-" +
               engine::FormatPad(d.DaySC(), 2);
    }

    std::string Span() const { return form->txtTuNam.Text() + "-" + form->txtDenNam.Text(); }

    // The item data of the selected entry of a selector, -1 for none.
    static int32_t Selected(const forms::ComboBox& cbo) {
        return cbo.ListIndex() == -1 ? -1 : cbo.ItemData(cbo.ListIndex());
    }

    // The fill of grid cell i, read beside its bottom-left corner (clear of
    // the focus frame and the texts).
    COLORREF Fill(int i) const {
        const shell::NgayREC& r = form->ListNgayREC[static_cast<size_t>(i)];
        return form->picCalendar.Point(r.X1 + 3, r.Y2 - 3);
    }

    int Loads() const { return form->LoadCount; }

    // A list entry's text: a blank, then the text.
    static std::string Entry(const std::string& text) {
        std::string e(1, ' ');
        e += text;
        return e;
    }

    PlatformScope platform;
    std::unique_ptr<shell::frmCalendar> form;
};

}  // namespace testwin
