#!/usr/bin/env python3
"""Runs the benchmarks that need the real program and its data: each in a private program folder
with a fresh HOME, on a private Xvfb display (Mesa's software OpenGL) with SDL's dummy audio,
through the test harness (tests/program/vkharness.py). The build is build/ (or VK_BIN_DIR's
parent), configured with -DVK_BENCH=ON and the data.

    python3 bench/run.py startup [RUNS]   start-up beside its raw work (default 5 runs)
    python3 bench/run.py frames           CPU time per frame at the busiest moments of a run
    python3 bench/run.py memory           peak resident memory: the program at its main menu,
                                          and the program through the busiest waves

startup: the time from the program's exec to its main menu being ready, the log line
"initPostLoader(): Global initialization complete at t=T sec." (T on the engine's clock, whose
origin the TimeKeeper logs on the same monotonic clock as this script's), with every resource
loaded at start (bEnableDelayedLoad=No) and with the default delayed loading; then the raw work
alone (bench_startupwork: reading, decoding and uploading every texture, decoding every sound),
and the ratio of the full start-up to it. The logo and intro screens that follow stand for a
fixed time or until a key, so they are no part of it. Medians over the runs.

frames: bench_frames (Google Benchmark); its table shows, per moment, the process's CPU time per
frame (mean and busiest), its share of the 1/30-second budget and the mean's ratio to the bare
frame's (floor: the clear, the sky, the HUDs and the swap alone).

memory: VmHWM of the program after it reached its main menu, with every resource loaded at start
and with the default delayed loading, and bench_frames' VmHWM after the busiest waves (the
program's engine, game and data through the formation, asteroid belt, mother egg, missiles and
lasers of bench_frames); beside each, its own resident memory (RssAnon) and its resident mapped
files (RssFile: the code of the program and its libraries, shared with other processes).
"""

import json
import os
import re
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "program"))

import vkharness  # noqa: E402

ORIGIN = re.compile(r"^TimeKeeper\(\): absoluteTimeOrigin: ([0-9.]+)\.$")
READY = re.compile(r"^initPostLoader\(\): Global initialization complete at t=([0-9.]+) sec\.$")
HQ2X = re.compile(r"^Ixo\(\): HQ2X: (\d)$")
LOAD_EVERYTHING = "[Ixo]\nbEnableDelayedLoad=No\n"
MENU_DEADLINE = 300
BENCH_DEADLINE = 1800


def bench_program(name):
    return os.path.abspath(os.path.join(vkharness.bin_dir(), "..", "bench", name))


def memory_mb(pid):
    """VmHWM (the peak), RssAnon (the process's own memory) and RssFile (mapped files: the
    program's and the libraries' code, shared with other processes) in megabytes, now."""
    fields = {}
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            name, _, value = line.partition(":")
            if name in ("VmHWM", "RssAnon", "RssFile"):
                fields[name] = int(value.split()[0]) / 1024.0
    return fields


def start_up(display, user_config):
    """One run of the program to its main menu: seconds from exec to ready, the pixel scale it
    used and its memory at the main menu (memory_mb)."""
    game = vkharness.Game(display, audio="dummy", env={"LANG": "C"}, name="bench-startup")
    try:
        if user_config:
            game.write_user_config(user_config)
        started = time.monotonic()
        game.start()
        game.wait_for_main_menu(MENU_DEADLINE)
        memory = memory_mb(game.process.pid)
        game.key("alt+q")
        game.wait(60)
        origin = ready = None
        hq2x = 1
        for message in game.log_messages():
            for pattern in (ORIGIN, READY, HQ2X):
                match = pattern.match(message)
                if match and pattern is ORIGIN:
                    origin = float(match.group(1))
                elif match and pattern is READY:
                    ready = float(match.group(1))
                elif match:
                    hq2x = int(match.group(1))
        if origin is None or ready is None:
            raise vkharness.HarnessError("the log has no start-up times:\n" + game.stdout())
        return origin + ready - started, hq2x, memory
    finally:
        game.close()


def run_bench(display, name, arguments=(), env=None, user_config=None):
    """Runs a bench program from a private program folder; returns its JSON report and prints
    its console table."""
    game = vkharness.Game(display, audio="dummy", env={"LANG": "C"}, name="bench-" + name)
    try:
        if user_config:
            game.write_user_config(user_config)
        vkharness.place_program(bench_program(name), game.app_folder, name)
        report = os.path.join(game.temp, "report.json")
        environment = dict(os.environ)
        environment.update(display.env())
        environment.update({"HOME": game.home, "SDL_AUDIODRIVER": "dummy", "LANG": "C"})
        environment.update(env or {})
        subprocess.run([os.path.join(game.app_folder, name), "--benchmark_out=" + report,
                        "--benchmark_out_format=json"] + list(arguments),
                       cwd=game.cwd, env=environment, check=True, timeout=BENCH_DEADLINE)
        with open(report) as data:
            return json.load(data)
    finally:
        game.close()


