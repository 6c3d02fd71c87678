/*
 * Holds the engine's current services. Until SetServices installs others, a console fallback
 * prints message boxes to stderr and does nothing for beeps and pointers. Passing null restores
 * the fallback.
 */
#include "base/services.h"

#include <cstdio>

#include "base/errors.h"

namespace base {
namespace {

// Without a window program: message boxes go to stderr.
class ConsoleServices final : public EngineServices {
public:
    void MsgBox(const std::string& text, MsgIcon, const std::string& title) override {
        std::fprintf(stderr, "[%s] %s\n", title.c_str(), text.c_str());
    }
    void Beep() override {}
    void DefaultPointer() override {}
};

ConsoleServices gConsole;
EngineServices* gServices = &gConsole;

}  // namespace

EngineServices& Services() { return *gServices; }

void SetServices(EngineServices* s) { gServices = s ? s : &gConsole; }

// Meant for a catch block: the description is read first, and outside a handler it comes back
// empty.
void ShowError() {
    const std::string description = CurrentErrorDescription();
    Services().Beep();
    Services().DefaultPointer();
    Services().MsgBox(description, MsgIcon::Critical, "Error");
}

}  // namespace base
