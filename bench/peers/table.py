#!/usr/bin/python3
"""Runs the workloads with this library, cairo, libgd and the limit loops in
one session, one process per back-end, and prints a table of the rates with
their ratios.

Every back-end binary is a Google Benchmark program over the same workload
list (bench/workloads.hpp); this script reads their JSON output. A back-end
that is not built, or has no equivalent for a workload, shows "-".

    bench/peers/table.py [--build build/bench/bench] [--filter REGEX]
                         [--rounds N] [--repetitions N] [--min-time SECONDS]
                         [--save DIR] [--load DIR] [--before ours.json]
                         [--base DIR] [--backends ours,base,...]

--save keeps each back-end's JSON (ours.json, cairo.json, ...);
--load prints the table of such a saved run instead of running;
--before adds a column comparing our rates with an earlier ours.json;
--base runs the veltrane-bench in DIR (an earlier commit's, built by
build-base.sh) as one more back-end in the same rounds, and adds the
ratio to it with the rows that came out slower;
--backends runs only the named back-ends (make bench-compare: ours,base).

The limit back-ends (limit.cpp) show how far from the machine we are:
memset of the bytes, a plain inlined 3-byte store loop, and one non-inlined
call per pixel; only their ratios are shown.

A back-end that ran a workload but failed it (reported an error, or left the
canvas unchanged) shows "fail", with the reason below the table.
"""

import argparse
import json
import os
import platform
import statistics
import subprocess
import sys

BACKENDS = [
    ("ours", "veltrane-bench"),
    ("base", "veltrane-bench"),  # in --base DIR
    ("cairo", "veltrane-bench-cairo"),
    ("libgd", "veltrane-bench-gd"),
    ("memset", "veltrane-bench-limit-memset"),
    ("store", "veltrane-bench-limit-store"),
    ("call", "veltrane-bench-limit-call"),
]
# Back-ends shown with their rates; the others only as ratios.
RATE_COLUMNS = ["ours", "base", "cairo", "libgd"]
RATIO_COLUMNS = ["base", "cairo", "libgd", "memset", "store", "call"]

# What each workload must reach: (reference, factor) means our rate must be
# at least factor times the reference's rate in the same run ("before" means
# the --before file).
FAR = [("libgd", 1.0), ("before", 100.0)]
GOALS = {
    "clear/opaque/1920x1080": [("cairo", 1.0), ("memset", 0.8)],
    "fill/opaque/1920x1080": [("cairo", 1.0), ("memset", 0.8)],
    "fill/alpha128/1920x1080": [("cairo", 1.0)],
    "lines/thin/1920x1080": [("libgd", 2.0), ("store", 1.2)],
    "lines/thin_aa/1920x1080": [("libgd", 1.0)],
    "lines/width5/1920x1080": [("cairo", 1.0)],
    "lines/width5_aa/1920x1080": [("cairo", 1.0)],
    "circles/outline/1920x1080": [("libgd", 1.0)],
    "ellipses/outline/1920x1080": [("libgd", 1.0)],
    "circles/fill/1920x1080": [("cairo", 1.0)],
    "ellipses/fill/1920x1080": [("cairo", 1.0)],
    "rectangles/outline3_opaque/1920x1080": [("cairo", 1.0)],
    "rectangles/outline3_alpha128/1920x1080": [("cairo", 1.0)],
    "rectangles/fill_opaque/1920x1080": [("cairo", 1.0)],
    "rectangles/fill_alpha128/1920x1080": [("cairo", 1.0)],
    "strings/fixed16/1920x1080": [("libgd", 2.0)],
    "strings/enhanced16/1920x1080": [("libgd", 2.0)],
    "far_lines/thin/1920x1080": FAR,
    "far_lines/thin_aa/1920x1080": FAR,
    "far_lines/width5/1920x1080": FAR,
    "far_lines/width5_aa/1920x1080": FAR,
}


def run_backend(path, args):
    """Runs one back-end binary; returns its parsed JSON, or None."""
    if not os.access(path, os.X_OK):
        return None
    command = [path, "--benchmark_format=json"]
    if args.filter:
        command.append("--benchmark_filter=" + args.filter)
    if args.min_time is not None:
        command.append("--benchmark_min_time=%g" % args.min_time)
    if args.repetitions > 1:
        command += ["--benchmark_repetitions=%d" % args.repetitions,
                    "--benchmark_report_aggregates_only=true"]
    print("running " + " ".join(command), file=sys.stderr, flush=True)
    result = subprocess.run(command, stdout=subprocess.PIPE, check=True)
    return json.loads(result.stdout)


