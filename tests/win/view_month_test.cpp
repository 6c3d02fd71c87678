// The month view on a prepared main window: cell geometry, frame and header,
// the texts and colours of the cells in each size mode, the plain and
// selected looks with the focus frame, today's cell, the banner, the missing
// font, and GDI objects over many month changes.  Texts are read from the
// picture boxes' draw logs, colours from their images.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/tcvn3.h"
#include "print_log.h"
#include "view_fixture.h"

namespace {

using base::tcvn3;
using testwin::CalendarTest;
using testwin::DrawnText;
using testwin::GridGround;
using testwin::SelectedFill;

constexpr COLORREF kBlueRef = RGB(0, 0, 255);
constexpr COLORREF kBlackRef = RGB(0, 0, 0);
constexpr COLORREF kLightGreyRef = RGB(224, 224, 224);
constexpr COLORREF kDarkRedRef = RGB(128, 0, 0);
constexpr COLORREF kYellowRef = RGB(255, 255, 0);
constexpr COLORREF kHeaderYellowRef = RGB(255, 255, 192);

using ViewGeometry = CalendarTest;

TEST_F(ViewGeometry, A282By206GridHas40By30CellsTwoPixelsInsideTheLines) {
    form->picCalendar.Move(3, 30, 282, 206);
    Redraw(form->SizeMode);
    EXPECT_EQ(form->CellWidth, 40);
    EXPECT_EQ(form->CellHeight, 30);
    EXPECT_EQ(Rec(1).X1, 2);
    EXPECT_EQ(Rec(1).Y1, 26);
    EXPECT_EQ(Rec(1).X2, 38);
    EXPECT_EQ(Rec(1).Y2, 52);
    EXPECT_EQ(Rec(42).X1, 242);
    EXPECT_EQ(Rec(42).Y1, 176);
    EXPECT_EQ(Rec(42).X2, 278);
    EXPECT_EQ(Rec(42).Y2, 202);
    EXPECT_EQ(form->TinhLeftNgay(14), 242);
    EXPECT_EQ(form->TinhTopNgay(14), 56);

    // The frame: outer black border, the header band, and each dark grid
    // line with its light line beside it.
    EXPECT_EQ(Pixel(0, 100), kBlackRef);
    EXPECT_EQ(Pixel(10, 10), kHeaderYellowRef);
    EXPECT_EQ(Pixel(100, 24), kBlackRef);
    EXPECT_EQ(Pixel(100, 25), kLightGreyRef);
    EXPECT_EQ(Pixel(40, 100), kBlackRef);
    EXPECT_EQ(Pixel(41, 100), kLightGreyRef);
    EXPECT_EQ(Pixel(100, 54), kBlackRef);
    EXPECT_EQ(Pixel(100, 55), kLightGreyRef);
    // A plain cell is filled corner to corner, the lines stay around it.
    const COLORREF info = GetSysColor(COLOR_INFOBK);
    EXPECT_EQ(Pixel(42 + 0, 56 + 0), info);
    EXPECT_EQ(Pixel(78, 82), info);
}

TEST_F(ViewGeometry, APaneOf387By274GivesA380By218GridAt3By30InSizeMode3) {
    form->picCalendarNen.Move(10, 10, 389 * 15, 276 * 15);  // a one-pixel edge all round
    ASSERT_EQ(form->picCalendarNen.ScaleWidth(), 387);
    ASSERT_EQ(form->picCalendarNen.ScaleHeight(), 274);
    EXPECT_EQ(form->picControlCLD.Height(), 24);
    EXPECT_EQ(form->picCalendar.Width(), 380);
    EXPECT_EQ(form->picCalendar.Height(), 218);
    EXPECT_EQ(form->picCalendar.Left(), 3);
    EXPECT_EQ(form->picCalendar.Top(), 30);
    EXPECT_EQ(form->SizeMode, 3);
    form->DrawCalendar();
    EXPECT_EQ(form->CellWidth, 54);
    EXPECT_EQ(form->CellHeight, 32);

    // The rest of the bar: selectors flush right, the slider pane below it.
    EXPECT_EQ(form->picControlCLD.Left(), 3);
    EXPECT_EQ(form->picControlCLD.Width(), 381);
    EXPECT_EQ(form->cboNam.Width(), 55 * 15);
    EXPECT_EQ(form->cboThang.Width(), 105 * 15);
    EXPECT_EQ(form->cboNam.Left(), form->picControlCLD.ScaleWidth() - 55 * 15 - 3);  // 3 twips
    EXPECT_EQ(form->cboThang.Left() + form->cboThang.Width(), form->cboNam.Left());
    EXPECT_EQ(form->picToday.Height(), 14);
    EXPECT_EQ(form->picProgress.Left(), 3);
    EXPECT_EQ(form->picProgress.Top(), 28);
    EXPECT_EQ(form->picProgress.Width(), 387 - 3 - 10);
    EXPECT_EQ(form->picProgress.Height(), 22);
}

TEST_F(ViewGeometry, SizeModeFollowsTheGridsSize) {
    struct Case {
        int w, h, mode;
    } cases[] = {
        {282, 242, 2}, {408, 242, 1}, {408, 229, 3}, {232, 300, 3}, {233, 230, 2},
        {399, 230, 2}, {400, 230, 1}, {600, 229, 3}, {282, 206, 3},
    };
    for (const Case& c : cases) {
        form->picCalendar.Move(3, 30, c.w, c.h);
        EXPECT_EQ(form->SizeMode, c.mode) << c.w << " x " << c.h;
    }
}

TEST_F(ViewGeometry, TheWindowSnapsBackIntoItsSizeLimits) {
    struct Case {
        double w, h, wantW, wantH;
    } cases[] = {
        {3000, 3000, 3975, 3600}, {10000, 8000, 9120, 7005}, {6000, 4995, 6000, 4995}, {3975, 7005, 3975, 7005},
    };
    for (const Case& c : cases) {
        form->Move(form->Left(), form->Top(), c.w, c.h);
        EXPECT_EQ(form->Width(), c.wantW) << c.w << " x " << c.h;
        EXPECT_EQ(form->Height(), c.wantH) << c.w << " x " << c.h;
        EXPECT_EQ(form->picCalendarNen.Width(), c.wantW - 150);
        EXPECT_EQ(form->picCalendarNen.Height(), c.wantH - 440);
    }
}

// --- Texts -------------------------------------------------------------------

class ViewTexts : public CalendarTest {
protected:
    // The solar and lunar texts of cell i as drawn in size mode `mode`.
    std::vector<forms_test::DrawRecord> CellTexts(int i, int mode) {
        form->SizeMode = mode;
        form->DrawCalendar();
        forms_test::PrintLog log(form->picCalendar);
        form->PrintNgay(static_cast<int16_t>(i), 0);
        return log.Records;
    }
};

TEST_F(ViewTexts, CellTextsFollowTheSizeMode) {
    Show(2020, 5);  // 1 May 2020 is a Friday: cell 5; 27 April is cell 1
    struct Case {
        int cell, mode;
        std::string solar, lunar;
    } cases[] = {
        // The first cell names its lunar month although its day is not 1.
        {1, 1, "27", tcvn3(u8"5/4 đ")},
        {1, 2, "27", tcvn3(u8"5/4 đ")},
        {1, 3, "27", "5/4"},
        // Day 1 of the solar month carries the month, except in the small view.
        {5, 1, "1-5", "9"},
        {5, 2, "1-5", "9"},
        {5, 3, "1", "9"},
        // 23 May 2020: the first day of a short leap fourth month.
        {27, 1, "23", "1/4 th N"},
        {27, 2, "23", "1/4 tn"},
        {27, 3, "23", "1/4"},
        {28, 1, "24", "2"},
    };
    for (const Case& c : cases) {
        const auto log = CellTexts(c.cell, c.mode);
        ASSERT_EQ(log.size(), 2u) << "cell " << c.cell << " mode " << c.mode;
        EXPECT_EQ(log[0].Text, c.solar) << "cell " << c.cell << " mode " << c.mode;
        EXPECT_EQ(log[1].Text, c.lunar) << "cell " << c.cell << " mode " << c.mode;
    }

    Show(2020, 6);  // 21 June 2020: the first day of a full fifth month, not leap
    EXPECT_EQ(CellTexts(28, 1)[1].Text, tcvn3(u8"1/5 đ"));
    EXPECT_EQ(CellTexts(28, 2)[1].Text, tcvn3(u8"1/5 đ"));
    EXPECT_EQ(CellTexts(28, 3)[1].Text, "1/5");
}

TEST_F(ViewTexts, FontsAndPlacesFollowTheSizeMode) {
    Show(2020, 5);
    struct Case {
        int mode;
        const char* dayFont;
        double daySize;
        bool dayBold;
        const char* lunarFont;
        double dx, dy, margin, lift;
    } cases[] = {
        {1, "ABC Sans Serif", 10, true, "ABC Sans Serif", 4, 2, 8, 2},
        {2, "ABC Sans Serif", 10, true, "ABC Sans Serif", 3, 1, 7, 1},
        {3, "ABC Sans Serif", 8, false, "Small Fonts", 1, 0, 5, -1},
    };
    auto& p = form->picCalendar;
    for (const Case& c : cases) {
        const auto log = CellTexts(27, c.mode);
        ASSERT_EQ(log.size(), 2u);
        const shell::NgayREC& r = Rec(27);
        EXPECT_EQ(log[0].Font.Name, c.dayFont);
        EXPECT_EQ(log[0].Font.Size, c.daySize);
        EXPECT_EQ(log[0].Font.Bold, c.dayBold);
        EXPECT_EQ(log[0].X, r.X1 + c.dx);
        EXPECT_EQ(log[0].Y, r.Y1 + c.dy);
        EXPECT_EQ(log[1].Font.Name, c.lunarFont);
        EXPECT_EQ(log[1].Font.Size, 6);
        EXPECT_FALSE(log[1].Font.Bold);
        // The lunar text ends flush right, its margin left of the cell's edge,
        // and sits the lift above the bottom.
        p.FontName(c.lunarFont);
        p.FontSize(6);
        p.FontBold(false);
        EXPECT_EQ(log[1].X + p.TextWidth(log[1].Text), r.X1 + form->CellWidth - c.margin) << "mode " << c.mode;
        EXPECT_EQ(log[1].Y + p.TextHeight("2"), r.Y2 - c.lift) << "mode " << c.mode;
    }
}

TEST_F(ViewTexts, TheHeaderNamesMondayToSundayWithWeekendColours) {
    const std::vector<std::string> full = {tcvn3(u8"Thứ Hai"), tcvn3(u8"Thứ Ba"),  tcvn3(u8"Thứ Tư"),
                                           tcvn3(u8"Thứ Năm"), tcvn3(u8"Thứ Sáu"), tcvn3(u8"Thứ Bảy"),
                                           tcvn3(u8"Chủ Nhật")};
    const std::vector<std::string> shortNames = {"Hai", "Ba", tcvn3(u8"Tư"), tcvn3(u8"Năm"), tcvn3(u8"Sáu"),
                                                 tcvn3(u8"Bảy"), "CN"};
    const std::vector<std::string> tiny = {"T2", "T3", "T4", "T5", "T6", "T7", "CN"};
    struct Case {
        int mode;
        const std::vector<std::string>* names;
        double size;
    } cases[] = {{1, &full, 10}, {2, &shortNames, 10}, {3, &tiny, 8}};
    auto& p = form->picCalendar;
    for (const Case& c : cases) {
        form->SizeMode = c.mode;
        std::vector<forms_test::DrawRecord> drawn;
        {
            forms_test::PrintLog log(p);
            form->DrawCalendar();
            drawn = log.Records;
        }
        ASSERT_EQ(drawn.size(), 7u);
        for (size_t k = 0; k < 7; ++k) {
            EXPECT_EQ(drawn[k].Text, (*c.names)[k]) << "mode " << c.mode << " column " << k + 1;
            EXPECT_EQ(drawn[k].Font.Size, c.size);
            EXPECT_FALSE(drawn[k].Font.Bold);
            EXPECT_EQ(drawn[k].Color, DrawnText(k == 5 ? shell::kBlue : k == 6 ? shell::kRed : shell::kBlack,
                                                shell::kHeaderYellow));
            // Each name is centred in its column.
            p.FontName("ABC Sans Serif");
            p.FontSize(c.size);
            const double w = p.TextWidth(drawn[k].Text);
            const double left = static_cast<double>(k) * form->CellWidth + 2;
            EXPECT_NEAR(drawn[k].X + w / 2, left + (form->CellWidth - 2) / 2, 1.0);
        }
    }
}

// --- Colours and looks -----------------------------------------------------

class ViewLooks : public CalendarTest {
protected:
    void SetUp() override {
        CalendarTest::SetUp();
        form->picCalendar.Move(3, 30, 282, 242);
        Redraw(form->SizeMode);
    }

