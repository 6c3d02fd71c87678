// The main window at the display's scale.  The test command runs the DpiMatrix
// tests with the other Win32 tests at 96 DPI and again at 120, 144 and 192 DPI
// (the prefix's LogPixels set before the run; OSKADEL_TEST_DPI names the DPI
// the run must see).  In the three size modes, at their narrowest and widest
// window, every text fits its control, cell or pane (its ink, measured from
// the pixels, stays inside the drawn box, or matches a reference rendering of
// the same text), the grid lines fall where the layout puts them, and the
// year selector shows the whole year.  Screenshots of every case go to
// artifacts/dpi<DPI>-*.bmp.
#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "base/rounding.h"
#include "forms/fonts.h"
#include "forms/text.h"
#include "shell/frm_calendar.h"
#include "shell/start.h"
#include "test_platform.h"
#include "view/size_modes.h"
#include "winsvc/frm_about.h"
#include "winsvc_test_support.h"

namespace {

using base::Nearest;
using forms::ScalePx;
using testwin::Cat;

// A copy of some pixels, as 0x00BBGGRR like COLORREF.
struct Pixels {
    int w = 0, h = 0;
    std::vector<COLORREF> px;
    COLORREF At(int x, int y) const { return px[static_cast<size_t>(y) * static_cast<size_t>(w) + x]; }
};

Pixels Grab(HDC dc, int x, int y, int w, int h) {
    Pixels out;
    if (w <= 0 || h <= 0) return out;
    out.w = w;
    out.h = h;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP dib = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, w, h, dc, x, y, SRCCOPY);
    GdiFlush();
    const auto* p = static_cast<const uint32_t*>(bits);
    out.px.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (size_t i = 0; i < out.px.size(); ++i) {
        const uint32_t v = p[i];  // 0x00RRGGBB
        out.px[i] = RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    SelectObject(mem, old);
    DeleteObject(dib);
    DeleteDC(mem);
    return out;
}

Pixels GrabPicture(forms::PictureBox& p) { return Grab(p.hDC(), 0, 0, p.ImageSize().cx, p.ImageSize().cy); }

// The bounding box of the pixels of a rectangle that are not `ground`;
// empty (right < left) when there are none.
RECT Ink(const Pixels& p, const RECT& r, COLORREF ground) {
    RECT box{r.right, r.bottom, r.left - 1, r.top - 1};
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x)
            if (p.At(x, y) != ground) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x);
                box.bottom = std::max<LONG>(box.bottom, y);
            }
    return box;
}

bool Empty(const RECT& r) { return r.right < r.left; }

std::string Show(const RECT& r) { return Cat("(", r.left, ",", r.top, ")-(", r.right, ",", r.bottom, ")"); }

// How many pixels of each column are not `ground`, from the first column with
// any to the last: the text's shape, wherever it stands.
std::vector<int> InkColumns(const Pixels& p, COLORREF ground) {
    std::vector<int> cols(static_cast<size_t>(p.w), 0);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            if (p.At(x, y) != ground) ++cols[static_cast<size_t>(x)];
    size_t a = 0, b = cols.size();
    while (a < b && cols[a] == 0) ++a;
    while (b > a && cols[b - 1] == 0) --b;
    return std::vector<int>(cols.begin() + static_cast<ptrdiff_t>(a), cols.begin() + static_cast<ptrdiff_t>(b));
}

// What a window paints of its client area (WM_PRINTCLIENT), whether or not
// it is on the screen.
Pixels PrintClient(HWND h) {
    RECT rc;
    GetClientRect(h, &rc);
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, rc.right, rc.bottom);
    HGDIOBJ old = SelectObject(mem, bmp);
    FillRect(mem, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SendMessageW(h, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT | PRF_ERASEBKGND);
    Pixels out = Grab(mem, 0, 0, rc.right, rc.bottom);
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return out;
}

// An edit field shows its whole text: its ink has the shape of the same text
// in an edit field of the same font with room to spare (the same text engine
// lays both out).
void ExpectWholeText(HWND edit, const char* what) {
    ASSERT_TRUE(edit) << what;
    // A combo box's field shows its selection even without the focus.
    SendMessageW(edit, EM_SETSEL, 0, 0);
    const Pixels shown = PrintClient(edit);
    ASSERT_GT(shown.w, 2) << what;
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));

    RECT rc;
    GetClientRect(edit, &rc);
    HWND host = winsvc_test::CreatePlainWindow("reference", WS_POPUP, 0, 0, rc.right * 4, rc.bottom * 2);
    HWND wide = CreateWindowExW(0, L"EDIT", text.c_str(), WS_CHILD | WS_VISIBLE | ES_LEFT | ES_AUTOHSCROLL, 0, 0,
                                rc.right * 4, rc.bottom * 2, host, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(wide, WM_SETFONT, SendMessageW(edit, WM_GETFONT, 0, 0), FALSE);
    SendMessageW(wide, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                 SendMessageW(edit, EM_GETMARGINS, 0, 0));
    const Pixels reference = PrintClient(wide);
    DestroyWindow(host);

    const std::vector<int> want = InkColumns(reference, reference.At(reference.w - 1, reference.h / 2));
    ASSERT_FALSE(want.empty()) << what << ": the reference draws nothing";
    const std::vector<int> got = InkColumns(shown, shown.At(shown.w - 1, shown.h / 2));
    EXPECT_EQ(got, want) << what << ": its " << text.size() << " characters are not shown whole (" << got.size()
                         << " of " << want.size() << " ink columns)";
}

