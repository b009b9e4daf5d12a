#!/usr/bin/env python3
"""Kill harness: SIGKILL the game over and over and check what it kept.

Play rounds: `mergedig --headless --autoplay --realtime` runs on one data
folder and is killed at a random moment (--min-delay..--max-delay seconds
after it started), then started again, --kills times. After every kill:

  * the store opens (python's sqlite3, on a copy) and PRAGMA integrity_check
    says ok;
  * the run said nothing about a damaged or missing save;
  * the store holds exactly what the game's save journal (--save-journal)
    says one of its saves held (the save count, the play time and the gold),
    and that save is no older than about a second of real time before the
    kill (the lost seconds: kill time minus the later of that save and the
    run's first frame);
  * the next start reads that very state back (its "open" line) and plays on.

Transfer rounds (--transfer-kills, on a second folder whose save is padded to
a few megabytes, so that writing it takes long enough to be hit): a kill
during an import, an export and a start (which writes the backup and the
day's generation, and prunes old ones). Afterwards the store and every target
file are each a whole old or a whole new version, never a mix or half.

Everything random comes from --seed, so a failing round can be replayed. The
last line is a summary; the exit status is 0 only when every check held.
Only the standard library is used.
"""

import argparse
import json
import os
import random
import shutil
import signal
import sqlite3
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import zlib

STORE = "prefs.sqlite"
# A running game journals at least this often (its "frame" lines).
FRAME_LINE_SECONDS = 0.25
NOTICE_MARKERS = ("Your saved progress", "Preferences: the store file")


# ---------------------------------------------------------------- the store

def copy_store(folder, name, into):
    """Copies a store file and its WAL (the index is derived) into a scratch folder."""
    target = os.path.join(into, name)
    for suffix in ("", "-wal"):
        src = os.path.join(folder, name + suffix)
        if os.path.exists(src):
            shutil.copyfile(src, target + suffix)
    return target


def read_store(folder, name=STORE):
    """(problem, entries, saves) of a store file read from a copy; problem is None when it is sound."""
    with tempfile.TemporaryDirectory(prefix="kill-check-") as scratch:
        if not os.path.exists(os.path.join(folder, name)):
            return "missing", {}, 0
        path = copy_store(folder, name, scratch)
        try:
            db = sqlite3.connect(path)
            try:
                verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
                if verdict != "ok":
                    return "integrity_check: " + verdict[:200], {}, 0
                entries = {}
                for key, kind, value in db.execute("SELECT key, type, value FROM prefs"):
                    entries[key] = (kind, value)
                row = db.execute("SELECT value FROM store_meta WHERE name = 'saves'").fetchone()
                return None, entries, row[0] if row else 0
            finally:
                db.close()
        except sqlite3.DatabaseError as e:
            return "unreadable: %s" % e, {}, 0


def float_bits(value):
    """The 32-bit pattern of a stored float (SQLite keeps a NaN as NULL)."""
    if value is None:
        return "7fc00000"
    return struct.pack(">f", value).hex()


def canonical(entries):
    """Entries as comparable tuples: floats by their 32-bit pattern, texts as bytes."""
    out = {}
    for key, (kind, value) in entries.items():
        if kind == 1:
            out[key] = (1, float_bits(value))
        elif kind == 2:
            out[key] = (2, value.encode("utf-8", "surrogateescape") if isinstance(value, str) else bytes(value))
        else:
            out[key] = (kind, value)
    return out


def played(entries):
    kind, value = entries.get("gamePlayTime", (1, 0.0))
    return float(value or 0.0)


def gold(entries):
    world = entries.get("CompoundWorld", (0, 1))[1]
    try:
        world = int(world)
    except (TypeError, ValueError):
        world = 1
    return entries.get("Good_Gold_%d_Gold" % world, (2, ""))[1]


# ------------------------------------------------------------ save files