    // Text colours drawn into cell i by the given paint sequence.
    std::vector<COLORREF> TextColours(int i, double override) {
        forms_test::PrintLog log(form->picCalendar);
        form->PrintNgay(static_cast<int16_t>(i), override);
        std::vector<COLORREF> colours;
        for (const auto& r : log.Records) colours.push_back(r.Color);
        return colours;
    }

    // How many pixels of cell i's fill rectangle have colour c.
    int PixelsOf(int i, COLORREF c) const {
        int n = 0;
        for (double x = Rec(i).X1; x <= Rec(i).X2; ++x)
            for (double y = Rec(i).Y1; y <= Rec(i).Y2; ++y) n += Pixel(x, y) == c;
        return n;
    }

    // Pixels of the fill rectangle's outline that differ from colour c.
    int OutlineNot(int i, COLORREF c) const {
        const shell::NgayREC& r = Rec(i);
        int n = 0;
        for (double x = r.X1; x <= r.X2; ++x) n += (Pixel(x, r.Y1) != c) + (Pixel(x, r.Y2) != c);
        for (double y = r.Y1; y <= r.Y2; ++y) n += (Pixel(r.X1, y) != c) + (Pixel(r.X2, y) != c);
        return n;
    }
};

TEST_F(ViewLooks, PlainCellsColourWeekendsNeighboursAndToday) {
    // June 2026: the 1st is a Monday (cell 8), today the 8th (cell 15).
    ASSERT_EQ(form->IndexToday, 15);
    const COLORREF info = GridGround();
    const COLORREF grey = DrawnText(forms::SystemColor(COLOR_INACTIVECAPTION), info);
    const COLORREF red = DrawnText(shell::kRed, info);
    struct Case {
        int cell;
        COLORREF text, fill;
    } cases[] = {
        {16, kBlackRef, info},      {13, kBlueRef, info},   {14, red, info},
        {6, grey, info},            {7, grey, info},        {40, grey, info},
        {15, kLightGreyRef, kDarkRedRef},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextColours(c.cell, 0), (std::vector<COLORREF>{c.text, c.text})) << "cell " << c.cell;
        EXPECT_EQ(Pixel(Rec(c.cell).X1, Rec(c.cell).Y1), c.fill) << "cell " << c.cell;
        EXPECT_EQ(Pixel(Rec(c.cell).X2, Rec(c.cell).Y2), c.fill) << "cell " << c.cell;
    }
    // The texts really are there in those colours.
    EXPECT_GT(PixelsOf(13, kBlueRef), 5);
    EXPECT_GT(PixelsOf(14, red), 5);
    EXPECT_GT(PixelsOf(15, kLightGreyRef), 5);
}

