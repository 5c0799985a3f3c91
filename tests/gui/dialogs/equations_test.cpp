// The two analytic equations: their parameters, values, texts and tabulations.
#include "gui/dialogs/equations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

TEST(Equations, InitGivesNamesFormulasAndDefaultParametersInOrder) {
    CEqLinear linear;
    EXPECT_STREQ(linear.m_strName, "Linear");
    EXPECT_STREQ(linear.m_strFormula, "A*x +B");
    ASSERT_EQ(linear.m_Parameters.GetSize(), 2);
    EXPECT_STREQ(linear.m_Parameters[0].m_strSymbol, "A");
    EXPECT_STREQ(linear.m_Parameters[1].m_strSymbol, "B");
    EXPECT_EQ(linear.m_Parameters[0].m_dValue, 1.0);
    EXPECT_EQ(linear.m_Parameters[1].m_dValue, 0.0);

    CEqSinusoidal sine;
    EXPECT_STREQ(sine.m_strName, "Sinusoidal");
    EXPECT_STREQ(sine.m_strFormula, "C * sin( A*x + B ) + D");
    ASSERT_EQ(sine.m_Parameters.GetSize(), 4);
    const char* symbols[] = {"A", "B", "C", "D"};
    const double values[] = {1.0, 0.0, 1.0, 0.0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(sine.m_Parameters[i].m_strSymbol, symbols[i]);
        EXPECT_EQ(sine.m_Parameters[i].m_dValue, values[i]);
    }
    // A second Init starts again from the defaults.
    sine.SetParameter("C", 5.0);
    sine.Init();
    EXPECT_EQ(sine.m_Parameters.GetSize(), 4);
    EXPECT_EQ(sine.m_Parameters[2].m_dValue, 1.0);
}

TEST(Equations, ValuesAndTextsFollowTheParameters) {
    CEqLinear linear;
    ASSERT_EQ(linear.SetParameter("A", 2.0), 1);
    ASSERT_EQ(linear.SetParameter("B", 1.0), 1);
    EXPECT_EQ(linear.SetParameter("C", 1.0), 0);
    double y = 0.0;
    ASSERT_TRUE(linear.Evaluate(-1.5, y));
    EXPECT_EQ(y, -2.0);
    EXPECT_STREQ(linear.GetText(), "2.000000*x + 1.000000");

    CEqSinusoidal sine;
    sine.SetParameter("A", 2.0);
    sine.SetParameter("B", 0.5);
    sine.SetParameter("C", 3.0);
    sine.SetParameter("D", -1.0);
    ASSERT_TRUE(sine.Evaluate(std::numbers::pi / 4 - 0.25, y));
    EXPECT_NEAR(y, 2.0, 1e-12); // sin(pi/2) = 1
    EXPECT_STREQ(sine.GetText(), "3.000000 * sin( 2.000000*x + 0.500000) + -1.000000");
}

TEST(Equations, TabulationOfEvenlySpacedAbscissae) {
    CEqLinear linear;
    linear.SetParameter("A", 2.0);
    linear.SetParameter("B", 1.0);
    ASSERT_EQ(linear.Tabulate(0.0, 1.0, 3), 0);
    ASSERT_EQ(linear.m_Points.GetSize(), 3);
    const double expected[][2] = {{0, 1}, {0.5, 2}, {1, 3}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(linear.m_Points[i].x, expected[i][0]);
        EXPECT_DOUBLE_EQ(linear.m_Points[i].y, expected[i][1]);
    }
    // Downward from From, and all at one abscissa when From equals To.
    ASSERT_EQ(linear.Tabulate(1.0, -1.0, 5), 0);
    EXPECT_DOUBLE_EQ(linear.m_Points[4].x, -1.0);
    EXPECT_DOUBLE_EQ(linear.m_Points[4].y, -1.0);
    ASSERT_EQ(linear.Tabulate(2.0, 2.0, 4), 0);
    ASSERT_EQ(linear.m_Points.GetSize(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(linear.m_Points[i].y, 5.0);

    CEqSinusoidal sine;
    ASSERT_EQ(sine.Tabulate(0.0, 1.0, 2), 0);
    ASSERT_EQ(sine.m_Points.GetSize(), 2);
    EXPECT_EQ(sine.m_Points[0].y, 0.0);
    EXPECT_DOUBLE_EQ(sine.m_Points[1].x, 1.0);
    EXPECT_DOUBLE_EQ(sine.m_Points[1].y, std::sin(1.0));
}

} // namespace
