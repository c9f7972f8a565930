#!/usr/bin/env python3
"""Turns one run of every benchmark (Google Benchmark's JSON, as `make bench` writes it) into the one
performance table of docs/performance.md: what is measured, its goal, the figure and whether it is met.

    python3 scripts/perf_table.py build/bench.json [--suite build/suite-2core.txt]

The suite row reads the whole test suite's wall time on 2 cores, in seconds, from the --suite file
(written by whoever timed it); without that file the row says it was not measured. A benchmark that
did not run or reported an error shows as "not run".
"""
import argparse
import json
import re
import sys

UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


class Run:
    """The benchmarks of one run by name: medians of repeated ones, errors left out."""

    def __init__(self, data):
        self.benchmarks = []
        for b in data.get("benchmarks", []):
            if b.get("error_occurred"):
                continue
            if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
                continue
            self.benchmarks.append(b)

    def matching(self, pattern):
        return [b for b in self.benchmarks if re.search(pattern, b["name"])]


def seconds(bench):
    return bench["real_time"] * UNITS[bench.get("time_unit", "ns")]


def short_name(bench):
    """The benchmark's name without the run settings Google Benchmark appends (iterations, min_time, ...)."""
    name = re.sub(r"_(median|mean)$", "", bench["name"]).replace("/real_time", "")
    return re.sub(r"/(iterations|min_time|repeats|threads):[^/]*", "", name)


def number(value, unit):
    text = f"{value:,.0f}" if abs(value) >= 100 else f"{value:.3g}"
    return f"{text}{unit}"


# Each figure: (value, text) or None when its benchmarks are missing.
def time_in(pattern, scale, unit):
    def figure(run):
        found = run.matching(pattern)
        if not found:
            return None
        value = seconds(found[0]) / scale
        return value, f"{number(value, unit)} (`{short_name(found[0])}`)"
    return figure


def counter(pattern, key, unit, pick=None):
    """A counter of one benchmark, or, with `pick` (min or max), the extreme over all that match."""
    def figure(run):
        found = [b for b in run.matching(pattern) if key in b]
        if not found:
            return None
        bench = pick(found, key=lambda b: b[key]) if pick else found[0]
        value = bench[key]
        where = f"`{short_name(bench)}`" + (f", {bench['label']}" if bench.get("label") else "")
        many = f", the {'lowest' if pick is min else 'highest'} of {len(found)}" if pick else ""
        return value, f"{number(value, unit)} ({where}{many})"
    return figure


def ratio_of_times(top, bottom, unit):
    def figure(run):
        a, b = run.matching(top), run.matching(bottom)
        if not a or not b:
            return None
        value = seconds(a[0]) / seconds(b[0])
        return value, f"{number(value, unit)} (`{short_name(a[0])}` / `{short_name(b[0])}`)"
    return figure


def particles(run):
    update = [b for b in run.matching(r"^BM_Particles10kUpdate") if "update_cpu_ms" in b]
    draw = [b for b in run.matching(r"^BM_Particles10kDrawCpu") if "fill_cpu_ms" in b]
    if not update or not draw:
        return None
    value = update[0]["update_cpu_ms"] + draw[0]["fill_cpu_ms"]
    return value, (f"{value:.3g} ms (update {update[0]['update_cpu_ms']:.3g} + fill {draw[0]['fill_cpu_ms']:.3g}, "
                   "`BM_Particles10k*`)")


def per_behaviour(run):
    found = [b for b in run.matching(r"^BM_FrameIdleBehaviours/") if "per_behaviour" in b]
    if not found:
        return None
    value = found[0]["per_behaviour"] * 1e9
    return value, f"{number(value, ' ns')} (`{short_name(found[0])}`)"


