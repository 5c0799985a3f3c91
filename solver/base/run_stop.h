#pragma once
// How a run ends. Routines that stop the run throw RunStop through stop_run; main catches it,
// closes the units and exits with the stop's status. Nothing below main calls exit.
#include <exception>
#include <string>
#include <string_view>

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

// The family of fatal stops, each writing its text in one shape.

struct Run;

// Where a stop writes its text (list-directed, one record) before the run stops with it: nowhere
// (main reports it), on a listing unit, or on a listing unit and on the console (once when the
// listing is the console).
struct StopEcho {
    enum class To { None, Listing, ListingAndConsole };
    To to = To::None;
    int unit = 0;
    static StopEcho none() { return {}; }
    static StopEcho listing(int unit) { return {To::Listing, unit}; }
    static StopEcho listing_and_console(int unit) { return {To::ListingAndConsole, unit}; }
};

// "<text> - STOPPING CALCULATION".
std::string stopping_text(std::string_view text);

// Stops the calculation with stopping_text(text), written where `echo` says.
[[noreturn]] void stop_calculation(Run& run, std::string_view text, StopEcho echo = StopEcho::none());

// The stop of a routine, a pass or an element group `who`:
// " *** <who>: <why> - STOPPING CALCULATION", written where `echo` says.
[[noreturn]] void stop_pass(Run& run, std::string_view who, std::string_view why, StopEcho echo);

// A part this solver does not hold: "*** <what> IS NOT AVAILABLE IN THIS SOLVER - STOPPING CALCULATION".
[[noreturn]] void stop_not_available(std::string_view what);

// Bad input data, a card field or a value read: "*** ERROR IN INPUT DATA: <text>".
[[noreturn]] void stop_input(std::string_view text);

// A file that cannot be had: "*** THE FILE "<path>" <why>".
[[noreturn]] void stop_file(std::string_view path, std::string_view why);

} // namespace vykf
