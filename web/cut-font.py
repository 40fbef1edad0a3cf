#!/usr/bin/python3
"""Cuts the page's font from Debian's CJK font: the glyphs of every text the game can draw, plus Latin.

    cut-font.py OUT.ttf      cuts the font (Debian's fonttools) and then checks it as --check does
    cut-font.py --check FONT fails, naming the characters and where they come from, when a text of the game has a
                             character FONT cannot draw

The game's texts are the strings of its data files (assets/, JSON and text) and the non-ASCII characters of its
sources (src/: the Chinese texts written in code); the check reads them afresh, so a text added after the font was
cut fails until the font is cut again.
"""
import json
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCE_FONT = pathlib.Path("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")  # fonts-wqy-microhei
# Latin (with the accented letters of Western European names), general punctuation, CJK punctuation and
# full-width forms: what a player name or a number may use beyond the game's own texts.
EXTRA_RANGES = [(0x20, 0x7E), (0xA0, 0x17F), (0x2000, 0x206F), (0x20AC, 0x20AC), (0x2190, 0x21FF),
                (0x25A0, 0x25FF), (0x3000, 0x303F), (0xFF00, 0xFFEF)]


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from json_strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from json_strings(v)


def game_texts():
    """(character, file where it first appears) for every character the game's texts use."""
    found = {}
    def note(text, origin):
        for ch in text:
            if ch.isprintable() and not ch.isspace():
                found.setdefault(ch, origin)
    for path in sorted((ROOT / "assets").rglob("*")):
        if path.suffix == ".json":
            for s in json_strings(json.loads(path.read_text(encoding="utf-8"))):
                note(s, path.relative_to(ROOT))
        elif path.suffix == ".txt":
            note(path.read_text(encoding="utf-8"), path.relative_to(ROOT))
    for path in sorted((ROOT / "src").rglob("*")):
        if path.suffix in (".cpp", ".h"):
            note("".join(ch for ch in path.read_text(encoding="utf-8") if ord(ch) > 0x7E), path.relative_to(ROOT))
    return found


def check(font_path):
    from fontTools.ttLib import TTFont
    cmap = TTFont(str(font_path)).getBestCmap()
    missing = {ch: origin for ch, origin in game_texts().items() if ord(ch) not in cmap}
    if missing:
        for ch, origin in sorted(missing.items()):
            print(f"{font_path}: no glyph for {ch!r} (U+{ord(ch):04X}), used in {origin}", file=sys.stderr)
        return 1
    print(f"{font_path}: draws every character of the game's texts ({len(game_texts())})")
    return 0


def cut(out):
    chars = set(game_texts())
    for lo, hi in EXTRA_RANGES:
        chars.update(chr(c) for c in range(lo, hi + 1))
    out.parent.mkdir(parents=True, exist_ok=True)
    unicodes = ",".join(f"U+{ord(c):04X}" for c in sorted(chars))
    subprocess.run([sys.executable, "-m", "fontTools.subset", str(SOURCE_FONT), "--font-number=0",
                    f"--unicodes={unicodes}", f"--output-file={out}", "--layout-features=*", "--no-hinting",
                    "--desubroutinize", "--notdef-outline", "--name-IDs=*", "--name-languages=*"], check=True)
    return check(out)


def main(argv):
    if len(argv) == 3 and argv[1] == "--check":
        return check(pathlib.Path(argv[2]))
    if len(argv) == 2 and not argv[1].startswith("-"):
        return cut(pathlib.Path(argv[1]))
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
