#!/usr/bin/env python3
"""Writes slab_poiseuille.dat: plane Poiseuille flow in a slab of 8 x 4 x 1 bricks, 0 <= x <= 4,
0 <= y <= 1, 0 <= z <= 0.25; walls y = 0 and y = 1, parabolic inflow vx = 4 y (1 - y) at x = 0,
free outflow at x = 4, vz = 0 everywhere; penalty formulation, flow only, two steady steps."""
nx, ny, nz = 8, 4, 1
L, H, W = 4.0, 1.0, 0.25


def node(i, j, k):
    return 1 + i + (nx + 1) * (j + (ny + 1) * k)


lines = ["C Plane Poiseuille flow in a slab of bricks (tests/data/hex3d/make_slab.py)",
         "Poiseuille slab, 8-node bricks, penalty",
         "    2",
         "C basic problem: NP NGET NMATT NSTAC NPER NPRINT INDFL IPENAL IALE IBOUND",
         "%10d    1    1    1    1    0    1    1    0    0" % ((nx + 1) * (ny + 1) * (nz + 1)),
         "C basic data: IALFA INDSC IFORM MAXIT EPSTA EPSTR METOD MBAND ISKIPF ISYMM ISPARS RELAX",
         "    1    0    0   10      0.00  1.0D-7      1    0    0    0    0   0.00000",
         "C restart: IREST INIVAL",
         "    1    0",
         "C time steps: NKORP DT",
         "    2 1.000D+00",
         "C nodes: N, codes of vx vy vz p T, X Y Z"]
inflow = []
for k in range(nz + 1):
    for j in range(ny + 1):
        for i in range(nx + 1):
            x, y, z = L * i / nx, H * j / ny, W * k / nz
            wall = j == 0 or j == ny
            c = 1 if wall or i == 0 else 0
            lines.append("%d %d %d 1 1 1 %.6g %.6g %.6g" % (node(i, j, k), c, c, x, y, z))
            if i == 0:  # the wall nodes of the inflow section too: no wall force there
                inflow.append((node(i, j, k), 4.0 * y * (H - y) / (H * H)))
lines += ["C element group: NETIP NET INDAX IBMOT", "    3%10d    0    0" % (nx * ny * nz),
          "C element data", "    1    1    8     1.0D7"]
e = 0
for k in range(nz):
    for j in range(ny):
        for i in range(nx):
            e += 1
            rec = [node(i + 1, j + 1, k + 1), node(i, j + 1, k + 1), node(i, j, k + 1), node(i + 1, j, k + 1),
                   node(i + 1, j + 1, k), node(i, j + 1, k), node(i, j, k), node(i + 1, j, k)]
            lines.append("".join("%10d" % v for v in [e] + rec + [1]))
lines += ["C material: DENS INDAMI; GX GY GZ AMI", "       1.0    0", "       0.0       0.0       0.0       1.0",
          "C prescribed values: NUMZAD NUMST", "%5d    0" % len(inflow)]
lines += ["%d 1 1 %.6f" % (n, v) for n, v in inflow]
lines += ["C initial values", "       0.0       0.0       0.0       0.0       0.0",
          "C time functions: f = 1", "    1    2", "    1    2", "       0.0       1.0", "     100.0       1.0",
          "STOP"]
open("slab_poiseuille.dat", "w").write("\n".join(lines) + "\n")
