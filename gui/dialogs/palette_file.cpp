#include "gui/dialogs/palette_file.h"

#include "platform/core/file.h"

namespace {

CString message(const char* what, const char* path, const CString& detail = CString()) {
    CString text;
    text.Format("%s\n%s", what, path);
    if (!detail.IsEmpty())
        text += ": " + detail;
    return text;
}

} // namespace

bool WritePaletteFile(const char* path, const PaletteTable& table, CString& error) {
    std::array<BYTE, PaletteTable::kFileSize> bytes{};
    for (int k = 0; k < PaletteTable::kEntries; ++k) {
        bytes[4 * k] = table.red[k];
        bytes[4 * k + 1] = table.green[k];
        bytes[4 * k + 2] = table.blue[k];
        bytes[4 * k + 3] = static_cast<BYTE>(table.keyFlags[k] & 0xFF);
    }
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) {
        error = message("Unable to open file for writing", path);
        return false;
    }
    try {
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        error = message("Error during writing", path);
        return false;
    }
    return true;
}

bool ReadPaletteFile(const char* path, PaletteTable& table, CString& error) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary)) {
        error = message("Unable to open file for reading", path);
        return false;
    }
    // One byte more than a palette file holds tells a longer file from a complete one.
    std::array<BYTE, PaletteTable::kFileSize + 1> bytes{};
    UINT got = 0;
    try {
        while (got < bytes.size()) {
            UINT n = file.Read(bytes.data() + got, static_cast<UINT>(bytes.size()) - got);
            if (n == 0)
                break;
            got += n;
        }
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        error = message("Error during reading", path);
        return false;
    }
    CString detail;
    if (got < static_cast<UINT>(PaletteTable::kFileSize)) {
        detail.Format("the file ends in record %u of 256 (%u bytes; a palette file holds 1024)", got / 4 + 1,
                      got);
        error = message("Error during reading", path, detail);
        return false;
    }
    if (got > static_cast<UINT>(PaletteTable::kFileSize)) {
        error = message("Error during reading", path,
                        "the file holds more than 256 records (a palette file holds 1024 bytes)");
        return false;
    }
    int keys = 0;
    for (int k = 0; k < PaletteTable::kEntries; ++k) {
        BYTE flag = bytes[4 * k + 3];
        if (flag > 1) {
            detail.Format("record %d (entry %d): key flag %u is neither 0 nor 1", k + 1, k, flag);
            error = message("Error during reading", path, detail);
            return false;
        }
        keys += flag;
    }
    if (keys == 0) {
        error = message("Error during reading", path, "no entry is marked as a key point");
        return false;
    }
    for (int k = 0; k < PaletteTable::kEntries; ++k) {
        table.red[k] = bytes[4 * k];
        table.green[k] = bytes[4 * k + 1];
        table.blue[k] = bytes[4 * k + 2];
        table.keyFlags[k] = bytes[4 * k + 3];
    }
    return true;
}
