// The dialog's book over the user's dates file: the dates saved and read
// back, the reminder's days in the settings file beside it, and the export
// written where the user asked.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "userdates_win/store_book.h"
#include "test_platform.h"

namespace {

std::string ReadAll(const std::wstring& path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string bytes(1 << 16, '\0');
    DWORD got = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    CloseHandle(file);
    bytes.resize(got);
    return bytes;
}

// A fresh folder under the temporary folder, removed afterwards.
class Folder {
public:
    Folder() {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        path_ = std::wstring(temp) + L"oskadel-book-" + std::to_wstring(GetTickCount64());
        CreateDirectoryW(path_.c_str(), nullptr);
    }
    ~Folder() {
        for (const wchar_t* name : {L"ngay-ky-niem.tsv", L"ngay-ky-niem.tsv.bak", L"cai-dat.ini", L"x.ics"})
            DeleteFileW((path_ + L"\\" + name).c_str());
        RemoveDirectoryW(path_.c_str());
    }
    std::wstring operator/(const wchar_t* name) const { return path_ + L"\\" + name; }

private:
    std::wstring path_;
};

TEST(StoreBook, KeepsTheDatesAndTheReminderDaysAcrossRuns) {
    testwin::PlatformScope platform;
    Folder folder;
    const std::wstring store = folder / L"ngay-ky-niem.tsv";
    std::string message;
    {
        auto book = userdates_win::OpenStoreBook(store, message);
        EXPECT_EQ(message, "");
        EXPECT_TRUE(book->Dates().empty());
        EXPECT_EQ(book->ReminderDays(), 7);
        userdates::UserDate d;
        d.name = "Giỗ ông nội 😀";
        d.day = 15;
        d.month = 5;
        d.year = 2014;
        std::vector<userdates::UserDate> dates{d};
        ASSERT_TRUE(book->Save(dates, message)) << message;
        ASSERT_TRUE(book->SaveReminderDays(3, message)) << message;

        userdates_win::ExportRequest request{folder / L"x.ics", 2026, 2027, false};
        ASSERT_TRUE(book->ExportIcs(dates, request, message)) << message;
        const std::string ics = ReadAll(request.path);
        EXPECT_EQ(ics.rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
        EXPECT_NE(ics.find("SUMMARY:Giỗ ông nội 😀 (lần thứ 12)"), std::string::npos) << ics;
    }
    EXPECT_EQ(ReadAll(folder / L"cai-dat.ini"), "NhacTruoc=3\r\n");
    auto again = userdates_win::OpenStoreBook(store, message);
    ASSERT_EQ(again->Dates().size(), 1u);
    EXPECT_EQ(again->Dates()[0].name, "Giỗ ông nội 😀");
    EXPECT_EQ(again->ReminderDays(), 3);
}

TEST(StoreBook, AFileItCannotWriteGivesTheReasonAndKeepsTheStoredDates) {
    testwin::PlatformScope platform;
    Folder folder;
    const std::wstring store = folder / L"ngay-ky-niem.tsv";
    std::string message;
    auto book = userdates_win::OpenStoreBook(store, message);
    userdates::UserDate d;
    d.name = "A";
    std::vector<userdates::UserDate> dates{d};
    ASSERT_TRUE(book->Save(dates, message));
    SetFileAttributesW(store.c_str(), FILE_ATTRIBUTE_READONLY);
    d.name = "B";
    dates.push_back(d);
    EXPECT_FALSE(book->Save(dates, message));
    EXPECT_NE(message, "");
    SetFileAttributesW(store.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(userdates_win::OpenStoreBook(store, message)->Dates().size(), 1u);
    // The refused dates are still this copy's: the next save writes them.
    ASSERT_TRUE(book->Save(dates, message)) << message;
    EXPECT_EQ(userdates_win::OpenStoreBook(store, message)->Dates().size(), 2u);
}

}  // namespace
