#!/usr/bin/env python3
"""Rewrites a .tar.gz or a .zip in place with its entries in the order of their names,
keeping every entry's data, time, owner and mode as they were.

    sort-archive.py ARCHIVE...

CPack lists a package's files in the order the file system hands them out, which
differs from one machine to another; this order is the same everywhere. The gzip
header carries no name and no time.
"""

import gzip
import os
import shutil
import sys
import tarfile
import tempfile
import zipfile


def sort_tar_gz(source, target):
    with tarfile.open(source, "r:gz") as archive, open(target, "wb") as raw, \
         gzip.GzipFile(filename="", mode="wb", fileobj=raw, mtime=0, compresslevel=9) as out, \
         tarfile.open(fileobj=out, mode="w", format=tarfile.PAX_FORMAT) as sorted_archive:
        for member in sorted(archive.getmembers(), key=lambda m: m.name):
            data = archive.extractfile(member) if member.isfile() else None
            sorted_archive.addfile(member, data)


def sort_zip(source, target):
    with zipfile.ZipFile(source) as archive, zipfile.ZipFile(target, "w") as sorted_archive:
        for entry in sorted(archive.infolist(), key=lambda e: e.filename):
            sorted_archive.writestr(entry, archive.read(entry))


def main():
    for path in sys.argv[1:]:
        rewrite = sort_zip if path.endswith(".zip") else sort_tar_gz
        folder = os.path.dirname(os.path.abspath(path))
        with tempfile.NamedTemporaryFile(dir=folder, delete=False) as temporary:
            pass
        try:
            rewrite(path, temporary.name)
            shutil.copyfile(temporary.name, path)  # the archive keeps its own mode
        finally:
            os.remove(temporary.name)


if __name__ == "__main__":
    main()
