// Palette files (.PAL): 256 records of 4 bytes and nothing else, 1024 bytes without a header. Record k
// holds entry k of the ramp: red, green, blue (0 to 255) and the key flag (1 when a key point sits at
// position k, else 0).
#pragma once

#include "platform/core/string.h"
#include "platform/core/types.h"

#include <array>

struct PaletteTable {
    static constexpr int kEntries = 256;
    static constexpr int kFileSize = 4 * kEntries;
    std::array<BYTE, kEntries> red{};
    std::array<BYTE, kEntries> green{};
    std::array<BYTE, kEntries> blue{};
    std::array<int, kEntries> keyFlags{}; // the file keeps the low byte
};

// Writes the table to the file. False, with the message to show in error, when the file cannot be
// created ("Unable to open file for writing") or a write fails ("Error during writing").
bool WritePaletteFile(const char* path, const PaletteTable& table, CString& error);

// Reads a whole palette file into table. The file must hold exactly 1024 bytes, every key flag byte
// must be 0 or 1 and at least one entry must be a key point; otherwise, or when the file cannot be
// opened ("Unable to open file for reading") or read ("Error during reading"), returns false with the
// message to show in error, naming the file and the record, and leaves table unchanged.
bool ReadPaletteFile(const char* path, PaletteTable& table, CString& error);
