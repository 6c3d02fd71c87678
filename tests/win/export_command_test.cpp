// oskadel.exe --export-ics: the arguments it takes, the file it writes (the
// same as the export of the program's window), and its exit codes; once
// in-process and once through the real program, which opens no window.
#include <gtest/gtest.h>

#include <windows.h>

#include "forms/text.h"
#include "userdates_win/export_command.h"
#include "userdates/ical.h"
#include "userdates/store_text.h"
#include "userdates_win/date_store.h"

namespace {

// Reads the whole file in 4096-byte chunks until ReadFile fails or reports zero bytes, which is
// end of file. If the file cannot be opened it returns the text "<missing>", and the refusal test
// compares against that to show no file was written.
std::string ReadBytes(const std::wstring& path) {
    std::string bytes;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return "<missing>";
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got) bytes.append(buffer, got);
    CloseHandle(h);
    return bytes;
}

// Creates or replaces the file with exactly these bytes; the Win32 calls do no line-ending
// translation, so the BOM and CRLFs of kStore reach the disk unchanged.
void WriteBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
}

// The folder name joins the temp path, the given prefix and this process's id, so runs in
// different processes get different folders. The path is returned whether or not CreateDirectoryW
// made a new folder.
std::wstring TempFolder(const wchar_t* name) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + name + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

// The file without its DTSTAMP lines, which carry the time of the export.
std::string WithoutStamps(std::string ics) {
    // Each pass erases from "DTSTAMP:" through its CRLF: find("\r\n", at) + 2 - at is the line's
    // length with its ending. The loop stops once no DTSTAMP line is left.
    for (size_t at; (at = ics.find("DTSTAMP:")) != std::string::npos;) ics.erase(at, ics.find("\r\n", at) + 2 - at);
    return ics;
}

// A store as it is read from disk: UTF-8 with a BOM, tab-separated, CRLF rows, a header row, then
// one "am" row with leap set to 1 and one "duong" row on 29 February.
const char kStore[] =
    "\xEF\xBB\xBFkind\tcalendar\tday\tmonth\tleap\tyear\tname\tnote\r\n"
    "gio\tam\t10\t2\t1\t2023\tGiỗ ông nội\tmang hoa, quả\r\n"
    "sinh-nhat\tduong\t29\t2\t0\t1960\tMẹ\t\r\n";

// The command's file must equal ExportCalendar over the same parsed store and years, with empty
// options and a fixed stamp. Comparing without stamps is needed because the command stamps the
// current time.
TEST(ExportCommand, WritesTheSameFileAsTheWindowsExport) {
    const std::wstring folder = TempFolder(L"oskadel-export-");
    const std::wstring store = folder + L"\\ngay-ky-niem.tsv", ics = folder + L"\\ra.ics";
    WriteBytes(store, kStore);
    std::vector<std::string> said;
    // The first argument stands for the program's own name; the store path is passed on its own,
    // and every message goes through the callback.
    const int rc = userdates_win::RunExportCommand({L"oskadel.exe", L"--export-ics", ics, L"2024", L"2034"}, store,
                                           [&](const std::string& s) { said.push_back(s); });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(said.empty());
    engine::YearCache cache;
    const std::string expected = userdates::ExportCalendar(
        userdates::StoreText::Parse(kStore).Dates(), 2024, 2034, {}, "20000101T000000Z", cache);
    EXPECT_EQ(WithoutStamps(ReadBytes(ics)), WithoutStamps(expected));
    EXPECT_NE(expected.find("SUMMARY:Giỗ ông nội (lần thứ 11)"), std::string::npos);
    DeleteFileW(ics.c_str());
    DeleteFileW(store.c_str());
    RemoveDirectoryW(folder.c_str());
}

