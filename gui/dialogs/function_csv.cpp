#include "gui/dialogs/function_csv.h"

#include "platform/core/c_number.h"

#include <cmath>

namespace {

bool is_blank(std::string_view line) {
    for (char c : line)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\f' && c != '\v')
            return false;
    return true;
}

// "%lf,%lf": a number, a comma right after it, then a number after optional blanks.
bool read_point(const std::string& line, FunctionCsvPoint& point) {
    const char* end = nullptr;
    double x = 0.0, y = 0.0;
    if (!platform::ParseCDouble(line.c_str(), x, &end) || *end != ',')
        return false;
    if (!platform::ParseCDouble(end + 1, y, &end))
        return false;
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    point.x = x;
    point.y = y;
    return true;
}

} // namespace

FunctionCsvTable ReadFunctionCsv(std::string_view text) {
    FunctionCsvTable table;
    int number = 0;
    std::size_t start = 0;
    std::string line;
    while (start < text.size()) {
        std::size_t stop = text.find('\n', start);
        if (stop == std::string_view::npos)
            stop = text.size();
        ++number;
        std::string_view raw = text.substr(start, stop - start);
        start = stop + 1;
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        if (is_blank(raw))
            continue;
        line.assign(raw);
        FunctionCsvPoint point;
        // A zero byte ends the line for the number reader; the line is bad unless both numbers
        // stand before it.
        if (read_point(line, point))
            table.points.push_back(point);
        else
            table.badLines.push_back(number);
    }
    return table;
}

std::string WriteFunctionCsv(const CArray<FunctionEntry, FunctionEntry&>& points) {
    std::string text;
    for (const FunctionEntry& e : points) {
        CString line;
        line.Format("%lf, %lf\n", e.m_dX, e.m_dY);
        text += line.str();
    }
    return text;
}
