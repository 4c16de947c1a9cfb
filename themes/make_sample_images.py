#!/usr/bin/env python3
"""Draws the sample theme's images into sample/images/ (run from this folder)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
from theme_images import blend, png, strip  # noqa: E402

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


def search_frame(base, lens):
    def pixel(x, y):
        d = ((x - 10) ** 2 + (y - 10) ** 2) ** 0.5
        if 4.5 <= d <= 6.5 or (14 <= x <= 19 and abs(x - y) <= 1):
            return lens
        return base
    return pixel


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
        # normal, hover, pressed, disabled
        "search.png": strip(24, 24, [search_frame((236, 240, 247), (46, 94, 170)),
                                     search_frame((214, 226, 246), (24, 58, 122)),
                                     search_frame((190, 206, 234), (18, 40, 90)),
                                     search_frame((236, 236, 236), (170, 170, 170))]),
        "popup.png": png(240, 120, lambda x, y: BORDER if x in (0, 239) or y in (0, 119)
                         else blend(TITLE_TOP, TITLE_BOTTOM, y / 119.0) if y < 26 else (255, 252, 235)),
    }
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
