#!/usr/bin/python3
"""Draws the help images of the program as HP-GL plot files.

    /usr/bin/python3 tools/make-help-images.py

writes data/help-src/*.plt and the image catalogue data/help-src/ax9.dbh
(UTF-8; the build converts them to code page 850). Coordinates are given in
millimetres of the 160 x 120 mm image window; one plotter unit is 0.025 mm.
The a23 chart is computed from the life factor of the bearing calculation;
the curve goes out as an encoded polyline (PE) of HP-GL/2.
"""

import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "help-src")
UNITS = 40  # plotter units per mm


def pu(v):
    return int(round(v * UNITS))


def encode_number(n):
    """One number of an encoded polyline in 7-bit mode, which keeps the
    file plain ASCII (the 8-bit characters would not survive the code page
    conversion of the build)."""
    v = 2 * n if n >= 0 else 2 * (-n) + 1
    out = []
    while v >= 32:
        out.append(chr(63 + (v & 31)))
        v >>= 5
    out.append(chr(95 + v))
    return "".join(out)


class Plot:
    def __init__(self, title):
        self.cmds = ["IN;", "SP1;"]
        self.text(6, 112, title, 3.2)

    def pen(self, n):
        self.cmds.append("SP%d;" % n)

    def polyline(self, pts):
        (x0, y0), rest = pts[0], pts[1:]
        self.cmds.append("PU%d,%d;" % (pu(x0), pu(y0)))
        self.cmds.append("PD" + ",".join("%d,%d" % (pu(x), pu(y)) for x, y in rest) + ";")
        self.cmds.append("PU;")

    def line(self, x1, y1, x2, y2):
        self.polyline([(x1, y1), (x2, y2)])

    def rect(self, x1, y1, x2, y2):
        self.polyline([(x1, y1), (x2, y1), (x2, y2), (x1, y2), (x1, y1)])

    def circle(self, cx, cy, r):
        self.cmds.append("PU%d,%d;CI%d;" % (pu(cx), pu(cy), pu(r)))

    def arc(self, cx, cy, r, start, sweep):
        sx = cx + r * math.cos(math.radians(start))
        sy = cy + r * math.sin(math.radians(start))
        self.cmds.append("PU%d,%d;PD;AA%d,%d,%g;PU;" % (pu(sx), pu(sy), pu(cx), pu(cy), sweep))

    def arrow(self, x1, y1, x2, y2, head=2.2):
        self.line(x1, y1, x2, y2)
        a = math.atan2(y2 - y1, x2 - x1)
        for s in (+1, -1):
            b = a + math.pi - s * 0.4
            self.line(x2, y2, x2 + head * math.cos(b), y2 + head * math.sin(b))

    def dim(self, x1, x2, y, label, size=2.4):
        """A horizontal dimension with arrows at both ends and the label above."""
        self.arrow((x1 + x2) / 2, y, x1, y, 1.8)
        self.arrow((x1 + x2) / 2, y, x2, y, 1.8)
        self.text((x1 + x2) / 2 - len(label) * size * 0.35, y + 1, label, size)

    def vdim(self, x, y1, y2, label, size=2.4):
        self.arrow(x, (y1 + y2) / 2, x, y1, 1.8)
        self.arrow(x, (y1 + y2) / 2, x, y2, 1.8)
        self.text(x + 1, (y1 + y2) / 2 - 1, label, size)

    def text(self, x, y, s, size=2.5, angle=0):
        w, h = size * 0.07, size * 0.1  # cm
        a = math.radians(angle)
        self.cmds.append("PU%d,%d;SI%.3f,%.3f;DI%.4f,%.4f;LB%s\x03" % (
            pu(x), pu(y), w, h, math.cos(a), math.sin(a), s))
        if angle:
            self.cmds.append("DI1,0;")

    def encoded(self, pts):
        """An encoded polyline (PE): a move to the first point, then relative steps."""
        x0, y0 = pu(pts[0][0]), pu(pts[0][1])
        body = ["7<=", encode_number(x0), encode_number(y0)]
        for x, y in pts[1:]:
            nx, ny = pu(x), pu(y)
            body.append(encode_number(nx - x0) + encode_number(ny - y0))
            x0, y0 = nx, ny
        self.cmds.append("PE" + "".join(body) + ";")

    def save(self, name):
        with open(os.path.join(OUT, name + ".plt"), "w", encoding="utf-8", newline="\n") as f:
            for c in self.cmds:
                f.write(c + "\n")


