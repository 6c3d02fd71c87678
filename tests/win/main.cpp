// Entry point of the Win32 test suite (run under Wine).
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

int DateStoreWriterMain(const wchar_t* path);
int DateStoreAdderMain(const wchar_t* path, const wchar_t* tag, int count);

int main(int argc, char** argv) {
    // A process the date store's kill test starts and kills.
    int count = 0;
    if (LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count)) {
        if (count == 3 && std::wstring(args[1]) == L"--date-store-writer") return DateStoreWriterMain(args[2]);
        if (count == 5 && std::wstring(args[1]) == L"--date-store-adder")
            return DateStoreAdderMain(args[2], args[3], _wtoi(args[4]));
        // A process that stays until it is ended (a running copy whose files are kept).
        if (count == 2 && std::wstring(args[1]) == L"--stay") {
            Sleep(120000);
            return 0;
        }
        LocalFree(args);
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
