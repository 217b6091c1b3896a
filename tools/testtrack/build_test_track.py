#!/usr/bin/env python3
"""Writes assets/scenes/TestTrack.json: the driving test ground of the vehicle package.

Grass tiles, a car park with two rows of bays and two parked cars, a cone slalom and a cone
gate, a ramp, a hump, a long straight and a roundabout, a showroom of every catalogue vehicle
(assets/vehicles/catalogue.json, in garage order), the player's car, the chase camera and the
driving HUD. What a designer edits: the tables and layouts below.
Run: python3 tools/testtrack/build_test_track.py   (or tools/regenerate_scenes.py for every scene)
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from scene_json import dump  # noqa: E402
from scene_ground import ASPHALT, Ground, dashboard as tell_tales  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCENES = os.path.join(ROOT, "assets", "scenes")

PAINT = "#F2F2F2FF"
SHOWROOM_ROW = 6  # cars per showroom row


def box(name, position, scale, color, solid=False, rotation=None):
    n = {"name": name, "position": list(position)}
    if rotation is not None:
        n["rotation"] = list(rotation)
    n["scale"] = list(scale)
    n["components"] = [{"type": "MeshRenderer", "mesh": "box", "color": color}]
    if solid:
        n["components"].append({"type": "BoxCollider", "size": [1, 1, 1]})
    return n


def group(name, children, **kw):
    return {"name": name, **kw, "children": children}


def ground():
    spots = [(x, z) for x in (-75, -25, 25, 75) for z in (-75, -25, 25, 75, 125, 175)]
    spots += [(x, z) for z in range(225, 476, 50) for x in (-25, 25)]  # under the long straight
    return Ground.grass_tiles("Ground", spots)


def tufts():
    # Off the roads, the car park, the ramps and the showroom, so speed shows on the verges too.
    zones = [((12, 45), (200, 490)), ((-45, -12), (200, 490)), ((60, 95), (-95, 195)),
             ((-95, -55), (-95, 140)), ((-40, -12), (30, 100)), ((14, 40), (65, 100)),
             ((12, 20), (160, 195))]
    # Denser on the verges right beside the first straight, where the car leaves the road.
    near = [((5.5, 12), (20, 110)), ((-12, -5.5), (20, 110))]
    return {"name": "Tufts", "children": [Ground.tufts("Far", zones, seed=7),
                                          Ground.tufts("Near", near, seed=8, per_m2=1 / 20.0)]}


FENCE = "#C9CED6FF"


def fences():
    # Round the edge of the ground: the wide field (x -100..100, z -100..200) and the long
    # straight (x -50..50 up to z 500). Waist high, solid; a car that still gets out is put back.
    runs = [((0, -100), (200, 0.3)), ((-100, 50), (0.3, 300)), ((100, 50), (0.3, 300)),
            ((-75, 200), (50, 0.3)), ((75, 200), (50, 0.3)),
            ((-50, 350), (0.3, 300)), ((50, 350), (0.3, 300)), ((0, 500), (100, 0.3))]
    return group("Fences", [box("Fence_%d" % i, (x, 0.5, z), (sx, 1.0, sz), FENCE, True)
                            for i, ((x, z), (sx, sz)) in enumerate(runs)])


def car_park():
    lines = []
    for row, z in enumerate((-22, 2)):
        lines += [box("Line%d_%d" % (row, i), (-43 + 3 * i, 0.012, z), (0.12, 0.01, 5), PAINT) for i in range(12)]
        lines.append(box("Back%d" % row, (-26.5, 0.012, z - 2.5 if row == 0 else z + 2.5), (33, 0.01, 0.12), PAINT))
    _, wall, side, sedan, van = CarParkFixed
    asphalt = Ground.mottle("Asphalt", (-25, -10), (40, 36), ASPHALT, y=0.004, fine=True)
    return group("CarPark", [asphalt] + lines + [wall, side, sedan, van])


def cones():
    # Shared template props/Cone: each cone here only says where it stands.
    slalom = [("Slalom%d" % i, 8, 10 + 9 * i) for i in range(7)]
    gate = [("Gate%d" % (2 * r + s), (-6.0, -2.8)[s], -4.0 - 2.5 * r) for r in range(3) for s in range(2)]
    return group("Cones", [{"name": n, "prefab": "props/Cone", "position": [x, 0, z]} for n, x, z in slalom + gate])


def roads():
    # The straight: short pieces up to the roundabout, then the long run north of it.
    zs = [("R", z) for z in range(20, 101, 10)] + [("S", z) for z in range(140, 491, 10)]
    return group("Roads", [{"name": "%s%d" % (p, z), "prefab": "props/Road", "position": [0, 0.001, z]}
                           for p, z in zs])


def catalogue():
    with open(os.path.join(ROOT, "assets", "vehicles", "catalogue.json")) as f:
        return [v["name"] for v in json.load(f)["vehicles"]]


def showroom():
    settings = [{"name": n, "position": [0, 0, z],
                 "components": [{"type": "VehicleCameraSettings", "distance": 9, "height": 4.5}]}
                for n, z in (("Front", -2), ("Back", 7))]
    parked = {"type": "CarController", "canControl": False, "runEngineAtAwake": False, "engineRunning": False}
    cars = [{"name": name, "prefab": "vehicles/" + name,
             "position": [round(-9.5 + 3.8 * (i % SHOWROOM_ROW), 2), 0, 6 + 9 * (i // SHOWROOM_ROW)],
             "rotation": [0, 145, 0], "components": [dict(parked)]} for i, name in enumerate(catalogue())]
    return group("Showroom", settings + cars, position=[-60, 0, 150])


def scene():
    objects = [Sun, ground(), tufts(), fences(), car_park(), cones(), Ramp, Slope, roads(), Roundabout, showroom(),
               {"name": "Car", "position": [0, 0, -4], "prefab": "vehicles/Hatchback"},
               PlayerCameraRig, hud()]
    return {"objects": objects}


# ----------------------------------------------------------------- the HUD (1920x1080 canvas)

WHITE = "#FFFFFFFF"
BOTTOM_LEFT, BOTTOM_RIGHT, TOP_RIGHT, TOP, MIDDLE = (0, 0), (1, 0), (1, 1), (0.5, 1), (0.5, 0.5)
TOP_LEFT = (0, 1)


def rect(anchor, pos=(0, 0), size=(0, 0), anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill():
    return rect((0, 0), anchor_max=(1, 1))


def widget(name, rt, *comps, children=None):
    n = {"name": name, "components": [rt] + list(comps)}
    if children:
        n["children"] = children
    return n


def image(color=WHITE, sprite=None, **kw):
    i = {"type": "Image"}
    if sprite:
        i["sprite"] = sprite
    i["color"] = color
    i.update(kw)
    return i


def text(t, size, color=WHITE, align="MiddleCenter", bold=False, **kw):
    c = {"type": "Text", "text": t, "fontSize": size}
    if bold:
        c["font"] = "DejaVuSans-Bold"
    c.update({"alignment": align, "color": color}, **kw)
    return c


def call(target, typ, op):
    return {"target": target, "type": typ, "op": op}


# The menu's look for the button the keyboard or pad has chosen: an outline, shown only then
# (and faintly under a mouse pointer).
FOCUS_COLORS = {"normalColor": "#FFFFFF00", "highlightedColor": "#FFFFFF55", "pressedColor": "#FFFFFF99",
                "selectedColor": "#FFFFFFFF", "disabledColor": "#FFFFFF00"}


def button(name, rt, color, on_click, label, keyboard=None):
    """A rounded button; driving keys never press the HUD ones, so they stay out of navigation.

    `keyboard` is the button's path for one the keyboard and pad reach: it gets the outline.
    """
    b = {"type": "Button", "onClick": [on_click]}
    children = [label]
    if keyboard is None:
        b["navigation"] = "None"
    else:
        w, h = rt["sizeDelta"]
        children.append(widget("Focus", rect(MIDDLE, size=(w + 24, h + 24)),
                               image(WHITE, "Frame", imageType="Sliced", raycastTarget=False)))
        b["targetGraphic"] = keyboard + "/Focus"
        b["colors"] = dict(FOCUS_COLORS)
    return widget(name, rt, image(color, "ButtonRounded"), b, children=children)


def caption(t, size, bold=False):
    return widget("Label", fill(), text(t, size, bold=bold))


def pause_screen():
    W = "Canvas/PauseScreen/Panel/Window"
    window = widget("Window", rect(MIDDLE, size=(1300, 860)), image("#1B2A4AFF", "Panel"), children=[
        widget("Title", rect(TOP, (0, -70), (1200, 100)), text("PAUSED", 72, bold=True)),
        widget("Map", rect(MIDDLE, (0, -10), (1160, 560)),
               text("", 34, "#DDE6F5FF", "UpperLeft", lineSpacing=1.1)),
        button("ResumeBtn", rect((0.5, 0), (-240, 80), (420, 110)), "#52B788FF",
               call("Canvas/PauseScreen", "PauseScreen", "Resume"), caption("RESUME", 52, True),
               keyboard=W + "/ResumeBtn"),
        button("MenuBtn", rect((0.5, 0), (240, 80), (420, 110)), "#3D5A80FF",
               call("Canvas/PauseScreen", "PauseScreen", "QuitToMenu"), caption("MENU", 52, True),
               keyboard=W + "/MenuBtn"),
    ])
    panel = {"name": "Panel", "children": [widget("Shade", fill(), image("#0B1020C8")), window]}
    # The screen opens with Resume chosen, so Return or the pad's A goes straight back to driving;
    # Esc and Start pause and resume through the pause screen itself.
    nav = {"type": "MenuNavigator", "panels": [
        {"panel": "Canvas/PauseScreen/Panel", "first": [W + "/ResumeBtn"], "follow": []}]}
    return widget("PauseScreen", fill(), {"type": "PauseScreen", "panel": "Canvas/PauseScreen/Panel",
                                          "menuScene": "Menu",
                                          "helpText": "Canvas/PauseScreen/Panel/Window/Map"}, nav,
                  children=[panel])


def control(name, template, pos, *overrides, size=None):
    """A driving control from its shared template (assets/prefabs/hud/), placed and overridden."""
    rt = {"type": "RectTransform", "anchoredPosition": list(pos)}
    if size:
        rt["sizeDelta"] = list(size)
    return {"name": name, "prefab": template, "components": [rt] + list(overrides)}


def dashboard():
    return tell_tales("Canvas/Dashboard", car="Car")


def hud():
    controls = {"type": "OnScreenControls", "steeringWheel": "Canvas/SteeringWheel",
                "arrows": ["Canvas/LeftArrow", "Canvas/RightArrow"], "schemeKey": "Controls"}
    gear = widget("Gear", rect(BOTTOM_RIGHT, (-540, 190), (70, 260)), image("#202020B0", "Panel"),
                  {"type": "Scrollbar", "value": 0, "direction": "TopToBottom", "numberOfSteps": 2, "size": 0.5,
                   "navigation": "None"})
    gear["tag"] = "gear"
    pause_icon = widget("Icon", rect(MIDDLE, size=(56, 56)), image(sprite="Pause", raycastTarget=False))
    return widget("Canvas", {"type": "Canvas"}, controls, children=[
        widget("DragArea", fill(), image("#FFFFFF00"), {"type": "CameraDragArea", "chaseCamera": "PlayerCameraRig"}),
        control("SteeringWheel", "hud/SteeringWheel", (330, 330)),
        control("LeftArrow", "hud/ArrowButton", (110, 110)),
        control("RightArrow", "hud/ArrowButton", (560, 110), {"type": "Image", "sprite": "ArrowRight"},
                {"type": "ArrowButton", "direction": 1}),
        control("Gas", "hud/Pedal", (-140, 190)),
        control("Brake", "hud/Pedal", (-340, 150), {"type": "Image", "sprite": "BrakePedal"},
                {"type": "PedalButton", "pedal": "Brake"}, size=(200, 175)),
        gear,
        button("CameraButton", rect(TOP_RIGHT, (-110, -90), (140, 100)), "#52B788FF",
               call("PlayerCameraRig", "ChaseCamera", "ChangeCamera"), caption("CAM", 40)),
        button("ResetButton", rect(TOP_RIGHT, (-280, -90), (160, 100)), "#E07A5FFF",
               call("Car", "CarController", "ResetInPlace"), caption("RESET", 36)),
        widget("Speed", rect(TOP, (0, -70), (900, 90)), text("0 km/h", 56), {"type": "SpeedReadout", "car": "Car"}),
        dashboard(),
        widget("PauseButton", rect(TOP_RIGHT, (-450, -90), (120, 100)), image("#3D5A80FF", "ButtonRounded"),
               {"type": "Button", "onClick": [call("Canvas/PauseScreen", "PauseScreen", "Pause")],
                "navigation": "None"}, children=[pause_icon]),
        pause_screen(),
    ])


# ----------------------------------------------------------------- the one-off pieces

PlayerCameraRig = {'name': 'PlayerCameraRig',
 'position': [0, 2, -10],
 'components': [{'type': 'Camera',
                 'fieldOfView': 60,
                 'clearFlags': 'SolidColor',
                 'backgroundColor': '#9CC9EBFF'},
                {'type': 'ChaseCamera',
                 'playerCar': 'Car',
                 'useCinematicCameraMode': True,
                 'useTopCameraMode': True,
                 'useOrbitMode': True,
                 'findGearOnStart': True},
                {'type': 'CameraWallClip'}],
 'tag': 'MainCamera'}

Roundabout = {'name': 'Roundabout',
 'children': [{'name': 'Ring',
               'position': [0, 0.003, 120],
               'scale': [34, 0.006, 34],
               'components': [{'type': 'MeshRenderer', 'mesh': 'cylinder', 'color': '#3A3D42FF'}]},
              {'name': 'Island',
               'position': [0, 0, 120],
               'components': [{'type': 'MeshCollider',
                               'points': [[7.0, 0.0, 0.0],
                                          [7.0, 0.25, 0.0],
                                          [6.657, 0.0, 2.163],
                                          [6.657, 0.25, 2.163],
                                          [5.663, 0.0, 4.114],
                                          [5.663, 0.25, 4.114],
                                          [4.114, 0.0, 5.663],
                                          [4.114, 0.25, 5.663],
                                          [2.163, 0.0, 6.657],
                                          [2.163, 0.25, 6.657],
                                          [0.0, 0.0, 7.0],
                                          [0.0, 0.25, 7.0],
                                          [-2.163, 0.0, 6.657],
                                          [-2.163, 0.25, 6.657],
                                          [-4.114, 0.0, 5.663],
                                          [-4.114, 0.25, 5.663],
                                          [-5.663, 0.0, 4.114],
                                          [-5.663, 0.25, 4.114],
                                          [-6.657, 0.0, 2.163],
                                          [-6.657, 0.25, 2.163],
                                          [-7.0, 0.0, 0.0],
                                          [-7.0, 0.25, 0.0],
                                          [-6.657, 0.0, -2.163],
                                          [-6.657, 0.25, -2.163],
                                          [-5.663, 0.0, -4.114],
                                          [-5.663, 0.25, -4.114],
                                          [-4.114, 0.0, -5.663],
                                          [-4.114, 0.25, -5.663],
                                          [-2.163, 0.0, -6.657],
                                          [-2.163, 0.25, -6.657],
                                          [-0.0, 0.0, -7.0],
                                          [-0.0, 0.25, -7.0],
                                          [2.163, 0.0, -6.657],
                                          [2.163, 0.25, -6.657],
                                          [4.114, 0.0, -5.663],
                                          [4.114, 0.25, -5.663],
                                          [5.663, 0.0, -4.114],
                                          [5.663, 0.25, -4.114],
                                          [6.657, 0.0, -2.163],
                                          [6.657, 0.25, -2.163]]}],
               'children': [{'name': 'Kerb',
                             'position': [0, 0.12, 0],
                             'scale': [14, 0.125, 14],
                             'components': [{'type': 'MeshRenderer',
                                             'mesh': 'cylinder',
                                             'color': '#D9D9D9FF'}]},
                            {'name': 'Grass',
                             'position': [0, 0.25, 0],
                             'scale': [13.2, 0.02, 13.2],
                             'components': [{'type': 'MeshRenderer',
                                             'mesh': 'cylinder',
                                             'color': '#5E9A4CFF'}]},
                            {'name': 'Tree',
                             'position': [0, 0.25, 0],
                             'scale': [3, 5, 3],
                             'components': [{'type': 'MeshRenderer',
                                             'mesh': 'cone',
                                             'color': '#2F6B3AFF'}]}]}]}

Slope = {'name': 'Slope',
 'children': [{'name': 'Up',
               'position': [48, 1.7, 30],
               'rotation': [-10, 0, 0],
               'scale': [7, 0.5, 20],
               'components': [{'type': 'MeshRenderer', 'mesh': 'box', 'color': '#9C8F7AFF'},
                              {'type': 'BoxCollider', 'size': [1, 1, 1]}]},
              {'name': 'Top',
               'position': [48, 3.23, 47.3],
               'scale': [7, 0.5, 15],
               'components': [{'type': 'MeshRenderer', 'mesh': 'box', 'color': '#9C8F7AFF'},
                              {'type': 'BoxCollider', 'size': [1, 1, 1]}]},
              {'name': 'Down',
               'position': [48, 1.7, 64.6],
               'rotation': [10, 0, 0],
               'scale': [7, 0.5, 20],
               'components': [{'type': 'MeshRenderer', 'mesh': 'box', 'color': '#9C8F7AFF'},
                              {'type': 'BoxCollider', 'size': [1, 1, 1]}]}]}

Ramp = {'name': 'Ramp',
 'position': [24, 0.9, 40],
 'rotation': [-14, 0, 0],
 'scale': [5, 0.4, 8],
 'components': [{'type': 'MeshRenderer', 'mesh': 'box', 'color': '#C9A66BFF'},
                {'type': 'BoxCollider', 'size': [1, 1, 1]}]}

Sun = {'name': 'Sun',
 'rotation': [50, -30, 0],
 'components': [{'type': 'Light',
                 'lightType': 'Directional',
                 'color': '#FFF4E0FF',
                 'intensity': 1.1,
                 'shadows': 'Soft'}]}

CarParkFixed = [{'name': 'Asphalt',
  'position': [-25, 0.004, -10],
  'scale': [40, 0.01, 36],
  'components': [{'type': 'MeshRenderer', 'mesh': 'box', 'color': '#3A3D42FF'}]},
 {'name': 'Wall',
  'position': [-25, 1.0, -28.5],
  'scale': [40, 2, 0.4],
  'components': [{'type': 'MeshRenderer', 'mesh': 'box', 'color': '#B8B2A7FF'},
                 {'type': 'BoxCollider', 'size': [1, 1, 1]}]},
 {'name': 'WallSide',
  'position': [-45.2, 1.0, -10],
  'scale': [0.4, 2, 37],
  'components': [{'type': 'MeshRenderer', 'mesh': 'box', 'color': '#B8B2A7FF'},
                 {'type': 'BoxCollider', 'size': [1, 1, 1]}]},
 {'name': 'ParkedSedan',
  'position': [-33.5, 0, -22],
  'rotation': [0, 0, 0],
  'prefab': 'vehicles/Sedan',
  'components': [{'type': 'CarController',
                  'canControl': False,
                  'runEngineAtAwake': False,
                  'engineRunning': False}]},
 {'name': 'ParkedVan',
  'position': [-27.5, 0, -22],
  'prefab': 'vehicles/Van',
  'components': [{'type': 'CarController',
                  'canControl': False,
                  'runEngineAtAwake': False,
                  'engineRunning': False}]}]


if __name__ == "__main__":
    out = SCENES if "--out" not in sys.argv else sys.argv[sys.argv.index("--out") + 1]
    path = os.path.join(out, "TestTrack.json")
    with open(path, "w") as f:
        f.write(dump(scene()) + "\n")
    print("wrote", path)
