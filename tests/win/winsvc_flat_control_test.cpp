// The flat look on real controls: a drop-down combo box read back by pixels
// in its flat, hot and pressed looks, the hover and its end, the text path
// around other controls, the type rules, the error for a control without a
// window, release, and GDI objects over many paints.
#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/errors.h"
#include "tests/win/winsvc_test_support.h"
#include "winsvc/flat_control.h"

namespace {

using winsvc::clsFlatControl;
using winsvc_test::PumpUntil;

// A control as the forms layer would describe it, over a raw child window.
struct RawTarget final : winsvc::FlatTarget {
    RawTarget(HWND w, std::string kind, int mode = 3) : hwnd(w), type(std::move(kind)), scaleMode(mode) {}

    HWND Hwnd() const override {
        if (throws) throw std::runtime_error("windowless control");
        return hwnd;
    }
    std::string TypeName() const override { return type; }
    int ContainerScaleMode() const override { return scaleMode; }
    double Unit() const {
        if (scaleMode != 1) return 1;
        HDC screen = GetDC(nullptr);
        const double twips = 1440.0 / GetDeviceCaps(screen, LOGPIXELSX);
        ReleaseDC(nullptr, screen);
        return twips;
    }
    void GetRect(double& l, double& t, double& w, double& h) const override {
        RECT r = {};
        GetWindowRect(hwnd, &r);
        MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
        l = r.left * Unit();
        t = r.top * Unit();
        w = (r.right - r.left) * Unit();
        h = (r.bottom - r.top) * Unit();
    }
    void Move(double l, double t, double w, double h) override {
        ++moves;
        const double u = Unit();
        MoveWindow(hwnd, static_cast<int>(std::lround(l / u)), static_cast<int>(std::lround(t / u)),
                   static_cast<int>(std::lround(w / u)), static_cast<int>(std::lround(h / u)), TRUE);
    }
    HWND ParentObjectHwnd() const override { return GetParent(hwnd); }

    HWND hwnd;
    std::string type;
    int scaleMode;
    bool throws = false;
    int moves = 0;
};

COLORREF Pixel(HWND w, int x, int y) {
    HDC dc = GetDC(w);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(w, dc);
    return c;
}

std::string Hex(COLORREF c) {
    char text[16];
    std::snprintf(text, sizeof text, "%06lX", static_cast<unsigned long>(c));
    return text;
}

const COLORREF kFace = GetSysColor(COLOR_BTNFACE);
const COLORREF kShadow = GetSysColor(COLOR_BTNSHADOW);
const COLORREF kLight = GetSysColor(COLOR_BTNHIGHLIGHT);

// Three pixels that tell the looks of a combo box apart, on its middle row:
// the outer edge at the left, and the left and right edges of the button.
struct Look {
    COLORREF edge, buttonLeft, buttonRight;
    bool operator==(const Look& o) const {
        return edge == o.edge && buttonLeft == o.buttonLeft && buttonRight == o.buttonRight;
    }
};
void PrintTo(const Look& l, std::ostream* os) {
    *os << "{edge " << Hex(l.edge) << ", button left " << Hex(l.buttonLeft) << ", button right "
        << Hex(l.buttonRight) << "}";
}
const Look kFlat = {kFace, kLight, kFace};
const Look kHot = {kShadow, kLight, kShadow};     // sunken edge, raised button
const Look kDown = {kShadow, kShadow, kLight};    // sunken edge, pressed button

class FlatControlTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        parent_ = winsvc_test::CreatePlainWindow("Flat controls", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 420, 300);
        SetForegroundWindow(parent_);
    }
    static void TearDownTestSuite() { DestroyWindow(parent_); }

    void SetUp() override {
        ASSERT_NE(parent_, nullptr);
        SetCursorPos(5, 5);  // far from every control
        combo_ = CreateCombo(20, 20);
        sink_ = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 20, 200, 100, 24,
                                parent_, nullptr, GetModuleHandleA(nullptr), nullptr);
        SetFocus(sink_);
        PumpUntil(20);
    }
    void TearDown() override {
        for (HWND w : {combo_, sink_})
            if (IsWindow(w)) DestroyWindow(w);
    }

    HWND CreateCombo(int x, int y) {
        HWND combo = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN,
                                     x, y, 160, 200, parent_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(x + y)),
                                     GetModuleHandleA(nullptr), nullptr);
        for (const char* item : {"2024", "2025", "2026", "2027"})
            SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        SendMessageA(combo, CB_SETCURSEL, 2, 0);
        return combo;
    }

    Look ReadLook(HWND combo) {
        PumpUntil(30);
        RECT r = {};
        GetClientRect(combo, &r);
        const int mid = r.bottom / 2;
        const int button = r.right - 1 - GetSystemMetrics(SM_CXHTHUMB);
        return {Pixel(combo, 0, mid), Pixel(combo, button, mid), Pixel(combo, r.right - 3, mid)};
    }

    void Hover(HWND w) {
        RECT r = {};
        GetWindowRect(w, &r);
        SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        PostMessageA(w, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    }

    void Screenshot(const std::string& name) {
        RECT r = {};
        GetWindowRect(parent_, &r);
        EXPECT_TRUE(winsvc_test::SaveScreenBmp(r, winsvc_test::ArtifactsDir() + "/" + name + ".bmp"));
    }

    static HWND parent_;
    HWND combo_ = nullptr;
    HWND sink_ = nullptr;
};
HWND FlatControlTest::parent_ = nullptr;

