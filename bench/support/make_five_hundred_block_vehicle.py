#!/usr/bin/env python3
"""Writes five_hundred_block_vehicle.json: the armed 40-block vehicle with a frame of cubes
built forward over its nose and tracks on the frame's sides to carry it, 500 blocks in all.
The result is checked by vehicle-tool (tests: tools.vehicle_check_bench_vehicle)."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
BLOCKS = 500            # the cabin included
WIDTH, HEIGHT = 4, 3    # cubes across and up
TRACK_EVERY = 3         # cubes along the frame between tracks on a side
TRACKS = 26             # enough to carry it all (350 each against their own 90 and 15 a cube)
RIGHT_TRACK = (0.0, 0.7071068, 0.7071068, 0.0)   # x, y, z, w: as on the cabin's right points
LEFT_TRACK = (-0.7071068, 0.0, 0.0, 0.7071068)   # as on its left points


def main():
    with open(os.path.join(HERE, "forty_block_vehicle.json")) as f:
        v = json.load(f)
    entries = []

    def add(name, pos, rot=(0.0, 0.0, 0.0, 1.0)):
        entries.append((name, pos, rot))

    # A Block_x1 with no rotation fills x in [p.x - 1, p.x] and y, z within 0.5 of p. The
    # frame's first cube stands on the top face of the front cube at (0.5, 0.73, 1.0) (its
    # top is at y = 1.23, over z in [1, 2]): its bottom point (p + (-0.5, -0.5, 0)) lies on it.
    base = (1.0, 1.73, 1.5)
    new_blocks = BLOCKS - 1 - len(v["nameBlock"])
    cubes = new_blocks - TRACKS
    per_slice = WIDTH * HEIGHT
    length = -(-cubes // per_slice)
    for n in range(cubes):
        k, rest = divmod(n, per_slice)
        j, i = divmod(rest, WIDTH)
        add("Block_x1", (base[0] - i, base[1] + j, base[2] + k))
    tracks = []
    for k in range(0, length, TRACK_EVERY):
        for j in (0, HEIGHT - 1):
            # Right side: the near face of the i = 0 cube; left side: the far face of the last.
            tracks.append(("Track", (base[0], base[1] + j, base[2] + k), RIGHT_TRACK))
            tracks.append(("Track", (base[0] - WIDTH, base[1] + j, base[2] + k), LEFT_TRACK))
    assert len(tracks) >= TRACKS
    entries += tracks[:TRACKS]
    assert len(entries) == new_blocks, (len(entries), new_blocks)
    for name, pos, rot in entries:
        v["nameBlock"].append(name)
        for axis, value in zip(("posX", "posY", "posZ"), pos):
            v[axis].append(round(value, 2))
        for axis, value in zip(("rotX", "rotY", "rotZ", "rotW"), rot):
            v[axis].append(round(value, 2))
    v["totalBlock"] = BLOCKS
    with open(os.path.join(HERE, "five_hundred_block_vehicle.json"), "w") as f:
        json.dump(v, f, separators=(",", ":"))


if __name__ == "__main__":
    main()
