#!/usr/bin/env python3
"""Writes the interface kit's SVG pictures into this folder. Run it after changing the palette or a
shape; the SVG files are what the application loads. The palette is described in README.md."""
import os

INK = "#3C3C3C"
ICON = "#5A6472"
MUTED = "#A7ADB6"
LINE = "#9AA3AF"
LINE_DIM = "#D3D7DD"
FACE = "#F7F8FA"
FACE_HOVER = "#EAF3FC"
FACE_PUSHED = "#CFE2F7"
FACE_DIM = "#F1F2F4"
ACCENT = "#2F7FD1"
ACCENT_DARK = "#1F5FA3"
WHITE = "#FFFFFF"
PATTERNS = {"Green": "#4CAF6A", "Yellow": "#F2C230", "Red": "#E0574F", "Gray": "#C9CED5"}

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, w, h, body):
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
           f'{body}</svg>\n')
    with open(os.path.join(HERE, name + ".svg"), "w") as f:
        f.write(svg)


def lighten(hex_colour, f):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    mix = lambda c: round(c + (255 - c) * f)
    return "#%02X%02X%02X" % (mix(r), mix(g), mix(b))


def patterns():
    # Round-rect button fills: a flat colour with a lighter upper band.
    for name, colour in PATTERNS.items():
        body = (f'  <rect width="48" height="20" fill="{colour}"/>\n'
                f'  <rect width="48" height="9" fill="{lighten(colour, 0.28)}"/>\n')
        write("Pattern-" + name, 48, 20, body)


LOOKS = {
    "": (FACE, LINE),
    "_Hilited": (FACE_HOVER, ACCENT),
    "_Pushed": (FACE_PUSHED, ACCENT_DARK),
    "_Dimmed": (FACE_DIM, LINE_DIM),
}


def plate(name, w, h, r):
    # Stretchable plates: the corners lie well inside the 10-point ends.
    for suffix, (face, line) in LOOKS.items():
        body = (f'  <rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" rx="{r}" fill="{face}" '
                f'stroke="{line}" stroke-width="1"/>\n')
        write(name + suffix, w, h, body)


def zoom():
    glyphs = {"": ICON, "_Hilited": ACCENT, "_Pushed": ACCENT_DARK, "_Dimmed": MUTED}
    for suffix, (face, line) in LOOKS.items():
        g = glyphs[suffix]
        body = (f'  <rect x="0.5" y="0.5" width="25" height="25" rx="4" fill="{face}" stroke="{line}"/>\n'
                f'  <circle cx="11.5" cy="11.5" r="5" fill="none" stroke="{g}" stroke-width="2"/>\n'
                f'  <path d="M15 15 L20 20" stroke="{g}" stroke-width="2.6" stroke-linecap="round"/>\n'
                f'  <path d="M9 11.5 H14 M11.5 9 V14" stroke="{g}" stroke-width="1.6"/>\n')
        write("Zoom" + suffix, 26, 26, body)


ICONS = {
    "Scan": ('<rect x="33" y="20" width="30" height="18" rx="2"/>'
             '<rect x="20" y="41" width="56" height="8" rx="3"/>'
             '<rect x="20" y="52" width="56" height="22" rx="4"/>'),
    "Browse": ('<rect x="24" y="24" width="21" height="21" rx="4"/><rect x="51" y="24" width="21" height="21" rx="4"/>'
               '<rect x="24" y="51" width="21" height="21" rx="4"/><rect x="51" y="51" width="21" height="21" rx="4"/>'),
    "OneClick": '<path d="M55 16 L29 54 H46 L40 80 L67 40 H50 Z"/>',
}
TILE = 'x="2.5" y="2.5" width="91" height="91" rx="14"'


def mode_pictures(key):
    looks = {"": (WHITE, LINE, ICON), "_Hilited": (FACE_HOVER, ACCENT, ACCENT),
             "_Pushed": (FACE_PUSHED, ACCENT_DARK, ACCENT_DARK), "_Dimmed": (FACE_DIM, LINE_DIM, LINE_DIM)}
    for suffix, (face, line, icon) in looks.items():
        body = (f'  <rect {TILE} fill="{face}" stroke="{line}" stroke-width="1.5"/>\n'
                f'  <g fill="{icon}">{ICONS[key]}</g>\n')
        write("Mode" + key + suffix, 96, 96, body)


def mix(a, b, f):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02X%02X%02X" % tuple(round(x + (y - x) * f) for x, y in zip(ca, cb))


def mode_strip(key, frames=16):
    # Frame 0 is the idle picture; an accent disc grows from the centre, then the whole tile takes
    # the accent and the icon turns white. Frames are stacked downwards, frame 0 at the top. (Qt's
    # SVG renderer has no clipping, so every shape stays inside the tile by construction.)
    parts = []
    for i in range(frames):
        t = i / (frames - 1)
        ease = 1 - (1 - t) ** 3
        r = 45.5 * min(1.0, ease / 0.75)
        fill = mix(WHITE, ACCENT, max(0.0, (ease - 0.6) / 0.4))
        line = mix(LINE, ACCENT, ease)
        icon = mix(ICON, WHITE, ease)
        parts.append(
            f'  <g transform="translate(0,{96 * i})">\n'
            f'    <rect {TILE} fill="{fill}" stroke="{line}" stroke-width="1.5"/>\n'
            + (f'    <circle cx="48" cy="48" r="{r:.2f}" fill="{ACCENT}"/>\n' if r > 0 else '')
            + f'    <g fill="{icon}">{ICONS[key]}</g>\n'
            f'  </g>\n')
    write(f"Mode{key}-{frames}", 96, 96 * frames, "".join(parts))


def qrc():
    names = sorted(f for f in os.listdir(HERE) if f.endswith(".svg"))
    lines = ['<!DOCTYPE RCC>', '<RCC version="1.0">', '<qresource prefix="/images">']
    lines += [f'    <file>{n}</file>' for n in names]
    lines += ['</qresource>', '</RCC>']
    with open(os.path.join(HERE, "images.qrc"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    patterns()
    plate("Button", 32, 24, 4)
    plate("PageButton", 88, 26, 5)
    zoom()
    for k in ICONS:
        mode_pictures(k)
        mode_strip(k)
    qrc()
