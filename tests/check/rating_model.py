#!/usr/bin/env python3
"""What a core can deliver, found a second time for tests/check/tst_rating.cpp, by a search of
its own over the check's model as check_model.py writes it out. Run from the source tree after a
build:

    python3 tests/check/rating_model.py [build/bin/trafo-calc [free | applicable]]
    python3 tests/check/rating_model.py --write | --check [build/bin/trafo-calc]

--write writes the worked ratings to tests/check/data/worked-ratings.json, which tst_rating.cpp
reads (written by this model only, never by the program or by hand); --check says whether the
file is what --write writes now (make test runs it).

Sound as docs/check-model.md says ("The model", check::Sound): fill at most 0.90 (fits "yes"), the
windings' rise at 1.06 x Up within the limit (by default the insulation class's limit less the
ambient), 1.1 times the flux within 1.6 T, every secondary within 5 % of its Us under
load and its no-load voltage over its voltage under load within the makers' figure for the output
("The no-load rise": the points of check/data/no-load-voltage-ratio.csv, linear in the logarithm
of the output between them, the end points' beyond). The choices are those of docs/check-model.md ("What the core can deliver"): Bmax from the
highest (4 decimals) that keeps 1.1 times the flux within 1.6 T down to 0.5 T in steps of 5 %, and
Gp and Gs each from 1.0 to 10.0 A/mm² in 0.1 for the free rating; for the applicable one Gp and Gs
from 2.0 to 3.5 (the main window's ranges) and each current its share of the output rounded down
to 0.1 A (none below it), the output then the sum of Us times those currents.
Here every Bmax is tried at the best output so far and, when some choice is within the limits
there, searched: the output doubled while one is, then bisected to 0.02 %; at each output every
pair of the two groups' wires that some Gp and Gs give is judged (each pair once: the same wires
are the same design), with no order assumed among them. (The program walks the pairs from the
thickest wires that fit and stops a few Bmax steps past its best.)
The calculation's turns come from trafo-calc, run once per Bmax at a small current (the turns
depend on Freq, A, B and Bmax only); its Ps and Pp are rounded here to their 2 decimals from the
currents the program enters (6 decimals).
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_model as cm  # noqa: E402

CHOICE = {}
RUNS = {}


def calculation(steps):
    """check_model's calculation for the choice in CHOICE: the turns from trafo-calc."""
    key = (tuple(steps), CHOICE["bmax"])
    if key not in RUNS:
        small = [s for s in steps if not s.startswith("Is")] + ["Is1=0.1",
                                                              "Bmax=%.4f" % CHOICE["bmax"]]
        RUNS[key] = cm.calculation_run(small)
    v = dict(RUNS[key][0])
    ps = 0
    for k in range(1, 5):
        v["Is%d" % k] = round(CHOICE["currents"][k - 1], 6)
        ps += v["Us%d" % k] * v["Is%d" % k]
    v["Ps"] = round(ps, 2)
    v["Pp"] = round(v["Ps"] / v["Koef"], 2)
    v["Gp"], v["Gs"] = CHOICE["Jp"], CHOICE["Js"]
    return v, False


cm.calculation_run = cm.calculation
cm.calculation = calculation


def wind(ws, up, t, b, length, a):
    """The turns to wind as check_model finds them (each secondary's whole turns closest to its
    Us, round after round until none changes), by bisection on the turns instead of its scan from
    one turn: the load voltage grows with the turns. A voltage not reached at three times the
    calculation's turns cannot be reached."""
    for _ in range(50):
        changed = False
        for k, w in enumerate(ws):
            if k == 0:
                continue
            volts = lambda n: cm.load_voltage(ws, k, n, up, t, b, length, a)
            lo, hi = 1, 3 * w["turns"]
            if not volts(hi) > w["wantedV"]:
                raise ValueError("unreachable")
            if volts(lo) > w["wantedV"]:
                hi = lo
            while hi - lo > 1:
                mid = (lo + hi) // 2
                lo, hi = (lo, mid) if volts(mid) > w["wantedV"] else (mid, hi)
            n = min((lo, hi), key=lambda m: abs(volts(m) - w["wantedV"]))
            w["reachable"] = True
            if n != w["turnsToWind"]:
                w["turnsToWind"] = n
                changed = True
        if not changed:
            return
    raise ValueError("the turns do not settle")


