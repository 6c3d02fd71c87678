#include "forms/timer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "forms/boundary.h"

namespace forms {
namespace {

// The pending timers of the thread, by the id Windows gave them.
std::vector<std::pair<UINT_PTR, Timer*>>& PendingTimers() {
    static std::vector<std::pair<UINT_PTR, Timer*>> timers;
    return timers;
}

}  // namespace

void Timer::Start(UINT milliseconds) {
    Stop();
    id_ = SetTimer(nullptr, 0, milliseconds, &Timer::Proc);
    if (id_ != 0) PendingTimers().emplace_back(id_, this);
}

void Timer::Stop() noexcept {
    if (id_ == 0) return;
    KillTimer(nullptr, id_);
    std::erase_if(PendingTimers(), [this](const auto& t) { return t.second == this; });
    id_ = 0;
}

// A thread timer runs this from the message loop; it is stopped before its
// Tick runs, so that a Tick may start it again.
void CALLBACK Timer::Proc(HWND, UINT, UINT_PTR id, DWORD) {
    auto& timers = PendingTimers();
    const auto it = std::find_if(timers.begin(), timers.end(), [id](const auto& t) { return t.first == id; });
    if (it == timers.end()) {
        KillTimer(nullptr, id);
        return;
    }
    Timer* timer = it->second;
    timer->Stop();
    AtBoundary(
        [timer] {
            if (timer->Tick) timer->Tick();
        },
        [] {});
}

}  // namespace forms
