#!/usr/bin/env python3
"""Draws the sample theme's images into sample/images/ (run from this folder)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
from theme_images import blend, gif, png, strip  # noqa: E402

TITLE_TOP, TITLE_BOTTOM = (46, 94, 170), (24, 58, 122)
BORDER = (18, 40, 90)
BODY = (244, 246, 250)


def background(x, y, w=200, h=120):
    if x == 0 or y == 0 or x == w - 1 or y == h - 1:
        return BORDER
    if y < 40:
        return blend(TITLE_TOP, TITLE_BOTTOM, y / 39.0)
    return BODY


def close_frame(base, cross):
    def pixel(x, y):
        if 6 <= x <= 15 and 6 <= y <= 15 and (abs(x - y) <= 1 or abs(x + y - 21) <= 1):
            return cross
        return base
    return pixel


def minimize_frame(base, bar):
    return lambda x, y: bar if 6 <= x <= 15 and 13 <= y <= 15 else base


def tab_frame(top, bottom, line):
    return lambda x, y: line if y >= 28 else blend(top, bottom, y / 27.0)


def framed(w, h, line, top, bottom):
    """A gradient from top to bottom inside a one-pixel line."""
    return lambda x, y: line if x in (0, w - 1) or y in (0, h - 1) else blend(top, bottom, y / (h - 1.0))


def search_frame(base, lens):
    def pixel(x, y):
        d = ((x - 10) ** 2 + (y - 10) ** 2) ** 0.5
        if 4.5 <= d <= 6.5 or (14 <= x <= 19 and abs(x - y) <= 1):
            return lens
        return base
    return pixel


TRACK_TOP, TRACK_BOTTOM, TRACK_LINE = (214, 220, 232), (236, 240, 246), (170, 180, 200)
FILL_TOP, FILL_BOTTOM = (96, 150, 230), (40, 90, 180)
GAUGE_TOP, GAUGE_BOTTOM = (120, 200, 120), (50, 150, 60)


def track(w, h):
    return lambda x, y: TRACK_LINE if x in (0, w - 1) or y in (0, h - 1) else blend(TRACK_TOP, TRACK_BOTTOM, y / (h - 1.0))


def fill(top, bottom, h):
    return lambda x, y: blend(top, bottom, y / (h - 1.0))


def busy_frame(step, width=32, height=8, block=8):
    """Palette 0 body, 1 light, 2 blue: a block running left to right."""
    def index(x, y):
        start = step * 4
        if start <= x < start + block and 1 <= y < height - 1:
            return 2
        return 1 if 1 <= y < height - 1 else 0
    return index


def phone(x, y, w=32, h=44):
    """A phone: dark body, light screen, a button below."""
    if x in (0, w - 1) and y in (0, h - 1):
        return BODY
    if 3 <= x < w - 3 and 4 <= y < h - 10:
        return blend((170, 210, 250), (90, 150, 220), (y - 4) / float(h - 14))
    if (x - w // 2) ** 2 + (y - (h - 5)) ** 2 <= 6:
        return (200, 206, 220)
    return (40, 48, 66)


def main():
    out = os.path.join("sample", "images")
    os.makedirs(out, exist_ok=True)
    files = {
        "background.png": png(200, 120, background),
        # normal, hover, pressed, disabled
        "close.png": strip(22, 22, [close_frame(TITLE_BOTTOM, (230, 236, 245)),
                                    close_frame((200, 60, 60), (255, 255, 255)),
                                    close_frame((150, 30, 30), (255, 255, 255)),
                                    close_frame(TITLE_BOTTOM, (110, 130, 160))]),
        "minimize.png": strip(22, 22, [minimize_frame(TITLE_BOTTOM, (230, 236, 245)),
                                       minimize_frame((70, 110, 180), (255, 255, 255)),
                                       minimize_frame((30, 60, 120), (255, 255, 255)),
                                       minimize_frame(TITLE_BOTTOM, (110, 130, 160))]),
        "tab.png": strip(110, 30, [tab_frame((225, 230, 240), (205, 212, 226), (180, 188, 204)),
                                   tab_frame((235, 240, 250), (215, 224, 240), (120, 150, 200)),
                                   tab_frame((255, 255, 255), (245, 248, 252), (46, 94, 170)),
                                   tab_frame((225, 225, 225), (215, 215, 215), (200, 200, 200))]),
        # normal, hover, selected, disabled, flashing
        "page.png": strip(140, 28, [framed(140, 28, (180, 188, 204), (225, 230, 240), (205, 212, 226)),
                                    framed(140, 28, (120, 150, 200), (235, 240, 250), (215, 224, 240)),
                                    framed(140, 28, (46, 94, 170), (255, 255, 255), (245, 248, 252)),
                                    framed(140, 28, (200, 200, 200), (225, 225, 225), (215, 215, 215)),
                                    framed(140, 28, (210, 150, 30), (255, 236, 170), (250, 214, 110))]),
        # normal, hover, pressed, disabled
        "search.png": strip(24, 24, [search_frame((236, 240, 247), (46, 94, 170)),
                                     search_frame((214, 226, 246), (24, 58, 122)),
                                     search_frame((190, 206, 234), (18, 40, 90)),
                                     search_frame((236, 236, 236), (170, 170, 170))]),
        "popup.png": png(240, 120, lambda x, y: BORDER if x in (0, 239) or y in (0, 119)
                         else blend(TITLE_TOP, TITLE_BOTTOM, y / 119.0) if y < 26 else (255, 252, 235)),
        # the device panel (a layout's background) and its state cards
        "layout_panel.png": png(220, 90, framed(220, 90, (190, 200, 220), (255, 255, 255), (232, 237, 246))),
        "state_idle.png": png(140, 90, framed(140, 90, (160, 172, 196), (236, 240, 247), (208, 216, 232))),
        "state_sync.png": png(140, 90, framed(140, 90, (90, 160, 110), (226, 246, 230), (176, 224, 188))),
    }
    files.update({
        "progress_back.png": png(240, 14, track(240, 14)),
        "progress_fill.png": png(240, 14, fill(FILL_TOP, FILL_BOTTOM, 14)),
        "busy.gif": gif(32, 8, [BODY, (205, 215, 235), FILL_BOTTOM, BORDER],
                        [(busy_frame(step), 8) for step in range(7)]),
        "phone.png": png(32, 44, phone),
        # The vessel: bottom piece, column, surface and lid of a 30-pixel gauge.
        "gauge_bottom.png": png(30, 8, lambda x, y: blend(GAUGE_BOTTOM, (30, 100, 40), y / 7.0)),
        "gauge_column.png": png(30, 4, lambda x, y: blend(GAUGE_TOP, GAUGE_BOTTOM, x / 29.0)),
        "gauge_surface.png": png(30, 8, lambda x, y: blend((200, 240, 200), GAUGE_TOP, abs(y - 3.5) / 3.5)),
        "gauge_lid.png": png(36, 6, lambda x, y: blend((120, 130, 150), (70, 80, 100), y / 5.0)),
    })
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
