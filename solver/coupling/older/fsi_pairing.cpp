#include "solver/coupling/older/fsi_pairing.h"

#include <string>
#include <vector>

#include "solver/base/reserv.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/base/scratch_files.h"
#include "solver/coupling/fsi_exchange.h"
#include "solver/coupling/older/interface_pairs.h"
#include "solver/linalg/older/check_listings.h"

namespace vykf {

namespace {

constexpr int kPairUnit = 62;

[[noreturn]] void image_error(Run& run, int U, const std::string& why) {
    stop_run("*** THE WORK-ARRAY IMAGE \"" + run.units.path(U) + "\" ON UNIT " + std::to_string(U) + " " +
             why);
}

// Words [at, at + n) of the image (1-based positions), checked to lie in its `words` words.
void check_block(Run& run, int U, const char* what, std::int64_t at, std::int64_t n, std::int64_t words) {
    if (at < 1 || n < 0 || at + n - 1 > words)
        image_error(run, U,
                    std::string("PLACES ITS ") + what + " AT WORDS " + std::to_string(at) + " TO " +
                        std::to_string(at + n - 1) + ", OUTSIDE ITS " + std::to_string(words) + " WORDS");
}

} // namespace

void FSIMAT(Run& run, std::int32_t& LMAX, int U, std::int64_t M, const std::string& pair_path) {
    const std::int32_t NTOT = run.NTOT;
    const int listing = run.imodel(im::IIZLAZ) > 0 ? run.imodel(im::IIZLAZ) : kListingUnit;
    run.FSI.IUFSP = kPairUnit;
    const std::int64_t NS = run.FSI.NS;
    if (NS < 0)
        stop_run("*** FSIMAT: THE STRUCTURE HAS NS = " + std::to_string(NS) + " NODES");
    ScratchIO& sc = run.scratch;
    if (!run.units.is_open(sc.unit))
        stop_run("*** FSIMAT: THE STRUCTURE FILE OF THE FLUID-STRUCTURE EXCHANGE IS NOT OPEN (UNIT " +
                 std::to_string(sc.unit) + ")");
    sc.irec = structure_directory_entry(run, 1, NTOT) - 1;

    // The structure's coordinates and equation numbers.
    std::int32_t lids = 0, lxs = 0;
    RESERV(run, lids, LMAX, 6 * NS, 1, NTOT, listing);
    RESERV(run, lxs, LMAX, 3 * NS, 2, NTOT, listing);
    const std::span<double> xs = run.A.reals(lxs, 3 * NS);
    const std::span<std::int32_t> ids = run.A.ints(lids, 6 * NS);
    READDD(run, xs, 3 * NS, sc.unit, sc.irec, sc.lrec);
    IREADD(run, ids, 6 * NS, sc.unit, sc.irec, sc.lrec);
    CHKNOD(run, 64, xs, ids, static_cast<int>(NS));

    // The fluid model's image.
    if (!run.units.is_open(U))
        stop_run("*** FSIMAT: THE WORK-ARRAY IMAGE OF THE FLUID MODEL IS NOT OPEN (UNIT " +
                 std::to_string(U) + ")");
    if (M < 2)
        image_error(run, U, "IS TOO SHORT TO HOLD A MODEL DIRECTORY (M = " + std::to_string(M) + ")");
    std::int32_t limg = 0;
    RESERV(run, limg, LMAX, M, 2, NTOT, listing);
    run.units.rewind(U);
    READD(run, run.A.reals(limg, M), M, U);
    const std::int64_t words = 2 * M;
    const std::span<const std::int32_t> image = run.A.ints(limg, words);
    const std::int32_t lmodel = image[2];
    check_block(run, U, "MODEL BLOCK", lmodel, 30, words);
    std::int32_t lid = 0, lcord = 0, S = 0;
    HDRFLD(image.subspan(static_cast<std::size_t>(lmodel - 1), 30), lid, lcord, S);
    if (S < 0)
        image_error(run, U, "HAS A NODE COUNT OF " + std::to_string(S));
    check_block(run, U, "EQUATION NUMBERS", lid, 6LL * S, words);
    check_block(run, U, "COORDINATES", lcord, 6LL * S, words);
    if (lcord % 2 == 0)
        image_error(run, U, "PLACES ITS COORDINATES AT THE EVEN WORD " + std::to_string(lcord));
    const std::span<const double> cord = run.A.reals(limg + lcord - 1, 3LL * S);
    CHKELM(run, 63, cord, image.subspan(static_cast<std::size_t>(lid - 1), 6 * static_cast<std::size_t>(S)),
           S);

    // The pairs, and the pair file.
    const std::vector<InterfacePair> pairs = FSPAIR(xs, cord, static_cast<int>(NS), S);
    run.NFSPAR = static_cast<std::int32_t>(pairs.size());
    std::string error;
    if (!run.units.open(kPairUnit, pair_path, OpenSpec{FileStatus::Replace, FileAction::ReadWrite}, &error))
        stop_file(pair_path, "CANNOT BE OPENED: " + error);
    if (run.NFSPAR > 0) {
        std::vector<double> items;
        items.reserve(pairs.size());
        for (const InterfacePair& p : pairs)
            items.push_back(pack_pair(p));
        WRITED(run, items, run.NFSPAR, kPairUnit);
    }
}

} // namespace vykf
