#!/usr/bin/env python3
"""Writes the game's animator controllers and the humanoid rig prefab from one template.

Deterministic: the same script always writes the same files. Run from the repository root:
    python3 tools/animgen/make_animators.py [assets-dir]
"""
import json
import os
import sys

# Bone table: name, parent, local offset from the parent (metres). Mirrors engine/anim/HumanoidRig.cpp.
BONES = [
    ("Hips", None, (0, 1.0, 0)),
    ("Spine", "Hips", (0, 0.1, 0)),
    ("Chest", "Spine", (0, 0.25, 0)),
    ("Neck", "Chest", (0, 0.2, 0)),
    ("Head", "Neck", (0, 0.12, 0)),
    ("LeftUpperArm", "Chest", (-0.22, 0.15, 0)),
    ("LeftLowerArm", "LeftUpperArm", (0, -0.28, 0)),
    ("LeftHand", "LeftLowerArm", (0, -0.25, 0)),
    ("RightUpperArm", "Chest", (0.22, 0.15, 0)),
    ("RightLowerArm", "RightUpperArm", (0, -0.28, 0)),
    ("RightHand", "RightLowerArm", (0, -0.25, 0)),
    ("LeftUpperLeg", "Hips", (-0.1, -0.05, 0)),
    ("LeftLowerLeg", "LeftUpperLeg", (0, -0.45, 0)),
    ("LeftFoot", "LeftLowerLeg", (0, -0.42, 0)),
    ("RightUpperLeg", "Hips", (0.1, -0.05, 0)),
    ("RightLowerLeg", "RightUpperLeg", (0, -0.45, 0)),
    ("RightFoot", "RightLowerLeg", (0, -0.42, 0)),
]


# ---------------------------------------------------------------- clip helpers

def rot(*keys):
    """keys: (time, x, y, z) Euler degrees, offsets from the rest pose."""
    return {"rotation": [[round(t, 4), [x, y, z]] for (t, x, y, z) in keys]}


def pos(*keys):
    return {"position": [[round(t, 4), [x, y, z]] for (t, x, y, z) in keys]}


def merge(*tracks):
    out = {}
    for t in tracks:
        out.update(t)
    return out


def clip(length, loop=False, bones=None, velocity=None, turn=None):
    c = {"length": length, "loop": loop}
    if velocity:
        c["velocity"] = list(velocity)
    if turn:
        c["turnSpeed"] = turn
    c["bones"] = bones or {}
    return c


def swing(length, amp, phase_sign=1):
    """A looping swing 0 -> +amp -> 0 -> -amp -> 0 about X."""
    a = amp * phase_sign
    return rot((0, 0, 0, 0), (length * 0.25, a, 0, 0), (length * 0.5, 0, 0, 0), (length * 0.75, -a, 0, 0),
               (length, 0, 0, 0))


def out_and_back(length, peak_from, peak_to, pose, rest=(0, 0, 0)):
    """Rest at 0, reach `pose` at peak_from, hold to peak_to, rest again at the end."""
    return rot((0, *rest), (peak_from, *pose), (peak_to, *pose), (length, *rest))


# ---------------------------------------------------------------- shared clips

def locomotion_clips():
    return {
        "Idle": clip(2.0, True, {
            "Chest": rot((0, 0, 0, 0), (1.0, 2, 0, 0), (2.0, 0, 0, 0)),
            "LeftUpperArm": rot((0, 0, 0, -4), (1.0, 0, 0, -7), (2.0, 0, 0, -4)),
            "RightUpperArm": rot((0, 0, 0, 4), (1.0, 0, 0, 7), (2.0, 0, 0, 4)),
        }),
        "Walk": clip(1.0, True, {
            "LeftUpperLeg": swing(1.0, -25), "RightUpperLeg": swing(1.0, 25),
            "LeftLowerLeg": rot((0, 0, 0, 0), (0.5, 25, 0, 0), (1.0, 0, 0, 0)),
            "RightLowerLeg": rot((0, 25, 0, 0), (0.5, 0, 0, 0), (1.0, 25, 0, 0)),
            "LeftUpperArm": swing(1.0, 20), "RightUpperArm": swing(1.0, -20),
        }),
        "Run": clip(0.7, True, {
            "LeftUpperLeg": swing(0.7, -45), "RightUpperLeg": swing(0.7, 45),
            "LeftLowerLeg": rot((0, 10, 0, 0), (0.35, 70, 0, 0), (0.7, 10, 0, 0)),
            "RightLowerLeg": rot((0, 70, 0, 0), (0.35, 10, 0, 0), (0.7, 70, 0, 0)),
            "LeftUpperArm": swing(0.7, 40), "RightUpperArm": swing(0.7, -40),
            "LeftLowerArm": rot((0, -60, 0, 0)), "RightLowerArm": rot((0, -60, 0, 0)),
            "Spine": rot((0, 8, 0, 0)),
        }),
    }