cm.wind = wind
# The magnetising current, the model's slowest figure, summed over fewer points: the heating
# test's primary current needs it to a precision the limits see; no limit reads the no-load
# current, which is left without its loss part.
EXACT_MAGNETISING = cm.magnetising


def magnetising(grade, peak, path_mm, gap_mm, share, turns, loss_current=None, points=None):
    return EXACT_MAGNETISING(grade, peak, path_mm, gap_mm, share, turns, None, 20000)


cm.magnetising = magnetising


RATIO_POINTS = [(float(r["output_VA"]), float(r["no_load_ratio"]))
                for r in cm.rows("no-load-voltage-ratio.csv")]


RATIO = {"set": None}  # the limit set (maxNoLoadVoltageRatio=F among the settings), or the makers'


def ratio_limit(output):
    """The no-load voltage ratio limit at `output` VA: the one set, else the makers'."""
    if RATIO["set"] is not None:
        return RATIO["set"]
    if output <= RATIO_POINTS[0][0]:
        return RATIO_POINTS[0][1]
    for (va0, r0), (va1, r1) in zip(RATIO_POINTS, RATIO_POINTS[1:]):
        if output < va1:
            return r0 + (r1 - r0) * math.log(output / va0) / math.log(va1 / va0)
    return RATIO_POINTS[-1][1]


def ratios(result):
    """The largest secondary's no-load over load voltage, and the limit at the design's output."""
    _, ws = result
    output = sum(w["wantedV"] * w["current"] for w in ws[1:])
    return max(w["noLoadV"] / w["loadV"] for w in ws[1:]), ratio_limit(output)


def ratio_within(result):
    ratio, limit = ratios(result)
    return ratio <= limit


FREE_DENSITIES = [round(0.1 * k, 1) for k in range(10, 101)]
FIELD_DENSITIES = [round(0.1 * k, 1) for k in range(20, 36)]
KIND = {"applicable": False}
FILL_YES = 0.90


def densities():
    return FIELD_DENSITIES if KIND["applicable"] else FREE_DENSITIES


def shares(steps, output):
    entered = dict(s.split("=") for s in steps)
    us = [float(entered.get("Us%d" % k, 0)) for k in range(1, 5)]
    Is = [float(entered.get("Is%d" % k, 0)) if us[k - 1] > 0 else 0 for k in range(1, 5)]
    if not any(Is):
        Is = [1.0 if u > 0 else 0 for u in us]
    va = sum(u * i for u, i in zip(us, Is))
    return [output * i / va for i in Is]


def currents(steps, output):
    """The currents entered at `output`; for the applicable rating rounded down to a tenth, or
    None when one rounds to none."""
    exact = shares(steps, output)
    if not KIND["applicable"]:
        return exact
    kept = [math.floor(i * 10 + 1e-9) / 10 for i in exact]
    if any(i > 0 and k == 0 for i, k in zip(exact, kept)):
        return None
    return kept


def delivered(steps, output):
    entered = dict(s.split("=") for s in steps)
    return sum(float(entered.get("Us%d" % k, 0)) * i
               for k, i in zip(range(1, 5), currents(steps, output)))


def core_too_small(steps):
    """The calculation's rule for the currents in CHOICE: Susv = A B below Smin = sqrt(Pp), each
    as written at 2 decimals; the main window would then keep an earlier core's turns."""
    v, _ = calculation(steps)
    return round(v["A"] * v["B"], 2) < round(math.sqrt(v["Pp"]), 2)