def suite_time(path):
    def figure(_run):
        try:
            with open(path) as f:
                value = float(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            return None
        return value, f"{value:,.0f} s ({value / 60:.1f} min, `{path}`)"
    return figure


def at_most(limit):
    return lambda v: v <= limit


def at_least(limit):
    return lambda v: v >= limit


def rows(suite_path):
    """(what, goal text, figure, test of the figure or None for no goal)."""
    return [
        ("Store `GetInt` against a hash map's find", "at most 1.5x",
         counter(r"^BM_PrefStoreGetIntRatio", "ratio", "x"), at_most(1.5)),
        ("Durable store write, median", "at most 50 µs",
         counter(r"^BM_PrefStoreDurableSetInt.*median", "p50_us", " µs"), at_most(50)),
        ("Frame with 10,000 ticking behaviours, per behaviour", "at most 100 ns",
         per_behaviour, at_most(100.0)),
        ("Frame with 10,000 pending scheduled calls", "at most 0.2 ms",
         time_in(r"^BM_FramePendingInvokes/", 1e-3, " ms"), at_most(0.2)),
        ("One hero's share of a 60 Hz frame", "at most 1 %",
         counter(r"^BM_HeroFrameShare", "hero_share_pct", " %"), at_most(1.0)),
        ("Physics step, 300 bodies and 50 sweeping triggers", "at most 2 ms",
         time_in(r"^BM_PhysicsStep300", 1e-3, " ms"), at_most(2.0)),
        ("Navigation bake, 400 m city at cell 0.3 (wall time)", "at most 100 ms",
         time_in(r"^BM_NavBakeCityGrid400m/30", 1e-3, " ms"), at_most(100.0)),
        ("50 agents, one crowd update", "at most 1 ms",
         time_in(r"^BM_NavAgents50", 1e-3, " ms"), at_most(1.0)),
        ("60 humanoid animators, one frame", "at most 0.5 ms",
         time_in(r"^BM_Animator60Rigs", 1e-3, " ms"), at_most(0.5)),
        ("UI hit test over 500 targets", "at most 20 µs",
         time_in(r"^BM_UiHitTest500", 1e-6, " µs"), at_most(20.0)),
        ("Merged city, draw calls (1280x720, shadows)", "at least 5x fewer",
         counter(r"^BM_CityFrameMergedVsSeparate/1280", "draw_call_ratio", "x fewer"), at_least(5.0)),
        ("Merged city, frame time (1280x720, shadows)", "at least 2x faster",
         counter(r"^BM_CityFrameMergedVsSeparate/1280", "frame_time_ratio", "x faster"), at_least(2.0)),
        ("Merged city, frame time (320x180)", "at least 2x faster",
         counter(r"^BM_CityFrameMergedVsSeparate/320", "frame_time_ratio", "x faster"), at_least(2.0)),
        ("50 enemies fighting, headless, one core", "at least 1,000 fps",
         counter(r"^BM_Enemies50Fighting", "fps", " fps"), at_least(1000.0)),
        ("10,000 particles, update and instance fill", "at most 0.5 ms", particles, at_most(0.5)),
        ("Impact dent, 4 contacts, 10,000 vertices", "at most 1 ms",
         time_in(r"^BM_DentFourContacts/10000", 1e-3, " ms"), at_most(1.0)),
        ("Impact dent, 10,000 against 1,000 vertices", "at most 12x",
         ratio_of_times(r"^BM_DentFourContacts/10000", r"^BM_DentFourContacts/1000$", "x"), at_most(12.0)),
        ("Heaviest level's fight frame, headless, one core", "at least 1,000 fps",
         counter(r"^BM_LevelFrameHeadless/", "fps", " fps", min), at_least(1000.0)),
        ("Slowest level load, request to first frame", "at most 150 ms",
         counter(r"^BM_LevelLoad/", "load_ms", " ms", max), at_most(150.0)),
        ("Cold start to the first menu frame", "at most 0.5 s",
         counter(r"^BM_ColdStartToMenuFrame", "start_ms", " ms"), at_most(500.0)),
        ("Peak memory, heaviest level, 1280x720 window", "at most 300 MB",
         counter(r"^BM_PeakMemoryHeaviestLevel", "peak_mb", " MB"), at_most(300.0)),
        ("Heaviest level's rendered frame against an empty scene, 1280x720", "—",
         counter(r"^BM_LevelRenderedVsEmpty", "ratio", "x"), None),
        ("The whole test suite on 2 cores", "at most 20 min", suite_time(suite_path), at_most(1200.0)),
    ]


def table(run, suite_path):
    lines = ["| What | Goal | Measured | Met |", "|---|---|---|---|"]
    for what, goal, figure, test in rows(suite_path):
        got = figure(run)
        if got is None:
            measured, met = ("not measured" if what.startswith("The whole test suite") else "not run"), "—"
        else:
            measured, met = got[1], ("—" if test is None else ("yes" if test(got[0]) else "**no**"))
        lines.append(f"| {what} | {goal} | {measured} | {met} |")
    return "\n".join(lines)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("bench_json")
    parser.add_argument("--suite", default="build/suite-2core.txt")
    args = parser.parse_args(argv)
    with open(args.bench_json) as f:
        run = Run(json.load(f))
    print(table(run, args.suite))


if __name__ == "__main__":
    main(sys.argv[1:])