def benchmark(report, name):
    for entry in report["benchmarks"]:
        if entry["name"] == name:
            if entry.get("error_occurred"):
                raise vkharness.HarnessError("%s: %s" % (name, entry.get("error_message")))
            return entry
    raise vkharness.HarnessError("no result for " + name)


def command_startup(display, runs):
    everything, delayed, hq2x = [], [], 1
    for _ in range(runs):
        seconds, hq2x, _ = start_up(display, LOAD_EVERYTHING)
        everything.append(seconds)
        seconds, _, _ = start_up(display, None)
        delayed.append(seconds)
    # The raw work in fresh processes, as often as the program ran; its parts from the first.
    raws, report = [], None
    for _ in range(runs):
        result = run_bench(display, "bench_startupwork", env={"VK_HQ2X": str(hq2x)})
        report = report or result
        raws.append(benchmark(result, "BM_StartUpWork/iterations:1/real_time")["real_time"] / 1000.0)
    raw = statistics.median(raws)
    parts = {name: benchmark(report, "BM_%s/iterations:5/real_time" % name)["real_time"] / 1000.0
             for name in ("ReadTextures", "UploadTextures", "DecodeSounds")}
    full = statistics.median(everything)
    print()
    print("Start-up, exec to main menu ready (median of %d runs):" % runs)
    print("  everything loaded at start:   %.3f s  (runs: %s)" % (full, ", ".join("%.3f" % s for s in everything)))
    print("  delayed loading (default):    %.3f s  (runs: %s)" % (statistics.median(delayed),
                                                                  ", ".join("%.3f" % s for s in delayed)))
    print("Raw work alone, one pass in a fresh process (median of %d): %.3f s  (runs: %s)"
          % (runs, raw, ", ".join("%.3f" % s for s in raws)))
    print("  its parts, warm (mean of 5 passes): read and decode textures %.3f s, upload textures %.3f s, "
          "decode sounds %.3f s"
          % (parts["ReadTextures"], parts["UploadTextures"], parts["DecodeSounds"]))
    print("Ratio, start-up with everything loaded to the raw work: %.2f" % (full / raw))
    print("Ratio, default start-up to the raw work: %.2f" % (statistics.median(delayed) / raw))


def command_frames(display):
    report = run_bench(display, "bench_frames")
    floor = None
    for entry in report["benchmarks"]:
        if entry["name"].split("/")[1] == "floor" and not entry.get("error_occurred"):
            floor = entry["cpu_ms"]
    print()
    print("CPU time per frame (process, every thread) as a share of the 1/30 s budget, and the mean "
          "against the bare frame (floor):")
    for entry in report["benchmarks"]:
        name = entry["name"].split("/")[1]
        if entry.get("error_occurred"):
            print("  %-10s %s" % (name, entry.get("error_message")))
            continue
        print("  %-10s mean %6.2f ms (%4.1f%%)  busiest %6.2f ms (%4.1f%%)  main thread %6.2f ms  "
              "objects %4d  x floor %.2f" % (name, entry["cpu_ms"], 100 * entry["share"],
                                             entry["cpu_max_ms"], 100 * entry["share_max"], entry["main_ms"],
                                             entry["objects"], entry["cpu_ms"] / floor if floor else 0.0))


def command_memory(display):
    _, _, everything = start_up(display, LOAD_EVERYTHING)
    _, _, delayed = start_up(display, None)
    report = run_bench(display, "bench_frames")
    last = report["benchmarks"][-1]
    print()
    print("Resident memory, MB: the peak (VmHWM); now, the process's own (RssAnon) and mapped files "
          "(RssFile: code, shared)")
    for what, memory in (("the program at its main menu, everything loaded", everything),
                         ("the program at its main menu, delayed loading", delayed)):
        print("  %-52s peak %6.1f   own %6.1f   files %6.1f" % (what, memory["VmHWM"], memory["RssAnon"],
                                                                memory["RssFile"]))
    print("  %-52s peak %6.1f   own %6.1f   files %6.1f" % (
        "the program through the busiest waves (bench_frames)",
        max(entry.get("peak_rss_mb", 0.0) for entry in report["benchmarks"]),
        last.get("rss_anon_mb", 0.0), last.get("rss_file_mb", 0.0)))


def main():
    if len(sys.argv) < 2 or sys.argv[1] not in ("startup", "frames", "memory"):
        print(__doc__)
        return 2
    with vkharness.Display() as display:
        if sys.argv[1] == "startup":
            command_startup(display, int(sys.argv[2]) if len(sys.argv) > 2 else 5)
        elif sys.argv[1] == "frames":
            command_frames(display)
        else:
            command_memory(display)
    return 0


if __name__ == "__main__":
    sys.exit(main())