def hit_reaction_clips():
    return {
        "HitResponce1": clip(0.5, False, {
            "Chest": out_and_back(0.5, 0.1, 0.2, (-20, 0, 0)), "Head": out_and_back(0.5, 0.1, 0.2, (-15, 0, 0))}),
        "HitResponce2": clip(0.5, False, {
            "Chest": out_and_back(0.5, 0.1, 0.2, (-10, 25, 0)), "Head": out_and_back(0.5, 0.1, 0.2, (0, 20, 0))}),
        "HitResponce3": clip(0.6, False, {
            "Chest": out_and_back(0.6, 0.1, 0.25, (-10, -25, 0)),
            "RightUpperLeg": out_and_back(0.6, 0.1, 0.25, (20, 0, 0)),
            "LeftLowerLeg": out_and_back(0.6, 0.1, 0.25, (25, 0, 0))}),
    }


def lying_down(length, fall_end, get_up_start=None):
    """Hips tip backwards and drop to the ground; optionally stand up again at the end."""
    keys_r = [(0, 0, 0, 0), (fall_end, -90, 0, 0)]
    keys_p = [(0, 0, 0, 0), (fall_end, 0, -0.8, 0)]
    if get_up_start is not None:
        keys_r += [(get_up_start, -90, 0, 0), (length, 0, 0, 0)]
        keys_p += [(get_up_start, 0, -0.8, 0), (length, 0, 0, 0)]
    limbs_up = [(0, 0, 0, 0), (fall_end, -150, 0, 0)]
    if get_up_start is not None:
        limbs_up += [(get_up_start, -150, 0, 0), (length, 0, 0, 0)]
    return merge({"Hips": merge(rot(*keys_r), pos(*keys_p))},
                 {"LeftUpperArm": rot(*[(t, x, 0, -30 if x else 0) for (t, x, _, _) in limbs_up]),
                  "RightUpperArm": rot(*[(t, x, 0, 30 if x else 0) for (t, x, _, _) in limbs_up])})


# ---------------------------------------------------------------- hero

