#!/usr/bin/env python3
"""Writes assets/scenes/Drawline Parking.json: the portrait Drawline scene.

The scene holds what every level shares (top-down camera, ground, the car, the drawn line, the
HUD) and the templates a level is built from (bay, hurdle, moving hurdle, coin, restart marker).
The levels themselves are the small files assets/levels/drawline/NN.json, listed here and built
by DrawlineLevels when the scene loads. What a designer edits: LEVELS, COLORS and the templates.
Run: python3 tools/drawline/build_drawline_scene.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "menu"))
import build_menu_scenes as ui  # noqa: E402  (shared widget helpers)

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from scene_json import dump  # noqa: E402

LEVEL_COUNT = 20
LEVELS = ["levels/drawline/%02d.json" % i for i in range(LEVEL_COUNT)]

COLORS = {
    "ground": "#2E3440FF", "lot": "#3B4252FF", "kerb": "#D8DEE9FF", "car": "#3A86FFFF",
    "cabin": "#A9C8FFFF", "glass": "#1B2A41FF", "tyre": "#111111FF", "lamp": "#FFF3B0FF",
    "hurdle": "#E63946FF", "stripe": "#FFFFFFFF", "mover": "#FFD60AFF", "moverStripe": "#1B1B1BFF",
    "bayLine": "#FFFFFFFF", "bayFill": "#52B78866", "sign": "#1D4ED8FF", "coin": "#F4C430FF",
    "coinRim": "#B8860BFF", "marker": "#FFFFFFFF", "line": "#00E5FFFF", "fx": "#52FFB8FF",
}

# Must match game/modes/drawline/DrawlineGeometry.h.
CAR_HALF = (0.8, 1.5)
BAY_HALF = (1.35, 2.2)
SIGN_ALONG, SIGN_HALF = 2.6, (0.9, 0.3)
ZONE_ALONG, ZONE_HALF = 1.95, (1.0, 0.2)
COIN_RADIUS = 0.55
IGNORE_RAYCAST = 2


def mesh(name, pos, scale, color, m="box", rot=(0, 0, 0), **kw):
    r = {"type": "MeshRenderer", "mesh": m, "color": color}
    r.update(kw)
    return {"name": name, "position": list(pos), "rotation": list(rot), "scale": list(scale), "components": [r]}


def car():
    w, l = CAR_HALF[0] * 2, CAR_HALF[1] * 2
    wheels = [mesh("Wheel%d" % i, (sx * (w / 2 - 0.05), 0.3, sz * (l / 2 - 0.6)), (0.6, 0.25, 0.6), COLORS["tyre"],
                   "cylinder", (0, 0, 90))
              for i, (sx, sz) in enumerate([(-1, 1), (1, 1), (-1, -1), (1, -1)])]
    return {"name": "PlayerCar", "tag": "Player", "components": [
        {"type": "Rigidbody", "mass": 1, "useGravity": False, "drag": 0.5, "angularDrag": 2},
        {"type": "BoxCollider", "center": [0, 0.55, 0], "size": [w, 0.9, l]},
        {"type": "DrawlineCarController", "line": "Line", "hitEffect": "Templates/HitFx"},
        {"type": "AudioSource"},
    ], "children": [
        mesh("Body", (0, 0.5, 0), (w, 0.5, l), COLORS["car"], "bevel_box"),
        mesh("Cabin", (0, 0.9, -0.25), (w * 0.8, 0.4, l * 0.48), COLORS["cabin"], "bevel_box"),
        mesh("Windscreen", (0, 0.92, 0.55), (w * 0.7, 0.3, 0.25), COLORS["glass"]),
        mesh("LampL", (-0.5, 0.55, l / 2), (0.35, 0.15, 0.06), COLORS["lamp"], keywords=["_EMISSION"],
             emission="#FFF3B0FF"),
        mesh("LampR", (0.5, 0.55, l / 2), (0.35, 0.15, 0.06), COLORS["lamp"], keywords=["_EMISSION"],
             emission="#FFF3B0FF"),
    ] + wheels}


def bay_template():
    hw, hl = BAY_HALF
    t = 0.15
    return {"name": "Bay", "active": False, "components": [], "children": [
        mesh("Fill", (0, 0.01, 0), (hw * 2, 0.01, hl * 2), COLORS["bayFill"], transparent=True, castShadows=False),
        mesh("LineL", (-hw, 0.02, 0), (t, 0.02, hl * 2), COLORS["bayLine"], castShadows=False),
        mesh("LineR", (hw, 0.02, 0), (t, 0.02, hl * 2), COLORS["bayLine"], castShadows=False),
        mesh("LineEnd", (0, 0.02, hl), (hw * 2 + t, 0.02, t), COLORS["bayLine"], castShadows=False),
        {"name": "Destination Cube", "position": [0, 0, SIGN_ALONG], "components": [
            {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.3, 0],
             "size": [SIGN_HALF[0] * 2, 0.6, SIGN_HALF[1] * 2]}],
         "children": [
            mesh("Sign", (0, 0.3, 0), (SIGN_HALF[0] * 2, 0.6, SIGN_HALF[1] * 2), COLORS["sign"], "bevel_box"),
            # A white P: its stem and its bowl, read from above.
            mesh("PStem", (-0.18, 0.62, 0), (0.12, 0.04, 0.44), COLORS["stripe"]),
            mesh("PBowl", (0.02, 0.62, 0.1), (0.3, 0.04, 0.22), COLORS["stripe"]),
        ]},
        {"name": "Zone", "layer": IGNORE_RAYCAST, "position": [0, 0, ZONE_ALONG], "components": [
            {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.5, 0],
             "size": [ZONE_HALF[0] * 2, 1.0, ZONE_HALF[1] * 2]},
            {"type": "DrawlineDestinationDone", "reachEffect": "Templates/Bay/ReachFx",
             "winEffect": ["Templates/Bay/WinFx"]},
            {"type": "AudioSource"}]},
        dict(mesh("ReachFx", (0, 0.03, 0), (hw * 2 + 0.4, 0.02, hl * 2 + 0.4), "#52FFB877", transparent=True,
                  castShadows=False, keywords=["_EMISSION"], emission="#52FFB8FF"), active=False),
        {"name": "WinFx", "active": False, "components": [], "children": [
            mesh("Star%d" % i, (x, 0.8, z), (0.35, 0.35, 0.35), c, "sphere", keywords=["_EMISSION"], emission=c)
            for i, (x, z, c) in enumerate([(-2.2, -1.5, "#FFD60AFF"), (2.2, -1.5, "#FF006EFF"),
                                           (-2.4, 1.2, "#3A86FFFF"), (2.4, 1.2, "#52B788FF"),
                                           (0, -3.0, "#FB5607FF"), (0, 3.6, "#8338ECFF")])]},
    ]}


def hurdle_template(name, moving):
    """A raised barrier block; DrawlineLevels sizes the block and its collider to the level's w x d
    and lays the "Band" across it every metre or so, like a road barrier's paint."""
    body, band = (COLORS["mover"], COLORS["moverStripe"]) if moving else (COLORS["hurdle"], COLORS["stripe"])
    comps = [{"type": "BoxCollider", "center": [0, 0.4, 0], "size": [1, 0.8, 1]}]
    if moving:
        comps += [{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                  {"type": "DrawlineHurdleMover"}]
    return {"name": name, "tag": "dlHurdle", "active": False, "components": comps, "children": [
        mesh("Block", (0, 0.4, 0), (1, 0.8, 1), body, "bevel_box"),
        dict(mesh("Band", (0, 0.81, 0), (0.3, 0.02, 1), band, castShadows=False), active=False)]}


def coin_template():
    return {"name": "Coin", "active": False, "components": [
        {"type": "SphereCollider", "isTrigger": True, "radius": COIN_RADIUS},
        {"type": "coin"}, {"type": "AudioSource"}], "children": [
        mesh("Disc", (0, 0, 0), (1.0, 0.08, 1.0), COLORS["coin"], "cylinder", keywords=["_EMISSION"],
             emission="#6B4E00FF", castShadows=False, transparent=True),
        mesh("Emblem", (0, 0.05, 0), (0.34, 0.04, 0.56), COLORS["coinRim"], castShadows=False,
             transparent=True),
    ]}


def marker_template():
    return {"name": "Restart", "active": False, "components": [
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.15, 0], "size": [3.2, 0.3, 3.6]},
        {"type": "DrawlineLevelRestart"}], "children": [
        mesh("Ring", (0, 0.03, 0), (2.8, 0.02, 2.8), COLORS["marker"], "cylinder", transparent=True,
             castShadows=False),
        mesh("Inner", (0, 0.04, 0), (2.4, 0.02, 2.4), "#2E3440FF", "cylinder", castShadows=False),
        mesh("Arrow", (0, 0.06, 0), (1.2, 0.05, 1.2), COLORS["fx"], "arrow", rot=(0, 180, 0),
             keywords=["_EMISSION"], emission="#52FFB8FF"),
    ]}


