#!/usr/bin/env python3
"""A long autoplay run, and the checks that it stays healthy.

Runs `mergedig --headless --autoplay --seconds S --fixed-dt DT --seed N --report OUT --stats` on a new
game and reads OUT/report.json's "health" samples (one every simulated minute) and the run's log:

  * no error line in the log (the report's count and the log files themselves);
  * resident memory flat: no sample after the warm-up more than --rss-tolerance (5 %) above the first
    sample after it (memory handed back to the system is no growth; the lowest is reported);
  * the pools bounded: the entity groups' instances, the framework's pooled records and the objects in
    the scene always under fixed ceilings (see LIMITS), and with no upward trend: their peak over the
    last third of the time after the warm-up at most --growth (25 %) plus MARGIN over their peak in the
    middle third;
  * the store bounded: its file and write-ahead log under STORE_LIMIT bytes, and the whole data folder
    (with the backups) under DATA_LIMIT bytes.

Usage:
  soak.py MERGEDIG [--assets A] [--seconds 86400] [--fixed-dt 0.1] [--seed 1] [--warmup 3600] [--out DIR]

The default is the simulated day; the test suite runs a simulated hour with a half-hour warm-up (a new
game gathers its crowd in its first half hour).
Exit status 0 when every check holds, 1 when one fails (each failure is printed), 2 when the run itself
failed. Prints a summary of the figures either way.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import time

# Fixed ceilings: far above what play needs (a full world has a few hundred entities, a few thousand
# objects), far below what a leak reaches in a day.
LIMITS = {"entityInstances": 4000, "references": 20000, "sceneObjects": 30000}
# The store holds a few thousand short keys; its write-ahead log is checkpointed as it goes.
STORE_LIMIT = 8 * 1024 * 1024
DATA_LIMIT = 64 * 1024 * 1024
# What a pool may gain from the middle to the last third beyond --growth of its peak (a few more
# characters, visitors or pieces as the game goes on).
MARGIN = 50


def folder_bytes(path):
    total = 0
    for root, _, files in os.walk(path):
        for name in files:
            try:
                total += os.path.getsize(os.path.join(root, name))
            except OSError:
                pass
    return total


def log_errors(folder):
    """Error lines of the run's log files (the log rotates: mergedig.log, mergedig.log.1, ...)."""
    errors = []
    for name in sorted(os.listdir(folder)):
        if not name.startswith("mergedig.log"):
            continue
        with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
            errors += [line.rstrip("\n") for line in f if " [error] " in line]
    return errors


def check(report, data_dir, warmup, rss_tolerance, growth):
    """The failures (texts) and the figures (a dict) of one run's report."""
    failures = []
    health = report.get("health", [])
    figures = {"samples": len(health), "simulatedSeconds": report.get("simulatedSeconds")}
    if len(health) < 2:
        return ["the report has %d health samples; a run of this length must have more" % len(health)], figures

    errors = report.get("errors", -1)
    logged = log_errors(data_dir)
    figures["errors"] = errors
    figures["logErrorLines"] = len(logged)
    if errors != 0:
        failures.append("%s error lines were logged during the run" % errors)
    if logged:
        failures.append("the log holds %d error lines, the first: %s" % (len(logged), logged[0]))

    late = [h for h in health if h["t"] >= warmup]
    if not late:
        failures.append("no health sample after the warm-up of %g s" % warmup)
        return failures, figures

    ref = late[0]["residentBytes"]
    rss = [h["residentBytes"] for h in late]
    figures["rssAtWarmupMB"] = round(ref / 2**20, 2)
    figures["rssMinMB"] = round(min(rss) / 2**20, 2)
    figures["rssMaxMB"] = round(max(rss) / 2**20, 2)
    figures["rssEndMB"] = round(rss[-1] / 2**20, 2)
    figures["rssPeakOverWarmupPercent"] = round(100.0 * (max(rss) - ref) / ref, 2) if ref else None
    if ref <= 0:
        failures.append("resident memory was not measured")
    else:
        for h in late:
            if h["residentBytes"] - ref > rss_tolerance * ref:
                failures.append(
                    "resident memory %.1f MB at %.0f s is more than %g %% above %.1f MB at %.0f s"
                    % (h["residentBytes"] / 2**20, h["t"], rss_tolerance * 100, ref / 2**20, late[0]["t"]))
                break

    third = (late[-1]["t"] - late[0]["t"]) / 3.0
    middle = [h for h in late if late[0]["t"] + third <= h["t"] < late[0]["t"] + 2 * third]
    last = [h for h in late if h["t"] >= late[0]["t"] + 2 * third]
    for key, ceiling in LIMITS.items():
        peak = max(h[key] for h in health)
        peak_middle = max((h[key] for h in middle), default=0)
        peak_last = max((h[key] for h in last), default=0)
        figures[key] = {"peak": peak, "middleThirdPeak": peak_middle, "lastThirdPeak": peak_last,
                        "end": health[-1][key]}
        if peak > ceiling:
            failures.append("%s reached %d, over its ceiling %d" % (key, peak, ceiling))
        if middle and last and peak_last > int(peak_middle * (1 + growth)) + MARGIN:
            failures.append("%s grows: its peak over the last third is %d against %d over the middle third"
                            % (key, peak_last, peak_middle))

    store = max(h["storeBytes"] for h in health)
    data = folder_bytes(data_dir)
    figures["storePeakKB"] = round(store / 1024, 1)
    figures["storeEndKB"] = round(health[-1]["storeBytes"] / 1024, 1)
    figures["dataFolderKB"] = round(data / 1024, 1)
    if store > STORE_LIMIT:
        failures.append("the store reached %d bytes, over %d" % (store, STORE_LIMIT))
    if data > DATA_LIMIT:
        failures.append("the data folder holds %d bytes, over %d" % (data, DATA_LIMIT))
    return failures, figures


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("mergedig")
    p.add_argument("--assets")
    p.add_argument("--seconds", type=float, default=86400)
    p.add_argument("--fixed-dt", type=float, default=0.1)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--warmup", type=float, default=3600)
    p.add_argument("--rss-tolerance", type=float, default=0.05)
    p.add_argument("--growth", type=float, default=0.25)
    p.add_argument("--out", help="the report folder (default: a scratch folder, removed afterwards)")
    a = p.parse_args()

    scratch = None
    out = a.out
    if not out:
        scratch = tempfile.TemporaryDirectory(prefix="mergedig-soak-")
        out = scratch.name
    cmd = [a.mergedig, "--headless", "--autoplay", "--seconds", str(a.seconds), "--fixed-dt", str(a.fixed_dt),
           "--seed", str(a.seed), "--report", out, "--stats"]
    if a.assets:
        cmd += ["--assets", a.assets]
    print("soak:", " ".join(cmd), flush=True)
    start = time.monotonic()
    run = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    wall = time.monotonic() - start
    print(run.stdout, end="")
    if run.returncode != 0:
        print("soak: the run exited with %d" % run.returncode)
        return 2
    try:
        with open(os.path.join(out, "report.json"), encoding="utf-8") as f:
            report = json.load(f)
    except (OSError, ValueError) as e:
        print("soak: no readable report.json in %s: %s" % (out, e))
        return 2
    failures, figures = check(report, os.path.join(out, "data"), a.warmup, a.rss_tolerance, a.growth)
    figures["wallSeconds"] = round(wall, 1)
    print("soak figures:", json.dumps(figures, indent=1))
    for f in failures:
        print("soak: FAILED:", f)
    if not failures:
        print("soak: every check holds (%g simulated s, warm-up %g s)" % (a.seconds, a.warmup))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