// The size of the ink of a TCVN3 text drawn alone in a font, with room to
// spare: what a box must show of it.
SIZE ReferenceInk(const forms::FontDesc& font, const std::string& text) {
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    const forms::UniqueFont f = forms::CreateFontFor(font);
    SIZE extent = {};
    HGDIOBJ oldFont = SelectObject(mem, f.get());
    // Through the program's text boundary, as the window draws it.
    const std::wstring wide = forms::ToWide(text, forms::TextFaceOf(font.Name));
    GetTextExtentPoint32W(mem, wide.data(), static_cast<int>(wide.size()), &extent);
    const int w = extent.cx * 2 + 20, h = extent.cy * 2 + 20;
    HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ oldBmp = SelectObject(mem, bmp);
    const RECT all{0, 0, w, h};
    FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(mem, TRANSPARENT);
    SetTextColor(mem, RGB(0, 0, 0));
    TextOutW(mem, 10, 10, wide.data(), static_cast<int>(wide.size()));
    const Pixels p = Grab(mem, 0, 0, w, h);
    SelectObject(mem, oldBmp);
    SelectObject(mem, oldFont);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    const RECT ink = Ink(p, RECT{0, 0, w - 1, h - 1}, RGB(255, 255, 255));
    return SIZE{ink.right - ink.left + 1, ink.bottom - ink.top + 1};
}

class DpiMatrix : public testing::Test {
protected:
    void SetUp() override {
        if (const char* want = std::getenv("OSKADEL_TEST_DPI")) {
            ASSERT_EQ(forms::ScreenDpi(), std::atoi(want)) << "the prefix's LogPixels did not take effect";
        }
        dpi = forms::ScreenDpi();
        platform->TodayDate = {2026, 6, 8};
        shell::Main();
        form = shell::MainForm();
        ASSERT_TRUE(form && form->Visible());
        SetForegroundWindow(form->hWnd());
        form->picCalendar.SetFocus();
        Settle();
    }

    void TearDown() override {
        if (form && form->Loaded()) SendMessageA(form->hWnd(), WM_CLOSE, 0, 0);
        EXPECT_TRUE(platform->Boxes.empty());
    }

    void Settle() { winsvc_test::PumpUntil(150); }

    // Sets the window's outer size in pixels, at the screen's top left so
    // that a screenshot sees all of it, and returns the size mode.
    int SizeTo(int w, int h) {
        const double t = forms::TwipsPerPixelX();
        form->Move(0, 0, w * t, h * t);
        return form->SizeMode;
    }

    SIZE Outer() const {
        RECT r;
        GetWindowRect(form->hWnd(), &r);
        return SIZE{r.right - r.left, r.bottom - r.top};
    }

    // The smallest pixel in [lo, hi] where pred turns true (hi + 1 if never).
    template <class Pred>
    static int FirstWhere(int lo, int hi, Pred pred) {
        while (lo <= hi) {
            const int mid = lo + (hi - lo) / 2;
            if (pred(mid)) {
                hi = mid - 1;
            } else {
                lo = mid + 1;
            }
        }
        return lo;
    }

    struct SizeCase {
        int mode;
        const char* extent;
        int w, h;
    };
    std::vector<SizeCase> SizeCases();

    void ExpectGridLines(const std::string& where);
    void ExpectMarksClearOfText(const std::string& where);
    void ExpectTextsFitTheGrid(const std::string& where);
    void ExpectBannerFits(const std::string& where);

    testwin::PlatformScope platform;
    shell::frmCalendar* form = nullptr;
    int dpi = 96;
};

