#!/usr/bin/env python3
"""Writes the universal-file fixtures of the importer tests, in the layout the flow solver writes.

Run from this folder: python3 make_fixtures.py. The fixtures are committed; rerun only to change them.
Values are simple functions of the node coordinates and the step, so the tests can check them.
"""
import math

HEAD = "UNV FIXTURE MODEL"


def iw(v, w):
    s = str(int(v))
    return s.rjust(w) if len(s) <= w else "*" * w


def ints(vals, w=10, per=8):
    out = []
    for i in range(0, max(len(vals), 1), per):
        out.append("".join(iw(v, w) for v in vals[i:i + per]))
    return out


def e0(v, w, d):
    """Ew.d without scale factor: 0.ddddE+xx."""
    if v == 0:
        s = "0." + "0" * d + "E+00"
    else:
        exp = math.floor(math.log10(abs(v))) + 1
        mant = abs(v) / 10 ** exp
        digits = round(mant * 10 ** d)
        if digits >= 10 ** d:
            digits //= 10
            exp += 1
        s = ("-" if v < 0 else "") + "0." + str(digits).rjust(d, "0") + ("E%+03d" % exp)
    return s.rjust(w) if len(s) <= w else "*" * w


def e1(v, w, d):
    """1PEw.d: d.dddE+xx."""
    s = "%.*E" % (d, v)
    mant, exp = s.split("E")
    s = mant + "E" + ("%+03d" % int(exp))
    return s.rjust(w) if len(s) <= w else "*" * w


def reals(vals, w, d, per=6):
    return ["".join(e1(v, w, d) for v in vals[i:i + per]) for i in range(0, len(vals), per)]


def ds(num, lines):
    return ["    -1", iw(num, 6)] + lines + ["    -1"]


def nodes15(coords):
    return ds(15, [iw(i + 1, 10) + iw(0, 10) + iw(0, 10) + iw(8, 10) + "".join(e0(c, 13, 5) for c in xyz)
                   for i, xyz in enumerate(coords)])


def dof757(n, free):
    lines = [iw(2, 10), "  DOF SET         2"]
    for i in range(n):
        lines.append(iw(i + 1, 10) + iw(7, 10) + "".join(iw(0 if k in free(i + 1) else 1, 2) for k in range(6)))
    return ds(757, lines)


def elems71(elements, first=1):
    lines = []
    for label, (t, st, nodes) in enumerate(elements, first):
        lines += ints([label, t, st, 1, 1, 8, len(nodes)])
        lines += ints(nodes)
    return ds(71, lines)


def header(title, form, step, codes, rec7, time, timefmt):
    texts = {
        "first1": ["DATE AND TIME", "EMPTY", "LOAD CASE         :" + iw(step, 10)],
        "first0": ["DATUM I VREME", "PRAZNA", "SLUCAJ OPTERECENJA:" + iw(step, 10)],
        "later": [" DATE", " EMPTY", " LOAD CASE" + iw(step, 10)],
    }[form]
    return [HEAD.ljust(80), title] + texts + ints(codes, per=6) + ints(rec7, per=6) + [timefmt(time)]


def nodal55(title, form, step, codes, rec7, time, timefmt, values, w, d):
    lines = header(title, form, step, codes, rec7, time, timefmt)
    for i, v in enumerate(values, 1):
        lines.append(iw(i, 10))
        lines += reals(v, w, d)
    return ds(55, lines)


