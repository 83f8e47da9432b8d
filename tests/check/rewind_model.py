#!/usr/bin/env python3
"""A worked rewind written out from the model of the measured core, the test winding and the kept
primary in docs/check-model.md ("Rewinding a core one has"), on its own: the figures of the worked
case in tests/check/tst_rewind.cpp. Run from the source tree after a build:

    python3 tests/check/rewind_model.py [--write | --check] [build/bin/trafo-calc]

--write writes the worked case's figures to tests/check/data/worked-rewind.json, which
tst_rewind.cpp reads (written by this model only, never by the program or by hand); --check says
whether the file is what --write writes now (make test runs it).

The calculation's texts (Pp and the currents) come from trafo-calc --json; nothing else does. The
case: a salvaged core not in the series, tongue 20, window 14 x 30, stack 22, outer leg and yoke
10 mm; a test winding of 20 turns reading 1.8 V on 230 V mains; the primary kept with a 6 mm
build; two new secondaries, 12 V 0.5 A and 6.3 V 0.8 A; the default assumptions but the
winding temperature, set to 75 °C (the rewind's figures, not the heat balance, are what is
worked here).

Then the rules that decide the rewind's other answers, each case printed with what it gives:
the primary's turns to the nearest whole turn with a half turn up (not Python's round, which
takes a half to the even turn); a kept wire's build compared with the measured one within 1e-6
mm; the worked case's verdicts (fill above 0.9 is "tight"; a kept primary gets no flux_high, no
efficiency_optimistic and no voltage_low/high, but kept_primary_turns when a secondary's turns
to wind are not the calculation's rounded up); a test winding's flux above 2.0 T and a tongue
under 5 mm or a window under 2 mm are implausible; enter_measured's texts are the measured
figure's decimal text moved to cm and rounded to 2 decimals half away from zero.

By hand, the path:
  net area 20·22·0.95 = 418 mm²; turns per volt 20/1.8 = 11.111; flux of the primary as found
  (1.8/20)/(4.44·50·418e-6) = 0.96983 T; primary turns round(230·20/1.8) = round(2555.56) = 2556.
  Every winding lies between margins of 2.5 mm (the default creepage, 5 mm), 30 - 2 - 5 = 23 mm
  long. Kept primary: 0.06 A (Pp 13.80 / 230); the thickest wire whose 2556 turns fit in 6 mm:
  0.200 mm (overall 0.226, random as below 0.25 mm) takes 2556·0.226²/(23·0.8) = 7.10 mm, too
  much; 0.180 mm (0.204) takes 5.78 mm: so 0.180 mm, the build stays the measured 6 mm, its middle
  3 mm deep, mean turn 2·(22 + 24) + 2π·3 = 110.85 mm, 283.3 m, R(75 °C) = 233.5 Ω. Over it the
  barrier, 3 × 0.05 mm.
  Secondaries by their current at 2.5 A/mm²: 0.505 -> 0.560 mm, 0.638 -> 0.710 mm, layered.
  Their turns found by scanning whole turns for the load voltage nearest Us, S1 then S2 (S2's
  mean turn depends on S1's build), each voltage (230 - 0.06·R_p)·N/2556 - I·R(N).
  Steel: lamination 68 x 50 less two 14 x 30 windows = 2560 mm², mass 2560·22·0.95·7.65e-6 kg;
  flux 230/(4.44·50·2556·418e-6); loss 4.00·(B/1.5)²·mass·1.2; surface of the 68 x 50 x
  (22 + 2·build) box; rise 450·(P/S)^0.826 plus the windings' gradient, 5 K.
"""

import csv
import json
from decimal import ROUND_HALF_UP, Decimal
import math
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "check", "data")
MODE = sys.argv[1] if len(sys.argv) > 1 and sys.argv[1] in ("--write", "--check") else None
ARGS = sys.argv[2:] if MODE else sys.argv[1:]
TRAFO_CALC = ARGS[0] if ARGS else os.path.join(HERE, "..", "..", "build", "bin", "trafo-calc")
FIGURES_FILE = os.path.join(HERE, "data", "worked-rewind.json")

