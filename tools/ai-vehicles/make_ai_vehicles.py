#!/usr/bin/env python3
"""Writes the built-in computer vehicles assets/VehicleAI/AI_0 ... AI_13.json.

Each vehicle is described as blocks hung on named directions of blocks already placed, the
way the garage places them: a block takes the position and rotation of the connection point
it hangs on. Run from the repository root; check the result with `vehicle-tool check`.
"""
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BLOCKS = os.path.join(ROOT, "assets", "blocks")
OUT = os.path.join(ROOT, "assets", "VehicleAI")


def qmul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


def axis_angle(axis, deg):
    h = math.radians(deg) / 2
    s = math.sin(h)
    return (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(h))


def euler(x, y, z):
    # Z first, then X, then Y.
    return qmul(axis_angle((0, 1, 0), y), qmul(axis_angle((1, 0, 0), x), axis_angle((0, 0, 1), z)))


def rotate(q, v):
    x, y, z, w = q
    p = (v[0], v[1], v[2], 0.0)
    r = qmul(qmul(q, p), (-x, -y, -z, w))
    return r[:3]


def add(a, b):
    return tuple(a[i] + b[i] for i in range(3))


def load_points(name):
    with open(os.path.join(BLOCKS, name + ".json")) as f:
        j = json.load(f)
    kids = {c["name"]: c for c in j.get("children", [])}
    pts = []
    for p in j["pointConnection"]:
        c = kids[p]
        r = c.get("rotation", [0, 0, 0])
        q = tuple(r) if len(r) == 4 else euler(*r)
        pts.append((p, tuple(c["position"]), q))
    return pts


DIRS = {"right": (1, 0, 0), "left": (-1, 0, 0), "up": (0, 1, 0), "down": (0, -1, 0),
        "front": (0, 0, 1), "rear": (0, 0, -1)}
# A turret stands on a top face turned as the cabin's top points turn it.
TOP_TURN = (-0.5, 0.5, -0.5, 0.5)


class Vehicle:
    def __init__(self):
        self.blocks = [("Cabina", (0.0, 0.0, 0.0), (0.0, 0.0, 0.0, 1.0))]
        self.used = set()

    def points(self, index):
        name, pos, rot = self.blocks[index]
        out = []
        for pname, ppos, prot in load_points(name):
            wpos = add(pos, rotate(rot, ppos))
            wrot = qmul(rot, prot)
            out.append((pname, wpos, wrot, rotate(wrot, (-1, 0, 0))))
        return out

    def hang(self, block, on, direction, near, turn=None):
        """Hangs block on block index `on`, on its free point facing `direction` nearest `near`."""
        want = DIRS[direction]
        best = None
        for pname, wpos, wrot, out in self.points(on):
            if sum((out[i] - want[i]) ** 2 for i in range(3)) > 1e-3:
                continue
            if (on, pname) in self.used:
                continue
            d = sum((wpos[i] - near[i]) ** 2 for i in range(3))
            if best is None or d < best[0]:
                best = (d, pname, wpos, wrot)
        if best is None:
            sys.exit("no free %s point on block %d for %s" % (direction, on, block))
        self.used.add((on, best[1]))
        rot = turn if turn is not None else best[3]
        self.blocks.append((block, best[2], rot))
        return len(self.blocks) - 1

    def record(self):
        entries = self.blocks[1:]
        r2 = lambda v: round(v + 0.0, 2) + 0.0
        return {
            "totalBlock": len(self.blocks),
            "nameBlock": [b[0] for b in entries],
            "posX": [r2(b[1][0]) for b in entries],
            "posY": [r2(b[1][1]) for b in entries],
            "posZ": [r2(b[1][2]) for b in entries],
            "rotX": [r2(b[2][0]) for b in entries],
            "rotY": [r2(b[2][1]) for b in entries],
            "rotZ": [r2(b[2][2]) for b in entries],
            "rotW": [r2(b[2][3]) for b in entries],
        }


CAB_LOW, CAB_HIGH = -0.266, 0.734