// The dark and light lines of the frame stand at whole cells, and the cells
// divide the grid exactly.
void DpiMatrix::ExpectGridLines(const std::string& where) {
    forms::PictureBox& p = form->picCalendar;
    const Pixels g = GrabPicture(p);
    const int cw = static_cast<int>(form->CellWidth), ch = static_cast<int>(form->CellHeight);
    const int header = view::HeaderLineY();
    EXPECT_EQ(7 * cw + 2, g.w) << where;
    EXPECT_EQ(6 * ch + header + 2, g.h) << where;
    const COLORREF black = RGB(0, 0, 0), light = RGB(224, 224, 224);
    int wrong = 0;
    POINT first{-1, -1};
    const auto expect = [&](int x, int y, COLORREF c) {
        if (g.At(x, y) == c) return;
        if (wrong++ == 0) first = POINT{x, y};
    };
    for (int j = 1; j <= 6; ++j)
        for (int y = header + 2; y < g.h - 2; ++y) {
            expect(j * cw, y, black);
            if ((y - header) % ch != 0) expect(j * cw + 1, y, light);
        }
    for (int j = 0; j <= 5; ++j)
        for (int x = 2; x < g.w - 2; ++x) {
            expect(x, j * ch + header, black);
            // Lines end one pixel short of their end point.
            if (x % cw != 0 && x < g.w - 3) expect(x, j * ch + header + 1, light);
        }
    EXPECT_EQ(wrong, 0) << where << ": pixels off the grid lines, first at (" << first.x << "," << first.y << ")";
}

// Each weekday name shows whole in its header box (its ink there is as large
// as the name's own ink), and the day texts never leave their cells: outside
// the cells' fill rectangles the grid is exactly the bare frame.
void DpiMatrix::ExpectTextsFitTheGrid(const std::string& where) {
    forms::PictureBox& p = form->picCalendar;
    const Pixels drawn = GrabPicture(p);
    const int cw = static_cast<int>(form->CellWidth);
    const int header = view::HeaderLineY();
    const COLORREF yellow = RGB(255, 255, 192);
    const view::SizeModeLook& look = view::LookOf(form->SizeMode);
    forms::FontDesc font;
    font.Name = forms::kAbcFontFace;
    font.Size = look.HeaderFontSize;
    for (int k = 1; k <= 7; ++k) {
        const std::string& name = (*look.WeekdayNames)[static_cast<size_t>(k % 7)];
        const SIZE want = ReferenceInk(font, name);
        const RECT box{(k - 1) * cw + 2, 2, k * cw - 1, header - 1};
        const RECT ink = Ink(drawn, box, yellow);
        EXPECT_EQ(ink.right - ink.left + 1, want.cx) << where << ": weekday " << k << " ink " << Show(ink)
                                                     << " in its box " << Show(box);
        EXPECT_EQ(ink.bottom - ink.top + 1, want.cy) << where << ": weekday " << k << " ink " << Show(ink)
                                                      << " in its box " << Show(box);
    }

    form->DrawCalendar();
    const Pixels frame = GrabPicture(p);
    form->DrawNgay();
    ASSERT_EQ(frame.px.size(), drawn.px.size());
    std::vector<bool> inCell(drawn.px.size(), false);
    for (int i = 1; i <= 42; ++i) {
        const shell::NgayREC& r = form->ListNgayREC[static_cast<size_t>(i)];
        for (int y = static_cast<int>(r.Y1); y <= static_cast<int>(r.Y2); ++y)
            for (int x = static_cast<int>(r.X1); x <= static_cast<int>(r.X2); ++x)
                inCell[static_cast<size_t>(y) * static_cast<size_t>(drawn.w) + x] = true;
    }
    int outside = 0;
    RECT first{0, 0, -1, -1};
    for (int y = header + 2; y < drawn.h; ++y)
        for (int x = 0; x < drawn.w; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(drawn.w) + x;
            if (!inCell[i] && drawn.px[i] != frame.px[i]) {
                if (outside++ == 0) first = RECT{x, y, x, y};
            }
        }
    EXPECT_EQ(outside, 0) << where << ": day texts leave their cells, first at " << Show(first);
}

// The banner's text ends before the banner's right edge, and a taller banner
// shows exactly the same ink: nothing is cut at its bottom.
void DpiMatrix::ExpectBannerFits(const std::string& where) {
    forms::PictureBox& b = form->picToday;
    const COLORREF ground = forms::ToColorRef(b.BackColor());
    form->DrawToday();
    const Pixels shown = GrabPicture(b);
    const RECT all{0, 0, shown.w - 1, shown.h - 1};
    const RECT ink = Ink(shown, all, ground);
    ASSERT_FALSE(Empty(ink)) << where;
    EXPECT_LT(ink.right, all.right) << where << ": the banner is cut at its right, ink " << Show(ink);

    const double height = b.Height();
    b.Height(height + ScalePx(20));
    form->DrawToday();
    const Pixels tall = GrabPicture(b);
    b.Height(height);
    form->DrawToday();
    const RECT tallInk = Ink(tall, RECT{0, 0, tall.w - 1, tall.h - 1}, ground);
    EXPECT_TRUE(EqualRect(&tallInk, &ink)) << where << ": the banner is cut at its bottom, ink " << Show(ink)
                                           << " of " << Show(tallInk);
}

