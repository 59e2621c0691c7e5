# Writes the arrangement slide data/slides/ORTWAL.sld on standard output: the
# seven arrangement schemes in a 3 x 3 table, the click areas of the
# arrangement dialog over their cells.
# Use: python3 scripts/make_arrangement_slide.py > data/slides/ORTWAL.sld
import sys
out = []
def emit(*tok): out.append(",".join(str(t) for t in tok))

X0, Y0, CW, CH = 4, 14, 240, 119
state = {"sc": None, "ls": None}
def sc(c):
    if state["sc"] != c: emit("SC", c); state["sc"] = c
def ls(style):
    if state["ls"] != style: emit("LS", style, 1); state["ls"] = style
def ln(x1, y1, x2, y2, colour=0, style=0):
    sc(colour); ls(style); emit("LN", x1, y1, x2, y2)
def cr(cx, cy, r, colour=0):
    sc(colour); ls(0); emit("CR", cx, cy, r)
def rect(x1, y1, x2, y2, colour=0):
    ln(x1, y1, x2, y1, colour); ln(x2, y1, x2, y2, colour); ln(x2, y2, x1, y2, colour); ln(x1, y2, x1, y1, colour)

def hatch(x1, y1, x2, y2, step, slope):
    """45-degree section lines inside the rectangle; slope +1 rises to the right."""
    w, h = x2 - x1, y2 - y1
    # lines x - slope*... parametrised by c: for slope +1: y = y2 - (x - x1) + c  (rising right on screen)
    c = step
    while c < w + h:
        pts = []
        # segment of the line u + v = c in the box coordinates u = x - x1, v = y2 - y (slope +1) or v = y - y1 (slope -1)
        u0, v0 = max(0, c - h), min(h, c)
        u1, v1 = min(w, c), max(0, c - w)
        if slope > 0:
            ln(x1 + u0, y2 - v0, x1 + u1, y2 - v1, 1)
        else:
            ln(x1 + u0, y1 + v0, x1 + u1, y1 + v1, 1)
        c += step

def shaft(ox, oy, y, rs, xa, xb, bearings, gx, b, d, slope):
    # centre line
    ln(ox + xa - 6, oy + y, ox + xb + 6, oy + y, 1, 2)
    # shaft outline (not sectioned: runs through the gear bore)
    ln(ox + xa, oy + y - rs, ox + xb, oy + y - rs)
    ln(ox + xa, oy + y + rs, ox + xb, oy + y + rs)
    ln(ox + xa, oy + y - rs, ox + xa, oy + y + rs)
    ln(ox + xb, oy + y - rs, ox + xb, oy + y + rs)
    # bearings: rolling bearings in section, a ball in each ring
    wb, hb = 8, 8
    for bx in bearings:
        for top in (y - rs - hb, y + rs):
            rect(ox + bx - wb // 2, oy + top, ox + bx + wb // 2, oy + top + hb)
            cr(ox + bx, oy + top + hb // 2, 3)
    # gear in section: the rim and web above and below the shaft, hatched
    gl, gr = gx - b // 2, gx + b // 2
    rect(ox + gl, oy + y - d // 2, ox + gr, oy + y + d // 2)
    hatch(ox + gl, oy + y - d // 2, ox + gr, oy + y - rs, 4, slope)
    hatch(ox + gl, oy + y + rs, ox + gr, oy + y + d // 2, 4, slope)

D1, D2 = 22, 46
Y1 = 46
Y2 = Y1 + (D1 + D2) // 2

def scheme(col, row, number, gx, pinion, wheel, mirror=False):
    ox, oy = X0 + col * CW, Y0 + row * CH
    def m(x): return CW - x if mirror else x
    def shaft_def(layout, y, d, b, slope):
        rs, xa, xb, bearings = layout
        a, bb = sorted((m(xa), m(xb)))
        shaft(ox, oy, y, rs, a, bb, [m(x) for x in bearings], m(gx), b, d, slope)
    shaft_def(pinion, Y1, D1, 18, 1)
    shaft_def(wheel, Y2, D2, 16, -1)
    # mid-plane of the pair
    ln(ox + m(gx), oy + Y1 - D1 // 2 - 5, ox + m(gx), oy + Y2 + D2 // 2 + 5, 1, 2)
    emit("MA", ox + 9, oy + 13)
    emit("TX", '"%d\\0"' % number)

emit("{VEKSLD", "GB", 4, 14, 724, 371)
emit("TS", 0)
emit("TZ", 20)
# the table
rect(X0, Y0, X0 + 3 * CW, Y0 + 3 * CH)
for k in (1, 2):
    ln(X0 + k * CW, Y0, X0 + k * CW, Y0 + 3 * CH)
    ln(X0, Y0 + k * CH, X0 + 3 * CW, Y0 + k * CH)

# (rs, shaft from, shaft to, bearing centres)
# 1: both gears overhung
scheme(0, 0, 1, 44, (3, 32, 222, [100, 200]), (4, 34, 212, [100, 200]))
# 2: pinion overhung, wheel between its bearings
scheme(1, 0, 2, 60, (3, 48, 224, [112, 204]), (4, 18, 214, [32, 204]))
# 5: nearer a bearing, stiffer shafts
scheme(2, 0, 5, 86, (4, 42, 226, [50, 190]), (5, 16, 198, [50, 190]))
# 7: symmetric
scheme(0, 1, 7, 120, (4, 28, 226, [40, 200]), (5, 14, 212, [40, 200]))
scheme(1, 1, 5, 86, (4, 42, 226, [50, 190]), (5, 16, 198, [50, 190]), mirror=True)
# 3: asymmetric on long slender shafts
scheme(2, 1, 3, 90, (2, 17, 228, [26, 214]), (3, 12, 222, [26, 214]))
scheme(0, 2, 3, 90, (2, 17, 228, [26, 214]), (3, 12, 222, [26, 214]), mirror=True)
# 4: asymmetric
scheme(1, 2, 4, 88, (3, 28, 228, [36, 204]), (4, 14, 212, [36, 204]))
# 6: close to a bearing, short stiff shafts
scheme(2, 2, 6, 80, (5, 50, 226, [58, 182]), (6, 20, 190, [58, 182]))
emit("END_SLD}")
text = "\r\n".join(out) + "\r\n"
sys.stdout.buffer.write(text.encode("cp1251"))
