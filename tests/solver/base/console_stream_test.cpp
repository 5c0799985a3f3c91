// The console stream buffer hands each complete line to its descriptor at once and keeps a line
// that is not yet complete, whatever the descriptor is (here a pipe).
#include "solver/base/console_stream.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <ostream>
#include <string>
#include <unistd.h>

namespace {

// What the pipe holds now (its read end is non-blocking).
std::string drain(int fd) {
    std::string got;
    char buf[256];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        got.append(buf, static_cast<std::size_t>(n));
    return got;
}

TEST(LineBufferedOutput, EachCompleteLineReachesThePipeAtOnce) {
    int p[2];
    ASSERT_EQ(::pipe(p), 0);
    ::fcntl(p[0], F_SETFL, O_NONBLOCK);
    {
        vykf::LineBufferedOutput buf(p[1]);
        std::ostream os(&buf);
        os << " ITER=" << 0;
        EXPECT_EQ(drain(p[0]), "");
        os << "\n STEP=" << 1 << '\n' << " TIME=";
        EXPECT_EQ(drain(p[0]), " ITER=0\n STEP=1\n");
        os << std::string(5000, 'x');
        EXPECT_EQ(drain(p[0]), "");
        os << std::flush;
        EXPECT_EQ(drain(p[0]), " TIME=" + std::string(5000, 'x'));
        os << "last";
    } // the buffer's end writes what is left
    EXPECT_EQ(drain(p[0]), "last");
    ::close(p[0]);
    ::close(p[1]);
}

} // namespace
