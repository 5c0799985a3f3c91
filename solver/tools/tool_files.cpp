#include "solver/tools/tool_files.h"

#include "solver/base/run_stop.h"

#include <cmath>
#include <ostream>

namespace vykf {

void open_card_file(Run& run, int unit, const std::string& name) {
    std::string why;
    if (!run.units.open(unit, name, OpenSpec{FileStatus::Unknown, FileAction::Write, 0, true}, &why))
        stop_run("*** THE FILE \"" + name + "\" CANNOT BE OPENED ON UNIT " + std::to_string(unit) + ": " +
                 why);
}

void check_card_file(Run& run, int unit) {
    std::ostream& os = run.units.out(unit);
    os.flush();
    if (!os)
        stop_run("*** ERROR WRITING THE FILE \"" + run.units.path(unit) + "\" ON UNIT " +
                 std::to_string(unit));
}

void close_card_file(Run& run, int unit) {
    check_card_file(run, unit);
    run.units.close(unit);
}

void end_program() {
    stop_run(StopKind::Normal);
}

void tool_stop(std::string_view routine, const std::string& what) {
    stop_run("*** " + std::string(routine) + ": " + what);
}

void need_values(std::string_view routine, std::string_view array, std::size_t have, std::int64_t need) {
    if (need > 0 && static_cast<std::uint64_t>(need) > have)
        tool_stop(routine, "the array " + std::string(array) + " holds " + std::to_string(have) +
                               " values, " + std::to_string(need) + " are needed");
}

void need_records(std::string_view routine, std::span<const std::int32_t> NEL, std::int32_t NNEL,
                  std::int64_t records, std::int32_t used) {
    if (records <= 0)
        return;
    const std::int64_t stride = static_cast<std::int64_t>(NNEL) + 1;
    if (NNEL < 0 || used > stride)
        tool_stop(routine, "NNEL = " + std::to_string(NNEL) +
                               " is too small: each element record must hold " + std::to_string(used) +
                               " integers");
    need_values(routine, "NEL", NEL.size(), records * stride);
}

void need_element_node(std::string_view routine, std::int64_t element, int slot, std::int64_t n,
                       std::int64_t NP) {
    if (n < 1 || n > NP)
        tool_stop(routine, "element " + std::to_string(element) + " names node " + std::to_string(n) +
                               " in place " + std::to_string(slot) + ", outside the nodes 1 ... " +
                               std::to_string(NP));
}

std::int32_t merge_coincident_nodes(std::span<const double> xyz, std::int32_t N, double tol,
                                    std::span<std::int32_t> NUMR) {
    for (std::int32_t n = 1; n <= N; ++n)
        NUMR[n - 1] = n;
    std::int32_t c = 0;
    for (std::int32_t i = 1; i <= N - 1; ++i) {
        if (NUMR[i - 1] <= 0)
            continue;
        NUMR[i - 1] = ++c;
        const double* xi = &xyz[3 * static_cast<std::size_t>(i - 1)];
        for (std::int32_t j = i + 1; j <= N; ++j) {
            const double* xj = &xyz[3 * static_cast<std::size_t>(j - 1)];
            if (std::fabs(xi[0] - xj[0]) < tol && std::fabs(xi[1] - xj[1]) < tol &&
                std::fabs(xi[2] - xj[2]) < tol)
                NUMR[j - 1] = -c;
        }
    }
    if (N >= 1 && NUMR[N - 1] > 0)
        NUMR[N - 1] = ++c;
    return c;
}

void write_int_card(Run& run, int unit, int width, std::span<const std::int32_t> values) {
    const std::string fmt = "(" + std::to_string(values.size()) + "I" + std::to_string(width) + ")";
    run.out(unit).write(fmt, values);
}

void write_int_card(Run& run, int unit, int width, std::span<const std::int64_t> values) {
    const std::string fmt = "(" + std::to_string(values.size()) + "I" + std::to_string(width) + ")";
    run.out(unit).write(fmt, values);
}

void write_heading(Run& run, int unit, std::string_view text) {
    run.out(unit).write("(1X,A)", text);
}

} // namespace vykf
