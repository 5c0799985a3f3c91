#include "gui/dialogs/velocity_extraction.h"

#include "gui/analysis/unv_reader.h"
#include "gui/dialogs/file_names.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

constexpr int kHeaderLines = 7; // the dataset number and records 1 to 6
constexpr long long kVelocity = 11;

// The fourth integer of record 6, the specific data type; false when the record holds fewer than
// four integers.
bool specific_data_type(std::string_view record, long long& type) {
    long long values[4] = {};
    for (long long& v : values) {
        const std::size_t used = unv::ParseInt(record, v);
        if (used == 0)
            return false;
        record.remove_prefix(used);
    }
    type = values[3];
    return true;
}

bool same_file(const char* a, const char* b) {
    std::error_code ec, ea, eb;
    if (std::filesystem::equivalent(a, b, ec))
        return true;
    const std::filesystem::path ca = std::filesystem::weakly_canonical(a, ea);
    const std::filesystem::path cb = std::filesystem::weakly_canonical(b, eb);
    return !ea && !eb && ca == cb;
}

// Copies the velocity datasets from in to out.
void copy_velocity_datasets(CStdioFile& in, CStdioFile& out) {
    CString line;
    auto write = [&](const CString& text) { out.WriteString(text + "\n"); };
    // Reads up to and including the next delimiter (or to the end), writing the lines when copy is set.
    auto to_end_of_dataset = [&](bool copy) {
        while (in.ReadString(line)) {
            if (copy)
                write(line);
            if (unv::IsDelimiter(line.str()))
                return;
        }
    };
    while (in.ReadString(line)) {
        if (!unv::IsDelimiter(line.str()))
            continue;
        const CString start = line;
        std::vector<CString> header;
        bool closed = false;
        while (static_cast<int>(header.size()) < kHeaderLines && in.ReadString(line)) {
            // A header cut short ends at its own closing line, which opens nothing.
            if (unv::IsDelimiter(line.str())) {
                closed = true;
                break;
            }
            header.push_back(line);
        }
        if (closed)
            continue;
        if (static_cast<int>(header.size()) < kHeaderLines)
            return;
        long long type = 0;
        const bool velocity = specific_data_type(header.back().str(), type) && type == kVelocity;
        if (velocity) {
            write(start);
            for (const CString& h : header)
                write(h);
        }
        to_end_of_dataset(velocity);
    }
}

CString open_error(const CFileException& e, const char* path) {
    CString text;
    text.Format("File could not be opened %d\n%s", e.m_cause, path);
    return text;
}

} // namespace

CString VelocityFileName(const CString& source, int position) {
    const int start = FileNameStart(source);
    CString name = source.Mid(start);
    const int point = name.ReverseFind('.');
    if (point >= 0)
        name = name.Left(point);
    int end = name.GetLength();
    while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9')
        --end;
    CString target = source.Left(start) + "V_" + name.Left(end);
    target.AppendFormat("%.4d.UNV", position);
    return target;
}

bool ExtractVelocityFile(const char* source, const char* target, CString& error) {
    if (same_file(source, target)) {
        error.Format("%s\nThe velocity file would replace its own source.", source);
        return false;
    }
    CStdioFile in, out;
    CFileException e;
    if (!in.Open(source, CFile::modeRead | CFile::typeText, &e)) {
        error = open_error(e, source);
        return false;
    }
    if (!out.Open(target, CFile::modeCreate | CFile::modeWrite | CFile::typeText, &e)) {
        error = open_error(e, target);
        return false;
    }
    try {
        copy_velocity_datasets(in, out);
        out.Close();
    } catch (const CFileException& failure) {
        error.Format("Error during the conversion of %s\n%s", source, failure.what());
        return false;
    }
    return true;
}
