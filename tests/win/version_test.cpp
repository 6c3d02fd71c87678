// One version in every place that shows it: the program file's version
// resource, read back from the built oskadel.exe the way Windows reads it,
// and `oskadel.exe --version`, both against the project's version.  (The
// About box's line is in about_dialog_test.cpp and screen_text_test.cpp.)
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

// Checks that the built program shows the project's version in two places: its version resource
// and its `--version` output. `Wide` and `Narrow` convert between UTF-8 and UTF-16 for the wide
// Win32 calls and for failure messages, and `kProgram` is the executable's path. The first test
// reads the resource and queries its fixed block, its translation pair and its strings. The second
// test starts the program with a pipe as its output, then compares what it prints and its exit
// code.
std::wstring Wide(const std::string& utf8) {
    // Each UTF-8 byte yields at most one UTF-16 unit, so this length is enough; the resize then
    // trims to the count converted, or to empty if conversion fails.
    std::wstring wide(utf8.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                                    static_cast<int>(wide.size())));
    return wide;
}

std::string Narrow(const std::wstring& wide) {
    // One UTF-16 unit never needs more than three UTF-8 bytes, so this buffer cannot overflow.
    std::string utf8(wide.size() * 3, '\0');
    utf8.resize(WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(),
                                    static_cast<int>(utf8.size()), nullptr, nullptr));
    return utf8;
}

const std::wstring kProgram = Wide("Z:" OSKADEL_BINARY_DIR "/oskadel.exe");

TEST(ProgramVersion, TheFilesVersionResourceCarriesTheProjectsVersion) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(kProgram.c_str(), &ignored);
    ASSERT_GT(size, 0u) << "no version resource";
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(kProgram.c_str(), 0, size, info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // MAKELONG puts its second argument in the high word, so a version 1.2.3 gives MS 0x00010002
    // and LS 0x00030000, with the fourth part left at zero.
    const DWORD high = MAKELONG(OSKADEL_PROJECT_VERSION_MINOR, OSKADEL_PROJECT_VERSION_MAJOR);
    const DWORD low = MAKELONG(0, OSKADEL_PROJECT_VERSION_PATCH);
    EXPECT_EQ(fixed->dwFileVersionMS, high);
    EXPECT_EQ(fixed->dwFileVersionLS, low);
    EXPECT_EQ(fixed->dwProductVersionMS, high);
    EXPECT_EQ(fixed->dwProductVersionLS, low);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    // Windows shows the strings of the first language listed: Vietnamese,
    // in UTF-16.
    WORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                               &length));
    // Here `length` is in bytes, and 4 bytes hold one language and code page pair.
    ASSERT_GE(length, 4u);
    EXPECT_EQ(translation[0], 0x042A);
    EXPECT_EQ(translation[1], 1200);

    const std::wstring version = Wide(OSKADEL_PROJECT_VERSION);
    const struct {
        const wchar_t* name;
        std::wstring expected;
    } strings[] = {
        {L"FileVersion", version},
        {L"ProductVersion", version},
        {L"ProductName", L"Oskadel"},
        {L"CompanyName", L"Oskadel developers"},
        {L"FileDescription", Wide("Lịch âm dương Việt Nam")},
        {L"LegalCopyright", Wide("© 2026 Oskadel developers")},
        {L"OriginalFilename", L"oskadel.exe"},
    };
    for (const auto& s : strings) {
        wchar_t* text = nullptr;
        // The key is that same pair in hex: 042A for the language, then 04B0, which is 1200.
        const std::wstring path = std::wstring(L"\\StringFileInfo\\042A04B0\\") + s.name;
        ASSERT_TRUE(VerQueryValueW(info.data(), path.c_str(), reinterpret_cast<void**>(&text), &length))
            << Narrow(s.name);
        EXPECT_EQ(std::wstring(text), s.expected) << Narrow(s.name);
    }
}

// The real program prints its version on its output and ends by itself,
// with exit code 0, before any window.
TEST(ProgramVersion, TheProgramPrintsItsVersionAndEnds) {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE read = nullptr, write = nullptr;
    ASSERT_TRUE(CreatePipe(&read, &write, &sa, 0));
    // Only the write end may pass to the child.
    SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = write;
    si.hStdError = write;
    PROCESS_INFORMATION pi{};
    // The path is quoted in case it holds spaces, and a mutable buffer is passed because
    // CreateProcessW may write into the command line.
    std::wstring command = L"\"" + kProgram + L"\" --version";
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi));
    // The parent's copy of the write end must be closed; otherwise ReadFile never sees the pipe
    // end when the child exits, and the loop below blocks.
    CloseHandle(write);
    std::string said;
    char buffer[256];
    DWORD got = 0;
    while (ReadFile(read, buffer, sizeof buffer, &got, nullptr) && got > 0) said.append(buffer, got);
    CloseHandle(read);
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 30000), WAIT_OBJECT_0) << "still running";
    // If GetExitCodeProcess fails, 999 stays and the exit-code check fails.
    DWORD code = 999;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(said, std::string("Oskadel ") + OSKADEL_PROJECT_VERSION + "\n");
}

}  // namespace
