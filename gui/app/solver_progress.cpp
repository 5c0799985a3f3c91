#include "gui/app/solver_progress.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The number after the label's '=' (Fortran's D exponent read as E); none when there is none.
std::optional<double> NumberAfter(std::string_view line, std::string_view label) {
    const auto at = line.find(label);
    if (at == std::string_view::npos)
        return std::nullopt;
    const auto equals = line.find('=', at + label.size());
    if (equals == std::string_view::npos)
        return std::nullopt;
    std::string text(Trimmed(line.substr(equals + 1)));
    const auto end = text.find_first_of(" \t");
    if (end != std::string::npos)
        text.resize(end);
    for (char& c : text)
        if (c == 'D' || c == 'd')
            c = 'E';
    if (text.empty())
        return std::nullopt;
    char* stop = nullptr;
    const double value = std::strtod(text.c_str(), &stop);
    if (stop == text.c_str() || *stop != '\0')
        return std::nullopt;
    return value;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

bool CSolverProgress::Feed(const std::string& raw) {
    const std::string_view line = Trimmed(raw);
    if (line.empty())
        return false;
    if (StartsWith(line, "Starting ")) {
        m_strPhase = std::string(line);
        return true;
    }
    // "ITERATION =     3     NORM   =   1.2340D-03" (or the Serbian "ITERACIJA", "NORMA").
    if (StartsWith(line, "ITERATION") || StartsWith(line, "ITERACIJA")) {
        const auto iteration = NumberAfter(line, StartsWith(line, "ITERATION") ? "ITERATION" : "ITERACIJA");
        const auto norm = NumberAfter(line, "NORM");
        if (!iteration || !norm)
            return false;
        m_nIteration = static_cast<int>(*iteration);
        m_dNorm = *norm;
        m_bNorm = true;
        return true;
    }
    struct Field {
        std::string_view label;
        void (*take)(CSolverProgress&, double);
    };
    static const Field fields[] = {
        {"ITER=",
         [](CSolverProgress& p, double v) {
             p.m_nIteration = static_cast<int>(v);
             p.m_bNorm = false;
             p.m_strPhase.clear();
         }},
        {"PERIOD=", [](CSolverProgress& p, double v) { p.m_nPeriod = static_cast<int>(v); }},
        {"STEP=", [](CSolverProgress& p, double v) { p.m_nStep = static_cast<int>(v); }},
        {"TIME=",
         [](CSolverProgress& p, double v) {
             p.m_dTime = v;
             p.m_bTime = true;
         }},
    };
    for (const Field& field : fields) {
        if (!StartsWith(line, field.label))
            continue;
        const auto value = NumberAfter(line, field.label.substr(0, field.label.size() - 1));
        if (!value)
            return false;
        field.take(*this, *value);
        return true;
    }
    return false;
}

CString CSolverProgress::GetText() const {
    CString text;
    auto part = [&](const CString& piece) {
        text += text.IsEmpty() ? "Calculating: " : ", ";
        text += piece;
    };
    CString piece;
    if (m_nPeriod > 0) {
        piece.Format("period %d", m_nPeriod);
        part(piece);
    }
    if (m_nStep > 0) {
        piece.Format("step %d", m_nStep);
        part(piece);
    }
    if (m_bTime) {
        piece.Format("time %g", m_dTime);
        part(piece);
    }
    if (m_nIteration >= 0) {
        piece.Format("iteration %d", m_nIteration);
        part(piece);
    }
    if (m_bNorm) {
        char norm[32];
        std::snprintf(norm, sizeof norm, "norm %.4E", m_dNorm);
        part(norm);
    }
    if (text.IsEmpty())
        text = "Calculating...";
    if (!m_strPhase.empty())
        text += CString(" - ") + m_strPhase.c_str();
    return text;
}
