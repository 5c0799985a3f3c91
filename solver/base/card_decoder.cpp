#include "solver/base/card_decoder.h"

#include "solver/base/run_stop.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>

namespace vykf {

Card::Card(std::string_view text, std::string file_name, long line_no)
    : image(text.substr(0, std::min<std::size_t>(text.size(), kCardColumns))), file(std::move(file_name)),
      line(line_no) {
    if (!image.empty() && image.back() == '\r' && text.size() <= kCardColumns)
        image.pop_back();
    image.resize(kCardColumns, ' ');
}

bool Card::is_comment() const {
    return image[0] == 'C' && (image[1] == ' ' || image[1] == '*' || image[1] == '-');
}

namespace {

std::string strip_blanks(std::string_view f) {
    std::string t;
    t.reserve(f.size());
    for (char c : f)
        if (c != ' ' && c != '\t')
            t += c;
    return t;
}

std::string where(const Card& card) {
    std::string w = card.file.empty() ? std::string("card") : "file \"" + card.file + "\"";
    if (card.line > 0)
        w += ", line " + std::to_string(card.line);
    return w;
}

[[noreturn]] void field_error(const Card& card, int field, int col, int width, std::string_view text,
                              const std::string& why) {
    std::string msg = where(card) + ", field " + std::to_string(field);
    if (width > 0)
        msg += " (columns " + std::to_string(col) + "-" + std::to_string(col + width - 1) + ")";
    msg += " \"" + std::string(text) + "\": " + why;
    stop_input(msg);
}

// True when the field holds a blank between two of its other characters.
bool split_field(std::string_view f) {
    const std::size_t b = f.find_first_not_of(" \t");
    return b != std::string_view::npos &&
           f.substr(b, f.find_last_not_of(" \t") - b).find_first_of(" \t") != std::string_view::npos;
}

} // namespace

bool parse_int_field(std::string_view field, std::int64_t& value) {
    std::string t = strip_blanks(field);
    if (t.empty()) {
        value = 0;
        return true;
    }
    std::size_t i = 0;
    bool neg = false;
    if (t[0] == '+' || t[0] == '-') {
        neg = t[0] == '-';
        i = 1;
    }
    if (i == t.size())
        return false;
    std::int64_t v = 0;
    for (; i < t.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(t[i])))
            return false;
        v = v * 10 + (t[i] - '0');
        if (v > static_cast<std::int64_t>(INT32_MAX) + 1)
            return false;
    }
    value = neg ? -v : v;
    return true;
}

bool parse_real_field(std::string_view field, int d, int scale, double& value) {
    std::string t = strip_blanks(field);
    if (t.empty()) {
        value = 0.0;
        return true;
    }
    std::size_t i = 0;
    std::string num;
    if (t[i] == '+' || t[i] == '-') {
        if (t[i] == '-')
            num += '-';
        ++i;
    }
    std::string ip, fp;
    bool point = false;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])))
        ip += t[i++];
    if (i < t.size() && t[i] == '.') {
        point = true;
        ++i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])))
            fp += t[i++];
    }
    if (ip.empty() && fp.empty())
        return false;
    long expo = 0;
    bool has_exp = false;
    if (i < t.size()) {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(t[i])));
        if (c == 'E' || c == 'D' || c == 'Q') {
            ++i;
        } else if (c != '+' && c != '-') {
            return false;
        }
        has_exp = true;
        bool eneg = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
            eneg = t[i] == '-';
            ++i;
        }
        if (i == t.size())
            return false;
        for (; i < t.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(t[i])))
                return false;
            expo = expo * 10 + (t[i] - '0');
            if (expo > 100000)
                return false;
        }
        if (eneg)
            expo = -expo;
    }
    // Without a typed point the last d digits are the fraction.
    if (!point)
        expo -= d;
    if (!has_exp)
        expo -= scale;
    num += ip.empty() ? "0" : ip;
    if (!fp.empty())
        num += "." + fp;
    num += "e" + std::to_string(expo);
    double v = 0;
    auto r = std::from_chars(num.data(), num.data() + num.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow is not a usable number.
        if (expo < 0) {
            value = num[0] == '-' ? -0.0 : 0.0;
            return true;
        }
        return false;
    }
    if (r.ec != std::errc())
        return false;
    value = v;
    return true;
}

