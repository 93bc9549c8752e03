#!/usr/bin/env python3
"""Chooses the generated shipped levels from pools of candidates and writes them.

usage: scripts/levels/curate.py POOL_DIR [--dry-run]

POOL_DIR holds, per recipe R of data/recipes/, the lines `vorn generate data/recipes/R.json
--seed S --count N ...` printed (R.txt: "seed S difficulty D par P look-2 X% random Y% -> ...").
Every position from FIRST on gets a difficulty target on a rising sawtooth (runs of RUN levels:
a relief level, then harder ones up to the run's peak), a recipe (the mechanics rotate across
the list; one peak in six has a small bar) and the unused candidate nearest its target; a relief
level also needs the 2-move look-ahead to win 80% of its plays. Each chosen level is written by
`vorn generate` from its recipe and seed, and data/levels/origins.tsv records both, so
scripts/levels/reproduce makes every generated level again. Hand-made levels (positions below
FIRST and those in HAND_MADE) are left as they are.
"""
import concurrent.futures
import json
import os
import re
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
VORN = os.path.join(ROOT, "build", "app", "vorn")
FIRST, RUNS, RUN = 9, 40, 5
HAND_MADE = {208: "the bump with a three-slot bar, once level 3"}
# The run's mechanics, in turn; relief levels may come from any recipe.
THEMES = ["lanes-hidden", "open-long", "pipes", "closed-road", "mixed", "dense", "pipes-twin", "crowded"]
SMALL_BARS = ["small-bar", "small-bar-mixed"]
RELIEF_LOOK_TWO = 80
TOLERANCE = 4  # points of difficulty a run's own mechanics may miss the target by


def target(run, slot):
    """The difficulty a position aims at: a rising base and the run's sawtooth on it."""
    base = 8 + 40 * run / (RUNS - 1)
    if slot == 0:
        return base * 0.55  # relief: well below the run before
    return base + [0, 0, 5, 10, 16][slot]


def read_pool(folder):
    pool = []
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".txt"):
            continue
        recipe = name[:-4]
        with open(os.path.join(folder, name)) as lines:
            for line in lines:
                m = re.match(r"seed (\d+) difficulty ([\d.]+) par (\d+) look-2 (\d+)% random (\d+)%", line)
                if m:
                    pool.append({"recipe": recipe, "seed": int(m[1]), "difficulty": float(m[2]),
                                 "look2": int(m[4])})
    return pool


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    dry = sys.argv[2:] == ["--dry-run"]
    pool = read_pool(sys.argv[1])
    used = set()
    origins = []
    jobs = []
    for run in range(RUNS):
        for slot in range(RUN):
            position = FIRST + run * RUN + slot
            name = "level-%03d" % position
            if position in HAND_MADE:
                origins.append((name, "hand-made", HAND_MADE[position]))
                continue
            relief = slot == 0
            small = slot == RUN - 1 and run % 6 == 5
            if small:
                recipes = SMALL_BARS
            elif relief:
                recipes = None
            else:
                recipes = [THEMES[run % len(THEMES)], THEMES[(run + 1) % len(THEMES)]]
            goal = target(run, slot)

            def nearest(allowed):
                fits = [c for c in pool if (c["recipe"], c["seed"]) not in used
                        and (allowed is None or c["recipe"] in allowed)
                        and (small or c["recipe"] not in SMALL_BARS)
                        and (not relief or c["look2"] >= RELIEF_LOOK_TWO)]
                if not fits:
                    return None
                return min(fits, key=lambda c: (abs(c["difficulty"] - goal), c["recipe"], c["seed"]))

            # The run's own mechanics when they come near the target, else whatever does.
            best = nearest(recipes)
            if best is None or (not small and abs(best["difficulty"] - goal) > TOLERANCE):
                best = nearest(None) or best
            if best is None:
                sys.exit("no candidate left for " + name)
            if dry:
                print(name, best["recipe"], best["seed"], "target %.1f" % goal, "got", best["difficulty"])
            used.add((best["recipe"], best["seed"]))
            origins.append((name, best["recipe"], str(best["seed"])))
            jobs.append([VORN, "generate", os.path.join(ROOT, "data", "recipes", best["recipe"] + ".json"),
                            "--seed", str(best["seed"]), "--id", name, "--out",
                            os.path.join(ROOT, "data", "levels")])
    if dry:
        return
    # Each vorn generate already uses every core; a few at once keep them busy between batches.
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as workers:
        for done in workers.map(lambda job: subprocess.run(job, stdout=subprocess.DEVNULL), jobs):
            if done.returncode != 0:
                sys.exit("vorn generate failed: " + " ".join(done.args))
    with open(os.path.join(ROOT, "data", "levels", "origins.tsv"), "w") as out:
        out.write("# level\trecipe (data/recipes/) or hand-made\tseed of vorn generate, or what it is\n")
        for row in origins:
            out.write("\t".join(row) + "\n")
    # The catalogue lists every shipped level, in list order.
    catalogue_file = os.path.join(ROOT, "data", "catalogue.json")
    with open(catalogue_file) as f:
        text = f.read()
    levels = sorted(n[:-5] for n in os.listdir(os.path.join(ROOT, "data", "levels")) if n.endswith(".json"))
    lines = [l for l in text.split("\n") if '"type": "level"' not in l]
    at = next(i for i, l in enumerate(lines) if '"assets"' in l) + 1
    entries = ['    {"guid": "%s", "key": "levels/%s", "type": "level", "path": "levels/%s.json", "labels": ["levels"]},'
               % (n, n, n) for n in levels]
    entries[-1] = entries[-1].rstrip(",")
    lines[at:at] = entries
    with open(catalogue_file, "w") as f:
        f.write("\n".join(lines))
    json.loads(open(catalogue_file).read())


if __name__ == "__main__":
    main()
