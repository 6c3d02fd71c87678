#include "day_events.h"

#include <algorithm>
#include <optional>

#include "engine/lunar_cld.h"
#include "engine/solar_days.h"
#include "engine/yeartable.h"
#include "solar_terms.h"

namespace events {
namespace {

bool LeapYear(int year) noexcept { return engine::NamNhuan(static_cast<int16_t>(year)); }

int DaysInYear(int year) noexcept { return engine::DaysInSolarYear(year, LeapYear(year)); }

bool InRange(int year) noexcept { return year >= engine::kFirstYear && year <= engine::kLastYear; }

// The lunar date of one day, as the table and the engine give it.
struct LunarDay {
    int day = 0, month = 0;
    bool leap = false;
};

bool IsNewYearsDay(const LunarDay& l) noexcept { return l.day == 1 && l.month == 1 && !l.leap; }

// The lunar dates of every day of a solar year, and of the next year's first
// day (the eve of the lunar new year is the day before its first day).
std::vector<LunarDay> LunarDaysOf(int year) {
    std::vector<LunarDay> out;
    out.reserve(367);
    engine::clsLunarCLD cld;
    cld.YearSC(year);
    for (int m = 1; m <= 12; ++m) {
        cld.MonthSC(m);
        const int length = engine::DaysInSolarMonth(year, m);
        for (int k = 1; k <= length; ++k) {
            cld.DaySC(engine::DayLabel(year, m, k));
            out.push_back({cld.DayLC(), cld.MonthLC(), cld.ICRMonthLC()});
        }
    }
    if (InRange(year + 1)) {
        engine::clsLunarCLD next;
        next.YearSC(year + 1);
        next.MonthSC(1);
        next.DaySC(1);
        out.push_back({next.DayLC(), next.MonthLC(), next.ICRMonthLC()});
    }
    return out;
}

bool Applies(const Festival& f, int year) noexcept { return year >= f.firstYear && year <= f.lastYear; }

}  // namespace

// ---------------------------------------------------------------------------

YearEvents::YearEvents(int year) : year_(year), firstDay_(engine::YearStartDay(year)), days_(DaysInYear(year)) {
    if (!InRange(year)) {
        days_ = 0;
        return;
    }
    const std::span<const Festival> table = Festivals();

    // Solar dates: the day of the year each one falls on, when it exists.
    for (const Festival& f : table) {
        if (f.basis != DateBasis::Solar || !Applies(f, year)) continue;
        if (!engine::SolarDateExists(year, f.month, f.day)) continue;
        const int32_t day = static_cast<int32_t>(engine::DaysFromCivil(year, f.month, f.day, LeapYear(year)));
        for (int i = 0; i < f.days; ++i) all_.push_back({day + i, {f.kind, FestivalName(f), kNoMoment}});
    }

    // Lunar dates: every day of the year in its regular month; a day a month
    // lacks (a 30th of a short month) simply does not come.
    const std::vector<LunarDay> lunar = LunarDaysOf(year);
    for (int i = 0; i < days_; ++i) {
        const LunarDay& l = lunar[static_cast<size_t>(i)];
        const bool eve = static_cast<size_t>(i + 1) < lunar.size() && IsNewYearsDay(lunar[static_cast<size_t>(i + 1)]);
        for (const Festival& f : table) {
            if (f.basis != DateBasis::Lunar || !Applies(f, year)) continue;
            const bool on = f.day == kLastDayOfYear
                                ? eve
                                : !l.leap && l.month == f.month && l.day >= f.day && l.day < f.day + f.days;
            if (on) all_.push_back({firstDay_ + i, {f.kind, FestivalName(f), kNoMoment}});
        }
    }

    for (const SolarTerm& t : SolarTermsOfYear(year))
        all_.push_back({t.dayEra, {EventKind::Term, TermName(t.degrees), t.utcMinute}});

    std::stable_sort(all_.begin(), all_.end(), [](const Dated& a, const Dated& b) {
        return a.dayEra != b.dayEra ? a.dayEra < b.dayEra : a.event.kind < b.event.kind;
    });
    events_.reserve(all_.size());
    size_t next = 0;
    for (int i = 0; i <= days_; ++i) {
        begin_[static_cast<size_t>(i)] = static_cast<uint16_t>(events_.size());
        while (i < days_ && next < all_.size() && all_[next].dayEra == firstDay_ + i) events_.push_back(all_[next++].event);
    }
}

std::span<const DayEvent> YearEvents::Of(int dayOfYear) const noexcept {
    if (dayOfYear < 0 || dayOfYear >= days_) return {};
    const size_t b = begin_[static_cast<size_t>(dayOfYear)];
    const size_t e = begin_[static_cast<size_t>(dayOfYear) + 1];
    return std::span<const DayEvent>(events_).subspan(b, e - b);
}

// ---------------------------------------------------------------------------

void GridEvents::Reset(int32_t firstDay, int count) {
    firstDay_ = firstDay;
    count_ = std::clamp(count, 0, kMaxDays);
    added_.clear();
    sorted_.clear();
    begin_.fill(0);
    kinds_.fill(0);
}

void GridEvents::AppendDay(int index, std::span<const DayEvent> dayEvents) {
    begin_[static_cast<size_t>(index)] = static_cast<uint16_t>(sorted_.size());
    for (const DayEvent& e : dayEvents) {
        kinds_[static_cast<size_t>(index)] |= static_cast<uint8_t>(1u << static_cast<unsigned>(e.kind));
        sorted_.push_back(e);
    }
}

void GridEvents::EndDays() { begin_[static_cast<size_t>(count_)] = static_cast<uint16_t>(sorted_.size()); }

void GridEvents::Add(int32_t dayEra, const DayEvent& e) {
    const int32_t index = dayEra - firstDay_;
    if (index < 0 || index >= count_) return;
    added_.push_back({static_cast<int8_t>(index), e});
}

// Merges the added events into the days' lists: a stable insertion sort on
// (day, kind) keeps each source's own order, and within a day of the same
// kind the events already there come first.
void GridEvents::Finish() {
    if (added_.empty()) return;
    for (size_t i = 1; i < added_.size(); ++i) {
        const Entry e = added_[i];
        size_t j = i;
        while (j > 0 && (added_[j - 1].index > e.index ||
                         (added_[j - 1].index == e.index && added_[j - 1].event.kind > e.event.kind))) {
            added_[j] = added_[j - 1];
            --j;
        }
        added_[j] = e;
    }
    std::vector<DayEvent> merged;
    merged.reserve(sorted_.size() + added_.size());
    size_t next = 0;
    for (int i = 0; i < count_; ++i) {
        const auto own = Of(i);
        const uint16_t begin = static_cast<uint16_t>(merged.size());
        size_t k = 0;
        while (k < own.size() || (next < added_.size() && added_[next].index == i)) {
            const bool takeOwn = k < own.size() && !(next < added_.size() && added_[next].index == i &&
                                                      added_[next].event.kind < own[k].kind);
            const DayEvent& e = takeOwn ? own[k++] : added_[next++].event;
            kinds_[static_cast<size_t>(i)] |= static_cast<uint8_t>(1u << static_cast<unsigned>(e.kind));
            merged.push_back(e);
        }
        begin_[static_cast<size_t>(i)] = begin;
    }
    sorted_.swap(merged);
    begin_[static_cast<size_t>(count_)] = static_cast<uint16_t>(sorted_.size());
    added_.clear();
}

std::span<const DayEvent> GridEvents::Of(int index) const noexcept {
    if (index < 0 || index >= count_) return {};
    const size_t b = begin_[static_cast<size_t>(index)];
    const size_t e = begin_[static_cast<size_t>(index) + 1];
    return std::span<const DayEvent>(sorted_).subspan(b, e - b);
}

uint8_t GridEvents::Kinds(int index) const noexcept {
    return index < 0 || index >= count_ ? 0 : kinds_[static_cast<size_t>(index)];
}

// ---------------------------------------------------------------------------

EventCalendar::EventCalendar(int capacity)
    : years_(static_cast<size_t>(engine::kLastYear)), recent_(static_cast<size_t>(capacity < 2 ? 2 : capacity)) {}
EventCalendar::~EventCalendar() = default;

const YearEvents& EventCalendar::Year(int year) {
    static const YearEvents kNone(0);
    if (!InRange(year)) return kNone;
    std::unique_ptr<YearEvents>& slot = years_[static_cast<size_t>(year - 1)];
    if (!slot) {
        slot = std::make_unique<YearEvents>(year);
        if (const std::optional<int> out = recent_.Add(year)) years_[static_cast<size_t>(*out - 1)].reset();
    }
    return *slot;
}

void EventCalendar::Lookup(int32_t firstDay, int count, GridEvents& out) {
    out.Reset(firstDay, count);
    int year = engine::SolarDateOf(firstDay).year;
    const YearEvents* table = &Year(year);
    int32_t yearEnd = engine::YearStartDay(year + 1);
    for (int i = 0; i < out.Count(); ++i) {
        const int32_t day = firstDay + i;
        if (day >= yearEnd) {
            table = &Year(++year);
            yearEnd = engine::YearStartDay(year + 1);
        }
        out.AppendDay(i, table->Of(day - table->FirstDay()));
    }
    out.EndDays();
    for (const EventSource* source : sources_) source->AddEvents(out);
    out.Finish();
}

void EventCalendar::AddSource(const EventSource* source) {
    if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void EventCalendar::RemoveSource(const EventSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

}  // namespace events
