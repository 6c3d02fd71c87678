// Screen-reader access to the drawn parts of the main window: the day grid
// as a table of 42 cells named with the words of their tooltips, the date
// banner as a button that jumps to today, the slider's track with its span;
// and names for the selectors and the span boxes, which have no labels.
#include <windows.h>

#include <oleacc.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "base/tcvn3.h"
#include "engine/canchi_unicode.h"
#include "forms/text.h"
#include "shell/frm_calendar.h"
#include "view/event_marks.h"
#include "winsvc/accessible.h"

namespace shell {
namespace {

using base::tcvn3;

constexpr long kCells = 42;
constexpr long kColumns = 7;

// Text for a screen reader: real Vietnamese Unicode.
std::wstring Spoken(std::string_view text) { return forms::ToWide(text, forms::TextFace::Unicode); }

// The day in a cell of the loaded grid; nullptr for none.
const engine::GridDay* DayOf(const frmCalendar& f, long cell) {
    if (!f.ColObjLichLoad || cell < 1 || cell > kCells || cell > f.ColObjLichLoad->Count()) return nullptr;
    return &f.ColObjLichLoad->Item(static_cast<int32_t>(cell));
}

// A cell outside the calendar's range (before 1 January 1 or after
// 31 December 2049) holds no day.
bool IsBlank(const engine::GridDay* d) { return !d || d->DaySC() == 0; }

// The day grid: a table of the 42 days in grid order.  Its focus and its
// selection are both the focus day.
class GridContent final : public winsvc::AccessibleContent {
public:
    explicit GridContent(frmCalendar& f) : f_(f) {}

    long ChildCount() const override { return kCells; }
    long Role(long child) const override { return child == CHILDID_SELF ? ROLE_SYSTEM_TABLE : ROLE_SYSTEM_CELL; }

    // The table is named after the month shown; a cell says what its tooltip
    // says, title first, on one line, each of its events after a comma.
    std::wstring Name(long child) const override {
        if (child == CHILDID_SELF) {
            if (f_.NamDCurr == 0) return {};
            return Spoken(tcvn3(u8"Tháng ") + std::to_string(f_.ThangDCurr) + tcvn3(u8" năm ") +
                          std::to_string(f_.NamDCurr));
        }
        const engine::GridDay* d = DayOf(f_, child);
        if (IsBlank(d)) return {};
        // The tip's lines: the lunar date and then the names go on one line,
        // each further line after a comma.  They are made of the calendar's
        // own words and names, whose stem Ất Unicode writes in full.
        const std::string text = DayTipText(*d);
        std::string name = DayTipTitle(*d);
        name += ", ";
        for (size_t at = 0, line = 0; at <= text.size(); ++line) {
            const size_t lineBreak = std::min(text.find("\r\n", at), text.size());
            if (line > 0) name += line == 1 ? " " : ", ";
            name += text.substr(at, lineBreak - at);
            at = lineBreak + 2;
        }
        std::wstring spoken = forms::Utf8ToWide(engine::WithStemAtInFull(base::tcvn3_to_utf8(name)));
        // The day's events, as its tooltip lists them.
        for (const events::DayEvent& e : f_.EventsOf(static_cast<int16_t>(child))) spoken += Spoken(", " + view::EventLine(e));
        return spoken;
    }

    // What the cell's colours tell: today, or a day of the month before or
    // after the one shown.
    std::wstring Description(long child) const override {
        const engine::GridDay* d = DayOf(f_, child);
        if (IsBlank(d)) return {};
        if (d->flagCurrMonth == 1) return Spoken(tcvn3(u8"Tháng trước"));
        if (d->flagCurrMonth == 2) return Spoken(tcvn3(u8"Tháng sau"));
        if (f_.ListNgayREC[static_cast<size_t>(child)].IsToday != 0) return Spoken(tcvn3(u8"Hôm nay"));
        return {};
    }

