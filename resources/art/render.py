#!/usr/bin/env python3
"""Draws the program's pictures and writes them in the formats the
resource file takes:

  idle.ico       a globe with a monitor                  (icon 128)
  busy.ico       two circling arrows                     (icon 1011)
  connected.ico  a globe with two monitors and a plug    (icon 1012)
  banner.bmp     globe joined to two laptops on blue     (bitmap 129, 319x137, 256 colours)
  wizard.bmp     tall picture along the wizards' edge    (bitmap 113, 164x312, 16 colours)

Each icon holds 48, 32 and 16 pixel images in 16 colours, 256 colours and
32-bit colour. The pictures are drawn as SVG here (the small sizes from
simpler drawings, so they stay legible), rasterised by rsvg-convert
(librsvg2-bin), reduced to a palette by ImageMagick, and written by this
script. The build uses the written files; only redrawing needs the tools.

  python3 resources/art/render.py [--preview DIR]

--preview also writes every image as PNG into DIR, to look at.
"""
import argparse
import math
import os
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

# --------------------------------------------------------------------------
# Drawing: every function gives SVG markup; `uid` keeps gradient ids apart.


class Defs:
    """Collects <defs> entries and hands out unique ids."""

    def __init__(self):
        self.entries = []
        self.count = 0

    def add(self, markup_with_id):
        self.count += 1
        name = "d%d" % self.count
        self.entries.append(markup_with_id.replace("ID", name))
        return name

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, units="objectBoundingBox"):
        return self.add(
            '<linearGradient id="ID" x1="%s" y1="%s" x2="%s" y2="%s" gradientUnits="%s">%s</linearGradient>'
            % (x1, y1, x2, y2, units, _stops(stops)))

    def radial(self, stops, cx, cy, r, fx=None, fy=None, units="userSpaceOnUse"):
        fx = cx if fx is None else fx
        fy = cy if fy is None else fy
        return self.add(
            '<radialGradient id="ID" cx="%s" cy="%s" r="%s" fx="%s" fy="%s" gradientUnits="%s">%s</radialGradient>'
            % (cx, cy, r, fx, fy, units, _stops(stops)))

    def clip_circle(self, cx, cy, r):
        return self.add('<clipPath id="ID"><circle cx="%s" cy="%s" r="%s"/></clipPath>' % (cx, cy, r))

    def markup(self):
        return "<defs>%s</defs>" % "".join(self.entries)


def _stops(stops):
    out = []
    for offset, colour, *opacity in stops:
        op = ' stop-opacity="%s"' % opacity[0] if opacity else ""
        out.append('<stop offset="%s" stop-color="%s"%s/>' % (offset, colour, op))
    return "".join(out)


def svg(width, height, defs, body, view=None):
    view = view or (0, 0, width, height)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%s %s %s %s">%s%s</svg>'
            % (width, height, view[0], view[1], view[2], view[3], defs.markup(), body))


# Land masses on a globe of radius 1 centred at 0,0: the Atlantic side.
LAND = [
    # North America and Greenland
    "M-0.80,-0.48 C-0.62,-0.72 -0.30,-0.80 -0.10,-0.70 C-0.02,-0.60 -0.16,-0.50 -0.22,-0.40 "
    "C-0.30,-0.26 -0.36,-0.14 -0.44,-0.04 C-0.50,-0.12 -0.60,-0.18 -0.70,-0.24 C-0.78,-0.30 -0.86,-0.38 -0.80,-0.48 Z",
    "M0.00,-0.86 C0.10,-0.90 0.24,-0.86 0.22,-0.78 C0.16,-0.70 0.06,-0.70 0.00,-0.76 Z",
    # South America
    "M-0.34,0.06 C-0.18,0.04 -0.06,0.14 -0.08,0.28 C-0.10,0.44 -0.20,0.60 -0.30,0.82 "
    "C-0.36,0.66 -0.40,0.48 -0.46,0.32 C-0.50,0.20 -0.44,0.08 -0.34,0.06 Z",
    # Europe and Africa
    "M0.26,-0.56 C0.40,-0.66 0.62,-0.60 0.74,-0.46 C0.62,-0.38 0.50,-0.40 0.44,-0.32 "
    "C0.56,-0.26 0.74,-0.22 0.80,-0.06 C0.86,0.12 0.74,0.32 0.62,0.52 C0.54,0.66 0.44,0.62 0.44,0.48 "
    "C0.44,0.34 0.32,0.22 0.26,0.08 C0.22,-0.02 0.30,-0.10 0.24,-0.20 C0.18,-0.30 0.16,-0.46 0.26,-0.56 Z",
]


