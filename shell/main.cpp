// Entry point of oskadel.exe.
#include <windows.h>

#include "engine/yeartable.h"
#include "userdates_win/export_command.h"
#include "forms/platform.h"
#include "shell/start.h"
#include "shell/yeartable_resource.h"
#include "userdates_win/date_store.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    static const shell::ResourceYearTable table;
    engine::SetYearTable(&table);
    // The export from the command line opens no window.
    if (const std::vector<std::wstring> args = userdates_win::CommandLineArgs(); userdates_win::IsExportCommand(args))
        return userdates_win::RunExportCommand(args, userdates_win::DefaultDateStorePath(), userdates_win::SayOnStandardError);
    forms::SetPlatform(nullptr);
    if (!shell::Main()) return 1;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    shell::EndApp();
    return 0;
}
