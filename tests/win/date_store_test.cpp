// The user's dates file on disk: where it is, saving it whole, two copies of
// the program saving in turn, lines that cannot be read, failures that keep
// the dates in memory, and a writer killed mid-save again and again.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "forms/text.h"

#include "userdates/store_text.h"
#include "userdates_win/date_store.h"

namespace {

using userdates::UserDate;
using userdates_win::DateStore;

UserDate Named(const std::string& name, int day = 1, int month = 1) {
    UserDate d;
    d.name = name;
    d.day = day;
    d.month = month;
    return d;
}

std::string ReadBytes(const std::wstring& path) {
    std::string bytes;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return "<missing>";
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got) bytes.append(buffer, got);
    CloseHandle(h);
    return bytes;
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
}

void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW f;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &f);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = f.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileW(path.c_str());
        } while (FindNextFileW(find, &f));
        FindClose(find);
    }
    RemoveDirectoryW(folder.c_str());
}

// A fresh folder for one test, removed after it.
class TempFolder {
public:
    TempFolder() {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        static int counter = 0;
        path_ = std::wstring(temp) + L"oskadel-store-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(++counter);
        RemoveTree(path_);
        CreateDirectoryW(path_.c_str(), nullptr);
    }
    ~TempFolder() { RemoveTree(path_); }
    const std::wstring& path() const { return path_; }

private:
    std::wstring path_;
};

std::vector<std::string> Names(const std::vector<UserDate>& dates) {
    std::vector<std::string> names;
    for (const UserDate& d : dates) names.push_back(d.name);
    return names;
}

TEST(DateStore, TheFileBesideTheProgramWins) {
    TempFolder program, appData;
    const std::wstring name = L"ngay-ky-niem.tsv";
    EXPECT_EQ(userdates_win::ChooseDateStorePath(program.path(), appData.path()), appData.path() + L"\\Oskadel\\" + name);
    WriteBytes(program.path() + L"\\" + name, "");
    EXPECT_EQ(userdates_win::ChooseDateStorePath(program.path(), appData.path()), program.path() + L"\\" + name);
    const std::wstring standard = userdates_win::DefaultDateStorePath();
    EXPECT_EQ(standard.substr(standard.size() - 25), L"\\Oskadel\\ngay-ky-niem.tsv");
}

TEST(DateStore, SavesIntoANewFolderAndKeepsTheLastVersion) {
    TempFolder folder;
    const std::wstring path = folder.path() + L"\\Roaming\\Oskadel\\ngay-ky-niem.tsv";
    DateStore store(path);
    ASSERT_TRUE(store.Load());
    EXPECT_TRUE(store.Dates().empty());
    store.SetDates({Named("Giỗ ông nội 🙏", 10, 2)});
    ASSERT_TRUE(store.Save()) << store.TakeMessage();
    const std::string first = ReadBytes(path);
    EXPECT_EQ(first.substr(0, 3), "\xEF\xBB\xBF");
    store.SetDates({Named("Giỗ ông nội 🙏", 10, 2), Named("Bà", 3, 3)});
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadBytes(path + L".bak"), first);

    DateStore again(path);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.Dates(), store.Dates());
    EXPECT_EQ(again.TakeMessage(), "");
    EXPECT_FALSE(again.CanRestoreBackup());
}

