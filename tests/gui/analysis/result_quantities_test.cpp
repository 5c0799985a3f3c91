// The catalogue of result quantities, walked once: every code names one row, the codes are those the
// result options store, each row's components fit how the quantity is chosen, and every nodal
// quantity read from the universal file is stored under the type code the catalogue gives it.
#include "gui/analysis/model_data.h"
#include "gui/analysis/result_quantities.h"
#include "gui/analysis/unv_import.h"

#include "platform/core/file.h"
#include "platform/core/messages.h"
#include "tests/gui/analysis/recording_sink.h"
#include "tests/gui/analysis/scratch_path.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>

namespace {

// A universal file with one nodal result dataset of the type: node 1, step 1, the values 1 to n.
std::string NodalDataset(int resultType, int values) {
    char header[128];
    std::snprintf(header, sizeof header, "%10d%10d%10d%10d%10d%10d\n", 1, 1, values == 1 ? 1 : 3, resultType,
                  2, values);
    std::string text = "    -1\n    55\nCATALOGUE\nQUANTITY\nDATE\nEMPTY\nLOAD CASE 1\n";
    text += header;
    text += "         1         1         1\n  1.00000E-01\n         1\n";
    for (int k = 1; k <= values; ++k)
        text += "  " + std::to_string(k) + ".0";
    return text + "\n    -1\n";
}

TEST(ResultQuantities, TheCatalogueWalkedOnce) {
    RecordingSink sink;
    platform::ScopedMessageSink scoped(sink);
    std::set<int> codes;
    for (const SResultQuantity& q : ResultQuantities()) {
        const int code = QuantityCode(q.code);
        SCOPED_TRACE(q.title);
        EXPECT_TRUE(codes.insert(code).second) << "code " << code << " twice";
        EXPECT_EQ(FindResultQuantity(code), &q);
        EXPECT_EQ(&GetResultQuantity(q.code), &q);
        // A quantity chosen by component lists more than one; a fixed one shows its one entry.
        ASSERT_FALSE(q.components.empty());
        EXPECT_EQ(q.components.front(), std::string(q.fixedComponent ? "N/A" : "Effective"));
        if (q.usesComponent && !q.fixedComponent)
            EXPECT_GT(q.components.size(), 1u);
        else
            EXPECT_EQ(q.components.size(), 1u);
        // Element-node quantities add their suffix to the title; nodal ones have none.
        EXPECT_EQ(q.equivalentSuffix == nullptr, q.nodal);
        EXPECT_EQ(VectorQuantityType(code), q.vectorPlot ? q.typeCode : 0);
        if (q.typeCode == CustomType) {
            EXPECT_EQ(q.dataset, 0);
            EXPECT_TRUE(q.keepsTitle);
            continue;
        }
        EXPECT_EQ(q.dataset, q.nodal ? 55 : 57);
        if (!q.nodal)
            continue;
        // Read from its dataset, the quantity is stored under its type code.
        const std::string path = ScratchPath("quantity_" + std::to_string(code) + ".unv");
        {
            std::ofstream f(path, std::ios::binary);
            f << NodalDataset(q.resultType, q.usesComponent ? 3 : 1);
        }
        CModelData model;
        CStdioFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeText));
        EXPECT_EQ(model.ImportUNV(&file, 0, 1, 0, 0), 0);
        file.Close();
        std::remove(path.c_str());
        COutSet* set = FindResultSet(model, 1);
        ASSERT_NE(set, nullptr);
        int id = 0;
        EXPECT_TRUE(set->FindVectorByType(q.typeCode, &id)) << "type " << q.typeCode;
    }
    for (int none : {1, 15, 16, -1})
        EXPECT_EQ(FindResultQuantity(none), nullptr) << none;
    EXPECT_TRUE(sink.texts.empty()) << sink.texts.front();
}

// The codes stored documents hold keep their meaning.
TEST(ResultQuantities, StoredCodesKeepTheirQuantities) {
    struct Case {
        int code, type;
        bool nodal, usesComponent;
    };
    for (const Case& c : {Case{0, 8, true, true}, Case{2, 2, false, true}, Case{3, 3, false, true},
                          Case{4, 35, true, false}, Case{5, 11, true, true}, Case{10, 13, true, false},
                          Case{11, 20, false, true}, Case{13, 135, true, false}, Case{14, 12, true, true},
                          Case{17, CustomType, false, true}, Case{21, 98, true, false}}) {
        const SResultQuantity* q = FindResultQuantity(c.code);
        ASSERT_NE(q, nullptr) << c.code;
        EXPECT_EQ(q->typeCode, c.type) << c.code;
        EXPECT_EQ(q->nodal, c.nodal) << c.code;
        EXPECT_EQ(q->usesComponent, c.usesComponent) << c.code;
    }
}

} // namespace