def text_json(value):
    if isinstance(value, bytes):
        try:
            return value.decode("utf-8")
        except UnicodeDecodeError:
            return {"hex": value.hex()}
    return value


def save_file_text(entries):
    """An export file of entries (canonical form), as the game writes one."""
    rows = []
    for key in sorted(entries):
        kind, value = entries[key]
        tag = {0: "i", 1: "f", 2: "s"}[kind]
        rows.append([key, tag, text_json(value) if kind == 2 else value])
    compact = json.dumps(rows, separators=(",", ":"), ensure_ascii=False)
    crc = zlib.crc32(compact.encode("utf-8")) & 0xFFFFFFFF
    body = ",\n    ".join(json.dumps(r, separators=(",", ":"), ensure_ascii=False) for r in rows)
    return ('{\n  "format": "MergeDig save",\n  "version": 1,\n  "exported": "2026-01-01T00:00:00Z",\n'
            '  "entries": [\n    %s\n  ],\n  "checksum": "crc32:%08x"\n}\n' % (body, crc))


def read_save_file(path):
    """(problem, canonical entries) of an export file; problem None when it is whole and sound."""
    try:
        with open(path, "rb") as f:
            doc = json.loads(f.read().decode("utf-8"))
    except (OSError, ValueError) as e:
        return "not whole: %s" % e, {}
    rows = doc.get("entries")
    compact = json.dumps(rows, separators=(",", ":"), ensure_ascii=False)
    if doc.get("checksum") != "crc32:%08x" % (zlib.crc32(compact.encode("utf-8")) & 0xFFFFFFFF):
        return "checksum does not match", {}
    out = {}
    for key, tag, value in rows:
        if tag == "i":
            out[key] = (0, value)
        elif tag == "f":
            out[key] = (1, value)
        else:
            out[key] = (2, value.encode("utf-8") if isinstance(value, str) else bytes.fromhex(value["hex"]))
    return None, out


# ------------------------------------------------------------- the game

class Game:
    def __init__(self, args, work):
        self.args = args
        self.work = work
        self.runs = 0
        env = dict(os.environ)
        env.setdefault("SDL_VIDEODRIVER", "offscreen")
        env.setdefault("SDL_AUDIODRIVER", "dummy")
        env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
        self.env = env

    def command(self, data, *flags):
        cmd = [self.args.game, "--data-dir", data]
        if self.args.assets:
            cmd += ["--assets", self.args.assets]
        return cmd + list(flags)

    def start(self, data, *flags):
        self.runs += 1
        err_path = os.path.join(self.work, "run-%05d.err" % self.runs)
        err = open(err_path, "wb")
        proc = subprocess.Popen(self.command(data, *flags), stdout=subprocess.DEVNULL, stderr=err,
                                env=self.env)
        err.close()
        return proc, time.time(), err_path

    def run_killed(self, data, delay, *flags):
        """Starts the game, SIGKILLs it delay seconds later; (exit code before the kill or None, kill time, stderr)."""
        proc, started, err_path = self.start(data, *flags)
        early = None
        try:
            early = proc.wait(timeout=delay)
        except subprocess.TimeoutExpired:
            pass
        killed_at = time.time()
        if early is None:
            proc.send_signal(signal.SIGKILL)
            proc.wait()
        with open(err_path, "rb") as f:
            err = f.read().decode("utf-8", "replace")
        if not self.args.keep:
            os.remove(err_path)
        return early, started, killed_at, err

    def run(self, data, *flags, timeout=300):
        proc, started, err_path = self.start(data, *flags)
        code = proc.wait(timeout=timeout)
        with open(err_path, "rb") as f:
            err = f.read().decode("utf-8", "replace")
        if not self.args.keep:
            os.remove(err_path)
        return code, time.time() - started, err


def notices(err):
    return [line for line in err.splitlines() if any(m in line for m in NOTICE_MARKERS)]


