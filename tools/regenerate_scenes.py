#!/usr/bin/env python3
"""Regenerates every generated scene of assets/scenes/ from its generator under tools/.

  python3 tools/regenerate_scenes.py           rewrite the committed scenes
  python3 tools/regenerate_scenes.py --check   write them into a temporary folder and fail,
                                               naming each file, when a committed one differs
                                               (a hand edit, or a generator changed without
                                               regenerating); CI runs this

Scenes not listed here are kept by hand ("Escape Parking", "Zigzag Parking", "MainMenu").
"""
import filecmp
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
SCENES = os.path.join(ROOT, "assets", "scenes")

# Each generator and the scenes it writes.
GENERATORS = [
    ("tools/menu/build_menu_scenes.py", ["Menu.json"]),
    ("tools/parking/build_parking_scene.py", ["Driving School+Pakring.json"]),
    ("tools/drawline/build_drawline_scene.py", ["Drawline Parking.json"]),
    ("tools/testtrack/build_test_track.py", ["TestTrack.json"]),
]


def run(out):
    for script, _ in GENERATORS:
        subprocess.run([sys.executable, os.path.join(ROOT, script), "--out", out], check=True,
                       stdout=subprocess.DEVNULL)


def main():
    if "--check" not in sys.argv:
        run(SCENES)
        for script, scenes in GENERATORS:
            print("%-42s %s" % (script, ", ".join(scenes)))
        return 0
    with tempfile.TemporaryDirectory(prefix="curbside-scenes-") as out:
        run(out)
        stale = []
        for script, scenes in GENERATORS:
            for name in scenes:
                made = os.path.join(out, name)
                if not os.path.exists(made):
                    stale.append("%s did not write %s" % (script, name))
                elif not filecmp.cmp(made, os.path.join(SCENES, name), shallow=False):
                    stale.append("assets/scenes/%s differs from what %s writes" % (name, script))
        for line in stale:
            print(line)
        if stale:
            print("run python3 tools/regenerate_scenes.py (and edit the generator, not the scene)")
            return 1
        print("%d generated scenes match their generators" % sum(len(s) for _, s in GENERATORS))
        return 0


if __name__ == "__main__":
    sys.exit(main())
