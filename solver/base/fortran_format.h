#pragma once
// Fortran-style formatted output: one formatter for the edit descriptors of every listing echo,
// table and universal-file record, and list-directed (free) output as gfortran writes it.
//
//   run.out(IIZLAZ).write("(6X,'PERIOD NUMBER..... NPER=',I5,/)", nper);
//   run.out(kConsole).list("NOT ENOUGH FOR WORKING VECTOR", NTOT, "MEMORY");
//
// Descriptors: Iw[.m], Fw.d, Ew.d[Ee], Dw.d, Gw.d, Aw/A, Lw, nX, Tn, TLn, TRn, kP (in force to the
// end of the format, across '/' and reversion; it scales F as well), 'text' and "text", nHtext,
// '/', ':', n(...) groups; BN, BZ, S, SP, SS are accepted and ignored. When items remain at the end
// of the format, a new record starts at the last top-level group (format reversion). A value that
// does not fit its field is written as asterisks. Records end with LF, or with CR LF through a
// writer made for CR LF records. Arrays (spans, vectors) are expanded item by item, like an
// implied DO list.
#include <cstdint>
#include <ostream>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vykf {

// A format parsed once. Throws std::invalid_argument on a malformed format text.
class FortranFormat {
public:
    explicit FortranFormat(std::string_view text);
    // The parsed form of a format text, parsed at the first use and kept for the process (by text).
    static const FortranFormat& cached(std::string_view text);

    struct Op {
        enum Code : std::uint8_t {
            Int,
            Fix,
            Exp,
            Dexp,
            Gen,
            Alpha,
            Logical,
            Skip,
            Lit,
            Slash,
            Colon,
            Scale,
            TabAbs,
            TabL,
            TabR,
            GroupBegin,
            GroupEnd
        };
        Code code;
        std::int32_t rep = 1; // repeat count (data descriptors, '/', groups)
        std::int32_t w = -1, d = 0, e = 0, m = -1;
        std::int32_t partner = -1; // GroupBegin <-> GroupEnd; Lit: index into texts
    };
    const std::vector<Op>& ops() const { return ops_; }
    const std::string& text(int i) const { return texts_[i]; }
    int reversion() const { return reversion_; }
    bool has_data() const { return has_data_; }
    // True when the part of the format that reversion repeats holds a data descriptor.
    bool reversion_has_data() const { return reversion_has_data_; }

private:
    std::vector<Op> ops_;
    std::vector<std::string> texts_;
    int reversion_ = 0;
    bool has_data_ = false;
    bool reversion_has_data_ = false;
};

// The open repeat groups while reading or writing through a parsed format's ops.
class FormatGroups {
public:
    // At the GroupBegin op at pc with repeat count rep. Throws beyond 32 nested groups.
    void open(std::size_t pc, int rep) {
        if (depth_ == kMaxDepth)
            throw std::invalid_argument("format groups nested too deep");
        stack_[depth_++] = {pc, rep};
    }
    // At a GroupEnd op: true, with pc on the group's first op, while the group has repeats left.
    bool repeat(std::size_t& pc) {
        if (depth_ > 0 && --stack_[depth_ - 1].left > 0) {
            pc = stack_[depth_ - 1].begin + 1;
            return true;
        }
        if (depth_ > 0)
            --depth_;
        return false;
    }
    void reset() { depth_ = 0; }

private:
    static constexpr int kMaxDepth = 32;
    struct Level {
        std::size_t begin;
        int left;
    };
    Level stack_[kMaxDepth]; // only the levels below depth_ are read, so it is never cleared
    int depth_ = 0;
};

