// The dialog's book over the user's dates file: the dates saved and read
// back, the reminder's days in the settings file beside it, and the export
// written where the user asked.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "base/tcvn3.h"
#include "forms/text.h"
#include "userdates_win/store_book.h"
#include "test_platform.h"

namespace {

// Reads at most the first 64 KiB of the file into a string, shrunk to the bytes actually read; a
// file that cannot be opened gives an empty string, the same as an empty file, so callers cannot
// tell the two apart.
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
    // Builds the folder name from the temporary folder and the millisecond tick count, so each run
    // gets a name of its own.
    Folder() {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        path_ = std::wstring(temp) + L"oskadel-book-" + std::to_wstring(GetTickCount64());
        CreateDirectoryW(path_.c_str(), nullptr);
    }
    // Empties the folder one level deep and then removes it, since RemoveDirectoryW only removes
    // an empty folder.
    ~Folder() {
        WIN32_FIND_DATAW f;
        const HANDLE find = FindFirstFileW((path_ + L"\\*").c_str(), &f);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = path_ + L"\\" + f.cFileName;
                // DeleteFileW refuses a read-only file, and one test leaves the dates file
                // read-only for a while, so the attribute is cleared first.
                SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(name.c_str());
            } while (FindNextFileW(find, &f));
            FindClose(find);
        }
        RemoveDirectoryW(path_.c_str());
    }
    // Joins a file name to the folder with a backslash, so folder / L"x.ics" gives the folder's
    // path followed by "\x.ics".
    std::wstring operator/(const wchar_t* name) const { return path_ + L"\\" + name; }

private:
    std::wstring path_;
};

// The inner block ends the first book, so the settings file is checked, and the store opened
// again, only after that book is gone.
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
        // rfind from position 0 can only match at the start, so this checks that the export begins
        // with the calendar header.
        EXPECT_EQ(ics.rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
        // The date's year is 2014 and the export starts at 2026, so the summary counts the
        // anniversary as 2026 − 2014 = 12.
        EXPECT_NE(ics.find("SUMMARY:Giỗ ông nội 😀 (lần thứ 12)"), std::string::npos) << ics;
    }
    // The reminder's days go to a settings file beside the dates file, as one CRLF-ended line.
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
    // A read-only file makes the next save fail, so the test can check the refusal's message and
    // that the file keeps the earlier single date.
    SetFileAttributesW(store.c_str(), FILE_ATTRIBUTE_READONLY);
    d.name = "B";
    dates.push_back(d);
    EXPECT_FALSE(book->Save(dates, message));
    EXPECT_NE(message, "");
    // The attribute is put back so the last save can write the two dates.
    SetFileAttributesW(store.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(userdates_win::OpenStoreBook(store, message)->Dates().size(), 1u);
    // The refused dates are still this copy's: the next save writes them.
    ASSERT_TRUE(book->Save(dates, message)) << message;
    EXPECT_EQ(userdates_win::OpenStoreBook(store, message)->Dates().size(), 2u);
}

// CREATE_ALWAYS replaces any file already at the path; the sharing mode of 0 keeps other opens out
// until the handle is closed.
void WriteAll(const std::wstring& path, const std::string& bytes) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// This test program started again to stay until it is ended: a running copy.
PROCESS_INFORMATION StartStayingProcess() {
    // PROCESS_INFORMATION starts zeroed, so a failed start returns process id 0, which the callers
    // assert against.
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(self) + L"\" --stay";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // CreateProcessW may write into its command line, so it gets the string's own writable buffer
    // rather than a literal.
    CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
    return pi;
}

// Waiting after TerminateProcess makes sure the process has ended before its id is used as that of
// a process that is gone.
void EndProcess(PROCESS_INFORMATION& pi) {
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, INFINITE);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}

