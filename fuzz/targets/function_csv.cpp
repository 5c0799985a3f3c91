// The function editor's CSV reader on a file's text: every point it keeps is finite, every skipped
// line is a line of the text, and the points it keeps read back the same once written.
#include "fuzz/fuzz_target.h"
#include "gui/dialogs/function_csv.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

VYKF_FUZZ_TARGET(function_csv) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const FunctionCsvTable table = ReadFunctionCsv(text);
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    for (int line : table.badLines)
        if (line < 1 || line > lines)
            std::abort();
    CArray<FunctionEntry, FunctionEntry&> points;
    for (const FunctionCsvPoint& p : table.points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            std::abort();
        FunctionEntry entry;
        entry.m_dX = p.x;
        entry.m_dY = p.y;
        points.Add(entry);
    }
    // Written text is a fixed point of reading and writing again.
    const std::string written = WriteFunctionCsv(points);
    const FunctionCsvTable again = ReadFunctionCsv(written);
    if (!again.badLines.empty() || again.points.size() != table.points.size())
        std::abort();
    CArray<FunctionEntry, FunctionEntry&> reread;
    for (const FunctionCsvPoint& p : again.points) {
        FunctionEntry entry;
        entry.m_dX = p.x;
        entry.m_dY = p.y;
        reread.Add(entry);
    }
    if (WriteFunctionCsv(reread) != written)
        std::abort();
    return 0;
}
