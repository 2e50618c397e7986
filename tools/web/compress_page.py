#!/usr/bin/env python3
"""Writes a gzip copy (NAME.gz) and a brotli copy (NAME.br, with Debian's `brotli`) beside
every file of the page in OUT that a browser downloads and that compression makes smaller,
so a server can send them as they are with the matching Content-Encoding. A copy newer than
its file is kept."""
import gzip
import pathlib
import shutil
import subprocess
import sys

OUT = pathlib.Path(sys.argv[1])
# Pictures are compressed already; everything else of the page shrinks.
COMPRESSIBLE = {".html", ".js", ".wasm", ".data", ".webmanifest", ".json", ".css", ".svg", ".ttf"}

brotli = shutil.which("brotli")
if not brotli:
    sys.exit("compress_page: Debian's brotli is missing (scripts/install-deps.sh --web installs it)")


def stale(copy, source):
    return not copy.exists() or copy.stat().st_mtime_ns < source.stat().st_mtime_ns


for source in sorted(OUT.iterdir()):
    if not source.is_file() or source.suffix not in COMPRESSIBLE:
        continue
    gz = source.with_name(source.name + ".gz")
    if stale(gz, source):
        # mtime 0 and no name: the same page compresses to the same bytes.
        with open(source, "rb") as raw, open(gz, "wb") as out:
            with gzip.GzipFile(filename="", mode="wb", fileobj=out, compresslevel=9, mtime=0) as packed:
                shutil.copyfileobj(raw, packed)
    br = source.with_name(source.name + ".br")
    if stale(br, source):
        subprocess.run([brotli, "--best", "--force", "--output=" + str(br), str(source)], check=True)