def rounds_of(saved):
    """The list of reports in a saved file: one report, or {"rounds": [...]}."""
    if saved is None:
        return []
    return saved["rounds"] if "rounds" in saved else [saved]


def failures(reports):
    """Maps workload name to the error a back-end reported for it."""
    return {b.get("run_name", b["name"]): b.get("error_message", "error")
            for report in reports for b in report.get("benchmarks", [])
            if b.get("error_occurred")}


def rates(reports):
    """Maps workload name to (rate, unit label) over one back-end's reports:
    the median over rounds (and, with repetitions, over each round's
    median)."""
    samples = {}
    for report in reports:
        for b in report.get("benchmarks", []):
            if b.get("error_occurred"):
                continue
            kind = b.get("run_type", "iteration")
            if kind == "aggregate" and b.get("aggregate_name") != "median":
                continue
            name = b.get("run_name", b["name"])
            if "items_per_second" in b:
                samples.setdefault(name, ([], b.get("label", "items")))[0].append(
                    b["items_per_second"])
    return {name: (statistics.median(values), label)
            for name, (values, label) in samples.items()}


def human(rate, label):
    if label == "pixels":
        return "%.0f" % (rate / 1e6) if rate >= 1e7 else "%.1f" % (rate / 1e6)
    for scale, suffix in ((1e6, "M"), (1e3, "k")):
        if rate >= scale:
            return "%.3g%s" % (rate / scale, suffix)
    return "%.3g" % rate


def unit_of(label):
    return "Mpixel/s" if label == "pixels" else label + "/s"


