// The user's own dates on the grid: a source of the days' events, so that a
// day with one of them gets the user's-date mark, and a line per date in its
// tooltip and accessible name, by the rule every kind of event follows.
#include "base/tcvn3.h"
#include "shell/frm_calendar.h"
#include "userdates_win/user_dates_text.h"

namespace shell {
namespace {

// The occurrences of the user's dates on the days a grid asks for; each
// event's line ("Giỗ ông nội (lần thứ 12)", TCVN3) lives in the source
// until its next lookup.
class UserDateSource final : public events::EventSource {
public:
    UserDateSource(const std::vector<userdates::UserDate>& dates, userdates::YearTables& tables)
        : dates_(dates), tables_(tables) {}

    void AddEvents(events::GridEvents& out) const override {
        lines_.clear();
        if (dates_.empty() || out.Count() <= 0) return;
        const engine::SolarDate first = engine::SolarDateOf(out.FirstDay());
        const engine::SolarDate last = engine::SolarDateOf(out.FirstDay() + out.Count() - 1);
        const auto occurrences = userdates::OccurrencesInSpan(dates_, first, last, tables_);
        lines_.reserve(occurrences.size());  // the names below point into it
        for (const userdates::DatedOccurrence& o : occurrences)
            lines_.push_back(base::tcvn3(userdates_win::OccurrenceLine(dates_[o.date], o.occurrence.count)));
        for (size_t i = 0; i < occurrences.size(); ++i)
            out.Add(occurrences[i].occurrence.dayEra, events::DayEvent{events::EventKind::UserDate, lines_[i]});
    }

private:
    const std::vector<userdates::UserDate>& dates_;
    userdates::YearTables& tables_;
    mutable std::vector<std::string> lines_;
};

}  // namespace

void frmCalendar::UserDates(std::shared_ptr<const std::vector<userdates::UserDate>> dates) {
    if (userDateSource_) Events.RemoveSource(userDateSource_.get());
    userDateSource_.reset();
    userDates_ = std::move(dates);
    if (userDates_) {
        userDateSource_ = std::make_unique<UserDateSource>(*userDates_, userDateTables_);
        Events.AddSource(userDateSource_.get());
    }
    if (!ColObjLichLoad || ColObjLichLoad->Count() < 42) return;
    LoadDayEvents();
    DrawNgay();
    ShowFocusDay();
}

}  // namespace shell
