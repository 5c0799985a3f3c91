#include "solver/base/fortran_format.h"

#include "solver/base/decimal_digits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

namespace vykf {

// ---------------------------------------------------------------------------------------------
// Parsing

namespace {

[[noreturn]] void bad_format(std::string_view text, const std::string& why) {
    throw std::invalid_argument("bad format \"" + std::string(text) + "\": " + why);
}

class Parser {
public:
    Parser(std::string_view text, std::vector<FortranFormat::Op>& ops, std::vector<std::string>& texts)
        : s_(text), ops_(ops), texts_(texts) {}

    // Parses the whole format; returns the reversion point.
    int parse() {
        skip_blanks();
        if (!eat('('))
            bad_format(s_, "it must begin with '('");
        int reversion = 0;
        parse_list(0, reversion);
        skip_blanks();
        if (i_ != s_.size())
            bad_format(s_, "text after the closing ')'");
        return reversion;
    }

private:
    void skip_blanks() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t'))
            ++i_;
    }
    bool eat(char c) {
        skip_blanks();
        if (i_ < s_.size() && std::toupper(static_cast<unsigned char>(s_[i_])) == c) {
            ++i_;
            return true;
        }
        return false;
    }
    char peek() {
        skip_blanks();
        return i_ < s_.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(s_[i_]))) : '\0';
    }
    bool digit_next() {
        skip_blanks();
        return i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]));
    }
    int number() {
        skip_blanks();
        if (!digit_next())
            bad_format(s_, "a number expected at column " + std::to_string(i_ + 1));
        long v = 0;
        while (digit_next()) {
            v = v * 10 + (s_[i_++] - '0');
            if (v > 1000000)
                bad_format(s_, "number too large");
        }
        return static_cast<int>(v);
    }
    void push(FortranFormat::Op op) { ops_.push_back(op); }

    std::string quoted(char q) {
        std::string t;
        for (;;) {
            if (i_ >= s_.size())
                bad_format(s_, "unterminated text");
            char c = s_[i_++];
            if (c == q) {
                if (i_ < s_.size() && s_[i_] == q) {
                    t += q;
                    ++i_;
                    continue;
                }
                return t;
            }
            t += c;
        }
    }

    void literal(std::string t) {
        FortranFormat::Op op{FortranFormat::Op::Lit};
        op.partner = static_cast<int>(texts_.size());
        texts_.push_back(std::move(t));
        push(op);
    }

    // Parses items up to the matching ')' (consumed).
    void parse_list(int depth, int& reversion) {
        using Op = FortranFormat::Op;
        for (;;) {
            char c = peek();
            if (c == '\0')
                bad_format(s_, "missing ')'");
            if (c == ')') {
                ++i_;
                return;
            }
            if (c == ',') {
                ++i_;
                continue;
            }
            if (c == '\'' || c == '"') {
                ++i_;
                literal(quoted(c));
                continue;
            }
            if (c == '/') {
                ++i_;
                push(Op{Op::Slash});
                continue;
            }
            if (c == ':') {
                ++i_;
                push(Op{Op::Colon});
                continue;
            }
            int sign = 1;
            if (c == '-' || c == '+') {
                sign = c == '-' ? -1 : 1;
                ++i_;
                if (!digit_next())
                    bad_format(s_, "a scale factor expected after the sign");
            }
            bool has_rep = digit_next();
            int rep = has_rep ? number() : 1;
            c = peek();
            if (sign < 0 && c != 'P')
                bad_format(s_, "a sign is allowed only before P");
            if (c == 'P') {
                ++i_;
                Op op{Op::Scale};
                op.w = sign * rep;
                if (!has_rep)
                    bad_format(s_, "P needs a scale factor");
                push(op);
                continue;
            }
            if (c == '(') {
                ++i_;
                if (has_rep && rep == 0)
                    bad_format(s_, "a zero repeat count");
                int begin = static_cast<int>(ops_.size());
                if (depth == 0)
                    reversion = begin;
                Op op{Op::GroupBegin};
                op.rep = rep;
                push(op);
                parse_list(depth + 1, reversion);
                Op end{Op::GroupEnd};
                end.partner = begin;
                ops_[begin].partner = static_cast<int>(ops_.size());
                push(end);
                continue;
            }
            if (c == '/' && has_rep) {
                ++i_;
                Op op{Op::Slash};
                op.rep = rep;
                push(op);
                continue;
            }
            if (c == 'X') {
                ++i_;
                Op op{Op::Skip};
                op.w = rep;
                push(op);
                continue;
            }
            if (c == 'H') {
                ++i_;
                if (!has_rep || i_ + rep > s_.size())
                    bad_format(s_, "bad H text");
                literal(std::string(s_.substr(i_, rep)));
                i_ += rep;
                continue;
            }
            if (c == '\'' || c == '"')
                bad_format(s_, "a repeat count before a text needs parentheses");
            if (has_rep && rep == 0)
                bad_format(s_, "a zero repeat count");
            descriptor(c, rep, has_rep);
        }
    }

    void descriptor(char c, int rep, bool has_rep) {
        using Op = FortranFormat::Op;
        ++i_;
        Op op{Op::Int};
        op.rep = rep;
        auto width = [&](bool need) {
            if (digit_next())
                op.w = number();
            else if (need)
                bad_format(s_, std::string("a width expected after ") + c);
        };
        auto decimals = [&](bool need) {
            if (eat('.'))
                op.d = number();
            else if (need)
                bad_format(s_, std::string("'.d' expected after ") + c);
        };
        switch (c) {
        case 'I':
            width(true);
            if (eat('.'))
                op.m = number();
            break;
        case 'F':
            op.code = Op::Fix;
            width(true);
            decimals(true);
            break;
        case 'E':
        case 'D':
        case 'G':
            if (c == 'E' && peek() == 'S')
                bad_format(s_, "ES is not supported");
            op.code = c == 'E' ? Op::Exp : c == 'D' ? Op::Dexp : Op::Gen;
            width(true);
            decimals(true);
            if (c != 'D' && peek() == 'E') {
                ++i_;
                op.e = number();
            }
            break;
        case 'A':
            op.code = Op::Alpha;
            width(false);
            break;
        case 'L':
            op.code = Op::Logical;
            width(true);
            break;
        case 'T': {
            op.code = Op::TabAbs;
            if (peek() == 'L') {
                ++i_;
                op.code = Op::TabL;
            } else if (peek() == 'R') {
                ++i_;
                op.code = Op::TabR;
            }
            if (has_rep)
                bad_format(s_, "a repeat count before T");
            op.rep = 1;
            op.w = number();
            break;
        }
        case 'B':
        case 'S':
            // BN, BZ, S, SP, SS: blank and sign control, no effect on output here.
            if (peek() == 'N' || peek() == 'Z' || peek() == 'P' || peek() == 'S')
                ++i_;
            return;
        default:
            bad_format(s_, std::string("unknown edit descriptor '") + c + "'");
        }
        push(op);
    }

    std::string_view s_;
    std::size_t i_ = 0;
    std::vector<FortranFormat::Op>& ops_;
    std::vector<std::string>& texts_;
};

} // namespace

