#include "solver/output/results_unv.h"

#include "solver/base/output_files.h"

#include "solver/base/layouts.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/output/unv_dataset.h"
#include "solver/output/unv_mesh.h"

#include <string>

namespace vykf {

namespace {

double at(std::span<const double> a, std::size_t i) {
    return i < a.size() ? a[i] : 0.0;
}

// Dataset 57 element records by the case table of penalty factor, element type and node count.
void write_element_pressures(FortranWriter& out, const StepResults& r) {
    const int idprit = r.IDPRIT > 0 ? r.IDPRIT : 0;
    auto node = [&](int e, int k) { return r.NEL[nel_at(k, e, r.NDIM)]; };
    auto gp = [&](int n) { return n >= 1 && n <= r.NP ? r.GNODE[gnode_at(kCurrent, kPressure, n)] : 0.0; };
    // PRESE(k, e); entries beyond IDPRIT are not stored and read as 0.
    auto pe = [&](int k, int e) {
        return k <= idprit ? at(r.PRESE, static_cast<std::size_t>(e - 1) * idprit + k - 1) : 0.0;
    };
    auto line = [&](double p) { out.write("(6(1PE13.5))", p, 0.0, 0.0, 0.0, 0.0, 0.0); };
    auto ring = [&](const double c[4]) {
        for (int j = 0; j < 4; ++j) {
            line(c[j]);
            line((c[j] + c[(j + 1) % 4]) / 2);
        }
    };
    for (int e = 1; e <= r.NET; ++e) {
        if (r.PENALT > 1.0) {
            if (r.NDIM == 9) {
                out.write("(6I10)", e, 1, 8, 6);
                const double c[4] = {pe(1, e), pe(3, e), pe(4, e), pe(2, e)};
                ring(c);
            } else {
                out.write("(6I10)", e, 1, r.NDIM, 6);
                for (int k = 0; k < r.NDIM; ++k)
                    line(pe(1, e));
            }
        } else if (r.NETIP == 2) {
            const double c[4] = {gp(node(e, 1)), gp(node(e, 2)), gp(node(e, 3)), gp(node(e, 4))};
            if (r.NDIM == 9) {
                out.write("(6I10)", e, 1, 8, 6);
                ring(c);
            } else {
                out.write("(6I10)", e, 1, 4, 6);
                for (double p : c)
                    line(p);
            }
        } else if (r.NETIP == 3 && r.NDIM == 21) {
            double p[9];
            for (int k = 1; k <= 8; ++k)
                p[k] = gp(node(e, k));
            // Corners and edge midpoints in the 20-node order.
            const double v[20] = {p[1],
                                  (p[1] + p[2]) / 2,
                                  p[2],
                                  (p[2] + p[3]) / 2,
                                  p[3],
                                  (p[3] + p[4]) / 2,
                                  p[4],
                                  (p[4] + p[1]) / 2,
                                  (p[1] + p[5]) / 2,
                                  (p[2] + p[6]) / 2,
                                  (p[3] + p[7]) / 2,
                                  (p[4] + p[8]) / 2,
                                  p[5],
                                  (p[5] + p[6]) / 2,
                                  p[6],
                                  (p[6] + p[7]) / 2,
                                  p[7],
                                  (p[7] + p[8]) / 2,
                                  p[8],
                                  (p[8] + p[5]) / 2};
            out.write("(6I10)", e, 1, 20, 6);
            for (double x : v)
                line(x);
        }
        // Any other mixed group: the dataset holds its header only.
    }
}

} // namespace

std::string STEPDG(int step) {
    const int s = step < 0 ? 0 : step;
    std::string d(4, '0');
    d[0] = static_cast<char>('0' + (s / 1000) % 10);
    d[1] = static_cast<char>('0' + (s % 1000) / 100);
    d[2] = static_cast<char>('0' + ((s % 1000) % 100) / 10);
    d[3] = static_cast<char>('0' + (s % 1000) % 10);
    return d;
}

std::string step_file_name(int step) {
    // Four digits with leading zeros; a step above 9999 keeps all its digits.
    const std::string digits = step > 9999 ? std::to_string(step) : STEPDG(step);
    return "VYKF" + digits + ".UNV";
}

void OTVSTP(Run& run, int& unit, int step, std::span<const double> CORD, std::span<const int> ID, int NP,
            std::span<const int> NEL, int NDIM, int NET, int NETIP) {
    if (run.NPRINT == 0)
        return;
    std::string name = step_file_name(step);
    const int step_unit = 100 + step;
    // An existing file of the name is asked about as the listing is; a name that is kept, busy or
    // no regular file brings the question for another name.
    while (!open_named_output(run, step_unit, name)) {
        if (run.ILANG == 0)
            run.out(kConsole).list(" UNETI IME IZLAZNE DATOTEKE ZA GRAFIKU KORAKA ", step, " /\"",
                                   step_file_name(step), "\"");
        else if (run.ILANG == 1)
            run.out(kConsole).list(" ENTER NAME OF OUTPUT FILE FOR GRAPHICS OF STEP ", step, " /\"",
                                   step_file_name(step), "\"");
        name = trimmed_answer(run, "the name of the universal file of step " + std::to_string(step));
        if (name.empty())
            name = step_file_name(step);
    }
    unit = step_unit;
    if (step > 1)
        run.units.close(100 + step - run.NPRINT);
    TGRAFC(run, CORD, NP, unit);
    TGRBFC(run, CORD, NP, unit, ID);
    UNVELM(run, NEL, NDIM, NET, 1, unit, NETIP, NDIM);
}

void STAGP1(Run& run, const StepResults& r, int& unit) {
    if (run.IDEBUG > 0)
        run.out(kConsole).list(" STAGP1");
    OTVSTP(run, unit, r.KKORAK, r.CORD, r.ID, r.NP, r.NEL, r.NDIM, r.NET, r.NETIP);
    FortranWriter& out = run.out(unit);
    DatasetWriter ds(out, r.heading);
    const int step = r.KKORAK;
    const std::size_t np = r.NP > 0 ? static_cast<std::size_t>(r.NP) : 0;
    const int netip = r.NETIP;
    auto g2 = [&](std::size_t i, int dof) {
        return r.GNODE[gnode_at(kCurrent, dof, static_cast<int>(i) + 1)];
    };

    // 1: velocities.
    {
        const int rec6[] = {1, 1, 3, 11, 3, netip};
        const int rec7[] = {1, 1, step};
        ds.begin(55, r.ILANG == 0 ? "CVORNE BRZINE I UGAONE BRZINE" : "NODAL VELOCITIES AND ANGLE VELOCITIES",
                 first_form(r.ILANG), step, rec6, rec7, "(6(1PE13.5))", r.VVREME);
        for (std::size_t i = 0; i < np; ++i) {
            out.write("(6I10)", static_cast<int>(i + 1));
            double v[3] = {0, 0, 0};
            for (int k = 1; k <= netip && k <= 3; ++k)
                v[k - 1] = g2(i, k);
            out.write("(6(1PE20.12))", std::span<const double>(v, netip < 0 ? 0 : (netip > 3 ? 3 : netip)));
        }
        ds.end();
    }
    // 2: element-node pressures (the first-set texts in their Serbian form for either language).
    {
        const int rec6[] = {1, 1, 4, 20, 2, 6};
        const int rec7[] = {1, 1, step};
        ds.begin(57, "PRITISCI U FLUIDU", CaseForm::FirstSerbian, step, rec6, rec7, "(1PE13.2)", r.VVREME);
        write_element_pressures(out, r);
        ds.end();
    }
    const int rec7b[] = {1, 1, step, step};
    // 3: temperature.
    {
        const int rec6[] = {2, 1, 1, 5, 2, 1};
        ds.begin(55, " NODAL TEMPERATURE", CaseForm::Later, step, rec6, rec7b, "(1PE13.2)", r.VVREME);
        for (std::size_t i = 0; i < np; ++i) {
            out.write("(6I10)", static_cast<int>(i + 1));
            out.write("(1PE13.2)", g2(i, 5));
        }
        ds.end();
    }
    // 4: shear stresses.
    {
        const int rec6[] = {2, 1, 1, 12, 2, 3};
        ds.begin(55, " SHEAR STRESSES", CaseForm::Later, step, rec6, rec7b, "(1PE13.2)", r.VVREME);
        for (std::size_t i = 0; i < np; ++i) {
            out.write("(6I10)", static_cast<int>(i + 1));
            out.write("(6(1PE13.5))", r.V3AUX.subspan(i * 3, 3));
        }
        ds.end();
    }
    // 5: nodal pressures.
    {
        const int rec6[] = {2, 1, 1, 13, 2, 1};
        ds.begin(55, " PRESSURES AT NODES", CaseForm::Later, step, rec6, rec7b, "(1PE13.2)", r.VVREME);
        for (std::size_t i = 0; i < np; ++i) {
            out.write("(6I10)", static_cast<int>(i + 1));
            out.write("(6(1PE13.5))", g2(i, 4));
        }
        ds.end();
    }
    // 6: wall forces.
    {
        const int rec6[] = {2, 1, 1, 123, 2, netip};
        ds.begin(55, " WALL FORCES AT NODES", CaseForm::Later, step, rec6, rec7b, "(1PE13.2)", r.VVREME);
        const std::size_t nc = netip > 0 ? static_cast<std::size_t>(netip) : 0;
        for (std::size_t i = 0; i < np; ++i) {
            out.write("(6I10)", static_cast<int>(i + 1));
            out.write("(6(1PE13.5))", r.FWALL.subspan(i * nc, nc));
        }
        ds.end();
    }
    // 7: mesh translations, current minus initial coordinates.
    {
        const int rec6[] = {1, 1, 3, 8, 3, 6};
        const int rec7[] = {1, 1, step};
        ds.begin(55, r.ILANG == 0 ? "CVORNE TRANSLACIJE I ROTACIJE" : "NODAL TRANSLATIONS AND ROTATIONS",
                 first_form(r.ILANG), step, rec6, rec7, "(6(1PE13.5))", r.VVREME);
        for (std::size_t i = 0; i < np; ++i) {
            out.write("(6I10)", static_cast<int>(i + 1));
            double t[6] = {0, 0, 0, 0, 0, 0};
            for (int k = 0; k < netip && k < 3; ++k)
                t[k] = r.CCORD[i * 3 + k] - r.CORD[i * 3 + k];
            out.write("(6(1PE13.5))", std::span<const double>(t, 6));
        }
        ds.end();
    }
}

} // namespace vykf