// Each case must return its code, say exactly one message beginning with its text, and write
// nothing. Code 2 is for bad arguments, 3 for a store that cannot be read, and 4 for an output
// that cannot be written.
TEST(ExportCommand, RefusesWithAClearMessageAndItsCode) {
    const std::wstring folder = TempFolder(L"oskadel-export-bad-");
    const std::wstring store = folder + L"\\ngay-ky-niem.tsv", ics = folder + L"\\ra.ics";
    WriteBytes(store, kStore);
    // An ordinary file, so that a path through it cannot be created; it gives the code-4 case.
    WriteBytes(folder + L"\\file", "x");
    // A folder with a store's name: opening it as the store fails, which gives the code-3 case.
    CreateDirectoryW((folder + L"\\dir.tsv").c_str(), nullptr);
    struct Case {
        std::vector<std::wstring> args;
        std::wstring store;
        int code;
        const char* says;
    };
    // The first two cases pass one argument too few and one too many. The others reject years 0
    // and 2050 (the range is 1 to 2049), a non-number, and a start after the end.
    const Case cases[] = {
        {{L"o", L"--export-ics", ics, L"2024"}, store, 2, "Thiếu hoặc thừa tham số."},
        {{L"o", L"--export-ics", ics, L"2024", L"2030", L"--x"}, store, 2, "Thiếu hoặc thừa tham số."},
        {{L"o", L"--export-ics", ics, L"0", L"2030"}, store, 2, "Năm phải là một số từ 1 đến 2049."},
        {{L"o", L"--export-ics", ics, L"2024", L"2050"}, store, 2, "Năm phải là một số từ 1 đến 2049."},
        {{L"o", L"--export-ics", ics, L"20x4", L"2030"}, store, 2, "Năm phải là một số từ 1 đến 2049."},
        {{L"o", L"--export-ics", ics, L"2030", L"2024"}, store, 2, "Năm đầu lớn hơn năm cuối."},
        {{L"o", L"--export-ics", ics, L"2024", L"2030"}, folder + L"\\dir.tsv", 3, "Không đọc được tệp "},
        {{L"o", L"--export-ics", folder + L"\\file\\ra.ics", L"2024", L"2030"}, store, 4, "Không ghi được tệp "},
    };
    for (const Case& c : cases) {
        std::vector<std::string> said;
        EXPECT_EQ(userdates_win::RunExportCommand(c.args, c.store, [&](const std::string& s) { said.push_back(s); }), c.code)
            << c.says;
        ASSERT_EQ(said.size(), 1u) << c.says;
        // rfind(c.says, 0) can only match at position 0, so this checks that the message starts
        // with the expected text.
        EXPECT_EQ(said[0].rfind(c.says, 0), 0u) << said[0];
        // ics stays absent in every case: the code-4 case writes under "file", not to ics.
        EXPECT_EQ(ReadBytes(ics), "<missing>");
    }
    DeleteFileW(store.c_str());
    DeleteFileW((folder + L"\\file").c_str());
    RemoveDirectoryW((folder + L"\\dir.tsv").c_str());
    RemoveDirectoryW(folder.c_str());
}

