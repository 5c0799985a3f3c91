#include "gui/model/equation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A*x + B, as the function editor's linear formula.
class Linear : public CEquation {
public:
    Linear() { Init(); }
    void Init() override {
        m_strName = "Linear";
        m_strFormula = "A*x +B";
        m_Parameters.RemoveAll();
        AddParameter("A", "Coeficient", 1.0);
        AddParameter("B", "Offset", 0.0);
    }
    int Evaluate(double x, double& y) const override {
        double a = 0, b = 0;
        GetParameter("A", a);
        GetParameter("B", b);
        y = a * x + b;
        return 1;
    }
    CString GetText() const override { return m_strFormula; }
};

// sqrt(x), which fails below 0.
class Root : public Linear {
public:
    int Evaluate(double x, double& y) const override {
        if (x < 0)
            return 0;
        y = std::sqrt(x);
        return 1;
    }
};

std::vector<std::pair<double, double>> Points(const CEquation& e) {
    std::vector<std::pair<double, double>> out;
    for (const CEquation::Point& p : e.m_Points)
        out.emplace_back(p.x, p.y);
    return out;
}

} // namespace

TEST(Equation, Parameters) {
    Linear e;
    double v = -7;
    EXPECT_EQ(e.GetParameter("Coeficient", v), 0); // the symbol, not the display name
    EXPECT_EQ(v, -7);
    EXPECT_EQ(e.GetParameter("a", v), 0);
    EXPECT_EQ(e.SetParameter("A", 2.0), 1);
    EXPECT_EQ(e.SetParameter("Z", 2.0), 0);
    EXPECT_EQ(e.GetParameter("A", v), 1);
    EXPECT_EQ(v, 2.0);
}

TEST(Equation, Tabulate) {
    Linear e;
    e.SetParameter("A", 2.0);
    e.SetParameter("B", 1.0);
    EXPECT_EQ(e.Tabulate(0, 1, 3), 0);
    EXPECT_EQ(Points(e), (std::vector<std::pair<double, double>>{{0, 1}, {0.5, 2}, {1, 3}}));
    // One point stands at the start; none is an empty table and a failure.
    EXPECT_EQ(e.Tabulate(4, 9, 1), 0);
    EXPECT_EQ(Points(e), (std::vector<std::pair<double, double>>{{4, 9}}));
    EXPECT_EQ(e.Tabulate(0, 1, 0), -1);
    EXPECT_TRUE(e.m_Points.IsEmpty());
    EXPECT_EQ(e.Tabulate(0, 1, -5), -1);
    EXPECT_TRUE(e.m_Points.IsEmpty());
    // The last point is exactly the end, not the sum of the steps.
    EXPECT_EQ(e.Tabulate(0, 0.3, 4), 0);
    EXPECT_EQ(e.m_Points[3].x, 0.3);

    // A failed point is (0, 0) and makes the result -1; the others are kept.
    Root r;
    EXPECT_EQ(r.Tabulate(-1, 1, 3), -1);
    EXPECT_EQ(Points(r), (std::vector<std::pair<double, double>>{{0, 0}, {0, 0}, {1, 1}}));
}
