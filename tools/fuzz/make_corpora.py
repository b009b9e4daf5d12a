#!/usr/bin/env python3
"""Seed corpora and dictionaries for the fuzz targets (fuzz/), made from the shipped assets.

    tools/fuzz/make_corpora.py OUT [--assets DIR]

writes OUT/<target>/ (one seed a file) and OUT/<target>.dict for every target. Scenes, prefabs,
layouts and tables are written compact; a file bigger than MAX_SEED bytes is cut into pieces
that are each a whole object (the object without its children, then each child) or a table of
a few rows, so that no seed is large and the fuzzer stays fast. The texts the other targets
read (stored values, settings, saves, input scripts) are written here from what the game
writes and reads. Standard library only; nothing it writes is committed.
"""
import argparse
import hashlib
import json
import os
import pathlib
import re
import sys
import zlib

MAX_SEED = 8 * 1024
ROOT = pathlib.Path(__file__).resolve().parents[2]


def compact(value):
    return json.dumps(value, separators=(",", ":"), ensure_ascii=False)


class Corpus:
    def __init__(self, out, name):
        self.dir = out / name
        self.dir.mkdir(parents=True, exist_ok=True)
        self.seen = set()

    def add(self, text):
        data = text.encode("utf-8") if isinstance(text, str) else text
        digest = hashlib.sha1(data).hexdigest()
        if digest in self.seen:
            return
        self.seen.add(digest)
        (self.dir / digest[:16]).write_bytes(data)


def cut_object(obj):
    """A prefab object as pieces no bigger than MAX_SEED: itself, or itself without children and its children."""
    text = compact(obj)
    if len(text) <= MAX_SEED or not isinstance(obj, dict):
        yield text
        return
    children = obj.get("children") if isinstance(obj.get("children"), list) else []
    top = dict(obj)
    top["children"] = children[:1] if children and len(compact(children[0])) < MAX_SEED // 2 else []
    if len(compact(top)) <= MAX_SEED:
        yield compact(top)
    else:
        top.pop("components", None)
        yield compact(top)
    for child in children:
        yield from cut_object(child)


def prefab_seeds(assets, corpus, words):
    for path in sorted(assets.glob("**/*.json")):
        rel = path.relative_to(assets).as_posix()
        if rel.startswith(("Config/", "SDKBundle/")):
            continue
        try:
            doc = json.loads(path.read_text(encoding="utf-8"))
        except ValueError:
            continue
        collect_words(doc, words)
        if isinstance(doc, dict) and isinstance(doc.get("objects"), list):
            # A scene: the scene with its first roots, and each root as a prefab.
            scene = {"name": doc.get("name", "Fuzz"), "objects": []}
            for o in doc["objects"]:
                if len(compact(scene)) + len(compact(o)) < MAX_SEED:
                    scene["objects"].append(o)
            corpus.add(compact(scene))
            for o in doc["objects"]:
                for piece in cut_object(o):
                    corpus.add(piece)
        else:
            for piece in cut_object(doc):
                corpus.add(piece)


def table_seeds(assets, corpus, words):
    for path in sorted((assets / "Config").glob("*.json")):
        doc = json.loads(path.read_text(encoding="utf-8"))
        collect_words(doc, words)
        rows = doc.get("tableList", [])
        chunk = max(1, len(rows))
        while chunk > 1 and len(compact(dict(doc, tableList=rows[:chunk]))) > MAX_SEED:
            chunk //= 2
        for start in range(0, max(1, len(rows)), chunk):
            corpus.add(compact(dict(doc, tableList=rows[start:start + chunk])))


def collect_words(value, words):
    if isinstance(value, dict):
        for k, v in value.items():
            words.add(k)
            collect_words(v, words)
    elif isinstance(value, list):
        for v in value:
            collect_words(v, words)
    elif isinstance(value, str) and 0 < len(value) <= 40 and "\n" not in value:
        words.add(value)


def source_words(pattern, files):
    """Names the code reads: the first group of pattern over the given source files."""
    out = set()
    for f in files:
        for m in re.finditer(pattern, (ROOT / f).read_text(encoding="utf-8")):
            out.add(m.group(1))
    return out


def write_dict(path, words, base=()):
    lines = list(base)
    for w in sorted(words):
        if not w or len(w.encode("utf-8")) > 64:
            continue
        escaped = "".join(c if 0x20 <= ord(c) < 0x7F and c not in '"\\' else
                          "".join("\\x%02x" % b for b in c.encode("utf-8")) for c in w)
        lines.append('"%s"' % escaped)
        lines.append('"\\"%s\\""' % escaped)
    path.write_text("\n".join(lines) + "\n", encoding="utf-8")


