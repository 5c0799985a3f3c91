#include "solver/base/reserv.h"

#include "solver/base/run_stop.h"

#include <string>

namespace vykf {

void MEMCHK(Run& run, std::int64_t LMAX, std::int32_t NTOT, int IUNIT) {
    if (LMAX <= NTOT)
        return;
    run.out(kConsole).list("NO MEMORY FOR SOLVING THE PROBLEM!!!");
    run.out(IUNIT).list("NOT ENOUGH FOR WORKING VECTOR", NTOT, "MEMORY");
    run.out(IUNIT).list("IT IS NEED MEMORY MORE THEN: ", LMAX);
    // The reason on the console error stream as well.
    stop_run_listed("*** NO MEMORY FOR SOLVING THE PROBLEM: THE WORK ARRAY HOLDS NTOT = " +
                    std::to_string(NTOT) + " WORDS, THE MODEL NEEDS MORE THAN " + std::to_string(LMAX));
}

void RESERV(Run& run, std::int32_t& LOC, std::int32_t& LMAX, std::int64_t N, std::int32_t IWORDS,
            std::int32_t NTOT, int IUNIT) {
    if (N < 0 || IWORDS < 0) {
        run.out(kConsole).list("NEGATIVE SIZE OF A WORK ARRAY BLOCK:", N, "ITEMS");
        stop_run(StopKind::Fatal, "a negative array size was requested (a count in the input is negative)");
    }
    std::int64_t start = LMAX;
    if (start % 2 == 0)
        ++start;
    // Formed in 64 bits, so a huge count reports the shortage instead of wrapping around.
    std::int64_t next = start + N * IWORDS;
    MEMCHK(run, next, NTOT, IUNIT);
    LOC = static_cast<std::int32_t>(start);
    LMAX = static_cast<std::int32_t>(next);
}

} // namespace vykf
