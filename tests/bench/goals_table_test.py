"""The goals table: every goal form of bench/goals.txt, medians of repeated
runs, failed benchmarks, filtered runs, recorded figures, and the real goals
file read without error."""

import io
import json
import os
import sys
import tempfile
import unittest
from contextlib import redirect_stdout

BENCH_DIR = os.environ.get("QV_BENCH_DIR", os.path.join(os.path.dirname(__file__), "..", "..", "bench"))
sys.path.insert(0, BENCH_DIR)
import goals_table  # noqa: E402

GOALS = """# a comment line
flow  BM_Whole          <=5ms    run whole, in words
flow  BM_Stepped        <=250us  stepped
flow  BM_Slow           <=1.5x:BM_Whole  at most half again the whole run
flow  BM_Fast/arg:1     report   shown without a goal
flow  BM_Grown          report:BM_Whole  a growth shown without a goal
other BM_Missing        <=1ms    a program that did not run
"""


def run(name, ns, unit="ns", **extra):
    scale = {"ns": 1, "us": 1e3, "ms": 1e6}[unit]
    entry = {"name": name, "run_name": name, "run_type": "iteration", "real_time": ns / scale,
             "cpu_time": ns / scale, "time_unit": unit}
    entry.update(extra)
    return entry


class GoalsTable(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.goals = os.path.join(self.dir.name, "goals.txt")
        with open(self.goals, "w", encoding="utf-8") as f:
            f.write(GOALS)
        self.results = os.path.join(self.dir.name, "results")
        os.mkdir(self.results)

    def tearDown(self):
        self.dir.cleanup()

    def write(self, program, benchmarks):
        with open(os.path.join(self.results, program + ".json"), "w", encoding="utf-8") as f:
            json.dump({"context": {}, "benchmarks": benchmarks}, f)

    def table(self, *recorded):
        out = io.StringIO()
        with redirect_stdout(out):
            status = goals_table.main(["goals_table.py", self.goals, self.results, *recorded])
        rows = {}
        for line in out.getvalue().splitlines():
            for goal in goals_table.read_goals(self.goals):
                if line.startswith(goal[4][:20]) and (goal[0] + " " + goal[1]) in line:
                    rows[goal[1]] = line
        return status, rows, out.getvalue()

    def test_every_goal_form(self):
        self.write("flow", [
            run("BM_Whole", 4.2e6, "ms"),
            run("BM_Stepped", 300e3, "us"),
            run("BM_Slow", 5.0e6, "ms"),
            run("BM_Fast/arg:1", 950, "ns"),
            run("BM_Grown", 33.6e6, "ms"),
        ])
        status, rows, text = self.table()
        self.assertEqual(status, 0, text)
        self.assertRegex(rows["BM_Whole"], r"<=5ms\s+4\.2 ms\s+met$")
        self.assertRegex(rows["BM_Stepped"], r"<=250us\s+300 us\s+NOT MET$")
        # 5.0 / 4.2 = 1.19, within 1.5 times.
        self.assertRegex(rows["BM_Slow"], r"1\.19x \(5 ms / 4\.2 ms\)\s+met$")
        self.assertRegex(rows["BM_Fast/arg:1"], r"report\s+950 ns$")
        self.assertRegex(rows["BM_Grown"], r"report:BM_Whole\s+8x \(33\.6 ms / 4\.2 ms\)$")
        self.assertRegex(rows["BM_Missing"], r"-\s+not run$")
        self.assertIn("2 of 4 goals met", text)
        self.assertIn("figure", text.splitlines()[0])

    def test_ratio_not_met_and_median_of_repetitions(self):
        # Repetitions: the median aggregate counts, not the single runs.
        self.write("flow", [
            run("BM_Whole", 1e6, "ms"),
            run("BM_Whole", 9e6, "ms"),
            dict(run("BM_Whole_median", 2e6, "ms"), run_name="BM_Whole", run_type="aggregate",
                 aggregate_name="median"),
            dict(run("BM_Whole_mean", 5e6, "ms"), run_name="BM_Whole", run_type="aggregate",
                 aggregate_name="mean"),
            run("BM_Slow", 4e6, "ms"),
        ])
        status, rows, text = self.table()
        self.assertEqual(status, 0, text)
        self.assertRegex(rows["BM_Whole"], r"2 ms\s+met$")
        self.assertRegex(rows["BM_Slow"], r"2x \(4 ms / 2 ms\)\s+NOT MET$")

    def test_run_settings_in_a_name_are_not_part_of_it(self):
        self.write("flow", [run("BM_Whole/min_time:2.000", 3e6, "ms"), run("BM_Stepped/real_time", 100e3, "us")])
        _, rows, _ = self.table()
        self.assertRegex(rows["BM_Whole"], r"3 ms\s+met$")
        self.assertRegex(rows["BM_Stepped"], r"100 us\s+met$")

    def test_plain_runs_without_aggregates_give_their_median(self):
        self.write("flow", [run("BM_Whole", v, "ms") for v in (7e6, 3e6, 4e6)])
        _, rows, _ = self.table()
        self.assertRegex(rows["BM_Whole"], r"4 ms\s+met$")

    def test_processor_time_beside_a_stretched_wall_clock(self):
        # A loaded machine: the goal is judged on the wall clock, the
        # processor time shown beside it; close times show the wall clock alone.
        self.write("flow", [dict(run("BM_Whole", 8e6, "ms"), cpu_time=2.0),
                            dict(run("BM_Stepped", 200e3, "us"), cpu_time=190.0)])
        _, rows, _ = self.table()
        self.assertRegex(rows["BM_Whole"], r"8 ms \(cpu 2 ms\)\s+NOT MET$")
        self.assertRegex(rows["BM_Stepped"], r"200 us\s+met$")

    def test_memory_figures_compare_peak_resident_sizes(self):
        # A benchmark with a peak_rss counter is judged on it, not on its
        # time; a size goal on a benchmark without the counter is an error.
        with open(self.goals, "a", encoding="utf-8") as f:
            f.write("mem  BM_Ours     <=1.0x:BM_Peer  ours against the peer\n"
                    "mem  BM_Peer     report          the peer\n"
                    "mem  BM_Small    <=24MiB         a size goal\n"
                    "mem  BM_Timed    <=24MiB         a size goal without the counter\n")
        mib = 1024.0 ** 2
        self.write("mem", [dict(run("BM_Ours", 1e6, "ms"), peak_rss=131 * mib),
                           dict(run("BM_Peer", 9e6, "ms"), peak_rss=77 * mib),
                           dict(run("BM_Small", 1e6, "ms"), peak_rss=20 * mib),
                           dict(run("BM_Small", 1e6, "ms"), peak_rss=30 * mib),
                           dict(run("BM_Small", 1e6, "ms"), peak_rss=22 * mib),
                           run("BM_Timed", 1e6, "ms")])
        status, rows, text = self.table()
        self.assertEqual(status, 1, text)
        self.assertRegex(rows["BM_Ours"], r"1\.7x \(131 MiB / 77 MiB\)\s+NOT MET$")
        self.assertRegex(rows["BM_Peer"], r"report\s+77 MiB$")
        self.assertRegex(rows["BM_Small"], r"22 MiB\s+met$")
        self.assertRegex(rows["BM_Timed"], r"no peak_rss counter\s+ERROR$")

    def test_benchmark_error_fails_the_table(self):
        self.write("flow", [run("BM_Whole", 1e6, "ms"),
                            {"name": "BM_Stepped", "run_name": "BM_Stepped", "run_type": "iteration",
                             "error_occurred": True, "error_message": "run failed"}])
        status, rows, _ = self.table()
        self.assertEqual(status, 1)
        self.assertRegex(rows["BM_Stepped"], r"run failed\s+ERROR$")

    def test_empty_results_of_a_filtered_run_are_not_an_error(self):
        # BENCH_FILTER matched none of a program's benchmarks: its file is
        # empty and its goals were not run; a broken file is still an error.
        self.write("flow", [run("BM_Whole", 1e6, "ms")])
        with open(os.path.join(self.results, "other.json"), "w", encoding="utf-8") as f:
            f.write("")
        status, rows, text = self.table()
        self.assertEqual(status, 0, text)
        self.assertRegex(rows["BM_Missing"], r"-\s+not run$")
        with open(os.path.join(self.results, "other.json"), "w", encoding="utf-8") as f:
            f.write('{"benchmarks": [')
        status, _, _ = self.table()
        self.assertEqual(status, 1)

    def test_recorded_figures_fill_in_programs_that_did_not_run(self):
        # A figure a script measured (scripts/ci-time.sh): read from the
        # recorded folder unless this run wrote the program's file itself.
        recorded = os.path.join(self.dir.name, "recorded")
        os.mkdir(recorded)
        with open(self.goals, "a", encoding="utf-8") as f:
            f.write("ci    BM_Clean/cores:2  <=40min  clean build and test run on 2 cores\n")
        for program, seconds in (("ci", 31.5 * 60), ("flow", 2.0)):
            with open(os.path.join(recorded, program + ".json"), "w", encoding="utf-8") as f:
                json.dump({"benchmarks": [dict(run("BM_Clean/cores:2", seconds * 1e9), time_unit="s",
                                               real_time=seconds, cpu_time=seconds),
                                          dict(run("BM_Whole", seconds * 1e9), time_unit="s",
                                               real_time=seconds, cpu_time=seconds)]}, f)
        self.write("flow", [run("BM_Whole", 4.2e6, "ms")])
        status, rows, text = self.table(recorded)
        self.assertEqual(status, 0, text)
        self.assertRegex(rows["BM_Clean/cores:2"], r"<=40min\s+31\.5 min\s+met$")
        self.assertRegex(rows["BM_Whole"], r"4\.2 ms\s+met$")
        _, rows, _ = self.table()
        self.assertRegex(rows["BM_Clean/cores:2"], r"-\s+not run$")

    def test_unreadable_goal_is_an_error(self):
        with open(self.goals, "a", encoding="utf-8") as f:
            f.write("flow BM_Whole <=5 parsecs nonsense\n")
        status, _, _ = self.table()
        self.assertEqual(status, 1)

    def test_goal_forms(self):
        cases = [("<=5ms", ("time", 5e6)), ("<=250us", ("time", 250e3)), ("<=1.5s", ("time", 1.5e9)),
                 ("<=40min", ("time", 2400e9)),
                 ("<=30x:BM_Fpc/loop", ("ratio", 30.0, "BM_Fpc/loop")), ("report", ("report",)),
                 ("report:BM_Small", ("ratio", None, "BM_Small")), ("<=24MiB", ("size", 24 * 1024.0 ** 2)),
                 ("<=1.5GiB", ("size", 1.5 * 1024.0 ** 3))]
        for text, parsed in cases:
            self.assertEqual(goals_table.parse_goal(text), parsed, text)
        for bad in ("<5ms", "<=5", "<=x:BM", "fast", "report:", "<=24MB"):
            with self.assertRaises(goals_table.GoalError, msg=bad):
                goals_table.parse_goal(bad)

    def test_the_projects_goals_file_reads(self):
        goals = goals_table.read_goals(os.path.join(BENCH_DIR, "goals.txt"))
        self.assertTrue(goals)
        for program, _, _, _, _ in goals:
            self.assertTrue(os.path.exists(os.path.join(BENCH_DIR, program + ".cpp")) or
                            os.path.exists(os.path.join(BENCH_DIR, "recorded", program + ".json")), program)


if __name__ == "__main__":
    unittest.main()