// A save killed before its move leaves its temporary files; the next start
// removes those whose process is gone and keeps a running copy's.
TEST(StoreBook, StartRemovesTheTemporariesOfKilledSavesOnly) {
    testwin::PlatformScope platform;
    Folder folder;
    // The first copy is ended before any file is written, so its id names a process that no longer
    // runs; the second copy keeps running while the book opens.
    PROCESS_INFORMATION gone = StartStayingProcess();
    ASSERT_NE(gone.dwProcessId, 0u);
    const std::wstring goneId = std::to_wstring(gone.dwProcessId);
    EndProcess(gone);
    PROCESS_INFORMATION running = StartStayingProcess();
    ASSERT_NE(running.dwProcessId, 0u);
    const std::wstring runningId = std::to_wstring(running.dwProcessId);
    const std::wstring swept[] = {folder / (L"ngay-ky-niem.tsv.tmp" + goneId).c_str(),
                                  folder / (L"ngay-ky-niem.tsv.baktmp" + goneId).c_str(),
                                  folder / (L"cai-dat.ini.tmp" + goneId).c_str()};
    // Files that must stay: the running copy's temporaries, a suffix that is not only digits, and
    // a temporary that belongs to a different file name.
    const std::wstring kept[] = {folder / (L"ngay-ky-niem.tsv.tmp" + runningId).c_str(),
                                 folder / (L"ngay-ky-niem.tsv.baktmp" + runningId).c_str(),
                                 folder / L"ngay-ky-niem.tsv.tmpx1", folder / L"khac.tsv.tmp1"};
    for (const std::wstring& path : swept) WriteAll(path, "gio\tam\t1\t1\t0\t\tA\t\r\n");
    for (const std::wstring& path : kept) WriteAll(path, "x");
    std::string message;
    auto book = userdates_win::OpenStoreBook(folder / L"ngay-ky-niem.tsv", message);
    EXPECT_EQ(message, "");
    for (const std::wstring& path : swept) EXPECT_FALSE(Exists(path)) << forms::WideToUtf8(path);
    for (const std::wstring& path : kept) EXPECT_TRUE(Exists(path)) << forms::WideToUtf8(path);
    EndProcess(running);
}

// A dates file the user deleted is named at start with its backup, and the
// backup comes back only when the user says so.
TEST(StoreBook, ADeletedFileIsNamedAndItsBackupComesBackWhenTheUserSaysSo) {
    testwin::PlatformScope platform;
    Folder folder;
    const std::wstring store = folder / L"ngay-ky-niem.tsv";
    std::string message;
    {
        // After two saves the backup holds the list from before the second save, which is why an
        // accepted restore gives one date, not two.
        auto book = userdates_win::OpenStoreBook(store, message);
        userdates::UserDate d;
        d.name = "A";
        std::vector<userdates::UserDate> dates{d};
        ASSERT_TRUE(book->Save(dates, message));
        d.name = "B";
        dates.push_back(d);
        ASSERT_TRUE(book->Save(dates, message));
    }
    DeleteFileW(store.c_str());
    // The refusing pass must run first: the accepting pass puts the file back, and once it exists
    // the book would no longer ask.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        std::vector<std::string> asked;
        // The third argument is asked the question and returns the user's answer; it must be
        // called exactly once.
        auto book = userdates_win::OpenStoreBook(store, message, [&](const std::string& question) {
            asked.push_back(question);
            return yes;
        });
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NE(asked[0].find(base::tcvn3(u8" không còn nữa")), std::string::npos) << asked[0];
        EXPECT_NE(asked[0].find(base::tcvn3(u8"Khôi phục các ngày từ bản sao lưu?")), std::string::npos);
        EXPECT_EQ(book->Dates().size(), yes ? 1u : 0u);
        EXPECT_EQ(Exists(store), yes);
        if (!yes) {
            EXPECT_NE(message.find(base::tcvn3(u8"danh sách trống")), std::string::npos) << message;
        }
    }
}

// Another copy saving: the save says so at once, and a timer of this thread
// saves the dates when the other copy is done.
TEST(StoreBook, ASaveThatFindsAnotherCopySavingIsTriedAgainFromATimer) {
    testwin::PlatformScope platform;
    Folder folder;
    const std::wstring store = folder / L"ngay-ky-niem.tsv";
    std::string message;
    auto book = userdates_win::OpenStoreBook(store, message);
    // Holding the lock file with no sharing stands for another copy in the middle of a save;
    // FILE_FLAG_DELETE_ON_CLOSE removes it when the handle closes.
    HANDLE lock = CreateFileW((store + L".lock").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    userdates::UserDate d;
    d.name = "Giỗ";
    std::vector<userdates::UserDate> dates{d};
    EXPECT_FALSE(book->Save(dates, message));
    EXPECT_NE(message.find(base::tcvn3(u8"Oskadel sẽ tự lưu lại")), std::string::npos) << message;
    // A refused save writes nothing, so the dates file is still empty.
    EXPECT_EQ(ReadAll(store), "");
    CloseHandle(lock);
    // The retry runs from a timer of this thread, so messages are pumped here, every 10 ms for up
    // to 5 seconds, until the date shows in the file.
    const ULONGLONG start = GetTickCount64();
    while (ReadAll(store).find("Giỗ") == std::string::npos && GetTickCount64() - start < 5000) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        Sleep(10);
    }
    EXPECT_NE(ReadAll(store).find("Giỗ"), std::string::npos);
    // The book kept the refused list in memory, so the timer's later save writes the dates that
    // were refused.
    EXPECT_EQ(book->Dates().size(), 1u);
}

}  // namespace