def hero_punches(weapon):
    if not weapon:
        return {
            # Right jab: the right hand reaches forward of the chest at mid-clip and comes back.
            "Punch1": clip(0.5, False, {
                "RightUpperArm": out_and_back(0.5, 0.15, 0.32, (-90, 0, 0)),
                "RightLowerArm": out_and_back(0.5, 0.1, 0.32, (-10, 0, 0), (-70, 0, 0)),
                "Chest": out_and_back(0.5, 0.15, 0.32, (0, -20, 0))}),
            "Punch2": clip(0.5, False, {
                "LeftUpperArm": out_and_back(0.5, 0.15, 0.32, (-90, 0, 0)),
                "LeftLowerArm": out_and_back(0.5, 0.1, 0.32, (-10, 0, 0), (-70, 0, 0)),
                "Chest": out_and_back(0.5, 0.15, 0.32, (0, 20, 0))}),
            "Punch3": clip(0.55, False, {  # left hook
                "LeftUpperArm": out_and_back(0.55, 0.18, 0.34, (-85, 0, -35)),
                "LeftLowerArm": out_and_back(0.55, 0.18, 0.34, (-60, 0, 0)),
                "Chest": out_and_back(0.55, 0.18, 0.34, (0, 35, 0))}),
            "Punch4": clip(0.6, False, {  # right lunge
                "RightUpperArm": out_and_back(0.6, 0.2, 0.38, (-95, 0, 0)),
                "Spine": out_and_back(0.6, 0.2, 0.38, (18, 0, 0)),
                "LeftUpperLeg": out_and_back(0.6, 0.2, 0.38, (-30, 0, 0)),
                "LeftLowerLeg": out_and_back(0.6, 0.2, 0.38, (30, 0, 0))}),
            "Punch5": clip(0.6, False, {  # left uppercut
                "LeftUpperArm": out_and_back(0.6, 0.22, 0.38, (-130, 0, 0)),
                "LeftLowerArm": out_and_back(0.6, 0.22, 0.38, (-50, 0, 0)),
                "Spine": out_and_back(0.6, 0.22, 0.38, (-10, 15, 0))}),
        }
    # Armed: overhead chops and side swings of the weapon hand.
    chop = lambda arm, length: {
        arm: rot((0, 0, 0, 0), (length * 0.3, -165, 0, 0), (length * 0.55, -70, 0, 0), (length * 0.7, -70, 0, 0),
                 (length, 0, 0, 0)),
        "Spine": out_and_back(length, length * 0.45, length * 0.7, (15, 0, 0))}
    side = lambda length, sign: {
        "RightUpperArm": rot((0, 0, 0, 0), (length * 0.25, -80, 0, 80 * sign), (length * 0.55, -90, 0, -20 * sign),
                             (length, 0, 0, 0)),
        "Chest": out_and_back(length, length * 0.3, length * 0.6, (0, -30 * sign, 0))}
    return {
        "Punch1": clip(0.5, False, chop("RightUpperArm", 0.5)),
        "Punch2": clip(0.55, False, side(0.55, 1)),
        "Punch3": clip(0.55, False, side(0.55, -1)),
        "Punch4": clip(0.6, False, chop("RightUpperArm", 0.6)),
        "Punch5": clip(0.7, False, merge(chop("RightUpperArm", 0.7), {
            "LeftUpperArm": rot((0, 0, 0, 0), (0.21, -165, 0, 0), (0.39, -70, 0, 0), (0.49, -70, 0, 0),
                                (0.7, 0, 0, 0))})),
    }


def hero_kicks():
    return {
        # Right front kick: the right foot rises to hip height at mid-clip.
        "Kick1": clip(0.7, False, {
            "RightUpperLeg": out_and_back(0.7, 0.25, 0.45, (-90, 0, 0)),
            "RightLowerLeg": rot((0, 0, 0, 0), (0.15, 70, 0, 0), (0.25, 0, 0, 0), (0.45, 0, 0, 0), (0.7, 0, 0, 0)),
            "LeftLowerLeg": out_and_back(0.7, 0.2, 0.5, (15, 0, 0)),
            "Spine": out_and_back(0.7, 0.25, 0.45, (-15, 0, 0))}),
        "Kick2": clip(0.7, False, {
            "LeftUpperLeg": out_and_back(0.7, 0.25, 0.45, (-90, 0, 0)),
            "LeftLowerLeg": rot((0, 0, 0, 0), (0.15, 70, 0, 0), (0.25, 0, 0, 0), (0.45, 0, 0, 0), (0.7, 0, 0, 0)),
            "RightLowerLeg": out_and_back(0.7, 0.2, 0.5, (15, 0, 0)),
            "Spine": out_and_back(0.7, 0.25, 0.45, (-15, 0, 0))}),
        # Right roundhouse: the leg swings up and across.
        "Kick3": clip(0.8, False, {
            "RightUpperLeg": rot((0, 0, 0, 0), (0.25, -40, 0, 75), (0.45, -80, 0, 40), (0.55, -80, 0, 40),
                                 (0.8, 0, 0, 0)),
            "Hips": out_and_back(0.8, 0.3, 0.55, (0, -45, 0)),
            "Spine": out_and_back(0.8, 0.3, 0.55, (0, 0, -15))}),
    }


