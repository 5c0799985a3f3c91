// Card files of the two solvers outside the system: the structural solver (VykS.dat) and the
// porous-medium solver. The sections are members of CModelData; this header holds what they share.
#pragma once

#include "platform/core/collections.h"
#include "platform/core/types.h"

// How an element group finds the card model and material number of its property's material.
struct VYK_MaterialKey {
    UINT model = 0;    // MODEL / NMODM of the cards
    UINT variant = 0;  // 1 or 12 for model 92, else 0
    UINT material = 0; // position among the materials of the same model, from 1
};

using CMaterialKeyMap = CMap<UINT, UINT, VYK_MaterialKey, VYK_MaterialKey&>;
using CFunctionNumberMap = CMap<UINT, UINT, UINT, UINT>;