FortranFormat::FortranFormat(std::string_view text) {
    Parser p(text, ops_, texts_);
    reversion_ = p.parse();
    for (std::size_t i = 0; i < ops_.size(); ++i)
        if (ops_[i].code <= Op::Logical) {
            has_data_ = true;
            if (static_cast<int>(i) >= reversion_)
                reversion_has_data_ = true;
        }
}

const FortranFormat& FortranFormat::cached(std::string_view text) {
    // Formats are pure values, so one shared cache serves every run; a thread keeps its own map.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    thread_local std::unordered_map<std::string, std::unique_ptr<FortranFormat>, Hash, std::equal_to<>> cache;
    // In front of the map, the last formats by the address of their text: the same literal comes
    // back at the same address. The text is compared as well, since a text at a reused address may
    // differ.
    struct Recent {
        const char* data = nullptr;
        const std::string* key = nullptr;
        const FortranFormat* fmt = nullptr;
    };
    constexpr std::size_t kRecent = 64;
    thread_local Recent recent[kRecent];
    Recent& slot = recent[(reinterpret_cast<std::uintptr_t>(text.data()) >> 3) % kRecent];
    if (slot.data == text.data() && *slot.key == text)
        return *slot.fmt;
    auto it = cache.find(text);
    if (it == cache.end())
        it = cache.emplace(std::string(text), std::make_unique<FortranFormat>(text)).first;
    slot = {text.data(), &it->first, it->second.get()};
    return *it->second;
}

// ---------------------------------------------------------------------------------------------
// Number editing