def globe(defs, cx, cy, r, detail=2):
    """A lit globe: ocean, land, grid lines, shading and a highlight.
    detail 2: everything; 1: fewer lines; 0: the bare minimum for 16 px."""
    ocean = defs.radial([(0, "#8fdcff"), (0.45, "#2c8ee0"), (1, "#0b3d91")],
                        cx - 0.35 * r, cy - 0.4 * r, 1.25 * r)
    land = defs.radial([(0, "#b6f07a"), (0.6, "#4fae2e"), (1, "#1f6b1a")],
                       cx - 0.3 * r, cy - 0.35 * r, 1.3 * r)
    shade = defs.radial([(0, "#000000", 0), (0.72, "#000000", 0), (1, "#001040", 0.45)], cx - 0.15 * r,
                        cy - 0.2 * r, 1.15 * r)
    shine = defs.linear([(0, "#ffffff", 0.85), (1, "#ffffff", 0)])
    clip = defs.clip_circle(cx, cy, r)
    out = ['<circle cx="%s" cy="%s" r="%s" fill="url(#%s)"/>' % (cx, cy, r, ocean)]
    out.append('<g clip-path="url(#%s)">' % clip)
    out.append('<g transform="translate(%s %s) scale(%s)" fill="url(#%s)">' % (cx, cy, r, land))
    for path in LAND:
        out.append('<path d="%s"/>' % path)
    out.append("</g>")
    if detail > 0:
        width = r * (0.035 if detail == 2 else 0.05)
        grid = '<g fill="none" stroke="#e8f6ff" stroke-opacity="%s" stroke-width="%s">' % (
            0.55 if detail == 2 else 0.5, width)
        out.append(grid)
        for k in ((0.35, 0.72) if detail == 2 else (0.55,)):
            out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"/>' % (cx, cy, k * r, r))
        out.append('<line x1="%s" y1="%s" x2="%s" y2="%s"/>' % (cx, cy - r, cx, cy + r))
        for k in ((-0.5, 0, 0.5) if detail == 2 else (0,)):
            half = (1 - k * k) ** 0.5 * r
            out.append('<line x1="%s" y1="%s" x2="%s" y2="%s"/>' % (cx - half, cy + k * r, cx + half, cy + k * r))
        out.append("</g>")
    out.append('<circle cx="%s" cy="%s" r="%s" fill="url(#%s)"/>' % (cx, cy, r, shade))
    out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="url(#%s)" transform="rotate(-30 %s %s)"/>'
               % (cx - 0.32 * r, cy - 0.5 * r, 0.5 * r, 0.3 * r, shine, cx - 0.32 * r, cy - 0.5 * r))
    out.append("</g>")
    out.append('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#08306e" stroke-width="%s"/>'
               % (cx, cy, r - r * 0.025, r * 0.05))
    return "".join(out)