def hit_fx():
    return {"name": "HitFx", "active": False, "components": [], "children": [
        mesh("Spark%d" % i, (x, 0.6, z), (0.3, 0.3, 0.3), "#FB5607FF", "sphere", keywords=["_EMISSION"],
             emission="#FB5607FF") for i, (x, z) in enumerate([(0.4, 0), (-0.4, 0), (0, 0.4), (0, -0.4)])]}


def ground():
    return [
        {"name": "floor", "position": [0, -0.5, 0], "scale": [40, 1, 60], "components": [
            {"type": "BoxCollider"},
            {"type": "MeshRenderer", "mesh": "box", "color": COLORS["ground"], "castShadows": False}]},
        # The shared mottled ground mesh (shade in its vertex colours): the lot has a surface to
        # read, and the drawn line, bays and coins stay the brightest things on it.
        mesh("Lot", (0, 0.001, -0.3), (17.8, 1, 25.6), "#434A5BFF", m="ground_mottle", castShadows=False),
        mesh("KerbL", (-8.95, 0.05, -0.3), (0.25, 0.1, 25.6), COLORS["kerb"]),
        mesh("KerbR", (8.95, 0.05, -0.3), (0.25, 0.1, 25.6), COLORS["kerb"]),
        mesh("KerbTop", (0, 0.05, 12.55), (18.15, 0.1, 0.25), COLORS["kerb"]),
        mesh("KerbBottom", (0, 0.05, -13.15), (18.15, 0.1, 0.25), COLORS["kerb"]),
    ]


