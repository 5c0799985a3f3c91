#include "solver/output/unv_mesh.h"

#include "solver/base/layouts.h"
#include "solver/base/trace.h"

#include <array>

namespace vykf {

namespace {

void delimiter(FortranWriter& out) {
    out.write("(I6)", -1);
}

void element_record(FortranWriter& out, std::int32_t label, std::int32_t type, std::int32_t subtype,
                    std::span<const std::int32_t> nodes) {
    out.write("(8I10)", label, type, subtype, 1, 1, 8, static_cast<std::int32_t>(nodes.size()));
    out.write("(8I10)", nodes);
}

} // namespace

void TGRAFC(Run& run, std::span<const double> CORD, std::int32_t NP, int unit) {
    trace(run, " TGRAFC");
    run.units.rewind(unit);
    FortranWriter& out = run.out(unit);
    const BoundaryMotionParams& b = run.BMPAR;
    const std::int32_t IBMOT = run.IBMOT;
    if (IBMOT == 1 || IBMOT == 2 || IBMOT == 4 || IBMOT == 5) {
        out.write("(3I5)", 1);
        out.write("(5F10.7,2I5,F10.7,I5)", b.br(12), b.br(13), b.br(14), b.br(15), b.br(16), b.bi(4), b.bi(5),
                  b.br(17), b.bi(8));
        out.write("(F10.7,F10.3,F10.7,I5,2F10.3,E10.3,2I5)", b.br(18), b.br(19), b.br(20), b.bi(3), b.br(21),
                  b.br(22), b.br(23), b.bi(6), 0);
        out.write("(3I5)", run.KORPOC, run.KORKRA, run.KORINT);
    } else if (IBMOT == 3) {
        out.write("(3I5)", 2);
        out.write("(F10.3,I5,2F10.7,E10.3)", b.br(22), b.bi(3), b.br(21), b.br(23), b.br(8));
        out.write("(3F10.7,2I5,3F10.7)", b.br(1), b.br(2), b.br(3), b.bi(1), b.bi(2), b.br(9), b.br(10),
                  b.br(11));
        out.write("(4F10.7)", b.br(4), b.br(5), b.br(6), b.br(7));
        out.write("(3I5)", run.KORPOC);
    }
    delimiter(out);
    out.write("(I6)", 15);
    for (std::int32_t n = 1; n <= NP; ++n)
        out.write("(4I10,3E13.5)", n, 0, 0, 8, CORD.subspan(3 * (n - 1), 3));
    delimiter(out);
}

void TGRBFC(Run& run, std::span<const double> /*CORD*/, std::int32_t NP, int unit,
            std::span<const std::int32_t> ID) {
    trace(run, " TGRBFC");
    FortranWriter& out = run.out(unit);
    delimiter(out);
    out.write("(I6)", 757);
    out.write("(I10)", 2);
    out.list(" DOF SET         2");
    for (std::int32_t n = 1; n <= NP; ++n) {
        std::array<std::int32_t, 6> flag{};
        for (int k = 0; k < 6; ++k)
            flag[k] = ID[id_at(k + 1, n)] == 0 ? 1 : 0;
        out.write("(2I10,6I2)", n, 7, std::span<const std::int32_t>(flag));
    }
    delimiter(out);
}

void UNVELM(Run& run, std::span<const std::int32_t> NEL, std::int32_t NP2DMX, std::int32_t NET,
            std::int32_t /*group*/, int unit, std::int32_t NETIP, std::int32_t row_width) {
    if (NETIP == 2)
        UNVEL2(run, NEL, NP2DMX, 1, NET, unit, row_width);
    else if (NETIP == 3)
        UNVEL3(run, NEL, NP2DMX, NET, unit, row_width);
}

void UNVEL2(Run& run, std::span<const std::int32_t> NEL, std::int32_t NP2DMX, std::int32_t first,
            std::int32_t last, int unit, std::int32_t row_width) {
    FortranWriter& out = run.out(unit);
    const std::size_t row = static_cast<std::size_t>(row_width) + 1;
    delimiter(out);
    out.write("(I6)", 71);
    // Plane groups of fewer than 4 or more than 9 nodes have no record form.
    if (NP2DMX >= 4 && NP2DMX <= 9) {
        for (std::int32_t e = first; e <= last; ++e) {
            std::span<const std::int32_t> r = NEL.subspan((e - 1) * row, row);
            if (NP2DMX < 8) {
                element_record(out, e, 27, 44, r.first(4));
            } else {
                // Corner and mid-side nodes alternate around the element; a centre node is not written.
                const std::array<std::int32_t, 8> nodes = {r[0], r[4], r[1], r[5], r[2], r[6], r[3], r[7]};
                element_record(out, e, 28, 45, nodes);
            }
        }
    }
    delimiter(out);
}

void UNVEL3(Run& run, std::span<const std::int32_t> NEL, std::int32_t NP2DMX, std::int32_t NET, int unit,
            std::int32_t row_width) {
    FortranWriter& out = run.out(unit);
    const std::size_t row = static_cast<std::size_t>(row_width) + 1;
    const std::int32_t n = NP2DMX == 21 ? 8 : NP2DMX;
    delimiter(out);
    out.write("(I6)", 71);
    for (std::int32_t e = 1; e <= NET; ++e) {
        std::span<const std::int32_t> r = NEL.subspan((e - 1) * row, row);
        if (n == 8) {
            if (r[4] == 0) {
                element_record(out, e, 19, 116, r.first(4));
            } else if (r[2] == r[3]) {
                const std::array<std::int32_t, 6> nodes = {r[0], r[1], r[2], r[4], r[5], r[6]};
                element_record(out, e, 19, 117, nodes);
            } else {
                element_record(out, e, 19, 115, r.first(8));
            }
        } else if (n == 4) {
            element_record(out, e, 19, 116, r.first(4));
        } else if (n > 0) {
            element_record(out, e, 19, 115, r.first(n));
        }
    }
    delimiter(out);
}

} // namespace vykf