def chassis(v, frame="Block_x2", wheel="Wheel_ordinary", rear_wheel=None, front_wheels=True):
    """Two frame rails behind the cabin, wheels at the cabin's front and the rails' ends."""
    left = v.hang(frame, 0, "rear", (-0.5, CAB_LOW, -1))
    right = v.hang(frame, 0, "rear", (0.5, CAB_LOW, -1))
    if front_wheels:
        v.hang(wheel, 0, "right", (1, CAB_LOW, 0.5))
        v.hang(wheel, 0, "left", (-1, CAB_LOW, 0.5))
    far = -4.5 if frame == "Block_x3" else -2.5
    rw = rear_wheel or wheel
    v.hang(rw, right, "right", (1, CAB_LOW, far))
    v.hang(rw, left, "left", (-1, CAB_LOW, far))
    return left, right


def top_turret(v, on, turret, near):
    return v.hang(turret, on, "up", near, TOP_TURN)


def post(v, on, near, block="Block_x1"):
    return v.hang(block, on, "up", near)


def armour_front(v):
    """Slopes over the cabin's front face."""
    v.hang("Block_x1", 0, "front", (0.5, CAB_HIGH, 1))
    v.hang("Block_x1", 0, "front", (-0.5, CAB_HIGH, 1))


def ai_0(v):
    # A light runabout: the starter's chassis, one machine gun on the cabin.
    chassis(v)
    top_turret(v, 0, "Turret_machine", (0.5, 1.2, -0.5))


def ai_1(v):
    left, right = chassis(v)
    p = post(v, left, (-0.5, 0.2, -2.5))
    top_turret(v, p, "Turret_machine", (-0.5, 1.2, -2.5))
    top_turret(v, 0, "Turret_machine", (0.5, 1.2, 0.5))


def ai_2(v):
    left, right = chassis(v)
    v.hang("Saw", 0, "front", (0.5, CAB_LOW, 1))
    v.hang("Saw", 0, "front", (-0.5, CAB_LOW, 1))
    top_turret(v, 0, "Turret_machine", (-0.5, 1.2, 0.5))
    top_turret(v, 0, "Turret_machine", (0.5, 1.2, 0.5))


def ai_3(v):
    left, right = chassis(v, frame="Block_x3", wheel="Wheel_big")
    top_turret(v, 0, "Turret_sniper", (0.5, 1.2, -0.5))
    top_turret(v, 0, "Turret_machine", (-0.5, 1.2, 0.5))
    top_turret(v, 0, "Turret_machine", (0.5, 1.2, 0.5))
    v.hang("Saw", 0, "front", (0.5, CAB_LOW, 1))
    v.hang("Radar", right, "up", (0.5, 0.2, -3.5), TOP_TURN)


def ai_4(v):
    left, right = chassis(v, frame="Block_x3", wheel="Wheel_big")
    v.hang("Drill", 0, "front", (0.5, CAB_LOW, 1))
    v.hang("Drill", 0, "front", (-0.5, CAB_LOW, 1))
    top_turret(v, 0, "Turret_machine", (0.5, 1.2, 0.5))
    top_turret(v, 0, "Turret_machine", (-0.5, 1.2, 0.5))
    p = post(v, left, (-0.5, 0.2, -3.5))
    top_turret(v, p, "Turret_sniper", (-0.5, 1.2, -3.5))


def ai_5(v):
    left, right = chassis(v, frame="Block_x3", wheel="Wheel_big")
    v.hang("Battery", right, "up", (0.5, 0.2, -1.5))
    top_turret(v, 0, "Turret_rocket", (0.5, 1.2, 0.5))
    top_turret(v, 0, "Turret_machine", (-0.5, 1.2, 0.5))
    p = post(v, left, (-0.5, 0.2, -3.5))
    top_turret(v, p, "Turret_machine", (-0.5, 1.2, -3.5))
    armour_front(v)
    v.hang("Saw", 0, "front", (0.5, CAB_LOW, 1))
    v.hang("Saw", 0, "front", (-0.5, CAB_LOW, 1))


