#!/usr/bin/env python3
"""Writes card files of small 3D models into the folder given as the argument, one for each kind of
3D element group a card can select: tetrahedra of 4, 10 and 11 nodes (mixed and penalty), prisms and
tetrahedra in collapsed brick records (mixed, and penalty with the segregated method) and bricks
(penalty with heat and per-step files, explicit-implicit). Each is a duct [0, 1.5] x [0, 1] x [0, 0.5]
with walls y = 0 and y = 1, a parabolic inflow at x = 0 and vz = 0; some carry a normal traction on
the outflow face and heat transfer. scripts/solver_checksums.sh runs them beside the shipped files."""
import os
import sys

NX, NY, NZ = 3, 2, 1
LX, LY, LZ = 1.5, 1.0, 0.5
PERMS = [(0, 1, 2), (0, 2, 1), (1, 0, 2), (1, 2, 0), (2, 0, 1), (2, 1, 0)]


def grid(i, j, k):
    return 1 + i + (NX + 1) * (j + (NY + 1) * k)


class Mesh:
    def __init__(self):
        self.xyz = [(LX * i / NX, LY * j / NY, LZ * k / NZ)
                    for k in range(NZ + 1) for j in range(NY + 1) for i in range(NX + 1)]
        self.corner = [True] * len(self.xyz)
        self.elements = []  # node lists, without the trailing record integer
        self.faces = []  # (element, nodes on x = LX)
        self.mids = {}

    def mid(self, a, b):
        key = (min(a, b), max(a, b))
        if key not in self.mids:
            pa, pb = self.xyz[a - 1], self.xyz[b - 1]
            self.xyz.append(tuple(0.5 * (pa[d] + pb[d]) for d in range(3)))
            self.corner.append(False)
            self.mids[key] = len(self.xyz)
        return self.mids[key]


def tets(n):
    m = Mesh()
    for k in range(NZ):
        for j in range(NY):
            for i in range(NX):
                for p in PERMS:
                    c = [i, j, k]
                    v = [grid(*c)]
                    for s in range(3):
                        c[p[s]] += 1
                        v.append(grid(*c))
                    rec = list(v)
                    if n >= 10:
                        rec += [m.mid(v[0], v[1]), m.mid(v[1], v[2]), m.mid(v[0], v[2]),
                                m.mid(v[0], v[3]), m.mid(v[1], v[3]), m.mid(v[2], v[3])]
                    if n == 11:
                        m.xyz.append(tuple(sum(m.xyz[q - 1][d] for q in v) / 4.0 for d in range(3)))
                        m.corner.append(False)
                        rec.append(len(m.xyz))
                    m.elements.append(rec)
                    if i == NX - 1 and p[0] == 0:
                        m.faces.append((len(m.elements), [v[1], v[2], v[3], 0]))
    return m


def collapsed(prisms):
    """Prisms along z, or the six tetrahedra of each cell, in 8-node brick records."""
    if not prisms:
        t = tets(4)
        t.elements = [e[:4] + [0, 0, 0, 0] for e in t.elements]
        t.faces = []
        return t
    m = Mesh()
    up = grid(0, 0, 1) - grid(0, 0, 0)
    for k in range(NZ):
        for j in range(NY):
            for i in range(NX):
                for t in ((grid(i, j, k), grid(i + 1, j, k), grid(i + 1, j + 1, k)),
                          (grid(i, j, k), grid(i + 1, j + 1, k), grid(i, j + 1, k))):
                    m.elements.append([t[0], t[1], t[2], t[2], t[0] + up, t[1] + up, t[2] + up, t[2] + up])
    return m


def bricks():
    m = Mesh()
    for k in range(NZ):
        for j in range(NY):
            for i in range(NX):
                rec = [grid(i + 1, j + 1, k + 1), grid(i, j + 1, k + 1), grid(i, j, k + 1), grid(i + 1, j, k + 1),
                       grid(i + 1, j + 1, k), grid(i, j + 1, k), grid(i, j, k), grid(i + 1, j, k)]
                m.elements.append(rec)
                if i == NX - 1:
                    m.faces.append((len(m.elements), [rec[3], rec[0], rec[4], rec[7]]))
    return m


