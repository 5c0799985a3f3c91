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
// title, vector plot, components, fixed component, nodal import.
// clang-format off
constexpr SResultQuantity kQuantities[] = {
    {Q::Displacement, "Displacement", true, 55, 8, 8, true, true, nullptr, false, true,
     kTranslations, false, {1, "Nodal Displacement", 0, 3}},
    {Q::Stress, "Stress", true, 57, 2, 2, false, true, " (equivalent Von Mises)", false, false,
     kTensor, false, {0, nullptr, 0, 0}},
    {Q::Strain, "Strain", true, 57, 3, 3, false, true, " (equivalent)", false, false,
     kTensor, false, {0, nullptr, 0, 0}},
    {Q::Velocity, "Velocity", true, 55, 11, 11, true, true, nullptr, false, true,
     kTranslations, false, {201, "Nodal Velocity", 6, 2}},
    {Q::Concentration, "Concentration", true, 55, 5, 5, true, false, nullptr, false, false,
     kEffective, false, {801, "Nodal Temperature", 0, 0}},
    {Q::Pressure, "Pressure", true, 55, 13, 13, true, false, nullptr, false, false,
     kEffective, false, {501, "Nodal Pressure", 0, 0}},
    {Q::ShearStress, "Shear Stress", true, 55, 12, 12, true, true, nullptr, false, false,
     kShear, false, {401, "Nodal Shear Stress", 3, 3}},
    {Q::StreamFunction, "Stream Function", true, 55, 135, 135, true, false, nullptr, false, false,
     kEffective, false, {820, "Nodal Stream Function", 0, 0}},
    {Q::IntimaWallPressure, "Intima Wall Pressure", true, 55, 94, 94, true, false, nullptr, false, false,
     kEffective, false, {805, "Nodal Intima Wall Pressure", 0, 0}},
    {Q::PotentialAtherosclerosisGrow, "Potential Atherosclerosis Grow", true, 55, 95, 95, true, false,
     nullptr, false, false, kEffective, false, {806, "Nodal Potential Atherosclerosis Grow", 0, 0}},
    {Q::Custom, "Custom", true, 0, 0, CustomType, false, true, "", true, false,
     kCustom, false, {0, nullptr, 0, 0}},
    {Q::OxidizedLdl, "Oxidized LDL", true, 55, 91, 91, true, false, nullptr, false, false,
     kEffective, false, {802, "Nodal Oxidized LDL", 0, 0}},
    {Q::Macrophages, "Macrophages", true, 55, 92, 92, true, false, nullptr, false, false,
     kEffective, false, {803, "Nodal Macrophages", 0, 0}},
    {Q::Cytokines, "Cytokines", true, 55, 93, 93, true, false, nullptr, false, false,
     kEffective, false, {804, "Nodal Cytokines", 0, 0}},
    {Q::OscillatoryShearIndex, "Oscillatory Shear Index", true, 55, 97, 97, true, false, nullptr, false,
     false, kEffective, false, {808, "Nodal Oscilatory Shear Index", 0, 0}},
    {Q::ResidenceTime, "Residence Time", true, 55, 98, 98, true, false, nullptr, false, false,
     kEffective, false, {809, "Nodal Residence Time", 0, 0}},
    // Not offered by the contour page; a stored document may still name them.
    {Q::Potential, "Potential", false, 55, 35, 35, true, false, nullptr, false, false,
     kEffective, false, {101, "Nodal Potential", 0, 0}},
    {Q::ElementFluidPressure, "Element Fluid Pressure", false, 57, 20, 20, false, true, "", false, false,
     kNone, true, {0, nullptr, 0, 0}},
    {Q::ElementSwellingPressure, "Element Swelling Pressure", false, 57, 22, 22, false, true, "", false,
     false, kNone, true, {0, nullptr, 0, 0}},
};
// clang-format on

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

const SResultQuantity* FindNodalImportQuantity(int resultType) {
    for (const SResultQuantity& q : kQuantities)
        if (q.dataset == 55 && q.resultType == resultType && q.nodalImport.id != 0)
            return &q;
    return nullptr;
}

bool IsCatalogueResultType(int dataset, int resultType) {
    for (const SResultQuantity& q : kQuantities)
        if (dataset != 0 && q.dataset == dataset && q.resultType == resultType)
            return true;
    return false;
}

int VectorQuantityType(int code) {
    const SResultQuantity* q = FindResultQuantity(code);
    return q && q->vectorPlot ? q->typeCode : 0;
}
