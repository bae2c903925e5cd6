#!/usr/bin/python3
"""Reads a DXF of pulvane-cli with ezdxf, an independent reader, and checks what CAD/CAM importers
rely on: the version, millimetres, a clean audit without warnings, the named layers with closed
polylines whose vertices are the contour points, and the bore circles.

Usage: check_dxf.py FILE.dxf CONTOURS_FOLDER BORE_RADIUS [BORE_TOOL_RADIUS] [--scad FILE.scad]
                    [--flange RADIUS]
CONTOURS_FOLDER holds nominal.txt, finishing.txt and (for a finishing job) roughing.txt, the
output of pulvane-cli --contour. With --scad the drawing as ezdxf read it is written as an OpenSCAD
file, one coloured trace per layer, for a picture.
"""
import logging
import math
import os
import sys

import ezdxf

warnings = []


class Collect(logging.Handler):
    def emit(self, record):
        warnings.append(record.getMessage())


logging.getLogger("ezdxf").addHandler(Collect(level=logging.WARNING))


def fail(message):
    print(f"check_dxf: {sys.argv[1]}: {message}", file=sys.stderr)
    sys.exit(1)


def read_contour(path):
    with open(path) as f:
        return [tuple(float(v) for v in line.split()) for line in f]


args = sys.argv[1:]
scad = None
if "--scad" in args:
    scad = args[args.index("--scad") + 1]
    del args[args.index("--scad"):args.index("--scad") + 2]
flange = None
if "--flange" in args:
    flange = float(args[args.index("--flange") + 1])
    del args[args.index("--flange"):args.index("--flange") + 2]
dxf_path, contours, bore = args[0], args[1], float(args[2])
bore_tool = float(args[3]) if len(args) > 3 else None

doc = ezdxf.readfile(dxf_path)
auditor = doc.audit()
if auditor.has_errors or auditor.has_fixes or warnings:
    fail(f"audit errors {len(auditor.errors)}, fixes {len(auditor.fixes)}, warnings {warnings}")
if doc.dxfversion not in ("AC1009", "AC1015"):
    fail(f"version {doc.dxfversion}")
if doc.header.get("$INSUNITS") != 4:
    fail(f"$INSUNITS {doc.header.get('$INSUNITS')}, not millimetres")

expected = {"OUTLINE": "nominal.txt", "TOOLPATH": "finishing.txt", "ROUGHING": "roughing.txt"}
polylines = {}
circles = []
flanges = []
for entity in doc.modelspace():
    layer = entity.dxf.layer
    if layer not in doc.layers:
        fail(f"layer {layer} is not in the layer table")
    if entity.dxftype() in ("POLYLINE", "LWPOLYLINE"):
        if layer in polylines:
            fail(f"two polylines on {layer}")
        if not entity.is_closed:
            fail(f"the polyline on {layer} is open")
        points = [(v[0], v[1]) for v in entity.points()] if entity.dxftype() == "POLYLINE" \
            else [(p[0], p[1]) for p in entity.get_points("xy")]
        polylines[layer] = points
    elif entity.dxftype() == "CIRCLE" and layer == "BORE":
        if tuple(entity.dxf.center)[:2] != (0, 0):
            fail("a bore circle off the axis")
        circles.append(entity.dxf.radius)
    elif entity.dxftype() == "CIRCLE" and layer == "FLANGE":
        if tuple(entity.dxf.center)[:2] != (0, 0):
            fail("a flange circle off the axis")
        flanges.append(entity.dxf.radius)
    else:
        fail(f"unexpected {entity.dxftype()} on {layer}")

for layer, name in expected.items():
    path = os.path.join(contours, name)
    if not os.path.exists(path):
        if layer in polylines:
            fail(f"{layer} without its contour")
        continue
    contour = read_contour(path)
    # The contour closes on its first point; the closed polyline stands for that.
    if contour[-1] != contour[0]:
        fail(f"{name} does not close")
    points = polylines.get(layer)
    if points is None or len(points) != len(contour) - 1:
        fail(f"{layer}: {None if points is None else len(points)} vertices for "
             f"{len(contour) - 1} contour points")
    for i, (p, q) in enumerate(zip(points, contour)):
        if abs(p[0] - q[0]) > 1e-6 or abs(p[1] - q[1]) > 1e-6:
            fail(f"{layer} vertex {i} is {p}, the contour's point {q}")

wanted = [bore] + ([bore_tool] if bore_tool is not None else [])
if len(circles) != len(wanted) or any(abs(a - b) > 1e-6 for a, b in zip(circles, wanted)):
    fail(f"bore circles {circles}, expected {wanted}")

wanted_flanges = [] if flange is None else [flange]
if len(flanges) != len(wanted_flanges) or any(abs(a - b) > 1e-5 for a, b in zip(flanges, wanted_flanges)):
    fail(f"flange circles {flanges}, expected {wanted_flanges}")
if ("FLANGE" in doc.layers) != (flange is not None):
    fail("a FLANGE layer without a flange, or a flange without its layer")

if scad:
    colours = {"OUTLINE": "black", "ROUGHING": "orange", "TOOLPATH": "blue", "BORE": "red"}
    with open(scad, "w") as out:
        # Thin slabs rather than flat shapes, which OpenSCAD draws without their colours.
        out.write("module trace(points) { linear_extrude(0.01) difference() {"
                  " offset(delta = 0.05) polygon(points); offset(delta = -0.05) polygon(points); } }\n")
        for layer, points in polylines.items():
            text = ",".join(f"[{x},{y}]" for x, y in points)
            out.write(f'color("{colours[layer]}") trace([{text}]);\n')
        for radius in circles:
            out.write(f'color("red") linear_extrude(0.01) difference() {{'
                      f' circle(r = {radius + 0.05}, $fn = 360);'
                      f' circle(r = {radius - 0.05}, $fn = 360); }}\n')
print(f"{dxf_path}: {doc.dxfversion}, layers {sorted(polylines)} + BORE {circles}, audit clean")
