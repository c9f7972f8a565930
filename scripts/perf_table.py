#!/usr/bin/env python3
"""Turns one benchmark run (Google Benchmark's JSON) into the rows of docs/performance.md's table.

    ./build/release/bench/benchmarks --benchmark_format=json > /tmp/bench.json
    python3 scripts/perf_table.py /tmp/bench.json

Each row: what is measured, the figure (the benchmark's own counter where it reports one, else its
time per iteration) and the goal. Benchmarks without a goal row below are listed with a dash.
"""
import json
import re
import sys

# name pattern -> (what, counter or None for the time, unit, goal)
GOALS = [
    (r"BM_PrefStoreGetIntRatio", "Store GetInt against a hash map", "ratio", "x", "at most 1.5x"),
    (r"BM_PrefStoreDurableSetInt.*median", "Durable store write, median", None, "", "at most 50 µs"),
    (r"BM_FrameIdleBehaviours", "Frame with 10,000 ticking behaviours", None, "", "at most 1 ms (100 ns each)"),
    (r"BM_FramePendingInvokes", "Frame with 10,000 pending scheduled calls", None, "", "at most 0.2 ms"),
    (r"BM_HeroFrameShare", "One hero's share of a 60 Hz frame", "hero_share_pct", "%", "at most 1 %"),
    (r"BM_PhysicsStep300", "Physics step, 300 bodies and 50 sweeping triggers", None, "", "at most 2 ms"),
    (r"BM_NavBakeCityGrid400m/30", "Navigation bake, 400 m city at cell 0.3", None, "", "at most 100 ms"),
    (r"BM_NavAgents50", "50 agents, one crowd update", None, "", "at most 1 ms"),
    (r"BM_Animator60Rigs", "60 humanoid animators, one frame", None, "", "at most 0.5 ms"),
    (r"BM_UiHitTest500", "UI hit test over 500 targets", None, "", "at most 20 µs"),
    (r"BM_CityFrameMergedVsSeparate/1280", "Merged city draw calls (1280x720, shadows)", "draw_call_ratio", "x fewer", "at least 5x fewer"),
    (r"BM_CityFrameMergedVsSeparate/320", "Merged city frame time (320x180)", "frame_time_ratio", "x faster", "at least 2x faster"),
    (r"BM_Enemies50Fighting", "50 enemies fighting, headless, one core", "fps", " fps", "at least 1,000 fps"),
    (r"BM_Particles10kUpdate", "10,000 particles, update", None, "", "with the fill at most 0.5 ms"),
    (r"BM_Particles10kDrawCpu", "10,000 particles, instance fill", "fill_cpu_ms", " ms", "with the update at most 0.5 ms"),
    (r"BM_DentFourContacts/10000", "Impact dent, 10,000 vertices", None, "", "at most 1 ms"),
    (r"BM_LevelFrameHeadless/", "Level fight frame, headless, all enemies awake", "fps", " fps", "at least 1,000 fps (heaviest level)"),
    (r"BM_LevelLoad/", "Level load, request to first frame", "load_ms", " ms", "at most 150 ms"),
    (r"BM_LevelRenderedVsEmpty", "Heaviest level's rendered frame / empty scene (1280x720)", "ratio", "x", "—"),
    (r"BM_ColdStartToMenuFrame", "Cold start to the first menu frame", "start_ms", " ms", "at most 500 ms"),
    (r"BM_PeakMemoryHeaviestLevel", "Peak memory, heaviest level", "peak_mb", " MB", "at most 300 MB"),
]


def figure(bench, counter, unit):
    if counter and counter in bench:
        value = bench[counter]
        text = f"{value:,.0f}" if value >= 100 else f"{value:.3g}"
        return text + unit
    return f"{bench['real_time']:.3g} {bench['time_unit']}"


def main(path):
    run = json.load(open(path))
    for bench in run["benchmarks"]:
        name = bench["name"]
        if bench.get("run_type") == "aggregate" and bench.get("aggregate_name") != "median":
            continue
        for pattern, what, counter, unit, goal in GOALS:
            if re.search(pattern, name):
                scene = name.split("/")[1] if name.startswith("BM_Level") and "/" in name else bench.get("label", "")
                label = f"{what} ({scene})" if scene else what
                print(f"| {label} (`{name}`) | {figure(bench, counter, unit)} | {goal} |")
                break


if __name__ == "__main__":
    main(sys.argv[1])
