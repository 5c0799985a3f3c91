// The material record as the material pages address it: its k-th double word and its k-th int word,
// counted as the record's words from its start (the double words 5 to 57 are the moduli, the
// muscle constants and the other constants in their order; the int words name the main axes, the
// curve function ids, the two function ids and the fatigue switch).
#pragma once

#include "gui/analysis/material.h"

// The double of the word, or null when the word is none the pages edit.
double* MaterialDouble(HMaterial& material, int word);
// The int of the word, or null when the word is none the pages edit.
int* MaterialInt(HMaterial& material, int word);
