#!/usr/bin/env python3
"""Writes a C++ source that holds a file's bytes as an array, so the page's code carries
them and needs no file system or request of its own:

    embed_bytes.py FILE OUT.cpp NAME

defines `extern const unsigned char NAME[]` and `extern const unsigned long NAMESize`
in namespace eggspin."""
import pathlib
import sys

data = pathlib.Path(sys.argv[1]).read_bytes()
out, name = pathlib.Path(sys.argv[2]), sys.argv[3]
rows = ",\n".join(",".join(str(b) for b in data[i:i + 32]) for i in range(0, len(data), 32))
out.write_text(
    "// Written by tools/web/embed_bytes.py from " + pathlib.Path(sys.argv[1]).name + ".\n"
    "namespace eggspin {\n"
    f"extern const unsigned char {name}[];\n"
    f"extern const unsigned long {name}Size;\n"
    f"const unsigned char {name}[] = {{\n{rows}}};\n"
    f"const unsigned long {name}Size = {len(data)};\n"
    "}  // namespace eggspin\n")