def shaft_axis(p, x1, x2, y):
    p.pen(5)
    p.polyline([(x1, y), (x2, y)])
    p.pen(1)


def gradin():
    p = Plot("Gradins d'arbre: x, De0, Den, Di0, Din, Rn, l")
    y = 55
    shaft_axis(p, 10, 150, y)
    # three sections: cylinder, cone, cylinder with a bore
    p.polyline([(20, y - 12), (20, y + 12), (60, y + 12), (60, y + 18), (100, y + 10),
                (135, y + 10), (135, y - 10), (100, y - 10), (60, y - 18), (60, y - 12), (20, y - 12)])
    p.line(60, y - 12, 60, y + 12)
    p.line(100, y - 10, 100, y + 10)
    p.pen(4)
    p.polyline([(100, y + 5), (135, y + 5)])
    p.polyline([(100, y - 5), (135, y - 5)])
    p.pen(1)
    p.arc(60 - 3, y + 12 + 3, 3, 270, 90)
    p.text(48, y + 20, "Rn", 2.4)
    p.arrow(52, y + 22, 58, y + 16, 1.5)
    p.vdim(64, y - 18, y + 18, "De0")
    p.vdim(96, y - 10, y + 10, "Den")
    p.vdim(118, y - 5, y + 5, "Di0")
    p.dim(60, 100, y - 27, "l (gradin 2)")
    p.dim(20, 135, y - 36, "Longitude totale de l'arbre")
    p.text(56, y + 30, "x0", 2.4)
    p.line(60, y + 19, 60, y + 29)
    p.text(8, 8, "Gradin: cylindre (De0 = Den) ou cône; Di0, Din = 0: arbre plein. Longueurs en mm.", 2.2)
    p.save("gradin")


def charges():
    p = Plot("Charges: F, q, Mb, T, Fx et angle d'attaque w")
    y = 62
    shaft_axis(p, 8, 112, y)
    p.rect(15, y - 8, 105, y + 8)
    p.pen(2)
    p.arrow(30, y + 28, 30, y + 9)
    p.text(32, y + 22, "F", 2.8)
    for i in range(6):
        x = 50 + i * 6
        p.arrow(x, y + 20, x, y + 9, 1.5)
    p.line(50, y + 20, 80, y + 20)
    p.text(60, y + 22, "q (x1..x2)", 2.4)
    p.pen(3)
    p.arc(92, y, 12, 20, 140)
    p.text(88, y + 14, "Mb", 2.6)
    p.pen(6)
    p.arrow(108, y, 118, y)
    p.text(112, y + 2, "Fx", 2.6)
    p.arc(15, y, 11, 100, 160)
    p.text(1, y + 12, "T", 2.8)
    p.pen(1)
    p.text(12, y - 18, "x: position depuis le début de l'arbre (mm)", 2.2)
    # cross-section with the load angle
    cx, cy, r = 137, 40, 12
    p.circle(cx, cy, r)
    p.pen(5)
    p.arrow(cx, cy, cx, cy + 24)
    p.text(cx + 1, cy + 25, "y (w = 0)", 2.2)
    p.arrow(cx, cy, cx + 20, cy)
    p.text(cx + 5, cy - 5, "z (90)", 2.2)
    p.pen(2)
    a = math.radians(90 - 40)
    p.arrow(cx, cy, cx + 20 * math.cos(a), cy + 20 * math.sin(a))
    p.pen(1)
    p.arc(cx, cy, 8, 50, 40)
    p.text(cx + 3, cy + 9, "w", 2.6)
    p.text(118, 12, "Section: angle w", 2.4)
    p.save("charges")


def support(p, x, y, fixed):
    p.polyline([(x, y), (x - 3, y - 5), (x + 3, y - 5), (x, y)])
    if fixed:
        for i in range(4):
            p.line(x - 3 + 2 * i, y - 5, x - 5 + 2 * i, y - 7)
    else:
        p.line(x - 4, y - 7, x + 4, y - 7)


