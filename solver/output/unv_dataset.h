#pragma once
// The header records of the result datasets 55 and 57 of the universal file: the delimiter and the
// dataset number, the problem heading, the title, the three case lines, the two code records and
// the time.
#include "solver/base/fortran_format.h"

#include <span>
#include <string>
#include <string_view>

namespace vykf {

// Texts of the three case lines (records 3 to 5): "DATE AND TIME", "EMPTY", "LOAD CASE         :";
// "DATUM I VREME", "PRAZNA", "SLUCAJ OPTERECENJA:"; or " DATE", " EMPTY", " LOAD CASE"; each
// third line followed by the step in I10.
enum class CaseForm { FirstEnglish, FirstSerbian, Later };

// The first-set form of the language: Serbian for ILANG 0, English otherwise.
inline CaseForm first_form(int ILANG) {
    return ILANG == 0 ? CaseForm::FirstSerbian : CaseForm::FirstEnglish;
}

// The three case lines of the form, the third with the step in I10.
void write_case_lines(FortranWriter& out, CaseForm form, int step);

// The first 80 characters of a heading, blank-filled to 80.
std::string heading80(std::string_view heading);

class DatasetWriter {
public:
    DatasetWriter(FortranWriter& out, std::string_view heading) : out_(out), heading80_(heading80(heading)) {}

    // Delimiter, dataset number, the eight header records (record 7 holds `rec7` integers).
    void begin(int number, std::string_view title, CaseForm form, int step, std::span<const int> rec6,
               std::span<const int> rec7, std::string_view time_format, double time);
    void end() { out_.write("(I6)", -1); }

private:
    FortranWriter& out_;
    std::string heading80_;
};

} // namespace vykf
