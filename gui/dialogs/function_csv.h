// The function CSV file: one point a line, "x, y" in fixed notation with six decimals and a decimal
// point, no header. A line is read as a number, a comma directly after it, optional blanks and a
// second number; text after the second number is ignored. Reading and writing use the C locale, so
// the file is the same whatever locale the program runs in.
#pragma once

#include "gui/analysis/functions.h"

#include <string>
#include <string_view>
#include <vector>

struct FunctionCsvPoint {
    double x = 0.0;
    double y = 0.0;
};

struct FunctionCsvTable {
    std::vector<FunctionCsvPoint> points;
    // Lines (counted from 1) that hold text but no point, or a value that is not finite: skipped.
    std::vector<int> badLines;
};

// Reads the text of a function CSV file (LF or CR LF line ends; blank lines are skipped silently).
FunctionCsvTable ReadFunctionCsv(std::string_view text);
// The text of the file for the points, in table order: "%lf, %lf\n" per point.
std::string WriteFunctionCsv(const CArray<FunctionEntry, FunctionEntry&>& points);