def hero_moves():
    return {
        # Leap, arms high, slam both fists into the ground at 0.5 s, stay low, stand up.
        "SuperPower": clip(1.6, False, merge(
            {"Hips": merge(rot((0, 0, 0, 0), (0.5, 25, 0, 0), (1.1, 25, 0, 0), (1.6, 0, 0, 0)),
                           pos((0, 0, 0, 0), (0.25, 0, 0.6, 0), (0.5, 0, -0.35, 0), (1.1, 0, -0.35, 0),
                               (1.6, 0, 0, 0)))},
            {arm: rot((0, 0, 0, 0), (0.25, -170, 0, 0), (0.5, -60, 0, 0), (1.1, -60, 0, 0), (1.6, 0, 0, 0))
             for arm in ("LeftUpperArm", "RightUpperArm")},
            {leg: rot((0, 0, 0, 0), (0.25, -40, 0, 0), (0.5, -70, 0, 0), (1.1, -70, 0, 0), (1.6, 0, 0, 0))
             for leg in ("LeftUpperLeg", "RightUpperLeg")},
            {knee: rot((0, 0, 0, 0), (0.25, 80, 0, 0), (0.5, 100, 0, 0), (1.1, 100, 0, 0), (1.6, 0, 0, 0))
             for knee in ("LeftLowerLeg", "RightLowerLeg")})),
        "Death": clip(1.5, False, lying_down(1.5, 0.8)),
        "Revive": clip(1.5, False, {
            "Hips": merge(rot((0, -90, 0, 0), (1.5, 0, 0, 0)), pos((0, 0, -0.8, 0), (1.5, 0, 0, 0)))}),
        "JumpUp": clip(0.6, True, {
            "LeftUpperArm": rot((0, -150, 0, -20)), "RightUpperArm": rot((0, -150, 0, 20)),
            "LeftUpperLeg": rot((0, -50, 0, 0)), "LeftLowerLeg": rot((0, 90, 0, 0)),
            "RightUpperLeg": rot((0, -20, 0, 0)), "RightLowerLeg": rot((0, 40, 0, 0))}),
        "Fall": clip(0.6, True, {
            "LeftUpperArm": rot((0, -20, 0, -60)), "RightUpperArm": rot((0, -20, 0, 60)),
            "LeftUpperLeg": rot((0, -15, 0, 0)), "RightUpperLeg": rot((0, 10, 0, 0)),
            "LeftLowerLeg": rot((0, 20, 0, 0)), "RightLowerLeg": rot((0, 20, 0, 0))}),
        "CrouchIdle": clip(1.0, True, {
            "Hips": pos((0, 0, -0.35, 0)), "Spine": rot((0, 20, 0, 0)),
            "LeftUpperLeg": rot((0, -70, 0, 0)), "RightUpperLeg": rot((0, -70, 0, 0)),
            "LeftLowerLeg": rot((0, 110, 0, 0)), "RightLowerLeg": rot((0, 110, 0, 0))}),
        "CrouchWalk": clip(1.0, True, {
            "Hips": pos((0, 0, -0.3, 0)), "Spine": rot((0, 20, 0, 0)),
            "LeftUpperLeg": rot((0, -80, 0, 0), (0.5, -50, 0, 0), (1.0, -80, 0, 0)),
            "RightUpperLeg": rot((0, -50, 0, 0), (0.5, -80, 0, 0), (1.0, -50, 0, 0)),
            "LeftLowerLeg": rot((0, 100, 0, 0)), "RightLowerLeg": rot((0, 100, 0, 0))}),
        # Carry layer: both arms hold the prop above the head.
        "CarryPose": clip(1.0, True, {
            "LeftUpperArm": rot((0, -170, 0, -10)), "RightUpperArm": rot((0, -170, 0, 10)),
            "LeftLowerArm": rot((0, -15, 0, 0)), "RightLowerArm": rot((0, -15, 0, 0))}),
        # Bend down, grab, rise with the prop over the head.
        "Lift": clip(1.4, False, merge(
            {"Spine": rot((0, 0, 0, 0), (0.5, 40, 0, 0), (0.8, 40, 0, 0), (1.4, 0, 0, 0))},
            {arm: rot((0, 0, 0, 0), (0.5, -60, 0, 0), (0.8, -60, 0, 0), (1.4, -170, 0, 0))
             for arm in ("LeftUpperArm", "RightUpperArm")},
            {knee: rot((0, 0, 0, 0), (0.5, 50, 0, 0), (0.8, 50, 0, 0), (1.4, 0, 0, 0))
             for knee in ("LeftLowerLeg", "RightLowerLeg")})),
        # Arms come over from behind the head and release forward at about 1.1 s.
        "Throw": clip(1.3, False, merge(
            {arm: rot((0, -170, 0, 0), (0.7, -200, 0, 0), (1.1, -70, 0, 0), (1.3, 0, 0, 0))
             for arm in ("LeftUpperArm", "RightUpperArm")},
            {"Spine": rot((0, -10, 0, 0), (0.7, -20, 0, 0), (1.1, 20, 0, 0), (1.3, 0, 0, 0))})),
        "Empty": clip(1.0, True),
    }


