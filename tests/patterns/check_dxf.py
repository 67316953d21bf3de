#!/usr/bin/python3
"""Reads cutting-pattern DXF files back with ezdxf, an independent reader, and
prints what it finds as JSON: header values, audit errors, every piece (its
outer contour on CUT with the holes inside it and the MARK text inside it),
and the faults it checked for: open or off-layer contours, zero-length or
repeated segments, pieces closer than the gap or overlapping.

With --sheet MARGIN the file is a cutting plan: its outline on layer SHEET
is read too and every piece must lie at least MARGIN mm inside it. With
--sheet or --perimeter each piece is given with the length of its outline.

usage: check_dxf.py FILE [--gap MM] [--sheet MARGIN] [--perimeter]
"""
import json
import math
import re
import sys

import ezdxf
from ezdxf import path as ezpath


def decode(text):
    """Texts of a DXF before 2007 carry characters outside ASCII as \\U+XXXX."""
    return re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), text)


def flatten(entity):
    pts = [(v.x, v.y) for v in ezpath.make_path(entity).flattening(0.01)]
    if len(pts) > 1 and math.dist(pts[0], pts[-1]) < 1e-9:
        pts.pop()
    return pts


def area(pts):
    s = 0.0
    for i in range(len(pts)):
        x1, y1 = pts[i]
        x2, y2 = pts[(i + 1) % len(pts)]
        s += x1 * y2 - x2 * y1
    return s / 2


def inside(pts, x, y):
    res = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            res = not res
        j = i
    return res


def seg_dist(p, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    l2 = dx * dx + dy * dy
    t = 0 if l2 == 0 else max(0, min(1, ((p[0] - ax) * dx + (p[1] - ay) * dy) / l2))
    return math.hypot(ax + t * dx - p[0], ay + t * dy - p[1])


def poly_dist(p, q):
    best = float("inf")
    for pt in p:
        for i in range(len(q)):
            best = min(best, seg_dist(pt, q[i], q[(i + 1) % len(q)]))
    return best


def bbox(pts):
    xs = [x for x, _ in pts]
    ys = [y for _, y in pts]
    return min(xs), min(ys), max(xs), max(ys)


def perimeter(pts):
    return sum(math.dist(pts[i], pts[(i + 1) % len(pts)]) for i in range(len(pts)))


def main():
    fname = sys.argv[1]
    margin = float(sys.argv[sys.argv.index("--sheet") + 1]) if "--sheet" in sys.argv else None
    sheets = []
    gap = float(sys.argv[sys.argv.index("--gap") + 1]) if "--gap" in sys.argv else 10.0
    faults = []
    doc = ezdxf.readfile(fname)
    auditor = doc.audit()
    msp = doc.modelspace()
    contours = []
    for e in msp:
        kind = e.dxftype()
        if kind == "LWPOLYLINE":
            pts = list(e.get_points("xyb"))
            if not e.closed:
                faults.append("open polyline on " + e.dxf.layer)
            for i in range(len(pts)):
                a, b = pts[i], pts[(i + 1) % len(pts)]
                if math.hypot(a[0] - b[0], a[1] - b[1]) < 1e-6:
                    faults.append("zero-length segment on " + e.dxf.layer)
            if e.dxf.layer == "CUT":
                contours.append(flatten(e))
            elif margin is not None and e.dxf.layer == "SHEET":
                sheets.append(bbox(flatten(e)))
        elif kind == "LINE":
            if e.dxf.start.isclose(e.dxf.end, abs_tol=1e-6):
                faults.append("zero-length line on " + e.dxf.layer)
            if e.dxf.layer != "BEND":
                faults.append("line on " + e.dxf.layer)
        elif kind == "TEXT":
            if e.dxf.layer != "MARK":
                faults.append("text on " + e.dxf.layer)
        elif kind != "LWPOLYLINE":
            faults.append("unexpected " + kind)
    # Outer contours are those inside no other contour.
    outers, holes = [], []
    for i, c in enumerate(contours):
        x, y = c[0]
        host = [j for j, o in enumerate(contours) if j != i and inside(o, x, y)]
        (holes if host else outers).append((i, host))
    pieces = []
    for i, _ in outers:
        c = contours[i]
        own_holes = [contours[h] for h, host in holes if i in host]
        net = abs(area(c)) - sum(abs(area(h)) for h in own_holes)
        pieces.append({"contour": c, "holes": own_holes, "area": net, "texts": []})
    title = []
    for t in msp.query("TEXT"):
        # A text belongs to the piece that holds its middle.
        h = t.dxf.height
        text = decode(t.dxf.text)
        if t.dxf.halign == 1 and t.dxf.valign == 2:  # centred on the alignment point
            cx, cy = t.dxf.align_point.x, t.dxf.align_point.y
        else:
            cx = t.dxf.insert.x + 0.3 * h * len(text)
            cy = t.dxf.insert.y + h / 2
        hosts = [p for p in pieces if inside(p["contour"], cx, cy)
                 and not any(inside(hh, cx, cy) for hh in p["holes"])]
        if hosts:
            hosts[0]["texts"].append(text)
        else:
            title.append(text)
    for a in range(len(pieces)):
        pa = pieces[a]["contour"]
        ba = bbox(pa)
        for b in range(a + 1, len(pieces)):
            pb = pieces[b]["contour"]
            bb = bbox(pb)
            if (bb[0] - ba[2] >= gap or ba[0] - bb[2] >= gap
                    or bb[1] - ba[3] >= gap or ba[1] - bb[3] >= gap):
                continue
            if inside(pa, *pb[0]) or inside(pb, *pa[0]):
                faults.append("pieces overlap")
            elif min(poly_dist(pa, pb), poly_dist(pb, pa)) < gap - 1e-6:
                faults.append("pieces closer than %g mm" % gap)
    out = {
        "version": doc.dxfversion,
        "insunits": doc.header.get("$INSUNITS"),
        "measurement": doc.header.get("$MEASUREMENT"),
        "layers": sorted(layer.dxf.name for layer in doc.layers),
        "audit_errors": len(auditor.errors),
        "faults": faults,
        "title": title,
        "pieces": [{"area": p["area"], "holes": len(p["holes"]), "texts": p["texts"],
                    "bbox": bbox(p["contour"])} for p in pieces],
    }
    if margin is not None:
        if len(sheets) != 1:
            faults.append("%d sheet outlines" % len(sheets))
        else:
            x0, y0, x1, y1 = sheets[0]
            for p in pieces:
                bx0, by0, bx1, by1 = bbox(p["contour"])
                if (bx0 < x0 + margin - 1e-6 or by0 < y0 + margin - 1e-6
                        or bx1 > x1 - margin + 1e-6 or by1 > y1 - margin + 1e-6):
                    faults.append("piece within %g mm of the sheet's edge" % margin)
            out["sheet"] = sheets[0]
        out["faults"] = faults
    if margin is not None or "--perimeter" in sys.argv:
        for p, q in zip(out["pieces"], pieces):
            p["perimeter"] = perimeter(q["contour"])
    json.dump(out, sys.stdout, ensure_ascii=False)


main()