def pause_canvas():
    """Esc or Start: the lot dims behind a card with RESUME, RETRY and HOME, stacked for the tall
    screen; the shade takes every press, so nothing is drawn and no top-bar button is hit.

    It is a canvas of its own, drawn over the HUD's: the keys' navigator locks the HUD's canvas
    while the pause is on top, and a pause inside that canvas would be locked with it."""
    P = ui.PALETTE

    def call(op):
        return [ui.call(op, target="GameController", typ="DrawlinePause")]
    panel = ui.node("PausePanel", [ui.stretch(), ui.image(P["shade"], "", True)], [
        ui.node("Card", [ui.rect((0, 0), (760, 800)), ui.image("#1D3557F2", "ButtonRounded", False)]),
        ui.node("Caption", [ui.rect((0, 280), (700, 120)), ui.text("PAUSED", 80, bold=True, color="#FFD166FF")]),
        ui.button("ResumeBtn", "RESUME", (0, 110), (560, 140), call("Resume"), P["green"], 56),
        ui.button("RetryBtn", "RETRY", (0, -70), (560, 140), call("Retry"), "#2A9D8FFF", 56),
        ui.button("HomeBtn", "HOME", (0, -250), (560, 140), call("Home"), "#6C757DFF", 56),
    ], active=False)
    canvas = ui.node("PauseCanvas", [{"type": "Canvas", "sortingOrder": 1, "expand": True}], [panel])
    ui.wire_focus(canvas, "")
    return canvas


def hud():
    P = ui.PALETTE
    top = (0.5, 1)
    bottom = (0.5, 0)
    # In a window narrower than 9:16 the canvas grows taller rather than squeezing the top bar.
    canvas = ui.node("Canvas", [{"type": "Canvas", "expand": True}], [
        ui.node("TopBar", [ui.rect((0, 0), (0, 200), (0, 1), (0.5, 1), (1, 1)), ui.image("#0B1226CC", "", False)], [
            ui.icon_button("HomeBtn", "Home", (100, -100), (130, 130), [ui.call("Home", target="GameController",
                                                                                typ="DrawlineParking")],
                           anchor=(0, 1)),
            ui.icon_button("RestartBtn", "Restart", (250, -100), (130, 130),
                           [ui.call("Restart", target="GameController", typ="DrawlineParking")], anchor=(0, 1)),
            ui.node("Level", [ui.rect((40, -80), (360, 90), top), ui.text("LEVEL 1", 60, bold=True)]),
            ui.node("Title", [ui.rect((40, -150), (460, 50), top), ui.text("", 34, color=ui.PALETTE["muted"])]),
            ui.node("CoinIcon", [ui.rect((-250, -100), (90, 90), (1, 1)), ui.image("#FFFFFFFF", "Coin", False)]),
            ui.node("Coins", [ui.rect((-110, -100), (170, 100), (1, 1)), ui.text("0", 56, bold=True,
                                                                                 align="MiddleLeft")]),
        ]),
        ui.node("BottomBar", [ui.rect((0, 0), (0, 190), (0, 0), (0.5, 0), (1, 0)), ui.image("#0B1226CC", "", False)], [
            ui.node("destination pointer", [ui.rect((0, 95), (1000, 120), bottom)], [
                ui.node("Hand", [ui.rect((-420, 0), (110, 110)), ui.image("#FFFFFFFF", "Hand", False)]),
                ui.node("Text", [ui.rect((60, 0), (820, 110)), ui.text("Tap the ring to put the car back", 44)]),
            ]),
            # The first-time hint sits in the bar, not over the lot: the car starts low in the lot,
            # and in a small window a hint above the bar covered it.
            ui.node("InfoPointer", [ui.rect((0, 95), (1040, 150), bottom), ui.image("#0B1226DD", "ButtonRounded", False)], [
                ui.node("Hand", [ui.rect((-450, 0), (100, 100)), ui.image("#FFFFFFFF", "Hand", False)]),
                ui.node("Text", [ui.rect((55, 0), (880, 110)),
                                 ui.text("Drag from the car to the P sign", 44, bold=True, wrap=False)]),
            ], active=False),
            ui.node("PointerNeeded", [ui.rect((0, 95), (1000, 120), bottom),
                                      ui.text("Drawing needs a mouse or a touch screen", 42, color=P["accent"])],
                    active=False),
        ]),
        ui.node("ClearedText", [ui.rect((0, 260), (1000, 200)), ui.text("PARKED!", 130, bold=True,
                                                                          color=P["accent"])], active=False),
        ui.button("NextBtn", "NEXT", (0, 20), (440, 150), [ui.call("Restart", target="GameController",
                                                                    typ="DrawlineParking")],
                  P["green"], 60, icon="Next", active=False),
        ui.node("AdLoading", [ui.stretch(), ui.image("#000000CC", "", True)], [
            ui.node("Text", [ui.rect((0, 0), (900, 120)), ui.text("Loading ad...", 60, bold=True)])], active=False),
    ])
    ui.wire_focus(canvas, "")
    return canvas


