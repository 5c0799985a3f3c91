#pragma once

#include <span>

namespace vykf {

struct Run;

// Integration rules of the reference tetrahedron (vertices at the origin and at r = 1, s = 1,
// t = 1) and of the reference triangle, one point K per call, and the face routines of the
// tetrahedral groups. Out-of-range point numbers write only what each rule writes for them.

// 4-point rule, weights 0.25 (summing to 1); W is set for every K.
void TET4P(double& R, double& S, double& T, double& W, int K);
// 5-point rule of degree 3, weights -0.8 and 0.45 (summing to 1); nothing written for other K.
void TET5P(double& R, double& S, double& T, double& W, int K);
// 11-point rule of degree 4, weights for the volume 1/6 (summing to 0.16666666232049465).
void TET11P(double& R, double& S, double& T, double& W, int K);
// 3-point rule of the triangle (0,0), (1,0), (0,1), weights 1/3; W is set for every K.
void TRI3PT(double& A, double& B, double& W, int K);

// Places point K of the triangle rule on the face of element IEL whose three corners are the model
// nodes IFN (in any order), in the natural coordinates of the origin-first corner order. NEL holds
// NN + 1 integers an element, nodes first. Returns the face number 1..4, or 0 when no face matches
// (or IEL is outside the table), in which case nothing is written.
int FACET4(const int IFN[3], std::span<const int> NEL, int IEL, double& R, double& S, double& T, double& W,
           int K, int NN);

// Area of the triangle of model nodes IFN by Heron's formula; CCORD holds x, y, z a node.
double TRIARE(const int IFN[3], std::span<const double> CCORD);

// Pressure traction at point (A, B) of face IFN: the current pressure of GNODE (12 values a node)
// interpolated linearly over the face, acting against z. HT receives (1 - A - B, A, B).
void FACEPR(double A, double B, const int IFN[3], double HT[3], std::span<const double> GNODE, double& FX,
            double& FY, double& FZ);

// Corner-angle report of every element of a tetrahedral group on UNIT; ends the run in both of its
// outcomes (a zero edge, or after the last element). Runs only when NDIM is 3 and FLAG is not 0.
void TETCHK(Run& run, std::span<const double> CCORD, std::span<const int> NEL, int NDIM, int NET, int NN,
            int FLAG, int UNIT);

} // namespace vykf