    long State(long child) const override {
        if (child == CHILDID_SELF) return STATE_SYSTEM_FOCUSABLE;
        if (IsBlank(DayOf(f_, child))) return STATE_SYSTEM_UNAVAILABLE;
        long state = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
        if (child == f_.IndexFocus) state |= STATE_SYSTEM_SELECTED;
        return state;
    }

    bool ItemRect(long child, RECT& rc) const override {
        rc = f_.CellRect(static_cast<int16_t>(child));
        return rc.right > rc.left && rc.bottom > rc.top;
    }

    // The grid draws in pixels from its top left, so client pixels are its units.
    long ItemAt(POINT client) const override { return f_.CellAt(client.x, client.y); }

    long Navigate(long from, long dir) const override {
        const long column = (from - 1) % kColumns;
        switch (dir) {
            case NAVDIR_FIRSTCHILD: return 1;
            case NAVDIR_LASTCHILD: return kCells;
            case NAVDIR_NEXT: return from < kCells ? from + 1 : 0;
            case NAVDIR_PREVIOUS: return from > 1 ? from - 1 : 0;
            case NAVDIR_LEFT: return column > 0 ? from - 1 : 0;
            case NAVDIR_RIGHT: return column < kColumns - 1 ? from + 1 : 0;
            case NAVDIR_UP: return from > kColumns ? from - kColumns : 0;
            case NAVDIR_DOWN: return from <= kCells - kColumns ? from + kColumns : 0;
            default: return 0;
        }
    }

    long FocusItem() const override { return f_.IndexFocus; }
    long SelectedItem() const override { return f_.IndexFocus; }

    std::wstring DefaultAction(long child) const override {
        if (child == CHILDID_SELF || IsBlank(DayOf(f_, child))) return {};
        return Spoken(tcvn3(u8"Chọn"));
    }

    // As a click: the grid takes the focus and the day becomes the focus day.
    void DoDefaultAction(long child) override { Select(child, SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION); }

    bool Select(long child, long flags) override {
        if (child == CHILDID_SELF) {
            if (flags != SELFLAG_TAKEFOCUS) return false;
            f_.picCalendar.SetFocus();
            return true;
        }
        if (IsBlank(DayOf(f_, child))) return false;
        if (flags & SELFLAG_TAKEFOCUS) f_.picCalendar.SetFocus();
        f_.IndexHover = static_cast<int32_t>(child);
        f_.SelectNgay();
        return true;
    }

private:
    frmCalendar& f_;
};

// The date banner: its text, and a click's jump to today.
class BannerContent final : public winsvc::AccessibleContent {
public:
    explicit BannerContent(frmCalendar& f) : f_(f) {}

    long Role(long) const override { return ROLE_SYSTEM_PUSHBUTTON; }
    std::wstring Name(long) const override {
        const auto [bold, plain] = f_.BannerTexts();
        return Spoken(bold + plain);
    }
    long State(long) const override { return 0; }
    std::wstring DefaultAction(long) const override { return Spoken(tcvn3(u8"Về hôm nay")); }
    void DoDefaultAction(long) override { f_.OnPicTodayMouseDown(forms::kButtonLeft, 0, 0, 0); }

private:
    frmCalendar& f_;
};

// The slider's track: the span of years it shows, as the span boxes hold it
// while the slider is open.
class TrackContent final : public winsvc::AccessibleContent {
public:
    explicit TrackContent(frmCalendar& f) : f_(f) {}