def json_tokens():
    return [l for l in (ROOT / "fuzz" / "json.dict").read_text(encoding="utf-8").splitlines()
            if l.strip() and not l.startswith("#")]


SAVE_KEYS = ["gamePlayTime", "OfflineTime", "PXSDK_COUNT_MINUTE_KEY", "COUNT_TEN_MINUTE_KEY",
             "PXSDK_FIRST_TIME_KEY", "PXSDK_COUNT_DAY_KEY", "PLAYER_AD_COUNT", "PLAYER_INTERSTITIAL_AD_COUNT",
             "Buff_Boost", "Buff_Auto", "isSound", "musicVolume", "language"]


def save_text(entries):
    """An export file as the game writes it (the checksum is the CRC-32 of the compact entries)."""
    compact_entries = json.dumps(entries, separators=(",", ":"), ensure_ascii=False)
    return json.dumps({"format": "MergeDig save", "version": 1, "exported": "2026-12-30 11:00:00 UTC",
                       "entries": entries, "checksum": "crc32:%08x" % (zlib.crc32(compact_entries.encode()) & 0xFFFFFFFF)},
                      indent=1, ensure_ascii=False) + "\n"


def save_seeds(corpus):
    corpus.add(save_text([]))
    corpus.add(save_text([["gamePlayTime", "s", "3600.5"], ["isSound", "i", 1], ["musicVolume", "f", "3f000000"]]))
    corpus.add(save_text([[k, "s", "1"] for k in SAVE_KEYS]))
    corpus.add(save_text([["OfflineTime", "s", "639000000000000000"], ["PXSDK_FIRST_TIME_KEY", "s", "12/30/2026 12:00:00 AM"],
                          ["bytes", "s", {"hex": "ff00fe"}], ["PXSDK_COUNT_MINUTE_KEY", "i", -2147483648],
                          ["nan", "f", "7fc00000"]]))
    corpus.add('{"format": "MergeDig save", "version": 2, "entries": [], "checksum": "crc32:00000000"}')


STORED_TEXTS = [
    "0", "-2147483648", "9223372036854775807", "+12", " 7 ", "3.14159", "1e308", "-0", "NaN", "Infinity", "1E-07",
    "True", "false", "1.23K", "25aa", "999.9zz", "7", "Max", "0.5M", "1;2;3", ";;", "Boost;Speed;Auto", "1.5;-2;NaN",
    "True;False", "Gold", "ChineseSimplified", "12/30/2026 11:59:59 PM", "2/29/2024 12:00:00 AM", "1/1/1 12:00:00 AM",
    "12/31/9999 11:59:59 PM", "\x00\x00\x00\x00\x00\x00\x00\x00", "\xff\xff\xff\xff\xff\xff\xff\x7f",
    "{0} of {1:D4}", "{2:F2} {3,-8} {4}", "{0:#,##0.00}", "{1:0.#s}", "{0:X8}", "{7}", "{{}}", "{0:N3}", "{1:.00}",
    "<color=#ff8000>hot</color> <b>bold</b> <i>it</i> <size=40>big</size>", "<rotate=90>x</rotate>",
    "OutBack", "InOutSine", "Box", "Cylinder", "zh-CN", "en", "Chinese",
    "Android OS 8.1.0 / API-27 (OPM1)", "1.2.3|1.2.10", "2.0-beta3|2.0", "1.0|1.0-beta1",
]


def stored_text_seeds(corpus):
    for t in STORED_TEXTS:
        corpus.add(t.encode("latin-1") if any(ord(c) > 0x7F for c in t) else t)


def settings_seeds(assets, corpus, words):
    asset = json.loads((assets / "SDKBundle" / "Settings.json").read_text(encoding="utf-8"))
    collect_words(asset, words)
    corpus.add(compact(asset))
    corpus.add(compact({"language": "zh", "sdkBundle": {"maxSDKKey": "k" * 16, "SingularSecretkey": "s" * 20},
                        "dingding": {"sendUrl": "https://robot.example/robot/send?access_token=",
                                     "token": "0123456789abcdef" * 4}}))
    corpus.add(compact({"language": 3, "dingding": {"token": "not a token", "sendUrl": "http://x"}}))
    corpus.add(compact({"seed": 7, "adInitDelay": 0.5, "adLoadDelay": 2, "adFillRate": 0.75, "interstitialSeconds": 5,
                        "rewardedSeconds": 15, "adAutoClose": False, "interstitialValueMicros": 20000,
                        "rewardedValueMicros": 40000, "bannerValueMicros": 1000, "adCurrency": "USD",
                        "bannerHeight": 50, "consentStatus": "required", "consentDelay": 1.5,
                        "installerName": "com.android.vending", "ratingUrl": "https://example.org/rate",
                        "gamepadRumble": True, "// note": "comments are keys that start with //"}))