def monitor(defs, x, y, w, h, detail=2):
    """A flat screen on a stand; x, y, w, h frame the bezel."""
    bezel = defs.linear([(0, "#6d7681"), (1, "#2b3138")])
    screen = defs.linear([(0, "#7fd0ff"), (0.55, "#2f8de4"), (1, "#1450a8")], 0, 0, 0.4, 1)
    stand = defs.linear([(0, "#9aa3ad"), (1, "#4a525b")])
    b = max(w * 0.07, 1.0)
    out = []
    neck_w = w * 0.2
    out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="url(#%s)"/>'
               % (x + (w - neck_w) / 2, y + h - 0.5, neck_w, h * 0.22, stand))
    base_w = w * 0.56
    out.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="url(#%s)" stroke="#30363d" stroke-width="%s"/>'
               % (x + (w - base_w) / 2, y + h + h * 0.16, base_w, h * 0.12, h * 0.05, stand, b * 0.35))
    out.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="url(#%s)" stroke="#1d2227" stroke-width="%s"/>'
               % (x, y, w, h, b * 0.8, bezel, b * 0.4))
    out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="url(#%s)"/>'
               % (x + b, y + b, w - 2 * b, h - 2 * b, screen))
    if detail > 0:
        glare = defs.linear([(0, "#ffffff", 0.55), (1, "#ffffff", 0.05)], 0, 0, 1, 1)
        out.append('<path d="M%s,%s h%s l%s,%s h%s Z" fill="url(#%s)"/>'
                   % (x + b, y + b, (w - 2 * b) * 0.55, -(w - 2 * b) * 0.3, (h - 2 * b) * 0.62,
                      -(w - 2 * b) * 0.25, glare))
    return "".join(out)


def laptop(defs, x, y, w, h, facing=1):
    """An open laptop; x, y, w, h frame the lid, the keyboard lies below it.
    facing turns it to the right (1) or left (-1) a little."""
    lid = defs.linear([(0, "#c9d1da"), (1, "#7c8794")])
    screen = defs.linear([(0, "#9be0ff"), (0.6, "#3a97e8"), (1, "#1a58b0")], 0, 0, 0.3, 1)
    deck = defs.linear([(0, "#e6ebf0"), (1, "#8d98a5")])
    b = w * 0.06
    skew = w * 0.12 * facing
    out = ['<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="url(#%s)" stroke="#4a5561" stroke-width="%s"/>'
           % (x, y, w, h, b, lid, b * 0.35)]
    out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="url(#%s)"/>'
               % (x + b, y + b, w - 2 * b, h - 2 * b, screen))
    glare = defs.linear([(0, "#ffffff", 0.5), (1, "#ffffff", 0.03)], 0, 0, 1, 1)
    out.append('<path d="M%s,%s h%s l%s,%s h%s Z" fill="url(#%s)"/>'
               % (x + b, y + b, (w - 2 * b) * 0.5, -(w - 2 * b) * 0.25, (h - 2 * b) * 0.7, -(w - 2 * b) * 0.25,
                  glare))
    dh = h * 0.28
    out.append('<path d="M%s,%s L%s,%s L%s,%s L%s,%s Z" fill="url(#%s)" stroke="#4a5561" stroke-width="%s"/>'
               % (x, y + h, x + w, y + h, x + w + w * 0.14 + skew, y + h + dh, x - w * 0.14 + skew, y + h + dh,
                  deck, b * 0.35))
    # keys
    out.append('<path d="M%s,%s L%s,%s L%s,%s L%s,%s Z" fill="#5d6875" opacity="0.55"/>'
               % (x + w * 0.08, y + h + dh * 0.18, x + w * 0.92, y + h + dh * 0.18,
                  x + w * 0.97 + skew * 0.6, y + h + dh * 0.62, x + w * 0.03 + skew * 0.6, y + h + dh * 0.62))
    return "".join(out)