TEST_F(ViewLooks, TheSelectedLookFillsWithHighlightAndWritesYellowExceptGreyAndToday) {
    const COLORREF highlight = SelectedFill();
    const COLORREF grey = DrawnText(forms::SystemColor(COLOR_INACTIVECAPTION), highlight);
    struct Case {
        int cell;
        COLORREF text, fill;
    } cases[] = {{16, kYellowRef, highlight}, {13, kYellowRef, highlight}, {6, grey, highlight},
                 {15, kLightGreyRef, kDarkRedRef}};
    for (const Case& c : cases) {
        form->FillNgay(static_cast<int16_t>(c.cell), 1);
        EXPECT_EQ(TextColours(c.cell, 65535), (std::vector<COLORREF>{c.text, c.text})) << "cell " << c.cell;
        EXPECT_EQ(OutlineNot(c.cell, c.fill), 0) << "cell " << c.cell << ": no frame without the focus";
    }
    EXPECT_GT(PixelsOf(16, kYellowRef), 5);

    // A value other than 0 or 1 draws nothing.
    form->FillNgay(17, 2);
    EXPECT_EQ(PixelsOf(17, highlight), 0);

    // DrawNgay paints every cell plain again.
    form->DrawNgay();
    EXPECT_EQ(PixelsOf(16, highlight), 0);
    EXPECT_EQ(PixelsOf(16, kYellowRef), 0);
}

