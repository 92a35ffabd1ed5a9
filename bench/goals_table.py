#!/usr/bin/env python3
"""One table of the benchmark figures against their goals.

    goals_table.py GOALS RESULTS_DIR [RECORDED_DIR...]

GOALS is bench/goals.txt (its header describes the lines); RESULTS_DIR holds
one Google Benchmark JSON file per program, named <PROGRAM>.json (the
program's name without its bench_ prefix). A program with no file there is
looked for in each RECORDED_DIR in turn: figures measured by a script rather
than a benchmark program, kept in the same form (bench/recorded). Prints a table of figure, goal,
measured and whether the goal is met. A benchmark run several times
(--benchmark_repetitions) is measured by its median. Times are wall-clock
(real_time), as a user waits for them; where the processor time differs by
more than a quarter it is shown beside, since a loaded machine stretches the
wall clock. A benchmark that reports the counter peak_rss (bytes) is a memory
figure: its peak resident size is what its line shows and compares, a size
goal ("<=24MiB") or a ratio to another memory figure.

Exit status: 1 when a benchmark reported an error or a goal line cannot be
read, else 0; a goal that is not met is shown, not fatal, since the machine
running the benchmarks may be loaded.
"""

import json
import os
import re
import sys

UNITS_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9, "min": 60e9}
UNITS_BYTES = {"KiB": 1024.0, "MiB": 1024.0 ** 2, "GiB": 1024.0 ** 3}

# Settings Google Benchmark appends to a name ("BM_Frame/1/min_time:2.000",
# "/real_time"); a goal names the benchmark without them.
RUN_SETTINGS = re.compile(r"/(?:min_time|min_warmup_time|repeats|iterations|threads):[^/]*|/(?:real_time|process_time|manual_time)(?=/|$)")

TIME_GOAL = re.compile(r"^<=\s*([0-9]*\.?[0-9]+)\s*(ns|us|ms|s|min)$")
SIZE_GOAL = re.compile(r"^<=\s*([0-9]*\.?[0-9]+)\s*(KiB|MiB|GiB)$")
RATIO_GOAL = re.compile(r"^<=\s*([0-9]*\.?[0-9]+)\s*x:(\S+)$")
RATIO_REPORT = re.compile(r"^report:(\S+)$")


class GoalError(Exception):
    pass


def parse_goal(text):
    """('time', limit_ns) | ('size', limit_bytes) | ('ratio', factor, other) |
    ('report',) | ('ratio', None, other): a ratio shown without a goal"""
    if text == "report":
        return ("report",)
    m = RATIO_REPORT.match(text)
    if m:
        return ("ratio", None, m.group(1))
    m = TIME_GOAL.match(text)
    if m:
        return ("time", float(m.group(1)) * UNITS_NS[m.group(2)])
    m = SIZE_GOAL.match(text)
    if m:
        return ("size", float(m.group(1)) * UNITS_BYTES[m.group(2)])
    m = RATIO_GOAL.match(text)
    if m:
        return ("ratio", float(m.group(1)), m.group(2))
    raise GoalError("unreadable goal %r" % text)


def read_goals(path):
    """Lines of (program, benchmark, goal text, parsed goal, figure)."""
    goals = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            fields = line.split(None, 3)
            if len(fields) < 3:
                raise GoalError("%s:%d: expected PROGRAM BENCHMARK GOAL FIGURE" % (path, number))
            program, benchmark, goal = fields[:3]
            figure = fields[3] if len(fields) > 3 else benchmark
            try:
                parsed = parse_goal(goal)
            except GoalError as e:
                raise GoalError("%s:%d: %s" % (path, number, e))
            goals.append((program, benchmark, goal, parsed, figure))
    return goals


def median(values):
    values = sorted(values)
    n = len(values)
    mid = n // 2
    return values[mid] if n % 2 else (values[mid - 1] + values[mid]) / 2


