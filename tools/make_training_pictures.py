#!/usr/bin/env python3
"""Draws the pictures of the learning window's manipulation page as SVG files
in resources/pictures/: the ten digits, the ball, the take-away button's cross,
the two verdicts, the 83 countable objects, the empty-slot tile, the bin, the
blue signs and the five activity options (plain and selected).

Run from the repository's root; the output is committed with this script."""
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "resources", "pictures")
FONT = "DejaVu Sans, Liberation Sans, sans-serif"


def write(name, width, height, body):
    with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
                'viewBox="0 0 %d %d">\n%s\n</svg>\n' % (width, height, width, height, body))


def digits():
    colours = ["#c62828", "#ef6c00", "#f9a825", "#2e7d32", "#00838f",
               "#1565c0", "#4527a0", "#6a1b9a", "#ad1457", "#4e342e"]
    for d in range(10):
        write("training_digit_%d" % d, 32, 32,
              '<rect x="1" y="1" width="30" height="30" rx="4" fill="#fffde7" stroke="%s" stroke-width="2"/>'
              '<text x="16" y="25" font-family="%s" font-size="24" font-weight="bold" '
              'text-anchor="middle" fill="%s">%d</text>' % (colours[d], FONT, colours[d], d))


def balls_and_signs():
    write("training_ball", 16, 16,
          '<defs><radialGradient id="g" cx="0.35" cy="0.35" r="0.7">'
          '<stop offset="0" stop-color="#ff8a80"/><stop offset="1" stop-color="#c62828"/></radialGradient></defs>'
          '<circle cx="8" cy="8" r="7.2" fill="url(#g)" stroke="#8e0000" stroke-width="0.8"/>')
    write("training_cross", 16, 16,
          '<circle cx="8" cy="8" r="7.5" fill="#1565c0"/>'
          '<path d="M4.5 4.5 L11.5 11.5 M11.5 4.5 L4.5 11.5" stroke="white" stroke-width="2.2" stroke-linecap="round"/>')
    blue = "#1565c0"
    write("training_sign_plus", 64, 64,
          '<rect x="27" y="8" width="10" height="48" rx="3" fill="%s"/>'
          '<rect x="8" y="27" width="48" height="10" rx="3" fill="%s"/>' % (blue, blue))
    write("training_sign_equal", 64, 64,
          '<rect x="8" y="18" width="48" height="10" rx="3" fill="%s"/>'
          '<rect x="8" y="36" width="48" height="10" rx="3" fill="%s"/>' % (blue, blue))
    write("training_sign_minus", 64, 64,
          '<rect x="8" y="27" width="48" height="10" rx="3" fill="%s"/>' % blue)
    write("training_sign_times", 64, 64,
          '<path d="M14 14 L50 50 M50 14 L14 50" stroke="%s" stroke-width="10" stroke-linecap="round"/>' % blue)


def verdicts_and_tools():
    write("training_verdict_right", 64, 64,
          '<circle cx="32" cy="27" r="24" fill="#fdd835" stroke="#2e7d32" stroke-width="3"/>'
          '<circle cx="24" cy="21" r="3.5" fill="#333"/><circle cx="40" cy="21" r="3.5" fill="#333"/>'
          '<path d="M20 32 Q32 45 44 32" fill="none" stroke="#333" stroke-width="4" stroke-linecap="round"/>'
          '<text x="32" y="62" font-family="%s" font-size="10" font-weight="bold" text-anchor="middle" '
          'fill="#2e7d32">BRAVO</text>' % FONT)
    write("training_verdict_wrong", 64, 64,
          '<circle cx="32" cy="27" r="24" fill="#ffcc80" stroke="#c62828" stroke-width="3"/>'
          '<circle cx="24" cy="21" r="3.5" fill="#333"/><circle cx="40" cy="21" r="3.5" fill="#333"/>'
          '<path d="M20 40 Q32 29 44 40" fill="none" stroke="#333" stroke-width="4" stroke-linecap="round"/>'
          '<text x="32" y="62" font-family="%s" font-size="10" font-weight="bold" text-anchor="middle" '
          'fill="#c62828">FAUX</text>' % FONT)
    write("training_slot", 32, 32,
          '<rect x="0" y="0" width="32" height="32" fill="#2e7d32"/>'
          '<text x="16" y="25" font-family="%s" font-size="24" font-weight="bold" text-anchor="middle" '
          'fill="white">?</text>' % FONT)
    write("training_bin", 40, 34,
          '<rect x="9" y="9" width="22" height="23" rx="2" fill="#90a4ae" stroke="#37474f" stroke-width="1.5"/>'
          '<rect x="6" y="5" width="28" height="4" rx="1" fill="#607d8b" stroke="#37474f" stroke-width="1"/>'
          '<rect x="16" y="2" width="8" height="3" fill="#37474f"/>'
          '<path d="M15 13 V28 M20 13 V28 M25 13 V28" stroke="#37474f" stroke-width="1.5"/>')


