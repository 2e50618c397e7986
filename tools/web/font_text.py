#!/usr/bin/env python3
"""Prints every character the game can show: printable ASCII and whatever else
its sources spell out (the font shipped to the browser keeps only these).

    font_text.py SRC [--first | --rest]

--first prints only the alphabetic scripts and signs (below U+2E80), which every
English screen is made of; --rest the others (Chinese and Japanese), which the page
downloads after its first frame."""
import pathlib
import sys

FIRST_BELOW = 0x2E80  # where the CJK blocks begin

args = [a for a in sys.argv[1:] if not a.startswith("--")]
part = next((a for a in sys.argv[1:] if a in ("--first", "--rest")), None)
chars = {chr(c) for c in range(0x20, 0x7F)}
for root in args:
    for path in pathlib.Path(root).rglob("*"):
        if path.suffix in (".cpp", ".h"):
            chars.update(c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7F)
if part == "--first":
    chars = {c for c in chars if ord(c) < FIRST_BELOW}
elif part == "--rest":
    chars = {c for c in chars if ord(c) >= FIRST_BELOW}
print("".join(sorted(chars)))
