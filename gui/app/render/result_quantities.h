// What the result options' quantity codes mean to the scene: for the contour plot, the universal
// file's result type of the quantity, whether its values are nodal or per element node and whether
// the contour's component index selects among its components; for the vector plot, its type.
#pragma once

struct SContourQuantity {
    int code;
    // Result type code; CustomType: the contour's custom variable code.
    int typeCode;
    bool nodal;         // nodal values, else element-node values
    bool usesComponent; // the contour component selects the component, else component 0
    // Added to the title of component 0 of an element-node quantity.
    const char* equivalentSuffix;
    // The title stays "No results" (the custom variable).
    bool keepsTitle;
};

constexpr int CustomType = -1;

// The contour quantity of the code; null for the codes that give no contour.
const SContourQuantity* FindContourQuantity(int code);
// The result type of the vector plot's quantity code (displacement 8, velocity 11); 0 for none.
int VectorQuantityType(int code);