// A save never leaves the file missing, so a missing file beside its backup
// was deleted: that is said, the dates are not brought back unasked, and
// the backup comes back when the user asks for it.
TEST(DateStore, ADeletedFileIsSaidAndItsBackupRestoredWhenAsked) {
    TempFolder folder;
    const std::wstring path = folder.path() + L"\\ngay-ky-niem.tsv";
    DateStore store(path);
    ASSERT_TRUE(store.Load());
    store.SetDates({Named("Giỗ ông nội"), Named("Bà", 3, 3)});
    ASSERT_TRUE(store.Save());
    store.SetDates({Named("Giỗ ông nội"), Named("Bà", 3, 3), Named("Mẹ", 5, 5)});
    ASSERT_TRUE(store.Save());
    const std::string backup = ReadBytes(path + L".bak");
    DeleteFileW(path.c_str());

    DateStore deleted(path);
    ASSERT_TRUE(deleted.Load());
    EXPECT_TRUE(deleted.Dates().empty());
    const std::string message = deleted.TakeMessage();
    EXPECT_NE(message.find(" không còn nữa"), std::string::npos) << message;
    EXPECT_NE(message.find(" còn 2 ngày."), std::string::npos) << message;
    ASSERT_TRUE(deleted.CanRestoreBackup());
    EXPECT_EQ(deleted.BackupDateCount(), 2);
    ASSERT_TRUE(deleted.RestoreBackup()) << deleted.TakeMessage();
    EXPECT_EQ(Names(deleted.Dates()), (std::vector<std::string>{"Giỗ ông nội", "Bà"}));
    EXPECT_EQ(ReadBytes(path), backup);
    EXPECT_FALSE(deleted.CanRestoreBackup());

    // Not restored, the next save writes this copy's dates and keeps the
    // backup as it was.
    DeleteFileW(path.c_str());
    DateStore declined(path);
    ASSERT_TRUE(declined.Load());
    declined.SetDates({Named("Mới")});
    ASSERT_TRUE(declined.Save());
    EXPECT_EQ(Names(declined.Dates()), (std::vector<std::string>{"Mới"}));
    EXPECT_EQ(ReadBytes(path + L".bak"), backup);
}

// UTF-16 (Notepad's "Unicode", little- and big-endian) is read, and a save
// writes the whole file back in it: no UTF-8 anywhere.  A file whose
// encoding cannot be told is neither read nor written.
TEST(DateStore, KeepsTheFilesEncodingAndNeverWritesOneItCannotTell) {
    TempFolder folder;
    const std::wstring path = folder.path() + L"\\ngay-ky-niem.tsv";
    auto utf16 = [](std::u16string_view text, bool bigEndian) {
        std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (char16_t u : text) {
            out += static_cast<char>(bigEndian ? u >> 8 : u & 0xFF);
            out += static_cast<char>(bigEndian ? u & 0xFF : u >> 8);
        }
        return out;
    };
    const std::u16string header = u"kind\tcalendar\tday\tmonth\tleap\tyear\tname\tnote\r\n";
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian);
        WriteBytes(path, utf16(header + u"# bà nội\r\ngio\tam\t1\t1\t0\t\tÔng nội\t\r\n", bigEndian));
        DateStore store(path);
        ASSERT_TRUE(store.Load()) << store.TakeMessage();
        EXPECT_EQ(store.TakeMessage(), "");
        ASSERT_EQ(Names(store.Dates()), (std::vector<std::string>{"Ông nội"}));
        store.SetDates({Named("Ông nội"), Named("Bà nội 🙏", 2, 2)});
        ASSERT_TRUE(store.Save()) << store.TakeMessage();
        EXPECT_EQ(ReadBytes(path), utf16(header + u"# bà nội\r\ngio\tam\t1\t1\t0\t\tÔng nội\t\r\n"
                                                  u"gio\tam\t2\t2\t0\t\tBà nội 🙏\t\r\n",
                                         bigEndian));
    }
    // A legacy code page (Windows-1258 "Giỗ"), and UTF-16 without its mark.
    for (const std::string& bytes : {std::string("kind\tcalendar\tday\tmonth\tleap\tyear\tname\tnote\r\n"
                                                 "gio\tam\t1\t1\t0\t\tGi\xF4\xDE\t\r\n"),
                                     utf16(header, false).substr(2)}) {
        WriteBytes(path, bytes);
        DateStore store(path);
        EXPECT_FALSE(store.Load());
        const std::string message = store.TakeMessage();
        EXPECT_NE(message.find("bảng mã"), std::string::npos) << message;
        store.SetDates({Named("B")});
        EXPECT_FALSE(store.Save());
        EXPECT_NE(store.TakeMessage().find("bảng mã"), std::string::npos);
        EXPECT_EQ(ReadBytes(path), bytes);
    }
}

