// Entry point of the Win32 test suite (run under Wine).
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

int DateStoreWriterMain(const wchar_t* path);

int main(int argc, char** argv) {
    // A process the date store's kill test starts and kills.
    int count = 0;
    if (LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count)) {
        if (count == 3 && std::wstring(args[1]) == L"--date-store-writer") return DateStoreWriterMain(args[2]);
        LocalFree(args);
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
