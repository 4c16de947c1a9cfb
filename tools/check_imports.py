#!/usr/bin/env python3
"""Fails when a DLL imports anything but the system DLLs named here.

usage: check_imports.py <objdump> <file.dll>
"""
import subprocess
import sys

SYSTEM = {"advapi32.dll", "comctl32.dll", "gdi32.dll", "gdiplus.dll", "kernel32.dll", "msvcrt.dll", "ole32.dll",
          "oleaut32.dll", "shell32.dll", "user32.dll", "msimg32.dll", "shlwapi.dll"}


def main(objdump, dll):
    out = subprocess.run([objdump, "-p", dll], check=True, capture_output=True, text=True).stdout
    names = {line.split(":", 1)[1].strip().lower() for line in out.splitlines() if "DLL Name:" in line}
    foreign = sorted(names - SYSTEM)
    print("imports:", ", ".join(sorted(names)))
    if foreign:
        print("not system DLLs:", ", ".join(foreign))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
