#!/usr/bin/env python3
"""Packs a theme folder into a theme package (zip, deflated entries).

usage: zip_theme.py <folder> <package.zip> [name=file ...]

Every file below the folder is stored under its path relative to it, with
forward slashes, each subfolder with an entry of its own before its files
(as packaging tools write them: a folder is extracted from its entry on);
extra name=file pairs add files from elsewhere.
"""
import os
import sys
import zipfile


def main(argv):
    folder, package = argv[1], argv[2]
    extras = [a.split("=", 1) for a in argv[3:]]
    os.makedirs(os.path.dirname(os.path.abspath(package)), exist_ok=True)
    tmp = package + ".tmp"
    with zipfile.ZipFile(tmp, "w", zipfile.ZIP_DEFLATED) as z:
        for root, _dirs, files in sorted(os.walk(folder)):
            relative = os.path.relpath(root, folder)
            if relative != ".":
                z.writestr(zipfile.ZipInfo(relative.replace(os.sep, "/") + "/"), b"")
            for name in sorted(files):
                path = os.path.join(root, name)
                z.write(path, os.path.relpath(path, folder).replace(os.sep, "/"))
        for name, path in extras:
            z.write(path, name)
    os.replace(tmp, package)


if __name__ == "__main__":
    main(sys.argv)
