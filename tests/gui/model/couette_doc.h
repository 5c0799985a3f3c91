// A small flow model built through the document's operations: plane Couette flow on 4 x 2 cells of
// 4-node penalty elements, which the solver solves to the exact linear profile.
#pragma once

#include "gui/model/fem_doc.h"

namespace doc_test {

constexpr double kSpeed = 2.0;

// Plane Couette flow between a fixed wall (y = 0) and a wall moving at kSpeed (y = 1), 4 x 2 cells of
// 4-node penalty elements on [0, 2] x [0, 1], the exact profile prescribed on the other sides.
inline void BuildCouette(CFEMDoc& doc) {
    const int cols = 5, rows = 3;
    auto id = [&](int i, int j) { return j * cols + i + 1; };
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i)
            doc.AddNode(id(i, j), 1, 255, Math3d::M3d(2.0 * i / (cols - 1), 1.0 * j / (rows - 1), 0));
    HMaterial mat;
    mat.m_nID = 1;
    mat.m_nModel = HMaterial::ModelFluid;
    mat.m_strName = "Fluid";
    mat.m_dDensity = 1.0;
    mat.m_dExtra[0] = 1.0;
    doc.m_MatData.AddMaterial(mat);
    HProperties prop;
    prop.m_nID = 1;
    prop.m_nMaterial = 1;
    prop.m_nType = 11;
    doc.AddProperty(prop);
    int e = 0;
    for (int cj = 0; cj < rows - 1; ++cj)
        for (int ci = 0; ci < cols - 1; ++ci) {
            const int nodes[4] = {id(ci + 1, cj + 1), id(ci, cj + 1), id(ci, cj), id(ci + 1, cj)};
            doc.AddElement2D(++e, 1, 255, nodes, 4, 4, 1);
        }
    CSelection all, wall;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i)
            (j == 0 ? wall : all).Add(SelItem(SEL_NODE, id(i, j)));
    const int planeCodes[CMeshNode::DofCount] = {0, 0, 1, 0, 1};
    doc.SetConstraints(all, planeCodes, 0);
    const int wallCodes[CMeshNode::DofCount] = {1, 1, 1, 0, 1};
    doc.SetConstraints(wall, wallCodes, 0);
    for (int j = 1; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            if (j != rows - 1 && i != 0 && i != cols - 1)
                continue;
            CSelection one;
            one.Add(SelItem(SEL_NODE, id(i, j)));
            StructLoad l;
            l.m_nType = StructLoad::TypePrescribedVelocity;
            l.m_nFunction = 1;
            l.m_nFlags[0] = l.m_nFlags[1] = 1;
            l.m_dForce[0] = kSpeed * j / (rows - 1);
            doc.AddLoad(one, l);
        }
    doc.m_FEGeneral.m_nProblemType = 1;
    doc.m_FEGeneral.m_nPenalty = 1;
    doc.m_FEGeneral.m_TimeSteps.Add(1, 1.0);
}

} // namespace doc_test