TEST_F(ViewLooks, TheFocusFrameIsDrawnWithTheFocusAndGoesWhenItIsLost) {
    const COLORREF highlight = SelectedFill();
    form->flagFocus = -1;
    form->IndexFocus = 16;
    form->FillNgay(16, 1);
    form->PrintNgay(16, 65535);
    EXPECT_GT(OutlineNot(16, highlight), 20) << "no dotted frame";
    form->DrawFocusDay(16);
    EXPECT_EQ(OutlineNot(16, highlight), 0) << "a second frame removes the first";
    form->DrawFocusDay(16);

    // Losing the focus keeps the selected fill and yellow texts, drops the frame.
    std::vector<forms_test::DrawRecord> drawn;
    {
        forms_test::PrintLog log(form->picCalendar);
        form->OnPicCalendarLostFocus();
        drawn = log.Records;
    }
    EXPECT_EQ(form->flagFocus, 0);
    EXPECT_EQ(OutlineNot(16, highlight), 0);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].Color, kYellowRef);

    // Today's cell keeps its dark red fill, with the frame while focused.
    form->flagFocus = -1;
    form->FillNgay(15, 1);
    EXPECT_GT(OutlineNot(15, kDarkRedRef), 20);
    EXPECT_GT(PixelsOf(15, kDarkRedRef), 100);
}