def evaluate(steps, settings, bmax, Jp, Js, output):
    if currents(steps, output) is None:
        return None
    CHOICE.update(bmax=bmax, Jp=Jp, Js=Js, currents=currents(steps, output))
    if KIND["applicable"] and core_too_small(steps):
        return None
    try:
        f, ws = cm.model(steps, settings)
    except (StopIteration, ValueError, ZeroDivisionError, TypeError):
        return None  # a wire beyond the table, a bobbin that holds no turn
    return f, ws


def wire(current, J):
    return next((r[0] for r in cm.WIRE if r[0] >= math.sqrt(4 * current / (math.pi * J))), None)


def pairs(steps, settings, bmax, output):
    """One (Gp, Gs) for each distinct pair of the primary's and the secondaries' wires."""
    if currents(steps, output) is None:
        return []
    CHOICE.update(bmax=bmax, Jp=1, Js=1, currents=currents(steps, output))
    v, _ = calculation(steps)
    primary = v["Pp"] / v["Up"]
    secondaries = [v["Is%d" % k] for k in range(1, 5) if v["Us%d" % k] > 0 and v["Is%d" % k] > 0]
    ps, ss = {}, {}
    for J in densities():
        ps.setdefault(wire(primary, J), J)
        ss.setdefault(tuple(wire(i, J) for i in secondaries), J)
    ps.pop(None, None)
    ss = {k: J for k, J in ss.items() if None not in k}
    return [(jp, js) for jp in ps.values() for js in ss.values()]


def rise_limit(settings, max_rise):
    """The rise allowed at 1.06 x Up: `max_rise`, or for None the class's limit less the
    ambient."""
    if max_rise is not None:
        return max_rise
    a = cm.assumptions(settings)
    return cm.LIMITS[a["insulationClass"]] - a["ambientC"]


def within(result, max_rise, counting_flux=True):
    if result is None:
        return False
    f, ws = result
    voltages = all(0.95 * w["wantedV"] <= w["loadV"] <= 1.05 * w["wantedV"] for w in ws[1:])
    return (f["fill"] <= FILL_YES and f["safety.heatingTestRiseK"] <= max_rise and voltages and
            ratio_within(result) and (not counting_flux or f["core.fluxMainsPlus10T"] <= 1.6))


def any_within(steps, settings, bmax, output, max_rise, counting_flux=True):
    for jp, js in pairs(steps, settings, bmax, output):
        if within(evaluate(steps, settings, bmax, jp, js, output), max_rise, counting_flux):
            return jp, js
    return None