def errors(err):
    return [line for line in err.splitlines() if line.startswith("mergedig: error:") or "ERROR: AddressSanitizer" in line
            or "runtime error:" in line]


def journal_lines(path, offset):
    """The journal's lines from byte offset on (a line cut by a kill is left out)."""
    if not os.path.exists(path):
        return [], offset
    with open(path, "rb") as f:
        f.seek(offset)
        data = f.read()
    lines = []
    end = data.rfind(b"\n") + 1
    for raw in data[:end].splitlines():
        try:
            lines.append(json.loads(raw))
        except ValueError:
            pass
    return lines, offset + end


# ------------------------------------------------------------ play rounds

class Failures:
    def __init__(self):
        self.items = []

    def add(self, round_name, what):
        self.items.append("%s: %s" % (round_name, what))
        print("FAIL %s: %s" % (round_name, what), flush=True)


def play_rounds(game, args, rng, fails, summary):
    data = os.path.join(game.work, "play")
    os.makedirs(data, exist_ok=True)
    journal = os.path.join(game.work, "play-journal.jsonl")
    offset = 0
    history = []          # every journal line so far
    pending_open = None   # the state the next start must read back
    lost, wall_lost = [], []
    summary.update(unreadable=0, notices=0, errors=0, unjournaled=0, early_exits=0, boot_kills=0, stalls=0)

    for n in range(1, args.kills + 1):
        name = "kill %d" % n
        delay = rng.uniform(args.min_delay, args.max_delay)
        early, started_at, killed_at, err = game.run_killed(
            data, delay, "--headless", "--autoplay", "--realtime", "--seed", str(args.seed * 100003 + n),
            "--save-journal", journal)
        lines, offset = journal_lines(journal, offset)
        if early is not None:
            summary["early_exits"] += 1
            fails.add(name, "the game ended by itself with code %s before the kill:\n%s" % (early, err[-2000:]))
        for line in notices(err):
            summary["notices"] += 1
            fails.add(name, "damage notice: " + line)
        for line in errors(err):
            summary["errors"] += 1
            fails.add(name, "error: " + line)

        # The start read back what the last kill left.
        opens = [l for l in lines if l.get("event") == "open"]
        if pending_open and opens:
            o = opens[0]
            if (o["saves"], o["playTime"], o["gold"]) != pending_open:
                fails.add(name, "the start read %s, the store held %s" %
                          ((o["saves"], o["playTime"], o["gold"]), pending_open))
        history.extend(lines)

        problem, entries, saves = read_store(data)
        if problem == "missing" and not history:
            problem, entries, saves = None, {}, 0  # killed before the first start opened its store
        if problem:
            summary["unreadable"] += 1
            fails.add(name, "the store after the kill: " + problem)
            break
        state = (saves, played(entries), gold(entries))
        pending_open = state
        # "open" and "save" lines hold what the file held; a "play" line only says when play began.
        kept = [l for l in history if l.get("saves") == saves and l.get("event") in ("open", "save")]
        if kept:
            line = kept[-1]
            if (line["playTime"], line["gold"]) != (state[1], state[2]):
                fails.add(name, "save %d holds play time %r and gold %r, the journal says %r and %r" %
                          (saves, state[1], state[2], line["playTime"], line["gold"]))
            kept_wall = line["wall"]
        elif saves == 0 and not history:
            kept_wall = killed_at  # nothing saved yet, nothing to lose
        elif history and saves == max(l.get("saves", 0) for l in history) + 1:
            # Committed an instant before the kill, its line not yet written: nothing lost.
            summary["unjournaled"] += 1
            kept_wall = killed_at
        else:
            fails.add(name, "the store holds save %d, which the journal never saw" % saves)
            kept_wall = killed_at
        # Play runs from the run's first frame: a kill before it loses nothing of this run.
        # Lost play: the play time the run had reached (its last line, plus the part of a
        # quarter second a running game plays before its next line) minus the play time kept.
        # Lost wall time: the kill's moment minus the later of the kept save and the first frame;
        # it also counts the seconds a stalled machine gave the game no time to play or save.
        plays = [l["wall"] for l in lines if l.get("event") == "play"]
        if plays:
            last = lines[-1]
            reached = last["playTime"] + min(max(0.0, killed_at - last["wall"]), FRAME_LINE_SECONDS)
            lost_s = max(0.0, reached - state[1])
            wall_s = max(0.0, killed_at - max(kept_wall, plays[0]))
            lost.append(lost_s)
            wall_lost.append(wall_s)
            if wall_s > args.max_lost + 0.5:
                summary["stalls"] += 1
        else:
            lost_s = wall_s = 0.0
            summary["boot_kills"] += 1
        if lost_s > args.max_lost:
            fails.add(name, "%.2f s of play lost (%.2f s of real time; killed %.2f s after the start)" %
                      (lost_s, wall_s, killed_at - started_at))
        if args.verbose:
            print("%s: after %.2f s, save %d kept, play time %.1f, %.2f s of play lost (%.2f s real)" %
                  (name, killed_at - started_at, saves, state[1], lost_s, wall_s), flush=True)

    # One more start, left to run: it reads the last state back and ends cleanly.
    code, _, err = game.run(data, "--headless", "--autoplay", "--seconds", "1" if args.quick else "5",
                            "--save-journal", journal)
    lines, offset = journal_lines(journal, offset)
    opens = [l for l in lines if l.get("event") == "open"]
    if code != 0 or notices(err) or errors(err):
        fails.add("the last start", "exit %d: %s" % (code, err[-2000:]))
    elif not opens or (opens[0]["saves"], opens[0]["playTime"], opens[0]["gold"]) != pending_open:
        fails.add("the last start", "did not read back the store's last state %s" % (pending_open,))
    elif not any(l.get("event") == "save" and l["playTime"] >= pending_open[1] for l in lines):
        fails.add("the last start", "did not play on from play time %s" % pending_open[1])
    leftovers = [f for f in os.listdir(data) if ".damaged-" in f or ".orphan-" in f]
    if leftovers:
        fails.add("the play folder", "damaged files were moved aside: %s" % leftovers)
    summary["lost"] = lost
    summary["wall_lost"] = wall_lost