// The narrowest and the widest window of each size mode.
std::vector<DpiMatrix::SizeCase> DpiMatrix::SizeCases() {
    const double t = forms::TwipsPerPixelX();
    const int minW = static_cast<int>(Nearest(3975 / t)), maxW = static_cast<int>(Nearest(9120 / t));
    const int minH = static_cast<int>(Nearest(3600 / t)), maxH = static_cast<int>(Nearest(7005 / t));
    // Where the modes change: the first width of mode 1 (at the largest
    // height), the first height out of mode 3 (at the largest width).
    const int w1 = FirstWhere(minW, maxW, [&](int w) { return SizeTo(w, maxH) == 1; });
    const int h2 = FirstWhere(minH, maxH, [&](int h) { return SizeTo(maxW, h) != 3; });
    EXPECT_LE(w1, maxW);
    EXPECT_LE(h2, maxH);
    return {
        {3, "narrowest", minW, minH}, {3, "widest", maxW, h2 - 1}, {2, "narrowest", minW, h2},
        {2, "widest", w1 - 1, maxH},  {1, "narrowest", w1, h2},    {1, "widest", maxW, maxH},
    };
}

TEST_F(DpiMatrix, EveryTextFitsInEachSizeModeAtItsNarrowestAndWidest) {
    const std::vector<SizeCase> cases = SizeCases();
    ASSERT_FALSE(HasFailure());
    for (const SizeCase& c : cases) {
        const std::string where = Cat(dpi, " DPI, mode ", c.mode, " ", c.extent, " ", c.w, "x", c.h);
        EXPECT_EQ(SizeTo(c.w, c.h), c.mode) << where;
        Settle();
        RECT r;
        GetWindowRect(form->hWnd(), &r);
        EXPECT_TRUE(winsvc_test::SaveScreenBmp(
            r, winsvc_test::ArtifactsDir() + Cat("/dpi", dpi, "-mode", c.mode, "-", c.extent, ".bmp")));
        ExpectGridLines(where);
        ExpectTextsFitTheGrid(where);
        ExpectBannerFits(where);
        ExpectWholeText(form->cboNam.EditWindow(), (where + ", year selector").c_str());
        ExpectWholeText(form->cboThang.EditWindow(), (where + ", month selector").c_str());
        ExpectWholeText(form->txtTuNam.hWnd(), (where + ", first year of the span").c_str());
        ExpectWholeText(form->txtDenNam.hWnd(), (where + ", last year of the span").c_str());
    }
}

// Every day with an event shows its marks, and the marks cover no text:
// drawn without the events, the grid differs only inside the marks' boxes,
// and there it is the cell's bare fill.
void DpiMatrix::ExpectMarksClearOfText(const std::string& where) {
    forms::PictureBox& p = form->picCalendar;
    form->DrawNgay();
    const Pixels marked = GrabPicture(p);
    std::array<RECT, 43> boxes{};
    int cellsWithEvents = 0;
    for (int i = 1; i <= 42; ++i) {
        boxes[static_cast<size_t>(i)] = form->ListNgayREC[static_cast<size_t>(i)].MarkBox;
        if (form->DayEvents.Kinds(i - 1) == 0) continue;
        ++cellsWithEvents;
        EXPECT_FALSE(IsRectEmpty(&boxes[static_cast<size_t>(i)])) << where << ": cell " << i << " shows no mark";
    }
    EXPECT_GT(cellsWithEvents, 0) << where;
    const events::GridEvents kept = form->DayEvents;
    form->DayEvents.Reset(0, 0);
    form->DrawNgay();
    const Pixels bare = GrabPicture(p);
    form->DayEvents = kept;
    form->DrawNgay();
    ASSERT_EQ(bare.px.size(), marked.px.size());

    int outside = 0, covered = 0;
    POINT firstOutside{-1, -1}, firstCovered{-1, -1};
    for (int i = 1; i <= 42; ++i) {
        const shell::NgayREC& r = form->ListNgayREC[static_cast<size_t>(i)];
        const RECT& box = boxes[static_cast<size_t>(i)];
        const COLORREF fill = bare.At(static_cast<int>(r.X1), static_cast<int>(r.Y1));
        int markPixels = 0;
        for (int y = static_cast<int>(r.Y1); y <= static_cast<int>(r.Y2); ++y)
            for (int x = static_cast<int>(r.X1); x <= static_cast<int>(r.X2); ++x) {
                const POINT pt{x, y};
                const bool inBox = PtInRect(&box, pt) != FALSE;
                if (inBox && bare.At(x, y) != fill && covered++ == 0) firstCovered = pt;
                if (marked.At(x, y) == bare.At(x, y)) continue;
                ++markPixels;
                if (!inBox && outside++ == 0) firstOutside = pt;
            }
        if (!IsRectEmpty(&box)) {
            EXPECT_GT(markPixels, 0) << where << ": the mark of cell " << i << " is not drawn";
        }
    }
    EXPECT_EQ(outside, 0) << where << ": marks drawn outside their boxes, first at (" << firstOutside.x << ","
                          << firstOutside.y << ")";
    EXPECT_EQ(covered, 0) << where << ": text under a mark, first at (" << firstCovered.x << "," << firstCovered.y << ")";
}

