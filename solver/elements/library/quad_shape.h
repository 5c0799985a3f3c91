#pragma once

#include <span>

namespace vykf {

struct Run;

// The point routine of the 4- and 9-node isoparametric quadrilateral. Node numbering: corners
// 1 (+1,+1), 2 (-1,+1), 3 (-1,-1), 4 (+1,-1); mid-sides 5 (0,+1), 6 (-1,0), 7 (0,-1), 8 (+1,0);
// centre 9. n <= 4 selects the bilinear element, any n > 4 the 9-node Lagrangian functions (sums
// run over the first n of them).

// What a 2D pass hands the point routine for one element.
struct QuadElement {
    std::span<const double> x; // node x (radius in axisymmetric groups), n values
    std::span<const double> y; // node y, n values
    // vx of nodes 1..n, vy n+1..2n, corner pressures 2n+1..2n+4, T 2n+5..3n+4
    // (SFQUAD2: a fourth nodal field at 3n+5..4n+4)
    std::span<const double> ev;
    int n = 4;         // NDIM
    double AMI = 0.0;  // viscosity
    double PENALT = 0; // penalty factor
    double AKT = 0.0;  // conductivity
    double GUSM = 0.0; // density
    int INDAX = 0;     // 1: axisymmetric, x is the radius
    int ISUPG = 0;     // 1: streamline-upwind weights
    int NBREL = 0;     // element number for the determinant message
    int IIZLAZ = 56;   // listing unit
};

// Results at one point. At edge code 0 edge_len, flux_x, flux_y, tau and pressure keep what they
// held; DVTDN is written only at edge code 1.
struct QuadPoint {
    double N[9] = {};    // shape functions (upwind-weighted when ISUPG is 1)
    double P[4] = {};    // bilinear pressure functions
    double dNdx[9] = {}; // global derivatives
    double dNdy[9] = {};
    double vx = 0.0, vy = 0.0;     // velocity at the point
    double dTdx = 0.0, dTdy = 0.0; // temperature gradient
    double det = 0.0;              // Jacobian determinant
    double edge_len = 0.0;         // edge length factor (edge points)
    double flux_x = 0.0;           // boundary flux, x part (heat flux at edge code 2)
    double flux_y = 0.0;
    double dvxdx = 0.0, dvydy = 0.0, dvxdy = 0.0, dvydx = 0.0;
    double tau = 0.0;              // 0.0 at edge points (SFQUAD2: minus the heat flux at edge code 2)
    double pressure = 0.0;         // pressure at an edge point (PGAUS)
    double DVTDN[2] = {};          // normal derivative of the tangential velocity (edge code 1)
    double d4dx = 0.0, d4dy = 0.0; // SFQUAD2: gradient of the fourth nodal field
};

// Edge codes: 0 interior point, 1 point of a flow boundary edge, 2 point of a heat-flux edge.
// A negative determinant is reported on the console and the listing and the computation goes
// on; a zero determinant is reported the same way and stops the run.
void SFQUAD(Run& run, const QuadElement& el, double r, double s, int edge, QuadPoint& pt);

// Second build: the gradient of a fourth nodal field, P1 = 1.0 for n = 4, the full traction at
// edge code 1 and minus the heat flux in tau at edge code 2.
void SFQUAD2(Run& run, const QuadElement& el, double r, double s, int edge, QuadPoint& pt);

// Tangential projection of the nodal velocities: VT(1..2, i) = (tx vx(i) + ty vy(i)) (tx, ty).
void VTAN2D(std::span<const double> EV, std::span<double> VT, int N, double TX, double TY);

// The shape functions of the element (N, n of them), the bilinear pressure functions and the
// natural derivatives at (r, s).
void quad_functions(double r, double s, int n, double N[9], double P[4], double dNdr[9], double dNds[9]);

// Radius factor of the axisymmetric 2D integration: INDAX 0 gives 1.0, INDAX 1 the radius
// sum H(i) X(i) at the point; any other INDAX leaves R unchanged.
void RADFAC(int INDAX, double& R, std::span<const double> H, std::span<const double> X, int N);

} // namespace vykf