namespace {

// The targets seen one scalar at a time.
class Targets {
public:
    explicit Targets(std::span<const ReadTarget> t) : t_(t) { settle(); }
    bool done() const { return item_ >= t_.size(); }
    ReadTarget::Kind kind() const {
        auto k = t_[item_].kind;
        return k == ReadTarget::IntArray    ? ReadTarget::Int
               : k == ReadTarget::RealArray ? ReadTarget::Real
                                            : k;
    }
    void set_int(std::int64_t v) {
        const ReadTarget& t = t_[item_];
        if (t.kind == ReadTarget::Int64)
            *static_cast<std::int64_t*>(t.p) = v;
        else
            static_cast<std::int32_t*>(t.p)[elem_] = static_cast<std::int32_t>(v);
        advance();
    }
    void set_real(double v) {
        const ReadTarget& t = t_[item_];
        if (t.kind == ReadTarget::Float)
            *static_cast<float*>(t.p) = static_cast<float>(v);
        else
            static_cast<double*>(t.p)[elem_] = v;
        advance();
    }
    void set_text(std::string v) {
        *static_cast<std::string*>(t_[item_].p) = std::move(v);
        advance();
    }
    void set_bool(bool v) {
        *static_cast<bool*>(t_[item_].p) = v;
        advance();
    }
    void skip() { advance(); }

private:
    void advance() {
        const ReadTarget& t = t_[item_];
        if ((t.kind == ReadTarget::IntArray || t.kind == ReadTarget::RealArray) && ++elem_ < t.n)
            return;
        ++item_;
        elem_ = 0;
        settle();
    }
    void settle() {
        while (item_ < t_.size() &&
               (t_[item_].kind == ReadTarget::IntArray || t_[item_].kind == ReadTarget::RealArray) &&
               t_[item_].n == 0)
            ++item_;
    }
    std::span<const ReadTarget> t_;
    std::size_t item_ = 0, elem_ = 0;
};

const char* kind_text(ReadTarget::Kind k) {
    switch (k) {
    case ReadTarget::Int:
    case ReadTarget::Int64:
        return "an integer";
    case ReadTarget::Text:
        return "a text";
    case ReadTarget::Bool:
        return "a logical";
    default:
        return "a real";
    }
}

bool parse_logical(std::string_view f, bool& v) {
    std::string t = strip_blanks(f);
    std::size_t i = 0;
    if (!t.empty() && t[0] == '.')
        i = 1;
    if (i >= t.size()) {
        if (t.empty()) {
            v = false;
            return true;
        }
        return false;
    }
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(t[i])));
    if (c != 'T' && c != 'F')
        return false;
    v = c == 'T';
    return true;
}

} // namespace

void decode_fixed(const Card& card, const FortranFormat& fmt, std::span<const ReadTarget> targets) {
    using Op = FortranFormat::Op;
    const auto& ops = fmt.ops();
    Targets tg(targets);
    const std::string& img = card.image;
    std::size_t col = 0; // 0-based column of the next field
    int scale = 0;
    int field = 0;
    FormatGroups groups;
    std::size_t pc = 0;
    auto take = [&](int w) {
        std::string_view f;
        if (col < img.size())
            f = std::string_view(img).substr(col, static_cast<std::size_t>(w));
        col += static_cast<std::size_t>(w);
        return f;
    };
    while (!tg.done()) {
        if (pc == ops.size()) {
            if (!fmt.has_data())
                return;
            field_error(card, field + 1, static_cast<int>(col) + 1, 0, "",
                        "the card holds fewer fields than the reader needs");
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
        case Op::Scale:
            scale = op.w;
            break;
        case Op::Skip:
        case Op::TabR:
            col += static_cast<std::size_t>(op.w);
            break;
        case Op::TabL:
            col = col > static_cast<std::size_t>(op.w) ? col - static_cast<std::size_t>(op.w) : 0;
            break;
        case Op::TabAbs:
            col = op.w > 0 ? static_cast<std::size_t>(op.w - 1) : 0;
            break;
        case Op::Lit:
            col += fmt.text(op.partner).size();
            break;
        case Op::Colon:
            break;
        case Op::Slash:
            field_error(card, field + 1, static_cast<int>(col) + 1, 0, "",
                        "the reader asks for a second card");
        default:
            for (int k = 0; k < op.rep && !tg.done(); ++k) {
                ++field;
                int c0 = static_cast<int>(col) + 1;
                int w = op.w;
                if (op.code == Op::Alpha && w < 0)
                    w = col < img.size() ? static_cast<int>(img.size() - col) : 0;
                std::string_view f = take(w);
                auto kind = tg.kind();
                if (card.refuse_split_fields && op.code != Op::Alpha && split_field(f))
                    field_error(card, field, c0, w, f, "the field holds two values");
                switch (op.code) {
                case Op::Int: {
                    std::int64_t v;
                    if (kind != ReadTarget::Int && kind != ReadTarget::Int64)
                        throw std::invalid_argument(std::string("I descriptor for ") + kind_text(kind));
                    if (!parse_int_field(f, v) ||
                        (kind == ReadTarget::Int && (v > INT32_MAX || v < INT32_MIN)))
                        field_error(card, field, c0, w, f, "not an integer");
                    tg.set_int(v);
                    break;
                }
                case Op::Fix:
                case Op::Exp:
                case Op::Dexp:
                case Op::Gen: {
                    double v;
                    if (kind != ReadTarget::Real && kind != ReadTarget::Float)
                        throw std::invalid_argument(std::string("real descriptor for ") + kind_text(kind));
                    if (!parse_real_field(f, op.d, scale, v))
                        field_error(card, field, c0, w, f, "not a number");
                    tg.set_real(v);
                    break;
                }
                case Op::Alpha:
                    if (kind != ReadTarget::Text)
                        throw std::invalid_argument(std::string("A descriptor for ") + kind_text(kind));
                    tg.set_text(std::string(f) + std::string(static_cast<std::size_t>(w) - f.size(), ' '));
                    break;
                case Op::Logical: {
                    bool v;
                    if (kind != ReadTarget::Bool)
                        throw std::invalid_argument(std::string("L descriptor for ") + kind_text(kind));
                    if (!parse_logical(f, v))
                        field_error(card, field, c0, w, f, "not a logical value");
                    tg.set_bool(v);
                    break;
                }
                default:
                    break;
                }
            }
            break;
        }
        ++pc;
    }
}