with open(os.path.join(DATA, "winding-wire.csv")) as f:
    WIRE = [(float(r["nominal_mm"]), float(r["grade1_max_overall_mm"]))
            for r in csv.DictReader(line for line in f if not line.startswith("#"))]

STEPS = ["Up=230", "Us1=12", "Is1=0.5", "Us2=6.3", "Is2=0.8", "A=2", "B=2.2"]
T, WW, WH, S, LEG, YOKE = 20.0, 14.0, 30.0, 22.0, 10.0, 10.0
TEST_N, TEST_V, KEPT_BUILD = 20.0, 1.8, 6.0
WALL, LAYER_INS, WINDING_INS, PACKING, STACKING = 1.0, 0.05, 0.30, 0.80, 0.95
# The default concentric bobbin: margins of half the creepage at each end of every winding, the
# kept primary laid (for its wire) as any other; the barrier's three layers of tape over it.
CREEPAGE, BARRIER = 5.0, 3 * 0.05
RHO = (1 / 58) * (1 + 0.00393 * (75 - 20))
LENGTH = WH - 2 * WALL - CREEPAGE

out = json.loads(subprocess.run([TRAFO_CALC, "--json"] + STEPS, check=True, capture_output=True,
                                text=True).stdout)
texts = {k: float(v) for k, v in {**out["inputs"], **out["results"]}.items()}
up, freq = texts["Up"], texts["Freq"]


