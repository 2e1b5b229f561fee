#!/usr/bin/env python3
"""Chooses the recognizer's five slope thresholds from `bench_tondra --features` output.

Run the bench with a parameter file whose base ratio (the log cut) is the one to fit for, then:
    fit_thresholds.py FEATURES.txt
It searches the thresholds that recognise every fitted text page, at least 95 % of the fitted
photographs and at least half of the fitted illustrations, takes the text threshold from the
middle of the range that does so (the widest margin on both sides), and prints the resolution-row
line for tondraparam.txt together with the shares reached on the fitted and the held-out halves.
The decision table is the recognizer's own, rule by rule.
"""
import re
import sys


def load(path):
    rows = []
    pattern = re.compile(r"(text|illustration|photo) (.+?)\s+(text|illustration|photo)\s+(fitted|held-out)"
                         r"\s+0x(\w+)\s+(.*)\|(.*)")
    for line in open(path):
        m = pattern.match(line)
        if m:
            kx = [float(v) for v in m.group(6).split()]
            ky = [float(v) for v in m.group(7).split()]
            rows.append((m.group(1), m.group(4), kx, ky))
    return rows


def decide(kx, ky, thresholds):
    strong, text, photo3, photo4, flat = thresholds
    slopes = kx + ky
    n = len(kx)
    mean_x, mean_y = sum(kx) / n, sum(ky) / n
    if all(k > strong for k in slopes) or all(k > text for k in slopes):
        return "text"
    if (mean_x + mean_y > 2 * text and all(kx[c] > text or ky[c] > text for c in range(n))
            and all(k > photo3 for k in slopes)):
        return "text"
    if (mean_x > text and mean_y > text and any(kx[c] > text and ky[c] > text for c in range(n))
            and all(k > photo3 for k in slopes)):
        return "text"
    if all(k < flat for k in slopes):
        return "photo"
    if ((all(k < photo3 for k in kx) or all(k < photo3 for k in ky) or any(k < photo4 for k in slopes))
            and all(k < text for k in slopes)):
        return "photo"
    return "illustration"


def shares(rows, thresholds, part):
    result = {}
    for kind in ("text", "illustration", "photo"):
        chosen = [r for r in rows if r[0] == kind and r[1] == part]
        result[kind] = sum(decide(r[2], r[3], thresholds) == kind for r in chosen) / max(1, len(chosen))
    return result


def main(path):
    rows = load(path)
    feasible = []
    for t in range(-80, -5):
        text = t / 100
        for d3 in (0.05, 0.1, 0.2, 0.3, 0.5, 1, 2):
            for d4 in (0.5, 1, 2, 4, 8):
                thresholds = (text + 0.1, text, text - d3, text - d3 - d4, -4.0)
                s = shares(rows, thresholds, "fitted")
                if s["text"] == 1 and s["photo"] >= 0.95 and s["illustration"] >= 0.5:
                    feasible.append((thresholds, s))
    if not feasible:
        print("no thresholds reach the targets on the fitted half")
        return 1
    low = min(f[0][1] for f in feasible)
    high = max(f[0][1] for f in feasible)
    middle = (low + high) / 2
    thresholds, fitted = sorted(feasible, key=lambda f: (abs(f[0][1] - middle), -f[1]["illustration"]))[0]
    held = shares(rows, thresholds, "held-out")
    print("text threshold range %.2f .. %.2f" % (low, high))
    print("i32   728 " + " ".join(str(round(v * 1000)) for v in thresholds))
    print("fitted   ", {k: round(v, 3) for k, v in fitted.items()})
    print("held-out ", {k: round(v, 3) for k, v in held.items()})
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