// Another copy holding the lock makes a save wait at most a moment: it
// fails as Busy, keeps the dates, and goes through once the lock is free.
TEST(DateStore, AnotherCopysSaveIsWaitedForOnlyAMoment) {
    TempFolder folder;
    const std::wstring path = folder.path() + L"\\ngay-ky-niem.tsv";
    DateStore store(path);
    ASSERT_TRUE(store.Load());
    store.SetDates({Named("A")});
    HANDLE lock = CreateFileW((path + L".lock").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    const ULONGLONG start = GetTickCount64();
    EXPECT_FALSE(store.Save());
    // The old wait was 5 s; the bound leaves room for a loaded machine.
    EXPECT_LT(GetTickCount64() - start, 1000u);
    EXPECT_TRUE(store.Busy());
    const std::string message = store.TakeMessage();
    EXPECT_NE(message.find("Một bản Oskadel khác đang lưu"), std::string::npos) << message;
    EXPECT_EQ(ReadBytes(path), "<missing>");
    CloseHandle(lock);
    ASSERT_TRUE(store.Save()) << store.TakeMessage();
    EXPECT_FALSE(store.Busy());
    EXPECT_EQ(Names(store.Dates()), (std::vector<std::string>{"A"}));
}

// The lock file of another copy that is being deleted as that copy lets go
// of it (its last handle not yet closed) refuses to be opened with "access
// denied", as a read-only folder does; it is still a held lock, and the save
// waits for it rather than writing beside another copy's save.
TEST(DateStore, ALockFileBeingDeletedIsStillALock) {
    TempFolder folder;
    const std::wstring path = folder.path() + L"\\ngay-ky-niem.tsv";
    DateStore store(path);
    ASSERT_TRUE(store.Load());
    store.SetDates({Named("A")});
    const std::wstring lockName = path + L".lock";
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE holder = CreateFileW(lockName.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, kShareAll, nullptr,
                                CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    HANDLE lingering = CreateFileW(lockName.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lingering, INVALID_HANDLE_VALUE);
    CloseHandle(holder);  // deleted once the lingering handle closes
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.Busy()) << store.TakeMessage();
    EXPECT_EQ(ReadBytes(path), "<missing>");
    CloseHandle(lingering);
    ASSERT_TRUE(store.Save()) << store.TakeMessage();
    EXPECT_EQ(Names(store.Dates()), (std::vector<std::string>{"A"}));
}

// Another program (or another copy's load) reading the file at the moment of
// the save: Wine refuses to move the new file over one that is open, as an
// indexer or a virus scanner briefly holding it makes Windows do.  The save
// tries again for a moment instead of failing.
TEST(DateStore, AReaderHoldingTheFileForAMomentDoesNotFailTheSave) {
    TempFolder folder;
    const std::wstring path = folder.path() + L"\\ngay-ky-niem.tsv";
    DateStore store(path);
    ASSERT_TRUE(store.Load());
    store.SetDates({Named("A")});
    ASSERT_TRUE(store.Save()) << store.TakeMessage();
    HANDLE reader = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    std::thread done([reader] {
        Sleep(80);
        CloseHandle(reader);
    });
    store.SetDates({Named("A"), Named("B")});
    const bool saved = store.Save();
    done.join();
    EXPECT_TRUE(saved) << store.TakeMessage();
    DateStore again(path);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(Names(again.Dates()), (std::vector<std::string>{"A", "B"}));
}

// Two processes add dates as fast as they can, each save a read, merge and
// write of the same file: with the lock none of them is lost (without it,
// one copy's write replaces a file the other has just changed).
TEST(DateStore, TwoCopiesSavingAtOnceLoseNothing) {
    TempFolder folder;
    const std::wstring path = folder.path() + L"\\ngay-ky-niem.tsv";
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    constexpr int kEach = 40;
    PROCESS_INFORMATION copies[2]{};
    for (int i = 0; i < 2; ++i) {
        std::wstring command = L"\"" + std::wstring(self) + L"\" --date-store-adder \"" + path + L"\" " +
                               std::wstring(1, static_cast<wchar_t>(L'a' + i)) + L" " + std::to_wstring(kEach);
        STARTUPINFOW si{};
        si.cb = sizeof si;
        ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &copies[i]));
    }
    for (PROCESS_INFORMATION& pi : copies) {
        EXPECT_EQ(WaitForSingleObject(pi.hProcess, 120000), WAIT_OBJECT_0);
        DWORD code = 99;
        GetExitCodeProcess(pi.hProcess, &code);
        EXPECT_EQ(code, 0u);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    DateStore store(path);
    ASSERT_TRUE(store.Load());
    std::vector<std::string> names = Names(store.Dates());
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected;
    for (const char* tag : {"a", "b"})
        for (int k = 1; k <= kEach; ++k) expected.push_back(tag + std::to_string(k));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

TEST(DateStore, TwoCopiesSavingInTurnKeepBothChanges) {
    TempFolder folder;
    const std::wstring path = folder.path() + L"\\ngay-ky-niem.tsv";
    WriteBytes(path, "kind\tcalendar\tday\tmonth\tleap\tyear\tname\tnote\ngio\tam\t1\t1\t0\t\tA\t\n");
    DateStore one(path), two(path);
    ASSERT_TRUE(one.Load());
    ASSERT_TRUE(two.Load());
    one.SetDates({Named("A"), Named("from one")});
    ASSERT_TRUE(one.Save());
    two.SetDates({Named("from two")});  // deletes A, adds its own
    ASSERT_TRUE(two.Save());
    EXPECT_EQ(Names(two.Dates()), (std::vector<std::string>{"from one", "from two"}));
    // The first copy's next change keeps what the second did.
    std::vector<UserDate> dates = one.Dates();
    dates.push_back(Named("again one"));
    one.SetDates(dates);
    ASSERT_TRUE(one.Save());
    DateStore check(path);
    ASSERT_TRUE(check.Load());
    EXPECT_EQ(Names(check.Dates()), (std::vector<std::string>{"from one", "from two", "again one"}));
}

TEST(DateStore, LinesThatCannotBeReadAreKeptAndReportedOnce) {
    TempFolder folder;
    const std::wstring path = folder.path() + L"\\ngay-ky-niem.tsv";
    const std::string bad = "gio\tam\t40\t1\t0\t\tNgày sai\t";
    WriteBytes(path, "kind\tcalendar\tday\tmonth\tleap\tyear\tname\tnote\r\n# ghi chú\r\n" + bad +
                         "\r\ngio\tam\t1\t1\t0\t\tA\t\r\n");
    DateStore store(path);
    ASSERT_TRUE(store.Load());
    const std::string message = store.TakeMessage();
    EXPECT_EQ(message.rfind("Dòng 3 của tệp ", 0), 0u) << message;
    store.SetDates({Named("B")});
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(store.TakeMessage(), "");
    EXPECT_EQ(ReadBytes(path), "kind\tcalendar\tday\tmonth\tleap\tyear\tname\tnote\r\n# ghi chú\r\n" + bad +
                                   "\r\ngio\tam\t1\t1\t0\t\tB\t\r\n");
}

TEST(DateStore, AFailedSaveKeepsTheDatesAndSaysWhy) {
    TempFolder folder;
    // A read-only file.
    const std::wstring path = folder.path() + L"\\ngay-ky-niem.tsv";
    DateStore store(path);
    ASSERT_TRUE(store.Load());
    store.SetDates({Named("A")});
    ASSERT_TRUE(store.Save());
    const std::string before = ReadBytes(path);
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
    store.SetDates({Named("A"), Named("B")});
    EXPECT_FALSE(store.Save());
    const std::string message = store.TakeMessage();
    EXPECT_NE(message.find("chỉ cho đọc"), std::string::npos) << message;
    EXPECT_EQ(Names(store.Dates()), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(ReadBytes(path), before);
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(Names(store.Dates()), (std::vector<std::string>{"A", "B"}));

    // A folder that cannot be made: a file stands where it should be.
    WriteBytes(folder.path() + L"\\file", "x");
    DateStore nowhere(folder.path() + L"\\file\\Oskadel\\ngay-ky-niem.tsv");
    ASSERT_TRUE(nowhere.Load());
    nowhere.SetDates({Named("C")});
    EXPECT_FALSE(nowhere.Save());
    EXPECT_EQ(nowhere.TakeMessage().rfind("Không lưu được tệp ", 0), 0u);
    EXPECT_EQ(Names(nowhere.Dates()), (std::vector<std::string>{"C"}));

    // A store that exists but cannot be read is never written over.
    CreateDirectoryW((folder.path() + L"\\dir.tsv").c_str(), nullptr);
    DateStore unreadable(folder.path() + L"\\dir.tsv");
    EXPECT_FALSE(unreadable.Load());
    EXPECT_EQ(unreadable.TakeMessage().rfind("Không đọc được tệp ", 0), 0u);
    unreadable.SetDates({Named("D")});
    EXPECT_FALSE(unreadable.Save());
    EXPECT_NE(GetFileAttributesW((folder.path() + L"\\dir.tsv").c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

// The writer below is this test program started again with
// --date-store-writer PATH: it adds "d1", "d2", ... one save each, until it
// is killed.  After every kill the file must load whole, hold the dates
// d1 to dk in order and nothing else, and k never go back.
TEST(DateStore, AWriterKilledMidSaveAlwaysLeavesAWholeFile) {
    TempFolder folder;
    const std::wstring path = folder.path() + L"\\ngay-ky-niem.tsv";
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::mt19937 rng(1214);
    size_t committed = 0;
    int roundsWithProgress = 0;
    for (int round = 0; round < 12; ++round) {
        std::wstring command = L"\"" + std::wstring(self) + L"\" --date-store-writer \"" + path + L"\"";
        STARTUPINFOW si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
        // Let it start and save for a while, then kill it at a random moment.
        const std::string start = ReadBytes(path);
        for (int wait = 0; wait < 2000 && ReadBytes(path) == start; ++wait) Sleep(5);
        Sleep(rng() % 250);
        TerminateProcess(pi.hProcess, 9);
        WaitForSingleObject(pi.hProcess, INFINITE);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);

        const std::string bytes = ReadBytes(path);
        const userdates::StoreText text = userdates::StoreText::Parse(bytes == "<missing>" ? "" : bytes);
        ASSERT_TRUE(text.UnreadableLines().empty()) << "round " << round;
        DateStore store(path);
        ASSERT_TRUE(store.Load());
        const std::vector<UserDate>& dates = store.Dates();
        for (size_t i = 0; i < dates.size(); ++i) ASSERT_EQ(dates[i].name, std::string("d") + std::to_string(i + 1)) << round;
        ASSERT_GE(dates.size(), committed) << "round " << round << " lost committed dates";
        if (dates.size() > committed) ++roundsWithProgress;
        committed = dates.size();
    }
    EXPECT_GT(committed, 0u);
    EXPECT_GT(roundsWithProgress, 0);
}

}  // namespace

// A copy of the test above: adds "<tag>1" to "<tag><count>", one save each,
// trying again while the other copy is saving.
int DateStoreAdderMain(const wchar_t* path, const wchar_t* tag, int count) {
    DateStore store(path);
    if (!store.Load()) return 1;
    for (int k = 1; k <= count; ++k) {
        std::vector<UserDate> dates = store.Dates();
        dates.push_back(Named(forms::WideToUtf8(tag) + std::to_string(k)));
        store.SetDates(dates);
        int tries = 0;
        while (!store.Save()) {
            if (!store.Busy() || ++tries > 500) {
                std::fprintf(stderr, "copy %ls: %s\n", tag, store.TakeMessage().c_str());
                return 2;
            }
            Sleep(5);
        }
    }
    return 0;
}

// The writer process of the kill test.
int DateStoreWriterMain(const wchar_t* path) {
    DateStore store(path);
    if (!store.Load()) return 1;
    for (;;) {
        std::vector<UserDate> dates = store.Dates();
        dates.push_back(Named(std::string("d") + std::to_string(dates.size() + 1)));
        store.SetDates(dates);
        if (!store.Save()) return 2;
    }
}