// A file that cannot be written is named with what is wrong, in Vietnamese:
// a folder given as the file, a drive the machine lacks, a file where a
// folder should be.
TEST(ExportCommand, SaysWhyAFileCannotBeWritten) {
    const std::wstring folder = TempFolder(L"oskadel-export-where-");
    const std::wstring store = folder + L"\\ngay-ky-niem.tsv";
    WriteBytes(store, kStore);
    WriteBytes(folder + L"\\file", "x");
    // Takes the first letter from Q to Y whose root does not exist; if all of them exist, the loop
    // leaves drive as Y:.
    std::wstring drive = L"Q:";
    for (wchar_t letter = L'Q'; letter <= L'Y'; ++letter) {
        drive = std::wstring(1, letter) + L":";
        if (GetDriveTypeW((drive + L"\\").c_str()) == DRIVE_NO_ROOT_DIR) break;
    }
    struct Case {
        std::wstring file;
        std::string reason;
    };
    const Case cases[] = {
        {folder, "đó là một thư mục, không phải một tệp; hãy cho tên một tệp trong thư mục đó"},
        {folder + L"\\", "đó là một thư mục, không phải một tệp; hãy cho tên một tệp trong thư mục đó"},
        {drive + L"\\lich\\ra.ics", "không có ổ đĩa " + forms::WideToUtf8(drive)},
        {drive + L"\\ra.ics", "không có ổ đĩa " + forms::WideToUtf8(drive)},
        {folder + L"\\file\\ra.ics", "một phần của đường dẫn là một tệp, không phải một thư mục"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> said;
        EXPECT_EQ(userdates_win::RunExportCommand({L"o", L"--export-ics", c.file, L"2024", L"2025"}, store,
                                                  [&](const std::string& s) { said.push_back(s); }),
                  4);
        ASSERT_EQ(said.size(), 1u);
        // The whole message has the form: the fixed opening, the path as given, ": ", the reason,
        // and a full stop.
        EXPECT_EQ(said[0], "Không ghi được tệp " + forms::WideToUtf8(c.file) + ": " + c.reason + ".");
    }
    DeleteFileW(store.c_str());
    DeleteFileW((folder + L"\\file").c_str());
    RemoveDirectoryW(folder.c_str());
}

// The real program, copied into a folder with a store beside it (as on a
// USB stick): it exports and ends without a window; with a bad argument it
// says why on its error output and ends with code 2.
TEST(ExportCommand, TheRealProgramExportsWithoutAWindow) {
    const std::wstring folder = TempFolder(L"oskadel-export-exe-");
    const std::wstring exe = folder + L"\\oskadel.exe";
    // Under Wine the Z: drive maps the Unix root, so this prefix turns the build directory into a
    // Windows path.
    ASSERT_TRUE(CopyFileW(forms::Utf8ToWide("Z:" OSKADEL_BINARY_DIR "/oskadel.exe").c_str(), exe.c_str(), FALSE));
    WriteBytes(folder + L"\\ngay-ky-niem.tsv", kStore);
    // Both output streams go to one file. The handle is inheritable, and CreateProcessW is called
    // with inheritance on, so the child can write to it. The child starts in the folder that holds
    // the store.
    auto run = [&](const std::wstring& arguments, std::string& errorOutput) -> DWORD {
        SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
        const std::wstring errPath = folder + L"\\stderr.txt";
        HANDLE err = CreateFileW(errPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, nullptr);
        STARTUPINFOW si{};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdError = err;
        si.hStdOutput = err;
        si.hStdInput = nullptr;
        PROCESS_INFORMATION pi{};
        std::wstring command = L"\"" + exe + L"\" " + arguments;
        // 999 remains if the process cannot be started. If it is still running after the 60-second
        // wait, GetExitCodeProcess reports STILL_ACTIVE.
        DWORD code = 999;
        if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(), &si, &pi)) {
            WaitForSingleObject(pi.hProcess, 60000);
            GetExitCodeProcess(pi.hProcess, &code);
            CloseHandle(pi.hThread);
            CloseHandle(pi.hProcess);
        }
        // The file is closed before it is read, so the read sees everything the child wrote.
        CloseHandle(err);
        errorOutput = ReadBytes(errPath);
        return code;
    };
    std::string said;
    EXPECT_EQ(run(L"--export-ics \"" + folder + L"\\ra.ics\" 2024 2026", said), 0u) << said;
    EXPECT_EQ(said, "");
    const std::string ics = ReadBytes(folder + L"\\ra.ics");
    // The birthday row from 1960, in the years 2024 to 2026, must read 64 in 2024 (2024 − 1960).
    // Festival entries appear only when --festivals is given.
    EXPECT_NE(ics.find("SUMMARY:Mẹ (64 tuổi)"), std::string::npos) << ics.substr(0, 300);
    EXPECT_EQ(ics.find("Tết Nguyên Đán"), std::string::npos);
    EXPECT_EQ(run(L"--export-ics \"" + folder + L"\\ra.ics\" 2024 2026 --festivals", said), 0u) << said;
    EXPECT_NE(ReadBytes(folder + L"\\ra.ics").find("SUMMARY:Tết Nguyên Đán"), std::string::npos);
    // Year 2050 is out of range, so the program ends with code 2 and gives the reason on its error
    // output. ra2.ics is therefore never made, which is why the cleanup leaves it out.
    EXPECT_EQ(run(L"--export-ics \"" + folder + L"\\ra2.ics\" 2024 2050", said), 2u);
    EXPECT_EQ(said.rfind("Năm phải là một số từ 1 đến 2049.", 0), 0u) << said;

    for (const wchar_t* name : {L"\\oskadel.exe", L"\\ngay-ky-niem.tsv", L"\\ra.ics", L"\\stderr.txt"})
        DeleteFileW((folder + name).c_str());
    RemoveDirectoryW(folder.c_str());
}

}  // namespace
