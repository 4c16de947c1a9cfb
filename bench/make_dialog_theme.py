#!/usr/bin/env python3
"""Writes a theme package whose start dialog holds count - 1 sibling dialogs.

usage: make_dialog_theme.py <package.zip> <count>
"""
import sys
import zipfile


def theme_xml(count):
    rows = ['    <Dialog id="d%d" rect="0, 0, 200, 100" text="dialog %d"/>' % (i, i) for i in range(1, count)]
    return ('<THEME id="theme" onload="MainDlg">\n'
            '  <Dialog id="MainDlg" rect="0, 0, 400, 300" script="main.js">\n'
            + "\n".join(rows) + "\n  </Dialog>\n</THEME>\n")


def main(out, count):
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("dialogs.xml", theme_xml(count))
        z.writestr("main.js", "function CanCloseApp() {}\n")


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]))