INPUT_SCRIPTS = [
    "# a comment\n0.5 press 100 200\n+0.1 move 50% 25%\n+0.1 release\n",
    "1 hold 225 400 0.5\n2 tap 10% 90%\n3 click GameEntry/UI/UI Form Instances/UI Group - Modal/SampleForm/Panel/btn_Ok\n",
    "0 key Escape\n0 keydown F1\n0.2 keyup F1\n+1 wheel 0 -3\n+0 debug \xe5\xa2\x9e\xe5\x8a\xa0\xe9\x87\x91\xe5\xb8\x81\n9 quit\n",
    "0 release 1 2\n\n   \n+2.5 click btnMain\n",
]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("out", type=pathlib.Path)
    parser.add_argument("--assets", type=pathlib.Path, default=ROOT / "assets")
    args = parser.parse_args()
    out, assets = args.out, args.assets
    out.mkdir(parents=True, exist_ok=True)
    tokens = json_tokens()

    words = set()
    prefab_seeds(assets, Corpus(out, "prefab_fuzzer"), words)
    words |= source_words(r'MERGEDIG_REGISTER_COMPONENT\([^,]+,\s*"([^"]+)"', [
        p.relative_to(ROOT) for p in (ROOT / "src").glob("**/*.cpp")])
    words |= source_words(r'GAMEFRAME_REGISTER_COMPONENT\([^,]+,\s*"([^"]+)"', [
        p.relative_to(ROOT) for p in (ROOT / "src").glob("**/*.cpp")])
    words |= source_words(r'(?:Field|Enum|Ref|Setter|Custom<\w+>)\("([^"]+)"', [
        p.relative_to(ROOT) for p in (ROOT / "src").glob("**/*.cpp")])
    words |= {"prefab", "overrides", "path", "component", "objects", "children", "components", "transform", "quat"}
    write_dict(out / "prefab_fuzzer.dict", words, tokens)

    words = set()
    table_seeds(assets, Corpus(out, "table_fuzzer"), words)
    words |= source_words(r'GAMEFRAME_REGISTER_TABLE\(\w+,\s*"([^"]+)"', [
        p.relative_to(ROOT) for p in (ROOT / "src").glob("**/*.cpp")])
    words |= source_words(r'TableField\("([^"]+)"', [p.relative_to(ROOT) for p in (ROOT / "src").glob("**/*.cpp")])
    write_dict(out / "table_fuzzer.dict", words, tokens)

    words = set()
    settings_seeds(assets, Corpus(out, "settings_fuzzer"), words)
    words |= {"language", "sdkBundle", "dingding", "sendUrl", "token", "https://"}
    words |= source_words(r'r\.\w+\(j,\s*"([^"]+)"', ["src/host/services/ServiceSettings.cpp"])
    write_dict(out / "settings_fuzzer.dict", words, tokens)

    save_seeds(Corpus(out, "save_import_fuzzer"))
    write_dict(out / "save_import_fuzzer.dict",
               set(SAVE_KEYS) | {"format", "MergeDig save", "version", "exported", "entries", "checksum",
                                 "crc32:", "hex", "i", "f", "s"}, tokens)

    stored_text_seeds(Corpus(out, "stored_text_fuzzer"))
    write_dict(out / "stored_text_fuzzer.dict", {"True", "False", "NaN", "Infinity", "AM", "PM", "aa", "zz", "K", "M",
                                                 "B", "T", "E+", "E-", "{0:", "<color=", "</color>", "<b>", "<size=",
                                                 "API-", "-beta"})

    # The saved-state target's input is binary (which key, which kind, what value): no seeds, the
    # texts stored values take.
    Corpus(out, "saved_state_fuzzer")
    write_dict(out / "saved_state_fuzzer.dict", set(STORED_TEXTS[:12]) | {"-9223372036854775808", "True", "False"})

    for s in INPUT_SCRIPTS:
        Corpus(out, "input_script_fuzzer").add(s.encode("latin-1"))
    write_dict(out / "input_script_fuzzer.dict", {"press", "move", "release", "hold", "tap", "click", "key",
                                                  "keydown", "keyup", "wheel", "quit", "debug", "%", "+", "#",
                                                  "Escape", "F1", "Space", "Return"})
    for d in sorted(p for p in out.iterdir() if p.is_dir()):
        sizes = [f.stat().st_size for f in d.iterdir()]
        if not sizes:
            continue
        print(f"{d.name}: {len(sizes)} seeds, largest {max(sizes) if sizes else 0} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
