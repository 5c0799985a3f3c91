// The brick pass on several threads gives the serial pass's bytes: the global matrix and
// right-hand side, the wall shear stresses, the last element matrix, every listing and console line,
// and the stop of a run at a bad element with what the serial pass writes up to it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "fixtures/solver/brick_model.h"
#include "solver/base/run_stop.h"
#include "solver/linalg/sparse_assembler.h"
#include "solver/step/ordered_elements.h"

namespace vykf {
namespace {

using testing_support::BrickModel;

constexpr int kNx = 8, kNy = 8, kNz = 5;
static_assert(kNx * kNy * kNz >= kParallelElements, "the model must take the threaded pass");

// OMP_NUM_THREADS for the life of the object (the pass's thread count), then as it was.
class ThreadsEnv {
public:
    explicit ThreadsEnv(int n) {
        if (const char* v = std::getenv("OMP_NUM_THREADS"))
            old_ = v;
        ::setenv("OMP_NUM_THREADS", std::to_string(n).c_str(), 1);
    }
    ~ThreadsEnv() {
        if (old_)
            ::setenv("OMP_NUM_THREADS", old_->c_str(), 1);
        else
            ::unsetenv("OMP_NUM_THREADS");
    }
    ThreadsEnv(const ThreadsEnv&) = delete;
    ThreadsEnv& operator=(const ThreadsEnv&) = delete;

private:
    std::optional<std::string> old_;
};

struct Variant {
    const char* name;
    int ISPARS, ISYMM, INDFL, NSTAC, INDAMI, IALE, IDEBUG;
};

// What one pass leaves behind, everything compared byte for byte.
struct PassResult {
    std::vector<double> SKYUP, SKYLO, RHS, V3AUX, SKE, values, held;
    std::vector<int> lm;
    std::string listing, console, errors, stop;
    bool stopped = false;
};

template <class T>
void expect_same_bytes(const std::vector<T>& a, const std::vector<T>& b, const char* what) {
    ASSERT_EQ(a.size(), b.size()) << what;
    if (!a.empty()) {
        EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(T)), 0) << what;
    }
}

void expect_same(const PassResult& a, const PassResult& b) {
    expect_same_bytes(a.SKYUP, b.SKYUP, "SKYUP");
    expect_same_bytes(a.SKYLO, b.SKYLO, "SKYLO");
    expect_same_bytes(a.RHS, b.RHS, "RHS");
    expect_same_bytes(a.V3AUX, b.V3AUX, "V3AUX");
    expect_same_bytes(a.SKE, b.SKE, "SKE");
    expect_same_bytes(a.values, b.values, "sparse values");
    expect_same_bytes(a.held, b.held, "sparse held matrices");
    expect_same_bytes(a.lm, b.lm, "sparse element equations");
    EXPECT_EQ(a.listing, b.listing);
    EXPECT_EQ(a.console, b.console);
    EXPECT_EQ(a.errors, b.errors);
    EXPECT_EQ(a.stopped, b.stopped);
    EXPECT_EQ(a.stop, b.stop);
}

// A channel of bricks (inlet at x = 0, walls at y = 0 and y = Ly, so the wall shear has faces),
// with velocities and temperatures of no pattern on both levels, and surface-traction records
// spread over the group: loads of a constant function and of a function asked for outside its
// table (its listing lines and its one console note), a record of a function that does not exist
// and one whose nodes are not a face (both skipped with a listing line at iteration 0).
struct Channel {
    BrickModel m{kNx, kNy, kNz, 2.0, 1.0, 0.6};

    explicit Channel(const Variant& v) {
        m.run.ISPARS = v.ISPARS;
        m.run.ISYMM = v.ISYMM;
        m.run.INDFL = v.INDFL;
        m.run.IDEBUG = v.IDEBUG;
        m.heat = v.INDFL == 0;
        m.NSTAC = v.NSTAC;
        m.DT = 0.25;
        m.INDAMI = v.INDAMI;
        m.IALE = v.IALE;
        m.GUSM = 1.0;
        m.CC = 0.7;
        m.AKT = 0.3;
        m.AMI = 0.05;
        m.FB2 = 0.1;
        m.PENALT = 1e4;
        m.NTABFT = 2;
        m.TABF = {0.0, 1.0, 0.0, 0.0, 1e6, 1.0, 0.5, 2.0}; // f1 = 1; f2 on [0, 0.5] only
        m.ITFMA = {2, 2};
        m.VVREME = 1.0;
        for (int n = 1; n <= m.NP; ++n)
            m.fix_channel_node(n, [](double y) { return y * (1.0 - y); });
        m.number();
        std::mt19937 gen(7);
        std::uniform_real_distribution<double> u(-1.0, 1.0);
        for (int n = 1; n <= m.NP; ++n)
            for (int d : {1, 2, 3, 5})
                if (m.id(d, n) > 0) {
                    m.value(2, d, n) = u(gen);
                    m.value(1, d, n) = u(gen);
                }
        for (int n = 1; n <= m.NP; ++n) // the mesh moves inside, its walls stay
            if (m.id(1, n) > 0)
                for (int d = 0; d < 3; ++d)
                    m.VMESH[3 * static_cast<std::size_t>(n - 1) + d] = 0.1 * u(gen);
        for (int j = 0; j < kNy; j += 3)
            for (int k = 0; k < kNz; k += 2) {
                const int e = element(kNx - 1, j, k);
                face_x1(e, 1 + (j + k) % 2);
            }
        face_x1(element(kNx - 1, 5, 3), 3); // no function 3
        const int* g = m.NEL.data() + 9 * (element(4, 4, 2) - 1);
        m.NGPSI.insert(m.NGPSI.end(), {element(4, 4, 2), g[0], g[1], g[6], g[7], 1, 0, 0}); // not a face
        m.MAXSIL = static_cast<int>(m.NGPSI.size() / 8);
        m.ITER = 0;
    }