// Months with every kind of mark, long day texts ("1-1" in the large mode)
// and several marks on one day (22 December 2026: a festival and a term).
TEST_F(DpiMatrix, EventMarksNeverCoverTextInAnySizeMode) {
    const std::vector<SizeCase> cases = SizeCases();
    ASSERT_FALSE(HasFailure());
    for (const SizeCase& c : cases) {
        const std::string where = Cat(dpi, " DPI, mode ", c.mode, " ", c.extent);
        EXPECT_EQ(SizeTo(c.w, c.h), c.mode) << where;
        Settle();
        for (const auto& [y, m] : {std::pair{2026, 12}, std::pair{2025, 9}}) {
            int16_t none = 0;
            form->LoadObjLich(y, m, none);
            ExpectMarksClearOfText(Cat(where, ", ", m, "/", y));
        }
        if (c.mode == 1 && std::string(c.extent) == "widest") {
            RECT r;
            GetWindowRect(form->hWnd(), &r);
            EXPECT_TRUE(winsvc_test::SaveScreenBmp(r, winsvc_test::ArtifactsDir() + Cat("/dpi", dpi, "-marks.bmp")));
        }
    }
}

TEST_F(DpiMatrix, TheSizeLimitsHoldAndTheSelectorsAreScaled) {
    const double t = forms::TwipsPerPixelX();
    SizeTo(50, 50);
    SIZE s = Outer();
    EXPECT_EQ(s.cx, Nearest(3975 / t));
    EXPECT_EQ(s.cy, Nearest(3600 / t));
    SizeTo(4000, 4000);
    s = Outer();
    EXPECT_EQ(s.cx, Nearest(9120 / t));
    EXPECT_EQ(s.cy, Nearest(7005 / t));

    RECT r;
    // The year field is as wide as at 96 DPI times the scale, and above 96
    // DPI a few pixels wider where its TrueType face needs them (the fit
    // checks above show its text whole).
    GetWindowRect(form->cboNam.hWnd(), &r);
    if (dpi == 96) {
        EXPECT_EQ(r.right - r.left, ScalePx(55));
    } else {
        EXPECT_GE(r.right - r.left, ScalePx(55));
        EXPECT_LE(r.right - r.left, ScalePx(55) + ScalePx(6));
    }
    GetWindowRect(form->cboThang.hWnd(), &r);
    EXPECT_EQ(r.right - r.left, ScalePx(105));
    GetWindowRect(form->picToday.hWnd(), &r);
    EXPECT_EQ(r.bottom - r.top, ScalePx(14));
}

TEST_F(DpiMatrix, TheOpenSliderAndTheAboutDialog) {
    SizeTo(static_cast<int>(Nearest(7000 / forms::TwipsPerPixelX())), static_cast<int>(Nearest(5600 / forms::TwipsPerPixelX())));
    Settle();
    form->ShowProgress(2);
    Settle();
    ASSERT_TRUE(form->picProgress.Visible());
    RECT r;
    GetWindowRect(form->picProgress.hWnd(), &r);
    EXPECT_EQ(r.bottom - r.top, ScalePx(22));
    GetWindowRect(form->hWnd(), &r);
    EXPECT_TRUE(winsvc_test::SaveScreenBmp(r, winsvc_test::ArtifactsDir() + Cat("/dpi", dpi, "-slider.bmp")));
    form->picCalendar.SetFocus();
    Settle();

    winsvc::frmAbout about;
    about.Show();
    about.Command1.SetFocus();
    Settle();
    GetWindowRect(about.hWnd(), &r);
    EXPECT_TRUE(winsvc_test::SaveScreenBmp(r, winsvc_test::ArtifactsDir() + Cat("/dpi", dpi, "-about.bmp")));
    RECT frame;
    GetWindowRect(about.Frame1.hWnd(), &frame);
    for (forms::Label* l : {&about.Label1, &about.Label2, &about.Label4, &about.Label3, &about.Label5}) {
        RECT lr, in;
        GetWindowRect(l->hWnd(), &lr);
        IntersectRect(&in, &lr, &frame);
        EXPECT_TRUE(EqualRect(&in, &lr)) << l->Caption() << " " << Show(lr) << " in the frame " << Show(frame);
    }
    // The version line keeps clear of the button and the frame.
    RECT version, button;
    GetWindowRect(about.lblVersion.hWnd(), &version);
    GetWindowRect(about.Command1.hWnd(), &button);
    EXPECT_LT(version.right, button.left) << Show(version) << " beside the button " << Show(button);
    EXPECT_GE(version.top, frame.bottom) << Show(version) << " under the frame " << Show(frame);
    forms::UnloadForm(about);
}

