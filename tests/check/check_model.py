#!/usr/bin/env python3
"""The design check's model written out a second time, straight from its definition in
docs/check-model.md ("The model"), to give the figures of tests/check/tst_check.cpp. Run from the
source tree after a build:

    python3 tests/check/check_model.py [--write | --check] [build/bin/trafo-calc]

prints the cases and their figures; --write writes them to tests/check/data/worked-cases.json,
which tst_check.cpp reads: the cases are listed here only, and that file is written by this model
only, never by the program or by hand. --check says whether the file is what --write writes now
(make test runs it).

It takes the calculation's texts from trafo-calc --json (the calculation is not what is checked
here) and computes every figure on its own, by other routes where there is one:
- the turns of a core below the rule of thumb Smin = sqrt(Pp) from a second run of the
  calculation on the same core at a current small enough to pass the rule (the turns per volt
  depend on Freq, Susv and Bmax only);
- the turns to wind by a scan over whole turns from 1 up to the fewest that reach Us, keeping the
  closest, every winding laid again for each, one secondary after another until none changes (the
  program settles them from the bobbin out, each by a search over its layers' last turns); the
  same scan gives the turns of the narrow bands (BANDS), on the primary trafo-calc lays;
- the magnetising current by summing i(t)^2 over 200000 points of a period, the no-load current
  by summing the magnetising and the loss current's sum point by point (the program integrates
  the square in closed form and adds the squares);
- the heat balance of each lay (the auto winding temperature, the heating test's) by bisection on
  the temperature (the program takes fixed-point steps);
- each secondary shorted by the circuit's two node equations in complex numbers (the program
  sums admittances), with the leakage from the windings' places and the fuses from the CSV rows.
Printed to 12 significant digits.
"""

import bisect
import csv
import functools
import json
import math
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "check", "data")
MODE = sys.argv[1] if len(sys.argv) > 1 and sys.argv[1] in ("--write", "--check") else None
ARGS = sys.argv[2:] if MODE else sys.argv[1:]
TRAFO_CALC = ARGS[0] if ARGS else os.path.join(HERE, "..", "..", "build", "bin", "trafo-calc")
CASES_FILE = os.path.join(HERE, "data", "worked-cases.json")
MU0 = 4e-7 * math.pi


def rows(name):
    with open(os.path.join(DATA, name)) as f:
        return list(csv.DictReader(line for line in f if not line.startswith("#")))


WIRE = [(float(r["nominal_mm"]), float(r["grade1_max_overall_mm"]),
         float(r["grade2_max_overall_mm"])) for r in rows("winding-wire.csv")]
LOSS = {r["name"]: float(r["loss_W_per_kg"]) for r in rows("steel-grades.csv")}
LIMITS = {r["class"]: float(r["limit_C"]) for r in rows("insulation-classes.csv")}
FUSES = [float(r["rated_A"]) for r in rows("fuse-ratings.csv")]
GATES = [(float(r["multiple_of_rated"]), float(r["most_s"])) for r in rows("fuse-time-lag.csv")]
CURVES = {}
for r in rows("magnetisation-curves.csv"):
    CURVES.setdefault(r["grade"], []).append((float(r["J_T"]), float(r["H_A_per_m"])))

DEFAULTS = dict(steel="M400-50A", wireGrade=1, steelDensityKgPerDm3=7.65, stackingFactor=0.95,
                buildFactor=1.2, bobbinWall=1.0, layerInsulation=0.05, windingInsulation=0.30,
                windingTemperatureC="auto", windingGradientK=5, copperResistivity20=1 / 58,
                copperTemperatureCoefficient=0.00393, windingStyle="auto", packing=0.80,
                jointGapMm=0.03, bobbin="concentric", barrierLayers=3, tapeMm=0.05,
                creepageMm=5.0, partitionMm=1.0, primaryShare=0.50, materialGroup="IIIb",
                insulationClass="B", ambientC=40)
WORDS = ("steel", "windingStyle", "bobbin", "materialGroup", "insulationClass")
# The basic creepage at pollution degree 2 by working voltage, for groups I, II and III.
CREEPAGE = [(float(r["working_V"]), {"I": float(r["group_I_mm"]), "II": float(r["group_II_mm"]),
                                     "IIIa": float(r["group_III_mm"]),
                                     "IIIb": float(r["group_III_mm"])})
            for r in rows("creepage.csv")]
SETTLED_K, MOST_ROUNDS, RUNAWAY_K = 0.1, 8, 40  # the auto temperature's rounds
TEST_INPUT = 1.06  # the heating test's input, times Up