def build_of(n, overall, nominal):
    if nominal < 0.25:  # random
        return n * overall ** 2 / (LENGTH * PACKING)
    per = math.floor(LENGTH / overall + 1e-9)
    layers = -(-n // per)
    return layers * overall + (layers - 1) * LAYER_INS


def wire_for(current, density):
    d = math.sqrt(4 * current / (math.pi * density))
    return next(w for w in WIRE if w[0] >= d)


BUILD_TOLERANCE = 1e-6  # mm


def primary_turns(n, v):
    return max(1, math.floor(up * n / v + 0.5))


def fits(build, measured):
    return build <= measured + BUILD_TOLERANCE


net_mm2 = T * S * STACKING
test_flux = (TEST_V / TEST_N) / (4.44 * freq * net_mm2 * 1e-6)
np_ = primary_turns(TEST_N, TEST_V)
ip = texts["Pp"] / up

# The kept primary's wire: the thickest whose turns fit in the measured build.
p_wire = next(w for w in reversed(WIRE) if fits(build_of(np_, w[1], w[0]), KEPT_BUILD))
inner = 2 * ((T + 2 * WALL) + (S + 2 * WALL))


def resistance(n, depth_middle, nominal):
    return RHO * n * (inner + 2 * math.pi * depth_middle) / 1000 / (math.pi * nominal ** 2 / 4)


rp = resistance(np_, KEPT_BUILD / 2, p_wire[0])
loaded_per_turn = (up - ip * rp) / np_

secondaries = []
depth = KEPT_BUILD + BARRIER
for k, (us, i) in enumerate([(texts["Us1"], texts["Is1"]), (texts["Us2"], texts["Is2"])]):
    nominal, overall = wire_for(i, texts["Gs"])
    best = None
    for n in range(1, 2000):
        b = build_of(n, overall, nominal)
        v = loaded_per_turn * n - i * resistance(n, depth + b / 2, nominal)
        if best is None or abs(v - us) < abs(best[1] - us):
            best = (n, v, b)
    n, v, b = best
    r = resistance(n, depth + b / 2, nominal)
    secondaries.append(dict(turns=n, wire=nominal, build=b, R=r, loss=i * i * r, V0=up * n / np_,
                            V=v, I=i, Us=us))
    depth += b + WINDING_INS

total_build = WALL + depth
fill = total_build / WW
flux = up / (4.44 * freq * np_ * net_mm2 * 1e-6)
width, height = T + 2 * (WW + LEG), WH + 2 * YOKE
mass = (width * height - 2 * WW * WH) * S * STACKING * 7.65e-6
core_loss = 4.00 * (flux / 1.5) ** 2 * (freq / 50) ** 1.3 * mass * 1.2
copper = ip * ip * rp + sum(s["loss"] for s in secondaries)
n_cm, h_cm, d_cm = width / 10, height / 10, (S + 2 * total_build) / 10
surface = 2 * (n_cm * h_cm + n_cm * d_cm + h_cm * d_cm)
GRADIENT_K = 5  # the windings' average above their surface
rise = 450 * ((copper + core_loss) / surface) ** 0.826 + GRADIENT_K
output = sum(s["Us"] * s["I"] for s in secondaries)


FIGURES = {}


def show(name, value):
    """A figure of the worked case, to 12 significant digits."""
    FIGURES[name] = json.loads("%.12g" % value)
    if not MODE:
        print(f'"{name}={value:.12g}",')


show("turnsPerVolt", TEST_N / TEST_V)
show("testFluxT", test_flux)
show("P.turns", np_)
show("P.wire", p_wire[0])
show("P.resistanceOhm", rp)
for k, s in enumerate(secondaries, 1):
    show(f"S{k}.turnsToWind", s["turns"])
    show(f"S{k}.wire", s["wire"])
    show(f"S{k}.build", s["build"])
    show(f"S{k}.resistanceOhm", s["R"])
    show(f"S{k}.noLoadV", s["V0"])
    show(f"S{k}.loadV", s["V"])
show("build", total_build)
show("fill", fill)
show("fluxT", flux)
show("massKg", mass)
show("coreLossW", core_loss)
show("copperLossW", copper)
show("efficiency", output / (output + copper + core_loss))
show("temperatureRiseK", rise)

# The worked case's verdicts, in their order.
codes = ["tight" if 0.9 < fill <= 1.0 else ("fits" if fill <= 0.9 else "does_not_fit")]
calculation_turns = [math.ceil(texts["BrNS1"]), math.ceil(texts["BrNS2"])]
if any(s["turns"] != n for s, n in zip(secondaries, calculation_turns)):
    codes.append("kept_primary_turns")
codes.append("isolation_unknown")  # a kept primary's insulation is not known
if MODE:
    ABOUT = ("Written by rewind_model.py --write, never by hand or by the program: the worked "
             "rewind's figures to 12 significant digits, read by tst_rewind.cpp.")
    sys.path.insert(0, HERE)
    import check_model  # noqa: E402  the writer of the tests' data files, not its model

    check_model.write_or_check(FIGURES_FILE, dict(about=ABOUT, steps=STEPS, figures=FIGURES),
                               "rewind_model.py")
    sys.exit(0)
print("verdicts:", " ".join(codes))

# A kept primary of 2 test turns reading 1 V on the same bobbin (23 mm between the margins): 460
# turns.
for build in (6.484, 6.483):
    turns = primary_turns(2, 1)
    wire = next(w for w in reversed(WIRE) if fits(build_of(turns, w[1], w[0]), build))
    print(f"kept {turns} turns in {build} mm: wire {wire[0]:g}")
print("half turn: Up*N/V = 57.5 gives", max(1, math.floor(57.5 + 0.5)))

# Plausibility on the worked core.
for n, v in ((20, 500), (TEST_N, TEST_V)):
    flux = (v / n) / (4.44 * freq * net_mm2 * 1e-6)
    print(f"test winding {n:g}:{v:g}: {flux:.2f} T", "implausible" if flux > 2.0 else "plausible")
for core in ((2.5, 1.25, 3.75), (20, 0.5, 30), (4.99, 14, 30), (5, 2, 30)):
    t, ww, wh = core
    print("core", core, "implausible" if t < 5 or ww < 2 or wh < 2 else "plausible")

# enter_measured: the figure in mm as typed, in cm, 2 decimals, a tie half away from zero.
for mm in ("12.25", "12.35", "12.45", "0.125", "125"):
    print("enter_measured", mm, "mm:", (Decimal(mm) / 10).quantize(Decimal("0.01"), ROUND_HALF_UP))