def p(name, kind, default=None):
    d = {"name": name, "type": kind}
    if default is not None:
        d["default"] = default
    return d


def cond(param, mode, threshold=None):
    c = {"parameter": param, "mode": mode}
    if threshold is not None:
        c["threshold"] = threshold
    return c


def tr(frm, to, conditions=(), exit_time=None, duration=0.2):
    t = {"from": frm, "to": to, "duration": duration}
    if exit_time is not None:
        t["hasExitTime"] = True
        t["exitTime"] = exit_time
    if conditions:
        t["conditions"] = list(conditions)
    return t


def hero_controller(weapon):
    clips = merge(locomotion_clips(), hit_reaction_clips(), hero_punches(weapon), hero_kicks(), hero_moves())
    one_shots = [f"Punch{i}" for i in range(1, 6)] + [f"Kick{i}" for i in range(1, 4)] + \
                ["SuperPower"] + [f"HitResponce{i}" for i in range(1, 4)]
    base_states = [
        {"name": "Grounded", "length": 1.0, "loop": True,
         "blend": {"parameter": "Forward", "clips": [[0, "Idle"], [0.5, "Walk"], [1, "Run"]],
                   "forwardSpeed": 5.0, "turnParameter": "Turn", "turnSpeed": 90}},
        {"name": "Airborne", "blend": {"parameter": "Jump", "clips": [[-6, "Fall"], [6, "JumpUp"]]}},
        {"name": "Crouching", "blend": {"parameter": "Forward", "clips": [[0, "CrouchIdle"], [1, "CrouchWalk"]],
                                        "forwardSpeed": 2.0, "turnParameter": "Turn", "turnSpeed": 90}},
    ] + [{"name": s, "clip": s} for s in one_shots] + [
        {"name": "Death", "clip": "Death"},
        {"name": "Revive", "clip": "Revive"},
    ]
    base_transitions = [
        tr("AnyState", "Death", [cond("DeadValue", "equals", 1)], duration=0.25),
        tr("Death", "Revive", [cond("DeadValue", "equals", 2)], duration=0.25),
        tr("Revive", "Grounded", exit_time=1.0, duration=0.25),
        tr("Grounded", "Airborne", [cond("OnGround", "ifNot")], duration=0.1),
        tr("Airborne", "Grounded", [cond("OnGround", "if")], duration=0.1),
        tr("Grounded", "Crouching", [cond("Crouch", "if")]),
        tr("Crouching", "Grounded", [cond("Crouch", "ifNot")]),
    ] + [tr(s, "Grounded", exit_time=0.95, duration=0.15) for s in one_shots]
    layers = [
        {"name": "Base Layer", "weight": 1.0, "defaultState": "Grounded",
         "states": base_states, "transitions": base_transitions},
        {"name": "Carry", "weight": 0.0, "defaultState": "Empty",
         "states": [{"name": "Empty", "clip": "Empty"}, {"name": "Carry", "clip": "CarryPose"}],
         "transitions": [tr("Empty", "Carry", [cond("TestForLift", "equals", 1)]),
                         tr("Carry", "Empty", [cond("TestForLift", "notEqual", 1)])]},
        # Lift and throw play over the body; "Held" and "Thrown" animate nothing, so they let the
        # carry layer and the base layer show, and "Thrown" waits for the next lift.
        {"name": "LiftThrow", "weight": 1.0, "defaultState": "Idle",
         "states": [{"name": "Idle", "clip": "Empty"}, {"name": "Lift", "clip": "Lift"},
                    {"name": "Held", "clip": "Empty"}, {"name": "Throw", "clip": "Throw"},
                    {"name": "Thrown", "clip": "Empty"}],
         "transitions": [
             tr("Idle", "Lift", [cond("LiftValue", "equals", 1), cond("TestForLift", "notEqual", 1)]),
             tr("Thrown", "Lift", [cond("LiftValue", "equals", 1), cond("TestForLift", "notEqual", 1)]),
             tr("Lift", "Held", [cond("TestForLift", "equals", 1)]),
             tr("Lift", "Throw", [cond("LiftValue", "equals", 2)], duration=0.1),
             tr("Held", "Throw", [cond("LiftValue", "equals", 2)], duration=0.1),
             tr("Throw", "Thrown", exit_time=1.0, duration=0.2)]},
    ]
    params = [p("Forward", "float", 0), p("Turn", "float", 0), p("Jump", "float", 0),
              p("Crouch", "bool", False), p("OnGround", "bool", True), p("DeadValue", "int", 0),
              p("LiftValue", "int", 0), p("TestForLift", "int", 0)]
    return {"parameters": params, "clips": clips, "layers": layers}


