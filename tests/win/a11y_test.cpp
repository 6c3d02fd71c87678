// What a screen reader gets from the main window through Active
// Accessibility, asked the way a screen reader asks (AccessibleObjectFromWindow
// on the real controls): the day grid as a table of named cells with their
// states, places, hit testing, navigation and default action; the focus and
// selection events of the focus day; the banner, the slider's track and the
// span boxes; and the objects' life with the window.
#include <windows.h>

#include <oleacc.h>

#include <string>
#include <vector>

#include "nav_fixture.h"
#include "winsvc/accessible.h"

namespace testwin {
namespace {

// An interface pointer that releases its reference.
struct Released {
    void operator()(IUnknown* p) const { p->Release(); }
};
using AccPtr = std::unique_ptr<IAccessible, Released>;

VARIANT Child(long id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// A BSTR answer as a string; "<none>" when there is no text.
std::wstring Take(HRESULT hr, BSTR b) {
    std::wstring s = hr == S_OK && b ? std::wstring(b, SysStringLen(b)) : std::wstring(L"<none>");
    SysFreeString(b);
    return s;
}

// The child id in a VARIANT answer; -1 for VT_EMPTY.
long IdOf(const VARIANT& v) { return v.vt == VT_I4 ? v.lVal : -1; }

// The WinEvents of this process, recorded by an out-of-context hook; they
// arrive while messages are pumped.
struct WinEvent {
    DWORD Event;
    HWND Window;
    LONG Object;
    LONG Child;
};
std::vector<WinEvent>* gEvents = nullptr;

void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
    if (gEvents) gEvents->push_back({event, hwnd, object, child});
}

class ScreenReader : public NavTest {
protected:
    void SetUp() override {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        NavTest::SetUp();
    }
    void TearDown() override {
        if (hook_) UnhookWinEvent(hook_);
        gEvents = nullptr;
        NavTest::TearDown();
        CoUninitialize();
    }

    static AccPtr Object(HWND h) {
        IAccessible* a = nullptr;
        EXPECT_EQ(AccessibleObjectFromWindow(h, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&a)),
                  S_OK);
        return AccPtr(a);
    }
    AccPtr Grid() const { return Object(form->picCalendar.hWnd()); }

    static std::wstring Name(IAccessible* a, long child) {
        BSTR b = nullptr;
        const HRESULT hr = a->get_accName(Child(child), &b);
        return Take(hr, b);
    }
    static std::wstring Description(IAccessible* a, long child) {
        BSTR b = nullptr;
        const HRESULT hr = a->get_accDescription(Child(child), &b);
        return Take(hr, b);
    }
    static std::wstring Value(IAccessible* a, long child) {
        BSTR b = nullptr;
        const HRESULT hr = a->get_accValue(Child(child), &b);
        return Take(hr, b);
    }
    static long Role(IAccessible* a, long child) {
        VARIANT v;
        VariantInit(&v);
        a->get_accRole(Child(child), &v);
        return IdOf(v);
    }
    static long State(IAccessible* a, long child) {
        VARIANT v;
        VariantInit(&v);
        a->get_accState(Child(child), &v);
        return IdOf(v);
    }
    static RECT Location(IAccessible* a, long child) {
        long l = 0, t = 0, w = 0, h = 0;
        EXPECT_EQ(a->accLocation(&l, &t, &w, &h, Child(child)), S_OK);
        return RECT{l, t, l + w, t + h};
    }

    // Starts recording the object events of this process, from the focus
    // event to the value change.
    void RecordEvents() {
        gEvents = &events;
        hook_ = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE, nullptr, OnWinEvent,
                                GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
        ASSERT_NE(hook_, nullptr);
    }
    // The cells that got a focus or selection event, in order, as "f16 s16".
    std::string GridEvents() {
        Pump();
        std::string out;
        for (const WinEvent& e : events) {
            const bool focusOrSelection = e.Event == EVENT_OBJECT_FOCUS || e.Event == EVENT_OBJECT_SELECTION;
            if (!focusOrSelection || e.Window != form->picCalendar.hWnd() || e.Object != OBJID_CLIENT ||
                e.Child == CHILDID_SELF)
                continue;
            if (!out.empty()) out += ' ';
            out += e.Event == EVENT_OBJECT_FOCUS ? 'f' : 's';
            out += std::to_string(e.Child);
        }
        events.clear();
        return out;
    }
    // How many events `event` a window's client object itself got; clears
    // the record.
    int EventsOf(DWORD event, HWND hwnd) {
        Pump();
        int n = 0;
        for (const WinEvent& e : events)
            n += e.Event == event && e.Window == hwnd && e.Object == OBJID_CLIENT && e.Child == CHILDID_SELF;
        events.clear();
        return n;
    }

