# Writes the application icon data/icons/ortwal.svg on standard output: a pinion
# and a wheel in mesh, their flanks true involutes of their base circles, in
# flat colours.
# Use: python3 scripts/make_icon.py > data/icons/ortwal.svg
import math

ALPHA = math.radians(20)  # pressure angle of the basic rack
SIZE = 64                 # the view box, in icon pixels


def inv(a):
    return math.tan(a) - a


def gear_path(z, m, cx, cy, phase):
    """The outline of a standard gear (no shift) as one closed SVG path."""
    r = m * z / 2
    rb = r * math.cos(ALPHA)
    ra = r + m
    rf = r - 1.25 * m
    pitch = 2 * math.pi / z
    half_ref = math.pi / (2 * z)  # half the tooth's angle at the reference circle

    def half_angle(radius):  # half the tooth's angle at `radius` on the involute
        ar = math.acos(rb / radius)
        return half_ref + inv(ALPHA) - inv(ar)

    def point(radius, angle):
        return (cx + radius * math.cos(angle), cy - radius * math.sin(angle))

    r_start = max(rb, rf)
    # Below the base circle the flank runs on to the root circle a little into
    # the space, as a tooth's fillet does, rather than along a radius.
    root_half = half_angle(r_start) + 0.3 * (pitch / 2 - half_angle(r_start))
    steps = 6
    flank = [r_start + (ra - r_start) * k / steps for k in range(steps + 1)]
    pts = []
    for t in range(z):
        c = phase + t * pitch
        # root up the leading side: a radial line below the base circle, then the involute
        if rf < rb:
            pts.append(("L", point(rf, c - root_half)))
        for radius in flank:
            pts.append(("L", point(radius, c - half_angle(radius))))
        pts.append(("A", ra, point(ra, c + half_angle(ra))))
        for radius in reversed(flank):
            pts.append(("L", point(radius, c + half_angle(radius))))
        if rf < rb:
            pts.append(("L", point(rf, c + root_half)))
        nxt = c + pitch - (root_half if rf < rb else half_angle(rf))
        pts.append(("A", rf, point(rf, nxt)))
    d = []
    first = pts[-1][-1]
    d.append("M%.2f %.2f" % first)
    for p in pts:
        if p[0] == "L":
            d.append("L%.2f %.2f" % p[1])
        else:  # a short arc, counter-clockwise on screen coordinates' mirror
            d.append("A%.2f %.2f 0 0 0 %.2f %.2f" % (p[1], p[1], p[2][0], p[2][1]))
    d.append("Z")
    return " ".join(d), ra


def circle(cx, cy, r):
    return "M%.2f %.2fa%.2f %.2f 0 1 0 %.2f 0a%.2f %.2f 0 1 0 %.2f 0Z" % (cx - r, cy, r, r, 2 * r, r, r, -2 * r)


z1, z2 = 10, 16
MARGIN = 1.0
direction = math.radians(35)  # of the line of centres, from the wheel up to the pinion


def layout(m):
    """Centres of the wheel and the pinion, the pair's tip circles centred in the box."""
    a = m * (z1 + z2) / 2
    x2, y2 = 0.0, 0.0
    x1, y1 = a * math.cos(direction), -a * math.sin(direction)
    ra1, ra2 = m * (z1 / 2 + 1), m * (z2 / 2 + 1)
    left, right = min(x2 - ra2, x1 - ra1), max(x2 + ra2, x1 + ra1)
    top, bottom = min(y2 - ra2, y1 - ra1), max(y2 + ra2, y1 + ra1)
    dx, dy = SIZE / 2 - (left + right) / 2, SIZE / 2 - (top + bottom) / 2
    return (x2 + dx, y2 + dy), (x1 + dx, y1 + dy), max(right - left, bottom - top)


_, _, extent = layout(1.0)
m = (SIZE - 2 * MARGIN) / extent
(cx2, cy2), (cx1, cy1), _ = layout(m)
# On the line of centres a tooth of the pinion lies in a space of the wheel.
phase2 = direction + math.pi / z2
phase1 = direction + math.pi
wheel, _ = gear_path(z2, m, cx2, cy2, phase2)
pinion, _ = gear_path(z1, m, cx1, cy1, phase1)

print('<?xml version="1.0" encoding="UTF-8"?>')
print('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (SIZE, SIZE, SIZE, SIZE))
print('  <title>Ortwal</title>')
print('  <path fill="#3d6fa8" fill-rule="evenodd" d="%s %s"/>' % (wheel, circle(cx2, cy2, m * 2.2)))
print('  <circle cx="%.2f" cy="%.2f" r="%.2f" fill="none" stroke="#2a5183" stroke-width="1.6"/>'
      % (cx2, cy2, m * 4.6))
print('  <path fill="#e88a1a" fill-rule="evenodd" d="%s %s"/>' % (pinion, circle(cx1, cy1, m * 1.5)))
print('  <circle cx="%.2f" cy="%.2f" r="%.2f" fill="none" stroke="#b5650c" stroke-width="1.4"/>'
      % (cx1, cy1, m * 2.6))
print('</svg>')