TEST_F(ViewLooks, LosingTheFocusWithNoFocusDayChangesNothing) {
    form->IndexFocus = 0;
    form->flagFocus = -1;
    std::vector<COLORREF> before;
    for (int i = 1; i <= 42; ++i) before.push_back(Pixel(Rec(i).X1, Rec(i).Y1));
    {
        forms_test::PrintLog log(form->picCalendar);
        form->OnPicCalendarLostFocus();
        EXPECT_TRUE(log.Records.empty());
    }
    EXPECT_EQ(form->flagFocus, 0);
    for (int i = 1; i <= 42; ++i) EXPECT_EQ(Pixel(Rec(i).X1, Rec(i).Y1), before[static_cast<size_t>(i - 1)]);
}

// --- The model ------------------------------------------------------------

using ViewModel = CalendarTest;

TEST_F(ViewModel, LoadingMarksTodayOnlyInTheCurrentMonth) {
    // InitFormLoad showed June 2026 with today, the 8th, in cell 15.
    EXPECT_EQ(form->NamDCurr, 2026);
    EXPECT_EQ(form->ThangDCurr, 6);
    EXPECT_EQ(form->IndexToday, 15);
    EXPECT_EQ(form->IndexFocus, 15);
    int marked = 0;
    for (int i = 1; i <= 42; ++i) marked += Rec(i).IsToday != 0;
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(Rec(15).IsToday, -1);

    Show(2026, 7);
    EXPECT_EQ(form->IndexToday, 0);
    EXPECT_EQ(Rec(15).IsToday, 0);
    EXPECT_EQ(Pixel(Rec(15).X1, Rec(15).Y1), GetSysColor(COLOR_INFOBK)) << "the old mark stays painted";

    Show(2026, 6);
    EXPECT_EQ(form->IndexToday, 15);
    EXPECT_EQ(Pixel(Rec(15).X1, Rec(15).Y1), kDarkRedRef);
}

