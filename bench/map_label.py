#!/usr/bin/env python3
"""Peer of bench_map: times skimage.measure.label(image, connectivity=1) on the
tone map bench_map wrote (two uint32 sizes, then width x height uint32 colours)
and prints the best CPU time of several runs (the machine may be shared)."""
import sys
import time

import numpy as np
from skimage.measure import label


def main():
    path = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    with open(path, "rb") as f:
        width, height = np.frombuffer(f.read(8), dtype="<u4")
        image = np.frombuffer(f.read(), dtype="<u4").reshape(int(height), int(width))
    best = None
    for _ in range(runs):
        start = time.process_time()
        labels, count = label(image, connectivity=1, return_num=True)
        elapsed = time.process_time() - start
        best = elapsed if best is None else min(best, elapsed)
    print(f"seconds={best:.6f} components={count} runs={runs}")


if __name__ == "__main__":
    main()