// One item of an output list: an integer, a real, a logical, a text, or an array of them.
struct FmtItem {
    enum Kind : std::uint8_t { Int, Real, Float, Bool, Text, IntArray, Int64Array, RealArray, FloatArray };
    Kind kind;
    std::int64_t i = 0;
    double r = 0;
    const void* p = nullptr;
    std::size_t n = 0;

    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) FmtItem(T v)
        : kind(Int), i(static_cast<std::int64_t>(v)) {}
    FmtItem(bool v) : kind(Bool), i(v) {}
    FmtItem(double v) : kind(Real), r(v) {}
    FmtItem(float v) : kind(Float), r(v) {}
    FmtItem(char c) : kind(Text), p(nullptr), n(1) { i = static_cast<unsigned char>(c); }
    FmtItem(std::string_view s) : kind(Text), p(s.data()), n(s.size()) {}
    FmtItem(const char* s) : FmtItem(std::string_view(s)) {}
    FmtItem(const std::string& s) : FmtItem(std::string_view(s)) {}
    FmtItem(std::span<const std::int32_t> a) : kind(IntArray), p(a.data()), n(a.size()) {}
    FmtItem(std::span<std::int32_t> a) : kind(IntArray), p(a.data()), n(a.size()) {}
    FmtItem(std::span<const std::int64_t> a) : kind(Int64Array), p(a.data()), n(a.size()) {}
    FmtItem(std::span<const double> a) : kind(RealArray), p(a.data()), n(a.size()) {}
    FmtItem(std::span<double> a) : kind(RealArray), p(a.data()), n(a.size()) {}
    FmtItem(std::span<const float> a) : kind(FloatArray), p(a.data()), n(a.size()) {}
    // Any contiguous array of integers or reals (std::vector, std::array, C arrays).
    template <std::ranges::contiguous_range R>
    requires(std::is_same_v<std::ranges::range_value_t<R>, std::int32_t> ||
             std::is_same_v<std::ranges::range_value_t<R>, std::int64_t> ||
             std::is_same_v<std::ranges::range_value_t<R>, double> ||
             std::is_same_v<std::ranges::range_value_t<R>, float>) FmtItem(const R& a)
        : FmtItem(
              std::span<const std::ranges::range_value_t<R>>(std::ranges::data(a), std::ranges::size(a))) {}
};

// Appends the records of one formatted WRITE (each ended by LF) to `out`. Throws
// std::invalid_argument when an item does not suit its descriptor (a text for I, a number for A).
void format_to(std::string& out, const FortranFormat& fmt, std::span<const FmtItem> items);
// Appends one list-directed record: a leading blank, items as gfortran writes them.
void list_to(std::string& out, std::span<const FmtItem> items);

// The text of a formatted WRITE (records ended by LF).
template <class... T> std::string fortran_format(std::string_view fmt, const T&... items) {
    std::string s;
    const FmtItem list[] = {FmtItem(items)..., FmtItem(0)};
    format_to(s, FortranFormat::cached(fmt), std::span<const FmtItem>(list, sizeof...(T)));
    return s;
}

// One value written in `fmt`, without the blanks around it and the record's end: a value for the
// inside of a sentence.
template <class T> std::string fortran_value(std::string_view fmt, const T& value) {
    std::string s = fortran_format(fmt, value);
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(" \n") + 1);
    return s;
}

// The text of a list-directed WRITE (one record ended by LF).
template <class... T> std::string list_format(const T&... items) {
    std::string s;
    const FmtItem list[] = {FmtItem(items)..., FmtItem(0)};
    list_to(s, std::span<const FmtItem>(list, sizeof...(T)));
    return s;
}

// Writes formatted and list-directed records to a stream (a unit of the run).
class FortranWriter {
public:
    // crlf: records end with CR LF instead of LF (the text files of the mesh utilities).
    explicit FortranWriter(std::ostream& os, bool crlf = false) : os_(&os), crlf_(crlf) {}

    // One formatted WRITE with the format text as written in the code (parsed once, then cached).
    template <class... T> FortranWriter& write(std::string_view fmt, const T&... items) {
        return write(FortranFormat::cached(fmt), items...);
    }
    // One formatted WRITE with an already parsed format.
    template <class... T> FortranWriter& write(const FortranFormat& fmt, const T&... items) {
        const FmtItem list[] = {FmtItem(items)..., FmtItem(0)};
        buf_.clear();
        format_to(buf_, fmt, std::span<const FmtItem>(list, sizeof...(T)));
        put();
        return *this;
    }
    // One list-directed WRITE (WRITE(unit,*) items).
    template <class... T> FortranWriter& list(const T&... items) {
        const FmtItem list[] = {FmtItem(items)..., FmtItem(0)};
        buf_.clear();
        list_to(buf_, std::span<const FmtItem>(list, sizeof...(T)));
        put();
        return *this;
    }
    std::ostream& stream() { return *os_; }
    bool crlf() const { return crlf_; }

private:
    // Writes the records in buf_, each ended by CR LF when crlf_ is set.
    void put() {
        if (crlf_) {
            std::size_t from = 0;
            for (std::size_t at; (at = buf_.find('\n', from)) != std::string::npos; from = at + 1) {
                os_->write(buf_.data() + from, static_cast<std::streamsize>(at - from));
                os_->write("\r\n", 2);
            }
            os_->write(buf_.data() + from, static_cast<std::streamsize>(buf_.size() - from));
        } else {
            os_->write(buf_.data(), static_cast<std::streamsize>(buf_.size()));
        }
    }
    std::ostream* os_;
    bool crlf_ = false;
    std::string buf_;
};

} // namespace vykf
