#!/usr/bin/env python3
"""Where a build and test run spent its time.

    build_times.py --ninja-log build/.ninja_log [--top N]
        the slowest compiles and links of a build folder (wall clock per step)

    build_times.py --time FILE --cores N ... --json OUT
        what scripts/ci-time.sh measured: FILE holds "user sys wall" seconds
        (/usr/bin/time -f "%U %S %e"); OUT becomes a Google Benchmark style
        JSON that bench/goals_table.py reads as the program "ci".

With --test-log (CTest's LastTest.log) the slowest tests are listed too.
"""

import argparse
import datetime
import json
import os
import re
import sys


def ninja_steps(path):
    """[(seconds, output)] of the last run of every step of a .ninja_log."""
    steps = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                continue
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 4:
                continue
            start, end, output = int(fields[0]), int(fields[1]), fields[3]
            steps[output] = (end - start) / 1000.0
    return sorted(((s, o) for o, s in steps.items()), reverse=True)


def test_times(path):
    """[(seconds, test name)] from CTest's LastTest.log."""
    times, name = [], None
    test_line = re.compile(r"^\d+/\d+ Test: (.+)$")
    time_line = re.compile(r"^Test time =\s*([0-9.]+) sec")
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = test_line.match(line)
            if m:
                name = m.group(1).strip()
                continue
            m = time_line.match(line)
            if m and name:
                times.append((float(m.group(1)), name))
                name = None
    return sorted(times, reverse=True)


def show(title, rows, top, total=None):
    print(title + ("" if total is None else " (%.1f min in all)" % (total / 60)))
    for seconds, name in rows[:top]:
        print("  %8.1f s  %s" % (seconds, name))


def main(argv):
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--ninja-log")
    p.add_argument("--test-log")
    p.add_argument("--top", type=int, default=15)
    p.add_argument("--time")
    p.add_argument("--cores", type=int, default=2)
    p.add_argument("--pinned", type=int, default=1)
    p.add_argument("--status", type=int, default=0)
    p.add_argument("--load-before", default="")
    p.add_argument("--load-after", default="")
    p.add_argument("--commit", default="")
    p.add_argument("--json")
    args = p.parse_args(argv[1:])

    context = {"recorded_by": "scripts/ci-time.sh", "cores": args.cores, "pinned": bool(args.pinned),
               "status": args.status,
               "commit": args.commit, "load_before": args.load_before, "load_after": args.load_after,
               "date": datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")}
    if args.ninja_log and os.path.exists(args.ninja_log):
        steps = ninja_steps(args.ninja_log)
        show("slowest build steps (wall clock)", steps, args.top, sum(s for s, _ in steps))
        context["build_steps"] = len(steps)
    if args.test_log and os.path.exists(args.test_log):
        tests = test_times(args.test_log)
        show("slowest tests", tests, args.top, sum(s for s, _ in tests))
        context["tests"] = len(tests)
        if tests:
            context["slowest_test"] = "%s (%.0f s)" % (tests[0][1], tests[0][0])
    if not args.time:
        return 0

    # The last three numbers /usr/bin/time wrote (user, system, wall); the
    # file may hold other text before them.
    with open(args.time, encoding="utf-8") as f:
        numbers = re.findall(r"\d+(?:\.\d+)?", f.read())
    if len(numbers) < 3:
        print("no timing in %s" % args.time, file=sys.stderr)
        return 1
    user, system, wall = (float(x) for x in numbers[-3:])
    cpu = user + system
    share = cpu / args.cores
    context.update(cpu_minutes=round(cpu / 60, 1), wall_minutes=round(wall / 60, 1))
    print("make test: %.1f processor minutes (user %.1f, sys %.1f), %.1f minutes wall %s"
          % (cpu / 60, user / 60, system / 60, wall / 60,
             "on %d cores" % args.cores if args.pinned else "unpinned"))
    print("  shared over %d cores: %.1f minutes; load average %s before, %s after"
          % (args.cores, share / 60, args.load_before or "?", args.load_after or "?"))
    if args.status:
        print("  make test FAILED (exit status %d)" % args.status)
    if args.json:
        def entry(name, real, cpu_time):
            return {"name": name, "run_name": name, "run_type": "iteration", "iterations": 1,
                    "real_time": real, "cpu_time": cpu_time, "time_unit": "s"}
        benchmarks = [entry("BM_CleanMakeTest/cores:%d" % args.cores, share, share)]
        if args.pinned:
            benchmarks.append(entry("BM_CleanMakeTestWall/cores:%d" % args.cores, wall, cpu))
        if args.status:
            for b in benchmarks:
                b.update(error_occurred=True, error_message="make test failed (exit status %d)" % args.status)
        os.makedirs(os.path.dirname(os.path.abspath(args.json)), exist_ok=True)
        with open(args.json, "w", encoding="utf-8") as f:
            json.dump({"context": context, "benchmarks": benchmarks}, f, indent=2)
            f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
