#pragma once
// The console as the program writes it: a stream buffer over a file descriptor that hands each
// line to the system as soon as it is complete, whatever the descriptor is (a terminal, a file or
// a pipe), so a program reading the console through a pipe sees every progress line when it is
// written.
#include <streambuf>
#include <string>

namespace vykf {

class LineBufferedOutput : public std::streambuf {
public:
    explicit LineBufferedOutput(int fd) : fd_(fd) {}
    ~LineBufferedOutput() override { sync(); }
    LineBufferedOutput(const LineBufferedOutput&) = delete;
    LineBufferedOutput& operator=(const LineBufferedOutput&) = delete;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    bool drain();
    int fd_;
    std::string pending_; // the characters of the line not yet written
};

} // namespace vykf
