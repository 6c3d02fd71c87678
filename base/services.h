// The few platform services that portable code (the engine) needs: a message
// box, a beep and the screen-wide mouse pointer.  The window program installs
// its own; tests install a recorder.  Without one, message boxes go to stderr.
#pragma once

#include <string>

namespace base {

enum class MsgIcon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };

class EngineServices {
public:
    virtual ~EngineServices() = default;
    // An empty title means the application's name.
    virtual void MsgBox(const std::string& text, MsgIcon icon, const std::string& title) = 0;
    virtual void Beep() = 0;
    virtual void DefaultPointer() = 0;
};

EngineServices& Services();
// Installs s as the engine's services; nullptr restores the default.
void SetServices(EngineServices* s);

// The error box: beep, default pointer, then a critical message box
// titled "Error" with the description of the exception being handled.
void ShowError();

}  // namespace base