def assumptions(settings):
    a = dict(DEFAULTS)
    for s in settings:
        name, value = s.split("=")
        a[name] = value if name in WORDS or value == "auto" else float(value)
    return a


def rho(a, celsius):
    return a["copperResistivity20"] * (1 + a["copperTemperatureCoefficient"] * (celsius - 20))


def rise(a, loss, surface):
    """The windings' average rise: the surface rule's plus the internal gradient."""
    return 450 * (loss / surface) ** 0.826 + a["windingGradientK"]


def balanced(a, copper, core, surface, laid, most):
    """The temperature where ambient + rise(copper carried from `laid` by copper's resistance +
    core) is the temperature itself, by bisection; `most` when it lies above."""
    def excess(t):
        return a["ambientC"] + rise(a, copper * rho(a, t) / rho(a, laid) + core, surface) - t
    if excess(most) >= 0:
        return most
    lo, hi = a["ambientC"], most
    for _ in range(200):
        mid = (lo + hi) / 2
        lo, hi = (mid, hi) if excess(mid) > 0 else (lo, mid)
    return (lo + hi) / 2


def calculation(steps):
    out = subprocess.run([TRAFO_CALC, "--json"] + steps, check=True, capture_output=True,
                         text=True).stdout
    d = json.loads(out)
    texts = dict(d["inputs"])
    texts.update(d["results"])
    return {k: float(v) for k, v in texts.items()}, d["CoreTooSmall"]


def turns_as_if_passed(steps, v):
    """The calculation's turns on this core from a run that passes the rule: all currents tiny."""
    small = [s for s in steps if not s.startswith("Is")] + ["Is1=0.1"]
    if v["Us1"] == 0:
        raise SystemExit("a below-rule case needs Us1")
    w, too_small = calculation(small)
    assert not too_small, "the small run must pass the rule"
    assert w["Susv"] == v["Susv"] and w["NpoV"] > 0
    return w


def h_of_b(grade, b):
    pts = [(0.0, 0.0)] + [(j + MU0 * h, h) for j, h in CURVES[grade]]
    bs = [p[0] for p in pts]
    i = bisect.bisect_left(bs, b)
    if i == 0:
        return 0.0
    if i == len(pts):
        return None
    (b0, h0), (b1, h1) = pts[i - 1], pts[i]
    return h0 + (b - b0) * (h1 - h0) / (b1 - b0)


@functools.lru_cache(maxsize=None)  # the rating's model asks for the same flux many times
def magnetising(grade, peak, path_mm, gap_mm, share, turns, loss_current=None, points=200000):
    if grade not in CURVES:
        return None
    total = 0.0
    for n in range(points):
        theta = 2 * math.pi * (n + 0.5) / points
        b = peak * math.sin(theta)
        h = h_of_b(grade, abs(b))
        if h is None:
            return None
        i = math.copysign(h, b) * path_mm / 1000 + b * share * (gap_mm / 1000) / MU0
        i /= turns
        if loss_current is not None:  # in phase with the voltage, a quarter period ahead
            i += math.sqrt(2) * loss_current * math.cos(theta)
        total += i * i
    return math.sqrt(total / points)


def along(w, length, a):
    """Where the winding lies along the tongue of winding length `length`: its start and length.
    Concentric: a margin of half the creepage at each end; split: the primary's chamber its share
    of what the partition leaves, the secondaries' the rest beyond the partition."""
    if a["bobbin"] == "concentric":
        margin = a["creepageMm"] / 2
        return margin, length - 2 * margin
    chambers = length - a["partitionMm"]
    primary = a["primaryShare"] * chambers
    if w["label"] == "P":
        return 0.0, primary
    return primary + a["partitionMm"], chambers - primary


def chamber(w, a):
    return 1 if a["bobbin"] == "split" and w["label"] != "P" else 0


