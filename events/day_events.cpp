#include "day_events.h"

#include <algorithm>

#include "engine/solar_days.h"
#include "engine/yeartable.h"
#include "solar_terms.h"

namespace events {
namespace {

bool IsNewYearsDay(const engine::TabledDay& l) noexcept { return l.day == 1 && l.month == 1 && !l.leap; }

bool Applies(const Festival& f, int year) noexcept { return year >= f.firstYear && year <= f.lastYear; }

// The festivals and holidays of the table and the solar terms, on the lunar
// dates the laid-out year holds for its days.
class BuiltIns final : public engine::EventFiller {
public:
    void Fill(engine::YearCache& cache, const engine::TableYear& t, engine::YearEvents& out) const override {
        const int year = t.year;
        const std::span<const Festival> table = Festivals();

        // Solar dates: the day of the year each one falls on, when it exists.
        for (const Festival& f : table) {
            if (f.basis != DateBasis::Solar || !Applies(f, year)) continue;
            if (!engine::SolarDateExists(year, f.month, f.day)) continue;
            const int32_t day = engine::DayNumberOf({year, f.month, f.day});
            for (int i = 0; i < f.days; ++i) out.Add(day + i, {f.kind, FestivalName(f), kNoMoment});
        }

        // Lunar dates: every day of the year in its regular month; a day a
        // month lacks (a 30th of a short month) simply does not come.  The
        // eve of the lunar new year is the day before its first day, which
        // for the last day of the year is the next year's first.
        const engine::TableYear* next = year < engine::kLastYear ? cache.Year(year + 1) : nullptr;
        for (int i = 0; i < t.days; ++i) {
            const engine::TabledDay& l = t.byDay[static_cast<size_t>(i)];
            if (l.day == 0) continue;
            const engine::TabledDay* after = i + 1 < t.days ? &t.byDay[static_cast<size_t>(i + 1)]
                                             : next          ? &next->byDay[0]
                                                             : nullptr;
            const bool eve = after && IsNewYearsDay(*after);
            for (const Festival& f : table) {
                if (f.basis != DateBasis::Lunar || !Applies(f, year)) continue;
                const bool on = f.day == kLastDayOfYear
                                    ? eve
                                    : !l.leap && l.month == f.month && l.day >= f.day && l.day < f.day + f.days;
                if (on) out.Add(t.firstDay + i, {f.kind, FestivalName(f), kNoMoment});
            }
        }

        for (const SolarTerm& term : SolarTermsOfYear(year))
            out.Add(term.dayEra, {EventKind::Term, TermName(term.degrees), term.utcMinute});
    }
};

}  // namespace

const engine::EventFiller& BuiltInEvents() {
    static const BuiltIns builtIns;
    return builtIns;
}

// ---------------------------------------------------------------------------

void GridEvents::Reset(int32_t firstDay, int count) {
    firstDay_ = firstDay;
    count_ = std::clamp(count, 0, kMaxDays);
    years_ = {};
}

void GridEvents::Load(engine::YearCache& cache, int32_t firstDay, int count) {
    Reset(firstDay, count);
    if (count_ == 0) return;
    const int first = engine::SolarDateOf(firstDay).year;
    const int last = engine::SolarDateOf(firstDay + count_ - 1).year;
    size_t k = 0;
    for (int y = std::max(first, engine::kFirstYear); y <= std::min(last, engine::kLastYear) && k < years_.size(); ++y)
        if (const engine::TableYear* t = cache.Year(y)) years_[k++] = cache.Events(*t);
}

const engine::YearEvents* GridEvents::ListOf(int index, int& dayOfYear) const noexcept {
    if (index < 0 || index >= count_) return nullptr;
    const int32_t day = firstDay_ + index;
    for (const auto& list : years_) {
        if (!list) break;
        dayOfYear = day - list->FirstDay();
        if (dayOfYear >= 0 && dayOfYear < list->Days()) return list.get();
    }
    return nullptr;
}

std::span<const DayEvent> GridEvents::Of(int index) const noexcept {
    int dayOfYear = 0;
    const engine::YearEvents* list = ListOf(index, dayOfYear);
    return list ? list->Of(dayOfYear) : std::span<const DayEvent>();
}

uint8_t GridEvents::Kinds(int index) const noexcept {
    int dayOfYear = 0;
    const engine::YearEvents* list = ListOf(index, dayOfYear);
    return list ? list->Kinds(dayOfYear) : 0;
}

}  // namespace events