namespace {

void stars(std::string& out, int w) {
    out.append(static_cast<std::size_t>(std::max(w, 0)), '*');
}

// Writes text right-aligned in w columns, or w asterisks when it does not fit.
void right(std::string& out, std::string_view t, int w) {
    if (static_cast<int>(t.size()) > w) {
        stars(out, w);
        return;
    }
    const std::size_t at = out.size() + static_cast<std::size_t>(w) - t.size();
    out.resize(at, ' ');
    out.append(t);
}

bool special(std::string& out, double x, int w) {
    if (std::isfinite(x))
        return false;
    std::string t;
    if (std::isnan(x))
        t = "NaN";
    else if (w >= 9 || (w == 8 && x > 0))
        t = x < 0 ? "-Infinity" : "Infinity";
    else
        t = x < 0 ? "-Inf" : "Inf";
    right(out, t, w);
    return true;
}

void edit_int(std::string& out, std::int64_t v, int w, int m) {
    char buf[32];
    char* p = buf;
    if (v < 0)
        *p++ = '-';
    std::uint64_t a = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    char digits[24];
    auto r = std::to_chars(digits, digits + sizeof digits, a);
    int nd = static_cast<int>(r.ptr - digits);
    if (m == 0 && a == 0) {
        nd = 0; // Iw.0 of zero: all blanks
    }
    for (int k = nd; k < m; ++k)
        *p++ = '0';
    std::copy(digits, digits + nd, p);
    p += nd;
    std::string_view t(buf, static_cast<std::size_t>(p - buf));
    if (w == 0)
        out.append(t);
    else
        right(out, t, w);
}

// Fw.d under scale factor k.
void edit_fix(std::string& out, double x, int w, int d, int k) {
    if (special(out, x, w))
        return;
    bool neg = std::signbit(x);
    double ax = std::fabs(x);
    // Quick reject of values far too wide for the field (keeps the digit buffer small).
    if (w > 0 && ax >= 1.0 && std::log10(ax) + k > w + 1) {
        stars(out, w);
        return;
    }
    if (ax >= 1e300 || d > 300 || d + k > 300) {
        stars(out, w > 0 ? w : 1);
        return;
    }
    int prec = d + k;
    double v = ax;
    if (prec < 0) {
        v = ax * std::pow(10.0, k);
        prec = d;
    }
    // The digits of the value times 10^prec, rounded, with at least prec + 1 of them.
    char buf[720];
    int count = 0;
    if (std::uint64_t n = 0; fixed_digits(v, prec, n)) {
        char nb[24];
        const int len = static_cast<int>(std::to_chars(nb, nb + sizeof nb, n).ptr - nb);
        for (; count < prec + 1 - len; ++count)
            buf[count] = '0';
        std::copy(nb, nb + len, buf + count);
        count += len;
    } else {
        auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, prec);
        for (char* c = buf; c < r.ptr; ++c)
            if (*c != '.')
                buf[count++] = *c;
    }
    // Digits without the point: shown with d decimals, with at least one digit before the point.
    char digits[736];
    int nd = 0;
    int pad = 0;
    if (count < d + 1)
        pad = d + 1 - count;
    for (int i = 0; i < pad; ++i)
        digits[nd++] = '0';
    for (int i = 0; i < count; ++i)
        digits[nd++] = buf[i];
    int ip_end = nd - d; // digits[0..ip_end) integer part
    int ip_begin = 0;
    while (ip_begin < ip_end && digits[ip_begin] == '0')
        ++ip_begin;
    bool zero_ip = ip_begin == ip_end;
    char t[760];
    int nt = 0;
    if (neg)
        t[nt++] = '-';
    int len = (neg ? 1 : 0) + (ip_end - ip_begin) + 1 + d;
    // Leading zero of a value below one, when the field has room for it (or nothing else is shown).
    if (zero_ip && (w == 0 || len < w || d == 0))
        t[nt++] = '0';
    for (int i = ip_begin; i < ip_end; ++i)
        t[nt++] = digits[i];
    t[nt++] = '.';
    for (int i = ip_end; i < nd; ++i)
        t[nt++] = digits[i];
    std::string_view sv(t, static_cast<std::size_t>(nt));
    if (w == 0)
        out.append(sv);
    else
        right(out, sv, w);
}

