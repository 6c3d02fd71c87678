#include "shell/version_command.h"

#include <windows.h>

#include "base/version.h"

namespace shell {

bool IsVersionCommand(const std::vector<std::wstring>& args) { return args.size() == 2 && args[1] == L"--version"; }

// A program of the windows subsystem has no console of its own: the line
// goes to the output it was given (a file or a pipe), or else to the console
// of the command prompt it was started from.
int RunVersionCommand() {
    const std::string line = "Oskadel " + base::ProgramVersion() + "\n";
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    HANDLE console = INVALID_HANDLE_VALUE;
    if ((out == nullptr || out == INVALID_HANDLE_VALUE) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        console = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        out = console;
    }
    if (out != nullptr && out != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(out, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    }
    if (console != INVALID_HANDLE_VALUE) CloseHandle(console);
    return 0;
}

}  // namespace shell