// The window on a monitor of another scale: Windows sends WM_DPICHANGED with
// the new DPI and a suggested rectangle (sent here by the test, as Wine never
// sends it).  The window takes the rectangle and lays itself out at the new
// DPI with everything fitting; moved back, it is pixel for pixel as before.
// Run at 96 DPI only (the matrix runs skip it).
TEST_F(DpiMatrix, AMoveToAnotherScaleLaysTheWindowOutAgainAndBack) {
    if (dpi != 96) GTEST_SKIP() << "runs from 96 DPI";
    struct RestoreDpi {
        ~RestoreDpi() { forms::ScreenDpi(96); }
    } restore;
    SetCursorPos(0, 0);
    SizeTo(467, 373);
    Settle();
    const int mode = form->SizeMode;
    RECT before;
    GetWindowRect(form->hWnd(), &before);
    const int w = before.right - before.left, h = before.bottom - before.top;
    HDC screen = GetDC(nullptr);
    const Pixels shotBefore = Grab(screen, before.left, before.top, w, h);

    RECT suggested{before.left, before.top, before.left + w * 3 / 2, before.top + h * 3 / 2};
    SendMessageA(form->hWnd(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    Settle();
    EXPECT_EQ(forms::ScreenDpi(), 144);
    RECT now;
    GetWindowRect(form->hWnd(), &now);
    EXPECT_TRUE(EqualRect(&now, &suggested)) << Show(now);
    RECT r;
    GetWindowRect(form->cboNam.hWnd(), &r);
    EXPECT_EQ(r.right - r.left, 83);
    GetWindowRect(form->picToday.hWnd(), &r);
    EXPECT_EQ(r.bottom - r.top, 21);
    // The year's bitmap face has no size for 144 DPI: its TrueType twin.
    LOGFONTA lf = {};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(form->cboNam.hWnd(), WM_GETFONT, 0, 0)), sizeof lf, &lf);
    EXPECT_EQ(lf.lfOutPrecision, OUT_TT_ONLY_PRECIS) << "the year selector's font at 144 DPI";
    EXPECT_LT(lf.lfHeight, -16) << "larger than at 96 DPI";
    EXPECT_EQ(form->SizeMode, mode) << "the thresholds grow with the DPI";
    const std::string where = "moved to 144 DPI";
    ExpectGridLines(where);
    ExpectTextsFitTheGrid(where);
    ExpectBannerFits(where);
    ExpectWholeText(form->cboNam.EditWindow(), (where + ", year selector").c_str());
    ExpectWholeText(form->cboThang.EditWindow(), (where + ", month selector").c_str());
    EXPECT_TRUE(winsvc_test::SaveScreenBmp(now, winsvc_test::ArtifactsDir() + "/dpi96-moved-to-144.bmp"));

    SendMessageA(form->hWnd(), WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&before));
    Settle();
    GetWindowRect(form->hWnd(), &now);
    EXPECT_TRUE(EqualRect(&now, &before)) << Show(now);
    const Pixels shotAfter = Grab(screen, before.left, before.top, w, h);
    ReleaseDC(nullptr, screen);
    size_t differ = 0;
    for (size_t i = 0; i < shotBefore.px.size(); ++i) differ += shotBefore.px[i] != shotAfter.px[i];
    EXPECT_EQ(differ, 0u) << "pixels changed by the move to 144 DPI and back";
}