def rj45_plug(defs, x, y, s, detail=2):
    """A green network plug seen from the front with its gold contacts on
    top and its cable running down; x, y is the top-left of the plug body,
    s its width."""
    body = defs.linear([(0, "#c8f7a8"), (0.45, "#4cc23a"), (1, "#1d7a1f")], 0, 0, 1, 0.3)
    h = s * 0.82
    out = ['<path d="M%s,%s v%s" stroke="#3a4048" stroke-width="%s" fill="none"/>'
           % (x + s / 2, y + h * 0.8, s * 0.75, s * 0.34)]
    out.append('<path d="M%s,%s h%s v%s l%s,%s h%s l%s,%s Z" fill="url(#%s)" stroke="#14521a" stroke-width="%s" '
               'stroke-linejoin="round"/>'
               % (x, y, s, h * 0.72, -s * 0.18, h * 0.28, -s * 0.64, -s * 0.18, -h * 0.28, body, s * 0.07))
    if detail > 0:
        pins = 4 if detail == 2 else 3
        for i in range(pins):
            px = x + s * 0.22 + i * (s * 0.56) / (pins - 1)
            out.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#f2c230" stroke-width="%s"/>'
                       % (px, y + s * 0.08, px, y + h * 0.36, s * 0.085))
    return "".join(out)


def circling_arrows(defs, cx, cy, r, thick, detail=2):
    """Two arrows chasing each other clockwise round a circle (busy)."""
    warm = defs.linear([(0, "#ffe48a"), (0.45, "#f9a825"), (1, "#c45a00")], 0, 0, 0.3, 1)
    green = defs.linear([(0, "#b8f088"), (0.45, "#3cb043"), (1, "#11692a")], 0, 0, 0.3, 1)
    outline = max(thick * 0.1, 0.5)
    head_len = math.degrees(thick * 1.25 / r)  # along the circle
    wing = thick * (0.95 if detail else 0.8)   # how far the head reaches past the band

    def pt(rad, deg):
        a = math.radians(deg)
        return cx + rad * math.cos(a), cy + rad * math.sin(a)

    def arrow(start_deg, end_deg, fill, edge):
        ro, ri = r + thick / 2, r - thick / 2
        neck = end_deg - head_len
        points = [pt(ro, start_deg)]
        d = "M%.3f,%.3f A%.3f,%.3f 0 0 1 %.3f,%.3f " % (points[0] + (ro, ro) + pt(ro, neck))
        d += "L%.3f,%.3f L%.3f,%.3f L%.3f,%.3f L%.3f,%.3f " % (pt(ro + wing / 2, neck) + pt(r, end_deg)
                                                             + pt(ri - wing / 2, neck) + pt(ri, neck))
        d += "A%.3f,%.3f 0 0 0 %.3f,%.3f Z" % ((ri, ri) + pt(ri, start_deg))
        return ('<path d="%s" fill="url(#%s)" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
                % (d, fill, edge, outline))

    out = [arrow(188, 352, warm, "#8a3d00"), arrow(8, 172, green, "#0c4a1c")]
    if detail > 0:
        # a soft shine along the top of each band
        shine = defs.linear([(0, "#ffffff", 0.6), (1, "#ffffff", 0)], 0, 0, 0, 1)
        ro = r + thick / 2 - outline
        out.append('<path d="M%.3f,%.3f A%.3f,%.3f 0 0 1 %.3f,%.3f" fill="none" stroke="url(#%s)" '
                   'stroke-width="%s" stroke-linecap="round"/>'
                   % (pt(ro - thick * 0.18, 200) + (ro, ro) + pt(ro - thick * 0.18, 300) + (shine, thick * 0.3)))
    return "".join(out)


# --------------------------------------------------------------------------
# The pictures.


def icon_idle(size):
    d = Defs()
    if size >= 32:
        body = globe(d, 28.5, 19.5, 18.5, 2 if size == 48 else 1) + monitor(d, 3, 24, 24, 17, 2 if size == 48 else 1)
        return svg(size, size, d, body, (0, 0, 48, 48))
    body = globe(d, 10, 6.5, 6.2, 0) + monitor(d, 0.5, 7.5, 10, 6.5, 0)
    return svg(size, size, d, body, (0, 0, 16, 16))


def icon_busy(size):
    d = Defs()
    if size >= 32:
        return svg(size, size, d, circling_arrows(d, 24, 24, 15.5, 8.5, 2 if size == 48 else 1), (0, 0, 48, 48))
    return svg(size, size, d, circling_arrows(d, 8, 8, 5.2, 3.4, 0), (0, 0, 16, 16))


