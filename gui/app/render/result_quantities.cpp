#include "gui/app/render/result_quantities.h"

namespace {

constexpr SContourQuantity kContourQuantities[] = {
    {0, 8, true, true, nullptr, false},                    // Displacement
    {2, 2, false, true, " (equivalent Von Mises)", false}, // Stress
    {3, 3, false, true, " (equivalent)", false},           // Strain
    {4, 35, true, false, nullptr, false},                  // nodal potential
    {5, 11, true, true, nullptr, false},                   // Velocity
    {6, 5, true, false, nullptr, false},                   // Concentration
    {7, 91, true, false, nullptr, false},                  // Oxidized LDL
    {8, 92, true, false, nullptr, false},                  // Macrophages
    {9, 93, true, false, nullptr, false},                  // Cytokines
    {10, 13, true, false, nullptr, false},                 // Pressure
    {11, 20, false, true, "", false},                      // element fluid pressure
    {12, 22, false, true, "", false},                      // element swelling pressure
    {13, 135, true, false, nullptr, false},                // Stream Function
    {14, 12, true, true, nullptr, false},                  // Shear Stress
    {17, CustomType, false, true, "", true},               // Custom
    {18, 94, true, false, nullptr, false},                 // Intima Wall Pressure
    {19, 95, true, false, nullptr, false},                 // Potential Atherosclerosis Grow
    {20, 97, true, false, nullptr, false},                 // Oscillatory Shear Index
    {21, 98, true, false, nullptr, false},                 // Residence Time
};

} // namespace

const SContourQuantity* FindContourQuantity(int code) {
    for (const SContourQuantity& q : kContourQuantities)
        if (q.code == code)
            return &q;
    return nullptr;
}

int VectorQuantityType(int code) {
    return code == 0 ? 8 : code == 5 ? 11 : 0;
}
