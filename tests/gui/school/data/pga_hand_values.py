#!/usr/bin/env python3
"""Hand values of the capacity-spectrum evaluation (ATC-40) for the tables of PGAEvaluationTest.

Worked out from the method's formulas, apart from the program: the first mode linear in height,
the spectrum of the push measured from its start (the last leading row without base shear), the
equal-area bilinear fit from that start, the damping reduction factors, the damped design
spectrum and Ap; the roof-drift criterion at the point of the straight line between two rows
where the drift is 0.02. The curve keeps its signs: a push goes either way, and gravity may sway
the roof the other way before it; the push's own displacement is |D - D_g|, the drift |D| / H and
S_a comes from |V|. Run it to print the values the test holds:

    python3 tests/gui/school/data/pga_hand_values.py

or on a curve saved from the plot window (in cm and kgf) with the story table as height:weight
pairs (the bundled school building's walk-through, failure row of criterion [3] optional):

    python3 tests/gui/school/data/pga_hand_values.py pushover.txt 360:102000 720:81600 [failure_row]
"""
import sys
import math

G = 980.665
BETA = [2, 5, 10, 20, 30, 40, 50]
BS = [0.80, 1.00, 1.33, 1.60, 1.79, 1.87, 1.93]
B1 = [0.80, 1.00, 1.25, 1.50, 1.63, 1.70, 1.75]


def table(values, beta):
    if beta <= BETA[0]:
        return values[0]
    if beta >= BETA[-1]:
        return values[-1]
    k = next(i for i in range(1, len(BETA)) if beta <= BETA[i])
    return values[k - 1] + (values[k] - values[k - 1]) * (beta - BETA[k - 1]) / (BETA[k] - BETA[k - 1])


def demand(T, sds, sd1, bs, b1):
    T0 = sd1 * bs / (sds * b1)
    if T <= 0.2 * T0:
        return sds * (0.4 + (1 / bs - 0.4) * T / (0.2 * T0))
    if T <= T0:
        return sds / bs
    if T <= 2.5 * T0:
        return sd1 / (b1 * T)
    return 0.4 * sds / bs


def point(sa, sd, area, k0, site):
    """S_a, S_d, BETA_0, BETA_eq, B_s, B_1, T_e, T_0, A_p of one point of the spectrum."""
    sds, sd1, kappa, usage = site
    beta0 = 0.0
    if k0 and sa > 0 and sd > 0 and k0 * sd > sa:
        # Equal areas: the bilinear curve (0,0)-(dy, k0 dy)-(sd, sa) encloses `area`.
        dy = (2 * area - sa * sd) / (k0 * sd - sa)
        if 0 < dy < sd:
            ay = k0 * dy
            beta0 = max(0.0, 63.7 * (ay * sd - dy * sa) / (sa * sd))
    beq = kappa * beta0 + 5
    bs, b1 = table(BS, beq), table(B1, beq)
    te = 2 * math.pi * math.sqrt(sd / (sa * G)) if sa > 0 and sd > 0 else 0.0
    t0 = sd1 * bs / (sds * b1)
    ap = 0.4 * sds * sa / (usage * demand(te, sds, sd1, bs, b1)) if sa > 0 else 0.0
    return [sa, sd, beta0, beq, bs, b1, te, t0, ap]