def shape(kind, colour, accent):
    c = 16
    if kind == 0:
        return '<circle cx="16" cy="16" r="12" fill="%s" stroke="%s" stroke-width="2"/>' % (colour, accent)
    if kind == 1:
        return '<rect x="5" y="5" width="22" height="22" fill="%s" stroke="%s" stroke-width="2"/>' % (colour, accent)
    if kind == 2:
        return '<path d="M16 3 L29 28 L3 28 Z" fill="%s" stroke="%s" stroke-width="2"/>' % (colour, accent)
    if kind == 3:
        pts = []
        for i in range(10):
            r = 13 if i % 2 == 0 else 5.5
            a = -math.pi / 2 + i * math.pi / 5
            pts.append("%.1f,%.1f" % (c + r * math.cos(a), c + 1 + r * math.sin(a)))
        return '<polygon points="%s" fill="%s" stroke="%s" stroke-width="1.5"/>' % (" ".join(pts), colour, accent)
    if kind == 4:
        return '<path d="M16 3 L29 16 L16 29 L3 16 Z" fill="%s" stroke="%s" stroke-width="2"/>' % (colour, accent)
    if kind == 5:
        return ('<path d="M16 28 C4 19 2 12 6 7 C10 3 15 5 16 9 C17 5 22 3 26 7 C30 12 28 19 16 28 Z" '
                'fill="%s" stroke="%s" stroke-width="1.5"/>' % (colour, accent))
    if kind == 6:
        pts = ["%.1f,%.1f" % (c + 13 * math.cos(i * math.pi / 3), c + 13 * math.sin(i * math.pi / 3))
               for i in range(6)]
        return '<polygon points="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (" ".join(pts), colour, accent)
    if kind == 7:
        return ('<rect x="12" y="3" width="8" height="26" fill="%s"/><rect x="3" y="12" width="26" height="8" '
                'fill="%s"/><rect x="12" y="12" width="8" height="8" fill="%s"/>' % (colour, colour, accent))
    if kind == 8:
        return ('<path d="M22 4 A12 12 0 1 0 22 28 A9 9 0 1 1 22 4 Z" fill="%s" stroke="%s" stroke-width="1.5"/>'
                % (colour, accent))
    return ('<ellipse cx="16" cy="16" rx="13" ry="8" fill="%s" stroke="%s" stroke-width="2"/>'
            '<circle cx="16" cy="16" r="3" fill="%s"/>' % (colour, accent, accent))


def objects():
    colours = [("#e53935", "#7f0000"), ("#fb8c00", "#7f3f00"), ("#fdd835", "#7f6a00"),
               ("#43a047", "#1b5e20"), ("#00acc1", "#004d5a"), ("#1e88e5", "#0d3c7a"),
               ("#8e24aa", "#4a0f5a"), ("#d81b60", "#6a0030"), ("#6d4c41", "#2e1b14")]
    n = 0
    for kind in range(10):
        for colour, accent in colours:
            if n == 83:
                return
            write("training_object_%d" % (103 + n), 32, 32, shape(kind, colour, accent))
            n += 1


OPTIONS = [(["Former des", "nombres"], 142, "12"),
           (["Former des nombres", "à partir d'objets"], 229, None),
           (["Addition (+)"], 124, "+"), (["Soustraction", "(-)"], 133, "−"),
           (["Multiplication", "(x)"], 136, "×")]


def options():
    for k, (lines, width, figure) in enumerate(OPTIONS):
        for selected in (False, True):
            fill = "#1565c0" if selected else "#e3f2fd"
            ink = "white" if selected else "#0d3c7a"
            stroke = "#fdd835" if selected else "#90caf9"
            disc = "#0d3c7a" if selected else "white"
            mark = "#fdd835" if selected else "#c62828"
            body = ('<rect x="1.5" y="1.5" width="%d" height="43" rx="8" fill="%s" stroke="%s" stroke-width="3"/>'
                    '<circle cx="19" cy="23" r="13" fill="%s" stroke="%s" stroke-width="1.5"/>'
                    % (width - 3, fill, stroke, disc, ink))
            if figure is None:
                body += ''.join('<circle cx="%d" cy="23" r="3.2" fill="%s"/>' % (x, mark) for x in (12, 19, 26))
            else:
                body += ('<text x="19" y="28" font-family="%s" font-size="13" font-weight="bold" '
                         'text-anchor="middle" fill="%s">%s</text>' % (FONT, mark, figure))
            middle = 36 + (width - 38) // 2
            tops = [28] if len(lines) == 1 else [20, 35]
            for line, y in zip(lines, tops):
                body += ('<text x="%d" y="%d" font-family="%s" font-size="9.5" font-weight="bold" '
                         'text-anchor="middle" fill="%s">%s</text>'
                         % (middle, y, FONT, ink, line.replace("'", "&#39;")))
            write("training_option_%d%s" % (k, "_selected" if selected else ""), width, 46, body)


if __name__ == "__main__":
    digits()
    balls_and_signs()
    verdicts_and_tools()
    objects()
    options()
