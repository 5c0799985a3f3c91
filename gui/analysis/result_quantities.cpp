#include "gui/analysis/result_quantities.h"

#include <cstdlib>

namespace {

using Q = ResultQuantity;

constexpr const char* kTranslations[] = {"Effective",  "Translation X", "Translation Y", "Translation Z",
                                         "Rotation X", "Rotation Y",    "Rotation Z"};
constexpr const char* kTensor[] = {"Effective", "Normal X", "Normal Y", "Normal Z",
                                   "Shear XY",  "Shear YZ", "Shear ZX"};
constexpr const char* kShear[] = {"Effective", "Translation X", "Translation Y", "Translation Z"};
constexpr const char* kCustom[] = {"Effective",   "Component 1", "Component 2", "Component 3",
                                   "Component 4", "Component 5", "Component 6"};
constexpr const char* kEffective[] = {"Effective"};
constexpr const char* kNone[] = {"N/A"};

// code, title, contour row, dataset, result type, type code, nodal, uses component, suffix, keeps
// title, vector plot, components, fixed component.
constexpr SResultQuantity kQuantities[] = {
    {Q::Displacement, "Displacement", true, 55, 8, 8, true, true, nullptr, false, true, kTranslations, false},
    {Q::Stress, "Stress", true, 57, 2, 2, false, true, " (equivalent Von Mises)", false, false, kTensor,
     false},
    {Q::Strain, "Strain", true, 57, 3, 3, false, true, " (equivalent)", false, false, kTensor, false},
    {Q::Velocity, "Velocity", true, 55, 11, 11, true, true, nullptr, false, true, kTranslations, false},
    {Q::Concentration, "Concentration", true, 55, 5, 5, true, false, nullptr, false, false, kEffective,
     false},
    {Q::Pressure, "Pressure", true, 55, 13, 13, true, false, nullptr, false, false, kEffective, false},
    {Q::ShearStress, "Shear Stress", true, 55, 12, 12, true, true, nullptr, false, false, kShear, false},
    {Q::StreamFunction, "Stream Function", true, 55, 135, 135, true, false, nullptr, false, false, kEffective,
     false},
    {Q::IntimaWallPressure, "Intima Wall Pressure", true, 55, 94, 94, true, false, nullptr, false, false,
     kEffective, false},
    {Q::PotentialAtherosclerosisGrow, "Potential Atherosclerosis Grow", true, 55, 95, 95, true, false,
     nullptr, false, false, kEffective, false},
    {Q::Custom, "Custom", true, 0, 0, CustomType, false, true, "", true, false, kCustom, false},
    {Q::OxidizedLdl, "Oxidized LDL", true, 55, 91, 91, true, false, nullptr, false, false, kEffective, false},
    {Q::Macrophages, "Macrophages", true, 55, 92, 92, true, false, nullptr, false, false, kEffective, false},
    {Q::Cytokines, "Cytokines", true, 55, 93, 93, true, false, nullptr, false, false, kEffective, false},
    {Q::OscillatoryShearIndex, "Oscillatory Shear Index", true, 55, 97, 97, true, false, nullptr, false,
     false, kEffective, false},
    {Q::ResidenceTime, "Residence Time", true, 55, 98, 98, true, false, nullptr, false, false, kEffective,
     false},
    // Not offered by the contour page; a stored document may still name them.
    {Q::Potential, "Potential", false, 55, 35, 35, true, false, nullptr, false, false, kEffective, false},
    {Q::ElementFluidPressure, "Element Fluid Pressure", false, 57, 20, 20, false, true, "", false, false,
     kNone, true},
    {Q::ElementSwellingPressure, "Element Swelling Pressure", false, 57, 22, 22, false, true, "", false,
     false, kNone, true},
};

} // namespace

std::span<const SResultQuantity> ResultQuantities() {
    return kQuantities;
}

const SResultQuantity* FindResultQuantity(int code) {
    for (const SResultQuantity& q : kQuantities)
        if (QuantityCode(q.code) == code)
            return &q;
    return nullptr;
}

const SResultQuantity& GetResultQuantity(ResultQuantity code) {
    const SResultQuantity* q = FindResultQuantity(QuantityCode(code));
    if (!q)
        std::abort(); // every enumerator has its row
    return *q;
}

int VectorQuantityType(int code) {
    const SResultQuantity* q = FindResultQuantity(code);
    return q && q->vectorPlot ? q->typeCode : 0;
}
