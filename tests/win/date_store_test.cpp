// The user's dates file on disk: where it is, saving it whole, two copies of
// the program saving in turn, lines that cannot be read, failures that keep
// the dates in memory, and a writer killed mid-save again and again.
#include <gtest/gtest.h>

#include <windows.h>

#include <random>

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
    // A save cut off after the backup was kept and before the new file
    // moved in leaves the backup: that is what is read then, and the next
    // save puts the file back.
    DeleteFileW(path.c_str());
    DateStore recovered(path);
    ASSERT_TRUE(recovered.Load());
    EXPECT_EQ(Names(recovered.Dates()), (std::vector<std::string>{"Giỗ ông nội 🙏"}));
    ASSERT_TRUE(recovered.Save());
    EXPECT_EQ(ReadBytes(path), first);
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

// The writer process of the test above.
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
