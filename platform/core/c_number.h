// Numbers read from text in the C locale, whatever locale the program runs in: every file and every
// dialog entry of the program uses a decimal point.
#pragma once

namespace platform {

// The number at the start of text after optional blanks, read as strtod reads it but with a decimal
// point: true with the value and end at the first character not used; false when no number starts
// there. rangeError (when given) tells a value too large or too small for a double.
bool ParseCDouble(const char* text, double& value, const char** end, bool* rangeError = nullptr);

} // namespace platform