def lay(w, length, a):
    per = math.floor(length / w["overall"] + 1e-9)
    w["turnsPerLayer"] = per
    w["layers"] = -(-w["turnsToWind"] // per)
    if w["style"] == "random":
        w["build"] = w["turnsToWind"] * w["overall"] ** 2 / (length * a["packing"])
    else:
        w["build"] = w["layers"] * w["overall"] + (w["layers"] - 1) * a["layerInsulation"]


def place(ws, t, b, length, a):
    for w in ws:
        w["axialStart"], w["windingLength"] = along(w, length, a)
        lay(w, w["windingLength"], a)
    hot = rho(a, a["windingTemperatureC"])
    inner = 2 * ((t + 2 * a["bobbinWall"]) + (b + 2 * a["bobbinWall"]))
    depths = [0.0, 0.0]  # the chambers'; a concentric bobbin has the first only
    for w in ws:
        depth = depths[chamber(w, a)]
        w["depthToMiddle"] = depth + w["build"] / 2
        barrier = a["bobbin"] == "concentric" and w["label"] == "P"
        depth += w["build"] + (a["barrierLayers"] * a["tapeMm"] if barrier else
                               a["windingInsulation"])
        depths[chamber(w, a)] = depth
        w["meanTurn"] = inner + 2 * math.pi * w["depthToMiddle"]
        w["lengthM"] = w["turnsToWind"] * w["meanTurn"] / 1000
        w["resistanceOhm"] = hot * w["lengthM"] / (math.pi * w["wire"] ** 2 / 4)
        w["lossW"] = w["current"] ** 2 * w["resistanceOhm"]
    return a["bobbinWall"] + max(depths)


def leakage(inner, outer, turns, window_width, a):
    """The leakage between two windings referred to `turns`: side by side in a split bobbin's two
    chambers across the window width, else over each other along their length."""
    mlt = (inner["meanTurn"] + outer["meanTurn"]) / 2 / 1000
    if chamber(inner, a) != chamber(outer, a):
        depth = inner["windingLength"] / 3 + a["partitionMm"] + outer["windingLength"] / 3
        return MU0 * turns ** 2 * mlt * depth / 1000 / (window_width / 1000)
    gap = (outer["depthToMiddle"] - outer["build"] / 2) - (inner["depthToMiddle"] +
                                                          inner["build"] / 2)
    depth = inner["build"] / 3 + gap + outer["build"] / 3
    return MU0 * turns ** 2 * mlt * depth / 1000 / (inner["windingLength"] / 1000)


def insulation_codes(ws, up, a):
    """The insulation's verdict and the secondaries' SELV verdicts."""
    row = next((r for r in CREEPAGE if r[0] >= up), None)
    if row is None:
        return ["isolation_not_judged"]
    needed = 2 * row[1][a["materialGroup"]]
    sound = a["creepageMm"] >= needed - 1e-9
    if a["bobbin"] == "split":
        sound = sound and a["partitionMm"] >= 0.4 - 1e-9
    else:
        sound = sound and (a["barrierLayers"] >= 3 or
                           a["barrierLayers"] * a["tapeMm"] >= 0.4 - 1e-9)
    codes = [] if sound else ["isolation_unsound"]
    return codes + ["not_selv_" + w["label"][1:] for w in ws[1:] if w["noLoadV"] > 50]


def load_voltage(ws, k, n, up, t, b, length, a):
    """Secondary k's voltage at its current with n turns, the others as they are."""
    trial = [dict(w) for w in ws]
    trial[k]["turnsToWind"] = n
    place(trial, t, b, length, a)
    p = trial[0]
    return ((up - p["current"] * p["resistanceOhm"]) * n / p["turnsToWind"] -
            trial[k]["current"] * trial[k]["resistanceOhm"])


def wind(ws, up, t, b, length, a):
    for _ in range(50):
        changed = False
        for k, w in enumerate(ws):
            if k == 0:
                continue
            best, n, reached = None, 1, False
            # Up from one turn to the first n whose voltage reaches Us, keeping the closest (the
            # fewer turns on a tie); past the top V falls to 0, and then no n reaches Us.
            while n <= 10 ** 6:
                v = load_voltage(ws, k, n, up, t, b, length, a)
                if best is None or abs(v - w["wantedV"]) < best[0]:
                    best = (abs(v - w["wantedV"]), n)
                if v >= w["wantedV"]:
                    reached = True
                    break
                if v <= 0:
                    break
                n += 1
            turns = best[1] if reached else w["turns"]
            w["reachable"] = reached
            if turns != w["turnsToWind"]:
                w["turnsToWind"] = turns
                changed = True
        if not changed:
            return
    raise SystemExit("the turns do not settle")


def fuse_at_least(current):
    """The smallest rating of the series that carries `current`, None above the series."""
    return next((rated for rated in FUSES if rated >= current * (1 - 1e-9)), None)


def opens_within(rated, current):
    """The most time of the highest gate `current` reaches on a fuse of `rated`, None below all."""
    reached = [most for multiple, most in GATES if current >= multiple * rated * (1 - 1e-9)]
    return reached[-1] if reached else None


def short_circuits(ws, up, freq, window_width, a, magnetising_h, core_loss):
    """Each secondary shorted, the others open, on the circuit the SPICE model has: the primary's
    resistance, then the magnetising inductance and the core loss's resistor Up^2/P beside the
    shorted secondary's resistance times (Np/Ns)^2 and j omega times the pair's leakage
    the pair's leakage (leakage(), referred to the primary), solved in complex numbers; u_k and the currents; and what
    opens the short (the primary fuse, a fuse in the secondary or a thermal cut-out)."""
    p = ws[0]
    omega = 2 * math.pi * freq
    core = 1 / complex(0, omega * magnetising_h) + (core_loss / up ** 2 if core_loss > 0 else 0)
    fuse = fuse_at_least(1.5 * p["current"])
    found = []
    for w in ws[1:]:
        pair = leakage(p, w, p["turnsToWind"], window_width, a)
        a_ratio = p["turnsToWind"] / w["turnsToWind"]
        shorted = complex(w["resistanceOhm"] * a_ratio ** 2, omega * pair)
        # Two node equations: the primary's current through its resistance into the node where
        # the core's branch and the short divide it.
        node = up / (1 + p["resistanceOhm"] * (core + 1 / shorted))
        referred = abs(node / shorted)
        sc = dict(label=w["label"], primaryA=abs((up - node) / p["resistanceOhm"]),
                  leakageH=pair, voltagePct=100 * (w["current"] / a_ratio) / referred,
                  secondaryA=referred * a_ratio)
        if fuse is not None and opens_within(fuse, sc["primaryA"]) is None:
            own = fuse_at_least(w["current"])
            if own is not None:
                sc["secondaryFuseA"] = own
                within = opens_within(own, sc["secondaryA"])
                if within is not None:
                    sc["secondaryFuseS"] = within
            sc["primaryFuseSlow"] = True
        found.append(sc)
    return fuse, found


def model(steps, settings=()):
    """The check's figures: with the winding temperature auto, each round laid at a temperature
    (the first at the class's limit) until the heat balance of the lay lies within 0.1 K of it,
    at most 8 rounds, never above the limit + 40 K; then the heating test at 1.06 x Up."""
    a = assumptions(settings)
    limit = LIMITS[a["insulationClass"]]
    auto = a["windingTemperatureC"] == "auto"
    laid = limit if auto else a["windingTemperatureC"]
    for round_ in range(1, MOST_ROUNDS + 1):
        f, ws, heat = lay_at(steps, dict(a, windingTemperatureC=laid))
        if not auto:
            break
        most = limit + RUNAWAY_K
        t = balanced(a, heat["copper"], heat["core"], heat["surface"], laid, most)
        if abs(t - laid) < SETTLED_K:
            break
        laid = t
    heating_test(f, ws, heat, dict(a, windingTemperatureC=laid), auto, limit)
    f["windingTemperatureC"] = laid
    return f, ws


def heating_test(f, ws, heat, a, auto, limit):
    """The rated load's impedance kept, the input 1.06 x Up: the flux 1.06 times, the core loss
    with its square, every current 1.06 times and the primary's with the magnetising current
    from the curve at that flux in quadrature; with the auto temperature the copper loss carried
    to the test's own balance."""
    p = ws[0]
    flux = TEST_INPUT * f["core.fluxT"]
    core = f["core.lossW"] * TEST_INPUT ** 2
    # Finer than at Up: in a thin primary the magnetising current's square outweighs the load's.
    im = magnetising(a["steel"], flux, heat["path"], 2 * a["jointGapMm"], a["stackingFactor"],
                     p["turnsToWind"], points=1000000)
    primary = math.hypot(TEST_INPUT * p["current"], im or 0)
    copper = primary ** 2 * p["resistanceOhm"] + sum(
        (TEST_INPUT * w["current"]) ** 2 * w["resistanceOhm"] for w in ws[1:])
    laid = a["windingTemperatureC"]
    if auto:
        t = balanced(a, copper, core, heat["surface"], laid, limit + RUNAWAY_K)
        copper *= rho(a, t) / rho(a, laid)
    test_rise = rise(a, copper + core, heat["surface"])
    f.update({"safety.heatingTestFluxT": flux, "safety.heatingTestPrimaryA": primary,
              "safety.heatingTestLossW": copper + core, "safety.heatingTestRiseK": test_rise,
              "safety.windingC": a["ambientC"] + test_rise, "safety.limitC": limit})
    if im is not None:
        f["safety.heatingTestMagnetisingA"] = im
    codes = f["verdicts"].split()
    heat_at = codes.index("HEAT")
    winding = a["ambientC"] + test_rise
    codes[heat_at:heat_at + 1] = (["too_hot"] if winding > limit else
                                  ["warm"] if winding > limit - 10 else [])
    f["verdicts"] = " ".join(codes)


def lay_at(steps, a):
    """The windings laid at a["windingTemperatureC"] and every figure of that lay."""
    v, too_small = calculation(steps)
    turns = turns_as_if_passed(steps, v) if too_small else v
    A, B, up, freq = v["A"], v["B"], v["Up"], v["Freq"]
    ws = [dict(label="P", turns=math.ceil(turns["BrNP"]), current=v["Pp"] / up, J=v["Gp"])]
    for k in range(1, 5):
        if turns["BrNS%d" % k] > 0 and v["Is%d" % k] > 0:
            ws.append(dict(label="S%d" % k, turns=math.ceil(turns["BrNS%d" % k]),
                           current=v["Is%d" % k], J=v["Gs"], wantedV=v["Us%d" % k]))
    for w in ws:
        w["wireMin"] = math.sqrt(4 * w["current"] / (math.pi * w["J"]))
        row = next(r for r in WIRE if r[0] >= w["wireMin"])
        w["wire"], w["overall"] = row[0], row[int(a["wireGrade"])]
        w["style"] = (a["windingStyle"] if a["windingStyle"] != "auto" else
                      "random" if w["wire"] < 0.25 else "layered")
        w["turnsToWind"] = w["turns"]
    t, b = 10 * A, 10 * B
    ww, wh = t / 2, 1.5 * t
    length = wh - 2 * a["bobbinWall"]
    wind(ws, up, t, b, length, a)
    build = place(ws, t, b, length, a)
    p = ws[0]
    for w in ws[1:]:
        w["noLoadV"] = up * w["turnsToWind"] / p["turnsToWind"]
        w["loadV"] = load_voltage(ws, ws.index(w), w["turnsToWind"], up, t, b, length, a)
        w["regulation"] = (w["noLoadV"] - w["loadV"]) / w["loadV"]
        # The calculation's turns on the same mean turn: the voltage per turn times the turns.
        w["calculationLoadV"] = w["loadV"] / w["turnsToWind"] * w["turns"]
        # Referred to the secondary; the pair with the secondary inside it referred to the primary.
        w["leakageH"] = leakage(p, w, w["turnsToWind"], t / 2, a)
        if ws.index(w) > 1:
            w["pairLeakageH"] = leakage(ws[ws.index(w) - 1], w, p["turnsToWind"], t / 2, a)
    series = [int(r["lamination_width_mm"]) for r in rows("laminations.csv")]
    f = {"lamination": "EI-%g" % (30 * A), "standard": str(round(30 * A, 6) in series).lower()}
    for w in ws:
        for key in ("style", "turns", "turnsToWind", "current", "wireMin", "wire", "overall",
                    "axialStart", "windingLength", "turnsPerLayer", "layers", "build",
                    "depthToMiddle", "meanTurn", "lengthM", "resistanceOhm", "lossW", "noLoadV",
                    "loadV", "regulation", "calculationLoadV", "leakageH", "pairLeakageH"):
            if key in w:
                f[w["label"] + "." + key] = w[key]
    k = a["stackingFactor"]
    net = t * b / 100 * k
    flux = up * 1e4 / (4.44 * freq * p["turnsToWind"] * net)
    mass = 6 * t * t * b * k * a["steelDensityKgPerDm3"] * 1e-6
    core_loss = (LOSS[a["steel"]] * (flux / 1.5) ** 2 * (freq / 50) ** 1.3 * mass *
                 a["buildFactor"])
    f.update({"core.tongue": t, "core.stack": b, "core.windowWidth": ww, "core.windowHeight": wh,
              "core.windingLength": length, "core.netAreaCm2": net, "core.ironPathMm": 6 * t,
              "core.massKg": mass, "core.fluxT": flux, "core.fluxMainsPlus10T": 1.1 * flux,
              "core.lossW": core_loss, "core.coreLossCurrentA": core_loss / up})
    f["core.gradeHasCurve"] = str(a["steel"] in CURVES).lower()
    im = magnetising(a["steel"], flux, 6 * t, 2 * a["jointGapMm"], k, p["turnsToWind"])
    if im is not None:
        i0 = magnetising(a["steel"], flux, 6 * t, 2 * a["jointGapMm"], k, p["turnsToWind"],
                         core_loss / up)
        f.update({"core.magnetisingA": im, "core.noLoadA": i0,
                  "core.noLoadRatio": i0 / p["current"]})
    copper = sum(w["lossW"] for w in ws)
    output = sum(w["wantedV"] * w["current"] for w in ws[1:])
    n, h = 3 * t / 10, 2.5 * t / 10
    depth = (b + 2 * build) / 10
    surface = 2 * (n * h + n * depth + h * depth)
    f.update({"fits": "yes" if build / ww <= 0.9 else "tight" if build / ww <= 1 else "no",
              "build": build, "fill": build / ww, "copperLossW": copper, "coreLossW": core_loss,
              "outputW": output, "efficiency": output / (output + copper + core_loss),
              "surfaceCm2": surface,
              "temperatureRiseK": rise(a, copper + core_loss, surface)})
    codes = ["below_rule_of_thumb"] if too_small else []
    fill = build / ww
    codes.append("fits" if fill <= 0.9 else "tight" if fill <= 1 else "does_not_fit")
    codes.append("HEAT")  # the heating test's verdict, once it is known
    codes += ["core_loss_extrapolated"] if freq > 60 else []
    codes += ["flux_high"] if 1.1 * flux > 1.6 else []
    for w in ws[1:]:
        k, us = w["label"][1:], w["wantedV"]
        if not w["reachable"]:
            codes.append("voltage_unreachable_" + k)
        elif not 0.95 * us <= w["loadV"] <= 1.05 * us:
            codes.append("voltage_coarse_" + k)
        elif w["calculationLoadV"] < 0.95 * us:
            codes.append("voltage_low_" + k)
        elif w["calculationLoadV"] > 1.05 * us:
            codes.append("voltage_high_" + k)
    if f["efficiency"] < v["Koef"] - 0.05:
        codes.append("efficiency_optimistic")
    codes += insulation_codes(ws, up, a)
    # The magnetising inductance that draws the RMS magnetising current at Up; without a curve
    # mu0 mu_eff Np^2 A/l with mu_eff 1900.
    magnetising_h = (up / (2 * math.pi * freq * im) if im else
                     MU0 * 1900 * p["turnsToWind"] ** 2 * net * 1e-4 / (6 * t / 1000))
    fuse, shorts = short_circuits(ws, up, freq, t / 2, a, magnetising_h, core_loss)
    if fuse is not None:
        f["safety.primaryFuseA"] = fuse
    worst = max(shorts, key=lambda sc: sc["primaryA"])
    f["safety.shortCircuitVoltagePct"] = worst["voltagePct"]
    f["safety.shortCircuitPrimaryA"] = worst["primaryA"]
    for sc in shorts:
        for key in ("leakageH", "voltagePct", "primaryA", "secondaryA", "secondaryFuseA",
                    "secondaryFuseS"):
            if key in sc:
                f[sc["label"] + ".shortCircuit." + key] = sc[key]
        if sc.get("primaryFuseSlow"):
            codes.append("primary_fuse_slow_" + sc["label"][1:])
    f["verdicts"] = " ".join(codes)
    heat = dict(copper=copper, core=core_loss, surface=surface, path=6 * t)
    return f, ws, heat


CASES = [
    ("24 V 2 A on EI-84 28 x 28 does not fit", ["Us1=24", "Is1=2", "A=2.8", "B=2.8"], []),
    ("18 V 2.5 A on EI-84 28 x 28", ["Us1=18", "Is1=2.5", "A=2.8", "B=2.8"], []),
    ("four secondaries on EI-84 28 x 32",
     ["Up=230", "Us1=12", "Is1=1.5", "Us2=24", "Is2=0.5", "Us3=6.3", "Is3=3.0", "Us4=5",
      "Is4=0.2", "A=2.80", "B=3.20"], []),
    ("every assumption changed", ["Us1=24", "Is1=2", "A=2.8", "B=2.8"],
     ["wireGrade=2", "steel=M800-50A", "bobbinWall=1.5", "layerInsulation=0.1",
      "windingInsulation=0.5", "windingTemperatureC=100", "steelDensityKgPerDm3=7.8",
      "stackingFactor=0.9", "buildFactor=1.5", "windingStyle=random", "packing=0.6",
      "jointGapMm=0.05"]),
    ("a lamination outside the series fits", ["Us1=12", "Is1=2", "A=2.75", "B=2.5"], []),
    ("a real 10 VA core below the rule of thumb, random-wound primary",
     ["Up=230", "Us1=12.5", "Is1=0.8", "A=1.60", "B=1.58"], []),
    ("2.8 VA on EI-30 at 1.3 T", ["Bmax=1.3", "Up=230", "Us1=9", "Is1=0.31", "A=1.00", "B=2.30"],
     []),
    ("iron loss dominates", ["Bmax=2", "Us1=12", "Is1=1", "A=2.8", "B=6"], ["steel=M800-50A"]),
    ("a short of S2 clears no fuse: 8 A, past the series, and under 2.1 x the primary's",
     ["Up=230", "Us1=48", "Is1=6", "Us2=2", "Is2=8", "A=4", "B=5"], []),
    ("split bobbin, four secondaries",
     ["Up=230", "Us1=12", "Is1=1.5", "Us2=24", "Is2=0.5", "Us3=6.3", "Is3=3.0", "Us4=5",
      "Is4=0.2", "A=2.80", "B=3.20"], ["bobbin=split"]),
    ("split bobbin, the primary's chamber 0.4 of the length, a 2 mm partition",
     ["Us1=18", "Is1=2.5", "A=2.8", "B=2.8"],
     ["bobbin=split", "primaryShare=0.4", "partitionMm=2", "windingStyle=random"]),
    ("a 60 V secondary behind too short a creepage and a thin barrier",
     ["Us1=60", "Is1=0.5", "A=2.8", "B=2.8"], ["creepageMm=3", "barrierLayers=2"]),
    ("a 120 V mains, material group I: 2.5 mm of creepage is enough",
     ["Up=120", "Us1=12", "Is1=2", "A=2.8", "B=2.8"],
     ["creepageMm=2.5", "materialGroup=I", "barrierLayers=1", "tapeMm=0.4"]),
    ("a 400 V primary beyond the table's rows", ["Up=400", "Us1=60", "Is1=1", "A=2.8", "B=3.2"],
     []),
    ("class F in 25 C air, a steeper gradient",
     ["Up=230", "Us1=12", "Is1=1.5", "Us2=24", "Is2=0.5", "Us3=6.3", "Is3=3.0", "Us4=5",
      "Is4=0.2", "A=2.80", "B=3.20"], ["insulationClass=F", "ambientC=25", "windingGradientK=8"]),
    ("too hot at the class limit: the copper", ["Gp=3.5", "Gs=3.5", "Us1=12", "Is1=3", "A=2",
                                                 "B=2.5"], ["insulationClass=A"]),
]


def highest(steps, settings, label):
    """The highest load voltage secondary `label` reaches with any turns, by trying every N, at
    the fixed winding temperature the settings give."""
    a = assumptions(settings)
    _, ws = model(steps, settings)
    k = next(i for i, w in enumerate(ws) if w["label"] == label)
    v, _ = calculation(steps)
    t, b = 10 * v["A"], 10 * v["B"]
    length = 1.5 * t - 2 * a["bobbinWall"]
    return max((load_voltage(ws, k, n, v["Up"], t, b, length, a), n) for n in range(1, 5000))


# Secondaries that no number of turns brings to their voltage, with their highest.
TOPS = [("just beyond reach", ["Bmax=1", "Up=230", "Us1=6.3", "Is1=0.8", "A=0.82", "B=1.57"],
         ["windingStyle=layered", "windingTemperatureC=75"], "S1")]


# trafo-calc's option for each assumption the narrow bands change.
OPTIONS = {"windingStyle": "--winding-style", "testWinding": "--test-winding",
           "keepPrimary": "--keep-primary", "primaryResistance": "--primary-resistance",
           "windingTemperatureC": "--winding-temperature"}


def band(steps, settings):
    """The turns to wind of S1 by a scan over whole turns, on the primary trafo-calc lays (its
    turns, resistance and build: for a kept primary those are the rewind's, not this model's)."""
    args = []
    for s in settings:
        name, value = s.split("=")
        args += [OPTIONS[name], value]
    out = subprocess.run([TRAFO_CALC, "--json", "--check"] + args + steps, check=True,
                         capture_output=True, text=True).stdout
    d = json.loads(out)
    c = d["check"]
    a = dict(DEFAULTS, windingTemperatureC=c["assumptions"]["winding_temperature_C"])
    p, s = c["windings"][0], c["windings"][1]
    up, wanted = float(d["inputs"]["Up"]), float(d["inputs"]["Us1"])
    per_turn = (up - p["current_A"] * p["resistance_ohm"]) / p["turns_to_wind"]
    core = c["core"]
    t, b = core["tongue_mm"], core["stack_mm"]
    # On the default concentric bobbin: less the margins, over the primary and its barrier.
    length = core["winding_length_mm"] - a["creepageMm"]
    inner = 2 * ((t + 2 * a["bobbinWall"]) + (b + 2 * a["bobbinWall"]))
    before = p["build_mm"] + a["barrierLayers"] * a["tapeMm"]
    hot = rho(a, a["windingTemperatureC"])

    def voltage(n):
        w = dict(turnsToWind=n, overall=s["overall_mm"], style=s["winding_style"])
        lay(w, length, a)
        mean_turn = inner + 2 * math.pi * (before + w["build"] / 2)
        r = hot * n * mean_turn / 1000 / (math.pi * s["wire_mm"] ** 2 / 4)
        return n * per_turn - s["current_A"] * r

    best, n = None, 1
    while True:
        v = voltage(n)
        if best is None or abs(v - wanted) < abs(best[1] - wanted):
            best = (n, v)
        if v >= wanted:
            return best
        if v <= 0:
            return None
        n += 1


# Secondaries whose voltage reaches Us only in a narrow band of turns: a dip where a new layer
# starts, or the top of V(N), lies close above Us. V rises along each layer and drops where a new
# one starts, so only a few layers' ends reach Us: doubling steps from the guess (119 turns in the
# first case) went past them.
BANDS = [
    ("only 195, 200 and 205 turns reach 3.491 V; 190 comes closer",
     ["Up=230", "Us1=3.491", "Is1=14.0", "A=1.20", "B=2.40"],
     ["windingTemperatureC=75"]),
    ("a kept primary: only 1792 and 1824 turns reach 12 V; 1760, a layer's end, comes closer",
     ["Up=230", "Us1=12", "Is1=1", "A=2", "B=2.2"],
     ["testWinding=10:1", "keepPrimary=5", "primaryResistance=2361.61",
      "windingTemperatureC=75"]),
    ("random-wound, just below its top", ["Up=230", "Us1=5.11", "Is1=2", "A=1.2", "B=1.2"],
     ["windingStyle=random", "windingTemperatureC=75"]),
    ("random-wound, just above its top", ["Up=230", "Us1=5.12", "Is1=2", "A=1.2", "B=1.2"],
     ["windingStyle=random", "windingTemperatureC=75"]),
]


def twelve(value):
    """A figure to 12 significant digits, as a JSON value: text stays text."""
    return value if isinstance(value, str) else json.loads("%.12g" % value)


def cases():
    """Every case with its figures, as tst_check.cpp reads them."""
    worked = []
    for name, steps, settings in CASES:
        f, _ = model(steps, settings)
        verdicts = f.pop("verdicts").split()
        worked.append(dict(name=name, steps=steps, assumptions=settings,
                           figures={k: twelve(v) for k, v in f.items()}, verdicts=verdicts))
    bands = []
    for name, steps, settings in BANDS:
        found = band(steps, settings)
        bands.append(dict(name=name, steps=steps, assumptions=settings,
                          turns=found[0] if found else 0, loadV=twelve(found[1]) if found else 0))
    about = ("Written by check_model.py --write, never by hand or by the program: the worked "
             "cases and their figures to 12 significant digits, read by tst_check.cpp.")
    return dict(about=about, workedCases=worked, narrowBands=bands)


def write_or_check(path, data, model):
    """--write: `data` to the file at `path` as JSON, each list of texts (steps, assumptions,
    verdicts) on one line; --check: stop unless the file holds just that."""
    text = json.dumps(data, indent=1, ensure_ascii=False)
    text = re.sub(r'\[\n\s*("[^\]]*")\n\s*\]',
                  lambda m: "[" + re.sub(r",\n\s*", ", ", m.group(1)) + "]", text) + "\n"
    if MODE == "--write":
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return
    with open(path, encoding="utf-8") as f:
        if f.read() != text:
            raise SystemExit("%s is not what the model writes now: run %s --write" % (path, model))


def main():
    if MODE:
        write_or_check(CASES_FILE, cases(), "check_model.py")
        return
    for name, steps, settings in BANDS:
        found = band(steps, settings)
        print("%s: %s" % (name, "none" if found is None else "%d turns, %.12g V" % found))
    for name, steps, settings, label in TOPS:
        v, n = highest(steps, settings, label)
        print("%s: %s highest %.12g V at %d turns" % (name, label, v, n))
    for name, steps, settings in CASES:
        f, _ = model(steps, settings)
        print(name)
        print("  steps", " ".join(steps), "|", " ".join(settings))
        for key, value in f.items():
            print("  %s=%s" % (key, value if isinstance(value, str) else "%.12g" % value))


if __name__ == "__main__":
    main()
