#!/usr/bin/env python3
"""Prints every character the game can show: printable ASCII and whatever else
its sources spell out (the font shipped to the browser keeps only these)."""
import pathlib
import sys

chars = {chr(c) for c in range(0x20, 0x7F)}
for root in sys.argv[1:]:
    for path in pathlib.Path(root).rglob("*"):
        if path.suffix in (".cpp", ".h"):
            chars.update(c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7F)
print("".join(sorted(chars)))