// Ew.d[Ee] and Dw.d under scale factor k; letter 'E' or 'D'.
void edit_exp(std::string& out, double x, int w, int d, int e, int k, char letter) {
    if (special(out, x, w))
        return;
    bool neg = std::signbit(x);
    double ax = std::fabs(x);
    int sig = k > 0 ? d + 1 : d + k;
    if (sig <= 0 || (k > 0 && k >= d + 2) || sig > 60 || -k > 60) {
        stars(out, w);
        return;
    }
    char digits[72];
    int nd = 0;
    int expo = 0;
    if (ax == 0.0) {
        for (; nd < sig; ++nd)
            digits[nd] = '0';
    } else {
        std::uint64_t dv = 0;
        int e10 = 0;
        if (scientific_digits(ax, sig, dv, e10)) {
            nd = static_cast<int>(std::to_chars(digits, digits + sizeof digits, dv).ptr - digits);
        } else {
            char buf[96];
            auto r = std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::scientific, sig - 1);
            char* c = buf;
            for (; c < r.ptr && *c != 'e'; ++c)
                if (*c != '.')
                    digits[nd++] = *c;
            std::from_chars(c + 1 + (c[1] == '+'), r.ptr, e10);
        }
        expo = e10 + 1 - k; // value = 0.digits x 10^(e10+1)
    }
    char t[160];
    int nt = 0;
    if (neg)
        t[nt++] = '-';
    int zero_at = -1;
    if (k <= 0) {
        zero_at = nt;
        t[nt++] = '0';
        t[nt++] = '.';
        for (int i = 0; i < -k; ++i)
            t[nt++] = '0';
        for (int i = 0; i < nd; ++i)
            t[nt++] = digits[i];
    } else {
        for (int i = 0; i < k; ++i)
            t[nt++] = digits[i];
        t[nt++] = '.';
        for (int i = k; i < nd; ++i)
            t[nt++] = digits[i];
    }
    int ae = std::abs(expo);
    char eb[16];
    auto er = std::to_chars(eb, eb + sizeof eb, ae);
    int ne = static_cast<int>(er.ptr - eb);
    if (e > 0) {
        if (ne > e || e > 20) {
            stars(out, w);
            return;
        }
        t[nt++] = letter;
        t[nt++] = expo < 0 ? '-' : '+';
        for (int i = ne; i < e; ++i)
            t[nt++] = '0';
    } else if (ae <= 99) {
        t[nt++] = letter;
        t[nt++] = expo < 0 ? '-' : '+';
        if (ne < 2)
            t[nt++] = '0';
    } else if (ae <= 999) {
        t[nt++] = expo < 0 ? '-' : '+';
    } else {
        stars(out, w);
        return;
    }
    for (int i = 0; i < ne; ++i)
        t[nt++] = eb[i];
    std::string_view sv(t, static_cast<std::size_t>(nt));
    if (zero_at >= 0 && w > 0 && nt > w) {
        // No room for the leading zero.
        out.reserve(out.size() + static_cast<std::size_t>(w));
        char u[160];
        int nu = 0;
        for (int i = 0; i < nt; ++i)
            if (i != zero_at)
                u[nu++] = t[i];
        right(out, std::string_view(u, static_cast<std::size_t>(nu)), w);
        return;
    }
    if (w == 0)
        out.append(sv);
    else
        right(out, sv, w);
}

// Gw.d[Ee]: F editing with trailing blanks for values 0.1 <= |x| < 10^d, E editing otherwise.
// In list-directed output (list true) the E form carries d significant digits, one before the point.
void edit_gen(std::string& out, double x, int w, int d, int e, int k, bool list = false) {
    if (special(out, x, w))
        return;
    double ax = std::fabs(x);
    int blanks = e > 0 ? e + 2 : 4;
    if (ax == 0.0) {
        edit_fix(out, x, w - blanks, d > 0 ? d - 1 : 0, 0);
        out.append(static_cast<std::size_t>(blanks), ' ');
        return;
    }
    // Decimal exponent after rounding to d significant digits.
    int e10 = 0;
    if (std::uint64_t dv = 0; !scientific_digits(ax, d > 0 ? d : 1, dv, e10)) {
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::scientific, d > 0 ? d - 1 : 0);
        char* c = std::find(buf, r.ptr, 'e');
        std::from_chars(c + 1 + (c[1] == '+'), r.ptr, e10);
    }
    int n = e10 + 1;
    if (ax < 0.1 || n > d) {
        if (list)
            edit_exp(out, x, w, d - 1, e, 1, 'E');
        else
            edit_exp(out, x, w, d, e, k, 'E');
        return;
    }
    edit_fix(out, x, w - blanks, d - n, 0);
    out.append(static_cast<std::size_t>(blanks), ' ');
}

