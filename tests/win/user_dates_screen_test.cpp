// What the dialogs of the user's dates show, read from their pixels: every
// label, button and list cell against a rendering of the expected Unicode
// text in the control's own font, with no letter drawn as a missing glyph.
// The test command runs this under code pages 1252 and 1258.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "base/tcvn3.h"
#include "forms/text.h"
#include "forms/units.h"
#include "screen_support.h"
#include "userdates_win/date_entry_dialog.h"
#include "userdates_win/reminder_balloon.h"
#include "shell/start.h"
#include "userdates_win/user_dates_dialog.h"
#include "still_date_book.h"
#include "test_platform.h"
#include "winsvc_test_support.h"

namespace {

using screentest::Ink;
using testwin::Pump;

std::wstring W(std::u8string_view utf8) { return screentest::Utf16(screentest::Utf8(utf8)); }
std::string U8(std::u8string_view s) { return std::string(s.begin(), s.end()); }

using Book = testwin::StillDateBook;

// The ink of a caption as a control draws it: an '&' underlines the letter
// after it, unless the window hides access keys until Alt is pressed.
Ink CaptionInk(HWND hwnd, const std::wstring& caption) {
    const bool hide = (SendMessageW(hwnd, WM_QUERYUISTATE, 0, 0) & UISF_HIDEACCEL) != 0;
    screentest::Canvas canvas(1200, 80);
    HGDIOBJ old = SelectObject(canvas.Dc(), screentest::FontOfWindow(hwnd));
    SetBkMode(canvas.Dc(), TRANSPARENT);
    SetTextColor(canvas.Dc(), RGB(0, 0, 0));
    RECT r{8, 8, 1190, 78};
    DrawTextW(canvas.Dc(), caption.c_str(), -1, &r, DT_LEFT | DT_TOP | DT_SINGLELINE | (hide ? DT_HIDEPREFIX : 0));
    SelectObject(canvas.Dc(), old);
    return screentest::InkOf(screentest::Pixels{canvas.Width(), canvas.Height(), canvas.Pixels()}, 0xFFFFFF);
}

std::wstring WithoutAmpersand(std::wstring s) {
    for (size_t i = s.find(L'&'); i != std::wstring::npos; i = s.find(L'&', i)) s.erase(i, 1);
    return s;
}

void ExpectShows(HWND hwnd, const std::wstring& caption, const std::string& what) {
    const screentest::Pixels drawn = screentest::PrintOf(hwnd);
    // Buttons and check boxes draw a face and edges: the text lies inside.
    const RECT inside{3, 3, drawn.width - 3, drawn.height - 3};
    const uint32_t background = screentest::BackgroundOf(drawn, inside);
    const Ink expected = CaptionInk(hwnd, caption);
    EXPECT_TRUE(screentest::Contains(drawn, background, expected))
        << what << "\nexpected:\n" << screentest::Show(expected) << "drawn:\n"
        << screentest::Show(screentest::InkOf(drawn, background, inside));
    const std::wstring missing = screentest::MissingGlyphs(screentest::FontOfWindow(hwnd), WithoutAmpersand(caption));
    EXPECT_EQ(missing, L"") << what << ": " << screentest::Hex(missing);
    if (::testing::Test::HasFailure())
        screentest::SaveBmp(drawn, winsvc_test::ArtifactsDir() + "/user-dates-failed.bmp");
}

std::wstring WindowTextW(HWND hwnd) {
    std::wstring s(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    s.resize(static_cast<size_t>(GetWindowTextW(hwnd, s.data(), static_cast<int>(s.size()))));
    return s;
}

TEST(ScreenTextUserDates, TheListDialogReadsInVietnamese) {
    testwin::PlatformScope platform;
    Book book;
    userdates::UserDate gio;
    gio.name = U8(u8"Giỗ ông Nguyễn Ước");
    gio.day = 15;
    gio.month = 5;
    gio.year = 2014;
    userdates::UserDate birthday;
    birthday.name = U8(u8"Sinh nhật bé Thư");
    birthday.kind = userdates::Kind::SinhNhat;
    birthday.calendar = userdates::Calendar::Solar;
    birthday.day = 9;
    birthday.month = 6;
    book.dates = {gio, birthday};
    userdates_win::UserDatesDialog dialog(book, shell::YearLayouts());
    dialog.lstDates.ListIndex(-1);
    dialog.Show();
    Pump();
    EXPECT_EQ(WindowTextW(dialog.hWnd()), W(u8"Ngày giỗ và ngày kỷ niệm"));

    const struct {
        HWND hwnd;
        std::wstring text;
    } captions[] = {
        {dialog.cmdAdd.hWnd(), W(u8"&Thêm...")},
        {dialog.cmdEdit.hWnd(), W(u8"&Sửa...")},
        {dialog.cmdDelete.hWnd(), W(u8"&Xoá")},
        {dialog.cmdExport.hWnd(), W(u8"Xuất ra tệp .&ics...")},
        {dialog.lblRemind.hWnd(), W(u8"&Nhắc trước:")},
        {dialog.lblRemindUnit.hWnd(), W(u8"ngày (0: không nhắc)")},
        {dialog.cmdClose.hWnd(), W(u8"Đóng")},
    };
    for (const auto& c : captions) ExpectShows(c.hwnd, c.text, forms::WideToUtf8(c.text));

    // The cells of both rows, as the list draws them.
    const screentest::Pixels list = screentest::PrintOf(dialog.lstDates.hWnd());
    const uint32_t background = screentest::BackgroundOf(list);
    HFONT font = screentest::FontOfWindow(dialog.lstDates.hWnd());
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column) {
            const std::wstring text = screentest::Utf16(dialog.lstDates.Cell(row, column));
            const Ink expected = screentest::ReferenceInk(font, text);
            EXPECT_TRUE(screentest::Contains(list, background, expected))
                << dialog.lstDates.Cell(row, column) << "\nexpected:\n" << screentest::Show(expected);
            EXPECT_EQ(screentest::MissingGlyphs(font, text), L"") << dialog.lstDates.Cell(row, column);
        }
    screentest::SaveBmp(list, winsvc_test::ArtifactsDir() + "/user-dates-list-cp" + std::to_string(GetACP()) + ".bmp");
}

TEST(ScreenTextUserDates, TheEntryFormReadsInVietnamese) {
    testwin::PlatformScope platform;
    userdates::UserDate d;
    d.name = U8(u8"Bà ngoại");
    userdates_win::DateEntryDialog entry(base::tcvn3(u8"Thêm ngày"), d);
    entry.Show();
    Pump();
    EXPECT_EQ(WindowTextW(entry.hWnd()), W(u8"Thêm ngày"));
    const struct {
        HWND hwnd;
        std::wstring text;
    } captions[] = {
        {entry.lblName.hWnd(), W(u8"&Tên:")},
        {entry.lblKind.hWnd(), W(u8"&Loại:")},
        {entry.lblCalendar.hWnd(), W(u8"Lịc&h:")},
        {entry.lblDay.hWnd(), W(u8"N&gày:")},
        {entry.lblMonth.hWnd(), W(u8"Thá&ng:")},
        {entry.chkLeap.hWnd(), W(u8"Tháng nh&uận")},
        {entry.lblYear.hWnd(), W(u8"Nă&m (nếu biết):")},
        {entry.lblNote.hWnd(), W(u8"Ghi &chú:")},
        {entry.cmdOK.hWnd(), W(u8"Đồng ý")},
        {entry.cmdCancel.hWnd(), W(u8"Huỷ")},
        {entry.cboKind.hWnd(), W(u8"Giỗ")},
        {entry.cboCalendar.hWnd(), W(u8"Âm lịch")},
    };
    for (const auto& c : captions) ExpectShows(c.hwnd, c.text, forms::WideToUtf8(c.text));
    // The name as typed, in its edit field.
    const std::wstring name = W(u8"Bà ngoại");
    EXPECT_EQ(WindowTextW(entry.txtName.hWnd()), name);
    EXPECT_EQ(screentest::MissingGlyphs(screentest::FontOfWindow(entry.txtName.hWnd()), name), L"");
}

// Lines drawn one below the other, a font's height apart, as a tip draws
// them.
Ink BlockInk(HFONT font, const std::vector<std::string>& lines) {
    screentest::Canvas canvas(1200, 200);
    TEXTMETRICW metrics{};
    HGDIOBJ old = SelectObject(canvas.Dc(), font);
    GetTextMetricsW(canvas.Dc(), &metrics);
    SelectObject(canvas.Dc(), old);
    int y = 8;
    for (const std::string& line : lines) {
        screentest::DrawW(canvas, font, 8, y, screentest::Utf16(line));
        y += metrics.tmHeight;
    }
    return screentest::InkOf(screentest::Pixels{canvas.Width(), canvas.Height(), canvas.Pixels()}, 0xFFFFFF);
}

// The reminder's balloon: its title and every line whole, in the control's
// font and the bold copy of it that titles are drawn in.  The display-scale
// matrix runs this too: a title taller than the balloon's icon must not lose
// its top rows.
TEST(ScreenTextUserDates, TheRemindersBalloonReadsWhole) {
    testwin::PlatformScope platform;
    const HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 200, 200, 300, 100, nullptr, nullptr,
                                       nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    {
        userdates_win::ReminderBalloon balloon(owner);
        const std::wstring title = W(u8"Sắp đến");
        const std::vector<std::string> lines = {U8(u8"Giỗ ông Nguyễn Ước: còn 3 ngày"),
                                                U8(u8"Sinh nhật bé Thư (9 tuổi): hôm nay")};
        // Hanging below its point (the stem on top, as from the banner) and
        // standing above a point near the screen's foot (the stem below).
        const int screenFoot = GetSystemMetrics(SM_CYSCREEN) - 10;
        const int dpi = GetDeviceCaps(forms::ScreenDc(), LOGPIXELSY);
        for (const POINT anchor : {POINT{350, 300}, POINT{350, screenFoot}}) {
            SCOPED_TRACE("pointing at y=" + std::to_string(anchor.y));
            balloon.Show(anchor, screentest::Utf8(u8"Sắp đến"), lines, 20000);
            ASSERT_TRUE(winsvc_test::PumpUntil(3000, [&] { return balloon.Shown(); }));
            winsvc_test::PumpUntil(300);
            const screentest::Pixels drawn = screentest::PrintOf(balloon.hWnd());
            screentest::SaveBmp(drawn, winsvc_test::ArtifactsDir() + "/dpi" + std::to_string(dpi) + "-reminder-" +
                                           (anchor.y == 300 ? "below" : "above") + ".bmp");
            const uint32_t background = screentest::BackgroundOf(drawn);
            const HFONT font = screentest::FontOfWindow(balloon.hWnd());
            ASSERT_NE(font, nullptr);
            // The lines as one block: one line's descenders reach into the
            // next one's accents, so a line alone is not cut out clean.
            EXPECT_TRUE(screentest::Contains(drawn, background, BlockInk(font, lines))) << "the lines";
            for (const std::string& line : lines)
                EXPECT_EQ(screentest::MissingGlyphs(font, screentest::Utf16(line)), L"") << line;
            LOGFONTW bold{};
            ASSERT_NE(GetObjectW(font, sizeof bold, &bold), 0);
            bold.lfWeight = FW_BOLD;
            const HFONT titleFont = CreateFontIndirectW(&bold);
            EXPECT_TRUE(screentest::Contains(drawn, background, screentest::ReferenceInk(titleFont, title)))
                << "the title";
            DeleteObject(titleFont);
            balloon.Hide();
        }
    }
    DestroyWindow(owner);
}

}  // namespace