def step_datasets(step, time, coords, netip, elem_nodes, vel, pres, temp, penalty_lines=0):
    out = []
    v = [vel(x, y, z, step)[:netip] for x, y, z in coords]
    out += nodal55("NODAL VELOCITIES AND ANGLE VELOCITIES", "first1", step, [1, 1, 3, 11, 3, netip], [1, 1, step],
                   time, lambda t: e1(t, 13, 5), v, 20, 12)
    lines = header("PRITISCI U FLUIDU", "first0", step, [1, 1, 4, 20, 2, 6], [1, 1, step], time,
                   lambda t: e1(t, 13, 2))
    for e, nodes in enumerate(elem_nodes, 1):
        if penalty_lines:
            # A penalty group: the element's own pressure on each of NP2DMX lines.
            lines += ints([e, 1, penalty_lines, 6], per=6)
            for _ in range(penalty_lines):
                lines += reals([100.0 * e + step, 0, 0, 0, 0, 0], 13, 5)
            continue
        lines += ints([e, 1, len(nodes), 6], per=6)
        for n in nodes:
            x, y, z = coords[n - 1]
            lines += reals([pres(x, y, z, step), 0, 0, 0, 0, 0], 13, 5)
    out += ds(57, lines)
    later = lambda t: e1(t, 13, 2)
    out += nodal55(" NODAL TEMPERATURE", "later", step, [2, 1, 1, 5, 2, 1], [1, 1, step, step], time, later,
                   [[temp(x, y, z, step)] for x, y, z in coords], 13, 2)
    out += nodal55(" SHEAR STRESSES", "later", step, [2, 1, 1, 12, 2, 3], [1, 1, step, step], time, later,
                   [[0.5 * x, 0.5 * y, 0.5 * z] for x, y, z in coords], 13, 5)
    out += nodal55(" PRESSURES AT NODES", "later", step, [2, 1, 1, 13, 2, 1], [1, 1, step, step], time, later,
                   [[pres(x, y, z, step)] for x, y, z in coords], 13, 5)
    out += nodal55(" WALL FORCES AT NODES", "later", step, [2, 1, 1, 123, 2, netip], [1, 1, step, step], time,
                   later, [[1.0] * netip for _ in coords], 13, 5)
    out += nodal55("NODAL TRANSLATIONS AND ROTATIONS", "first1", step, [1, 1, 3, 8, 3, 6], [1, 1, step], time,
                   lambda t: e1(t, 13, 5), [[0.01 * step * x, 0.0, 0.0, 0, 0, 0][:netip] + [0.0] * (6 - netip)
                                            for x, y, z in coords], 13, 5)
    return out


def vel(x, y, z, s):
    return [x + 2 * y + s, 3 * x - y - 0.5 * s, z - x]


def pres(x, y, z, s):
    return 10.0 - x + 0.25 * s


def temp(x, y, z, s):
    return 20.0 + x * y + s


def write(name, lines, eol):
    with open(name, "w", newline="") as f:
        f.write(eol.join(lines) + eol)


def plane():
    # Two 4-node quadrilaterals and one 8-node quadrilateral group would be two models; this one has
    # the 4-node group: 2 x 1 elements over [0,2] x [0,1], nodes numbered row by row.
    coords = [(0, 0, 0), (1, 0, 0), (2, 0, 0), (0, 1, 0), (1, 1, 0), (2, 1, 0)]
    quads = [[1, 2, 5, 4], [2, 3, 6, 5]]
    lines = nodes15(coords) + dof757(6, lambda n: {0, 1, 3} if n in (2, 5) else set())
    lines += elems71([(27, 44, q) for q in quads])
    for step, time in ((1, 0.1), (2, 0.2)):
        lines += step_datasets(step, time, coords, 2, quads, vel, pres, temp)
    write("plane_lf.unv", lines, "\n")


