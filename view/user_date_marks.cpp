// The user's own dates on the grid: a filler of the year cache's events, so
// that a day with one of them gets the user's-date mark, and a line per date
// in its tooltip and accessible name, by the rule every kind of event follows.
#include "base/tcvn3.h"
#include "shell/frm_calendar.h"
#include "shell/start.h"
#include "userdates_win/user_dates_text.h"

namespace shell {
namespace {

// The occurrences of the user's dates in a laid-out year; each event's line
// ("Giỗ ông nội (lần thứ 12)", TCVN3) is kept with the year's list.
class UserDateFiller final : public engine::EventFiller {
public:
    explicit UserDateFiller(std::shared_ptr<const std::vector<userdates::UserDate>> dates)
        : dates_(std::move(dates)) {}

    void Fill(engine::YearCache&, const engine::TableYear& year, engine::YearEvents& out) const override {
        std::vector<userdates::Occurrence> occurrences;
        for (const userdates::UserDate& date : *dates_) {
            occurrences.clear();
            userdates::AppendOccurrences(date, year, occurrences);
            for (const userdates::Occurrence& o : occurrences)
                out.Add(o.dayEra, {events::EventKind::UserDate,
                                   out.Keep(base::tcvn3(userdates_win::OccurrenceLine(date, o.count)))});
        }
    }

private:
    std::shared_ptr<const std::vector<userdates::UserDate>> dates_;
};

}  // namespace

// The years' events are made again (at their next use) only when the dates
// differ from those the grid shows: a dialog closed without a change, or a
// book attached again with the same dates, changes nothing.
void frmCalendar::UserDates(std::shared_ptr<const std::vector<userdates::UserDate>> dates) {
    const bool same = dates && userDates_ ? *dates == *userDates_ : !dates && !userDates_;
    if (!same) {
        DetachUserDates();
        userDates_ = std::move(dates);
        if (userDates_) {
            userDateFiller_ = std::make_unique<UserDateFiller>(userDates_);
            YearLayouts().AddFiller(userDateFiller_.get());
        }
    }
    if (!ColObjLichLoad || ColObjLichLoad->Count() < 42) return;
    LoadDayEvents();
    DrawNgay();
    ShowFocusDay();
}

}  // namespace shell
