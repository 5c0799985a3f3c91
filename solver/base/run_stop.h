#pragma once
// How a run ends. Routines that stop the run throw RunStop through stop_run; main catches it,
// closes the units and exits with the stop's status. Nothing below main calls exit.
#include <exception>
#include <string>

namespace vykf {

enum class StopKind {
    Normal,    // end of the time loop (ENDRUN): exit status 0
    DataCheck, // end of a data-check run (DATCHK): exit status 0
    Fatal,     // bad input, work array exhausted, numerical or file error: exit status 1
};

class RunStop : public std::exception {
public:
    RunStop(StopKind kind, std::string message, bool on_listing = false)
        : kind_(kind), message_(std::move(message)), on_listing_(on_listing) {}
    StopKind kind() const { return kind_; }
    // Extra diagnostic text (for example a file error); empty when the routine wrote its own messages.
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& message() const { return message_; }
    // Process exit status: 0 for the normal and the data-check end, 1 for a fatal stop.
    int exit_status() const { return kind_ == StopKind::Fatal ? 1 : 0; }
    // True when the routine has written the message on the listing itself, so main writes it on the
    // console error stream only.
    bool on_listing() const { return on_listing_; }

private:
    StopKind kind_;
    std::string message_;
    bool on_listing_ = false;
};

// Stops the run. The routine writes its own listing/console messages first; `message`, when not
// empty, is reported by main on the console error stream (used for file and input errors).
[[noreturn]] void stop_run(StopKind kind = StopKind::Fatal, std::string message = {});

// Fatal stop with a diagnostic message.
[[noreturn]] inline void stop_run(std::string message) {
    stop_run(StopKind::Fatal, std::move(message));
}

// Fatal stop whose reason the routine has already written on the listing: main repeats it on the
// console error stream only.
[[noreturn]] void stop_run_listed(std::string message);

} // namespace vykf