def appuis():
    p = Plot("Nature de logement: codes 1 à 6")
    rows = [
        (1, "encastrement", []),
        (2, "2 appuis (A fixe, B libre)", [(0, True), (1, False)]),
        (3, "2 appuis, paire à contact oblique", "oblique"),
        (4, "3 appuis (A fixe; B, C libres)", [(0, True), (0.5, False), (1, False)]),
        (5, "4 appuis", [(0, True), (1 / 3, False), (2 / 3, False), (1, False)]),
        (6, "5 appuis", [(0, True), (0.25, False), (0.5, False), (0.75, False), (1, False)]),
    ]
    for i, (code, label, sup) in enumerate(rows):
        y = 98 - i * 16
        p.text(4, y - 1, "%d" % code, 3)
        x1, x2 = 12, 82
        p.pen(1)
        p.line(x1, y + 2, x2, y + 2)
        p.pen(2)
        if sup == []:
            p.line(x1, y - 4, x1, y + 8)
            for k in range(5):
                p.line(x1, y - 4 + 3 * k, x1 - 2, y - 6 + 3 * k)
        elif sup == "oblique":
            for x, s in ((22, 1), (72, -1)):
                p.rect(x - 3, y - 2, x + 3, y + 6)
                p.line(x - 3 * s, y - 2, x + 3 * s, y + 6)
            p.text(21, y - 6, "A", 2.2)
            p.text(71, y - 6, "B", 2.2)
        else:
            for k, (f, fixed) in enumerate(sup):
                x = x1 + 6 + f * (x2 - x1 - 12)
                support(p, x, y + 1, fixed)
                p.text(x - 1, y - 11, "ABCDE"[k], 2.0)
        p.pen(1)
        p.text(88, y, label, 2.3)
    p.text(4, 4, "Positions xA..xE en mm; rigidité cA..cE en N/mm (si respectée).", 2.2)
    p.save("appuis")


def dispo_xo():
    p = Plot("Paire de roulements obliques: X et O")
    for ox, label, crossed in ((8, "X-disposition", True), (86, "O-disposition", False)):
        y = 60
        p.pen(5)
        p.line(ox, y, ox + 66, y)
        p.pen(1)
        mid = ox + 33
        for bx in (ox + 14, ox + 52):
            # the lines of action meet the axis between the bearings (X)
            # or outside them (O)
            tx = mid if crossed else (bx - 19 if bx < mid else bx + 19)
            for side in (1, -1):
                yy = y + side * 18
                p.rect(bx - 5, yy - 5, bx + 5, yy + 5)
                p.circle(bx, yy, 3)
                p.pen(2)
                p.line(tx, y, tx + (bx - tx) * 1.45, y + (yy - y) * 1.45)
                p.pen(1)
        p.text(ox + 14, 25, label, 3)
    p.text(6, 10, "X: lignes d'action croisées entre les roulements; O: écartées vers l'extérieur.", 2.2)
    p.save("dispo_xo")


def engren():
    p = Plot("Roues dentées: d, a, alpha, beta, Ft, Fr, Fx")
    c1, c2 = (32, 62), (32 + 20 + 30, 62)
    r1, r2 = 20, 30
    p.pen(1)
    p.circle(c1[0], c1[1], r1)
    p.circle(c2[0], c2[1], r2)
    p.pen(5)
    p.line(c1[0], c1[1], c2[0], c2[1])
    p.pen(1)
    p.dim(c1[0], c2[0], 24, "a")
    p.vdim(c1[0] - 4, c1[1] - r1, c1[1] + r1, "d")
    px = c1[0] + r1
    p.pen(2)
    p.arrow(px, c1[1], px, c1[1] + 18)
    p.text(px - 7, c1[1] + 15, "Ft", 2.6)
    p.arrow(px, c1[1], px - 12, c1[1])
    p.text(px - 12, c1[1] + 1, "Fr", 2.6)
    a = math.radians(90 + 20)
    p.pen(3)
    p.line(px - 15 * math.cos(a), c1[1] - 15 * math.sin(a), px + 15 * math.cos(a), c1[1] + 15 * math.sin(a))
    p.text(px + 3, c1[1] + 10, "alpha", 2.3)
    p.pen(1)
    # the tooth face seen from above: the shaft axis runs left to right
    p.rect(120, 42, 150, 82)
    p.pen(2)
    for i in range(4):
        p.line(120, 44 + 9 * i, 150, 44 + 9 * i + 8)
    p.pen(5)
    p.line(120, 44, 150, 44)
    p.pen(1)
    p.text(134, 45.5, "beta", 2.0)
    p.dim(120, 150, 86, "b")
    p.arrow(120, 30, 150, 30)
    p.text(132, 32, "Fx", 2.6)
    p.text(6, 8, "u = d2/d; entraxe a = (d + d2)/2; b largeur de la dent; forces en N, Mt en Nm.", 2.2)
    p.save("engren")