def tracked(v, frame="Block_x3"):
    """Tracks on both cabin sides and at the rails' ends: a heavy carrier."""
    left = v.hang(frame, 0, "rear", (-0.5, CAB_LOW, -1))
    right = v.hang(frame, 0, "rear", (0.5, CAB_LOW, -1))
    v.hang("Track", 0, "right", (1, CAB_LOW, 0.5))
    v.hang("Track", 0, "left", (-1, CAB_LOW, 0.5))
    far = -3.5 if frame == "Block_x3" else -2.5
    v.hang("Track", right, "right", (1, CAB_LOW, far))
    v.hang("Track", left, "left", (-1, CAB_LOW, far))
    return left, right


def ai_6(v):
    left, right = tracked(v)
    top_turret(v, 0, "Turret_grenade", (0.5, 1.2, -0.5))
    top_turret(v, 0, "Turret_machine", (-0.5, 1.2, 0.5))
    v.hang("Drill", 0, "front", (0.5, CAB_LOW, 1))
    v.hang("Drill", 0, "front", (-0.5, CAB_LOW, 1))
    p = post(v, right, (0.5, 0.2, -2.5))
    top_turret(v, p, "Turret_machine", (0.5, 1.2, -2.5))


def ai_7(v):
    left, right = tracked(v)
    top_turret(v, 0, "Turret_sniper", (0.5, 1.2, 0.5))
    top_turret(v, 0, "Turret_sniper", (-0.5, 1.2, 0.5))
    p = post(v, right, (0.5, 0.2, -2.5), "Battery")
    top_turret(v, p, "Turret_machine", (0.5, 1.2, -2.5))
    q = post(v, left, (-0.5, 0.2, -2.5))
    top_turret(v, q, "Turret_machine", (-0.5, 1.2, -2.5))
    v.hang("Saw", 0, "front", (0.5, CAB_LOW, 1))
    v.hang("Saw", 0, "front", (-0.5, CAB_LOW, 1))


def ai_8(v):
    left, right = tracked(v)
    top_turret(v, 0, "Turret_rocket", (0.5, 1.2, 0.5))
    top_turret(v, 0, "Turret_grenade", (-0.5, 1.2, 0.5))
    p = post(v, right, (0.5, 0.2, -2.5), "Battery")
    top_turret(v, p, "Turret_machine", (0.5, 1.2, -2.5))
    q = post(v, left, (-0.5, 0.2, -2.5), "Battery")
    top_turret(v, q, "Turret_machine", (-0.5, 1.2, -2.5))
    v.hang("Saw", 0, "front", (0.5, CAB_LOW, 1))
    v.hang("Saw", 0, "front", (-0.5, CAB_LOW, 1))


def ai_9(v):
    left, right = tracked(v)
    armour_front(v)
    v.hang("Drill", 0, "front", (0.5, CAB_LOW, 1))
    v.hang("Drill", 0, "front", (-0.5, CAB_LOW, 1))
    top_turret(v, 0, "Turret_rocket", (0.5, 1.2, 0.5))
    top_turret(v, 0, "Turret_sniper", (-0.5, 1.2, 0.5))
    p = post(v, right, (0.5, 0.2, -2.5), "Battery")
    top_turret(v, p, "Turret_grenade", (0.5, 1.2, -2.5))
    q = post(v, left, (-0.5, 0.2, -2.5), "Battery")
    top_turret(v, q, "Turret_machine", (-0.5, 1.2, -2.5))


def ai_10(v):
    left, right = tracked(v)
    armour_front(v)
    v.hang("Saw", 0, "front", (0.5, CAB_LOW, 1))
    v.hang("Saw", 0, "front", (-0.5, CAB_LOW, 1))
    top_turret(v, 0, "Turret_rocket", (0.5, 1.2, 0.5))
    top_turret(v, 0, "Turret_rocket", (-0.5, 1.2, 0.5))
    p = post(v, right, (0.5, 0.2, -2.5), "Battery")
    top_turret(v, p, "Turret_grenade", (0.5, 1.2, -2.5))
    q = post(v, left, (-0.5, 0.2, -2.5), "Battery")
    top_turret(v, q, "Turret_sniper", (-0.5, 1.2, -2.5))
    top_turret(v, 0, "Turret_machine", (0.5, 1.2, -0.5))