def machine(report):
    context = (report or {}).get("context", {})
    model = context.get("cpu_model") or platform.processor() or "?"
    cpus = context.get("num_cpus", os.cpu_count())
    load = context.get("load_avg", [])
    text = "%s, %s CPUs" % (model, cpus)
    if load:
        text += ", load average %s" % " ".join("%.2f" % x for x in load)
    if context.get("date"):
        text += ", " + context["date"]
    if context.get("cpu_vector_features"):
        text += "\nVector features: " + context["cpu_vector_features"]
    return text


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_build = os.path.join(here, "..", "..", "build", "bench", "bench")
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=default_build,
                        help="directory holding the benchmark binaries")
    parser.add_argument("--filter", default="", help="Google Benchmark filter")
    parser.add_argument("--repetitions", type=int, default=1,
                        help="Google Benchmark repetitions within each run")
    parser.add_argument("--rounds", type=int, default=1,
                        help="runs of every back-end in turn; the table shows medians")
    parser.add_argument("--min-time", type=float, default=None)
    parser.add_argument("--save", default="", help="directory for the JSON reports")
    parser.add_argument("--load", default="", help="directory of saved JSON reports")
    parser.add_argument("--before", default="", help="an earlier ours.json")
    parser.add_argument("--base", default="",
                        help="directory of an earlier commit's veltrane-bench")
    parser.add_argument("--backends", default="",
                        help="comma-separated back-ends to run (default: all)")
    args = parser.parse_args()

    chosen = [key for key, _ in BACKENDS]
    if args.backends:
        chosen = [b.strip() for b in args.backends.split(",") if b.strip()]
        unknown = set(chosen) - {key for key, _ in BACKENDS}
        if unknown:
            sys.exit("unknown back-ends: " + ", ".join(sorted(unknown)))
    if not args.base and not args.load:
        chosen = [key for key in chosen if key != "base"]
    elif "base" in chosen and args.base and not os.access(
            os.path.join(args.base, "veltrane-bench"), os.X_OK):
        sys.exit("no veltrane-bench in --base %s" % args.base)
    binaries = [(key, os.path.join(args.base if key == "base" else args.build, binary))
                for key, binary in BACKENDS if key in chosen]

    # The back-ends take turns, round after round, so that a change in the
    # machine's load falls on all of them rather than on one; every other
    # round runs them in the opposite order, so that none always follows
    # the same neighbour (a warm or a tired machine).
    reports = {key: [] for key, _ in BACKENDS}
    if args.load:
        for key in chosen:
            path = os.path.join(args.load, key + ".json")
            if os.path.exists(path):
                with open(path) as f:
                    reports[key] = rounds_of(json.load(f))
    else:
        for number in range(max(1, args.rounds)):
            for key, path in (binaries if number % 2 == 0 else binaries[::-1]):
                report = run_backend(path, args)
                if report is not None:
                    reports[key].append(report)
        if args.save:
            os.makedirs(args.save, exist_ok=True)
            for key, runs in reports.items():
                if runs:
                    with open(os.path.join(args.save, key + ".json"), "w") as f:
                        json.dump(runs[0] if len(runs) == 1 else {"rounds": runs}, f, indent=1)
    if not reports["ours"]:
        sys.exit("veltrane-bench not found in %s: build it with make bench-peers" % args.build)

    table = {key: rates(r) for key, r in reports.items()}
    failed = {key: failures(r) for key, r in reports.items()}
    notes = []
    if args.before:
        with open(args.before) as f:
            table["before"] = rates(rounds_of(json.load(f)))

    # Only the back-ends with results get columns.
    present = [key for key in table if table[key]]
    rate_peers = [key for key in RATE_COLUMNS[1:] if key in present]
    ratio_peers = [key for key in RATIO_COLUMNS if key in present]
    columns = ["workload", "unit", "ours"] + rate_peers + ["ours/" + p for p in ratio_peers]
    if "before" in table:
        columns += ["before", "ours/before"]
    columns.append("goal")
    rows = []
    missed = 0
    slower = []
    for name, (rate, label) in table["ours"].items():
        row = [name, unit_of(label), human(rate, label)]
        ratios = {}
        for peer in table:
            other = table[peer].get(name)
            ratios[peer] = rate / other[0] if other and other[0] > 0 else None
        for peer in rate_peers:
            other = table[peer].get(name)
            if other:
                row.append(human(other[0], label))
            elif name in failed[peer]:
                row.append("fail")
                notes.append("%s, %s: %s" % (name, peer, failed[peer][name]))
            else:
                row.append("-")
        for peer in ratio_peers:
            row.append("%.2f" % ratios[peer] if ratios[peer] is not None else "-")
        if ratios.get("base") is not None and ratios["base"] < 1.0:
            slower.append("%s %.2f" % (name, ratios["base"]))
        if "before" in table:
            other = table["before"].get(name)
            row.append(human(other[0], label) if other else "-")
            row.append("%.1f" % ratios["before"] if ratios["before"] is not None else "-")
        verdicts = []
        for peer, factor in GOALS.get(name, []):
            ratio = ratios.get(peer)
            if ratio is None:
                continue
            met = ratio >= factor
            missed += not met
            verdicts.append("%s %gx %s" % ("ok" if met else "MISSED", factor, peer))
        row.append(", ".join(verdicts))
        rows.append(row)

    widths = [max(len(columns[i]), *(len(r[i]) for r in rows)) if rows else len(columns[i])
              for i in range(len(columns))]

    def line(cells):
        return "| " + " | ".join(c.ljust(w) if i < 2 or i == len(cells) - 1 else c.rjust(w)
                                 for i, (c, w) in enumerate(zip(cells, widths))) + " |"

    print("Machine: " + machine(reports["ours"][0]))
    print("Rounds: %d (each rate is the median over them)" % len(reports["ours"]))
    print()
    print(line(columns))
    print("|" + "|".join("-" * (w + 2) if i < 2 or i == len(widths) - 1 else "-" * (w + 1) + ":"
                         for i, w in enumerate(widths)) + "|")
    for r in rows:
        print(line(r))
    print()
    print("Rates: Mpixel/s counts only pixels on the canvas; other units are items per second.")
    if any(p in ratio_peers for p in ("memset", "store", "call")):
        print("Limits: ours/memset against memset of the same bytes, ours/store against a plain")
        print("inlined 3-byte store loop, ours/call against one non-inlined call per pixel;")
        print("the limits store and never blend, also on translucent rows.")
    if "base" in present:
        base = (reports["base"][0].get("context", {}) if reports["base"] else {})
        print("Base: %s; rows slower than it: %s" % (
            base.get("executable", args.base or args.load), ", ".join(slower) or "none"))
    for note in notes:
        print("fail: " + note)
    print("Goals missed: %d" % missed)


if __name__ == "__main__":
    main()
