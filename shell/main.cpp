// Entry point of oskadel.exe.
#include <windows.h>

#include <algorithm>

#include "engine/yeartable.h"
#include "userdates_win/export_command.h"
#include "forms/platform.h"
#include "shell/start.h"
#include "shell/version_command.h"
#include "shell/yeartable_resource.h"
#include "tray/run_at_logon.h"
#include "tray/single_copy.h"
#include "userdates_win/date_store.h"

namespace {
// A first copy that is still starting gets this long to show its window.
constexpr DWORD kWaitForRunningCopy = 10000;
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    static const shell::ResourceYearTable table;
    engine::SetYearTable(&table);
    // The version and the export from the command line open no window; the
    // export runs beside a copy of the calendar that is open.
    const std::vector<std::wstring> args = userdates_win::CommandLineArgs();
    if (shell::IsVersionCommand(args)) return shell::RunVersionCommand();
    if (userdates_win::IsExportCommand(args))
        return userdates_win::RunExportCommand(args, userdates_win::DefaultDateStorePath(),
                                               userdates_win::SayOnStandardError);
    // One calendar per session: a second start shows the first one's window
    // and ends.  A first copy that does not answer (gone, or hung) does not
    // keep this one from starting.
    const tray::SingleCopy copy;
    if (!copy.First() && tray::CallRunningCopy(kWaitForRunningCopy)) return 0;
    shell::StartOptions options;
    options.desktop = true;
    options.hidden = std::find(args.begin() + (args.empty() ? 0 : 1), args.end(), tray::kTrayArgument) != args.end();
    forms::SetPlatform(nullptr);
    if (!shell::Main(options)) return 1;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    shell::EndApp();
    return 0;
}