// ---------------------------------------------------------------------------------------------
// Items

struct Scalar {
    FmtItem::Kind kind; // Int, Real, Float, Bool or Text
    std::int64_t i = 0;
    double r = 0;
    std::string_view s;
};

class Cursor {
public:
    explicit Cursor(std::span<const FmtItem> items) : items_(items) { settle(); }
    bool done() const { return item_ >= items_.size(); }
    Scalar next() {
        const FmtItem& it = items_[item_];
        Scalar s{it.kind, 0, 0.0, {}};
        switch (it.kind) {
        case FmtItem::Int:
        case FmtItem::Bool:
            s.i = it.i;
            break;
        case FmtItem::Real:
        case FmtItem::Float:
            s.r = it.r;
            break;
        case FmtItem::Text:
            if (it.p)
                s.s = std::string_view(static_cast<const char*>(it.p), it.n);
            else {
                ch_ = static_cast<char>(it.i);
                s.s = std::string_view(&ch_, 1);
            }
            break;
        case FmtItem::IntArray:
            s.kind = FmtItem::Int;
            s.i = static_cast<const std::int32_t*>(it.p)[elem_];
            break;
        case FmtItem::Int64Array:
            s.kind = FmtItem::Int;
            s.i = static_cast<const std::int64_t*>(it.p)[elem_];
            break;
        case FmtItem::RealArray:
            s.kind = FmtItem::Real;
            s.r = static_cast<const double*>(it.p)[elem_];
            break;
        case FmtItem::FloatArray:
            s.kind = FmtItem::Float;
            s.r = static_cast<const float*>(it.p)[elem_];
            break;
        }
        advance();
        return s;
    }

private:
    static bool is_array(const FmtItem& it) { return it.kind >= FmtItem::IntArray; }
    void advance() {
        if (is_array(items_[item_]) && ++elem_ < items_[item_].n)
            return;
        ++item_;
        elem_ = 0;
        settle();
    }
    void settle() { // skips empty arrays
        while (item_ < items_.size() && is_array(items_[item_]) && items_[item_].n == 0)
            ++item_;
    }
    std::span<const FmtItem> items_;
    std::size_t item_ = 0, elem_ = 0;
    char ch_ = 0;
};

const char* kind_name(FmtItem::Kind k) {
    switch (k) {
    case FmtItem::Int:
        return "an integer";
    case FmtItem::Bool:
        return "a logical";
    case FmtItem::Text:
        return "a text";
    default:
        return "a real";
    }
}

// The record being built at the end of `out`, with a current column that X and T move without
// writing.
class Record {
public:
    explicit Record(std::string& out) : out_(out), start_(out.size()) {}
    // The buffer to edit a field into, then placed by put_field: the record itself when the field
    // goes at its end (the common case), else a scratch string.
    std::string& field() {
        std::size_t len = out_.size() - start_;
        direct_ = pos_ >= len;
        if (direct_) {
            if (pos_ > len)
                out_.append(pos_ - len, ' ');
            mark_ = out_.size();
            return out_;
        }
        field_.clear();
        return field_;
    }
    void put_field() {
        if (direct_)
            pos_ += out_.size() - mark_;
        else
            put(field_);
    }
    void put(std::string_view t) {
        std::size_t len = out_.size() - start_;
        if (pos_ > len)
            out_.append(pos_ - len, ' ');
        if (pos_ == out_.size() - start_)
            out_.append(t);
        else
            out_.replace(start_ + pos_, std::min(t.size(), out_.size() - start_ - pos_), t);
        pos_ += t.size();
    }
    void skip(int n) { pos_ = static_cast<std::size_t>(std::max<long>(0, static_cast<long>(pos_) + n)); }
    void tab(int col) { pos_ = col > 0 ? static_cast<std::size_t>(col - 1) : 0; }
    void end() {
        out_ += '\n';
        start_ = out_.size();
        pos_ = 0;
    }

private:
    std::string& out_;
    std::size_t start_;
    std::size_t pos_ = 0;
    std::size_t mark_ = 0;
    bool direct_ = false;
    std::string field_;
};

} // namespace

