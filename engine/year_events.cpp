#include "year_events.h"

#include <algorithm>

#include "year_cache.h"

namespace engine {

YearEvents::YearEvents(const TableYear& year) : firstDay_(year.firstDay), days_(year.days) {}

void YearEvents::Add(int32_t dayEra, const DayEvent& e) {
    if (static_cast<uint32_t>(dayEra - firstDay_) >= static_cast<uint32_t>(days_)) return;
    added_.push_back({dayEra, e});
}

std::string_view YearEvents::Keep(std::string_view text) {
    constexpr size_t kBlock = 4096;
    if (text.size() > textRoom_) {
        const size_t size = std::max(kBlock, text.size());
        textEnd_ = texts_.emplace_back(std::make_unique<char[]>(size)).get();
        textRoom_ = size;
    }
    const std::string_view kept(textEnd_, text.size());
    std::copy(text.begin(), text.end(), textEnd_);
    textEnd_ += text.size();
    textRoom_ -= text.size();
    return kept;
}

// The stable sort keeps, within a day and a kind, the order the fillers added
// the events in: the table's order of the festivals, the order of the user's
// dates.
void YearEvents::Finish() {
    std::stable_sort(added_.begin(), added_.end(), [](const Dated& a, const Dated& b) {
        return a.dayEra != b.dayEra ? a.dayEra < b.dayEra : a.event.kind < b.event.kind;
    });
    events_.clear();
    events_.reserve(added_.size());
    kinds_.fill(0);
    size_t next = 0;
    for (int i = 0; i <= days_; ++i) {
        begin_[static_cast<size_t>(i)] = static_cast<uint16_t>(events_.size());
        for (; i < days_ && next < added_.size() && added_[next].dayEra == firstDay_ + i; ++next) {
            kinds_[static_cast<size_t>(i)] |= static_cast<uint8_t>(1u << static_cast<unsigned>(added_[next].event.kind));
            events_.push_back(added_[next].event);
        }
    }
    added_.clear();
    added_.shrink_to_fit();
}

void YearCache::AddFiller(const EventFiller* filler) {
    if (!filler || std::find(fillers_.begin(), fillers_.end(), filler) != fillers_.end()) return;
    fillers_.push_back(filler);
    EventsChanged();
}

void YearCache::RemoveFiller(const EventFiller* filler) {
    const auto it = std::find(fillers_.begin(), fillers_.end(), filler);
    if (it == fillers_.end()) return;
    fillers_.erase(it);
    EventsChanged();
}

// A filler may ask for the next year, which can push a year out of the
// cache: `t` is held meanwhile when it is the cache's own.
void YearCache::MakeEvents(const TableYear& t) {
    std::shared_ptr<const TableYear> held = Keep(&t);
    auto list = std::make_shared<YearEvents>(t);
    list->generation_ = generation_;
    for (const EventFiller* filler : fillers_) filler->Fill(*this, t, *list);
    list->Finish();
    t.events = std::move(list);
}

}  // namespace engine
