#!/usr/bin/python3
"""Checks a binary STL of pulvane-cli with admesh, a mesh checker that is not ours: closed (no
open edges), no degenerate facets, consistently oriented (none reversed); Z from 0 to the width;
its volume within 0.1% of (outline area - bore area) x width.

Usage: check_stl.py FILE.stl NOMINAL_CONTOUR.txt WIDTH BORE_RADIUS
                    [FLANGE_D FLANGE_H FLANGE_SIDES HUB_D HUB_H SET_SCREW_D]
(BORE_RADIUS 0 for a body without bore). With the parts of a printed pulley (a diameter of 0
leaves one out) the volume adds the flanges and the hub and takes away the set screw's hole, whose
volume is integrated over its section, and must match within 0.2%.
"""
import math
import re
import subprocess
import sys

stl, contour_path, width, bore = sys.argv[1], sys.argv[2], float(sys.argv[3]), float(sys.argv[4])
flange_d, flange_h, sides, hub_d, hub_h, screw_d = (
    [float(v) for v in sys.argv[5:11]] if len(sys.argv) > 5 else [0, 0, 2, 0, 0, 0])


def fail(message):
    print(f"check_stl: {stl}: {message}", file=sys.stderr)
    sys.exit(1)


report = subprocess.run(["admesh", stl], capture_output=True, text=True, check=True).stdout


def number(label):
    found = re.search(re.escape(label) + r"\s*[:=]\s*(-?[0-9.]+)", report)
    if not found:
        fail(f"admesh reports no '{label}'")
    return float(found.group(1))


for label in ("Total disconnected facets", "Degenerate facets", "Facets reversed",
              "Backwards edges", "Normals fixed", "Edges fixed", "Facets removed"):
    if number(label) != 0:
        fail(f"{label}: {number(label)}")
if number("Number of parts") != 1:
    fail(f"{number('Number of parts')} parts")
# Flanges against the teeth, the hub beyond the lower one, or above the teeth with one flange.
low, high = 0.0, width
if flange_d > 0:
    low -= flange_h
    high += flange_h if sides == 2 else 0
if hub_d > 0:
    if flange_d > 0 and sides == 1:
        high += hub_h
    else:
        low -= hub_h
if abs(number("Min Z") - low) > 1e-5 or abs(number("Max Z") - high) > 1e-5:
    fail(f"Z from {number('Min Z')} to {number('Max Z')}, expected {low} to {high}")

with open(contour_path) as f:
    points = [tuple(float(v) for v in line.split()) for line in f]
outline_area = abs(sum(x0 * y1 - x1 * y0
                       for (x0, y0), (x1, y1) in zip(points, points[1:]))) / 2
expected = (outline_area - math.pi * bore * bore) * width
tolerance = 0.001
if flange_d > 0 or hub_d > 0:
    tolerance = 0.002
    expected += (flange_d > 0) * sides * math.pi * ((flange_d / 2) ** 2 - bore * bore) * flange_h
    expected += (hub_d > 0) * math.pi * ((hub_d / 2) ** 2 - bore * bore) * hub_h
    # The hole runs from the bore to the hub's outside: over its round section, each line along
    # it is as long as the wall is thick at that height off its axis.
    r, steps, hole = screw_d / 2, 400, 0.0
    for i in range(steps):
        for j in range(steps):
            y = -r + (i + 0.5) * 2 * r / steps
            z = -r + (j + 0.5) * 2 * r / steps
            if y * y + z * z <= r * r:
                hole += math.sqrt((hub_d / 2) ** 2 - y * y) - math.sqrt(bore * bore - y * y)
    expected -= hole * (2 * r / steps) ** 2
volume = number("Volume")
if abs(volume - expected) > tolerance * expected:
    fail(f"volume {volume}, expected {expected}")
print(f"{stl}: {int(number('Number of facets'))} facets, closed, oriented, volume {volume:.3f} "
      f"(expected {expected:.3f})")
