#!/usr/bin/env python3
"""One table of the figures the benchmarks are held to.

Usage: summary.py goals.tsv result.json...

goals.tsv: benchmark (a name, or the start of one before "/"), value
(real_time, cpu_time or a counter), goal and its unit (ns, us, ms, s), the
benchmark of the literal design's form ("-" when none), what is measured.
The results are Google Benchmark's JSON output files.
"""
import json
import sys

UNIT = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def load_runs(paths):
    runs = {}
    for path in paths:
        try:
            with open(path, encoding="utf-8") as file:
                report = json.load(file)
        except (OSError, ValueError):
            continue  # a program that failed leaves no or a broken report
        for run in report.get("benchmarks", []):
            if run.get("run_type", "iteration") == "iteration" and not run.get("error_occurred"):
                runs.setdefault(run["name"], run)
    return runs


def find(runs, prefix):
    for name, run in runs.items():
        if name == prefix or name.startswith(prefix + "/"):
            return run
    return None


def value_of(run, what, unit):
    if run is None or what not in run:
        return None
    value = float(run[what])
    if what.endswith("_time"):
        value = value * UNIT[run.get("time_unit", "ns")] / UNIT[unit]
    return value


def main(goals_path, result_paths):
    runs = load_runs(result_paths)
    header = ("measure", "value", "goal", "of goal", "literal", "vs literal")
    rows = []
    with open(goals_path, encoding="utf-8") as goals:
        for line in goals:
            if line.startswith("#") or not line.strip():
                continue
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 6:
                continue
            name, what, goal, unit, literal_name, measure = fields[:6]
            value = value_of(find(runs, name), what, unit)
            literal = None if literal_name == "-" else value_of(find(runs, literal_name), what, unit)
            rows.append((
                measure,
                "not run" if value is None else f"{value:.3f} {unit}",
                "-" if goal == "-" else f"{goal} {unit}",
                "-" if goal == "-" or value is None else f"{100 * value / float(goal):.0f}%",
                "-" if literal is None else f"{literal:.3f} {unit}",
                "-" if literal is None or not value else f"{literal / value:.1f}x",
            ))
    widths = [max(len(row[i]) for row in rows + [header]) for i in range(len(header))]
    for row in [header] + rows:
        print("  ".join(cell.ljust(width) if i == 0 else cell.rjust(width)
                        for i, (cell, width) in enumerate(zip(row, widths))))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
