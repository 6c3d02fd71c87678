#include "userdates_win/export_command.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdio>

#include "forms/handles.h"
#include "forms/text.h"
#include "userdates/ical.h"
#include "userdates_win/date_store.h"

namespace userdates_win {

namespace {

constexpr char kUsage[] =
    "Cách dùng: oskadel.exe --export-ics TỆP NĂM_ĐẦU NĂM_CUỐI [--festivals]\n"
    "  (năm từ 1 đến 2049, NĂM_ĐẦU không lớn hơn NĂM_CUỐI)";

bool ParseYear(const std::wstring& text, int& year) {
    std::string ascii;
    for (const wchar_t c : text) {
        if (c > 0x7F) return false;
        ascii += static_cast<char>(c);
    }
    year = userdates::ExportYear(ascii);
    return year > 0;
}

}  // namespace

std::string IcsStampNow() {
    SYSTEMTIME t{};
    GetSystemTime(&t);
    return userdates::IcsStamp(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
}

bool IsExportCommand(const std::vector<std::wstring>& args) { return args.size() >= 2 && args[1] == L"--export-ics"; }

int RunExportCommand(const std::vector<std::wstring>& args, const std::wstring& storePath,
                     const std::function<void(const std::string&)>& say) {
    int first = 0, last = 0;
    bool festivals = false;
    if (args.size() == 6 && args[5] == L"--festivals") festivals = true;
    if ((args.size() != 5 && !festivals) || args[2].empty()) {
        say(std::string("Thiếu hoặc thừa tham số.\n") + kUsage);
        return 2;
    }
    if (!ParseYear(args[3], first) || !ParseYear(args[4], last)) {
        say(std::string("Năm phải là một số từ 1 đến 2049.\n") + kUsage);
        return 2;
    }
    if (first > last) {
        say(std::string("Năm đầu lớn hơn năm cuối.\n") + kUsage);
        return 2;
    }

    DateStore store(storePath);
    if (!store.Load()) {
        say(store.TakeMessage());
        return 3;
    }
    // Lines that cannot be read are kept in the store; the export goes on
    // with the dates that can.
    if (std::string note = store.TakeMessage(); !note.empty()) say(note);

    // The export walks its years once: a cache of its own, so that the
    // years the window moves among stay in the program's.
    engine::YearCache cache;
    const std::vector<userdates::IcsEvent> further =
        festivals ? userdates::FestivalEvents(first, last, cache) : std::vector<userdates::IcsEvent>();
    const std::string ics = userdates::ExportCalendar(store.Dates(), first, last, further, IcsStampNow(), cache);
    if (const unsigned long e = WriteFileAtomically(args[2], ics, false)) {
        say("Không ghi được tệp " + forms::WideToUtf8(args[2]) + ": " + SaveErrorReason(e, args[2]) + ".");
        return 4;
    }
    return 0;
}

std::vector<std::wstring> CommandLineArgs() {
    int count = 0;
    const forms::UniqueLocal<LPWSTR> argv(CommandLineToArgvW(GetCommandLineW(), &count));
    std::vector<std::wstring> args;
    if (!argv) return args;
    for (int i = 0; i < count; ++i) args.emplace_back(argv.get()[i]);
    return args;
}

// A program of the windows subsystem has no console of its own: it writes
// to the error output it was given (a file or a pipe, as UTF-8), or to the
// console of the command prompt that started it.
void SayOnStandardError(const std::string& text) {
    const std::string line = text + "\n";
    HANDLE h = GetStdHandle(STD_ERROR_HANDLE);
    if (h == nullptr || h == INVALID_HANDLE_VALUE) {
        if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
        h = GetStdHandle(STD_ERROR_HANDLE);
        if (h == nullptr || h == INVALID_HANDLE_VALUE)
            h = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE) return;
    }
    DWORD mode = 0, written = 0;
    if (GetConsoleMode(h, &mode)) {
        const std::wstring wide = forms::Utf8ToWide(line);
        WriteConsoleW(h, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    } else {
        WriteFile(h, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    }
}

}  // namespace userdates_win
