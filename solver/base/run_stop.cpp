#include "solver/base/run_stop.h"

#include "solver/base/run.h"

namespace vykf {

void stop_run(StopKind kind, std::string message) {
    throw RunStop(kind, std::move(message));
}

void stop_run_listed(std::string message) {
    throw RunStop(StopKind::Fatal, std::move(message), true);
}

std::string stopping_text(std::string_view text) {
    return std::string(text) + " - STOPPING CALCULATION";
}

void stop_calculation(Run& run, std::string_view text, StopEcho echo) {
    const std::string line = stopping_text(text);
    if (echo.to != StopEcho::To::None)
        run.out(echo.unit).list(line);
    if (echo.to == StopEcho::To::ListingAndConsole && echo.unit != kConsole)
        run.out(kConsole).list(line);
    stop_run(line);
}

void stop_pass(Run& run, std::string_view who, std::string_view why, StopEcho echo) {
    stop_calculation(run, " *** " + std::string(who) + ": " + std::string(why), echo);
}

void stop_not_available(std::string_view what) {
    stop_run(stopping_text("*** " + std::string(what) + " IS NOT AVAILABLE IN THIS SOLVER"));
}

void stop_input(std::string_view text) {
    stop_run("*** ERROR IN INPUT DATA: " + std::string(text));
}

void stop_file(std::string_view path, std::string_view why) {
    stop_run("*** THE FILE \"" + std::string(path) + "\" " + std::string(why));
}

} // namespace vykf