TEST_F(ViewModel, LoadTurnsADayIntoItsGridIndex) {
    struct Case {
        int year, month;
        int16_t day, index;
    } cases[] = {{2026, 2, 1, 7}, {2026, 6, 1, 8}, {2026, 6, 30, 37}, {2026, 3, 0, 0}, {1582, 10, 15, 12}};
    for (const Case& c : cases) {
        int16_t d = c.day;
        form->LoadObjLich(c.year, c.month, d);
        EXPECT_EQ(d, c.index) << c.year << "-" << c.month << "-" << c.day;
        ASSERT_EQ(form->ColObjLichLoad->Count(), 42);
    }
}

TEST_F(ViewModel, WhenTheEngineBuildsNoGridThePreviousMonthStays) {
    Show(2026, 3);
    const auto previous = form->ColObjLichLoad;
    int16_t d = 5;
    form->LoadObjLich(2026, 0, d);  // the engine reports the missing month itself
    EXPECT_EQ(platform->Boxes.size(), 1u);
    EXPECT_EQ(form->ColObjLichLoad, previous);
    EXPECT_EQ(form->NamDCurr, 2026);
    EXPECT_EQ(form->ThangDCurr, 3);
    EXPECT_EQ(d, 0);
    form->DrawNgay();  // draws the month still loaded
}

TEST_F(ViewModel, TheEndsOfTheCalendarHaveBlankCellsWithoutTexts) {
    for (auto [year, month] : {std::pair{1, 1}, std::pair{2049, 12}}) {
        Show(year, month);
        auto& p = form->picCalendar;
        int blank = 0;
        for (int16_t i = 1; i <= 42; ++i) {
            size_t drawn = 0;
            {
                forms_test::PrintLog log(p);
                form->PrintNgay(i, 0);
                drawn = log.Records.size();
            }
            const bool isBlank = form->ColObjLichLoad->Item(i).DaySC() == 0;
            blank += isBlank;
            EXPECT_EQ(drawn, isBlank ? 0u : 2u) << year << " cell " << i;
            // A blank cell is still filled.
            EXPECT_EQ(Pixel(Rec(i).X1, Rec(i).Y1), GetSysColor(COLOR_INFOBK)) << year << " cell " << i;
        }
        EXPECT_GT(blank, 0) << year;
    }
}

// --- The banner -------------------------------------------------------------

using ViewBanner = CalendarTest;

TEST_F(ViewBanner, TheBannerWritesTodayInBothCalendarsByTheSizeMode) {
    struct Case {
        int y, m, d, mode;
        std::string bold, plain;
    } cases[] = {
        // 22 March 2023: the first day of a short leap second month.
        {2023, 3, 22, 1, tcvn3(u8"Thứ Tư 22-03-2023"), tcvn3(u8",  1 tháng 2 (Nhuận, thiếu) Quí Mão")},
        {2023, 3, 22, 2, tcvn3(u8"Thứ Tư 22-03-2023"), tcvn3(u8",  1 tháng 2 (Nh, th) Quí Mão")},
        {2023, 3, 22, 3, "22-03-2023", tcvn3(u8",  1 tháng 2 (N, t) ")},
        // 8 June 2026: a short month, not leap.
        {2026, 6, 8, 1, tcvn3(u8"Thứ Hai 08-06-2026"), tcvn3(u8",  23 tháng 4 (thiếu) Bính Ngọ")},
        {2026, 6, 8, 3, "08-06-2026", tcvn3(u8",  23 tháng 4 (t) ")},
        // 21 June 2020: a full month, not leap.
        {2020, 6, 21, 1, tcvn3(u8"Chủ Nhật 21-06-2020"), tcvn3(u8",  1 tháng 5 (đủ) Canh Tí")},
        {2020, 6, 21, 2, tcvn3(u8"Chủ Nhật 21-06-2020"), tcvn3(u8",  1 tháng 5 (đủ) Canh Tí")},
        {2020, 6, 21, 3, "21-06-2020", tcvn3(u8",  1 tháng 5 (đ) ")},
    };
    auto& p = form->picToday;
    for (const Case& c : cases) {
        SetToday(c.y, c.m, c.d);
        form->SizeMode = c.mode;
        std::vector<forms_test::DrawRecord> drawn;
        {
            forms_test::PrintLog log(p);
            form->DrawToday();
            drawn = log.Records;
        }
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(base::tcvn3_to_utf8(drawn[0].Text), base::tcvn3_to_utf8(c.bold));
        EXPECT_EQ(base::tcvn3_to_utf8(drawn[1].Text), base::tcvn3_to_utf8(c.plain));
        EXPECT_TRUE(drawn[0].Font.Bold);
        EXPECT_FALSE(drawn[1].Font.Bold);
        EXPECT_EQ(drawn[0].X, 2);
        EXPECT_EQ(drawn[0].Color, kDarkRedRef);
        // The plain part starts right after the bold part, measured in bold.
        p.FontBold(true);
        EXPECT_EQ(drawn[1].X, p.TextWidth(c.bold) + 2);
        p.FontBold(false);
    }
}