    long Role(long) const override { return ROLE_SYSTEM_SLIDER; }
    std::wstring Name(long) const override { return Spoken(tcvn3(u8"Khoảng năm")); }
    std::wstring Value(long) const override { return Spoken(f_.txtTuNam.Text() + " - " + f_.txtDenNam.Text()); }
    long State(long) const override { return STATE_SYSTEM_FOCUSABLE; }

private:
    frmCalendar& f_;
};

// A day as screen readers were last told of it.
struct AnnouncedDay {
    int32_t Year = 0, Month = 0, Day = 0;
    bool operator==(const AnnouncedDay&) const = default;
};

}  // namespace

class CalendarAccessibility {
public:
    explicit CalendarAccessibility(frmCalendar& f)
        : f_(f),
          grid_(f),
          banner_(f),
          track_(f),
          gridWindow_(f.picCalendar.hWnd(), grid_),
          bannerWindow_(f.picToday.hWnd(), banner_),
          trackWindow_(f.picProgress.hWnd(), track_),
          monthBox_(f.cboThang.hWnd(), Spoken(tcvn3(u8"Tháng"))),
          monthField_(f.cboThang.EditWindow(), Spoken(tcvn3(u8"Tháng"))),
          yearBox_(f.cboNam.hWnd(), Spoken(tcvn3(u8"Năm"))),
          yearField_(f.cboNam.EditWindow(), Spoken(tcvn3(u8"Năm"))),
          fromYear_(f.txtTuNam.hWnd(), Spoken(tcvn3(u8"Từ năm"))),
          toYear_(f.txtDenNam.hWnd(), Spoken(tcvn3(u8"Đến năm"))) {}

    // A screen reader follows the keyboard focus and reads what it lands on:
    // a new focus day is a selection in the table, and also the focus while
    // the grid has the keyboard focus (or has just got it back).  A newly
    // shown month renames the table.
    void FocusDayChanged() {
        if (f_.NamDCurr != shownYear_ || f_.ThangDCurr != shownMonth_) {
            shownYear_ = f_.NamDCurr;
            shownMonth_ = f_.ThangDCurr;
            gridWindow_.Notify(EVENT_OBJECT_NAMECHANGE, CHILDID_SELF);
        }
        const long cell = f_.IndexFocus;
        const engine::GridDay* d = DayOf(f_, cell);
        const AnnouncedDay day = IsBlank(d) ? AnnouncedDay{} : AnnouncedDay{d->YearSC(), d->MonthSC(), d->DaySC()};
        const bool focused = f_.picCalendar.HasFocus();
        const bool newDay = day != day_;
        const bool gotFocus = focused && !focused_;
        day_ = day;
        focused_ = focused;
        if (IsBlank(d)) return;
        if (focused && (newDay || gotFocus)) gridWindow_.Notify(EVENT_OBJECT_FOCUS, cell);
        if (newDay) gridWindow_.Notify(EVENT_OBJECT_SELECTION, cell);
    }

    void SpanChanged() const { trackWindow_.Notify(EVENT_OBJECT_VALUECHANGE, CHILDID_SELF); }

private:
    frmCalendar& f_;
    winsvc::ComApartment com_;  // before the objects it hands out, after them to go
    GridContent grid_;
    BannerContent banner_;
    TrackContent track_;
    winsvc::AccessibleWindow gridWindow_;
    winsvc::AccessibleWindow bannerWindow_;
    winsvc::AccessibleWindow trackWindow_;
    // The selectors and the span boxes have no labels; a selector's
    // keyboard focus is in the edit field inside it.
    winsvc::AccessibleName monthBox_;
    winsvc::AccessibleName monthField_;
    winsvc::AccessibleName yearBox_;
    winsvc::AccessibleName yearField_;
    winsvc::AccessibleName fromYear_;
    winsvc::AccessibleName toYear_;
    int32_t shownYear_ = 0;
    int32_t shownMonth_ = 0;
    AnnouncedDay day_;
    bool focused_ = false;
};

void CalendarAccessibilityDeleter::operator()(CalendarAccessibility* access) const noexcept { delete access; }

void frmCalendar::AttachAccessibility() { access_.reset(new CalendarAccessibility(*this)); }

void frmCalendar::NotifyFocusDay() {
    if (access_) access_->FocusDayChanged();
    FollowFocusDay();
}

void frmCalendar::NotifySpan() {
    if (access_) access_->SpanChanged();
}

}  // namespace shell
