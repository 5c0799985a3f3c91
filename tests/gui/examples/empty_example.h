// An example of a kind whose default and build operations do nothing, for the tests of what the kind
// itself does.
#pragma once

#include "gui/examples/example.h"

template <class Kind> struct EmptyExample : Kind {
    void SetGeometryDefaults() override {}
    void SetDivisionDefaults() override {}
    void SetMaterialDefaults() override {}
    void SetOtherDefaults() override {}
    void SetTimeDefaults() override {}
    void FinishDefaults() override {}
    int BuildGeometry() override { return 0; }
    int BuildFunctions() override { return 0; }
    int BuildMaterials() override { return 0; }
    int BuildProperties() override { return 0; }
    int BuildMesh() override { return 0; }
    int BuildConstraints() override { return 0; }
    int BuildLoads() override { return 0; }
};
