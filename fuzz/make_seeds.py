#!/usr/bin/env python3
"""Writes seed inputs for the fuzz targets from real PBN files.

    make_seeds.py TARGET OUT_DIR FILE_OR_FOLDER...

verify, roundtrip: every game of every file (the text from one game's first line up
           to the empty line that ends it), at most 50 games per file.
tag_value: the tags of each such game in the target's own format: one byte
           with the tag id, the value, a zero byte.
Seeds are named after a hash of their content, so equal games count once.
"""
import hashlib
import os
import re
import sys

TAG_NAMES = [
    "Annotator", "AnnotatorNA", "Auction", "BidSystemEW", "BidSystemNS",
    "Board", "Competition", "Contract", "Date", "Dealer",
    "Deal", "Declarer", "Description", "East", "EastNA",
    "EastType", "Event", "EventDate", "EventSponsor", "FrenchMP",
    "Generator", "Hidden", "HomeTeam", "Mode", "North",
    "NorthNA", "NorthType", "Note", "Play", "Result",
    "Room", "Round", "Score", "ScoreIMP", "ScorePercentage",
    "ScoreRubber", "Scoring", "Section", "Site", "South",
    "SouthNA", "SouthType", "Stage", "Table", "Termination",
    "Time", "TimeCall", "TimeCard", "TimeControl", "UTCDate",
    "UTCTime", "VisitTeam", "Vulnerable", "West", "WestNA",
    "WestType",
]
TAG_IDS = {name: i for i, name in enumerate(TAG_NAMES)}
TAG_RE = re.compile(rb'\[\s*([A-Za-z0-9_]+)\s*"((?:[^"\\]|\\.)*)"\s*\]')
MAX_GAMES_PER_FILE = 50


def games(data):
    """Splits a file into games at lines that hold nothing but white space."""
    game = []
    for line in data.splitlines(keepends=True):
        game.append(line)
        if line.strip() == b"" and any(b"[" in l for l in game):
            yield b"".join(game)
            game = []
    if any(b"[" in l for l in game):
        yield b"".join(game)


def tag_seed(game):
    out = bytearray()
    for name, value in TAG_RE.findall(game):
        tag_id = TAG_IDS.get(name.decode("latin-1"))
        if tag_id is None:
            continue
        value = value.replace(b'\\"', b'"').replace(b"\\\\", b"\\")
        out += bytes([tag_id]) + value[:255] + b"\0"
    return bytes(out)


def inputs(paths):
    for path in paths:
        if os.path.isdir(path):
            for root, _, files in sorted(os.walk(path)):
                for name in sorted(files):
                    if name.lower().endswith(".pbn"):
                        yield os.path.join(root, name)
        elif os.path.isfile(path):
            yield path


def main():
    target, out_dir, paths = sys.argv[1], sys.argv[2], sys.argv[3:]
    os.makedirs(out_dir, exist_ok=True)
    count = 0
    for path in inputs(paths):
        with open(path, "rb") as f:
            data = f.read()
        for i, game in enumerate(games(data)):
            if i >= MAX_GAMES_PER_FILE:
                break
            seed = tag_seed(game) if target == "tag_value" else game
            if not seed:
                continue
            name = hashlib.sha1(seed).hexdigest()
            with open(os.path.join(out_dir, name), "wb") as f:
                f.write(seed)
            count += 1
    print(f"{count} seeds written to {out_dir}")


if __name__ == "__main__":
    main()
