#!/usr/bin/env python3
"""What a core can deliver, found a second time for tests/check/tst_rating.cpp, by a search of
its own over the check's model as check_model.py writes it out. Run from the source tree after a
build:

    python3 tests/check/rating_model.py [build/bin/trafo-calc]

The choices are the README's: Bmax from the highest (4 decimals) that keeps 1.1 times the flux
within 1.6 T down to 0.5 T in steps of 5 %, and Gp = Gs = J from 2.0 to 3.5 A/mm² in 0.1. Here
every one of them is tried at the best output so far and, when within the limits there, searched:
the output doubled while the design stays within them, then bisected to 0.02 %; the rating is the
best of all. (The program instead takes for each Bmax only the thickest wires that fit.)
The calculation's turns come from trafo-calc, run once per Bmax at a small current (the turns
depend on Freq, A, B and Bmax only); its Ps and Pp are rounded here to their 2 decimals from the
currents the program enters (6 decimals).
"""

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
    v["Gp"] = v["Gs"] = CHOICE["J"]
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
            if n != w["turnsToWind"]:
                w["turnsToWind"] = n
                changed = True
        if not changed:
            return
    raise ValueError("the turns do not settle")


cm.wind = wind
# No rating limit asks for the magnetising current, the model's slowest figure.
cm.magnetising = lambda *args, **kwargs: None


def evaluate(steps, settings, bmax, J, output):
    entered = dict(s.split("=") for s in steps)
    us = [float(entered.get("Us%d" % k, 0)) for k in range(1, 5)]
    Is = [float(entered.get("Is%d" % k, 0)) if us[k - 1] > 0 else 0 for k in range(1, 5)]
    if not any(Is):
        Is = [1.0 if u > 0 else 0 for u in us]
    va = sum(u * i for u, i in zip(us, Is))
    CHOICE.update(bmax=bmax, J=J, currents=[output * i / va for i in Is])
    try:
        f, ws = cm.model(steps, settings)
    except (StopIteration, ValueError, ZeroDivisionError, TypeError):
        return None  # a wire beyond the table, a bobbin that holds no turn
    return f, ws


def within(result, max_rise, counting_flux=True):
    if result is None:
        return False
    f, ws = result
    voltages = all(0.95 * w["wantedV"] <= w["loadV"] <= 1.05 * w["wantedV"] for w in ws[1:])
    return (f["fill"] <= 1 and f["temperatureRiseK"] <= max_rise and voltages and
            (not counting_flux or f["core.fluxMainsPlus10T"] <= 1.6))


def largest(steps, settings, bmax, J, max_rise, beat):
    """The largest output within the limits for this choice, when it is above `beat` (the output
    is monotone in each choice: a choice not within at `beat` is not searched)."""
    ok = lambda p: within(evaluate(steps, settings, bmax, J, p), max_rise)
    if beat > 0 and not ok(beat):
        return 0
    lo, hi = 0.0, max(beat, 1.0)
    while hi < 1e7 and ok(hi):
        lo, hi = hi, hi * 2
    if lo == 0:
        return 0
    while hi / lo > 1.0002:
        mid = math.sqrt(lo * hi)
        lo, hi = (mid, hi) if ok(mid) else (lo, mid)
    return lo


def rate(steps, settings, max_rise):
    flux = lambda n: evaluate(steps, settings, n / 1e4, 2.7, 1)[0]["core.fluxMainsPlus10T"]
    lo, hi = 5000, 20000
    while hi - lo > 1:
        mid = (lo + hi) // 2
        lo, hi = (mid, hi) if flux(mid) <= 1.6 else (lo, mid)
    top = lo / 1e4
    bmaxes, b = [], top
    while b >= 0.5:
        bmaxes.append(math.floor(b * 1e4) / 1e4)
        b *= 0.95
    densities = [round(2.0 + 0.1 * k, 1) for k in range(16)]
    output, bmax, J = 0, None, None
    for b in bmaxes:
        for j in densities:
            p = largest(steps, settings, b, j, max_rise, output * 1.0002)
            if p > output:
                output, bmax, J = p, b, j
    probe = output * 1.02
    if bmax == bmaxes[0] and any(
            within(evaluate(steps, settings, round(min(2.0, bmax / 0.95), 4), j, probe),
                   max_rise, False) for j in densities):
        limit = "flux"
    else:
        r = evaluate(steps, settings, bmax, 3.5, probe)
        limit = "window" if r is None or r[0]["fill"] > 1 else "temperature"
    f, ws = evaluate(steps, settings, bmax, J, output)
    return output, bmax, J, limit, f


CASES = [
    ("M800-50A, 12 V on EI-84 28 x 60", ["Us1=12", "Is1=1", "A=2.8", "B=6"], ["steel=M800-50A"],
     50),
    ("12 V on EI-84 28 x 28", ["Up=230", "Us1=12", "Is1=1", "A=2.8", "B=2.8"], [], 50),
    ("a real 10 VA core, 230 V / 12.5 V", ["Up=230", "Us1=12.5", "Is1=0.8", "A=1.60", "B=1.58"],
     [], 50),
    ("four secondaries on EI-84 28 x 32",
     ["Up=230", "Us1=12", "Is1=1.5", "Us2=24", "Is2=0.5", "Us3=6.3", "Is3=3.0", "Us4=5",
      "Is4=0.2", "A=2.80", "B=3.20"], [], 50),
]


def main():
    for name, steps, settings, max_rise in CASES:
        output, bmax, J, limit, f = rate(steps, settings, max_rise)
        print(name)
        print("  output_VA=%.6g Bmax=%.4f J=%.1f limited_by=%s fill=%.4f rise=%.3f flux=%.4f" %
              (output, bmax, J, limit, f["fill"], f["temperatureRiseK"], f["core.fluxT"]))


if __name__ == "__main__":
    main()