def read_results(path):
    """{benchmark name: ('ok', real ns, cpu ns, peak bytes or None) | ('error', message)}
    of one JSON file.

    The median aggregate wins when the run had repetitions; otherwise the
    median of the plain runs of that name."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    # A program none of whose benchmarks matched BENCH_FILTER leaves its
    # file empty: nothing was measured, which is not an error.
    if not text.strip():
        return {}
    data = json.loads(text)
    runs, medians, errors = {}, {}, {}
    for b in data.get("benchmarks", []):
        name = RUN_SETTINGS.sub("", b.get("run_name") or b.get("name"))
        if b.get("error_occurred"):
            errors[name] = b.get("error_message", "error")
            continue
        if "real_time" not in b:
            continue
        scale = UNITS_NS.get(b.get("time_unit", "ns"), 1.0)
        peak = float(b["peak_rss"]) if "peak_rss" in b else None
        times = (float(b["real_time"]) * scale, float(b.get("cpu_time", b["real_time"])) * scale, peak)
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                medians[name] = times
        else:
            runs.setdefault(name, []).append(times)
    results = {}
    for name, v in runs.items():
        peaks = [t[2] for t in v if t[2] is not None]
        results[name] = ("ok", median([t[0] for t in v]), median([t[1] for t in v]), median(peaks) if peaks else None)
    results.update({name: ("ok", v[0], v[1], v[2]) for name, v in medians.items()})
    results.update({name: ("error", msg) for name, msg in errors.items()})
    return results


def format_time(ns):
    for unit, scale in (("min", 60e9), ("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= scale:
            return "%.3g %s" % (ns / scale, unit)
    return "%.3g ns" % ns


def format_size(nbytes):
    for unit in ("GiB", "MiB", "KiB"):
        if nbytes >= UNITS_BYTES[unit]:
            return "%.3g %s" % (nbytes / UNITS_BYTES[unit], unit)
    return "%d B" % nbytes


def format_measured(result):
    """The peak resident size of a memory figure; else the wall-clock time,
    the processor time beside it when the two differ by more than a quarter
    (a loaded machine, or work in other processes)."""
    if result[3] is not None:
        return format_size(result[3])
    real, cpu = result[1], result[2]
    text = format_time(real)
    if cpu > 0 and abs(real - cpu) > 0.25 * max(real, cpu):
        text += " (cpu %s)" % format_time(cpu)
    return text


def evaluate(goal, results):
    """(measured text, verdict, failed) for one goal line."""
    program, benchmark, _, parsed, _ = goal
    own = results.get(program, {})
    mine = own.get(benchmark)
    if mine is None:
        return ("-", "not run", False)
    if mine[0] == "error":
        return (mine[1], "ERROR", True)
    if parsed[0] == "report":
        return (format_measured(mine), "", False)
    if parsed[0] == "time":
        return (format_measured(mine), "met" if mine[1] <= parsed[1] else "NOT MET", False)
    if parsed[0] == "size":
        if mine[3] is None:
            return ("no peak_rss counter", "ERROR", True)
        return (format_measured(mine), "met" if mine[3] <= parsed[1] else "NOT MET", False)
    other = own.get(parsed[2])
    if other is None:
        return (format_measured(mine), "not run", False)
    if other[0] == "error":
        return (other[1], "ERROR", True)
    # Memory against memory, else time against time.
    memory = mine[3] is not None and other[3] is not None
    value, base = (mine[3], other[3]) if memory else (mine[1], other[1])
    if base <= 0:
        return (format_measured(mine), "not run", False)
    ratio = value / base
    fmt = format_size if memory else format_time
    text = "%.3gx (%s / %s)" % (ratio, fmt(value), fmt(base))
    if parsed[1] is None:
        return (text, "", False)
    return (text, "met" if ratio <= parsed[1] else "NOT MET", False)


def render(rows):
    header = ("figure", "benchmark", "goal", "measured", "")
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]
    widths[0] = min(widths[0], 60)

    def line(r):
        figure = r[0] if len(r[0]) <= widths[0] else r[0][: widths[0] - 3] + "..."
        cells = [figure] + list(r[1:])
        return "  ".join(c.ljust(w) for c, w in zip(cells, widths)).rstrip()

    rule = "  ".join("-" * w for w in widths[:-1]) + "  " + "-" * max(widths[-1], 7)
    return "\n".join([line(header), rule] + [line(r) for r in rows])


def table(goals, results):
    """(table text, goals met, goals with a limit, whether a benchmark failed)"""
    rows, met, failed = [], 0, False
    for goal in goals:
        measured, verdict, bad = evaluate(goal, results)
        failed = failed or bad
        met += verdict == "met"
        rows.append((goal[4], "%s %s" % (goal[0], goal[1]), goal[2], measured, verdict))
    with_limit = sum(1 for g in goals if g[3][0] != "report" and (g[3][0] != "ratio" or g[3][1] is not None))
    return render(rows), met, with_limit, failed


def main(argv):
    if len(argv) < 3:
        sys.stderr.write("usage: goals_table.py GOALS RESULTS_DIR [RECORDED_DIR...]\n")
        return 2
    try:
        goals = read_goals(argv[1])
    except (OSError, GoalError) as e:
        sys.stderr.write("goals_table: %s\n" % e)
        return 1
    results, failed = {}, False
    for program in sorted({g[0] for g in goals}):
        paths = [os.path.join(d, program + ".json") for d in argv[2:]]
        path = next((p for p in paths if os.path.exists(p)), None)
        if path is None:
            continue
        try:
            results[program] = read_results(path)
        except (OSError, ValueError) as e:
            sys.stderr.write("goals_table: %s: %s\n" % (path, e))
            failed = True
    text, met, with_limit, bad = table(goals, results)
    print(text)
    print("\n%d of %d goals met" % (met, with_limit))
    return 1 if failed or bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
