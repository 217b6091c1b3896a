#!/usr/bin/env python3
"""Writes assets/scenes/"Driving School+Pakring.json", the driving scene of the mode menu flow.

The scene holds the surroundings of each mode, one small holder per level (the level itself is
its own file under assets/levels/<mode>/NN.json, read when the level is turned on), the twelve
garage cars, the cameras and the HUD with its panels. What a designer edits here: the
surroundings (environment functions), the HUD layout (hud()), and LEVEL_FILES.
Run: python3 tools/parking/build_parking_scene.py   (--check: fail when the file differs)
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "menu"))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from scene_ground import Ground, dashboard, ring, shifted  # noqa: E402
from build_menu_scenes import (PALETTE, VEHICLES, button, icon_button, image, label, nav, node,  # noqa: E402
                               panel, rect, stretch, text, title, wire_focus)

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCENE = os.path.join(ROOT, "assets", "scenes", "Driving School+Pakring.json")

LEVEL_COUNT = 20
# The second ground half of Advanced and One Touch sits this far along x (levels 10 to 19).
HALF_OFFSET = 400
UI = "UiManager"
LM = "GameManager"


def ui_call(op, arg=None, target=UI, typ="UiManager"):
    c = {"target": target, "type": typ, "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


# ----------------------------------------------------------------- 3D helpers

def box(name, pos, scale, color, solid=False, rot=(0, 0, 0), **kw):
    comps = [{"type": "MeshRenderer", "mesh": "box", "color": color}]
    if solid:
        comps.append({"type": "BoxCollider", "size": [1, 1, 1]})
    return node(name, comps, position=list(pos), scale=list(scale), rotation=list(rot), **kw)


def mesh(name, m, pos, scale, color, rot=(0, 0, 0)):
    return node(name, [{"type": "MeshRenderer", "mesh": m, "color": color}], position=list(pos),
                scale=list(scale), rotation=list(rot))


LOT = 64  # the drivable lot, metres square; the walls stand just outside it


def surround(name, x, reach, color):
    # Solid ground from the lot's rim out to `reach` metres from its centre, as four slabs: one
    # slab under the lot as well would be shaded again under every lot pixel.
    half = LOT / 2.0
    side = (reach - half) / 2.0
    return [box("%s%d" % (name, i), (x + px, -0.1, pz), (sx, 0.2, sz), color, True)
            for i, (px, pz, sx, sz) in enumerate([(0, half + side, 2 * reach, 2 * side),
                                                  (0, -half - side, 2 * reach, 2 * side),
                                                  (half + side, 0, 2 * side, LOT), (-half - side, 0, 2 * side, LOT)])]


def ground(x=0, color="#6FA35AFF", seed=1):
    # The drivable lot with a wide grass verge round it, and tufts both in the strip between the
    # kerb and the wall and out on the verge, so the edges move past.
    half = LOT / 2.0
    strip = Ground.tufts("StripTufts", shifted(ring(half + 0.05, half + 0.7), x), seed, per_m2=0.5,
                         size=(0.25, 0.5))
    tufts = Ground.tufts("VergeTufts", shifted(ring(half + 1.5, 56), x), seed + 1)
    return surround("Verge", x, 120, color) + [Ground.lot("Lot", x, LOT), strip, tufts]


def walls(x, color):
    out = []
    for i, (px, pz, sx, sz) in enumerate([(0, 33, 66, 0.5), (0, -33, 66, 0.5), (33, 0, 0.5, 66), (-33, 0, 0.5, 66)]):
        out.append(box("Wall%d" % i, (x + px, 0.6, pz), (sx, 1.2, sz), color, True))
    return out


def lamps(x):
    out = []
    for i, (px, pz) in enumerate([(-30, -30), (30, -30), (-30, 30), (30, 30)]):
        out.append(node("Lamp%d" % i, [], [
            mesh("Pole", "cylinder", (0, 2.5, 0), (0.15, 5, 0.15), "#9AA0A6FF"),
            mesh("Head", "sphere", (0, 5.1, 0), (0.5, 0.3, 0.5), "#FFF4C2FF")], position=[x + px, 0, pz]))
    return out


def trees(x, spots):
    out = []
    for i, (px, pz) in enumerate(spots):
        out.append(node("Tree%d" % i, [], [
            mesh("Trunk", "cylinder", (0, 1.0, 0), (0.3, 2.0, 0.3), "#7A5230FF"),
            mesh("Crown", "sphere", (0, 2.8, 0), (2.4, 2.4, 2.4), "#3E7D4EFF")], position=[x + px, 0, pz]))
    return out


def containers(x):
    colors = ["#C0392BFF", "#2874A6FF", "#F1C40FFF", "#239B56FF"]
    return [box("Container%d" % i, (x - 44 + i * 6.5, 1.3, 40), (2.5, 2.6, 6), colors[i % 4], True)
            for i in range(14)]


def trainer():
    # The instructor who waves the car in on the training lot.
    return node("Trainer", [{"type": "Animator"}], [
        mesh("Body", "capsule", (0, 0.9, 0), (0.5, 0.9, 0.5), "#FCA311FF"),
        mesh("Head", "sphere", (0, 1.95, 0), (0.35, 0.35, 0.35), "#F1C27DFF"),
        mesh("Cap", "cylinder", (0, 2.12, 0), (0.38, 0.08, 0.38), "#1D3557FF")],
        tag="Trainer", position=[-6, 0, 26], rotation=[0, 160, 0])


def environments():
    bp = node("BpEnvironment", [], ground(seed=11) + walls(0, "#B8B2A7FF") + lamps(0) + [trainer()] +
              trees(0, [(-40, -20), (-42, 10), (40, 0), (44, 24), (-20, 42), (20, -42)]), active=False)
    ap_a = node("CityLot", [], ground(seed=21) + walls(0, "#8D99AEFF") + lamps(0) +
                trees(0, [(-40, -35), (40, 35), (-44, 18)]), active=False)
    ap_b = node("Harbour", [], [box("Water", (HALF_OFFSET, -0.3, 0), (260, 0.2, 260), "#2C6E9BFF", False),
                                Ground.lot("Lot", HALF_OFFSET, LOT, "#54585FFF")] +
                surround("Pier", HALF_OFFSET, 45, "#A9A9A9FF") +
                containers(HALF_OFFSET) + lamps(HALF_OFFSET), active=False)
    ap = node("ApEnvironment", [], [ap_a, ap_b], active=False)
    ot_a = node("Plaza", [], ground(color="#7FB069FF", seed=31) + walls(0, "#D4A373FF") + trees(0, [(-40, 0), (40, -10)]),
                active=False)
    ot_b = node("Rooftop", [], [Ground.lot("Lot", HALF_OFFSET, LOT, "#3C4248FF")] +
                surround("Roof", HALF_OFFSET, 40, "#6C757DFF") +
                walls(HALF_OFFSET, "#ADB5BDFF") + lamps(HALF_OFFSET), active=False)
    ot = node("OTEnvironment", [], [ot_a, ot_b], active=False)
    ds = node("DsEnvironment", [], [], active=False)
    return [bp, ap, ot, ds]


def level_holder(mode_dir, i, x):
    return node("L%02d" % i, [{"type": "ParkingLevel", "file": "%s/%02d" % (mode_dir, i)}],
                [node("Start"), node("IntroFrom"), node("IntroTo")], active=False, position=[x, 0, 0])


def levels():
    groups = []
    for name, d, halves in (("BP", "basic", False), ("AP", "advanced", True), ("OT", "onetouch", True)):
        groups.append(node(name, [], [level_holder(d, i, HALF_OFFSET if halves and i >= 10 else 0)
                                      for i in range(LEVEL_COUNT)]))
    groups.append(node("DS", []))  # the driving-school levels come in their own holders
    groups.append(node("EP", []))
    return node("Levels", [], groups)


def cars():
    out = []
    for name, _, _ in VEHICLES:
        out.append({"name": name, "prefab": "vehicles/" + name, "active": False, "position": [0, 0, 0],
                    "components": [{"type": "CarController", "canControl": True, "runEngineAtAwake": True}]})
    return node("Cars", [], out)


def paths(group, child):
    return ["Levels/%s/L%02d/%s" % (group, i, child) for i in range(LEVEL_COUNT)]


# ----------------------------------------------------------------- HUD

def slide(kind):
    # HUD controls slide in from the nearest edge when the intro hands over.
    return {"type": "UI_SlideIn", "slideType": kind, "smooth": 0.2}


def control(name, template, pos, size, *overrides, active=True):
    """A driving control from its shared template (assets/prefabs/hud/), placed and overridden."""
    rt = {"type": "RectTransform", "anchoredPosition": list(pos), "sizeDelta": list(size)}
    return node(name, [rt] + list(overrides), active=active, prefab=template)


def pedal(name, sprite, pos, size, kind, active=True):
    return control(name, "hud/Pedal", pos, size, {"type": "Image", "sprite": sprite},
                   {"type": "PedalButton", "pedal": kind}, slide("FromBottom"), active=active)


def hud_button(name, sprite, pos, calls, color, size=(120, 100), caption=None):
    # A caption instead of a picture where no picture says it (the horn would look like a volume key).
    face = (label("Label", caption, (0, 0), size, 30, bold=True) if caption else
            node("Icon", [rect((0, 0), (56, 56)), image("#FFFFFFFF", sprite, False)]))
    return node(name, [rect(pos, size, (1, 1)), image(color, "ButtonRounded"),
                       {"type": "Button", "onClick": calls, "navigation": "None"}, slide("FromTop")], [face])


def damage_bars():
    bars = [node("Bar%d" % i, [rect((-150 + i * 60, 0), (50, 26)), image("#52B788FF", "UISprite")])
            for i in range(6)]
    return node("Damage", [rect((220, -70), (380, 60), (0, 1)), image("#00000080", "Panel", False)],
                [label("Caption", "DAMAGE", (0, 40), (380, 30), 22)] + bars)


def tell_tales():
    # Under the damage bars: the same indicators, lights and engine lamps as the test track,
    # following whichever garage car the level turned on (the chase camera's target).
    return dashboard("Canvas/Gameplay/Dashboard", chase_camera="PlayerCameraRig", origin=(80, -175))


def gameplay_hud():
    steer = control("SteeringWheel", "hud/SteeringWheel", (330, 330), (340, 340), slide("FromLeft"))
    left = control("LeftArrow", "hud/ArrowButton", (130, 150), (180, 180), slide("FromLeft"))
    right = control("RightArrow", "hud/ArrowButton", (360, 150), (180, 180), {"type": "Image", "sprite": "ArrowRight"},
                    {"type": "ArrowButton", "direction": 1}, slide("FromLeft"))
    # The gear lever: drag it down for reverse, up to drive, or tap the button above it. Lever
    # and button move together (One Touch puts them beside its pedal).
    lever = node("Gear", [rect((0, -100), (80, 260)), image("#202020B0", "Panel"),
                          {"type": "Scrollbar", "value": 0, "direction": "TopToBottom", "numberOfSteps": 2,
                           "size": 0.5, "navigation": "None", "handleRect": "Canvas/Gameplay/GearGroup/Gear/Handle"}],
                 [node("Handle", [stretch(), image("#FCA311FF", "ButtonRounded", False)]),
                  label("D", "D", (0, 65), (80, 80), 44, bold=True),
                  label("R", "R", (0, -65), (80, 80), 44, bold=True)], tag="gear")
    gear_btn = node("GearButton", [rect((0, 130), (120, 120)), image("#3D5A80FF", "Circle"),
                                   {"type": "Button", "onClick": [ui_call("ChangeGear", {"object": "Canvas/Gameplay/GearGroup/Gear"})],
                                    "navigation": "None"}],
                    [node("Icon", [rect((0, 0), (70, 70)), image("#FFFFFFFF", "ArrowDown", False)])])
    gear = node("GearGroup", [rect((-560, 290), (140, 460), (1, 0)), slide("FromBottom")], [lever, gear_btn])
    ot_pedal = node("OneTouchPedal", [rect((-200, 220), (300, 300), (1, 0)), image("#52B788E0", "Circle"),
                                      {"type": "OneTouchPedal", "pedal": "Canvas/Gameplay/Pedals/Gas"}, slide("FromBottom")],
                    [label("Label", "HOLD TO DRIVE", (0, 0), (280, 80), 28, bold=True, wrap=False)], active=False)
    ot_gear_pos = node("OneTouchGearPos", [rect((-440, 290), (140, 460), (1, 0))])
    top = [hud_button("PauseButton", "Pause", (-90, -80), [ui_call("PauseGame")], "#3D5A80FF"),
           hud_button("CameraButton", "Camera", (-230, -80), [ui_call("ChangeCam")], "#52B788FF"),
           hud_button("HornButton", None, (-370, -80), [ui_call("Horn")], "#F4A261FF", caption="HORN"),
           hud_button("MusicButton", "SoundOn", (-510, -80), [ui_call("Music")], "#6C757DFF"),
           hud_button("ResetButton", "Restart", (-650, -80), [ui_call("ResetCar")], "#E07A5FFF")]
    # The menus' outline, so the mouse over a button shows it as it does everywhere else (their
    # own colour barely changed under the engine's default hover tint).
    for b in top:
        wire_focus(b, "Canvas/Gameplay")
    # Its own row under the top-right buttons, level with the indicator lamps: between the damage
    # bars and the buttons there is no room for it on a 4:3 screen.
    level_text = node("LevelText", [rect((-30, -175), (900, 70), (1, 1), (1, 0.5)),
                                    text("", 44, bold=True, align="MiddleRight", wrap=False)])
    parking = node("GameplayParking", [stretch()], [damage_bars()], active=False)
    # The driving school's buckle and engine buttons (its levels use them; parking starts running).
    ds = node("GameplayDS", [stretch()], [
        node("SeatBeltButton", [rect((120, 420), (150, 150), (0, 0)), image("#3D5A80FF", "Circle"),
                                {"type": "Button", "onClick": [ui_call("SeatBelt")], "navigation": "None"},
                                {"type": "UIAnimator", "isScaleUp": True, "scaleTime": 0.4}],
             [label("Label", "BELT", (0, 0), (150, 60), 32, bold=True)]),
        node("EngineButton", [rect((300, 420), (150, 150), (0, 0)), image("#E07A5FFF", "Play"),
                              {"type": "Button", "onClick": [ui_call("ChangeEngineSprite")], "navigation": "None"},
                              {"type": "UIAnimator", "isScaleUp": True, "scaleTime": 0.4}]),
        node("SeatBeltAnim", [rect((120, 580), (110, 110), (0, 0)), image("#FCA311FF", "Tick", False)],
             active=False)], active=False)
    # Pedals on the right (the wheel left) or, after the hand switch, on the left.
    pedals = node("Pedals", [stretch()], [pedal("Gas", "GasPedal", (-140, 190), (150, 250), "Gas"),
                                          pedal("Brake", "BrakePedal", (-340, 150), (200, 175), "Brake")])
    pedals_left = node("PedalsLeft", [stretch()], [
        node("Gas", [rect((140, 190), (150, 250), (0, 0)), image("#FFFFFFFF", "GasPedal"),
                     {"type": "PedalButton", "pedal": "Gas"}]),
        node("Brake", [rect((340, 150), (200, 175), (0, 0)), image("#FFFFFFFF", "BrakePedal"),
                       {"type": "PedalButton", "pedal": "Brake"}])], active=False)
    wheel_left = node("WheelLeft", [rect((330, 330), (340, 340), (0, 0))])
    wheel_right = node("WheelRight", [rect((-330, 330), (340, 340), (1, 0))])
    return node("Gameplay", [stretch(), {"type": "SteeringAdjustment",
                                          "Steering": ["Canvas/Gameplay/SteeringWheel", "Canvas/Gameplay/SteeringWheel"],
                                          "Buttons": ["Canvas/Gameplay/Pedals", "Canvas/Gameplay/PedalsLeft"],
                                          "steering": "Canvas/Gameplay/SteeringWheel",
                                          "defaultPos": "Canvas/Gameplay/WheelLeft", "Pos2": "Canvas/Gameplay/WheelRight"}],
                [node("DragArea", [stretch(), image("#FFFFFF00"), {"type": "CameraDragArea",
                                                                   "chaseCamera": "PlayerCameraRig"}]),
                 steer, left, right,
                 pedals, pedals_left, wheel_left, wheel_right,
                 gear, ot_gear_pos, ot_pedal, level_text] + top + [parking, ds, tell_tales()], active=False)


# The celebration is one column in the middle of the screen: the "P" sign, GREAT JOB under it and
# the five stars under that, all above the height of the gear button and the wheel, so the column
# never meets a control whatever the window's shape (the HUD's canvas always holds the whole
# 1920x1080 layout, see hud()).
CELEBRATION = {"sign": 232, "title": 50, "stars": -65}


def stars_row():
    return node("Stars", [rect((0, CELEBRATION["stars"]), (600, 100))],
                [node("Star%d" % i, [rect((-230 + i * 115, 0), (100, 100)), image("#FFFFFFFF", "Star", False)],
                      active=False) for i in range(5)])


def panels():
    btn = lambda name, cap, x, y, op, color, target=UI, typ="UiManager": button(  # noqa: E731
        name, cap, (x, y), (300, 110), [ui_call(op, target=target, typ=typ)], color, fs=40)
    # Below the "P" sign that pops up on arrival and stays (see sign below), not written across it.
    great = panel("GreatJobPanel", [title("GREAT JOB!", CELEBRATION["title"], 96), stars_row()], color="#00000060")
    cleared = panel("ClearedPanel", [
        node("Window", [rect((0, 0), (1100, 700)), image(PALETTE["panel"], "Panel")], [
            title("LEVEL CLEARED", 250, 80),
            label("Reward", "", (0, 130), (1000, 60), 44, bold=True, color=PALETTE["accent"]),
            btn("HomeBtn", "HOME", -350, -230, "Home", PALETTE["card"]),
            btn("RestartBtn", "RETRY", 0, -230, "RestartGame", PALETTE["card"]),
            btn("NextBtn", "NEXT", 350, -230, "Next", PALETTE["green"]),
            button("DoubleCoinsBtn", "DOUBLE COINS", (0, -20), (560, 120),
                   [ui_call("ShowRewardedVideo", target=LM, typ="LevelManagerUpdated")], PALETTE["accent"],
                   fs=44, icon="Video")])])
    failed = panel("FailedPanel", [
        node("Window", [rect((0, 0), (1000, 600)), image(PALETTE["panel"], "Panel")], [
            title("LEVEL FAILED", 200, 80),
            label("Why", "Too many hits: mind the cones", (0, 70), (900, 60), 36),
            btn("HomeBtn", "HOME", -200, -180, "Home", PALETTE["card"]),
            btn("RestartBtn", "RETRY", 200, -180, "RestartGame", PALETTE["danger"])])])
    pause = panel("PausePanel", [
        node("Window", [rect((0, 0), (900, 700)), image(PALETTE["panel"], "Panel")], [
            title("PAUSED", 250, 80),
            btn("ResumeBtn", "RESUME", 0, 120, "ResumeGame", PALETTE["green"]),
            btn("RestartBtn", "RETRY", 0, -10, "RestartGame", PALETTE["card"]),
            btn("HomeBtn", "HOME", 0, -140, "Home", PALETTE["card"]),
            button("SwapSidesBtn", "SWAP SIDES", (0, -270), (300, 100),
                   [ui_call("ChangeSteeringDir", target="Canvas/Gameplay", typ="SteeringAdjustment")],
                   PALETTE["card"], fs=34)])])
    loading = panel("LoadingPanel", [title("LOADING...", 0, 72)], color=PALETTE["cover"])
    ad_loading = panel("AdLoading", [title("Ad loading...", 0, 56)], color="#000000C0")
    # The answer to DOUBLE COINS without a video: in the result window, between that button and
    # the row below it, where the player is looking (higher up it covered LEVEL CLEARED).
    ad_na = node("AdNotAvail", [rect((0, -127), (820, 76)), image("#000000E0", "Panel"),
                                text("No ad available right now", 36)], active=False)
    banner_bg = node("BannerBG", [rect((0, 60), (760, 120), (0.5, 0)), image("#000000A0", "Panel")], active=False)
    sign = node("ParkingSignParent", [rect((0, CELEBRATION["sign"]), (260, 260), (0.5, 0.5))],
                [node("ParkingSign", [rect((0, 0), (240, 240)), image("#2E86DEFF", "ButtonRounded"),
                                      text("P", 180, bold=True)], tag="parkingsign")])
    tut = node("OneTouchTut", [rect((0, 250), (1200, 150)), image("#000000C0", "Panel"),
                               text("Hold the green pedal to drive, let go to stop. Steer with the wheel.", 38)],
               active=False)
    pointer = node("OtmGearPointer", [rect((-440, 560), (110, 110), (1, 0)), image("#FFFFFFFF", "Hand", False)],
                   active=False)
    fade = node("ScreenFade", [stretch(), image("#000000FF", "", False)], active=False)
    # The keyboard and pad reach these buttons too: each gets the menu's selection outline.
    for p in (cleared, failed, pause):
        wire_focus(p, "Canvas")
    return [sign, great, cleared, failed, pause, banner_bg, tut, pointer, ad_na, loading, ad_loading, fade]


def settled(n):
    """A result panel opens by itself mid-drive: a key still pressed for the car (Space is the
    handbrake) must not press its button before the player has seen it."""
    n["settle"] = 0.6
    return n


def panel_navigator():
    """The arrows, Return, the d-pad and A work the result and pause panels, as in the menu.

    Esc and Start already pause and resume (UiManager), so the pause panel gets no back control
    of its own; the result panels keep Esc from leaving them by accident.
    """
    C = "Canvas/"
    return node("PanelNavigator", [{"type": "MenuNavigator", "panels": [
        settled(nav(C + "ClearedPanel", [C + "ClearedPanel/Window/NextBtn"])),
        settled(nav(C + "FailedPanel", [C + "FailedPanel/Window/RestartBtn"])),
        nav(C + "PausePanel", [C + "PausePanel/Window/ResumeBtn"]),
        nav(C + "LoadingPanel"),
        nav(C + "AdLoading")]}])


def hud():
    # The canvas grows to hold the whole landscape layout: in a 4:3 or a tall window the corner
    # controls keep their distance from the middle and from one another (scaled to the height,
    # the damage bars ran under the top buttons and LEVEL CLEARED off the sides).
    return node("Canvas", [{"type": "Canvas", "expand": True},
                           {"type": "OnScreenControls", "steeringWheel": "Canvas/Gameplay/SteeringWheel",
                            "arrows": ["Canvas/Gameplay/LeftArrow", "Canvas/Gameplay/RightArrow"]}],
                [gameplay_hud()] + panels())


def remark():
    # The hit remark: one of three signs pops up where the car touched an obstacle.
    pics = [mesh("Warn", "sign_triangle", (0, 0, 0), (0.4, 0.4, 0.4), "#F4D35EFF"),
            mesh("Stop", "sign_octagon", (0, 0, 0), (0.4, 0.4, 0.4), "#E63946FF"),
            mesh("Ouch", "sign_round", (0, 0, 0), (0.4, 0.4, 0.4), "#FCA311FF")]
    return node("HitRemark", [{"type": "HitDialogue", "scaleUpTime": 0.4, "moveTime": 30,
                               "dialoguesObj": ["HitRemark/Warn", "HitRemark/Stop", "HitRemark/Ouch"]}],
                pics, active=False)


def managers():
    lm = node(LM, [{"type": "LevelManagerUpdated",
                    "DsEnvironment": "DsEnvironment", "ApEnvironment": "ApEnvironment",
                    "BpEnvironment": "BpEnvironment", "OTEnvironment": "OTEnvironment",
                    "levelsBP": ["Levels/BP/L%02d" % i for i in range(LEVEL_COUNT)],
                    "levelsAP": ["Levels/AP/L%02d" % i for i in range(LEVEL_COUNT)],
                    "levelsOT": ["Levels/OT/L%02d" % i for i in range(LEVEL_COUNT)],
                    "levelsDS": [], "levelsEP": [], "positionsDS": [],
                    "positionsBP": paths("BP", "Start"), "positionsAP": paths("AP", "Start"),
                    "positionsOT": paths("OT", "Start"),
                    "Areas": ["ApEnvironment/CityLot", "ApEnvironment/Harbour"],
                    "OTAreas": ["OTEnvironment/Plaza", "OTEnvironment/Rooftop"],
                    "Cars": ["Cars/" + v[0] for v in VEHICLES]}])
    G = "Canvas/Gameplay/"
    ui = node(UI, [{"type": "UiManager",
                    "gear": G + "GearGroup", "gearBtnBP": G + "GearGroup/GearButton/Icon",
                    "gearBtn": G + "GearGroup/GearButton/Icon",
                    "musicIcon": G + "MusicButton/Icon",
                    "gasBtn": G + "Pedals/Gas", "brakeBtn": G + "Pedals/Brake",
                    "seatBeltBtn": G + "GameplayDS/SeatBeltButton", "engineBtn": G + "GameplayDS/EngineButton",
                    "seatBeltAnim": G + "GameplayDS/SeatBeltAnim", "oneTouchGearPos": G + "OneTouchGearPos",
                    "oneTouchPedal": G + "OneTouchPedal", "levelText": G + "LevelText",
                    "onePlayShotter": UI, "BgMusic": UI + "/Music",
                    "damageBars": [G + "GameplayParking/Damage/Bar%d" % i for i in range(6)],
                    "hitDialogue": "HitRemark",
                    "failedPanel": "Canvas/FailedPanel", "doubleCoinsBtn": "Canvas/ClearedPanel/Window/DoubleCoinsBtn",
                    "greatJobPanel": "Canvas/GreatJobPanel", "clearedPanel": "Canvas/ClearedPanel",
                    "rewardText": "Canvas/ClearedPanel/Window/Reward",
                    "bannerBG": "Canvas/BannerBG",
                    "stars": ["Canvas/GreatJobPanel/Stars/Star%d" % i for i in range(5)],
                    "pausePanel": "Canvas/PausePanel", "loadingPanel": "Canvas/LoadingPanel",
                    "adLoading": "Canvas/AdLoading", "adNotAvail": "Canvas/AdNotAvail",
                    "cameraRig": "PlayerCameraRig", "oneTouchTut": "Canvas/OneTouchTut",
                    "otmGearPointer": "Canvas/OtmGearPointer"},
                   {"type": "AudioSource", "playOnAwake": False}],
              [node("Music", [{"type": "AudioSource", "clip": "game_music", "loop": True, "volume": 0.35}])])
    cut = node("CutSceneHandler", [{"type": "CutSceneHandler", "_camera": "IntroCamera",
                                    "cameraRig": "PlayerCameraRig",
                                    "_camerasAP": paths("AP", "IntroFrom"), "_targetsAP": paths("AP", "IntroTo"),
                                    "moveTime": 2.5, "screenFadeOut": "Canvas/ScreenFade",
                                    "gameplay": "Canvas/Gameplay", "GameplayDS": "Canvas/Gameplay/GameplayDS",
                                    "GameplayParking": "Canvas/Gameplay/GameplayParking",
                                    "steering": "Canvas/Gameplay/SteeringWheel"}])
    return [lm, ui, cut, panel_navigator()]


def scene():
    sun = node("Sun", [{"type": "Light", "lightType": "Directional", "color": "#FFF4E0FF", "intensity": 1.1,
                        "shadows": "Soft"}], rotation=[50, -30, 0])
    rig = node("PlayerCameraRig", [{"type": "Camera", "fieldOfView": 66, "clearFlags": "SolidColor",
                                    "backgroundColor": "#9CC9EBFF"},
                                   {"type": "ChaseCamera", "tpsDistance": 6.5, "tpsHeight": 2.5,
                                    # The level's heights (2, 2.5 and 1.5) count from the middle of
                                    # the body and the view aims low and far, so the camera looks
                                    # down past the roof at the bay instead of the car hiding it.
                                    "heightFrom": 1.0, "aimAhead": 4.0, "aimHeight": 0.5},
                                   {"type": "CameraWallClip"}], tag="MainCamera", position=[0, 3, -10])
    intro = node("IntroCamera", [{"type": "Camera", "fieldOfView": 60, "clearFlags": "SolidColor",
                                  "backgroundColor": "#9CC9EBFF"}], active=False, position=[0, 20, 0])
    arrow = node("DirArrow", [{"type": "MeshRenderer", "mesh": "arrow", "color": "#FCA311FF"},
                              {"type": "DirArrow", "speed": 4}], tag="dirArrow", position=[0, 3, 0])
    ads = node("AdmobAdsManager", [{"type": "AdmobAdsManager"}])
    return {"objects": [sun] + environments() + [levels(), cars(), rig, intro, arrow, remark()] + managers() +
            [ads, hud()]}


def render():
    return json.dumps(scene(), indent=1) + "\n"


if __name__ == "__main__":
    out = render()
    if "--check" in sys.argv:
        with open(SCENE) as f:
            if f.read() != out:
                print("assets/scenes/Driving School+Pakring.json is stale: run tools/parking/build_parking_scene.py")
                sys.exit(1)
        sys.exit(0)
    path = SCENE
    if "--out" in sys.argv:
        path = os.path.join(sys.argv[sys.argv.index("--out") + 1], os.path.basename(SCENE))
    with open(path, "w") as f:
        f.write(out)
    print("wrote", path)
