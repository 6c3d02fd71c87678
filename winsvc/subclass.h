// MSubclass: lets objects watch single messages of single windows of this
// process.  A client subscribes to one message of one window; from then on the
// window's messages pass through the service (one watch of the window, see
// forms::Watch), which hands each subscribed message to its clients in the
// order they subscribed and lets the window process it before or after them
// as the clients ask.  All bookkeeping lives in the windows' property lists;
// the module keeps no tables.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace winsvc {

// Implemented by every client of the subclassing service.
class ISubclass {
public:
    // Read while a message is being dispatched (CurrentMessage() tells which):
    // 1 = let the window process it after the clients (its result is the
    // message's result), 2 = before the clients, anything else = not at all
    // (the clients consume the message).
    virtual int32_t MsgResponse() = 0;
    virtual void MsgResponse(int32_t value) = 0;
    virtual LRESULT WindowProc(HWND hwnd, UINT iMsg, WPARAM wParam, LPARAM lParam) = 0;

protected:
    ~ISubclass() = default;
};

// Error numbers raised by AttachMessage (base::AppError::Number).
inline constexpr int32_t kErrCantSubclass = static_cast<int32_t>(0x80043319u);
inline constexpr int32_t kErrAlreadyHandled = static_cast<int32_t>(0x8004331Au);
inline constexpr int32_t kErrInvalidWindow = static_cast<int32_t>(0x8004331Bu);
inline constexpr int32_t kErrExternalWindow = static_cast<int32_t>(0x8004331Cu);

// Subscribes iwp to message iMsg of hwnd.  Throws base::AppError (source
// "<exe>.WindowProc") and changes nothing when it refuses.
void AttachMessage(ISubclass* iwp, HWND hwnd, UINT iMsg);
// Ends a subscription made by AttachMessage; a subscription that does not
// exist is ignored.  The service stops watching the window when the window's
// last subscription ends; watches and subclasses that came later stay.
void DetachMessage(ISubclass* iwp, HWND hwnd, UINT iMsg) noexcept;
// The message being dispatched to the clients at the moment.
UINT CurrentMessage() noexcept;

// Names of the window properties that hold the bookkeeping of hwnd:
// "330" (the service's watch of the window), "C330" (subscriptions on it),
// "330#15C" (clients of message 15), "330#15#1" (client 1 of message 15).
std::string HandleText(HWND hwnd);

// The executable's file name without folder and extension ("oskadel"): the
// first part of the source of the service classes' errors.
std::string ExeName();

}  // namespace winsvc