// The About dialog scales the same way: its places are twips, its fonts are
// made again and its labels fit their texts at the new DPI.
TEST_F(DpiMatrix, TheAboutDialogFollowsAMoveToAnotherScale) {
    if (dpi != 96) GTEST_SKIP() << "runs from 96 DPI";
    struct RestoreDpi {
        ~RestoreDpi() { forms::ScreenDpi(96); }
    } restore;
    winsvc::frmAbout about;
    about.Show();
    Settle();
    auto rectOf = [](HWND hwnd) {
        RECT r;
        GetWindowRect(hwnd, &r);
        return r;
    };
    const RECT dialog = rectOf(about.hWnd()), button = rectOf(about.Command1.hWnd()),
               label = rectOf(about.Label2.hWnd());
    RECT suggested{dialog.left, dialog.top, dialog.left + (dialog.right - dialog.left) * 2,
                   dialog.top + (dialog.bottom - dialog.top) * 2};
    SendMessageA(about.hWnd(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
    Settle();
    const RECT bigButton = rectOf(about.Command1.hWnd()), bigLabel = rectOf(about.Label2.hWnd());
    EXPECT_EQ(bigButton.right - bigButton.left, 150) << "1125 twips at 192 DPI";
    EXPECT_EQ(bigButton.bottom - bigButton.top, 50) << "375 twips at 192 DPI";
    const double grew = static_cast<double>(bigLabel.right - bigLabel.left) / (label.right - label.left);
    EXPECT_GT(grew, 1.8) << "the label's text in the font at 192 DPI";
    EXPECT_LT(grew, 2.2);

    SendMessageA(about.hWnd(), WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&dialog));
    Settle();
    const RECT backButton = rectOf(about.Command1.hWnd()), backLabel = rectOf(about.Label2.hWnd()),
               backDialog = rectOf(about.hWnd());
    EXPECT_TRUE(EqualRect(&backDialog, &dialog));
    EXPECT_TRUE(EqualRect(&backButton, &button)) << Show(backButton) << " was " << Show(button);
    EXPECT_TRUE(EqualRect(&backLabel, &label)) << Show(backLabel) << " was " << Show(label);
    forms::UnloadForm(about);
}

}  // namespace