def scene():
    C = "Canvas/"
    controller = {"name": "GameController", "components": [
        {"type": "DrawlineParking", "Line": "Line", "mainCamera": "Main Camera", "coinsText": C + "TopBar/Coins",
         "levelText": C + "TopBar/Level", "infoPointer": C + "BottomBar/InfoPointer", "clearedText": C + "ClearedText",
         "nextBtn": C + "NextBtn", "adLoading": C + "AdLoading", "pointerNeeded": C + "BottomBar/PointerNeeded"},
        # Esc and Start pause (DrawlinePause), so the lot's panel has no back control of its own:
        # a player reaching for Esc to think must not be sent home.
        {"type": "DrawlinePause", "pausePanel": "PauseCanvas/PausePanel", "level": "GameController"},
        {"type": "MenuNavigator", "panels": [
            dict(ui.nav("Canvas", [C + "NextBtn", C + "TopBar/RestartBtn"], None, [C + "NextBtn"]),
                 untilKeys=True),
            ui.nav("PauseCanvas/PausePanel", ["PauseCanvas/PausePanel/ResumeBtn"]),
            ui.nav(C + "AdLoading")]},
    ]}
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 40, 0], "rotation": [90, 0, 0], "components": [
            {"type": "Camera", "orthographic": True, "orthographicSize": 16, "nearClipPlane": 1, "farClipPlane": 80,
             "clearFlags": "SolidColor", "backgroundColor": COLORS["ground"]},
            # The lot is 18 m across a 9:16 screen; a narrower window shows more height instead.
            {"type": "KeepViewWidth", "referenceAspect": 0.5625}]},
        {"name": "Sun", "rotation": [60, 30, 0], "components": [
            {"type": "Light", "lightType": "Directional", "color": "#FFF4E0FF", "intensity": 1.1, "shadows": "Soft"}]},
        controller,
        {"name": "AdmobAdsManager", "components": [{"type": "AdmobAdsManager"}]},
    ] + ground() + [
        car(),
        {"name": "Line", "position": [0, 0.06, 0], "components": [
            {"type": "LineRenderer", "useWorldSpace": False, "startWidth": 0.45, "endWidth": 0.45,
             "startColor": COLORS["line"], "endColor": COLORS["line"]}]},
        {"name": "CoinTarget", "tag": "coinstargetDest", "position": [6.0, 3, 14.5], "components": []},
        {"name": "Levels", "components": [
            {"type": "DrawlineLevels", "levelFiles": LEVELS, "bayTemplate": "Templates/Bay",
             "hurdleTemplate": "Templates/Hurdle", "movingHurdleTemplate": "Templates/MovingHurdle",
             "coinTemplate": "Templates/Coin", "markerTemplate": "Templates/Restart",
             "drawlineParking": "GameController", "titleText": "Canvas/TopBar/Title",
             "restartEffect": "RestartFx"}]},
        dict(mesh("RestartFx", (0, 0.05, 0), (3.0, 0.02, 3.0), COLORS["fx"], "cylinder", keywords=["_EMISSION"],
                  emission="#52FFB8FF", castShadows=False), active=False),
        {"name": "Templates", "components": [], "children": [
            bay_template(), hurdle_template("Hurdle", False), hurdle_template("MovingHurdle", True),
            coin_template(), marker_template(), hit_fx()]},
        hud(),
        pause_canvas(),
    ]}


if __name__ == "__main__":
    path = os.path.join(ui.out_dir(), "Drawline Parking.json")
    with open(path, "w") as f:
        f.write(dump(scene()) + "\n")
    print("wrote", path)
