#include "userdates_win/store_book.h"

#include <windows.h>

#include <map>

#include "base/tcvn3.h"
#include "userdates/ical.h"
#include "userdates_win/date_store.h"
#include "userdates_win/export_command.h"
#include "userdates_win/settings_file.h"

namespace userdates_win {
namespace {

constexpr int kDefaultReminderDays = 7;
constexpr const char* kReminderKey = "NhacTruoc";

// The reminder's days from the settings file; the default when the file or
// the line is missing or unreadable.
int ReadReminderDays(const std::wstring& path) {
    const std::optional<std::string> value = ReadSettings(path).Get(kReminderKey);
    if (!value) return kDefaultReminderDays;
    return userdates::ReadNumber(*value, 0, 9999).value_or(kDefaultReminderDays);
}

class StoreBook;

// The books waiting to save again, by their timer (a thread timer has no
// window to carry its owner).
std::map<UINT_PTR, StoreBook*>& RetryingBooks() {
    static std::map<UINT_PTR, StoreBook*> books;
    return books;
}

class StoreBook final : public DateBook {
public:
    explicit StoreBook(std::wstring path)
        : store_(std::move(path)), settingsPath_(SettingsPathFor(store_.Path())),
          reminderDays_(ReadReminderDays(settingsPath_)) {}
    ~StoreBook() override { StopRetrying(); }
    StoreBook(const StoreBook&) = delete;
    StoreBook& operator=(const StoreBook&) = delete;

    bool Load(std::string& message, const std::function<bool(const std::string&)>& askRestore) {
        bool ok = store_.Load();
        std::string said = store_.TakeMessage();
        if (ok && store_.CanRestoreBackup()) {
            const bool restore =
                askRestore && askRestore(base::tcvn3(said + "\r\nKhôi phục các ngày từ bản sao lưu?"));
            if (restore) {
                ok = store_.RestoreBackup();
                said = store_.TakeMessage();
            } else {
                said += " Oskadel bắt đầu với danh sách trống và giữ nguyên bản sao lưu.";
            }
        }
        message = base::tcvn3(said);
        return ok;
    }

    const std::vector<userdates::UserDate>& Dates() const override { return store_.Dates(); }

    // The store re-reads the file and merges this copy's changes into it; the
    // dates that are kept come back.  On failure the store keeps `dates` in
    // memory, so the next save writes them.
    bool Save(std::vector<userdates::UserDate>& dates, std::string& message) override {
        StopRetrying();
        store_.SetDates(dates);
        const bool ok = store_.Save();
        const std::string said = store_.TakeMessage();
        if (!ok) {
            if (store_.Busy()) StartRetrying();
            message = base::tcvn3(said);
            return false;
        }
        dates = store_.Dates();
        return true;
    }


    bool ExportsFestivals() const override { return true; }

    int ReminderDays() const override { return reminderDays_; }

    bool SaveReminderDays(int days, std::string& message) override {
        if (const unsigned long error = UpdateSettings(settingsPath_, {{kReminderKey, std::to_string(days)}})) {
            message = base::tcvn3(SaveErrorMessage(error, settingsPath_));
            return false;
        }
        reminderDays_ = days;
        return true;
    }

    bool ExportIcs(const std::vector<userdates::UserDate>& dates, const ExportRequest& request,
                   std::string& message) override {
        // The export walks its years once: a cache of its own, so that the
        // years the window moves among stay in the program's.
        engine::YearCache cache;
        const std::vector<userdates::IcsEvent> further =
            request.festivals ? userdates::FestivalEvents(request.firstYear, request.lastYear, cache)
                              : std::vector<userdates::IcsEvent>();
        const std::string bytes =
            userdates::ExportCalendar(dates, request.firstYear, request.lastYear, further, IcsStampNow(), cache);
        if (const unsigned long error = WriteFileAtomically(request.path, bytes, false)) {
            message = base::tcvn3(SaveErrorMessage(error, request.path));
            return false;
        }
        return true;
    }

private:
    static constexpr UINT kRetryMs = 250;

    void StartRetrying() {
        if (retryTimer_) return;
        retryTimer_ = SetTimer(nullptr, 0, kRetryMs, &StoreBook::OnRetryTimer);
        if (retryTimer_) RetryingBooks()[retryTimer_] = this;
    }
    void StopRetrying() noexcept {
        if (!retryTimer_) return;
        KillTimer(nullptr, retryTimer_);
        RetryingBooks().erase(retryTimer_);
        retryTimer_ = 0;
    }
    // The dates the failed save kept are saved again; the timer stops when
    // that goes through or fails for another reason (the next save of the
    // user says that one).
    void Retry() {
        if (store_.Save() || !store_.Busy()) StopRetrying();
        store_.TakeMessage();
    }
    static void CALLBACK OnRetryTimer(HWND, UINT, UINT_PTR id, DWORD) noexcept {
        try {
            const auto found = RetryingBooks().find(id);
            if (found != RetryingBooks().end()) found->second->Retry();
        } catch (...) {
            // A failure here leaves the dates in memory; the next save reports it.
        }
    }

    DateStore store_;
    std::wstring settingsPath_;
    int reminderDays_;
    UINT_PTR retryTimer_ = 0;
};

// The dates of a window that has no store attached: kept in memory only.
class MemoryDateBook final : public DateBook {
public:
    const std::vector<userdates::UserDate>& Dates() const override { return dates_; }
    bool Save(std::vector<userdates::UserDate>& dates, std::string&) override {
        dates_ = dates;
        return true;
    }
    int ReminderDays() const override { return days_; }
    bool SaveReminderDays(int days, std::string&) override {
        days_ = days;
        return true;
    }
    bool ExportIcs(const std::vector<userdates::UserDate>&, const ExportRequest&, std::string& message) override {
        message = base::tcvn3(u8"Chưa có nơi lưu các ngày: không xuất được.");
        return false;
    }

private:
    std::vector<userdates::UserDate> dates_;
    int days_ = 7;
};

}  // namespace

std::wstring SettingsPathFor(const std::wstring& storePath) {
    const size_t slash = storePath.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? std::wstring() : storePath.substr(0, slash + 1);
    return folder + L"cai-dat.ini";
}

std::unique_ptr<DateBook> MemoryBook() { return std::make_unique<MemoryDateBook>(); }

std::unique_ptr<DateBook> OpenStoreBook(const std::wstring& path, std::string& message,
                                        const std::function<bool(const std::string&)>& askRestore) {
    SweepAbandonedTemporaries(path);
    SweepAbandonedTemporaries(SettingsPathFor(path));
    auto book = std::make_unique<StoreBook>(path);
    book->Load(message, askRestore);
    return book;
}

}  // namespace userdates_win