def rotation():
    p = Plot("Sens de rotation, roue menante et menée")
    for cx, label, sweep in ((40, "à droite", -250), (115, "à gauche", 250)):
        cy = 65
        p.circle(cx, cy, 6)
        p.pen(2)
        start = 110 if sweep < 0 else 70
        p.arc(cx, cy, 18, start, sweep)
        end = math.radians(start + sweep)
        ex, ey = cx + 18 * math.cos(end), cy + 18 * math.sin(end)
        tangent = end + (-math.pi / 2 if sweep < 0 else math.pi / 2)
        p.arrow(ex - 3 * math.cos(tangent), ey - 3 * math.sin(tangent), ex, ey)
        p.pen(1)
        p.text(cx - 10, 38, label, 3)
    p.text(6, 26, "Vu du début de l'arbre (x = 0) vers sa fin.", 2.4)
    p.text(6, 16, "menante: la roue donne la puissance; menée: elle la reçoit.", 2.4)
    p.text(6, 8, "Denture à droite / à gauche: sens de l'hélice, comme un filetage.", 2.4)
    p.save("rotation")


def entaille():
    p = Plot("Zone d'entaille: ßk, ßkb, ßkt de x1 à x2")
    y = 62
    shaft_axis(p, 8, 152, y)
    p.polyline([(15, y - 14), (15, y + 14), (145, y + 14), (145, y - 14), (15, y - 14)])
    p.pen(2)
    p.polyline([(60, y + 14), (62, y + 8), (98, y + 8), (100, y + 14)])
    p.pen(1)
    p.text(64, y + 2, "clavette", 2.4)
    p.pen(3)
    p.line(60, y - 24, 60, y + 24)
    p.line(100, y - 24, 100, y + 24)
    p.pen(1)
    p.dim(60, 100, y - 22, "x1 .. x2")
    p.text(10, 28, "ßk traction/pression, ßkb flexion, ßkt torsion: 1 ou plus.", 2.4)
    p.text(10, 18, "Les boutons proposent les valeurs d'une clavette, d'un ajustement", 2.4)
    p.text(10, 11, "serré, d'une denture ou d'une cannelure (DIN 743 ou Zammert).", 2.4)
    p.save("entaille")


def masse():
    p = Plot("Masse rapportée: De, Di, b, rho ou m, J")
    y = 62
    shaft_axis(p, 8, 152, y)
    p.rect(15, y - 8, 145, y + 8)
    p.pen(2)
    p.rect(70, y - 30, 90, y + 30)
    p.pen(1)
    p.vdim(94, y - 30, y + 30, "De")
    p.vdim(66, y - 8, y + 8, "Di")
    p.dim(70, 90, y + 33, "b")
    p.line(80, y - 34, 80, y - 40)
    p.text(78, y - 45, "x", 2.6)
    p.text(8, 12, "m = rho b pi (De² - Di²)/4;  J = m (De² + Di²)/8", 2.4)
    p.save("masse")