TEST_F(FlatControlTest, HoverRaisesTheComboBoxAndEndsWithinATickOfLeaving) {
    RawTarget target(combo_, "ComboBox");
    clsFlatControl flat;
    flat.Attach(target);
    ASSERT_TRUE(flat.Subclassed());
    InvalidateRect(combo_, nullptr, TRUE);
    EXPECT_EQ(ReadLook(combo_), kFlat);

    Hover(combo_);
    EXPECT_EQ(ReadLook(combo_), kHot);
    EXPECT_TRUE(flat.MouseOver());
    Screenshot("flat-combo-hot");

    // A tick with the pointer still inside keeps the hover ...
    SendMessageA(combo_, WM_TIMER, 1, 0);
    EXPECT_TRUE(flat.MouseOver());
    // ... the first tick after it left ends it.
    SetCursorPos(5, 5);
    SendMessageA(combo_, WM_TIMER, 1, 0);
    EXPECT_FALSE(flat.MouseOver());
    EXPECT_EQ(ReadLook(combo_), kFlat);

    // The same with the control's real 10 ms timer.
    Hover(combo_);
    PumpUntil(50);
    ASSERT_TRUE(flat.MouseOver());
    SetCursorPos(5, 5);
    EXPECT_TRUE(PumpUntil(2000, [&] { return !flat.MouseOver(); }));
    EXPECT_EQ(ReadLook(combo_), kFlat);

    // Ticks of other timers of the control end nothing.
    Hover(combo_);
    PumpUntil(20);
    SetCursorPos(5, 5);
    SendMessageA(combo_, WM_TIMER, 7, 0);
    EXPECT_TRUE(flat.MouseOver());
}

TEST_F(FlatControlTest, FocusKeepsTheComboBoxHotUntilItLeaves) {
    RawTarget target(combo_, "ComboBox");
    clsFlatControl flat;
    flat.Attach(target);

    SetFocus(combo_);  // the focus goes on to the edit field
    EXPECT_EQ(ReadLook(combo_), kHot);
    // A repaint keeps the look; the pointer moving over and off does not flatten it.
    InvalidateRect(combo_, nullptr, TRUE);
    EXPECT_EQ(ReadLook(combo_), kHot);
    Hover(combo_);
    PumpUntil(20);
    EXPECT_FALSE(flat.MouseOver()) << "no hover while focused";
    SetCursorPos(5, 5);
    EXPECT_EQ(ReadLook(combo_), kHot);
    Screenshot("flat-combo-focused");

    SetFocus(sink_);
    EXPECT_EQ(ReadLook(combo_), kFlat);
}

