// The result quantities of the result options, one row each: the code the options store, the
// universal-file dataset and result type the quantity is read from, the type code of the result
// vector the import stores for it, its title, whether its values are nodal or per element node, and
// the names of its components. The result options' pages, the scene and the import read this table.
#pragma once

#include <span>

// The quantity codes as the result options store them.
enum class ResultQuantity : int {
    Displacement = 0,
    Stress = 2,
    Strain = 3,
    Potential = 4,
    Velocity = 5,
    Concentration = 6,
    OxidizedLdl = 7,
    Macrophages = 8,
    Cytokines = 9,
    Pressure = 10,
    ElementFluidPressure = 11,
    ElementSwellingPressure = 12,
    StreamFunction = 13,
    ShearStress = 14,
    Custom = 17,
    IntimaWallPressure = 18,
    PotentialAtherosclerosisGrow = 19,
    OscillatoryShearIndex = 20,
    ResidenceTime = 21,
};

constexpr int QuantityCode(ResultQuantity q) {
    return static_cast<int>(q);
}

// The type code of the custom quantity: the contour's custom variable.
constexpr int CustomType = -1;

struct SResultQuantity {
    ResultQuantity code;
    const char* title;
    // The row of the contour page (the page lists the rows in this table's order), else not offered.
    bool contourRow;
    // The universal-file dataset (55 nodal, 57 element-node; 0 none) and result type it is read from.
    int dataset;
    int resultType;
    // The type code of the result vector the import stores; CustomType: the custom variable.
    int typeCode;
    bool nodal;         // nodal values, else element-node values
    bool usesComponent; // the contour component selects the component, else component 0
    // Added to the title of component 0 of an element-node quantity.
    const char* equivalentSuffix;
    // The contour title stays "No results" (the custom variable).
    bool keepsTitle;
    // A quantity of the vector plot.
    bool vectorPlot;
    // The contour page's component names; with fixedComponent the list is shown but not chosen from.
    std::span<const char* const> components;
    bool fixedComponent;
};

// Every quantity, in the contour page's row order.
std::span<const SResultQuantity> ResultQuantities();
// The quantity of the code; null for the codes that name none.
const SResultQuantity* FindResultQuantity(int code);
const SResultQuantity& GetResultQuantity(ResultQuantity code);
// The result type of the vector plot's quantity code; 0 for none.
int VectorQuantityType(int code);
