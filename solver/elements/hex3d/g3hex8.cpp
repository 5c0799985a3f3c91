#include "solver/elements/hex3d/g3hex8.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "solver/base/layouts.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/elements/hex3d/brick_blocks.h"
#include "solver/elements/library/brick_rules.h"
#include "solver/elements/library/element_geometry.h"
#include "solver/elements/library/hex_shape.h"
#include "solver/elements/library/traction_records.h"
#include "solver/elements/library/viscosity_laws.h"
#include "solver/elements/library/wall_faces.h"
#include "solver/linalg/element_assembly.h"
#include "solver/step/group_pass.h"
#include "solver/step/ordered_elements.h"
#include "solver/step/time_function.h"

namespace vykf {

namespace {

constexpr const char* kPass = "G3HEX8";
constexpr int kN = hex3d::kBrickNodes; // nodes of the brick
constexpr int kNE = kHex8Dofs;         // element degrees of freedom
constexpr int kP = 3 * kN;             // first pressure position (0-based)
constexpr int kT = 3 * kN + 8;         // first temperature position (0-based)
constexpr int kValues = 4 * 21 + 8;    // the element value vectors, as the brick routines read them

using hex3d::BrickBlocks;
using hex3d::BrickMaterial;

void check_group(Run& run, const ElementGroupArgs& a) {
    const StopEcho listing = StopEcho::listing(a.IIZLAZ);
    if (a.NP2DMX != kN)
        stop_pass(run, kPass, "THE BRICK PASS TAKES 8-NODE ELEMENTS, NOT " + std::to_string(a.NP2DMX),
                  listing);
    if (a.NDES < kNE || a.SKE.size() < static_cast<std::size_t>(kNE * kNE))
        stop_pass(run, kPass,
                  "NDES = " + std::to_string(a.NDES) + " IS BELOW THE 40 ELEMENT DEGREES OF FREEDOM",
                  listing);
    if (a.NGAUS < 1 || a.NGAUS > kGaussMaxPoints)
        stop_pass(run, kPass, "NGAUS = " + std::to_string(a.NGAUS) + " IS OUTSIDE 1 TO 5", listing);
}

// The element former of the brick pass: gathers a brick's nodal values, integrates its blocks
// (volume, reduced-rule penalty, face loads), forms the Newton matrix and residual and the wall
// shear stresses; its work storage is reused for every element.
//
// On several threads a worker runs form_quietly, the part that touches nothing shared and writes
// no message: the gather, the volume and penalty points and the Newton system (which reads none of
// the face loads). The calling thread then adds the face loads and the wall shear stresses and
// assembles, in element order; an element whose gather or volume points would stop the run is
// formed again there by the serial steps, which stop it with their messages.
class Hex8Former {
public:
    Hex8Former(Run& run, ElementGroupArgs& a, std::span<double> ske)
        : run_(run), a_(a), volume_(a.NGAUS), reduced_(a.NGAUS - 1),
          face_(a.PENALT > 0.0 ? a.NGAUS - 1 : a.NGAUS), material_{a.GUSM, a.CC,  a.AKT,
                                                                   a.FB2,  a.FB3, 1.0 + a.BETA * a.TETAO},
          el_{std::span<const double>(xe_, 63),
              std::span<const double>(ev_, kValues),
              kN,
              0,
              a.AMI,
              run.ILANG,
              a.ISUPG},
          ske_(ske.first(kNE * kNE)) {}

    // The serial steps.
    void gather(int e);
    void integrate();
    void form_matrix();
    void wall_shear(const WallFlow& walls);
    // The steps of the threaded pass: form_quietly on any thread, false when the element has a node
    // outside the model or a volume point of no positive determinant; then, on the calling thread,
    // finish_loads for an element formed.
    bool form_quietly(int e);
    bool formed(int e) const { return formed_ == e; }
    void finish_loads();
    std::span<double> matrix() { return ske_; }
    std::span<const double> vector() const { return {FE_, kNE}; }
    std::span<const int> equations() const { return {LM_, kNE}; }
    std::span<double> packed() { return SP_; }

private:
    bool gather_quietly(int e);
    bool integrate_volume(bool quiet);
    void newton_system();
    void add_loads();
    void integrate_penalty();
    void integrate_face_loads();
    void add_face_load(const int* g, int s);

