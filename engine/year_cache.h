// The years of the year table laid out once: for each year, its lunar months
// and the lunar date and names of every day of the solar year, as the day
// pipeline computes them.  Day objects given a cache read their lunar date
// from it and share its layouts; day objects without one lay their year out
// themselves, with the same result.
//
// Owner and lifetime: the program owns one cache for its whole run (the shell
// makes it before the first day object and drops it last); tests and tools
// make their own.  A day object keeps a plain pointer to the cache it was
// given, so the cache must outlive every day object made with it; the layouts
// themselves are reference counted and stay with the days that hold them.
// A cache serves one thread.
//
// A cache keeps at most its capacity of years, the ones used last: a year
// takes about 17 kB, and a session that walks through many years would
// otherwise keep every one of them.  When it is full, a new year pushes out
// the year whose last use lies furthest back, so a year the user keeps coming
// back to stays however many others come and go.  A year pushed out is laid
// out again at its next use; the days that still hold its layout keep it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lunar_month.h"
#include "year_events.h"
#include "yeartable.h"

namespace engine {

// One day of a table year as the pipeline computes it, for the solar day
// monthSC-daySC; `day` is 0 where the table has no entry.
struct TabledDay {
    uint8_t monthSC = 0, day = 0, month = 0;
    bool leap = false;
    uint8_t daySC = 0;
    uint8_t monthLength = 0;  // 29 or 30, the length of the lunar month
    int16_t yearLC = 0;
    const std::string* kind = nullptr;
    const std::string* yearCC = nullptr;
    const std::string* monthCC = nullptr;
};

// A year of the table laid out: the record it was made from, its months and
// its days by day of the year from 0 (the day count firstDay + i).
struct TableYear {
    int32_t year = 0, firstDay = 0, days = 0;
    bool leapYear = false;
    std::shared_ptr<const std::string> record;
    std::shared_ptr<MonthLayout> layout;
    std::array<TabledDay, 366> byDay;
    mutable uint64_t lastUse = 0;  // the cache's use count at its last use
    mutable std::shared_ptr<const YearEvents> events;  // made at the first ask (YearCache::Events)
};

class YearCache {
public:
    // Enough for the years a user moves among (the month shown, its
    // neighbours, the years looked at lately) at about half a megabyte.
    static constexpr int kDefaultCapacity = 32;

    explicit YearCache(int capacity = kDefaultCapacity);
    ~YearCache();
    YearCache(const YearCache&) = delete;
    YearCache& operator=(const YearCache&) = delete;

    // The laid-out year when `record` is the current table's record of
    // `year`, made at its first use; nullptr for any other record, a year
    // outside the table or a record that cannot be laid out.
    const TableYear* Find(int32_t year, const std::string& record) {
        if (year < kFirstYear || year > kLastYear) return nullptr;
        const TableYear* t = years_[static_cast<size_t>(year - kFirstYear)].get();
        if (!t || t->record.get() != &record) return Make(year, record);
        if (t != lastFound_) {  // a use of the year found last changes no order
            lastFound_ = t;
            t->lastUse = ++uses_;
        }
        return t;
    }

    // How many years are laid out, and how many at most.
    int Count() const noexcept { return static_cast<int>(held_.size()); }
    int Capacity() const noexcept { return capacity_; }
    // The laid-out year of the current table's record of `year`, made at its
    // first use; nullptr outside the table, or when it cannot be laid out.
    // Throws base::AppError when the table has no such year.
    const TableYear* Year(int32_t year);

    // The laid-out year `t` (from Find or Year) for a holder that keeps it
    // past its stay in the cache.
    std::shared_ptr<const TableYear> Keep(const TableYear* t) const {
        return t ? years_[static_cast<size_t>(t->year - kFirstYear)] : nullptr;
    }

    // Whether `year` is laid out now.
    bool Holds(int32_t year) const noexcept {
        return year >= kFirstYear && year <= kLastYear && years_[static_cast<size_t>(year - kFirstYear)];
    }

    // The events of the laid-out year `t`, from every registered filler,
    // made at the first ask and again after a change of the fillers or of
    // what they give.  `t` must be held by the cache or by the caller.
    const std::shared_ptr<const YearEvents>& Events(const TableYear& t) {
        if (!t.events || t.events->generation_ != generation_) MakeEvents(t);
        return t.events;
    }
    // A filler stays registered until removed; it must outlive its
    // registration.  Registering one twice registers it once.
    void AddFiller(const EventFiller* filler);
    void RemoveFiller(const EventFiller* filler);
    // What a filler gives has changed: every year's events are made again at
    // their next ask.
    void EventsChanged() noexcept { ++generation_; }

private:
    const TableYear* Make(int32_t year, const std::string& record);
    void MakeEvents(const TableYear& t);

    std::vector<std::shared_ptr<TableYear>> years_;  // by year - kFirstYear
    std::vector<int32_t> held_;                      // the years laid out, in no order
    int capacity_;
    uint64_t uses_ = 0;                              // counts the uses, to date each year's last
    const TableYear* lastFound_ = nullptr;           // the year whose use was dated last
    std::vector<const EventFiller*> fillers_;
    uint64_t generation_ = 1;                        // counts the changes of the events
};

}  // namespace engine
