#!/usr/bin/env python3
"""scripts/perf_table.py on made-up benchmark runs: goals met and not, benchmarks missing or failed,
the extreme over the levels, the suite time read from its file."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "scripts"))
import perf_table  # noqa: E402


def bench(name, real_time=1.0, unit="ms", **extra):
    return dict(name=name, run_type="iteration", real_time=real_time, time_unit=unit, **extra)


def row(run_benchmarks, what, suite="/nonexistent/suite.txt"):
    text = perf_table.table(perf_table.Run({"benchmarks": run_benchmarks}), suite)
    found = [line for line in text.splitlines() if line.startswith(f"| {what} |")]
    assert len(found) == 1, f"no single row for {what!r} in:\n{text}"
    return [cell.strip() for cell in found[0].strip("|").split("|")]


class PerfTableTest(unittest.TestCase):
    def test_goals_met_and_not(self):
        cases = [
            # (benchmarks, row, expected figure start, met)
            ([bench("BM_PhysicsStep300Bodies50Triggers", 1.45)], "Physics step, 300 bodies and 50 sweeping triggers",
             "1.45 ms", "yes"),
            ([bench("BM_PhysicsStep300Bodies50Triggers", 2500, "us")],
             "Physics step, 300 bodies and 50 sweeping triggers", "2.5 ms", "**no**"),
            ([bench("BM_Enemies50Fighting", fps=1345.0)], "50 enemies fighting, headless, one core", "1,345 fps", "yes"),
            ([bench("BM_Enemies50Fighting", fps=999.0)], "50 enemies fighting, headless, one core", "999 fps", "**no**"),
            ([bench("BM_FrameIdleBehaviours/10000", per_behaviour=3.6e-9)],
             "Frame with 10,000 ticking behaviours, per behaviour", "3.6 ns", "yes"),
            ([bench("BM_ColdStartToMenuFrame", start_ms=501.0)], "Cold start to the first menu frame", "501 ms", "**no**"),
            ([bench("BM_DentFourContacts/10000", 180, "us"), bench("BM_DentFourContacts/1000", 18, "us")],
             "Impact dent, 10,000 against 1,000 vertices", "10x", "yes"),
            ([bench("BM_Particles10kUpdate", update_cpu_ms=0.02), bench("BM_Particles10kDrawCpu", fill_cpu_ms=0.13)],
             "10,000 particles, update and instance fill", "0.15 ms", "yes"),
            ([bench("BM_LevelRenderedVsEmpty", ratio=15.3, label="Level20")],
             "Heaviest level's rendered frame against an empty scene, 1280x720", "15.3x", "—"),
        ]
        for benchmarks, what, figure, met in cases:
            with self.subTest(what=what, figure=figure):
                cells = row(benchmarks, what)
                self.assertTrue(cells[2].startswith(figure), cells)
                self.assertEqual(cells[3], met)

    def test_missing_failed_and_repeated_benchmarks(self):
        failed = bench("BM_NavAgents50PerFrame", 0.2, error_occurred=True)
        self.assertEqual(row([failed], "50 agents, one crowd update")[2:], ["not run", "—"])
        self.assertEqual(row([], "UI hit test over 500 targets")[2:], ["not run", "—"])
        repeated = [dict(bench("BM_PrefStoreDurableSetInt/real_time_mean", p50_us=70.0), run_type="aggregate",
                         aggregate_name="mean"),
                    dict(bench("BM_PrefStoreDurableSetInt/real_time_median", p50_us=8.4), run_type="aggregate",
                         aggregate_name="median")]
        cells = row(repeated, "Durable store write, median")
        self.assertTrue(cells[2].startswith("8.4 µs"), cells)
        self.assertEqual(cells[3], "yes")

    def test_levels_are_judged_by_their_extreme(self):
        levels = [bench("BM_LevelFrameHeadless/Level1", fps=6000.0), bench("BM_LevelFrameHeadless/Level20", fps=963.0),
                  bench("BM_LevelLoad/Level1", load_ms=101.0), bench("BM_LevelLoad/Level20", load_ms=149.0)]
        frame = row(levels, "Heaviest level's fight frame, headless, one core")
        self.assertIn("963 fps", frame[2])
        self.assertIn("Level20", frame[2])
        self.assertEqual(frame[3], "**no**")
        load = row(levels, "Slowest level load, request to first frame")
        self.assertIn("149 ms", load[2])
        self.assertEqual(load[3], "yes")

    def test_suite_time_from_its_file(self):
        what = "The whole test suite on 2 cores"
        self.assertEqual(row([], what)[2:], ["not measured", "—"])
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "suite-2core.txt")
            for seconds, met in [("734\n", "yes"), ("1300.5", "**no**")]:
                with open(path, "w") as f:
                    f.write(seconds)
                cells = row([], what, path)
                self.assertTrue(cells[2].startswith(f"{float(seconds):,.0f} s"), cells)
                self.assertEqual(cells[3], met)


if __name__ == "__main__":
    unittest.main()
