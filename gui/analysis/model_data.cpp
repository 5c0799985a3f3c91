#include "gui/analysis/model_data.h"

CModelData::CModelData()
    : m_Nodes(50000, 50000), m_Elements(50000, 50000), m_Properties(10, 10), m_Constraints(50, 50),
      m_Loads(50, 50), m_OutSets(1000, 1000) {
    const std::pair<int, int> counts[] = {{0, 2},  {1, 0},  {2, 3},  {3, 6},   {4, 4},   {5, 8},   {6, 4},
                                          {7, 6},  {8, 8},  {9, 1},  {10, 10}, {11, 15}, {12, 20}, {13, 0},
                                          {14, 0}, {15, 0}, {41, 5}, {51, 9},  {81, 9},  {121, 21}};
    for (const auto& [shape, nodes] : counts)
        NodesPerElementType[shape] = nodes;
}

void CModelData::ClearModelTables() {
    m_Nodes.RemoveAll();
    m_Elements.RemoveAll();
    m_Properties.RemoveAll();
    m_Constraints.RemoveAll();
    m_Loads.RemoveAll();
    m_Functions.RemoveAll();
}

int CModelData::Clear() {
    ClearModelTables();
    m_OutSets.RemoveAll();
    return -1;
}

int CModelData::AddProperty(HProperties& record) {
    m_Properties.Add(record);
    return 0;
}

int CModelData::AddMaterial(HMaterial& record) {
    m_Materials.Add(record);
    return 0;
}

int CModelData::AddFunction(HFunctions& record) {
    m_Functions.Add(record);
    return 0;
}

int CModelData::AddLoad(HLoads& record) {
    m_Loads.Add(record);
    return 0;
}

int CModelData::AddConstraint(HConstraints& record) {
    m_Constraints.Add(record);
    return 0;
}
