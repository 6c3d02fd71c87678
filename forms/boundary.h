// The edge where Windows calls into the program: window, subclass and hook
// procedures, timer and enumeration callbacks.  Windows' own code lies
// between such a call and the message loop, so an exception must never
// unwind out of one; each of them catches there and reports.
#pragma once

#include <type_traits>
#include <utility>

namespace forms {

// Reports the exception being handled (call it inside a catch block) in the
// run-time error box, as a routine that catches its own errors does.  An
// error raised while that box is up (a paint or a timer of the same fault,
// run by the box's own message loop) is not shown a second time.  Never
// throws.
void ReportUncaught() noexcept;
// The same, from the message loop once the current call has returned: for
// an entry whose caller waits on it from another process (a screen reader's
// call through COM), which the box must not hold up.  Never throws.
void ReportUncaughtLater() noexcept;

// When the error of an entry is reported: at once, or once its caller has
// its answer (see ReportUncaughtLater).
enum class Report { kNow, kLater };

// Runs `body` for an entry from Windows and returns its result; when it
// throws, the error is reported and `fallback()` answers instead.
template <class Body, class Fallback>
auto AtBoundary(Body&& body, Fallback&& fallback, Report when = Report::kNow) noexcept -> decltype(body()) {
    using Result = decltype(body());
    const auto report = [when] { when == Report::kNow ? ReportUncaught() : ReportUncaughtLater(); };
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        report();
    }
    try {
        return std::forward<Fallback>(fallback)();
    } catch (...) {
        report();
    }
    if constexpr (!std::is_void_v<Result>) return Result{};
}

}  // namespace forms
