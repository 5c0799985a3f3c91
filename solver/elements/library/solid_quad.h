#pragma once
// The point routine of the 4- to 9-node quadrilateral of the 2D solid and plate operators.
#include <span>

namespace vykf {

struct Run;

// Results of SFQSOL at one point. Node numbering: corners 1 (+1,+1), 2 (-1,+1), 3 (-1,-1),
// 4 (+1,-1); mid-sides 5 to 8 on s = +1, r = -1, s = -1, r = +1; centre 9.
struct SolidQuadPoint {
    double H[9] = {};  // shape functions
    double HX[9] = {}; // x derivatives
    double HY[9] = {}; // y derivatives
    double DET = 0.0;  // Jacobian determinant
    // Plate arrays over three degrees of freedom a node (w, theta-x, theta-y in columns 3k-2..3k):
    // P, 2 x 3n (shear), and Q, 3 x 3n (bending), P[row][column] from 0; QT = Q transposed.
    double P[2][27] = {};
    double Q[3][27] = {};
    double QT[27][3] = {};
};

// Shape functions, determinant, global derivatives and plate arrays at (r, s) of the element with
// the n node coordinates x, y. n <= 4 is the bilinear element; any other n up to 9 uses the 9-node
// set (without the centre function for n = 8), the sums running over the first n functions. A
// determinant that is not positive writes "DETERMINANT LESS THEN ZERO!!!" and "FOR ELEMENT NUMBER "
// with the element number on the console and stops the run.
void SFQSOL(Run& run, double r, double s, std::span<const double> x, std::span<const double> y, int n,
            int element, SolidQuadPoint& out);

} // namespace vykf
