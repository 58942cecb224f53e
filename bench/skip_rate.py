#!/usr/bin/env python3
"""Skip mode through the whole story in the scripted runner: pages a second.

usage: bench/skip_rate.py [--tick MS] [--runs N] [VNPLAYER] [STORY_DIR]

From the first page, the command bar's skip button turns skip mode on; at each choice
the first answer is taken and skip mode turned on again, until the story has run past
its last page. A first run, untimed, prints the state after every frame to find where
each choice comes and how many pages there are; the timed runs then play the same
input with a state line only where skipping starts and where the story ends, and the
time between those two lines is measured.

The transitions wait on the clock (each wipe step is due a millisecond after the one
before), so a clock that stands still (tick 0) never gets past the first wipe. The
default tick of 1000 ms makes every timed step due on the next frame: the story goes
as fast as its frames allow. --tick 16 gives the clock of a desktop at 60 frames a
second (the timed hold then takes 125 frames)."""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

SKIP_BUTTON = "move 735 505"
FIRST_ANSWER = "move 400 445"
PROBE_LIMIT = 20000  # frames in which skipping must reach a choice or the end


def run(vnplayer, story, lines, work):
    """Runs the runner over the story; the JSON lines it printed, each with the time it
    arrived."""
    script = os.path.join(work, "script")
    with open(script, "w") as out:
        out.write("\n".join(lines) + "\n")
    runner = subprocess.Popen([vnplayer, "--headless", "--script", script, story],
                              stdout=subprocess.PIPE, text=True)
    events = []
    for line in runner.stdout:
        events.append((time.perf_counter(), json.loads(line)))
    runner.wait()
    return events


def turn_on_skipping():
    return [SKIP_BUTTON, "frames 1", "click"]


def take_first_answer():
    """The answer's page may come with a transition: skip mode goes on after it."""
    return [FIRST_ANSWER, "frames 1", "click", "settle"]


def calibrate(vnplayer, story, start, work):
    """The frames each skipping stretch runs until its choice or the story's end, and the
    number of pages shown from the first page to the end."""
    stretches, pages = [], set()
    while True:
        lines = list(start)
        for frames in stretches:
            lines += turn_on_skipping() + [f"frames {frames}"] + take_first_answer()
        lines += turn_on_skipping() + ["frames 1", "state"] * PROBE_LIMIT
        states = [e for _, e in run(vnplayer, story, lines, work) if e.get("event") == "state"]
        for frames, state in enumerate(states, 1):
            if state["stage"] == 0 and state["scenarioIndex"] < 4:
                pages.add((state["scenarioIndex"], state["recordIndex"]))
            if state["scenarioIndex"] >= 4:
                return stretches + [frames], len(pages)
            if state["choiceMode"] == 1 and state["skipMode"] == 0:
                stretches.append(frames)
                break
        else:
            sys.exit("skip_rate.py: skipping reached neither a choice nor the end")


def main():
    args = sys.argv[1:]
    tick, runs = 1000, 5
    while args and args[0].startswith("--"):
        if args[0] == "--tick":
            tick = int(args[1])
        elif args[0] == "--runs":
            runs = int(args[1])
        else:
            sys.exit(__doc__)
        args = args[2:]
    here = os.path.dirname(os.path.abspath(__file__))
    vnplayer = args[0] if len(args) > 0 else os.path.join(here, "../build/vnplayer")
    story = args[1] if len(args) > 1 else os.path.join(here, "../build/demo/story")
    # From the title to the first page on screen: the new game's flash, then the first
    # page's wipe.
    start = [f"tick {tick}", "move 400 378", "frames 2", "click", "settle", "frames 1", "settle"]
    with tempfile.TemporaryDirectory() as work:
        # One copy for every run: the game writes only its save file, which skipping
        # leaves alone, and pictures are kept for the run only from files that have not
        # changed for a few seconds, as a story's files have not.
        copy = os.path.join(work, "story")
        shutil.copytree(story, copy)
        story = copy
        stretches, pages = calibrate(vnplayer, story, start, work)
        lines = list(start) + ["state"]
        for i, frames in enumerate(stretches):
            lines += turn_on_skipping() + [f"frames {frames}"]
            if i + 1 < len(stretches):
                lines += take_first_answer()
        lines += ["state"]
        seconds = []
        for _ in range(runs):
            marks = [(t, e["frame"]) for t, e in run(vnplayer, story, lines, work)
                     if e.get("event") == "state"]
            seconds.append(marks[1][0] - marks[0][0])
            frames = marks[1][1] - marks[0][1]
    median = statistics.median(seconds)
    print(f"tick {tick} ms: {pages} pages in {frames} frames, {len(stretches) - 1} choices, "
          f"{median * 1000:.0f} ms")
    print(f"pages a second: median {pages / median:.0f}, best {pages / min(seconds):.0f} "
          f"({frames / median:.0f} frames a second)")


main()