// At twice the scale the texts in bitmap faces grow with everything else:
// the year, the span's years and the small size mode's lunar numbers, whose
// faces ("MS Sans Serif", "Small Fonts") have no sizes for large scales, are
// drawn in TrueType faces above 96 DPI.  The year stays centred in its field.  Back at 96 DPI
// every pixel is as before.  Run at 96 DPI only.
TEST_F(DpiMatrix, TextsInBitmapFacesGrowWithTheScale) {
    if (dpi != 96) GTEST_SKIP() << "runs from 96 DPI";
    struct RestoreDpi {
        ~RestoreDpi() { forms::ScreenDpi(96); }
    } restore;
    SetCursorPos(0, 0);
    ASSERT_EQ(SizeTo(399, 306), 3) << "the small size mode";
    Settle();

    // The rows of ink of a client area (or a part of it given in client
    // pixels): its first and last row differing from the area's most
    // frequent colour, and the area's height.
    struct Rows {
        int top = -1, bottom = -1, height = 0;
        int Ink() const { return top < 0 ? 0 : bottom - top + 1; }
    };
    const auto inkRows = [](HWND hwnd, RECT part) {
        if (part.right <= part.left) GetClientRect(hwnd, &part);
        POINT origin{part.left, part.top};
        ClientToScreen(hwnd, &origin);
        HDC screen = GetDC(nullptr);
        const Pixels p = Grab(screen, origin.x, origin.y, part.right - part.left, part.bottom - part.top);
        ReleaseDC(nullptr, screen);
        std::map<COLORREF, int> counts;
        for (COLORREF c : p.px) ++counts[c];
        COLORREF back = 0;
        int most = -1;
        for (const auto& [c, n] : counts)
            if (n > most) back = c, most = n;
        Rows rows;
        rows.height = p.h;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                if (p.At(x, y) != back) {
                    if (rows.top < 0) rows.top = y;
                    rows.bottom = y;
                    break;
                }
        return rows;
    };
    // 2 June: a lunar day of two digits, no month mark; the lunar text sits
    // in the cell's right third, clear of the solar number.
    const auto lunarPart = [&] {
        const RECT c = form->CellRect(9);
        return RECT{c.right - (c.right - c.left) / 3, c.top, c.right, c.bottom};
    };
    struct Texts {
        Rows year, span, lunar;
    };
    const auto measure = [&] {
        return Texts{inkRows(form->cboNam.EditWindow(), {}), inkRows(form->txtTuNam.hWnd(), {}),
                     inkRows(form->picCalendar.hWnd(), lunarPart())};
    };
    const Texts at96 = measure();
    ASSERT_GT(at96.year.Ink(), 0);
    ASSERT_GT(at96.span.Ink(), 0);
    ASSERT_GT(at96.lunar.Ink(), 0);

    RECT before;
    GetWindowRect(form->hWnd(), &before);
    const int w = before.right - before.left, h = before.bottom - before.top;
    HDC screen = GetDC(nullptr);
    const Pixels shotBefore = Grab(screen, before.left, before.top, w, h);
    RECT suggested{before.left, before.top, before.left + w * 2, before.top + h * 2};
    SendMessageA(form->hWnd(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
    Settle();
    ASSERT_EQ(form->SizeMode, 3);
    RECT now;
    GetWindowRect(form->hWnd(), &now);
    EXPECT_TRUE(winsvc_test::SaveScreenBmp(now, winsvc_test::ArtifactsDir() + "/dpi96-small-at-192.bmp"));
    const Texts at192 = measure();
    const struct {
        const char* what;
        Rows small, large;
    } texts[] = {{"year", at96.year, at192.year}, {"span", at96.span, at192.span}, {"lunar", at96.lunar, at192.lunar}};
    for (const auto& t : texts)
        EXPECT_GE(t.large.Ink(), 1.8 * t.small.Ink()) << t.what << ": " << t.small.Ink() << " px at 96 DPI, "
                                                      << t.large.Ink() << " px at 192 DPI";
    for (const Rows& year : {at96.year, at192.year}) {
        const int above = year.top, below = year.height - 1 - year.bottom;
        EXPECT_LE(std::abs(above - below), 1 + year.height / 16)
            << "the year is centred: " << above << " px above, " << below << " px below";
    }

    SendMessageA(form->hWnd(), WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&before));
    Settle();
    const Pixels shotAfter = Grab(screen, before.left, before.top, w, h);
    ReleaseDC(nullptr, screen);
    size_t differ = 0;
    for (size_t i = 0; i < shotBefore.px.size(); ++i) differ += shotBefore.px[i] != shotAfter.px[i];
    EXPECT_EQ(differ, 0u) << "pixels changed by the move to 192 DPI and back";
}

// Each window stands at its own scale: the About dialog moved to a monitor of
// twice the scale rescales itself alone; the main window keeps its size, its
// fonts and every pixel, also when it paints again meanwhile.  Run at 96 DPI
// only.
TEST_F(DpiMatrix, AMoveOfTheAboutDialogLeavesTheMainWindowAsItWas) {
    if (dpi != 96) GTEST_SKIP() << "runs from 96 DPI";
    struct RestoreDpi {
        ~RestoreDpi() { forms::ScreenDpi(96); }
    } restore;
    SetCursorPos(0, 0);
    SizeTo(467, 373);
    Settle();
    RECT main;
    GetWindowRect(form->hWnd(), &main);
    const int w = main.right - main.left, h = main.bottom - main.top;
    HDC screen = GetDC(nullptr);
    const Pixels shotBefore = Grab(screen, main.left, main.top, w, h);

    winsvc::frmAbout about;
    about.Show();
    RECT dialog;
    GetWindowRect(about.hWnd(), &dialog);
    const int dw = dialog.right - dialog.left, dh = dialog.bottom - dialog.top;
    // Beside the main window, so that neither covers the other.
    RECT suggested{main.right + 20, 0, main.right + 20 + dw * 2, dh * 2};
    SendMessageA(about.hWnd(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
    Settle();
    RECT r;
    GetWindowRect(about.Command1.hWnd(), &r);
    EXPECT_EQ(r.right - r.left, 150) << "the dialog's button, 1125 twips at 192 DPI";
    LOGFONTA lf = {};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(about.Label2.hWnd(), WM_GETFONT, 0, 0)), sizeof lf, &lf);
    EXPECT_EQ(lf.lfHeight, -26) << "the dialog's 9.75 pt at 192 DPI";

    EXPECT_EQ(forms::ScreenDpi(), 96) << "the program stays at the main window's DPI";
    // The main window paints everything again, and lays itself out again.
    form->OnResize();
    RedrawWindow(form->hWnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Settle();
    RECT now;
    GetWindowRect(form->hWnd(), &now);
    EXPECT_TRUE(EqualRect(&now, &main)) << Show(now);
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(form->cboNam.hWnd(), WM_GETFONT, 0, 0)), sizeof lf, &lf);
    EXPECT_EQ(lf.lfHeight, -13) << "the year selector's 9.75 pt at 96 DPI";
    // Compared once the dialog is gone and the main window active again, as
    // it was (an inactive caption has other colours).
    forms::UnloadForm(about);
    SetForegroundWindow(form->hWnd());
    Settle();
    const Pixels shotAfter = Grab(screen, main.left, main.top, w, h);
    ReleaseDC(nullptr, screen);
    size_t differ = 0;
    for (size_t i = 0; i < shotBefore.px.size(); ++i) differ += shotBefore.px[i] != shotAfter.px[i];
    EXPECT_EQ(differ, 0u) << "pixels of the main window changed by the dialog's move";
}
