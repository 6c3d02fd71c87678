// What happens on each day: the festivals and holidays of the table, the
// solar terms, and whatever further fillers (the user's own dates) add.  The
// events of a year are one sorted list kept with the year in the engine's
// year cache (engine::YearCache::Events); a month grid views the lists of the
// (at most two) years its 42 days lie in, once per load.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/year_cache.h"
#include "festivals.h"

namespace events {

using engine::DayEvent;
using engine::kNoMoment;

// The festivals, holidays and solar terms of a year, for a year cache's
// fillers (YearCache::AddFiller).
const engine::EventFiller& BuiltInEvents();

// The events of consecutive days (a month grid's 42), each day's in kind
// order, the table's order within a kind, the user's dates in their order.
// A view of the years' lists, which it holds: a copy stays valid however the
// cache changes.
class GridEvents {
public:
    static constexpr int kMaxDays = 42;

    // Starts over for `count` days from the day count `firstDay`, none with
    // an event.
    void Reset(int32_t firstDay, int count);
    // The events of `count` days (at most 42) from `firstDay`, from the
    // cache's lists of their years; days outside 1 to 2049 have none.
    void Load(engine::YearCache& cache, int32_t firstDay, int count);

    int32_t FirstDay() const noexcept { return firstDay_; }
    int Count() const noexcept { return count_; }
    // The events of the day at 0-based `index` from FirstDay (none outside).
    std::span<const DayEvent> Of(int index) const noexcept;
    // The kinds the day holds, one bit each (1 << kind).
    uint8_t Kinds(int index) const noexcept;

private:
    // The list that holds the day at `index`, and the day's place in it.
    const engine::YearEvents* ListOf(int index, int& dayOfYear) const noexcept;

    int32_t firstDay_ = 0;
    int count_ = 0;
    std::array<std::shared_ptr<const engine::YearEvents>, 2> years_;
};

}  // namespace events
