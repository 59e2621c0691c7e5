"""Reads drawings made by our DXF writer with python3-ezdxf.

Usage: dxf_readback_check.py SUPPORT_TEST ORTWAL_CALC FIXTURE_DIR.
1. The drawing of DxfWriter.CrossCheckDrawing (support_test): its layers, the
   closed polyline and its vertices, which must match that test's.
2. `ortwal-calc profile` of a fixture: the four layers, one closed outline per
   gear, the outlines' extreme radii against the calculation's da/2 and df/2,
   the circles and the line of action; its SVG parses as XML and holds the outlines.
"""
import json
import math
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

try:
    import ezdxf
except ImportError:
    print("python3-ezdxf is not installed (debian-packages.txt lists it)")
    sys.exit(1)


def check_writer(support_test, tmp):
    path = os.path.join(tmp, "cross.dxf")
    env = dict(os.environ, ORTWAL_DXF_CROSS_CHECK_PATH=path)
    subprocess.run([support_test, "--gtest_filter=DxfWriter.CrossCheckDrawing"], env=env, check=True,
                   stdout=subprocess.DEVNULL)
    doc = ezdxf.readfile(path)
    assert doc.dxfversion == "AC1009", doc.dxfversion
    assert {layer.dxf.name for layer in doc.layers} >= {"0", "GEAR1", "CIRCLES"}
    polylines = doc.modelspace().query("POLYLINE")
    assert len(polylines) == 2, len(polylines)
    closed = polylines[0]
    assert closed.is_closed and not polylines[1].is_closed
    got = [tuple(v.dxf.location)[:2] for v in closed.vertices]
    expected = [(12.345678 * math.cos(2 * math.pi * k / 7) - 0.000001 * k,
                 -98.765432 * math.sin(2 * math.pi * k / 7) + 1000) for k in range(7)]
    assert len(got) == 7, got
    for (gx, gy), (ex, ey) in zip(got, expected):
        assert abs(gx - ex) <= 5e-7 and abs(gy - ey) <= 5e-7, (gx, gy, ex, ey)
    circle = doc.modelspace().query("CIRCLE")[0]
    assert circle.dxf.layer == "CIRCLES" and abs(circle.dxf.radius - 2.5) < 1e-12


def radii(polyline, centre):
    return [math.hypot(v.dxf.location[0] - centre[0], v.dxf.location[1] - centre[1]) for v in polyline.vertices]


def check_profile(calc, fixtures, tmp):
    data = os.path.join(fixtures, "helical_shaper.ortwal_dat")
    results = json.loads(subprocess.run([calc, "geometry", data, "--json"], check=True, capture_output=True,
                                        text=True).stdout)["results"]
    path = os.path.join(tmp, "pair.dxf")
    subprocess.run([calc, "profile", data, "--points", "60", "--out", path], check=True)
    doc = ezdxf.readfile(path)
    layers = {layer.dxf.name for layer in doc.layers}
    assert layers >= {"GEAR1", "GEAR2", "CIRCLES", "LINE_OF_ACTION"}, layers
    msp = doc.modelspace()
    aw = results["Aw"]
    for layer, centre, da, df, z in (("GEAR1", (0, 0), results["Da1"], results["Df1"], 23),
                                     ("GEAR2", (aw, 0), results["Da2"], results["Df2"], 57)):
        outlines = msp.query('POLYLINE[layer=="%s"]' % layer)
        assert len(outlines) == 1, (layer, len(outlines))
        outline = outlines[0]
        assert outline.is_closed, layer
        r = radii(outline, centre)
        assert len(r) > 60 * 2 * z, (layer, len(r))
        assert abs(max(r) - da / 2) < 1e-3, (layer, max(r), da / 2)
        assert abs(min(r) - df / 2) < 1e-3, (layer, min(r), df / 2)
    assert len(msp.query('CIRCLE[layer=="CIRCLES"]')) == 10
    lines = msp.query('LINE[layer=="LINE_OF_ACTION"]')
    assert len(lines) == 1
    length = math.dist(lines[0].dxf.start, lines[0].dxf.end)
    assert abs(length - aw * math.sin(results["Alftw"])) < 1e-5, length

    svg = os.path.join(tmp, "pair.svg")
    subprocess.run([calc, "profile", data, "--points", "60", "--out", svg], check=True)
    root = ET.parse(svg).getroot()
    ns = "{http://www.w3.org/2000/svg}"
    assert root.tag == ns + "svg", root.tag
    polylines = [e for e in root.iter(ns + "polyline") if len(e.get("points", "").split()) > 20]
    assert len(polylines) >= 2, len(polylines)


def main():
    support_test, calc, fixtures = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as tmp:
        check_writer(support_test, tmp)
        check_profile(calc, fixtures, tmp)
    print("python3-ezdxf reads the drawings as written")


if __name__ == "__main__":
    main()
