// A one-shot timer of the user-interface thread: Tick runs once, from the
// message loop, when the time given to Start has passed.  The timer is
// released when it has run, when it is stopped and when its owner goes.
#pragma once

#include <windows.h>

#include <functional>

namespace forms {

class Timer {
public:
    Timer() = default;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer() { Stop(); }

    std::function<void()> Tick;

    // Runs Tick once, `milliseconds` from now; a pending run is dropped.
    void Start(UINT milliseconds);
    void Stop() noexcept;
    bool Pending() const noexcept { return id_ != 0; }

private:
    static void CALLBACK Proc(HWND, UINT, UINT_PTR id, DWORD);
    UINT_PTR id_ = 0;
};

}  // namespace forms
