#include "solver/output/result_files.h"

#include "solver/base/run.h"
#include "solver/base/run_stop.h"

#include <ostream>

namespace vykf {

void open_result_file(Run& run, int unit, const std::string& name) {
    std::string why;
    if (!run.units.open(unit, name, OpenSpec{FileStatus::Replace, FileAction::Write}, &why))
        stop_file(name, "CANNOT BE OPENED ON UNIT " + std::to_string(unit) + ": " + why);
}

void close_result_file(Run& run, int unit) {
    std::ostream& os = run.units.out(unit);
    os.flush();
    if (!os)
        stop_run("*** ERROR WRITING THE FILE \"" + run.units.path(unit) + "\" ON UNIT " +
                 std::to_string(unit));
    run.units.close(unit);
}

void writer_stop(std::string_view routine, const std::string& what) {
    stop_run("*** " + std::string(routine) + ": " + what);
}

int record_node(std::string_view routine, std::span<const std::int32_t> NEL, int NP2DMX, int e, int k,
                int NP) {
    const std::size_t at = static_cast<std::size_t>(e - 1) * static_cast<std::size_t>(NP2DMX + 1) +
                           static_cast<std::size_t>(k - 1);
    if (e < 1 || k < 1 || k > NP2DMX + 1 || at >= NEL.size())
        writer_stop(routine, "ELEMENT " + std::to_string(e) + " HAS NO ENTRY " + std::to_string(k) +
                                 " IN THE ELEMENT TABLE");
    const int n = NEL[at];
    if (n < 1 || n > NP)
        writer_stop(routine, "ELEMENT " + std::to_string(e) + " NAMES NODE " + std::to_string(n) +
                                 " IN PLACE " + std::to_string(k) + ", OUTSIDE THE NODES 1 TO " +
                                 std::to_string(NP));
    return n;
}

void need_array(std::string_view routine, std::string_view array, std::size_t have, std::int64_t need) {
    if (need > 0 && static_cast<std::uint64_t>(need) > have)
        writer_stop(routine, "THE ARRAY " + std::string(array) + " HOLDS " + std::to_string(have) +
                                 " VALUES, " + std::to_string(need) + " ARE NEEDED");
}

} // namespace vykf