def space():
    # A brick, a prism stored as a degenerate brick (written as 117) and a tetrahedron in brick
    # numbering (written as 116), then a second dataset 71 of a 10-node tetrahedral group (115 with
    # ten nodes) and an element kind the importer does not know, twice.
    coords = [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0), (0, 0, 1), (1, 0, 1), (1, 1, 1), (0, 1, 1),
              (2, 0, 0), (2, 1, 0), (2, 0, 1), (2, 1, 1), (3, 0, 0), (3, 1, 0), (3, 0, 1),
              (2.5, 0, 0), (3, 0.5, 0), (2.5, 0.5, 0), (2.5, 0, 0.5), (3, 0, 0.5), (3, 0.5, 0.5)]
    brick = [1, 2, 3, 4, 5, 6, 7, 8]
    prism = [2, 9, 10, 6, 11, 12]
    tet = [9, 13, 14, 15]
    tet10 = [9, 13, 14, 15, 16, 17, 18, 19, 20, 21]
    block = ["    2", "     1.000    3 0.5000000 1.000E-03", " 0.1000000 0.2000000 0.3000000    1    2"
             " 0.4000000 0.5000000 0.6000000", " 0.1000000 0.2000000 0.3000000 0.4000000", "    5"]
    lines = block + nodes15(coords) + dof757(len(coords), lambda n: {0, 1, 2, 3})
    lines += elems71([(19, 115, brick), (19, 117, prism), (19, 116, tet)])
    lines += elems71([(19, 115, tet10), (44, 99, [1, 2, 3]), (44, 99, [4, 5, 6])], 4)
    # Element pressures of a penalty group: the element's pressure on every node line.
    el = [brick, prism, tet]
    for step, time in ((1, 0.5), (1000, 500.0), (1001, 500.5), (1002, 501.0)):
        lines += step_datasets(step, time, coords, 3, el, vel, pres, temp, penalty_lines=8)
    write("space_crlf.unv", lines, "\r\n")


def gauss_values(corners, f):
    """Values of f at the integration points, record i at the point near corner i."""
    n = len(corners)
    c = [sum(p[k] for p in corners) / n for k in range(3)]
    s = 1 / math.sqrt(3)
    return [f(*[c[k] + (p[k] - c[k]) * s for k in range(3)]) for p in corners]


def elements():
    # 2 x 1 rectangles over [0,4] x [0,2] and an isolated node 7; a brick over [0,2] x [0,1] x [0,3]
    # with its own nodes 8 to 15. Element velocities are Gauss-point values of bilinear (trilinear)
    # fields; element stresses of element 1 carry the file's tensor order XX, XY, YY, XZ, YZ, ZZ.
    coords = [(0, 0, 0), (2, 0, 0), (4, 0, 0), (0, 2, 0), (2, 2, 0), (4, 2, 0), (9, 9, 0),
              (0, 0, 0), (2, 0, 0), (2, 1, 0), (0, 1, 0), (0, 0, 3), (2, 0, 3), (2, 1, 3), (0, 1, 3)]
    quads = [[1, 2, 5, 4], [2, 3, 6, 5]]
    brick = [8, 9, 10, 11, 12, 13, 14, 15]
    fx = lambda x, y, z: 1 + 2 * x + 3 * y + 0.5 * x * y
    fy = lambda x, y, z: -1 + x - y + 0.25 * x * y
    fz = lambda x, y, z: 0.0
    gx = lambda x, y, z: 1 + x + 2 * y + 3 * z + x * y * z
    lines = nodes15(coords) + elems71([(27, 44, q) for q in quads]) + elems71([(19, 115, brick)], 3)

    def block(title, rtype, per_node, elems):
        out = header(title, "first1", 3, [1, 1, 4, rtype, 2, per_node], [1, 1, 3], 0.75, lambda t: e1(t, 13, 5))
        for label, recs in elems:
            out += ints([label, 1, len(recs), per_node], per=6)
            for r in recs:
                out += reals(r, 13, 5)
        return ds(57, out)

    vel = []
    for e, q in enumerate(quads, 1):
        cs = [coords[n - 1] for n in q]
        vel.append((e, list(zip(gauss_values(cs, fx), gauss_values(cs, fy), gauss_values(cs, fz)))))
    lines += block("ELEMENT VELOCITIES", 111, 3, vel)
    cs = [coords[n - 1] for n in quads[0]]
    sxx, syy, szz = gauss_values(cs, fx), gauss_values(cs, fy), [7.0] * 4
    sxy, syz, szx = [1.0] * 4, [2.0] * 4, [3.0] * 4
    lines += block("ELEMENT STRESSES", 2, 6, [(1, [[sxx[i], sxy[i], syy[i], szx[i], syz[i], szz[i]]
                                                   for i in range(4)])])
    cs = [coords[n - 1] for n in brick]
    lines += block("BRICK PRESSURES", 20, 6, [(3, [[v, 0, 0, 0, 0, 0] for v in gauss_values(cs, gx)])])
    write("element_results.unv", lines, "\n")


plane()
space()
elements()