    std::vector<WinEvent> events;

private:
    HWINEVENTHOOK hook_ = nullptr;
};

// 1 June 2026 is a Monday: the grid of June starts with a week of May, so
// 1 June is cell 8, today (8 June) cell 15, and 1 July cell 38.
TEST_F(ScreenReader, TheGridIsATableOfTheMonthsDaysNamedAsTheirTooltips) {
    Start(2026, 6, 8);
    const AccPtr grid = Grid();
    ASSERT_TRUE(grid);
    long count = 0;
    EXPECT_EQ(grid->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 42);
    EXPECT_EQ(Role(grid.get(), CHILDID_SELF), ROLE_SYSTEM_TABLE);
    EXPECT_EQ(Name(grid.get(), CHILDID_SELF), L"Tháng 6 năm 2026");
    EXPECT_EQ(Role(grid.get(), 15), ROLE_SYSTEM_CELL);
    EXPECT_EQ(Name(grid.get(), 15), L"Thứ Hai 08-06-2026, 23 tháng 4 (Thiếu) Năm Bính Ngọ (Ngày Quí Sửu, tháng Quí Tỵ), "
                                    L"Ngày hoàng đạo (Ngọc Đường)");
    EXPECT_EQ(Name(grid.get(), 1), L"Thứ Hai 25-05-2026, 9 tháng 4 (Thiếu) Năm Bính Ngọ (Ngày Kỷ Hợi, tháng Quí Tỵ), "
                                   L"Ngày hoàng đạo (Kim Đường)");
    EXPECT_EQ(Description(grid.get(), 1), L"Tháng trước");
    EXPECT_EQ(Description(grid.get(), 15), L"Hôm nay");
    EXPECT_EQ(Description(grid.get(), 16), L"<none>");
    EXPECT_EQ(Description(grid.get(), 38), L"Tháng sau");

    // The same object follows the month shown.
    Focus(form->picCalendar);
    Key(VK_PRIOR);
    EXPECT_EQ(Name(grid.get(), CHILDID_SELF), L"Tháng 7 năm 2026");
    EXPECT_EQ(Name(grid.get(), 3).rfind(L"Thứ Tư 01-07-2026, 17 tháng 5 (", 0), 0u);

    // A leap month says so, as its tooltip does.
    int16_t none = 0;
    form->LoadObjLich(2020, 6, none);
    form->DrawNgay();
    EXPECT_EQ(Name(grid.get(), 15).rfind(L"Thứ Hai 08-06-2020, 17 tháng 4 (Thiếu, Nhuận) Năm Canh Tí (Ngày Nhâm Ngọ", 0), 0u)
        << Name(grid.get(), 15);

    VARIANT bad = Child(43);
    BSTR b = nullptr;
    EXPECT_EQ(grid->get_accName(bad, &b), E_INVALIDARG);
}

// The single TCVN3 face writes the stem Ất as "Ât"; a screen reader is told
// it in full, in the year's, the day's and the month's names.
TEST_F(ScreenReader, TheStemAtIsReadInFull) {
    Start(2026, 6, 8);
    const AccPtr grid = Grid();
    ASSERT_TRUE(grid);
    int16_t none = 0;
    form->LoadObjLich(2025, 6, none);  // Ất Tỵ; 5 June is an Ất Tỵ day, Mang chủng
    form->DrawNgay();
    const std::wstring name = Name(grid.get(), 11);
    EXPECT_EQ(name, L"Thứ Năm 05-06-2025, 10 tháng 5 (Thiếu) Năm Ất Tỵ (Ngày Ất Tỵ, tháng Nhâm Ngọ), "
                    L"Ngày hắc đạo (Huyền Vũ), Tiết Mang chủng");
    EXPECT_EQ(name.find(L"Ât"), std::wstring::npos) << name;
}

// Outside the calendar's range a cell holds no day: it has no name and no
// action and is unavailable.  1 January of the year 1 is a Sunday.
TEST_F(ScreenReader, BlankCellsAreUnavailable) {
    Start(2026, 6, 8);
    int16_t none = 0;
    form->LoadObjLich(1, 1, none);
    form->DrawNgay();
    const AccPtr grid = Grid();
    for (long cell = 1; cell <= 6; ++cell) {
        EXPECT_EQ(Name(grid.get(), cell), L"<none>") << cell;
        EXPECT_NE(State(grid.get(), cell) & STATE_SYSTEM_UNAVAILABLE, 0) << cell;
        EXPECT_EQ(grid->accDoDefaultAction(Child(cell)), DISP_E_MEMBERNOTFOUND) << cell;
        EXPECT_EQ(grid->accSelect(SELFLAG_TAKESELECTION, Child(cell)), DISP_E_MEMBERNOTFOUND) << cell;
    }
    EXPECT_EQ(Name(grid.get(), 7).rfind(L"Chủ Nhật 01-01-0001, ", 0), 0u);
    EXPECT_EQ(State(grid.get(), 7) & STATE_SYSTEM_UNAVAILABLE, 0);
}

// The focus day is the selected cell, and the focused one while the grid
// has the keyboard focus.
TEST_F(ScreenReader, StatesFollowTheFocusDay) {
    Start(2026, 6, 8);
    const AccPtr grid = Grid();
    Focus(form->picCalendar);
    constexpr long kSelectedAndFocused = STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED;
    EXPECT_EQ(State(grid.get(), 15) & kSelectedAndFocused, kSelectedAndFocused);
    Key(VK_RIGHT);
    EXPECT_EQ(State(grid.get(), 15) & kSelectedAndFocused, 0);
    EXPECT_EQ(State(grid.get(), 16) & kSelectedAndFocused, kSelectedAndFocused);
    EXPECT_NE(State(grid.get(), 16) & STATE_SYSTEM_SELECTABLE, 0);
    VARIANT v;
    EXPECT_EQ(grid->get_accFocus(&v), S_OK);
    EXPECT_EQ(IdOf(v), 16);
    EXPECT_EQ(grid->get_accSelection(&v), S_OK);
    EXPECT_EQ(IdOf(v), 16);

    Focus(form->cboThang);
    EXPECT_EQ(State(grid.get(), 16) & kSelectedAndFocused, STATE_SYSTEM_SELECTED);
    EXPECT_EQ(grid->get_accFocus(&v), S_FALSE);
    EXPECT_EQ(v.vt, VT_EMPTY);
}

// A cell's place on the screen is its drawn fill: with the grid unfocused
// the selected cell is filled with the highlight colour to its edges, and
// the grid lines around it are not.
TEST_F(ScreenReader, LocationIsTheDrawnCell) {
    Start(2026, 6, 8);
    Focus(form->picCalendar);
    Key(VK_DOWN);  // 15 June, cell 22
    Focus(form->cboThang);
    const AccPtr grid = Grid();
    RECT r = Location(grid.get(), 22);
    MapWindowPoints(nullptr, form->picCalendar.hWnd(), reinterpret_cast<POINT*>(&r), 2);
    const COLORREF highlight = SelectedFill();
    auto at = [&](LONG x, LONG y) { return form->picCalendar.Point(x, y); };
    EXPECT_EQ(at(r.left, r.top), highlight);
    EXPECT_EQ(at(r.right - 1, r.bottom - 1), highlight);
    EXPECT_EQ(at(r.left, r.bottom - 1), highlight);
    EXPECT_NE(at(r.left - 1, r.top + 3), highlight);
    EXPECT_NE(at(r.right, r.top + 3), highlight);
    EXPECT_NE(at(r.left + 3, r.top - 1), highlight);
    EXPECT_NE(at(r.left + 3, r.bottom), highlight);

    // The table is the grid's whole client area.
    RECT all = Location(grid.get(), CHILDID_SELF), client{};
    GetClientRect(form->picCalendar.hWnd(), &client);
    MapWindowPoints(form->picCalendar.hWnd(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    EXPECT_TRUE(EqualRect(&all, &client));
}

TEST_F(ScreenReader, HitTestFindsTheCellAClickWouldSelect) {
    Start(2026, 6, 8);
    const AccPtr grid = Grid();
    auto hit = [&](LONG x, LONG y) {
        POINT p{x, y};
        ClientToScreen(form->picCalendar.hWnd(), &p);
        VARIANT v;
        VariantInit(&v);
        grid->accHitTest(p.x, p.y, &v);
        return IdOf(v);
    };
    for (long cell : {1L, 15L, 42L}) {
        const RECT r = form->CellRect(static_cast<int16_t>(cell));
        EXPECT_EQ(hit((r.left + r.right) / 2, (r.top + r.bottom) / 2), cell);
    }
    EXPECT_EQ(hit(10, 10), CHILDID_SELF);  // the weekday header band
    EXPECT_EQ(hit(-5, 30), -1);            // outside the grid
}

TEST_F(ScreenReader, NavigationMovesThroughTheGridInReadingOrder) {
    Start(2026, 6, 8);
    const AccPtr grid = Grid();
    struct Case {
        long from, dir, to;  // to -1: nowhere
    };
    const Case cases[] = {
        {CHILDID_SELF, NAVDIR_FIRSTCHILD, 1}, {CHILDID_SELF, NAVDIR_LASTCHILD, 42},
        {7, NAVDIR_NEXT, 8},    {8, NAVDIR_PREVIOUS, 7},  {42, NAVDIR_NEXT, -1}, {1, NAVDIR_PREVIOUS, -1},
        {7, NAVDIR_RIGHT, -1},  {8, NAVDIR_LEFT, -1},     {9, NAVDIR_LEFT, 8},   {13, NAVDIR_RIGHT, 14},
        {15, NAVDIR_UP, 8},     {15, NAVDIR_DOWN, 22},    {5, NAVDIR_UP, -1},    {36, NAVDIR_DOWN, -1},
    };
    for (const Case& c : cases) {
        VARIANT v;
        VariantInit(&v);
        grid->accNavigate(c.dir, Child(c.from), &v);
        EXPECT_EQ(IdOf(v), c.to) << c.from << " dir " << c.dir;
    }
    VARIANT v;
    EXPECT_EQ(grid->accNavigate(NAVDIR_FIRSTCHILD, Child(15), &v), E_INVALIDARG);
}

// The default action runs once the screen reader's call has returned.
TEST_F(ScreenReader, DefaultActionSelectsTheDayAsAClickDoes) {
    Start(2026, 6, 8);
    const AccPtr grid = Grid();
    BSTR b = nullptr;
    const HRESULT hr = grid->get_accDefaultAction(Child(20), &b);
    EXPECT_EQ(Take(hr, b), L"Chọn");

    EXPECT_EQ(grid->accDoDefaultAction(Child(20)), S_OK);
    Pump();
    EXPECT_EQ(FocusDay(), "2026-06-13");
    EXPECT_TRUE(form->picCalendar.HasFocus());
    EXPECT_EQ(Fill(20), SelectedFill());

    EXPECT_EQ(grid->accDoDefaultAction(Child(40)), S_OK);  // 3 July
    Pump();
    EXPECT_EQ(Shown(), "2026-07");
    EXPECT_EQ(FocusDay(), "2026-07-03");
    EXPECT_EQ(Selected(form->cboThang), 7);

    // Selecting without the focus moves the focus day only.
    Focus(form->cboNam);
    EXPECT_EQ(grid->accSelect(SELFLAG_TAKESELECTION, Child(10)), S_OK);
    EXPECT_EQ(FocusDay(), "2026-07-08");
    EXPECT_TRUE(form->cboNam.HasFocus());
    EXPECT_EQ(grid->accSelect(SELFLAG_TAKEFOCUS, Child(11)), S_OK);
    Pump();
    EXPECT_EQ(FocusDay(), "2026-07-09");
    EXPECT_TRUE(form->picCalendar.HasFocus());
}

// A screen reader reads the new focus day when it changes by keys, clicks
// and month loads: a focus event while the grid has the keyboard focus, and
// a selection event; a change made from a selector is a selection only, and
// nothing is repeated when the day stays.
TEST_F(ScreenReader, FocusAndSelectionEventsFollowTheFocusDay) {
    Start(2026, 6, 8);
    RecordEvents();
    Focus(form->picCalendar);
    EXPECT_EQ(GridEvents(), "f15");
    Key(VK_RIGHT);
    EXPECT_EQ(GridEvents(), "f16 s16");
    Key(VK_DOWN);
    EXPECT_EQ(GridEvents(), "f23 s23");
    Key(VK_PRIOR);  // July: the 1st is the focus day
    EXPECT_EQ(GridEvents(), "f3 s3");
    Key(VK_LEFT);  // 30 June: June again
    EXPECT_EQ(GridEvents(), "f37 s37");
    ClickCell(20);
    EXPECT_EQ(GridEvents(), "f20 s20");
    ClickCell(20);
    EXPECT_EQ(GridEvents(), "");

    Focus(form->cboThang);
    EXPECT_EQ(GridEvents(), "");
    form->cboThang.ListIndex(8);  // September from the selector: the 1st, a Tuesday
    EXPECT_EQ(GridEvents(), "s2");
    Focus(form->picCalendar);
    EXPECT_EQ(GridEvents(), "f2");
}

// A newly shown month renames the table, once; a move inside the month does
// not.  A new span changes the slider's value.
TEST_F(ScreenReader, NameAndValueChangesAreAnnounced) {
    Start(2026, 6, 8);
    RecordEvents();
    const HWND grid = form->picCalendar.hWnd();
    Focus(form->picCalendar);
    Key(VK_RIGHT);
    EXPECT_EQ(EventsOf(EVENT_OBJECT_NAMECHANGE, grid), 0);
    Key(VK_PRIOR);
    EXPECT_EQ(EventsOf(EVENT_OBJECT_NAMECHANGE, grid), 1);
    ClickCell(1);  // 29 June: June again
    EXPECT_EQ(EventsOf(EVENT_OBJECT_NAMECHANGE, grid), 1);

    form->DrawProgress(1900, 2000);
    EXPECT_EQ(EventsOf(EVENT_OBJECT_VALUECHANGE, form->picProgress.hWnd()), 1);
}

TEST_F(ScreenReader, TheBannerIsAButtonThatJumpsToToday) {
    Start(2026, 6, 8);
    const AccPtr banner = Object(form->picToday.hWnd());
    ASSERT_TRUE(banner);
    EXPECT_EQ(Role(banner.get(), CHILDID_SELF), ROLE_SYSTEM_PUSHBUTTON);
    // Its name is its text, short in the smallest size mode.
    ASSERT_EQ(form->SizeMode, 3);
    EXPECT_EQ(Name(banner.get(), CHILDID_SELF), L"08-06-2026,  23 tháng 4 (t) ");
    form->Move(form->Left(), form->Top(), 9000, 7000);
    Pump();
    ASSERT_EQ(form->SizeMode, 1);
    EXPECT_EQ(Name(banner.get(), CHILDID_SELF), L"Thứ Hai 08-06-2026,  23 tháng 4 (thiếu) Bính Ngọ");

    Focus(form->picCalendar);
    Key(VK_PRIOR);
    Key(VK_PRIOR);
    ASSERT_EQ(Shown(), "2026-08");
    EXPECT_EQ(banner->accDoDefaultAction(Child(CHILDID_SELF)), S_OK);
    EXPECT_EQ(Shown(), "2026-08") << "runs from the message loop";
    Pump();
    EXPECT_EQ(Shown(), "2026-06");
    EXPECT_EQ(FocusDay(), "2026-06-08");
}

TEST_F(ScreenReader, TheSliderTellsItsSpan) {
    Start(2026, 6, 8);
    const AccPtr track = Object(form->picProgress.hWnd());
    ASSERT_TRUE(track);
    EXPECT_EQ(Role(track.get(), CHILDID_SELF), ROLE_SYSTEM_SLIDER);
    EXPECT_EQ(Name(track.get(), CHILDID_SELF), L"Khoảng năm");
    EXPECT_NE(State(track.get(), CHILDID_SELF) & STATE_SYSTEM_INVISIBLE, 0);
    form->DrawProgress(1900, 2000);
    EXPECT_EQ(Value(track.get(), CHILDID_SELF), L"1900 - 2000");
}

// The span boxes have no label; their names come from us, the rest from the
// standard edit control.
TEST_F(ScreenReader, TheSpanBoxesAreNamed) {
    Start(2026, 6, 8);
    const AccPtr from = Object(form->txtTuNam.hWnd());
    const AccPtr to = Object(form->txtDenNam.hWnd());
    ASSERT_TRUE(from && to);
    EXPECT_EQ(Name(from.get(), CHILDID_SELF), L"Từ năm");
    EXPECT_EQ(Name(to.get(), CHILDID_SELF), L"Đến năm");
    EXPECT_EQ(Role(from.get(), CHILDID_SELF), ROLE_SYSTEM_TEXT);
    EXPECT_EQ(Value(to.get(), CHILDID_SELF), L"2010");
}

// Neither selector has a label: the combo box and the edit field in it,
// where the keyboard focus goes, are named after what they choose.
TEST_F(ScreenReader, TheSelectorsAreNamed) {
    Start(2026, 6, 8);
    for (forms::ComboBox* cbo : {&form->cboThang, &form->cboNam}) {
        const std::wstring name = cbo == &form->cboThang ? L"Tháng" : L"Năm";
        const AccPtr box = Object(cbo->hWnd());
        const AccPtr field = Object(cbo->EditWindow());
        ASSERT_TRUE(box && field);
        EXPECT_EQ(Name(box.get(), CHILDID_SELF), name);
        EXPECT_EQ(Name(field.get(), CHILDID_SELF), name);
        EXPECT_EQ(Role(field.get(), CHILDID_SELF), ROLE_SYSTEM_TEXT);
    }
}

// One object per control for the window's life, whatever happens to the
// month; once the window is gone, a screen reader still holding an object
// gets errors, and its last reference frees it.
TEST_F(ScreenReader, ObjectsLiveWithTheWindowAndNoLonger) {
    Start(2026, 6, 8);
    AccPtr grid = Grid();
    AccPtr banner = Object(form->picToday.hWnd());
    AccPtr from = Object(form->txtTuNam.hWnd());
    auto refs = [](IAccessible* a) {
        a->AddRef();
        return a->Release();
    };
    const ULONG gridRefs = refs(grid.get());
    const ULONG fromRefs = refs(from.get());

    Focus(form->picCalendar);
    const long gdi = GdiObjectsInUse();
    const long windows = WindowsOfThread();
    for (int i = 0; i < 40; ++i) {
        Key(i % 3 == 2 ? VK_NEXT : VK_PRIOR);
        const AccPtr again = Grid();
        EXPECT_EQ(again.get(), grid.get());
        Name(again.get(), 15);
        Object(form->txtTuNam.hWnd());
    }
    EXPECT_EQ(refs(grid.get()), gridRefs);
    EXPECT_EQ(refs(from.get()), fromRefs);
    EXPECT_EQ(GdiObjectsInUse(), gdi);
    EXPECT_EQ(WindowsOfThread(), windows);

    form.reset();
    BSTR b = nullptr;
    long count = 0;
    EXPECT_EQ(grid->get_accName(Child(15), &b), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(grid->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(grid->accDoDefaultAction(Child(15)), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(banner->get_accName(Child(CHILDID_SELF), &b), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(from->get_accName(Child(CHILDID_SELF), &b), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(grid.release()->Release(), 0u);
    EXPECT_EQ(banner.release()->Release(), 0u);
    EXPECT_EQ(from.release()->Release(), 0u);
}

// A window that belongs to no forms object (a plain edit control) gets its
// name the same way, and its object is disconnected at the window's end.
TEST(ScreenReaderPlainWindow, AHostNamesAWindowOfNoFormsObject) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_OVERLAPPED, 0, 0, 80, 20, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(edit, nullptr);
    {
        winsvc::AccessibleName host(edit, L"Ô nhập");
        IAccessible* raw = nullptr;
        ASSERT_EQ(AccessibleObjectFromWindow(edit, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&raw)),
                  S_OK);
        AccPtr named(raw);
        BSTR b = nullptr;
        const HRESULT hr = named->get_accName(Child(CHILDID_SELF), &b);
        EXPECT_EQ(Take(hr, b), L"Ô nhập");
        DestroyWindow(edit);
        b = nullptr;
        EXPECT_EQ(named->get_accName(Child(CHILDID_SELF), &b), CO_E_OBJNOTCONNECTED);
        EXPECT_EQ(host.hWnd(), nullptr);
    }
    CoUninitialize();
}

}  // namespace
}  // namespace testwin
