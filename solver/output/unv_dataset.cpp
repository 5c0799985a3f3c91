#include "solver/output/unv_dataset.h"

namespace vykf {

void write_case_lines(FortranWriter& out, CaseForm form, int step) {
    switch (form) {
    case CaseForm::FirstEnglish:
        out.write("('DATE AND TIME')");
        out.write("('EMPTY')");
        out.write("('LOAD CASE         :',I10)", step);
        break;
    case CaseForm::FirstSerbian:
        out.write("('DATUM I VREME')");
        out.write("('PRAZNA')");
        out.write("('SLUCAJ OPTERECENJA:',I10)", step);
        break;
    case CaseForm::Later:
        out.write("(' DATE')");
        out.write("(' EMPTY')");
        out.write("(' LOAD CASE',I10)", step);
        break;
    }
}

std::string heading80(std::string_view heading) {
    std::string h(heading.substr(0, 80));
    h.resize(80, ' ');
    return h;
}

void DatasetWriter::begin(int number, std::string_view title, CaseForm form, int step,
                          std::span<const int> rec6, std::span<const int> rec7, std::string_view time_format,
                          double time) {
    out_.write("(I6)", -1);
    out_.write("(I6)", number);
    out_.write("(A80)", heading80_);
    out_.write("(A)", title);
    write_case_lines(out_, form, step);
    out_.write("(6I10)", rec6);
    out_.write("(6I10)", rec7);
    out_.write(time_format, time);
}

} // namespace vykf
