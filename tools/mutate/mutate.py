#!/usr/bin/env python3
"""Plants the faults listed in tools/mutate/mutants.txt one at a time and reports which ones the
tests miss.

Each fault is applied to a scratch copy of the tree (build-mutate/src), only the test binary is
rebuilt (incrementally: one changed source and a link), and only the tests named by the fault's
filter run. A fault that no test catches "survived": add the missing case. Developer tool, not CI.

    make mutate                      # every fault in the list
    make mutate ONLY=brake           # the faults whose name contains "brake"
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LIST = os.path.join(ROOT, "tools", "mutate", "mutants.txt")


def unescape(value):
    """\\n and \\t become a newline and a tab, \\\\ a backslash (for a "\\n" in C++ text)."""
    out, i = [], 0
    while i < len(value):
        if value[i] == "\\" and i + 1 < len(value) and value[i + 1] in "nt\\":
            out.append({"n": "\n", "t": "\t", "\\": "\\"}[value[i + 1]])
            i += 2
        else:
            out.append(value[i])
            i += 1
    return "".join(out)


def parse(path):
    """Blocks of `[name]` then `key: value` lines (values unescaped as above)."""
    mutants, cur = [], None
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            if line.startswith("[") and line.endswith("]"):
                cur = {"name": line[1:-1], "line": n}
                mutants.append(cur)
                continue
            key, sep, value = line.partition(":")
            if not sep or cur is None or key.strip() not in ("file", "find", "replace", "tests"):
                sys.exit(f"{path}:{n}: expected [name] or file:/find:/replace:/tests:")
            value = value[1:] if value.startswith(" ") else value
            cur[key.strip()] = unescape(value)
    for m in mutants:
        for key in ("file", "find", "replace", "tests"):
            if key not in m:
                sys.exit(f"{path}:{m['line']}: [{m['name']}] has no {key}:")
    return mutants


def sync(src, dst):
    """Mirrors the files git knows of (tracked or new, not ignored), touching only files that
    changed so the scratch build stays incremental, and dropping files that went away."""
    listed = subprocess.run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                            cwd=src, check=True, capture_output=True).stdout.decode().split("\0")
    wanted = {f for f in listed if f and os.path.isfile(os.path.join(src, f))}
    for rel in wanted:
        a, b = os.path.join(src, rel), os.path.join(dst, rel)
        try:
            same = open(a, "rb").read() == open(b, "rb").read()
        except OSError:
            same = False
        if not same:
            os.makedirs(os.path.dirname(b), exist_ok=True)
            # A fresh time, not the source's: an older time than the scratch object files would
            # let the build skip the changed file.
            shutil.copy(a, b)
    for base, _, files in os.walk(dst):
        for name in files:
            rel = os.path.relpath(os.path.join(base, name), dst)
            if rel not in wanted:
                os.remove(os.path.join(base, name))


def run(cmd, cwd, log):
    with open(log, "w") as out:
        return subprocess.call(cmd, cwd=cwd, stdout=out, stderr=subprocess.STDOUT)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--only", default="", help="run the faults whose name contains this text")
    ap.add_argument("--jobs", default=str(os.cpu_count() or 2))
    args = ap.parse_args()

    mutants = [m for m in parse(LIST) if args.only.lower() in m["name"].lower()]
    scratch = os.path.join(ROOT, "build-mutate")
    src, build = os.path.join(scratch, "src"), os.path.join(scratch, "build")
    sync(ROOT, src)
    stale = []
    for m in mutants:  # every fault must still apply to today's tree
        text = open(os.path.join(src, m["file"]), encoding="utf-8").read()
        if text.count(m["find"]) != 1:
            stale.append(f"mutate: [{m['name']}] ({m['file']}): the text to change occurs "
                         f"{text.count(m['find'])} times, not once")
    if stale:
        sys.exit("\n".join(stale) + f"\nupdate {LIST}")
    if not os.path.exists(os.path.join(build, "build.ninja")):
        os.makedirs(build, exist_ok=True)
        if run(["cmake", "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release", "-DCURBSIDE_BENCH=OFF", src],
               build, os.path.join(scratch, "configure.log")):
            sys.exit(f"mutate: configure failed, see {scratch}/configure.log")
    targets = ["curbside_tests"]
    log = os.path.join(scratch, "build.log")
    if run(["cmake", "--build", build, "-j", args.jobs, "--target", *targets], build, log):
        sys.exit(f"mutate: the clean tree does not build, see {log}")

    binary = os.path.join(build, "tests", "curbside_tests")
    survivors, results = [], []
    for m in mutants:
        path = os.path.join(src, m["file"])
        clean = open(path, encoding="utf-8").read()
        started = time.time()
        try:
            with open(path, "w", encoding="utf-8") as f:
                f.write(clean.replace(m["find"], m["replace"]))
            if run(["cmake", "--build", build, "-j", args.jobs, "--target", *targets], build, log):
                verdict = "does not build"  # a fault the compiler catches is no test of the tests
            else:
                rc = run([binary, "--gtest_filter=" + m["tests"], "--gtest_brief=1"], build,
                         os.path.join(scratch, "last-test.log"))
                verdict = "caught" if rc != 0 else "SURVIVED"
        finally:
            with open(path, "w", encoding="utf-8") as f:
                f.write(clean)
            # Same content, new time: ninja rebuilds the clean object next time round.
            os.utime(path, None)
        results.append((m["name"], verdict, time.time() - started))
        print(f"{verdict:>15}  {m['name']}  ({time.time() - started:.0f} s)", flush=True)
        if verdict != "caught":
            survivors.append(m)
    run(["cmake", "--build", build, "-j", args.jobs, "--target", *targets], build, log)
    print(f"\n{len(results)} planted, {len(results) - len(survivors)} caught, "
          f"{len(survivors)} not caught")
    for m in survivors:
        print(f"  not caught: [{m['name']}] {m['file']} (tests {m['tests']})")
    return 1 if survivors else 0


if __name__ == "__main__":
    sys.exit(main())
