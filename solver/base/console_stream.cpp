#include "solver/base/console_stream.h"

#include <cerrno>
#include <unistd.h>

namespace vykf {

bool LineBufferedOutput::drain() {
    std::size_t done = 0;
    while (done < pending_.size()) {
        const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            pending_.clear();
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    pending_.clear();
    return true;
}

LineBufferedOutput::int_type LineBufferedOutput::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return sync() == 0 ? traits_type::not_eof(c) : traits_type::eof();
    pending_.push_back(traits_type::to_char_type(c));
    if (c == '\n' && !drain())
        return traits_type::eof();
    return c;
}

std::streamsize LineBufferedOutput::xsputn(const char* s, std::streamsize n) {
    pending_.append(s, static_cast<std::size_t>(n));
    // Everything up to the last complete line goes out now; the rest waits for its end.
    if (pending_.find('\n', pending_.size() - static_cast<std::size_t>(n)) != std::string::npos) {
        const std::size_t last = pending_.rfind('\n');
        std::string rest = pending_.substr(last + 1);
        pending_.resize(last + 1);
        const bool ok = drain();
        pending_ = std::move(rest);
        if (!ok)
            return 0;
    }
    return n;
}

int LineBufferedOutput::sync() {
    return drain() ? 0 : -1;
}

} // namespace vykf
