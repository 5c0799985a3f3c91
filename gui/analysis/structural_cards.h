// Card files of the two solvers outside the system: the structural solver (VykS.dat) and the
// porous-medium solver. The sections are members of CModelData; this header holds what they share.
#pragma once

#include "gui/analysis/notices.h"
#include "platform/core/collections.h"
#include "platform/core/string.h"
#include "platform/core/types.h"

#include <functional>

class CStdioFile;

// How an element group finds the card model and material number of its property's material.
struct VYK_MaterialKey {
    UINT model = 0;    // MODEL / NMODM of the cards
    UINT variant = 0;  // 1 or 12 for model 92, else 0
    UINT material = 0; // position among the materials of the same model, from 1
};

using CMaterialKeyMap = CMap<UINT, UINT, VYK_MaterialKey, VYK_MaterialKey&>;
using CFunctionNumberMap = CMap<UINT, UINT, UINT, UINT>;

namespace cards {

// Node slots of the six faces of a brick, corners then mid-side nodes, as both solvers number them.
inline constexpr int kBrickFace[6][8] = {{0, 3, 2, 1, 11, 10, 9, 8},   {4, 5, 6, 7, 16, 17, 18, 19},
                                         {0, 1, 5, 4, 8, 13, 16, 12},  {1, 2, 6, 5, 9, 14, 17, 13},
                                         {2, 3, 7, 6, 10, 15, 18, 14}, {3, 0, 4, 7, 11, 12, 19, 15}};

// One formatted line (or part of a line) written to the card file.
// The card formats use the extended field %w.p.xe, so they are not checked as printf formats.
void Put(CStdioFile* file, const char* format, ...);
void Text(CStdioFile* file, const char* text);
// Cards /1/ (the heading) and /2/ (free-format input data).
void Heading(CStdioFile* file, const CString& heading);

// Whether a model of that many nodes and element groups can be written: without nodes or groups, or
// when check() names a problem, the reason goes to the notices and the answer is false. check() runs
// only on a model that has both.
bool AcceptModel(INT_PTR nodes, INT_PTR groups, const std::function<CString()>& check, CNotices& notices);

} // namespace cards
