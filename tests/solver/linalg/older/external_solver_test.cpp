// The outside solver hook: the program is started with its argument vector, never through a shell,
// so nothing in "params.txt" can run; whatever is missing is refused with a message.
#include "solver/base/run_stop.h"
#include "solver/linalg/older/external_solver.h"
#include "tests/solver/linalg/dump_test_support.h"

#include <filesystem>
#include <fstream>

namespace vykf {
namespace {

namespace fs = std::filesystem;
using testing_support::read_file;

class ExternalSolver : public testing_support::DumpTest {
protected:
    // params.txt whose lines would run commands if they reached a shell.
    void write_params(int lines = 3) {
        std::ofstream f("params.txt");
        const char* text[] = {"'x; touch INJECTED1'", "$(touch INJECTED2)",
                              "`touch INJECTED3` | touch INJECTED4"};
        for (int k = 0; k < lines; ++k)
            f << text[k] << "\n";
    }
    // A converter that records its arguments and leaves the solution (1.5, -2, 7.25) or a part of it.
    void write_program(const std::string& name, int values, int status = 0) {
        {
            std::ofstream f(name);
            f << "#!/bin/sh\n"
              << "echo \"$#\" \"$@\" > args.txt\n"
              << "head -c " << 8 * values << " solution.bin > RESENJE.OUT\n"
              << "exit " << status << "\n";
        }
        fs::permissions(name, fs::perms::owner_all);
        const double v[3] = {1.5, -2.0, 7.25};
        std::ofstream("solution.bin", std::ios::binary).write(reinterpret_cast<const char*>(v), sizeof v);
    }
    std::string refusal(std::vector<double>& V, const std::string& program) {
        try {
            EXTSOL(run_, V, static_cast<int>(V.size()), program);
        } catch (const RunStop& s) {
            return s.message();
        }
        return "";
    }
};

TEST_F(ExternalSolver, StartsTheProgramWithItsArgumentVectorAndReadsTheSolution) {
    write_params();
    write_program("convert.sh", 3);
    std::vector<double> V(3, 0.0);
    EXTSOL(run_, V, 3, "./convert.sh");
    EXPECT_EQ(V, (std::vector<double>{1.5, -2.0, 7.25}));
    EXPECT_EQ(read_file("args.txt"), "1 VykF_Elemental\n");
    for (const char* f : {"INJECTED1", "INJECTED2", "INJECTED3", "INJECTED4"})
        EXPECT_FALSE(fs::exists(f)) << f;
}

TEST_F(ExternalSolver, Refusals) {
    struct Case {
        const char* what;
        int params; // lines of params.txt (-1: no file)
        const char* program;
        int values, status; // what the program leaves and its exit status
        const char* message;
    };
    const Case cases[] = {
        {"none configured", 3, "", 3, 0, "no outside solver program is configured"},
        {"no params.txt", -1, "./convert.sh", 3, 0, "cannot open \"params.txt\""},
        {"short params.txt", 2, "./convert.sh", 3, 0, "\"params.txt\" ends before line 3"},
        {"no such program", 3, "./missing.sh", 3, 0, "cannot start \"./missing.sh\""},
        {"program fails", 3, "./convert.sh", 3, 3, "failed (exit status 3)"},
        {"short solution", 3, "./convert.sh", 2, 0, "\"RESENJE.OUT\" ends before value 3"},
    };
    for (const Case& c : cases) {
        fs::remove("params.txt");
        fs::remove("RESENJE.OUT");
        if (c.params >= 0)
            write_params(c.params);
        write_program("convert.sh", c.values, c.status);
        std::vector<double> V(3, 0.0);
        const std::string m = refusal(V, c.program);
        EXPECT_NE(m.find(c.message), std::string::npos) << c.what << ": " << m;
    }
}

} // namespace
} // namespace vykf