def card(title, m, nodes, penalt, metod=1, heat=False, traction=False, nstac=1, steps=1, dt=1.0,
         nprint=0, relax=0.0, mband=1):
    indfl = 0 if heat else 1
    ipenal = 1 if penalt >= 1.0 else 0
    lines = [title, "    1",
             "%10d%5d%5d%5d%5d%5d%5d%5d%5d%5d" % (len(m.xyz), 1, 1, nstac, 1, nprint, indfl, ipenal, 0, 0),
             "%5d%5d%5d%5d%10s%10s%5d%5d%5d%5d%5d%10s" % (1, 0, 0, 12, "0.0", "1.0D-8", metod, mband, 0, 0, 0,
                                                      "%.2f" % relax),
             "    1    0", "%5d%10.3E" % (steps, dt)]
    inflow = []
    for n, (x, y, z) in enumerate(m.xyz, 1):
        wall = y == 0.0 or y == LY
        vel = 1 if wall or x == 0.0 else 0
        p = 1 if penalt >= 1.0 or not m.corner[n - 1] else 0
        t = 0 if heat and not wall and x > 0.0 else 1
        lines.append("%d %d %d 1 %d %d %.6g %.6g %.6g" % (n, vel, vel, p, t, x, y, z))
        if x == 0.0:
            inflow.append((n, 1, 4.0 * y * (LY - y) / (LY * LY)))
            if heat:
                inflow.append((n, 5, 1.0))
    lines.append("%5d%10d%5d%5d" % (3, len(m.elements), 0, 0))
    lines.append("%5d%5d%5d%10s" % (1, 1, nodes, "%.3E" % penalt))
    for e, rec in enumerate(m.elements, 1):
        lines.append("".join("%10d" % v for v in [e] + rec + [1]))
    lines.append("%10.4f%5d" % (1.0, 0))
    if heat:
        lines += ["%10.4f" % 0.1, "%10.4f" % 1.0]
        lines.append("%10s%10s%10s%10s%10s%10s" % ("0.0", "-0.1", "0.0", "0.05", "0.2", "0.0"))
    else:
        lines.append("%10s%10s%10s%10s" % ("0.0", "0.0", "0.0", "0.05"))
    faces = m.faces if traction else []
    lines.append("%5d%5d" % (len(inflow), len(faces)))
    lines += ["%d %d 1 %.6f" % rec for rec in inflow]
    lines.append("       0.0       0.0       0.0       0.0       0.0")
    lines += ["    2    2", "    1    2", " 0.000e+00 1.000e+00", " 1.000e+02 1.000e+00",
              "    2    2", " 0.000e+00 0.000e+00", " 1.000e+02 1.000e+01"]
    for e, f in faces:
        lines.append("".join("%10d" % v for v in [e] + f + [2, 0, 0]))
    lines.append("STOP")
    return "\n".join(lines) + "\n"


def main():
    out = sys.argv[1]
    cases = {
        "tet4_mixed": card("Duct, 4-node tetrahedra, mixed", tets(4), 4, 0.0, traction=True),
        "tet4_penalty_heat": card("Duct, 4-node tetrahedra, penalty, heat", tets(4), 4, 1.0e6, heat=True),
        "tet10_mixed_heat": card("Duct, 10-node tetrahedra, mixed, heat", tets(10), 10, 0.0, heat=True),
        "tet10_penalty": card("Duct, 10-node tetrahedra, penalty", tets(10), 10, 1.0e6, traction=True),
        "tet11_penalty": card("Duct, 11-node tetrahedra, penalty", tets(11), 11, 1.0e6),
        "prism_mixed": card("Duct, prisms, mixed", collapsed(True), 8, 0.0),
        "tet_records_mixed": card("Duct, tetrahedra in brick records, mixed", collapsed(False), 8, 0.0),
        "prism_penalty_segregated": card("Duct, prisms, penalty, segregated", collapsed(True), 8, 1.0e6,
                                         metod=4, relax=0.8),
        "brick8_penalty_heat": card("Duct, bricks, penalty, heat, transient", bricks(), 8, 1.0e6, heat=True,
                                    traction=True, nstac=0, steps=2, dt=0.5, nprint=1),
        "brick8_exim": card("Duct, bricks, explicit-implicit", bricks(), 8, 0.0, metod=2, nstac=0, steps=3,
                            dt=0.05, mband=0),
    }
    for name, text in cases.items():
        with open(os.path.join(out, name + ".dat"), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