def icon_connected(size):
    d = Defs()
    if size >= 32:
        detail = 2 if size == 48 else 1
        body = (globe(d, 24, 17, 16, detail) + monitor(d, 1, 26, 17, 12.5, detail)
                + monitor(d, 30, 26, 17, 12.5, detail) + rj45_plug(d, 18, 29, 12, detail))
        return svg(size, size, d, body, (0, 0, 48, 48))
    body = (globe(d, 8, 5.5, 5.3, 0) + monitor(d, 0, 8.5, 6.5, 4.8, 0) + monitor(d, 9.5, 8.5, 6.5, 4.8, 0)
            + rj45_plug(d, 6, 10, 4, 0))
    return svg(size, size, d, body, (0, 0, 16, 16))


def network_link(x1, y1, x2, y2, bend, width):
    """A glowing curved link between two points."""
    mx, my = (x1 + x2) / 2, (y1 + y2) / 2 - bend
    d = "M%s,%s Q%s,%s %s,%s" % (x1, y1, mx, my, x2, y2)
    return ('<path d="%s" fill="none" stroke="#8fe3ff" stroke-opacity="0.35" stroke-width="%s" stroke-linecap="round"/>'
            '<path d="%s" fill="none" stroke="#e9fbff" stroke-width="%s" stroke-linecap="round" '
            'stroke-dasharray="%s %s"/>' % (d, width * 3, d, width, width * 2.5, width * 2))


def sky(d, width, height, horizontal=False):
    """The blue ground shared by the banner and the wizard picture."""
    ground = d.linear([(0, "#1d6fd6"), (0.55, "#0d4aa6"), (1, "#06296b")], 0, 0, 0.35 if horizontal else 0.2, 1)
    glow = d.radial([(0, "#7cd3ff", 0.7), (1, "#7cd3ff", 0)], width * 0.5, height * 0.42, max(width, height) * 0.55)
    out = ['<rect width="%s" height="%s" fill="url(#%s)"/>' % (width, height, ground),
           '<rect width="%s" height="%s" fill="url(#%s)"/>' % (width, height, glow)]
    # faint meridians of a huge globe behind everything
    out.append('<g fill="none" stroke="#bfe9ff" stroke-opacity="0.13" stroke-width="1.2">')
    big = max(width, height) * 1.1
    for k in (0.25, 0.5, 0.75, 1.0):
        out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"/>' % (width / 2, height * 1.35, big * k, big))
    for k in (0.55, 0.7, 0.85):
        out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"/>' % (width / 2, height * 1.35, big, big * k))
    out.append("</g>")
    return "".join(out)


def banner():
    w, h = 319, 137
    d = Defs()
    body = [sky(d, w, h, True)]
    body.append(network_link(70, 82, 140, 66, 24, 1.6))
    body.append(network_link(179, 66, 250, 82, 24, 1.6))
    body.append(laptop(d, 22, 56, 64, 42, 1))
    body.append(laptop(d, 233, 56, 64, 42, -1))
    halo = d.radial([(0, "#bdf0ff", 0.6), (1, "#bdf0ff", 0)], 159.5, 64, 62)
    body.append('<circle cx="159.5" cy="64" r="62" fill="url(#%s)"/>' % halo)
    body.append(globe(d, 159.5, 64, 44, 2))
    base = d.linear([(0, "#ffffff", 0), (0.5, "#ffffff", 0.55), (1, "#ffffff", 0)], 0, 0, 1, 0)
    body.append('<rect x="0" y="%s" width="%s" height="1.5" fill="url(#%s)"/>' % (h - 14, w, base))
    return svg(w, h, d, "".join(body))