def vue3d():
    p = Plot("Vue 3D: angles autour des axes x, y, z")
    o = (70, 50)
    axes = (("x", 210), ("y", 90), ("z", -20))
    for name, ang in axes:
        a = math.radians(ang)
        ex, ey = o[0] + 45 * math.cos(a), o[1] + 45 * math.sin(a)
        p.pen(5)
        p.arrow(o[0], o[1], ex, ey)
        p.pen(2)
        mx, my = o[0] + 32 * math.cos(a), o[1] + 32 * math.sin(a)
        p.arc(mx, my, 5, ang + 100, 250)
        p.pen(1)
        p.text(ex + 2 * math.cos(a), ey + 2 * math.sin(a), name, 3.2)
    p.text(112, 80, "xy: vue de face", 2.4)
    p.text(112, 73, "xz: vue de dessus", 2.4)
    p.text(112, 66, "yz: vue de côté", 2.4)
    p.text(112, 56, "<: 15, 90, 210", 2.4)
    p.text(8, 8, "Angles en degrés; les barres de défilement les règlent aussi.", 2.4)
    p.save("vue3d")


def life_factor_a23(kappa):
    if kappa < 0.4:
        return 10 ** (0.53 * math.log10(kappa) - 0.49)
    if kappa < 1:
        return kappa ** 1.75
    if kappa < 4:
        return kappa ** 0.66
    return 2.5


# The a23 chart: logarithmic axes, kappa 0.05 .. 10, a23 0.05 .. 5.
A23_FRAME = (25, 20, 150, 100)  # x1, y1, x2, y2 in mm
A23_KAPPA = (0.05, 10.0)
A23_VALUE = (0.05, 5.0)


def chart_point(kappa, a23):
    x1, y1, x2, y2 = A23_FRAME
    fx = (math.log10(kappa) - math.log10(A23_KAPPA[0])) / (math.log10(A23_KAPPA[1]) - math.log10(A23_KAPPA[0]))
    fy = (math.log10(a23) - math.log10(A23_VALUE[0])) / (math.log10(A23_VALUE[1]) - math.log10(A23_VALUE[0]))
    return x1 + fx * (x2 - x1), y1 + fy * (y2 - y1)


def a23():
    p = Plot("Coefficient a23 en fonction de kappa")
    x1, y1, x2, y2 = A23_FRAME
    p.rect(x1, y1, x2, y2)
    p.pen(5)
    for k in (0.1, 0.2, 0.4, 1, 2, 4):
        x, _ = chart_point(k, 1)
        p.line(x, y1, x, y2)
        p.text(x - 2, y1 - 5, "%g" % k, 2.2)
    for v in (0.1, 0.2, 0.5, 1, 2):
        _, y = chart_point(1, v)
        p.line(x1, y, x2, y)
        p.text(x1 - 9, y - 1, "%g" % v, 2.2)
    p.pen(1)
    p.text(x2 - 40, y1 - 11, "kappa = nu / nu1", 2.6)
    p.text(x1 - 14, y2 + 3, "a23", 2.6)
    p.pen(2)
    pts = []
    steps = 160
    for i in range(steps + 1):
        k = A23_KAPPA[0] * (A23_KAPPA[1] / A23_KAPPA[0]) ** (i / steps)
        pts.append(chart_point(k, life_factor_a23(k)))
    p.encoded(pts)
    p.pen(1)
    p.text(x1 + 3, y2 - 6, "nu: viscosité de service, nu1: viscosité de référence", 2.2)
    p.save("a23")


CATALOGUE = [
    ("gradin", "Gradins d'arbre: diamètres, rayon, longueurs"),
    ("charges", "Charges et angle d'attaque w"),
    ("appuis", "Nature de logement, codes 1 à 6"),
    ("dispo_xo", "Roulements obliques: disposition X et O"),
    ("engren", "Roues dentées: géométrie et forces"),
    ("rotation", "Sens de rotation, menante et menée"),
    ("entaille", "Zone d'entaille et coefficients"),
    ("masse", "Masse rapportée: dimensions, m et J"),
    ("vue3d", "Vue 3D: angles des axes"),
    ("a23", "Coefficient a23 selon kappa"),
]

if __name__ == "__main__":
    for draw in (gradin, charges, appuis, dispo_xo, engren, rotation, entaille, masse, vue3d, a23):
        draw()
    with open(os.path.join(OUT, "ax9.dbh"), "w", encoding="utf-8", newline="\n") as f:
        for name, info in CATALOGUE:
            f.write('"%s","%s"\n' % (name, info))