# ---------------------------------------------------------------- enemy

def fight_stance():
    """The thugs' idle: fists up, weight bobbing. A short loop, so a window opened from standing
    throws its first blow within a second (the combo step advances only past half of a clip)."""
    return clip(0.8, True, {
        "Hips": pos((0, 0, 0, 0), (0.4, 0, -0.04, 0), (0.8, 0, 0, 0)),
        "Chest": rot((0, 6, 0, 0), (0.4, 9, 0, 0), (0.8, 6, 0, 0)),
        "LeftUpperArm": rot((0, -55, 0, -12)), "RightUpperArm": rot((0, -45, 0, 12)),
        "LeftLowerArm": rot((0, -95, 0, 0)), "RightLowerArm": rot((0, -100, 0, 0)),
        "LeftUpperLeg": rot((0, -12, 0, 0)), "RightUpperLeg": rot((0, 8, 0, 0)),
        "LeftLowerLeg": rot((0, 15, 0, 0)), "RightLowerLeg": rot((0, 10, 0, 0))})


def enemy_controller():
    clips = merge(locomotion_clips(), hit_reaction_clips(), hero_punches(False), hero_kicks())
    clips["Idle"] = fight_stance()
    for i, twist in ((1, 0), (2, 30), (3, -30)):
        c = clip(2.5, False, lying_down(2.5, 0.6, 2.0))
        c["bones"]["Spine"] = rot((0, 0, 0, 0), (0.6, 0, twist, 0), (2.0, 0, twist, 0), (2.5, 0, 0, 0))
        clips[f"FallDown{i}"] = c
    clips["Dead"] = clip(1.2, False, lying_down(1.2, 0.7))
    attacks = [f"Punch{i}" for i in range(1, 6)] + [f"Kick{i}" for i in range(1, 4)]
    reactions = [f"HitResponce{i}" for i in range(1, 4)] + [f"FallDown{i}" for i in range(1, 4)]
    states = [{"name": "Idle", "clip": "Idle"}, {"name": "Run", "clip": "Run"}] + \
             [{"name": s, "clip": s} for s in attacks + reactions] + [{"name": "Dead", "clip": "Dead"}]
    transitions = [
        tr("AnyState", "Dead", [cond("DeadValue", "equals", 1)], duration=0.25),
        tr("Idle", "Run", [cond("RunValue", "equals", 1)], duration=0.15),
        tr("Run", "Idle", [cond("RunValue", "notEqual", 1)], duration=0.15),
    ] + [tr(s, "Idle", exit_time=0.95, duration=0.15) for s in attacks + reactions]
    return {"parameters": [p("RunValue", "int", 0), p("DeadValue", "int", 0)], "clips": clips,
            "layers": [{"name": "Base Layer", "weight": 1.0, "defaultState": "Idle", "states": states,
                        "transitions": transitions}]}


# ---------------------------------------------------------------- screens

def story_fade_controller():
    # Timing only: the black image reads the state and its normalised time for its alpha.
    states = [{"name": "Black", "length": 1.0, "loop": False},
              {"name": "FadeAway", "length": 1.0, "loop": False},
              {"name": "FadeToBlack", "length": 1.0, "loop": False}]
    transitions = [tr("AnyState", "FadeAway", [cond("BlackImgFadeValue", "equals", 1)], duration=0),
                   tr("AnyState", "FadeToBlack", [cond("BlackImgFadeValue", "equals", 2)], duration=0)]
    return {"parameters": [p("BlackImgFadeValue", "int", 0)],
            "layers": [{"name": "Base Layer", "defaultState": "Black", "states": states,
                        "transitions": transitions}]}


