#!/usr/bin/python3
"""Checks a binary STL of pulvane-cli with admesh, a mesh checker that is not ours: closed (no
open edges), no degenerate facets, consistently oriented (none reversed); Z from 0 to the width;
its volume within 0.1% of (outline area - bore area) x width.

Usage: check_stl.py FILE.stl NOMINAL_CONTOUR.txt WIDTH BORE_RADIUS
(BORE_RADIUS 0 for a body without bore)
"""
import math
import re
import subprocess
import sys

stl, contour_path, width, bore = sys.argv[1], sys.argv[2], float(sys.argv[3]), float(sys.argv[4])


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
if number("Min Z") != 0 or abs(number("Max Z") - width) > 1e-5:
    fail(f"Z from {number('Min Z')} to {number('Max Z')}")

with open(contour_path) as f:
    points = [tuple(float(v) for v in line.split()) for line in f]
outline_area = abs(sum(x0 * y1 - x1 * y0
                       for (x0, y0), (x1, y1) in zip(points, points[1:]))) / 2
expected = (outline_area - math.pi * bore * bore) * width
volume = number("Volume")
if abs(volume - expected) > 0.001 * expected:
    fail(f"volume {volume}, expected {expected}")
print(f"{stl}: {int(number('Number of facets'))} facets, closed, oriented, volume {volume:.3f} "
      f"(expected {expected:.3f})")