def ai_11(v):
    left, right = tracked(v)
    armour_front(v)
    v.hang("Drill", 0, "front", (0.5, CAB_LOW, 1))
    v.hang("Drill", 0, "front", (-0.5, CAB_LOW, 1))
    top_turret(v, 0, "Turret_rocket", (0.5, 1.2, 0.5))
    top_turret(v, 0, "Turret_rocket", (-0.5, 1.2, 0.5))
    top_turret(v, 0, "Turret_machine", (0.5, 1.2, -0.5))
    top_turret(v, 0, "Turret_machine", (-0.5, 1.2, -0.5))
    p = post(v, right, (0.5, 0.2, -2.5), "Battery")
    top_turret(v, p, "Turret_grenade", (0.5, 1.2, -2.5))
    q = post(v, left, (-0.5, 0.2, -2.5), "Battery")
    top_turret(v, q, "Turret_sniper", (-0.5, 1.2, -2.5))


def ai_12(v):
    left, right = tracked(v)
    armour_front(v)
    v.hang("Saw", 0, "front", (0.5, CAB_LOW, 1))
    v.hang("Saw", 0, "front", (-0.5, CAB_LOW, 1))
    top_turret(v, 0, "Turret_rocket", (0.5, 1.2, 0.5))
    top_turret(v, 0, "Turret_rocket", (-0.5, 1.2, 0.5))
    top_turret(v, 0, "Turret_sniper", (0.5, 1.2, -0.5))
    top_turret(v, 0, "Turret_sniper", (-0.5, 1.2, -0.5))
    p = post(v, right, (0.5, 0.2, -2.5), "Battery")
    top_turret(v, p, "Turret_grenade", (0.5, 1.2, -2.5))
    q = post(v, left, (-0.5, 0.2, -2.5), "Battery")
    top_turret(v, q, "Turret_grenade", (-0.5, 1.2, -2.5))
    top_turret(v, right, "Turret_machine", (0.5, 0.2, -3.5))
    top_turret(v, left, "Turret_machine", (-0.5, 0.2, -3.5))


def ai_13(v):
    # The heavy: every weapon kind, batteries and a radar on a tracked, armoured carrier.
    left, right = tracked(v)
    armour_front(v)
    v.hang("Drill", 0, "front", (0.5, CAB_LOW, 1))
    v.hang("Drill", 0, "front", (-0.5, CAB_LOW, 1))
    top_turret(v, 0, "Turret_rocket", (0.5, 1.2, 0.5))
    top_turret(v, 0, "Turret_rocket", (-0.5, 1.2, 0.5))
    top_turret(v, 0, "Turret_sniper", (0.5, 1.2, -0.5))
    top_turret(v, 0, "Turret_sniper", (-0.5, 1.2, -0.5))
    p = post(v, right, (0.5, 0.2, -1.5), "Battery")
    top_turret(v, p, "Turret_grenade", (0.5, 1.2, -1.5))
    q = post(v, left, (-0.5, 0.2, -1.5), "Battery")
    top_turret(v, q, "Turret_grenade", (-0.5, 1.2, -1.5))
    r = post(v, right, (0.5, 0.2, -2.5), "Battery")
    top_turret(v, r, "Turret_machine", (0.5, 1.2, -2.5))
    s = post(v, left, (-0.5, 0.2, -2.5))
    top_turret(v, s, "Turret_machine", (-0.5, 1.2, -2.5))
    v.hang("Radar", right, "up", (0.5, 0.2, -3.5), TOP_TURN)
    top_turret(v, left, "Turret_rocket", (-0.5, 0.2, -3.5))


DESIGNS = [ai_0, ai_1, ai_2, ai_3, ai_4, ai_5, ai_6, ai_7, ai_8, ai_9, ai_10, ai_11, ai_12, ai_13]


def main():
    os.makedirs(OUT, exist_ok=True)
    for i, design in enumerate(DESIGNS):
        v = Vehicle()
        design(v)
        with open(os.path.join(OUT, "AI_%d.json" % i), "w") as f:
            json.dump(v.record(), f, separators=(",", ":"))
            f.write("\n")


if __name__ == "__main__":
    main()