def rate(steps, settings, max_rise, applicable=False):
    ratio = [float(x.split("=")[1]) for x in settings if x.startswith("maxNoLoadVoltageRatio=")]
    RATIO["set"] = ratio[0] if ratio else None
    settings = [x for x in settings if not x.startswith("maxNoLoadVoltageRatio=")]
    max_rise = rise_limit(settings, max_rise)
    KIND["applicable"] = False  # the flux does not depend on the output: judged at 1 VA
    flux = lambda n: evaluate(steps, settings, n / 1e4, 5.0, 5.0, 1)[0]["core.fluxMainsPlus10T"]
    lo, hi = 5000, 20000
    while hi - lo > 1:
        mid = (lo + hi) // 2
        lo, hi = (mid, hi) if flux(mid) <= 1.6 else (lo, mid)
    top = lo / 1e4
    bmaxes, b = [], top
    while b >= 0.5:
        bmaxes.append(math.floor(b * 1e4) / 1e4)
        b *= 0.95
    KIND["applicable"] = applicable
    ok = lambda b, p: any_within(steps, settings, b, p, max_rise) is not None
    # From 1 VA; the applicable rating from the output at which every current is 0.1 A.
    least = 1.0
    if applicable:
        least = max(0.1 / (i / 1.0) for i in shares(steps, 1.0) if i > 0)
    output, bmax = 0, None
    for b in bmaxes:
        if output > 0 and not ok(b, output * 1.0002):
            continue
        lo, hi = 0.0, max(output * 1.0002, least)
        while hi < 1e7 and ok(b, hi):
            lo, hi = hi, hi * 2
        if lo == 0:
            continue
        while hi / lo > 1.0002:
            mid = math.sqrt(lo * hi)
            lo, hi = (mid, hi) if ok(b, mid) else (lo, mid)
        output, bmax = lo, b
    jp, js = any_within(steps, settings, bmax, output, max_rise)
    f, ws = evaluate(steps, settings, bmax, jp, js, output)
    probe = output * 1.02
    results = [evaluate(steps, settings, bmax, p, s, probe)
               for p, s in pairs(steps, settings, bmax, probe)]
    CHOICE.update(currents=currents(steps, probe))
    ratio, ratio_most = ratios((f, ws))
    # Each limit's share left at the rated design; the first within the probe's 2 % is the one
    # it stands at (the rise and the ratio, which follow the output, before the fill).
    margin = {"temperature": 1 - f["safety.heatingTestRiseK"] / max_rise,
              "regulation": 1 - (ratio - 1) / (ratio_most - 1),
              "window": 1 - f["fill"] / FILL_YES}
    edge = [name for name in margin if margin[name] <= 0.02]
    if applicable and core_too_small(steps):
        limit = "core_area"
    elif edge:
        limit = edge[0]
    elif bmax == bmaxes[0] and any_within(steps, settings, round(min(2.0, bmax / 0.95), 4), probe,
                                        max_rise, False):
        limit = "flux"
    elif all(r is None or r[0]["fill"] > FILL_YES for r in results):
        limit = "window"
    else:
        # The heat or the no-load ratio when it alone stops every pair; when both do, or neither,
        # the limit the rated design is nearest to.
        alone = [name for name, stops in (
            ("temperature", all(r is not None and r[0]["safety.heatingTestRiseK"] > max_rise
                                for r in results)),
            ("regulation", all(r is not None and not ratio_within(r) for r in results)))
            if stops] or list(margin)
        limit = min(alone, key=lambda name: margin[name])
    return delivered(steps, output), bmax, jp, js, limit, f, ws


RATINGS_FILE = os.path.join(cm.HERE, "data", "worked-ratings.json")

# The free ratings: name, steps, assumptions (the steel, the bobbin, the ambient), the rise
# allowed (None: the class B limit less the 40 C ambient, 80 K at 1.06 x Up).
CASES = [
    # In 60 °C air, 60 K at 1.06 x Up: the iron loss keeps Bmax below the 1.3828 T the flux allows,
    # and the heat stops the output well inside the window.
    ("M800-50A in 60 C air, 12 V on EI-84 28 x 60", ["Us1=12", "Is1=1", "A=2.8", "B=6"],
     ["steel=M800-50A", "ambientC=60"], None),
    ("12 V on EI-84 28 x 28", ["Up=230", "Us1=12", "Is1=1", "A=2.8", "B=2.8"], [], None),
    ("a real 10 VA core, 230 V / 12.5 V", ["Up=230", "Us1=12.5", "Is1=0.8", "A=1.60", "B=1.58"],
     [], None),
    ("four secondaries on EI-84 28 x 32",
     ["Up=230", "Us1=12", "Is1=1.5", "Us2=24", "Is2=0.5", "Us3=6.3", "Is3=3.0", "Us4=5",
      "Is4=0.2", "A=2.80", "B=3.20"], [], None),
    # The makers' end points: 2.8 VA on EI-30 and 36 VA on EI-66, both with a 23 mm stack, small
    # safety transformers on two-chamber bobbins; on EI-30 the no-load voltage ratio stands at the
    # makers' limit, on EI-66 below it.
    ("EI-30 23 mm, 230 V / 12 V, split bobbin", ["Up=230", "Us1=12", "A=1.00", "B=2.30"],
     ["bobbin=split"], None),
    ("EI-66 23 mm, 230 V / 12 V, split bobbin", ["Up=230", "Us1=12", "A=2.20", "B=2.30"],
     ["bobbin=split"], None),
    ("EI-66 23 mm, 230 V / 12 V", ["Up=230", "Us1=12", "A=2.20", "B=2.30"], [], None),
]