TEST_F(FlatControlTest, DroppedDownListShowsThePressedButton) {
    RawTarget target(combo_, "ComboBox");
    clsFlatControl flat;
    flat.Attach(target);
    SetFocus(combo_);
    PumpUntil(20);

    SendMessageA(combo_, CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_TRUE(flat.DroppedDown());
    EXPECT_EQ(ReadLook(combo_), kDown);

    // Closed again with the focus still there: hot.
    SendMessageA(combo_, CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_FALSE(flat.DroppedDown());
    EXPECT_EQ(ReadLook(combo_), kHot);
}

TEST_F(FlatControlTest, DisabledComboBoxHasAHighlightRingAndNoButtonDetail) {
    RawTarget target(combo_, "ComboBox");
    clsFlatControl flat;
    flat.Attach(target);
    EnableWindow(combo_, FALSE);
    InvalidateRect(combo_, nullptr, TRUE);
    PumpUntil(30);
    RECT r = {};
    GetClientRect(combo_, &r);
    const int mid = r.bottom / 2;
    EXPECT_EQ(Hex(Pixel(combo_, 1, mid)), Hex(kLight));
    EXPECT_EQ(Hex(Pixel(combo_, r.right - 1 - GetSystemMetrics(SM_CXHTHUMB), mid)), Hex(kFace));
}

// Which path a control takes, by its kind and its window's style.
TEST_F(FlatControlTest, ControlsTakeTheComboOrTheTextPathByKindAndStyle) {
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 200, 20, 100, 24, parent_, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    HWND picture = winsvc_test::CreatePlainWindow("", WS_CHILD | WS_VISIBLE, 200, 60, 100, 30, parent_);
    HWND holder = winsvc_test::CreatePlainWindow("", WS_CHILD | WS_VISIBLE, 200, 100, 180, 30, parent_);
    HWND inner = CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 0, 0, 170, 100, holder,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    const struct {
        HWND hwnd;
        const char* type;
        bool combo;
        HWND control;
    } cases[] = {
        {combo_, "ComboBox", true, combo_},
        {combo_, "SomeComboLikeControl", true, combo_},  // the drop-down style bit decides
        {holder, "ImageCombo", true, inner},             // its inner combo box is the control
        {edit, "TextBox", false, edit},
        {picture, "PictureBox", false, picture},
    };
    for (const auto& c : cases) {
        RawTarget target(c.hwnd, c.type, 0);  // a user scale: nothing moves
        clsFlatControl flat;
        flat.Attach(target);
        EXPECT_EQ(flat.ComboPath(), c.combo) << c.type;
        EXPECT_EQ(flat.ControlWindow(), c.control) << c.type;
        EXPECT_TRUE(flat.Subclassed()) << c.type;
        EXPECT_EQ(target.moves, 0) << c.type;
    }
    for (HWND w : {edit, picture, holder}) DestroyWindow(w);
}

TEST_F(FlatControlTest, TextPathShrinksTheControlTwoPixelsPerSideAndFramesItOnTheParent) {
    const struct {
        const char* type;
        int scaleMode;
        int shrink;
    } cases[] = {{"TextBox", 1, 2}, {"TextBox", 3, 2}, {"PictureBox", 1, 2}, {"PictureBox", 3, 2}, {"PictureBox", 0, 0}};
    for (const auto& c : cases) {
        HWND w = std::string(c.type) == "TextBox"
                     ? CreateWindowExA(0, "EDIT", "x", WS_CHILD | WS_VISIBLE, 200, 40, 120, 30, parent_, nullptr,
                                       GetModuleHandleA(nullptr), nullptr)
                     : winsvc_test::CreatePlainWindow("", WS_CHILD | WS_VISIBLE, 200, 40, 120, 30, parent_);
        RawTarget target(w, c.type, c.scaleMode);
        clsFlatControl flat;
        flat.Attach(target);
        RECT r = {};
        GetWindowRect(w, &r);
        MapWindowPoints(nullptr, parent_, reinterpret_cast<POINT*>(&r), 2);
        const std::string label = std::string(c.type) + " scale " + std::to_string(c.scaleMode);
        EXPECT_EQ(r.left, 200 + c.shrink) << label;
        EXPECT_EQ(r.top, 40 + c.shrink) << label;
        EXPECT_EQ(r.right - r.left, 120 - 2 * c.shrink) << label;
        EXPECT_EQ(r.bottom - r.top, 30 - 2 * c.shrink) << label;
        EXPECT_FALSE(flat.ComboPath()) << label;

        // The frame lies on the parent, just outside the control (once the
        // parent has repainted the place the control gave up).
        const int mid = (r.top + r.bottom) / 2;
        UpdateWindow(parent_);
        PumpUntil(20);
        EXPECT_EQ(Hex(Pixel(parent_, r.left - 2, mid)), Hex(kFace)) << label;
        Hover(w);
        PumpUntil(30);
        EXPECT_EQ(Hex(Pixel(parent_, r.left - 2, mid)), Hex(kShadow)) << label;
        EXPECT_EQ(Hex(Pixel(parent_, r.right + 1, mid)), Hex(kLight)) << label;
        SetCursorPos(5, 5);
        SendMessageA(w, WM_TIMER, 1, 0);
        EXPECT_EQ(Hex(Pixel(parent_, r.left - 2, mid)), Hex(kFace)) << label;
        EXPECT_EQ(Hex(Pixel(parent_, r.right + 1, mid)), Hex(kFace)) << label;
        DestroyWindow(w);
    }
}

TEST_F(FlatControlTest, AControlWithoutAWindowIsRefusedAndTheOldOneReleased) {
    const LONG_PTR ownProc = GetWindowLongPtrW(combo_, GWLP_WNDPROC);
    RawTarget good(combo_, "ComboBox");
    RawTarget none(nullptr, "Label");
    RawTarget windowless(combo_, "Image");
    windowless.throws = true;
    for (RawTarget* bad : {&none, &windowless}) {
        clsFlatControl flat;
        flat.Attach(good);
        ASSERT_NE(GetWindowLongPtrW(combo_, GWLP_WNDPROC), ownProc);
        try {
            flat.Attach(*bad);
            ADD_FAILURE() << "no error for " << bad->type;
        } catch (const base::AppError& e) {
            EXPECT_EQ(e.Number, static_cast<int32_t>(0x80040419u));
            EXPECT_EQ(e.Source, "win_tests.cFlatControl");
            EXPECT_EQ(e.Description,
                      "Incorrect control type passed to 'Attach' parameter - must be a control with a hWnd property.");
        }
        EXPECT_FALSE(flat.Subclassed());
        EXPECT_EQ(flat.ControlWindow(), nullptr);
        EXPECT_EQ(GetWindowLongPtrW(combo_, GWLP_WNDPROC), ownProc) << "the old control is let go first";
    }
}

// Two selectors share their parent's WM_COMMAND; releasing the objects, in
// either way, leaves every window as it was.
TEST_F(FlatControlTest, ReleaseLeavesNoSubclassingBehind) {
    HWND second = CreateCombo(200, 20);
    HWND edit1 = GetWindow(combo_, GW_CHILD), edit2 = GetWindow(second, GW_CHILD);
    ASSERT_NE(edit1, nullptr);
    std::vector<std::pair<HWND, LONG_PTR>> procs;
    for (HWND w : {combo_, second, edit1, edit2, parent_}) procs.emplace_back(w, GetWindowLongPtrW(w, GWLP_WNDPROC));

    RawTarget t1(combo_, "ComboBox"), t2(second, "ComboBox");
    auto flat1 = std::make_unique<clsFlatControl>();
    auto flat2 = std::make_unique<clsFlatControl>();
    flat1->Attach(t1);
    flat2->Attach(t2);
    const std::string command = winsvc::HandleText(parent_) + "#" + std::to_string(WM_COMMAND) + "C";
    EXPECT_EQ(reinterpret_cast<intptr_t>(GetPropA(parent_, command.c_str())), 2);

    // A notification of the first selector reaches only its object; the
    // second still works after the first is gone.
    Hover(combo_);
    PumpUntil(20);
    ASSERT_TRUE(flat1->MouseOver());
    SendMessageA(parent_, WM_COMMAND, MAKEWPARAM(40, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo_));
    EXPECT_FALSE(flat1->MouseOver()) << "any notification of the combo box ends the hover";
    flat1.reset();
    EXPECT_EQ(reinterpret_cast<intptr_t>(GetPropA(parent_, command.c_str())), 1);
    EXPECT_TRUE(winsvc_test::SubclassProps(combo_).empty());
    Hover(second);
    PumpUntil(20);
    EXPECT_TRUE(flat2->MouseOver());

    // Attaching to another control lets go of the first one.
    HWND picture = winsvc_test::CreatePlainWindow("", WS_CHILD | WS_VISIBLE, 200, 120, 100, 30, parent_);
    RawTarget t3(picture, "PictureBox");
    flat2->Attach(t3);
    EXPECT_TRUE(winsvc_test::SubclassProps(second).empty());
    EXPECT_TRUE(winsvc_test::SubclassProps(parent_).empty());
    flat2.reset();

    for (const auto& [w, proc] : procs) {
        EXPECT_EQ(GetWindowLongPtrW(w, GWLP_WNDPROC), proc);
        EXPECT_TRUE(winsvc_test::SubclassProps(w).empty());
    }
    EXPECT_TRUE(winsvc_test::SubclassProps(picture).empty());
    DestroyWindow(picture);
    DestroyWindow(second);
}

// Every paint makes and deletes its pens and releases its device context, and
// every hover's timer is killed.  The system's own counts are read where it
// keeps them (Wine answers 0).  To see a leak anyway, the process's GDI handle
// table is first filled with pens up to a small spare; the paints must leave
// that spare as they found it.
TEST_F(FlatControlTest, GdiObjectsStayFlatOverManyPaints) {
    HWND picture = winsvc_test::CreatePlainWindow("", WS_CHILD | WS_VISIBLE, 200, 120, 100, 30, parent_);
    RawTarget t1(combo_, "ComboBox"), t2(picture, "PictureBox");
    clsFlatControl flat1, flat2;
    flat1.Attach(t1);
    flat2.Attach(t2);
    PumpUntil(20);
    const DWORD gdiBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    const DWORD userBefore = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);

    constexpr size_t kSpare = 300;
    std::vector<HPEN> filler;
    while (filler.size() < 500000) {
        HPEN pen = CreatePen(PS_SOLID, 1, 0);
        if (!pen) break;
        filler.push_back(pen);
    }
    for (size_t i = 0; i < kSpare && !filler.empty(); ++i) {
        DeleteObject(filler.back());
        filler.pop_back();
    }
    // Each round paints every control hot (the pointer comes) and flat (a
    // tick finds it gone).
    for (int i = 0; i < 300; ++i) {
        for (HWND w : {combo_, picture}) {
            SendMessageA(w, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
            SendMessageA(w, WM_TIMER, 1, 0);
        }
        if (i % 50 == 0) RedrawWindow(combo_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    size_t spareAfter = 0;
    while (spareAfter < 2 * kSpare) {
        HPEN pen = CreatePen(PS_SOLID, 1, 0);
        if (!pen) break;
        filler.push_back(pen);
        ++spareAfter;
    }
    for (HPEN pen : filler) DeleteObject(pen);

    EXPECT_GE(spareAfter + 10, kSpare) << "GDI handles were used up by the paints";
    EXPECT_FALSE(flat1.MouseOver());
    EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), gdiBefore + 2);
    EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), userBefore + 2);
    EXPECT_EQ(ReadLook(combo_), kFlat);
    DestroyWindow(picture);
}

}  // namespace
