#!/usr/bin/env python3
"""Writes the benchmark's theme package: one dialog of 2,000 controls.

usage: make_bench_theme.py <package.zip>
"""
import sys
import zipfile

CONTROLS = 2000


def theme_xml():
    rows = []
    for i in range(CONTROLS):
        x, y = 4 + (i % 40) * 24, 4 + (i // 40) * 14
        kind = "button" if i % 2 == 0 else "ImageButton"
        rows.append('    <%s id="c%d" left="%d" top="%d" Width="22" Height="12" text="%d" tooltip="control %d"/>'
                    % (kind, i, x, y, i, i))
    return ('<THEME id="theme" onload="MainDlg">\n'
            '  <Dialog id="MainDlg" rect="0, 0, 1000, 720" script="main.js">\n'
            + "\n".join(rows) + "\n  </Dialog>\n</THEME>\n")


def main(out):
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("bench.xml", theme_xml())
        z.writestr("main.js", "function CanCloseApp() {}\n")


if __name__ == "__main__":
    main(sys.argv[1])
