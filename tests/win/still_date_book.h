// A book of the user's dates that keeps them in memory and accepts every
// save and export without doing anything: for tests of how the dialogs and
// the window show dates, not of how they are kept.
#pragma once

#include <string>
#include <vector>

#include "userdates_win/user_dates_dialog.h"

namespace testwin {

class StillDateBook final : public userdates_win::DateBook {
public:
    std::vector<userdates::UserDate> dates;
    const std::vector<userdates::UserDate>& Dates() const override { return dates; }
    bool Save(std::vector<userdates::UserDate>&, std::string&) override { return true; }
    int ReminderDays() const override { return 7; }
    bool SaveReminderDays(int, std::string&) override { return true; }
    bool ExportIcs(const std::vector<userdates::UserDate>&, const userdates_win::ExportRequest&, std::string&) override {
        return true;
    }
};

}  // namespace testwin