def wizard():
    # The dialogs show this in 109 x 192 dialog units, exactly its size at
    # 96 dpi; where a font makes the units a little smaller the bottom is
    # cut off, so nothing that matters sits there.
    w, h = 164, 312
    d = Defs()
    body = [sky(d, w, h)]
    halo = d.radial([(0, "#bdf0ff", 0.55), (1, "#bdf0ff", 0)], 82, 80, 72)
    body.append('<circle cx="82" cy="80" r="72" fill="url(#%s)"/>' % halo)
    body.append(network_link(82, 136, 82, 180, 0, 1.6))
    body.append(globe(d, 82, 80, 52, 2))
    body.append(laptop(d, 46, 176, 72, 47, 1))
    body.append('<text x="82" y="274" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" '
                'font-size="27" letter-spacing="1" fill="#ffffff">Orvex</text>')
    return svg(w, h, d, "".join(body))


# --------------------------------------------------------------------------
# Rasterising and writing.

def _hex(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


# The wizard picture's 16 colours: left to itself the quantiser would spend
# them all on the blue ground and lose the laptop's greys and the land.
WIZARD_PALETTE = [_hex(c) for c in (
    "#041f52", "#0b3d91", "#0d4aa6", "#1d6fd6", "#3a97e8", "#7cd3ff", "#d8f3ff", "#ffffff",
    "#1f6b1a", "#4fae2e", "#b6f07a", "#2b3138", "#5d6875", "#8d98a5", "#c9d1da", "#5cb8f0")]


def run(args, data=None):
    return subprocess.run(args, input=data, stdout=subprocess.PIPE, check=True).stdout


def rasterise(markup, width, height, work):
    """RGBA bytes, rows top to bottom."""
    src = os.path.join(work, "in.svg")
    png = os.path.join(work, "out.png")
    with open(src, "w") as f:
        f.write(markup)
    run(["rsvg-convert", "-w", str(width), "-h", str(height), "-o", png, src])
    rgba = run(["convert", png, "-depth", "8", "rgba:-"])
    assert len(rgba) == width * height * 4
    return rgba


def quantise(rgba, width, height, colours, work, dither=True, palette=None):
    """Indices (rows top to bottom) and the palette, for the opaque colour
    of every pixel (transparent pixels come out black). Without a given
    palette ImageMagick chooses the best `colours` colours."""
    rgb = bytearray()
    for i in range(0, len(rgba), 4):
        if rgba[i + 3] >= 128:
            rgb += rgba[i:i + 3]
        else:
            rgb += b"\0\0\0"
    raw = os.path.join(work, "q.rgb")
    with open(raw, "wb") as f:
        f.write(rgb)
    args = ["convert", "-size", "%dx%d" % (width, height), "-depth", "8", "rgb:" + raw,
            "-dither", "FloydSteinberg" if dither else "None"]
    if palette:
        ppm = os.path.join(work, "palette.ppm")
        with open(ppm, "wb") as f:
            f.write(b"P6 %d 1 255\n" % len(palette) + bytes(c for colour in palette for c in colour))
        args += ["-remap", ppm]
    else:
        args += ["-colors", str(colours)]
    out = run(args + ["-depth", "8", "rgb:-"])
    palette = list(palette or [])
    lookup = {c: i for i, c in enumerate(palette)}
    indices = bytearray()
    for i in range(0, len(out), 3):
        c = (out[i], out[i + 1], out[i + 2])
        if c not in lookup:
            lookup[c] = len(palette)
            palette.append(c)
        indices.append(lookup[c])
    assert len(palette) <= colours, "%d colours" % len(palette)
    return indices, palette


def dib_rows(pixels_per_row, height, bits, values):
    """Packs values (top-down rows) into bottom-up DIB rows padded to 4 bytes."""
    stride = ((pixels_per_row * bits + 31) // 32) * 4
    out = bytearray()
    for y in reversed(range(height)):
        row = bytearray(stride)
        for x in range(pixels_per_row):
            v = values[y * pixels_per_row + x]
            if bits == 8:
                row[x] = v
            elif bits == 4:
                row[x // 2] |= v << (4 if x % 2 == 0 else 0)
            elif bits == 1:
                row[x // 8] |= v << (7 - x % 8)
        out += row
    return bytes(out)


def info_header(width, height, bits, image_size, colours_used):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, image_size, 2835, 2835, colours_used, 0)


def palette_bytes(palette, entries):
    padded = list(palette) + [(0, 0, 0)] * (entries - len(palette))
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in padded)


def icon_image(rgba, size, bits, work):
    """One icon image: header, palette, colour bits and the AND mask."""
    mask = [0 if rgba[i + 3] >= 128 else 1 for i in range(0, len(rgba), 4)]
    and_bits = dib_rows(size, size, 1, mask)
    if bits == 32:
        colour = bytearray()
        for y in reversed(range(size)):
            for x in range(size):
                r, g, b, a = rgba[(y * size + x) * 4:(y * size + x) * 4 + 4]
                colour += bytes((b, g, r, a))
        pal = b""
    else:
        colours = 1 << bits
        indices, palette = quantise(rgba, size, size, colours, work, dither=size > 16)
        indices = bytes(0 if m else v for v, m in zip(indices, mask))
        colour = dib_rows(size, size, bits, indices)
        pal = palette_bytes(palette, colours)
    header = info_header(size, size * 2, bits, len(colour) + len(and_bits), 0)
    return header + pal + bytes(colour) + and_bits


def write_ico(path, draw, work):
    images = []
    for bits in (32, 8, 4):
        for size in (48, 32, 16):
            images.append((size, bits, icon_image(rasterise(draw(size), size, size, work), size, bits, work)))
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, bits, data in images:
        out += struct.pack("<BBBBHHII", size, size, 16 if bits == 4 else 0, 0, 1, bits, len(data), offset)
        offset += len(data)
    for _, _, data in images:
        out += data
    with open(path, "wb") as f:
        f.write(out)


def write_bmp(path, markup, width, height, bits, work, palette=None):
    rgba = rasterise(markup, width, height, work)
    colours = 1 << bits
    indices, palette = quantise(rgba, width, height, colours, work, palette=palette)
    pixels = dib_rows(width, height, bits, indices)
    pal = palette_bytes(palette, colours)
    info = info_header(width, height, bits, len(pixels), colours)
    offset = 14 + len(info) + len(pal)
    head = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    with open(path, "wb") as f:
        f.write(head + info + pal + pixels)


def preview(path, folder):
    """An icon's images side by side, four times their size, on a light and
    a dark ground; a bitmap as it is."""
    name = os.path.splitext(os.path.basename(path))[0]
    if path.endswith(".bmp"):
        run(["convert", path, os.path.join(folder, name + ".png")])
        return
    for ground in ("light", "dark"):
        colour = "#f0f0f0" if ground == "light" else "#1e2630"
        run(["convert", path, "-background", colour, "-alpha", "remove", "-filter", "point", "-resize", "400%",
             "-gravity", "south", "-splice", "0x8", "+append", os.path.join(folder, "%s-%s.png" % (name, ground))])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--preview", metavar="DIR")
    options = parser.parse_args()
    outputs = []
    with tempfile.TemporaryDirectory() as work:
        for name, draw in (("idle.ico", icon_idle), ("busy.ico", icon_busy), ("connected.ico", icon_connected)):
            path = os.path.join(HERE, name)
            write_ico(path, draw, work)
            outputs.append(path)
        path = os.path.join(HERE, "banner.bmp")
        write_bmp(path, banner(), 319, 137, 8, work)
        outputs.append(path)
        path = os.path.join(HERE, "wizard.bmp")
        write_bmp(path, wizard(), 164, 312, 4, work, WIZARD_PALETTE)
        outputs.append(path)
        if options.preview:
            os.makedirs(options.preview, exist_ok=True)
            for path in outputs:
                preview(path, options.preview)
    for path in outputs:
        print(os.path.relpath(path))


if __name__ == "__main__":
    sys.exit(main())