def character_model_controller():
    clips = merge({"Idle": locomotion_clips()["Idle"]}, {
        "WeaponIdle": clip(2.0, True, {
            "RightUpperArm": rot((0, -30, 0, 10), (1.0, -34, 0, 10), (2.0, -30, 0, 10)),
            "RightLowerArm": rot((0, -70, 0, 0)),
            "Chest": rot((0, 0, 0, 0), (1.0, 2, 0, 0), (2.0, 0, 0, 0))})})
    return {"parameters": [p("WeaponValue", "int", 0)], "clips": clips,
            "layers": [{"name": "Base Layer", "defaultState": "Idle",
                        "states": [{"name": "Idle", "clip": "Idle"}, {"name": "WeaponIdle", "clip": "WeaponIdle"}],
                        "transitions": [tr("Idle", "WeaponIdle", [cond("WeaponValue", "equals", 1)], duration=0.25),
                                        tr("WeaponIdle", "Idle", [cond("WeaponValue", "notEqual", 1)],
                                           duration=0.25)]}]}


# ---------------------------------------------------------------- rig prefab

# Limb volumes ride on the hand and foot bones; the character prefab adds their colliders.
VOLUMES = {"LeftHand": ("LeftHandVolume", "Hand"), "RightHand": ("RightHandVolume", "Hand"),
           "LeftFoot": ("LeftLegVolume", "Leg"), "RightFoot": ("RightLegVolume", "Leg")}


# Visual parts: a capsule along each bone towards its first child (a stub for end bones), a sphere for the
# head; widths in metres. Mirrors HumanoidRigBuilder::AddVisual.
PART_WIDTH = {"Hips": 0.3, "Spine": 0.3, "Chest": 0.36, "Neck": 0.1, "LeftUpperLeg": 0.16, "RightUpperLeg": 0.16,
              "LeftLowerLeg": 0.13, "RightLowerLeg": 0.13}
SKIN = [0.95, 0.8, 0.65, 1]
SUIT = [0.8, 0.2, 0.2, 1]


def rig_part(name):
    if name == "Head":
        return {"name": "HeadMesh", "transform": {"position": [0, 0.1, 0], "scale": [0.24, 0.26, 0.24]},
                "components": [{"type": "MeshFilter", "fields": {"mesh": "Sphere"}},
                               {"type": "MeshRenderer", "fields": {"color": SKIN}}]}
    seg = next((off for n, par, off in BONES if par == name), (0, -0.1, 0))
    length = sum(c * c for c in seg) ** 0.5
    width = PART_WIDTH.get(name, 0.12)
    color = SKIN if name.endswith("Hand") else SUIT
    # Capsules stand along y; a part towards a child off the y axis (the hips to the legs) tilts to it.
    return {"name": name + "Mesh",
            "transform": {"position": [round(c * 0.5, 4) for c in seg],
                          "scale": [width, round(max(length, width) * 0.5, 4), width]},
            "components": [{"type": "MeshFilter", "fields": {"mesh": "Capsule"}},
                           {"type": "MeshRenderer", "fields": {"color": color}}]}


def rig_prefab():
    nodes = {}
    for name, parent, offset in BONES:
        nodes[name] = {"name": name, "transform": {"position": list(offset)}, "children": [rig_part(name)]}
        if name in VOLUMES:
            vname, tag = VOLUMES[name]
            nodes[name]["children"].append({"name": vname, "tag": tag, "transform": {"position": [0, 0, 0]}})
        if parent:
            nodes[parent]["children"].append(nodes[name])
    return {"name": "HumanoidRig", "children": [nodes["Hips"]]}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1, sort_keys=False)
        f.write("\n")


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else "assets"
    for n in range(1, 10):
        write(f"{assets}/animators/Player{n}Animator.json", hero_controller(False))
        write(f"{assets}/animators/Player{n}AnimatorWeapon.json", hero_controller(True))
    write(f"{assets}/animators/EnemyAnimator.json", enemy_controller())
    write(f"{assets}/animators/StoryFadeAnimator.json", story_fade_controller())
    write(f"{assets}/animators/CharacterModelAnimator.json", character_model_controller())
    write(f"{assets}/prefabs/rig/HumanoidRig.json", rig_prefab())


if __name__ == "__main__":
    main()