APPLICABLE_CASES = [
    # The free rating needs Gp 6.1 here; at 3.5 A/mm² the primary's wire fills the window first.
    ("12 V 2 A on EI-75 2.50 x 3.13", ["Up=230", "Us1=12", "Is1=2", "A=2.50", "B=3.13"], [], None),
    ("12 V on EI-84 28 x 28", ["Up=230", "Us1=12", "Is1=1", "A=2.8", "B=2.8"], [], None),
    ("four secondaries on EI-84 28 x 32",
     ["Up=230", "Us1=12", "Is1=1.5", "Us2=24", "Is2=0.5", "Us3=6.3", "Is3=3.0", "Us4=5",
      "Is4=0.2", "A=2.80", "B=3.20"], [], None),
    # Within the fields the ratio stops the output before the rise does, at the Bmax
    # the flux allows.
    ("M800-50A, 12 V on EI-84 28 x 60, no-load voltage ratio 1.045",
     ["Us1=12", "Is1=1", "A=2.8", "B=6"], ["steel=M800-50A", "maxNoLoadVoltageRatio=1.045"], None),
    # One tenth of an ampere, the least the field holds; between margins EI-30's window holds none.
    ("EI-30 23 mm, 230 V / 12 V, split bobbin", ["Up=230", "Us1=12", "A=1.00", "B=2.30"],
     ["bobbin=split"], None),
    ("12 V 2 A, 18 V 1 A on EI-75 2.50 x 3.13",
     ["Up=230", "Us1=12", "Is1=2", "Us2=18", "Is2=1", "A=2.50", "B=3.13"], [], None),
]


def written(cases, applicable):
    """The ratings of `cases` as tst_rating.cpp reads them."""
    out = []
    for name, steps, settings, max_rise in cases:
        assert max_rise is None
        output, bmax, _, _, limit, _, _ = rate(steps, settings, max_rise, applicable)
        out.append(dict(name=name, steps=steps, assumptions=settings,
                        outputVA=json.loads("%.6g" % output), bmax=json.loads("%.4f" % bmax),
                        limitedBy=limit))
    return out


def ratings():
    about = ("Written by rating_model.py --write, never by hand or by the program: the worked "
             "ratings (output to 6 significant digits, Bmax to 4 decimals; the assumptions each "
             "names as NAME=TEXT, the defaults for the rest), read by tst_rating.cpp.")
    return dict(about=about, free=written(CASES, False),
                applicable=written(APPLICABLE_CASES, True))


def show(name, rated):
    output, bmax, jp, js, limit, f, _ = rated
    print(name)
    print("  output_VA=%.6g Bmax=%.4f Gp=%.1f Gs=%.1f limited_by=%s fill=%.4f rise=%.3f "
          "test rise=%.3f flux=%.4f" % (output, bmax, jp, js, limit, f["fill"],
                                        f["temperatureRiseK"], f["safety.heatingTestRiseK"],
                                        f["core.fluxT"]))
    print("  no-load ratio %.4f, at most %.4f" % ratios((f, rated[6])))


def main():
    if cm.MODE:
        cm.write_or_check(RATINGS_FILE, ratings(), "rating_model.py")
        return
    which = sys.argv[2] if len(sys.argv) > 2 else "both"
    if which in ("both", "free"):
        for name, steps, settings, max_rise in CASES:
            show(name, rate(steps, settings, max_rise))
    if which in ("both", "applicable"):
        for name, steps, settings, max_rise in APPLICABLE_CASES:
            show("applicable: " + name, rate(steps, settings, max_rise, True))


if __name__ == "__main__":
    main()