    Run& run_;
    ElementGroupArgs& a_;
    const GaussRule volume_, reduced_,
        face_; // the full rule, the reduced rule of the penalty term, the face rule
    const BrickMaterial material_;
    int e_ = 0;
    int formed_ = 0;         // the element form_quietly formed last, 0 when it could not
    bool has_loads_ = false; // the element has surface-traction records (form_quietly)
    double mu_ = 0.0;        // the viscosity of the last volume point, for the wall shear stresses
    double xe_[63] = {};
    double ev_[kValues] = {}, evp_[kValues] = {};
    double vm_[3 * kN] = {};
    int LM_[kNE] = {};
    BrickBlocks b_;
    double FE_[kNE] = {};
    double SP_[kNE * (kNE + 1) / 2] = {};
    HexPoint pt_;
    BrickElement el_;
    const std::span<double> ske_;
};

void Hex8Former::gather(int e) {
    e_ = e;
    for (int i = 0; i < kN; ++i) {
        const int nd = group3d::element_node(run_, a_, kPass, e, i + 1);
        group3d::gather_node(a_, nd, i, kN, kT, xe_, ev_, evp_, LM_);
        group3d::gather_pressure(a_, nd, kP + i, ev_, evp_, LM_);
        if (a_.IALE == 1)
            for (int d = 0; d < 3; ++d)
                vm_[d * kN + i] = a_.VMESH[xyz_at(d + 1, nd)];
    }
    b_ = BrickBlocks{};
    el_.iel = e;
}

bool Hex8Former::gather_quietly(int e) {
    for (int i = 0; i < kN; ++i) {
        const int nd = group3d::element_record_node(a_, e, i + 1);
        if (nd < 1 || nd > a_.NP)
            return false;
    }
    gather(e);
    return true;
}

bool Hex8Former::form_quietly(int e) {
    formed_ = 0;
    if (!gather_quietly(e) || !integrate_volume(true))
        return false;
    if (a_.PENALT > 0.0 && reduced_.n > 0)
        integrate_penalty();
    has_loads_ = false;
    if (run_.INDFL != 2 && face_.n > 0)
        for (int s = 1; s <= a_.MAXSIL && !has_loads_; ++s)
            has_loads_ = a_.NGPSI[8 * static_cast<std::size_t>(s - 1)] == e;
    newton_system();
    formed_ = e;
    return true;
}

void Hex8Former::finish_loads() {
    if (has_loads_)
        integrate_face_loads();
    add_loads();
}

void Hex8Former::integrate() {
    integrate_volume(false);
    if (a_.PENALT > 0.0 && reduced_.n > 0)
        integrate_penalty();
    if (run_.INDFL != 2 && face_.n > 0)
        integrate_face_loads();
}

// With `quiet`, a point of no positive determinant ends the integration (false) instead of stopping
// the run.
bool Hex8Former::integrate_volume(bool quiet) {
    const GaussRule& g = volume_;
    mu_ = a_.AMI;
    for (int ir = 0; ir < g.n; ++ir)
        for (int is = 0; is < g.n; ++is)
            for (int it = 0; it < g.n; ++it) {
                el_.AMI = a_.AMI;
                SFHEXB(run_, el_, g.x[ir], g.x[is], g.x[it], 0, pt_);
                if (quiet && !(pt_.det > 0.0))
                    return false;
                check_brick_point(run_, el_, g.x[ir], g.x[is], g.x[it], pt_);
                double v[3] = {pt_.vx, pt_.vy, pt_.vz};
                if (a_.IALE == 1)
                    VDIF3D(std::span<const double>(ev_, 3 * kN), std::span<const double>(vm_, 3 * kN), v[0],
                           v[1], v[2], kN, std::span<const double>(pt_.N, kN));
                if (a_.INDAMI == 1) {
                    // The apparent viscosity of this point; the model's AMI stays as it is.
                    mu_ = a_.AMI;
                    CARR3D(std::span<const double>(pt_.dN, 3 * kN), std::span<const double>(ev_, 3 * kN), mu_,
                           kN);
                }
                const double dv = g.w[ir] * g.w[is] * g.w[it] * pt_.det;
                hex3d::add_brick_volume_point(b_, pt_, v, mu_, material_, dv);
            }
    return true;
}

void Hex8Former::integrate_penalty() {
    const GaussRule& r = reduced_;
    el_.AMI = a_.AMI;
    for (int ir = 0; ir < r.n; ++ir)
        for (int is = 0; is < r.n; ++is)
            for (int it = 0; it < r.n; ++it) {
                SFHEXB(run_, el_, r.x[ir], r.x[is], r.x[it], 0, pt_);
                const double dv = a_.PENALT * r.w[ir] * r.w[is] * r.w[it] * pt_.det;
                hex3d::add_brick_penalty_point(b_, pt_, dv);
            }
}

// The surface loads of the element's surface-traction records; a record that cannot be applied is
// reported once a step (at iteration 0) and left out.
void Hex8Former::integrate_face_loads() {
    const bool report = a_.ITER == 0;
    for (int s = 1; s <= a_.MAXSIL; ++s) {
        const int* g = a_.NGPSI.data() + 8 * static_cast<std::size_t>(s - 1);
        if (g[0] != e_)
            continue;
        const int k = g[5];
        if (k < 1 || k > a_.NTABFT || k > static_cast<int>(a_.ITFMA.size())) {
            if (report)
                skip_traction_record(run_, a_.IIZLAZ, s, e_,
                                     "TIME FUNCTION " + std::to_string(k) +
                                         " OUTSIDE 1 TO NTABFT = " + std::to_string(a_.NTABFT));
            continue;
        }
        add_face_load(g, s);
    }
}

void Hex8Former::add_face_load(const int* g, int s) {
    const int face = traction_record_face(run_, a_.NEL, a_.NP2DMX, g, a_.IIZLAZ, s, e_, a_.ITER == 0);
    if (face == 0)
        return;
    // The load acts at the end of the step: the residual is total, so a constant load keeps acting
    // at every step.
    const int k = g[5];
    double f1 = 0.0, t1 = a_.VVREME;
    TIMFUN(run_, a_.TABF, f1, t1, a_.ITFMA[k - 1], k, a_.NTABFT, a_.IIZLAZ);
    const int kfix = kBrickFaceCoordinate[face - 1].kfix;
    const GaussRule& f = face_;
    for (int i1 = 0; i1 < f.n; ++i1)
        for (int i2 = 0; i2 < f.n; ++i2) {
            double x[3];
            brick_face_point(face, f.x[i1], f.x[i2], x);
            el_.AMI = a_.AMI;
            SFHEXB(run_, el_, x[0], x[1], x[2], kfix, pt_);
            const double da = f.w[i1] * f.w[i2] * pt_.area;
            for (int i = 0; i < kN; ++i) {
                const double w = pt_.N[i] * da;
                if (run_.INDFL == 1)
                    for (int d = 0; d < 3; ++d)
                        b_.S[d][i] -= f1 * pt_.f[d] * w;
                else
                    b_.S[0][i] += 1000.0 * f1 * w;
            }
        }
}

// Element matrix, column by column: SKE(r, c) = ske[c * kNE + r], and the residual at the current
// iterate; then the loads.
void Hex8Former::form_matrix() {
    newton_system();
    add_loads();
}

void Hex8Former::newton_system() {
    std::fill(ske_.begin(), ske_.end(), 0.0);
    const bool transient = a_.NSTAC == 0;
    const double mdt = transient ? 1.0 / a_.DT : 0.0;
    hex3d::brick_newton_system(b_, a_.ALFA, transient, mdt, a_.CC, std::span<const double>(ev_, kValues),
                               std::span<const double>(evp_, kValues), kT, kNE, ske_, FE_);
}

void Hex8Former::add_loads() {
    const int indfl = run_.INDFL;
    for (int i = 0; i < kN; ++i) {
        FE_[kN + i] += b_.BY[i];
        FE_[2 * kN + i] += b_.BZ[i];
        if (indfl == 1)
            for (int k = 0; k < 3; ++k)
                FE_[k * kN + i] += b_.S[k][i];
        else if (indfl == 0)
            FE_[kT + i] += b_.S[0][i];
        FE_[kP + i] = 0.0;
    }
}

// The wall shear stresses of the element's wall faces, with the viscosity of its last volume point.
void Hex8Former::wall_shear(const WallFlow& walls) {
    el_.AMI = mu_;
    HEXNOD(run_, a_.NEL, a_.ID, el_, std::span<const double>(kGaussX), std::span<const int>(kGaussStart),
           a_.NGAUS, a_.V3AUX, a_.INDEL, walls, pt_);
}

} // namespace

void G3HEX8(Run& run, ElementGroupArgs& a) {
    // The wall faces of the wall shear: no prescribed flow through them, measured against the mesh
    // when the convection is.
    const WallFlow walls = brick_wall_flow(
        a.GNODE, a.CCORD, a.IALE == 1 ? std::span<const double>(a.VMESH) : std::span<const double>(), a.ID,
        a.NP);
    wall_face_counts(a.NEL, a.INDEL, a.NET, a.NP, a.NP2DMX, a.ID, walls);
    begin_assembly(run, a.assembly);
    if (a.NET <= 0)
        return;
    check_group(run, a);
    const GlobalSystem system = global_system(a);
    // The routine traces of the point routines go to the console from every point: one thread.
    const int threads = run.IDEBUG > 0 ? 1 : element_pass_threads(a.NET);
    if (threads == 1) {
        Hex8Former former(run, a, a.SKE);
        for (int e = 1; e <= a.NET; ++e) {
            former.gather(e);
            former.integrate();
            former.form_matrix();
            former.wall_shear(walls);
            assemble_element(run, a.assembly, system, former.matrix(), former.vector(), former.equations(),
                             kNE, former.packed());
        }
        return;
    }
    const int slots = 4 * threads;
    std::vector<double> matrices(static_cast<std::size_t>(slots) * kNE * kNE);
    std::deque<Hex8Former> formers;
    for (int s = 0; s < slots; ++s)
        formers.emplace_back(run, a,
                             std::span<double>(matrices).subspan(static_cast<std::size_t>(s) * kNE * kNE,
                                                                 static_cast<std::size_t>(kNE) * kNE));
    ordered_elements(
        1, a.NET, threads, slots, [&](int s, int e) { formers[static_cast<std::size_t>(s)].form_quietly(e); },
        [&](int s, int e, std::exception_ptr error) {
            Hex8Former& former = formers[static_cast<std::size_t>(s)];
            if (error || !former.formed(e)) {
                // The serial steps, with the stop and the messages the element gives there (also
                // what a worker threw, if forming the element again throws it); the element matrix
                // area holds the element before it, as in the serial pass.
                if (e > 1) {
                    const std::span<double> before =
                        formers[static_cast<std::size_t>((s + slots - 1) % slots)].matrix();
                    std::copy(before.begin(), before.end(), a.SKE.begin());
                }
                former.gather(e);
                former.integrate();
                former.form_matrix();
            } else {
                former.finish_loads();
            }
            former.wall_shear(walls);
            assemble_element(run, a.assembly, system, former.matrix(), former.vector(), former.equations(),
                             kNE, former.packed());
            if (e == a.NET) // the element matrix area holds the last element's matrix, as in the serial pass
                std::copy(former.matrix().begin(), former.matrix().end(), a.SKE.begin());
        });
}

} // namespace vykf