    int element(int i, int j, int k) const { return 1 + i + kNx * (j + kNy * k); }
    // The face r = +1 (x of the element's high side) of element e, with time function k.
    void face_x1(int e, int k) {
        const int* g = m.NEL.data() + 9 * (e - 1);
        m.NGPSI.insert(m.NGPSI.end(), {e, g[0], g[3], g[4], g[7], k, 0, 0});
    }

    // One pass on `threads` threads from cleared arrays.
    PassResult pass(int threads) {
        const ThreadsEnv env(threads);
        std::fill(m.SKYUP.begin(), m.SKYUP.end(), 0.0);
        std::fill(m.SKYLO.begin(), m.SKYLO.end(), 0.0);
        std::fill(m.RHS.begin(), m.RHS.end(), 0.0);
        std::fill(m.V3AUX.begin(), m.V3AUX.end(), 0.0);
        std::fill(m.SKE.begin(), m.SKE.end(), 0.0);
        m.run.time_function_outside.clear();
        m.run.sparse_assembly.reset();
        m.run.units.open_memory(56); // a fresh listing
        m.out.str("");
        m.err.str("");
        PassResult r;
        ElementGroupArgs a = m.args();
        try {
            G3HEX8(m.run, a);
        } catch (const RunStop& s) {
            r.stopped = true;
            r.stop = s.message();
        }
        r.SKYUP = m.SKYUP;
        r.SKYLO = m.SKYLO;
        r.RHS = m.RHS;
        r.V3AUX = m.V3AUX;
        r.SKE = m.SKE;
        if (const auto& s = m.run.sparse_assembly) {
            r.values = s->values;
            for (const std::vector<double>& block : s->held)
                r.held.insert(r.held.end(), block.begin(), block.end());
            r.lm = s->lm;
        }
        r.listing = m.listing();
        r.console = m.out.str();
        r.errors = m.err.str();
        return r;
    }
};

constexpr Variant kVariants[] = {
    {"flow and heat, transient, unsymmetric skyline", 0, 0, 0, 0, 0, 0, 0},
    {"flow only, viscosity law, moving mesh, sparse", 1, 0, 1, 1, 1, 1, 0},
    {"flow and heat, steady, symmetric skyline", 0, 1, 0, 1, 0, 0, 0},
    {"flow and heat, sparse, routine traces", 1, 0, 0, 0, 0, 0, 1},
};

TEST(G3HEX8Threads, SeveralThreadsGiveTheSerialBytes) {
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.name);
        Channel c(v);
        const PassResult serial = c.pass(1);
        ASSERT_FALSE(serial.stopped) << serial.stop;
        // The model exercises what must stay in order: loads, wall shear, messages.
        EXPECT_NE(serial.listing.find("RECORD SKIPPED"), std::string::npos);
        EXPECT_NE(serial.listing.find("WRONG DATA INPUT FOR TIME FUNCTION"), std::string::npos);
        EXPECT_NE(serial.console.find("TIME FUNCTION 2 IS EVALUATED AT TIME"), std::string::npos);
        bool shear = false;
        for (double s : serial.V3AUX)
            shear = shear || s != 0.0;
        EXPECT_TRUE(shear);
        for (int threads : {3, 8}) {
            SCOPED_TRACE(threads);
            expect_same(c.pass(threads), serial);
        }
    }
}

// A bad element stops the run where the serial pass stops it, with the same lines and with the
// elements before it assembled as there; an element record holding a node outside the model and a
// brick turned inside out (a negative determinant) stop differently, and the first one stops.
TEST(G3HEX8Threads, StopAtABadElementIsTheSerialStop) {
    struct Case {
        const char* name;
        int outside_node_element, inverted_element;
    };
    constexpr Case cases[] = {
        {"node outside the model", 150, 0},
        {"inside-out brick", 0, 201},
        {"inside-out brick before a bad node", 230, 97},
        {"last element", 0, kNx * kNy * kNz},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Channel c(kVariants[0]);
        if (k.outside_node_element)
            c.m.NEL[9 * static_cast<std::size_t>(k.outside_node_element - 1) + 2] = c.m.NP + 4;
        if (k.inverted_element) {
            int* g = c.m.NEL.data() + 9 * static_cast<std::size_t>(k.inverted_element - 1);
            for (int q = 0; q < 4; ++q)
                std::swap(g[q], g[q + 4]);
        }
        const PassResult serial = c.pass(1);
        ASSERT_TRUE(serial.stopped);
        EXPECT_FALSE(serial.listing.empty());
        for (int threads : {3, 8}) {
            SCOPED_TRACE(threads);
            expect_same(c.pass(threads), serial);
        }
    }
}

} // namespace
} // namespace vykf