def evaluate(stories, curve, site, failure_row=0):
    H = max(stories)
    W = sum(stories.values())
    swp = sum(w * h / H for h, w in stories.items())
    swp2 = sum(w * (h / H) ** 2 for h, w in stories.items())
    pf, alpha = swp / swp2, swp * swp / (W * swp2)
    vmax = max(abs(v) for _, v in curve)
    g = 0
    while g < len(curve) and abs(curve[g][1]) <= 1e-6 * vmax:
        g += 1
    d0 = curve[g - 1][0] if g > 0 else 0.0
    spec = [(0.0, 0.0) if j < g else (abs(v) / (alpha * W), abs(d - d0) / pf) for j, (d, v) in enumerate(curve)]
    # From here on the roof drift and the criteria take magnitudes.
    curve = [(abs(d), abs(v)) for d, v in curve]
    k0 = next((a / d for j, (a, d) in enumerate(spec) if j >= g and a > 0 and d > 0), 0.0)
    areas, area = [], 0.0
    for j, (a, d) in enumerate(spec):
        if j >= g:
            pa, pd = spec[j - 1] if j > 0 else (0.0, 0.0)
            area += 0.5 * (a + pa) * (d - pd)
        areas.append(area)
    rows = [point(a, d, areas[j], k0, site) + [curve[j][0] / H] for j, (a, d) in enumerate(spec)]

    strongest = max(range(len(curve)), key=lambda j: (curve[j][1], -j))
    criteria = {"[1]": (strongest + 1, rows[strongest][8])}
    limit = 0.02 * H
    beyond = next((j for j, (d, _) in enumerate(curve) if d >= limit), None)
    if beyond is None:
        criteria["[2]"] = ("N/A", max(d for d, _ in curve) / H)
    elif curve[beyond][0] == limit:
        criteria["[2]"] = (beyond + 1, rows[beyond][8])
    else:
        lo = beyond - 1
        (d1, v1), (d2, v2) = curve[lo], curve[beyond]
        t = (limit - d1) / (d2 - d1)
        (a1, s1), (a2, s2) = spec[lo], spec[beyond]
        a, s = a1 + t * (a2 - a1), s1 + t * (s2 - s1)
        area = areas[lo] + 0.5 * (a1 + a) * (s - s1)
        p = point(a, s, area, k0, site)
        criteria["[2]"] = ("%d-%d" % (lo + 1, beyond + 1), p[8], "V", v1 + t * (v2 - v1), "values", p)
    if failure_row:
        criteria["[3]"] = (failure_row, rows[failure_row - 1][8])
    found = [c[1] for k, c in criteria.items() if c[0] != "N/A"]
    return pf, alpha, g, k0, rows, criteria, min(found) if found else None


def show(name, stories, curve, site, failure_row=0):
    pf, alpha, g, k0, rows, criteria, governing = evaluate(stories, curve, site, failure_row)
    print("== %s: PF1 %.7g alpha1 %.7g push start row %d k0 %.7g" % (name, pf, alpha, g, k0))
    print("   S_a, S_d, BETA_0, BETA_eq, B_s, B_1, T_e, T_0, A_p, Dr")
    for r in rows:
        print("   {" + ", ".join("%.6g" % x for x in r) + "},")
    for k, c in criteria.items():
        print("  ", k, " ".join(("%.6g" % x) if isinstance(x, float) else str(x) for x in c))
    print("   governing Ap", "%.6g" % governing if governing is not None else "none")


SITE = (0.6, 0.36, 0.33, 1.25)  # S_DS, S_D1, kappa, I
THREE = {350.0: 120000.0, 700.0: 120000.0, 1050.0: 90000.0}
PUSH = [(0, 0), (1.5, 60000), (4, 110000), (8, 140000), (12, 150000), (18, 152000), (26, 148000), (34, 120000)]
GRAVITY = [(0, 0)] + [(d + 0.21 if j else 0.21, v) for j, (d, v) in enumerate(PUSH)]
# The same push against the gravity sway: the roof sways +0.21 cm, the push goes along -Z.
AGAINST = [(0, 0), (0.21, 0)] + [(0.21 - d, -v) for d, v in PUSH[1:]]

def read_curve(path):
    words = open(path).read().split("\n", 1)[1].split()
    numbers = []
    for word in words:
        try:
            numbers.append(float(word))
        except ValueError:
            break
    return list(zip(numbers[0::2], numbers[1::2]))


if __name__ == "__main__" and len(sys.argv) > 2:
    stories = {float(h): float(w) for h, w in (pair.split(":") for pair in sys.argv[2:] if ":" in pair)}
    failure = [int(a) for a in sys.argv[2:] if ":" not in a]
    show(sys.argv[1], stories, read_curve(sys.argv[1]), (0.7, 0.52, 0.33, 1.25), failure[0] if failure else 0)
elif __name__ == "__main__":
    show("three stories from (0, 0)", THREE, PUSH, SITE, failure_row=5)
    show("the same after a gravity row", THREE, GRAVITY, SITE, failure_row=6)
    show("never at the drift limit", THREE, PUSH[:5], SITE)
    show("the same push against the gravity sway", THREE, AGAINST, SITE, failure_row=6)