void format_to(std::string& out, const FortranFormat& fmt, std::span<const FmtItem> items) {
    using Op = FortranFormat::Op;
    const auto& ops = fmt.ops();
    Cursor cur(items);
    Record rec(out);
    int scale = 0;
    FormatGroups groups;
    std::size_t pc = 0;
    for (;;) {
        if (pc == ops.size()) {
            if (cur.done() || !fmt.has_data()) {
                rec.end();
                return;
            }
            if (!fmt.reversion_has_data())
                throw std::invalid_argument("items left over and the format's last group holds no edit "
                                            "descriptor for them");
            rec.end(); // reversion: a new record, back to the last top-level group
            pc = static_cast<std::size_t>(fmt.reversion());
            groups.reset();
            continue;
        }
        const Op& op = ops[pc];
        switch (op.code) {
        case Op::GroupBegin:
            groups.open(pc, op.rep);
            break;
        case Op::GroupEnd:
            if (groups.repeat(pc))
                continue;
            break;
        case Op::Lit:
            rec.put(fmt.text(op.partner));
            break;
        case Op::Slash:
            for (int k = 0; k < op.rep; ++k)
                rec.end();
            break;
        case Op::Colon:
            if (cur.done()) {
                rec.end();
                return;
            }
            break;
        case Op::Scale:
            scale = op.w;
            break;
        case Op::Skip:
            rec.skip(op.w);
            break;
        case Op::TabAbs:
            rec.tab(op.w);
            break;
        case Op::TabL:
            rec.skip(-op.w);
            break;
        case Op::TabR:
            rec.skip(op.w);
            break;
        default:
            for (int k = 0; k < op.rep; ++k) {
                if (cur.done()) {
                    rec.end();
                    return;
                }
                Scalar s = cur.next();
                std::string& f = rec.field();
                bool real = s.kind == FmtItem::Real || s.kind == FmtItem::Float;
                auto mismatch = [&](const char* d) {
                    throw std::invalid_argument(std::string(kind_name(s.kind)) + " item for the " + d +
                                                " descriptor");
                };
                switch (op.code) {
                case Op::Int:
                    if (s.kind != FmtItem::Int)
                        mismatch("I");
                    edit_int(f, s.i, op.w, op.m);
                    break;
                case Op::Fix:
                    if (!real)
                        mismatch("F");
                    edit_fix(f, s.r, op.w, op.d, scale);
                    break;
                case Op::Exp:
                case Op::Dexp:
                    if (!real)
                        mismatch(op.code == Op::Exp ? "E" : "D");
                    edit_exp(f, s.r, op.w, op.d, op.e, scale, op.code == Op::Exp ? 'E' : 'D');
                    break;
                case Op::Gen:
                    if (s.kind == FmtItem::Int)
                        edit_int(f, s.i, op.w, -1);
                    else if (real)
                        edit_gen(f, s.r, op.w, op.d, op.e, scale);
                    else
                        mismatch("G");
                    break;
                case Op::Logical:
                    if (s.kind != FmtItem::Bool)
                        mismatch("L");
                    right(f, s.i ? "T" : "F", op.w);
                    break;
                case Op::Alpha:
                    if (s.kind != FmtItem::Text)
                        mismatch("A");
                    if (op.w < 0)
                        f.append(s.s);
                    else if (static_cast<int>(s.s.size()) >= op.w)
                        f.append(s.s.substr(0, static_cast<std::size_t>(op.w)));
                    else {
                        f.append(static_cast<std::size_t>(op.w) - s.s.size(), ' ');
                        f.append(s.s);
                    }
                    break;
                default:
                    break;
                }
                rec.put_field();
            }
            break;
        }
        ++pc;
    }
}

void list_to(std::string& out, std::span<const FmtItem> items) {
    Cursor cur(items);
    out += ' ';
    bool first = true, last_text = false;
    while (!cur.done()) {
        Scalar s = cur.next();
        bool text = s.kind == FmtItem::Text;
        // A blank separates items, except two texts in a row; the record's leading blank serves the
        // first item.
        if (!first && !(text && last_text))
            out += ' ';
        switch (s.kind) {
        case FmtItem::Int:
            edit_int(out, s.i, s.i > INT32_MAX || s.i < INT32_MIN ? 20 : 11, -1);
            break;
        case FmtItem::Bool:
            out += s.i ? 'T' : 'F';
            break;
        case FmtItem::Text:
            out.append(s.s);
            break;
        case FmtItem::Real:
            edit_gen(out, s.r, 25, 17, 3, 1, true);
            break;
        case FmtItem::Float:
            edit_gen(out, s.r, 15, 9, 2, 1, true);
            break;
        default:
            break;
        }
        first = false;
        last_text = text;
    }
    out += '\n';
}

} // namespace vykf
