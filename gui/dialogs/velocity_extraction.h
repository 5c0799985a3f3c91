// Velocity-only universal files ("V_" files): the datasets of a universal result file whose record 6
// gives the specific data type 11 (velocity), copied line by line in source order from their opening
// "    -1" line to their closing one; everything else is dropped.
#pragma once

#include "platform/core/string.h"

// The V_ file of the source at position n (from 1) of the sorted selection: "V_" put before the file
// name, the name's extension and trailing digits dropped, "%.4d.UNV" with n appended.
CString VelocityFileName(const CString& source, int position);

// Writes the V_ file of the source into target (replacing it). False, with the message to show in
// error, when a file cannot be opened ("File could not be opened %d" with the cause code), read or
// written, or when the target is the source itself; the source is never changed.
bool ExtractVelocityFile(const char* source, const char* target, CString& error);
