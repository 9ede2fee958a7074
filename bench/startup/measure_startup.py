"""Measures exec-to-first-frame time and peak RSS of two Qt programs under Xvfb.

Usage: measure_startup.py <program> <baseline> <probe plugin dir> <runs>

Each run forks; the child reads CLOCK_MONOTONIC immediately before execve and
the first-frame probe plugin prints the clock when the first window has been
painted and ends the program. Peak RSS is the child's ru_maxrss from wait4.
The two programs alternate, so drifts of the machine hit both alike.
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time


def start_xvfb():
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as display:
        number = display.readline().strip()
    return xvfb, ":" + number


def main():
    program, baseline, plugin_dir, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    xvfb, display = start_xvfb()
    try:
        base_env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": os.environ.get("HOME", "/tmp"),
            "XDG_RUNTIME_DIR": tempfile.mkdtemp(),
            "DISPLAY": display,
            "LANG": "de_DE.UTF-8",
            "QT_QPA_PLATFORM": "xcb",
            "QT_PLUGIN_PATH": plugin_dir,
            "QT_QPA_GENERIC_PLUGINS": "dravomatfirstframe",
        }
        if os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
            base_env["DBUS_SESSION_BUS_ADDRESS"] = os.environ["DBUS_SESSION_BUS_ADDRESS"]
        results = {program: ([], []), baseline: ([], [])}
        # One warm-up run each: the page cache, not the program, would win it.
        for name in (program, baseline):
            measure(name, base_env)
        for _ in range(runs):
            for name in (program, baseline):
                milliseconds, rss = measure(name, base_env)
                results[name][0].append(milliseconds)
                results[name][1].append(rss)
    finally:
        xvfb.terminate()
        xvfb.wait()

    def summary(name):
        times, rss = results[name]
        return statistics.median(times), min(times), max(times), statistics.median(rss)

    ours, base = summary(program), summary(baseline)
    print(f"runs: {runs} each, alternating, under Xvfb")
    print(f"{'':16} {'median ms':>10} {'min ms':>8} {'max ms':>8} {'peak RSS KiB':>13}")
    for label, s in ((os.path.basename(program), ours), (os.path.basename(baseline), base)):
        print(f"{label:16} {s[0]:10.1f} {s[1]:8.1f} {s[2]:8.1f} {s[3]:13.0f}")
    print(f"ratio time {ours[0] / base[0]:.3f} (target <= 1.15), "
          f"peak RSS {ours[3] / base[3]:.3f} (target <= 1.15)")
    # The machine's speed drifts during a series; each run beside the
    # baseline run right after it cancels most of that.
    paired = statistics.median(a / b for a, b in zip(results[program][0], results[baseline][0]))
    print(f"median of the run-by-run time ratios {paired:.3f}")


def measure(program, environment):
    environment = dict(environment)
    read_end, write_end = os.pipe()
    pid = os.fork()
    if pid == 0:
        os.close(read_end)
        os.dup2(write_end, 2)
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, 1)
        start = time.clock_gettime_ns(time.CLOCK_MONOTONIC)
        os.write(write_end, f"exec {start}\n".encode())
        os.execve(program, [program], environment)
    os.close(write_end)
    with os.fdopen(read_end) as err:
        output = err.read()
    _, status, usage = os.wait4(pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"{program} failed: {output}")
    marks = dict(line.split()[:2] for line in output.splitlines()
                 if line.startswith(("exec ", "first-frame ")))
    if "first-frame" not in marks:
        raise SystemExit(f"{program}: no first frame reported: {output}")
    return (int(marks["first-frame"]) - int(marks["exec"])) / 1e6, usage.ru_maxrss


if __name__ == "__main__":
    main()
