// What happens on each day: the festivals and holidays of the table, the
// solar terms, and whatever further sources (the user's own dates) add.  A
// month grid asks once per load for its 42 days; the built-in events come
// from per-year tables built at a year's first use and kept while the year
// is among the ones used lately.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "base/recent_keys.h"
#include "festivals.h"

namespace events {

constexpr int32_t kNoMoment = INT32_MIN;

// One line of a day: its kind, its name (TCVN3; it lives as long as its
// source), and for a solar term its moment in minutes of UT (kNoMoment for
// the others).
struct DayEvent {
    EventKind kind = EventKind::Festival;
    std::string_view name;
    int32_t utcMinute = kNoMoment;
};

// The events of consecutive days (a month grid's 42), each day's in kind
// order, the table's order within a kind.
class GridEvents {
public:
    static constexpr int kMaxDays = 42;

    // Starts over for `count` days from the day count `firstDay`, none with
    // an event.
    void Reset(int32_t firstDay, int count);
    // Adds an event to the day `dayEra`; days outside the span are ignored.
    void Add(int32_t dayEra, const DayEvent& e);
    // Puts each day's events in order; call after the last Add.
    void Finish();

    int32_t FirstDay() const noexcept { return firstDay_; }
    int Count() const noexcept { return count_; }
    // The events of the day at 0-based `index` from FirstDay (none outside).
    std::span<const DayEvent> Of(int index) const noexcept;
    // The kinds the day holds, one bit each (1 << kind).
    uint8_t Kinds(int index) const noexcept;

private:
    friend class EventCalendar;
    // The events of the days in order, a day at a time from the first; the
    // fast way for events that come sorted.
    void AppendDay(int index, std::span<const DayEvent> dayEvents);
    void EndDays();

    struct Entry {
        int8_t index;
        DayEvent event;
    };
    int32_t firstDay_ = 0;
    int count_ = 0;
    std::vector<Entry> added_;
    std::vector<DayEvent> sorted_;
    std::array<uint16_t, kMaxDays + 1> begin_{};
    std::array<uint8_t, kMaxDays> kinds_{};
};

// A further source of events, such as the user's own dates.
class EventSource {
public:
    virtual ~EventSource() = default;
    // Adds its events of the days out.FirstDay() to out.FirstDay() + out.Count() - 1.
    virtual void AddEvents(GridEvents& out) const = 0;
};

// The built-in events of one solar year, by day of the year.
class YearEvents {
public:
    explicit YearEvents(int year);
    int Year() const noexcept { return year_; }
    int32_t FirstDay() const noexcept { return firstDay_; }
    int Days() const noexcept { return days_; }
    // The events of the day at 0-based `dayOfYear`.
    std::span<const DayEvent> Of(int dayOfYear) const noexcept;
    // Every event of the year in day order, with its day count.
    struct Dated {
        int32_t dayEra;
        DayEvent event;
    };
    const std::vector<Dated>& All() const noexcept { return all_; }

private:
    int year_;
    int32_t firstDay_;
    int days_;
    std::vector<Dated> all_;
    std::vector<DayEvent> events_;
    std::array<uint16_t, 367> begin_{};
};

// The events the calendar shows: the per-year tables of the built-in ones,
// and the further sources, asked at every lookup.  A table is built at its
// year's first use and kept among the last `capacity` years built; an older
// one is dropped and built again when asked for.
class EventCalendar {
public:
    // The years a user moves among, at a few kilobytes each.
    static constexpr int kDefaultCapacity = 32;

    explicit EventCalendar(int capacity = kDefaultCapacity);
    ~EventCalendar();
    EventCalendar(const EventCalendar&) = delete;
    EventCalendar& operator=(const EventCalendar&) = delete;

    // The built-in events of a solar year (1 to 2049; an empty table outside).
    // The table stays valid until another year's table is built.
    const YearEvents& Year(int year);

    // How many years' tables are held.
    int Count() const noexcept { return static_cast<int>(recent_.Count()); }

    // Fills `out` with the events of `count` days (at most 42) from `firstDay`.
    void Lookup(int32_t firstDay, int count, GridEvents& out);

    // A source stays registered until removed; it must outlive its registration.
    void AddSource(const EventSource* source);
    void RemoveSource(const EventSource* source);

private:
    std::vector<std::unique_ptr<YearEvents>> years_;  // by year - 1, built at first use
    base::RecentKeys<int> recent_;                    // the years held, oldest first out
    std::vector<const EventSource*> sources_;
};

}  // namespace events