# -------------------------------------------------------- transfer rounds

def padded(entries, tag, count, size):
    out = dict(entries)
    for i in range(count):
        out["kill.pad.%05d" % i] = (2, ("%s-%05d-" % (tag, i)).encode() * (size // 12))
    out["kill.version"] = (2, tag.encode())
    return out


def whole_versions(path, versions):
    """Which of versions (a list of canonical entry maps) the store file at path is, or a problem."""
    problem, entries, _ = read_store(os.path.dirname(path), os.path.basename(path))
    if problem:
        return problem
    entries = canonical(entries)
    for i, v in enumerate(versions):
        if entries == v:
            return i
    return "a mix of versions (%d entries)" % len(entries)


def measure(game, data, *flags):
    """The longest of two unkilled runs of flags (one in --quick form)."""
    times = []
    for _ in range(1 if game.args.quick else 2):
        code, took, err = game.run(data, *flags)
        if code != 0:
            raise SystemExit("kill harness: %s exited %d:\n%s" % (" ".join(flags), code, err[-2000:]))
        times.append(took)
    return max(times)


def transfer_rounds(game, args, rng, fails, summary):
    data = os.path.join(game.work, "transfer")
    os.makedirs(data, exist_ok=True)
    # A short run makes a real save; two padded versions of it are the files moved about.
    code, _, err = game.run(data, "--headless", "--autoplay", "--seconds", "5")
    if code != 0:
        raise SystemExit("kill harness: the first transfer run exited %d:\n%s" % (code, err[-2000:]))
    problem, base, _ = read_store(data)
    if problem:
        raise SystemExit("kill harness: the transfer store: " + problem)
    base = canonical(base)
    files = []
    for tag in ("A", "B"):
        versions = padded(base, tag, args.pad_entries, 240)
        path = os.path.join(game.work, "save-%s.json" % tag)
        with open(path, "w", encoding="utf-8") as f:
            f.write(save_file_text(versions))
        files.append((path, versions))
    exported = os.path.join(game.work, "exported.json")

    for path, _ in files:
        code, _, err = game.run(data, "--import-save", path)
        if code != 0:
            raise SystemExit("kill harness: the import of %s exited %d:\n%s" % (path, code, err[-2000:]))
    code, _, err = game.run(data, "--export-save", exported)
    t_import = measure(game, data, "--import-save", files[0][0])
    t_export = measure(game, data, "--export-save", exported)
    t_start = measure(game, data, "--headless", "--frames", "1")
    summary.update(import_old=0, import_new=0, export_old=0, export_new=0, export_tmp_left=0,
                   backup_tmp_left=0, backup_files_checked=0, transfer_notices=0)

    for n in range(1, args.transfer_kills + 1):
        # An import of the other version, killed.
        _, before, _ = read_store(data)
        before = canonical(before)
        src, new = files[n % 2]
        early, _, _, err = game.run_killed(data, rng.uniform(0, t_import * 1.2), "--import-save", src)
        verdict = whole_versions(os.path.join(data, STORE), [before, new])
        if isinstance(verdict, str):
            fails.add("import kill %d" % n, "the store is " + verdict)
        else:
            summary["import_old" if verdict == 0 else "import_new"] += 1
        for line in notices(err):
            summary["transfer_notices"] += 1
            fails.add("import kill %d" % n, "damage notice: " + line)

        # An export, killed: the file is the last whole export or a whole new one of the store.
        _, store_now, _ = read_store(data)
        store_now = canonical(store_now)
        with open(exported, "rb") as f:
            old_bytes = f.read()
        early, _, _, err = game.run_killed(data, rng.uniform(0, t_export * 1.2), "--export-save", exported)
        with open(exported, "rb") as f:
            now_bytes = f.read()
        if now_bytes == old_bytes:
            summary["export_old"] += 1
        else:
            problem, entries = read_save_file(exported)
            if problem:
                fails.add("export kill %d" % n, "the export file is " + problem)
            elif entries != store_now:
                fails.add("export kill %d" % n, "the export file holds another save than the store")
            else:
                summary["export_new"] += 1
        if os.path.exists(exported + ".tmp"):
            summary["export_tmp_left"] += 1

        # A start, killed while it writes the backups: each is a whole version of the store.
        _, store_now, _ = read_store(data)
        store_now = canonical(store_now)
        backups = sorted(f for f in os.listdir(data) if f.startswith(STORE + ".bak") and ".tmp" not in f
                         and not f.endswith(("-wal", "-shm", "-journal")))
        old_versions = {}
        for b in backups:
            problem, entries, _ = read_store(data, b)
            old_versions[b] = canonical(entries) if not problem else None
        early, _, _, err = game.run_killed(data, rng.uniform(0, t_start * 1.2), "--headless", "--frames", "1")
        if any(".tmp" in f for f in os.listdir(data)):
            summary["backup_tmp_left"] += 1
        _, after, _ = read_store(data)
        after = canonical(after)
        for b in sorted(f for f in os.listdir(data) if f.startswith(STORE + ".bak") and ".tmp" not in f
                        and not f.endswith(("-wal", "-shm", "-journal"))):
            known = [v for v in (old_versions.get(b), store_now, after) if v is not None]
            verdict = whole_versions(os.path.join(data, b), known)
            summary["backup_files_checked"] += 1
            if isinstance(verdict, str):
                fails.add("backup kill %d" % n, "%s is %s" % (b, verdict))
        for line in notices(err):
            summary["transfer_notices"] += 1
            fails.add("backup kill %d" % n, "damage notice: " + line)
        if args.verbose:
            print("transfer round %d done" % n, flush=True)

    # The folder opens cleanly after it all, and no temporary copy is left behind.
    code, _, err = game.run(data, "--headless", "--frames", "1")
    if code != 0 or notices(err) or errors(err):
        fails.add("the last transfer start", "exit %d: %s" % (code, err[-2000:]))
    left = [f for f in os.listdir(data) if ".tmp" in f or ".restore" in f]
    if left:
        fails.add("the last transfer start", "temporary copies left: %s" % left)


# ------------------------------------------------------------------ main

def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--game", required=True, help="the mergedig executable")
    ap.add_argument("--assets", help="the assets folder (default: the game's own search)")
    ap.add_argument("--work", help="folder for the data folders and journals (default: a new temporary one)")
    ap.add_argument("--kills", type=int, default=20, help="play rounds (default 20)")
    ap.add_argument("--transfer-kills", type=int, default=3,
                    help="rounds of a kill during an import, an export and a start (default 3)")
    ap.add_argument("--seed", type=int, default=1, help="seed of every random choice (default 1)")
    ap.add_argument("--min-delay", type=float, default=0.2, help="earliest kill, seconds after the start")
    ap.add_argument("--max-delay", type=float, default=5.0, help="latest kill, seconds after the start")
    ap.add_argument("--max-lost", type=float, default=1.5,
                    help="most real seconds of play a kill may lose (default 1.5: a second and a frame's slack)")
    ap.add_argument("--pad-entries", type=int, default=20000,
                    help="padding entries of the transfer save, to widen the write windows (default 20000)")
    ap.add_argument("--quick", action="store_true",
                    help="the CI form: time each transfer operation once, end with a one-second run")
    ap.add_argument("--keep", action="store_true", help="keep the work folder and every run's stderr")
    ap.add_argument("--verbose", action="store_true", help="a line per round")
    args = ap.parse_args()

    work = args.work or tempfile.mkdtemp(prefix="mergedig-kill-")
    os.makedirs(work, exist_ok=True)
    rng = random.Random(args.seed)
    game = Game(args, work)
    fails = Failures()
    summary = {}
    started = time.time()
    try:
        if args.kills > 0:
            play_rounds(game, args, rng, fails, summary)
        if args.transfer_kills > 0:
            transfer_rounds(game, args, rng, fails, summary)
    finally:
        if not args.keep and not args.work:
            shutil.rmtree(work, ignore_errors=True)

    lost = summary.get("lost") or [0.0]
    wall_lost = summary.get("wall_lost") or [0.0]
    print("kill harness: seed %d, %d play kills (%d before the first frame), %d transfer rounds, %.0f s; "
          "unreadable stores %d, damage notices %d, errors %d, lost seconds of play max %.2f median %.2f "
          "(of real time max %.2f median %.2f; %d kills came over max-lost + 0.5 s of real time after "
          "the kept save: slow first frames or a stalled machine); "
          "imports kept old/new %d/%d, exports old/new %d/%d (half-written temp left %d), "
          "starts killed mid-backup (temp left) %d, backup files checked %d; failures %d" %
          (args.seed, args.kills, summary.get("boot_kills", 0), args.transfer_kills, time.time() - started,
           summary.get("unreadable", 0), summary.get("notices", 0) + summary.get("transfer_notices", 0),
           summary.get("errors", 0), max(lost), statistics.median(lost), max(wall_lost),
           statistics.median(wall_lost), summary.get("stalls", 0),
           summary.get("import_old", 0), summary.get("import_new", 0), summary.get("export_old", 0),
           summary.get("export_new", 0), summary.get("export_tmp_left", 0), summary.get("backup_tmp_left", 0),
           summary.get("backup_files_checked", 0), len(fails.items)), flush=True)
    return 1 if fails.items else 0


if __name__ == "__main__":
    sys.exit(main())
