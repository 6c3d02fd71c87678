// What happens on the days of a laid-out year, as one list sorted by day and,
// within a day, by kind.  The engine keeps the list with its year; what goes
// into it (the festivals, the solar terms, the user's own dates) comes from
// fillers that the folders above the engine register with the year cache.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TableYear;
class YearCache;

// What a day holds.  The order is the order of the lines of a day and of the
// marks' precedence: a public holiday before a festival, a solar term, a
// date of the user's own.
enum class EventKind : uint8_t { Holiday = 0, Festival = 1, Term = 2, UserDate = 3 };
constexpr int kEventKinds = 4;

constexpr int32_t kNoMoment = INT32_MIN;

// One line of a day: its kind, its name (TCVN3; it lives as long as its
// source or the list that keeps it), and for a solar term its moment in
// minutes of UT (kNoMoment for the others).
struct DayEvent {
    EventKind kind = EventKind::Festival;
    std::string_view name;
    int32_t utcMinute = kNoMoment;
};

// The events of the days of one solar year.  Filled by Add and Keep, put in
// order by Finish, read by Of and Kinds.
class YearEvents {
public:
    // An empty list of the days of `year`.
    explicit YearEvents(const TableYear& year);
    YearEvents(const YearEvents&) = delete;
    YearEvents& operator=(const YearEvents&) = delete;

    int32_t FirstDay() const noexcept { return firstDay_; }
    int Days() const noexcept { return days_; }

    // Adds an event to the day `dayEra`; a day outside the year is ignored.
    void Add(int32_t dayEra, const DayEvent& e);
    // Keeps a name made for an event of the list as long as the list.
    std::string_view Keep(std::string_view text);
    // Sorts the events by day and kind, each source's own order kept within
    // a kind; call after the last Add.
    void Finish();

    // The events of the day at 0-based `dayOfYear` (none outside the year).
    std::span<const DayEvent> Of(int dayOfYear) const noexcept {
        if (static_cast<unsigned>(dayOfYear) >= static_cast<unsigned>(days_)) return {};
        const size_t b = begin_[static_cast<size_t>(dayOfYear)];
        return {events_.data() + b, begin_[static_cast<size_t>(dayOfYear) + 1] - b};
    }
    // The kinds the day holds, one bit each (1 << kind).
    uint8_t Kinds(int dayOfYear) const noexcept {
        return static_cast<unsigned>(dayOfYear) >= static_cast<unsigned>(days_) ? 0
                                                                                 : kinds_[static_cast<size_t>(dayOfYear)];
    }

private:
    friend class YearCache;
    struct Dated {
        int32_t dayEra;
        DayEvent event;
    };
    int32_t firstDay_ = 0;
    int days_ = 0;
    uint64_t generation_ = 0;  // the cache's generation it was made in
    std::vector<Dated> added_;
    std::vector<DayEvent> events_;
    std::array<uint16_t, 367> begin_{};
    std::array<uint8_t, 366> kinds_{};
    // The kept names, back to back in blocks that never move: a year of a few
    // hundred of the user's dates holds a few kilobytes of them.
    std::vector<std::unique_ptr<char[]>> texts_;
    char* textEnd_ = nullptr;  // where the next name goes in the last block
    size_t textRoom_ = 0;      // what is left of the last block from there
};

// A source of a year's events.  `cache` may be asked for other years while
// filling (the eve of the lunar new year can be the last day of the year);
// `year` stays valid throughout.
class EventFiller {
public:
    virtual ~EventFiller() = default;
    virtual void Fill(YearCache& cache, const TableYear& year, YearEvents& out) const = 0;
};

}  // namespace engine