int decode_list(const Card& card, std::span<const ReadTarget> targets, bool all) {
    Targets tg(targets);
    const std::string& s = card.image;
    std::size_t i = 0, n = s.size();
    int count = 0, field = 0;
    auto is_sep = [](char c) { return c == ' ' || c == ',' || c == '\t'; };
    bool after_value = false; // a value was read and its separator not yet consumed
    while (!tg.done()) {
        // Skip blanks; one comma ends the current value, a second one is a null value.
        while (i < n && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        if (i >= n)
            break;
        if (s[i] == '/')
            break;
        if (s[i] == ',') {
            ++i;
            if (!after_value) { // null value: leave the target as it is
                ++field;
                tg.skip();
                ++count;
            }
            after_value = false;
            continue;
        }
        std::size_t start = i;
        std::string tok;
        if (s[i] == '\'' || s[i] == '"') {
            char q = s[i++];
            for (;;) {
                if (i >= n)
                    field_error(card, field + 1, static_cast<int>(start) + 1, 0, s.substr(start, i - start),
                                "unterminated text");
                if (s[i] == q) {
                    if (i + 1 < n && s[i + 1] == q) {
                        tok += q;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                tok += s[i++];
            }
        } else {
            while (i < n && !is_sep(s[i]) && s[i] != '/')
                tok += s[i++];
        }
        // r*value and r* (r null values).
        int rep = 1;
        std::string value = tok;
        if (std::size_t star = tok.find('*');
            star != std::string::npos && s[start] != '\'' && s[start] != '"') {
            std::int64_t r = 0;
            if (star == 0 || !parse_int_field(tok.substr(0, star), r) || r < 1 || r > 1000000)
                field_error(card, field + 1, static_cast<int>(start) + 1, static_cast<int>(tok.size()), tok,
                            "bad repeat count");
            rep = static_cast<int>(r);
            value = tok.substr(star + 1);
            if (value.empty()) {
                for (int k = 0; k < rep && !tg.done(); ++k) {
                    ++field;
                    ++count;
                    tg.skip();
                }
                after_value = true;
                continue;
            }
        }
        for (int k = 0; k < rep && !tg.done(); ++k) {
            ++field;
            int c0 = static_cast<int>(start) + 1, w = static_cast<int>(tok.size());
            switch (tg.kind()) {
            case ReadTarget::Int:
            case ReadTarget::Int64: {
                std::int64_t v;
                if (!parse_int_field(value, v) ||
                    (tg.kind() == ReadTarget::Int && (v > INT32_MAX || v < INT32_MIN)))
                    field_error(card, field, c0, w, tok, "not an integer");
                tg.set_int(v);
                break;
            }
            case ReadTarget::Real:
            case ReadTarget::Float: {
                double v;
                if (!parse_real_field(value, 0, 0, v))
                    field_error(card, field, c0, w, tok, "not a number");
                tg.set_real(v);
                break;
            }
            case ReadTarget::Text:
                tg.set_text(value);
                break;
            case ReadTarget::Bool: {
                bool v;
                if (!parse_logical(value, v))
                    field_error(card, field, c0, w, tok, "not a logical value");
                tg.set_bool(v);
                break;
            }
            default:
                break;
            }
            ++count;
        }
        after_value = true;
    }
    if (all && !tg.done())
        field_error(card, field + 1, 0, 0, "", "the card holds fewer values than the reader needs");
    return count;
}

} // namespace vykf