TEST_F(ViewBanner, TheBannerSitsFourPixelsAboveThePanesBottomAfterEveryResize) {
    for (double h : {4590.0, 6000.0, 7005.0}) {
        form->Height(h);
        form->OnPaint();
        const double sh = form->picCalendarNen.ScaleHeight();
        EXPECT_EQ(form->picToday.Top(), sh - 14 - 4);
        EXPECT_EQ(form->picToday.Left(), 4);
        EXPECT_EQ(form->picToday.Width(), form->picCalendarNen.ScaleWidth() - 8);
    }
}

// --- Missing font, painting, resources -----------------------------------

TEST(ViewMissingFont, TheMessageShowsOncePerFrameAndTheGridStaysWithoutFrame) {
    testwin::PlatformScope platform;
    forms::EnsureAbcFont();
    shell::InitTenThu();
    shell::InitTenThang();
    shell::InitToday();
    forms::SimulateMissingAbcFont(true);
    shell::frmCalendar form;
    form.InitFormLoad();
    ASSERT_EQ(platform->Boxes.size(), 1u);
    EXPECT_EQ(platform->Boxes[0].Text, "Can cai dat font 'ABC Sans Serif' truoc khi chay chuong trinh!");
    EXPECT_EQ(platform->Boxes[0].Style, 16u);  // critical icon, OK button
    EXPECT_EQ(platform->Boxes[0].Title, "");   // the application's title
    EXPECT_EQ(form.picCalendar.Tag, "");

    // Paint draws only the banner now; no header, no grid lines.
    forms_test::PrintLog todayLog(form.picToday);
    form.OnPaint();
    EXPECT_EQ(platform->Boxes.size(), 1u);
    EXPECT_EQ(todayLog.Records.size(), 2u);
    EXPECT_NE(form.picCalendar.Point(form.CellWidth, 100), RGB(0, 0, 0));

    // Each further frame drawing reports it again and writes no weekday name;
    // with the font back the frame is drawn and marked.
    forms_test::PrintLog calendarLog(form.picCalendar);
    form.DrawCalendar();
    EXPECT_EQ(platform->Boxes.size(), 2u);
    EXPECT_TRUE(calendarLog.Records.empty());
    forms::SimulateMissingAbcFont(false);
    form.DrawCalendar();
    EXPECT_EQ(platform->Boxes.size(), 2u);
    EXPECT_EQ(form.picCalendar.Tag, "1");
    shell::ReleaseToday();
}

TEST_F(ViewModel, PaintRedrawsTheWholeViewWithoutNewGdiObjects) {
    auto cycle = [&](int n) {
        const int year = 2000 + n % 30;
        const int month = n % 12 + 1;
        Show(year, month);
        form->FillNgay(static_cast<int16_t>(n % 42 + 1), 1);
        form->PrintNgay(static_cast<int16_t>(n % 42 + 1), 65535);
        form->SizeMode = n % 3 + 1;
        form->OnPaint();
        if (n % 25 == 0) form->Width(4500 + (n % 4) * 800);
    };
    for (int n = 0; n < 10; ++n) cycle(n);
    const long gdi = testwin::GdiObjectsInUse();
    const long windows = testwin::WindowsOfThread();
    for (int n = 10; n < 400; ++n) cycle(n);
    EXPECT_EQ(testwin::GdiObjectsInUse(), gdi);
    EXPECT_EQ(testwin::WindowsOfThread(), windows);
}

}  // namespace
