#!/usr/bin/env python3
"""Writes assets/scenes/Menu.json and the stand-in gameplay scenes of the mode menu flow.

The menu repeats itself a lot (20 + 10 level buttons, 7 mode cards, 12 garage vehicles, their
locks, tags and highlighters), so it is described here once and expanded. What a designer edits:
MODES, VEHICLES (prefab or placeholder + price), PALETTE, and the panel functions below.
Run: python3 tools/menu/build_menu_scenes.py   (or tools/regenerate_scenes.py for every scene)
"""
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCENES = os.path.join(ROOT, "assets", "scenes")

PALETTE = {
    "bg": "#14213DFF", "panel": "#1D2B4FFF", "card": "#26396BFF", "accent": "#FCA311FF",
    "accent2": "#2EC4B6FF", "text": "#FFFFFFFF", "muted": "#B8C4E0FF", "lock": "#0B1226A6",
    "danger": "#E63946FF", "shade": "#000000AA", "green": "#52B788FF",
    # Full-screen panels that sit over another one are opaque: nothing of the panel behind
    # (its title, its buttons) may show through.
    "cover": "#0B1226FF", "focus": "#FFFFFFFF",
}

# The selection outline every button carries for keyboard and gamepad play: the button's
# target graphic is a frame that only shows while the button is selected (or pressed). A mouse
# over the button shows it faintly, so a pointer player sees what a click would press.
FOCUS_COLORS = {"normalColor": "#FFFFFF00", "highlightedColor": "#FFFFFF55",
                "pressedColor": "#FFFFFF99", "selectedColor": "#FFFFFFFF",
                "disabledColor": "#FFFFFF00"}

# (button text, modeName passed to SelectMode, card colour, card icon drawn by ModeIcons)
MODES = [
    ("Driving School", "DS", "#3A86FFFF", "ModeSchool"),
    ("Basic Parking", "Basic Parking", "#8338ECFF", "ModeBasic"),
    ("Advanced Parking", "Advanced Parking", "#FF006EFF", "ModeAdvanced"),
    ("One Touch Parking", "One Touch Parking", "#FB5607FF", "ModeOneTouch"),
    ("Drawline Parking", "Drawline Parking", "#06D6A0FF", "ModeDrawline"),
    ("Escape Parking", "Escape Parking", "#118AB2FF", "ModeEscape"),
    ("Zigzag Runner", "Zigzag", "#EF476FFF", "ModeZigzag"),
]

# Garage vehicles in garage order: (name, placeholder body colour, price). A name listed in
# VEHICLE_PREFABS is the vehicle package's template; any other gets a placeholder box car.
def read_catalogue():
    """(name, paint, price) of every vehicle in garage order, from the one vehicle list."""
    with open(os.path.join(ROOT, "assets", "vehicles", "catalogue.json")) as f:
        return [(v["name"], v.get("paint", "#CC1A1A"), v.get("price", 0)) for v in json.load(f)["vehicles"]]


VEHICLES = read_catalogue()
VEHICLE_PREFABS = {v[0]: "vehicles/" + v[0] for v in VEHICLES}

HINTS = [
    "Buckle up before you press the gas.",
    "Indicate before every turn.",
    "Stop fully at a stop sign, then look both ways.",
    "Give way to pedestrians on a zebra crossing.",
    "Slow down near cones: every touch costs a bar.",
    "Drag in the garage to look around your car.",
]

MENU = "Menu"  # the object carrying MainMenuUpdated
NOTICE = "Canvas/Notice"  # the object carrying MenuNotice


# ----------------------------------------------------------------- node helpers

def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=None, amax=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(amax or anchor),
            "pivot": list(pivot or (0.5, 0.5)), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return rect((0, 0), (0, 0), (0, 0), (0.5, 0.5), (1, 1))


def image(color="#FFFFFFFF", sprite="", raycast=True, **kw):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
        c["imageType"] = kw.pop("imageType", "Sliced" if sprite in ("Panel", "ButtonRounded", "UISprite", "Frame") else "Simple")
    c.update(kw)
    return c


def text(t, size=40, color=None, align="MiddleCenter", bold=False, **kw):
    c = {"type": "Text", "text": t, "fontSize": size, "color": color or PALETTE["text"], "alignment": align,
         "font": "DejaVuSans-Bold" if bold else "DejaVuSans"}
    c.update(kw)
    return c


def call(op, arg=None, target=MENU, typ="MainMenuUpdated"):
    c = {"target": target, "type": typ, "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


def node(name, comps=(), children=(), active=True, **kw):
    n = {"name": name, "components": list(comps)}
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    n.update(kw)
    return n


def label(name, t, pos, size, fs=40, **kw):
    return node(name, [rect(pos, size), text(t, fs, **kw)])


def pointer_hint(name, mouse, touch, pos, size, fs=40, **kw):
    """A text that says "click"/"drag" with a mouse and "tap"/"swipe" on a touch screen."""
    return node(name, [rect(pos, size), text(mouse, fs, **kw),
                       {"type": "PointerHint", "mouseText": mouse, "touchText": touch}])


def coin_balance(pos, anchor=(0.5, 0.5), follow=True):
    """The coin pill of a top bar; with `follow` it keeps itself up to date."""
    value = [text("0", 44, bold=True, align="MiddleLeft")] + ([{"type": "CoinBalance"}] if follow else [])
    return node("Coins", [rect(pos, (300, 80), anchor), image("#00000066", "UISprite", False)], [
        node("Icon", [rect((-110, 0), (64, 64)), image("#FFFFFFFF", "Coin", False)]),
        node("CoinsText", [rect((30, 0), (200, 70))] + value)])


def button(name, caption, pos, size, calls, color=None, fs=40, icon=None, anchor=(0.5, 0.5), active=True,
           sprite="ButtonRounded", extra=()):
    children = []
    if icon:
        children.append(node("Icon", [rect((-size[0] / 2 + size[1] / 2 + 8, 0), (size[1] * 0.6, size[1] * 0.6)),
                                      image(PALETTE["text"], icon, False)]))
        children.append(node("Label", [rect((size[1] * 0.3, 0), (size[0] - size[1], size[1])),
                                       text(caption, fs, bold=True)]))
    elif caption:
        children.append(node("Label", [rect((0, 0), size), text(caption, fs, bold=True)]))
    children.extend(extra)
    return node(name, [rect(pos, size, anchor), image(color or PALETTE["accent"], sprite),
                       {"type": "Button", "onClick": calls}], children, active=active)


def icon_button(name, sprite, pos, size, calls, color=None, anchor=(0.5, 0.5), active=True):
    return node(name, [rect(pos, size, anchor), image(color or PALETTE["card"], "Circle"),
                       {"type": "Button", "onClick": calls}],
                [node("Icon", [rect((0, 0), (size[0] * 0.55, size[1] * 0.55)), image(PALETTE["text"], sprite, False)])],
                active=active)


def panel(name, children, active=False, color=None, comps=()):
    return node(name, [stretch(), image(color or PALETTE["shade"], "", True), {"type": "CanvasGroup"}] + list(comps),
                children, active=active)


def title(t, y=440, fs=72):
    return label("Title", t, (0, y), (1400, 110), fs, bold=True)


def back(target_obj, extra_calls=()):
    return icon_button("BackBtn", "ArrowLeft", (110, -90), (120, 120),
                       [call("HideObject", {"object": target_obj})] + list(extra_calls), PALETTE["danger"],
                       anchor=(0, 1))


def loading_overlay(name, caption, active):
    bar_path = "Canvas/" + name + "/Bar/Fill"
    return panel(name, [
        label("Caption", caption, (0, 260), (1200, 100), 64, bold=True),
        node("Tyre", [rect((0, 40), (240, 240)), image("#222222FF", "Ring", False),
                      {"type": "RotateLoadingTyre", "speed": -240.0, "hint_text": "Canvas/" + name + "/Hint",
                       "hints": HINTS}],
             [node("Hub", [rect((0, 0), (110, 110)), image("#9AA5B1FF", "Circle", False)]),
              node("Spoke", [rect((0, 0), (200, 18)), image("#9AA5B1FF", "", False)])]),
        node("Bar", [rect((0, -180), (900, 40)), image("#0B1226FF", "UISprite", False)],
             [node("Fill", [rect((0, 0), (880, 26)),
                            image(PALETTE["accent"], "", False, imageType="Filled", fillMethod="Horizontal",
                                  fillOrigin=0, fillAmount=0.0)])],
             ),
        node("BarDriver", [{"type": "LoadingBarFill", "loading_bar": bar_path, "speed": 1}]),
        label("Hint", HINTS[0], (0, -280), (1400, 80), 36, color=PALETTE["muted"]),
    ], active=active, color=PALETTE["bg"])


# ----------------------------------------------------------------- the 3D set

def box(name, pos, scale, color, mesh="box", rot=(0, 0, 0), **kw):
    n = {"name": name, "position": list(pos), "scale": list(scale), "rotation": list(rot),
         "components": [{"type": "MeshFilter", "mesh": mesh}, {"type": "MeshRenderer", "mesh": mesh, "color": color}]}
    n.update(kw)
    return n


def placeholder_car(name, color, index):
    body = color + "FF"
    wheels = [box("Wheel" + str(i), (x, 0.32, z), (0.64, 0.64, 0.3), "#1B1B1BFF", "wheel", (0, 90, 0))
              for i, (x, z) in enumerate([(-0.8, 1.25), (0.8, 1.25), (-0.8, -1.25), (0.8, -1.25)])]
    return {"name": name, "position": [0.52, 0.0, 1.0], "active": index == 0, "children": [
        box("Body", (0, 0.6, 0), (1.8, 0.6, 4.2), body, "bevel_box"),
        box("Cabin", (0, 1.15, -0.2), (1.6, 0.55, 2.2), body, "bevel_box"),
        box("Glass", (0, 1.17, -0.2), (1.62, 0.4, 2.0), "#9FD3F5CC", "box"),
    ] + wheels}


def showroom_car(name, prefab, index):
    """A vehicle template on the turntable: parked for good, so arrow keys that move the menu
    selection never drive it, and it neither falls nor counts as the player's car."""
    wheels = {"Wheels/" + w: {"components": [{"type": "CarWheel", "enabled": False}]}
              for w in ("FL", "FR", "RL", "RR")}
    # Turned to show its face and one side to the garage camera.
    return {"name": name, "prefab": prefab, "tag": "Untagged", "position": [0.52, 0, 1.0], "rotation": [0, 155, 0],
            "active": index == 0,
            "components": [{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                           {"type": "CarController", "canControl": False, "enabled": False}],
            "overrides": wheels}


def world():
    vehicles = []
    for i, (name, color, _) in enumerate(VEHICLES):
        if name in VEHICLE_PREFABS:
            vehicles.append(showroom_car(name, VEHICLE_PREFABS[name], i))
        else:
            vehicles.append(placeholder_car(name, color, i))
    return [
        {"name": "Sun", "rotation": [50, -30, 0], "components": [
            {"type": "Light", "lightType": "Directional", "color": "#FFF4E0FF", "intensity": 1.1, "shadows": "Soft"}]},
        {"name": "MenuCamPivot", "position": [0.5, 0, 1], "components": [{"type": "MainMenuCam", "rotationSpeed": 6.0}],
         "children": [{"name": "MenuCam", "position": [-2.2, 2.2, -8.5], "rotation": [10, 0, 0], "components": [
             {"type": "Camera", "fieldOfView": 50.0, "clearFlags": "SolidColor", "backgroundColor": "#1B2A4AFF"},
             # In a tall window the showroom car stays whole beside the buttons.
             {"type": "KeepViewWidth"}]}]},
        {"name": "GarageCamPivot", "position": [0.52, 0.6, 1.0], "children": [
            {"name": "GarageCam", "active": False, "position": [0, 1.4, -7.0], "rotation": [8, 0, 0], "components": [
                {"type": "Camera", "fieldOfView": 45.0, "clearFlags": "SolidColor", "backgroundColor": "#2B2D42FF"},
                {"type": "KeepViewWidth"},
                {"type": "rotate_around_object", "downLimit": -8, "upLimit": 25, "Custom_rot_speed": 6.0,
                 "parent": "GarageCamPivot"}]},
            {"name": "GaragePosResetter", "position": [0, 1.4, -7.0], "rotation": [8, 0, 0]}]},
        {"name": "Showroom", "children": [
            box("Floor", (0, -0.05, 0), (40, 0.1, 40), "#3D405BFF"),
            box("Turntable", (0.52, 0.0, 1.0), (6.5, 0.08, 6.5), "#8D99AEFF", "cylinder"),
            # Beyond the menu camera's orbit (8.8 m round a pivot at z 1), so the camera never
            # passes behind it and the backdrop never goes dark.
            box("BackWall", (0, 4, 12), (40, 8, 0.2), "#2B2D42FF"),
            box("LampL", (-5, 3.5, 6), (0.4, 0.4, 0.4), "#FFE8A3FF", "sphere", ),
            box("LampR", (6, 3.5, 6), (0.4, 0.4, 0.4), "#FFE8A3FF", "sphere"),
        ]},
        {"name": "Vehicles", "children": vehicles},
    ]


# ----------------------------------------------------------------- panels

def starter_and_welcome():
    starter = panel("StarterPanel", [
        node("GameLogo", [rect((0, 180), (260, 260)), image(PALETTE["accent"], "Circle", False),
                          {"type": "UIAnimator", "scaleTime": 0.8}],
             [node("Car", [rect((0, 0), (200, 100)), image("#14213DFF", "Car", False)])]),
        node("GameName", [rect((0, 0), (1200, 140)), text("CURBSIDE", 120, bold=True)]),
        label("Tagline", "Learn to drive. Learn to park.", (0, -90), (1200, 60), 40, color=PALETTE["muted"]),
        button("DriveBtn", "DRIVE", (0, -260), (420, 130), [call("FadeScreen")], PALETTE["green"], 56),
    ], active=True, color="#14213DDD")
    welcome = panel("WelcomeScreen", [
        node("WelcomeTitle", [rect((0, 120), (1400, 160)), text("Welcome, driver!", 96, bold=True),
                              {"type": "Animation", "playAutomatically": False, "clip": "Welcome", "clips": [
                                  {"name": "Welcome", "length": 1.0, "tracks": [
                                      {"path": "", "property": "scale", "keys": [[0, 1, 1, 1], [0.5, 1.15, 1.15, 1], [1, 1, 1, 1]]}]}]}]),
        label("Sub", "Your licence starts here", (0, 10), (1400, 70), 44, color=PALETTE["muted"]),
        button("WelcomeBtn", "", (0, -200), (520, 120),
               [call("WelcomeBtn", {"object": "Canvas/WelcomeScreen/WelcomeTitle"})], PALETTE["accent"], 48,
               extra=[node("Label", [rect((0, 0), (520, 120)), text("CLICK TO START", 48, bold=True),
                                     {"type": "PointerHint", "mouseText": "CLICK TO START",
                                      "touchText": "TAP TO START"}])]),
    ], active=True, color=PALETTE["bg"])
    return starter, welcome


def main_menu():
    """One column on the left: the car on its turntable stays in view on the right, and up
    and down step through every control in order."""
    x, w = -560, 560
    rows = [  # (name, caption, calls, colour, icon, height)
        ("PlayBtn", "PLAY", [call("Play")], PALETTE["green"], "Play", 150),
        ("GarageBtn", "GARAGE", [call("Garage")], PALETTE["accent2"], "Car", 96),
        ("SettingsBtn", "SETTINGS", [call("ShowObject", {"object": "Canvas/SettingsPanel"})], PALETTE["card"],
         "Settings", 96),
        ("DailyRewardsBtn", "DAILY", [call("OpenDailyRewards")], "#7B2CBFFF", "Trophy", 96),
        ("FreeCashBtn", "FREE CASH", [call("GiveFreeCash"), call("ShowAdPlay")], "#FB8500FF", "Video", 96),
        ("MoreGamesBtn", "MORE GAMES",
         [call("MoreGames", "https://example.org/curbside/more-games"), call("CustomAnalytics", "More Games Clicked")],
         PALETTE["card"], "Cart", 96),
        ("QuitBtn", "QUIT", [call("ShowObject", {"object": "Canvas/QuitConfirm"})], PALETTE["danger"], "Cross", 96),
    ]
    buttons, top, gap = [], 400, 26
    for name, caption, calls, color, icon, h in rows:
        buttons.append(button(name, caption, (x, top - h / 2), (w, h), calls, color, 64 if h > 100 else 38, icon=icon))
        top -= h + gap
    return panel("MenuPanel", [
        node("TopBar", [rect((0, -60), (1920, 120), (0.5, 1)), image("#0B1226AA", "", False)], [
            label("Logo", "CURBSIDE", (-700, 0), (420, 100), 56, bold=True),
            coin_balance((-200, 0), (1, 0.5)),
        ]),
    ] + buttons, active=False, color="#00000000")


def quit_confirm():
    """Quitting is one press away on the main menu (and on Escape there): ask first."""
    return panel("QuitConfirm", [
        node("Window", [rect((0, 0), (900, 440)), image(PALETTE["panel"], "Panel")], [
            label("Question", "Leave Curbside?", (0, 110), (800, 100), 60, bold=True),
            label("Sub", "Your progress is saved.", (0, 20), (800, 60), 36, color=PALETTE["muted"]),
            button("NoBtn", "STAY", (-200, -120), (320, 110), [call("HideObject", {"object": "Canvas/QuitConfirm"})],
                   PALETTE["green"], 44),
            button("YesBtn", "QUIT", (200, -120), (320, 110), [call("ShowQuitAds"), call("Quit")], PALETTE["danger"], 44),
        ]),
    ])


# The rows of the keys-and-gamepad list, one per action of the input layer's table (the game
# copies or hides rows when its table has more or fewer).
CONTROL_ROWS = 15
ROW_H = 84


def volume_row(name, caption, y, op):
    """A volume slider for the mouse, with - and + for the keyboard and pad."""
    w = "Canvas/SettingsPanel/Window/"
    target = dict(target="Canvas/SettingsPanel/Window", typ="DesktopSettingsPanel")
    return [
        label(name + "Label", caption, (-580, y), (300, 80), 44, bold=True),
        button(name + "Down", "-", (-340, y), (90, 90), [call("Step" + op, -1, **target)], PALETTE["card"], 56),
        node(name + "Bar", [rect((-40, y), (420, 36)), image("#0B1226FF", "UISprite"),
                            {"type": "Scrollbar", "value": 1.0, "size": 0.12, "numberOfSteps": 21, "jumpToPress": True,
                             "direction": "LeftToRight", "navigation": "None",
                             "handleRect": w + name + "Bar/Handle", "fillRect": w + name + "Bar/Fill",
                             "onValueChanged": [call("Set" + op, **target)]}],
             # The level as a filled part of the track, up to the knob.
             [node("Fill", [rect((0, 0), (0, 20)), image(PALETTE["accent"][:7] + "99", "UISprite", False)]),
              node("Handle", [rect((0, 0), (50, 60)), image(PALETTE["accent"], "ButtonRounded", False)])]),
        button(name + "Up", "+", (260, y), (90, 90), [call("Step" + op, 1, **target)], PALETTE["card"], 56),
        label(name + "Value", "100%", (410, y), (170, 80), 40),
    ]


def settings():
    def control(name, sprite_base, x, caption, arg):
        return node(name, [rect((x, -150), (170, 170)), image("#FFFFFFFF", sprite_base + "Normal"),
                           {"type": "Button", "onClick": [call("ControlsSetting", arg)]}],
                    [label("Caption", caption, (0, -115), (260, 56), 32)])
    w = "Canvas/SettingsPanel/Window/"
    return panel("SettingsPanel", [
        node("Window", [rect((0, 0), (1640, 1000)), image(PALETTE["panel"], "Panel"),
                        {"type": "QualitySelector",
                         "options": [w + q for q in ("low", "medium", "high")]},
                        {"type": "DesktopSettingsPanel", "musicBar": w + "MusicBar", "effectsBar": w + "EffectsBar",
                         "musicText": w + "MusicValue", "effectsText": w + "EffectsValue",
                         "fullscreenText": w + "FullscreenBtn/Label",
                         "powerSavingText": w + "PowerSavingBtn/Label"}], [
            title("SETTINGS", 420, 64),
            label("SoundLabel", "Sound", (-580, 300), (300, 80), 44, bold=True),
            button("SoundOnBtn", "ON", (-300, 300), (200, 100), [call("SoundSetting", 0)], PALETTE["green"], 40,
                   extra=[node("SoundOnTick", [rect((80, 40), (60, 60)), image(PALETTE["text"], "Tick", False)])]),
            button("SoundOffBtn", "OFF", (-60, 300), (200, 100), [call("SoundSetting", 1)], PALETTE["danger"], 40,
                   extra=[node("SoundOffTick", [rect((80, 40), (60, 60)), image(PALETTE["text"], "Tick", False)],
                               active=False)]),
            label("FullscreenLabel", "Fullscreen", (330, 300), (280, 80), 40, bold=True),
            button("FullscreenBtn", "OFF", (600, 300), (180, 100),
                   [call("ToggleFullscreen", target="Canvas/SettingsPanel/Window", typ="DesktopSettingsPanel")],
                   PALETTE["card"], 40),
            *volume_row("Music", "Music", 180, "Music"),
            *volume_row("Effects", "Effects", 70, "Effects"),
            label("ControlsLabel", "Steering on screen", (-330, -30), (700, 60), 40, bold=True),
            control("Steering", "CtrlSteering", -580, "Steering", "Steering"),
            control("Tilt", "CtrlTilt", -330, "Tilt", "Tilt"),
            control("Buttons", "CtrlButtons", -80, "Arrows", "Buttons"),
            button("KeysBtn", "KEYS & GAMEPAD", (450, -150), (460, 120),
                   [call("ShowObject", {"object": "Canvas/ControlsPanel"})], PALETTE["accent2"], 38),
            label("GraphicsLabel", "Graphics", (-580, -390), (300, 70), 40, bold=True),
            *[button(level, level.upper(), (x, -390), (200, 90),
                     [call("Choose", level, target="Canvas/SettingsPanel/Window", typ="QualitySelector")],
                     PALETTE["card"], 34)
              for level, x in (("low", -330), ("medium", -110), ("high", 110))],
            # The window loop's rest when the game is left alone (on by default).
            label("PowerSavingLabel", "Power saving", (400, -390), (300, 70), 38, bold=True),
            button("PowerSavingBtn", "ON", (640, -390), (160, 90),
                   [call("TogglePowerSaving", target="Canvas/SettingsPanel/Window", typ="DesktopSettingsPanel")],
                   PALETTE["card"], 38),
            icon_button("CloseBtn", "Cross", (740, 420), (100, 100), [call("HideObject", {"object": "Canvas/SettingsPanel"})],
                        PALETTE["danger"]),
        ]),
    ])


def controls_panel():
    """Every control with its two keys and its gamepad button; press a cell, then the new key."""
    p = "Canvas/ControlsPanel/"
    content = p + "Scroll/Viewport/Content"
    cols = [("Label", -560, 440), ("Key0", -90, 280), ("Key1", 220, 280), ("Pad", 560, 360)]

    def row(i):
        children = [node("Label", [rect((cols[0][1], 0), (cols[0][2], ROW_H - 14)),
                                   text("", 36, align="MiddleLeft")])]
        for name, x, w in cols[1:]:
            children.append(node(name, [rect((x, 0), (w, ROW_H - 14)), image(PALETTE["card"], "ButtonRounded"),
                                        {"type": "Button", "onClick": []}],
                                 [node("Label", [rect((0, 0), (w - 16, ROW_H - 14)), text("", 32, bold=True)])]))
        return node("Row" + str(i), [rect((0, -ROW_H * (i + 0.5)), (1560, ROW_H), (0.5, 1))], children)

    head = [label("Head" + n, t, (x, 330), (w, 60), 34, bold=True, color=PALETTE["muted"],
                  **({"align": "MiddleLeft"} if n == "Label" else {}))
            for (n, x, w), t in zip(cols, ("Action", "Key", "Other key", "Gamepad"))]
    return panel("ControlsPanel", [
        title("KEYS AND GAMEPAD", 440, 64),
        *head,
        node("Scroll", [rect((0, -10), (1600, 620)), image("#FFFFFF10", "Panel", True),
                        {"type": "ScrollRect", "content": content, "viewport": p + "Scroll/Viewport",
                         "horizontal": False, "vertical": True, "verticalScrollbar": p + "Scrollbar"}],
             [node("Viewport", [stretch()],
                   [node("Content", [rect((0, 0), (1600, ROW_H * CONTROL_ROWS), (0.5, 1), (0.5, 1), (0.5, 1))],
                         [row(i) for i in range(CONTROL_ROWS)])])]),
        # Half the controls are below the fold: the bar says so, and can be dragged.
        node("Scrollbar", [rect((830, -10), (24, 620)), image("#FFFFFF33", "UISprite"),
                           {"type": "Scrollbar", "value": 1.0, "size": 620.0 / (ROW_H * CONTROL_ROWS),
                            "direction": "BottomToTop", "navigation": "None", "handleRect": p + "Scrollbar/Handle"}],
             [node("Handle", [rect((0, 0), (24, 300)), image(PALETTE["accent"], "UISprite", False)])]),
        pointer_hint("Hint", "Click a control, then press the new key or gamepad button.",
                     "Tap a control, then press the new key or gamepad button.", (0, -350), (1600, 50), 32,
                     color=PALETTE["muted"]),
        label("Notice", "", (0, -400), (1600, 50), 34, bold=True, color=PALETTE["accent"]),
        button("ResetBtn", "RESET TO DEFAULTS", (0, -478), (560, 90),
               [call("ResetToDefaults", target="Canvas/ControlsPanel", typ="KeyBindingsPanel")], PALETTE["danger"], 38),
        back("Canvas/ControlsPanel"),
    ], color=PALETTE["cover"], comps=[{"type": "KeyBindingsPanel", "content": content, "notice": p + "Notice",
                                       "rowHeight": ROW_H}])


def mode_selection():
    cards = []
    w, gap = 420, 40
    for i, (caption, arg, color, icon) in enumerate(MODES):
        x = 40 + i * (w + gap) + w / 2
        cards.append(node("Mode" + str(i), [rect((x, 0), (w, 560), (0, 0.5)), image(color, "Panel"),
                                            {"type": "Button", "onClick": [call("SelectMode", arg)]}], [
            node("Badge", [rect((0, 90), (220, 220)), image("#FFFFFF33", "Circle", False)],
                 [node("Icon", [rect((0, 0), (150, 150)), image("#FFFFFFFF", icon, False)])]),
            label("Name", caption, (0, -110), (w - 30, 120), 44, bold=True),
            label("Levels", "Endless" if arg == "Zigzag" else ("10 levels" if arg == "DS" else "20 levels"),
                  (0, -210), (w, 60), 32, color="#FFFFFFCC"),
        ]))
    content_w = 40 + len(MODES) * (w + gap)
    view = "Canvas/ModeSelection/ModeScroll/Viewport"
    return panel("ModeSelection", [
        title("SELECT MODE"),
        node("ModeScroll", [rect((0, -40), (1800, 640)), image("#00000001", "", True),
                            {"type": "ScrollRect", "content": view + "/Content", "viewport": view, "horizontal": True,
                             "vertical": False, "horizontalScrollbar": "Canvas/ModeSelection/ModeScrollbar"}],
             [node("Viewport", [stretch()],
                   [node("Content", [rect((0, 0), (content_w, 600), (0, 0.5), (0, 0.5))], cards)])]),
        node("ModeScrollbar", [rect((0, -400), (1200, 24)), image("#FFFFFF33", "UISprite"),
                               {"type": "Scrollbar", "value": 0.0, "size": 0.55, "direction": "LeftToRight",
                                "navigation": "None", "handleRect": "Canvas/ModeSelection/ModeScrollbar/Handle"}],
             [node("Handle", [rect((0, 0), (600, 24)), image(PALETTE["accent"], "UISprite", False)])]),
        node("ModeSelectionInfo", [rect((0, -470), (1100, 80)), image("#000000CC", "UISprite", False),
                                   {"type": "UIAnimator", "isLoop": True, "scaleTime": 0.6, "delay": 0.2}],
             [node("Hand", [rect((-480, 0), (64, 64)), image(PALETTE["text"], "Hand", False)]),
              pointer_hint("Text", "Drag or scroll the wheel to see every mode", "Swipe sideways to see every mode",
                           (30, 0), (900, 70), 36)], active=False),
        back("Canvas/ModeSelection"),
    ], color=PALETTE["cover"])


def level_list(name, count, columns, prefix_field):
    """A grid of level buttons; returns (panel node, lists for MainMenuUpdated)."""
    base = "Canvas/" + name + "/Scroll/Viewport/Content/"
    btns, locks, tags, highs = [], [], [], []
    cell, gap = 200, 36
    rows = (count + columns - 1) // columns
    items = []
    for i in range(count):
        r, c = divmod(i, columns)
        x = 60 + c * (cell + gap) + cell / 2
        y = -(40 + r * (cell + gap + 20) + cell / 2)
        lv = "Level" + str(i)
        # The number is text over a plain badge: crisp at any size, in the menu's own font.
        items.append(node(lv, [rect((x, y), (cell, cell), (0, 1)), image("#2F6FDBFF", "ButtonRounded", imageType="Sliced"),
                               {"type": "Button", "onClick": [call("SelectLevel", i)]}], [
            label("Number", str(i + 1), (0, 12), (cell, cell - 40), 84, bold=True),
            node("Highlighter", [rect((0, 0), (cell + 30, cell + 30)), image(PALETTE["accent"], "Ring", False),
                                 {"type": "UIAnimator", "isLoop": True, "scaleTime": 0.5, "delay": 0.1}], active=False),
            node("Completed", [rect((70, 70), (70, 70)), image(PALETTE["green"], "Circle", False)],
                 [node("Tick", [rect((0, 0), (46, 46)), image(PALETTE["text"], "Tick", False)])], active=False),
            # The shade has the badge's own corners, and the padlock sits low so the number
            # stays readable on a locked level.
            # Pressing a locked level says why nothing happens.
            node("Lock", [rect((0, 0), (cell, cell)), image(PALETTE["lock"], "LevelShade", True),
                          # Arrows skip locked levels, and a press leaves no selection outline
                          # on one: only the notice answers it.
                          {"type": "Button", "navigation": "None", "targetGraphic": base + lv + "/Lock",
                           "colors": {"normalColor": "#FFFFFFFF", "highlightedColor": "#FFFFFFFF",
                                      "pressedColor": "#C8C8C8FF", "selectedColor": "#FFFFFFFF",
                                      "disabledColor": "#FFFFFFFF"},
                           "onClick": [call("Show", "Locked: finish the level before it first",
                                            target=NOTICE, typ="MenuNotice")]}],
                 [node("Icon", [rect((0, -62), (60, 60)), image(PALETTE["text"], "Lock", False)])]),
        ]))
        btns.append(base + lv)
        locks.append(base + lv + "/Lock")
        tags.append(base + lv + "/Completed")
        highs.append(base + lv + "/Highlighter")
    content_w = 60 + columns * (cell + gap)
    content_h = 40 + rows * (cell + gap + 20)
    play = "Canvas/" + name + "/PlayBtn"
    view = "Canvas/" + name + "/Scroll/Viewport"
    panel_node = panel(name, [
        title("DRIVING SCHOOL" if count == 10 else "SELECT LEVEL"),
        node("Scroll", [rect((0, 20), (min(1700, content_w), content_h)), image("#FFFFFF10", "Panel", True),
                        {"type": "ScrollRect", "content": view + "/Content", "viewport": view, "horizontal": True,
                         "vertical": False, "horizontalScrollbar": "Canvas/" + name + "/Scrollbar"}],
             [node("Viewport", [stretch()],
                   [node("Content", [rect((0, 0), (content_w, content_h), (0, 1), (0, 1), (0, 1))], items)])]),
        # A list that fits needs no bar; the bar stays (hidden) for the scroll hint to drive.
        node("Scrollbar", [rect((0, 20 - content_h / 2 - 40), (1200, 24)), image("#FFFFFF33", "UISprite"),
                           {"type": "Scrollbar", "value": 0.0, "size": min(1.0, 1700.0 / content_w),
                            "direction": "LeftToRight", "navigation": "None",
                            "handleRect": "Canvas/" + name + "/Scrollbar/Handle"}],
             [node("Handle", [rect((0, 0), (400, 24)), image(PALETTE["accent"], "UISprite", False)])],
             active=content_w > 1700),
        # Above the small banner along the bottom once a level has been played.
        button("PlayBtn", "PLAY", (0, -380), (420, 120),
               [call("ShowObject", {"object": "Canvas/LoadingPanel"}), call("LoadScene")], PALETTE["green"], 56,
               icon="Play", active=False),
        back("Canvas/" + name, [call("HideObject", {"object": play})]),
    ], color=PALETTE["cover"])
    return panel_node, {"btns": btns, "locks": locks, "tags": tags, "highs": highs, "play": play}


def garage():
    # Left and right on SELECT or BUY change the car, as the on-screen arrows do; otherwise a
    # keyboard player pressing Right for the next car lands on the free-cash video button.
    car_keys = {"type": "ArrowKeyCalls", "onLeft": [call("ChangeVehicle", "left")],
                "onRight": [call("ChangeVehicle", "right")]}
    select_btn = button("SelectBtn", "SELECT", (0, 185), (420, 120), [call("BackFromGarage")], PALETTE["green"], 52,
                        anchor=(0.5, 0))
    buy_btn = button("BuyBtn", "", (0, 185), (460, 120), [call("BuyVehicle")], PALETTE["accent"], 52, anchor=(0.5, 0),
                     active=False, extra=[
                         node("Icon", [rect((-150, 0), (70, 70)), image("#FFFFFFFF", "Coin", False)]),
                         node("Price", [rect((40, 0), (300, 100)), text("1000", 52, bold=True)])])
    for b in (select_btn, buy_btn):
        b["components"].append(dict(car_keys))
    return panel("GaragePanel", [
        node("DragSurface", [stretch(), image("#00000001", "", True),
                             {"type": "GarageCamRotator", "rotator": "GarageCamPivot/GarageCam",
                              "turnLeftKey": "q", "turnRightKey": "e", "turnLeftPad": "lb", "turnRightPad": "rb"}]),
        node("TopBar", [rect((0, -60), (1920, 120), (0.5, 1)), image("#0B1226CC", "", False)], [
            label("Title", "GARAGE", (0, 0), (600, 100), 60, bold=True),
            # Written by the menu itself (purchases, free cash), as the garage always has.
            coin_balance((-200, 0), (1, 0.5), follow=False),
        ]),
        # Under the top bar, clear of the car on its turntable, on a dark pill so it reads
        # against the wall whichever way the camera is turned.
        node("CarInfo", [rect((0, -330), (1100, 150), (0.5, 1)), image("#0B1226B0", "UISprite", False),
                         {"type": "GarageCarInfo", "nameText": "Canvas/GaragePanel/CarInfo/Name",
                          "figuresText": "Canvas/GaragePanel/CarInfo/Figures"}], [
            label("Name", "", (0, 30), (1200, 80), 60, bold=True),
            label("Figures", "", (0, -35), (1200, 50), 34, color=PALETTE["muted"])]),
        icon_button("LeftBtn", "ArrowLeft", (160, 0), (150, 150), [call("ChangeVehicle", "left")], PALETTE["card"], (0, 0.5)),
        icon_button("RightBtn", "ArrowRight", (-160, 0), (150, 150), [call("ChangeVehicle", "right")], PALETTE["card"], (1, 0.5)),
        # High enough that the small banner along the bottom (100 units tall) covers no part
        # of the select or buy button.
        select_btn,
        buy_btn,
        icon_button("FreeCashBtn", "Video", (-120, 185), (120, 120), [call("GiveFreeCash"), call("ShowAdPlay")],
                    "#FB8500FF", (1, 0)),
        node("Info360", [rect((0, -190), (900, 90), (0.5, 1)), image("#000000CC", "UISprite", False),
                         {"type": "UIAnimator", "isLoop": True, "scaleTime": 0.6, "delay": 0.2}],
             [node("Hand", [rect((-390, 0), (64, 64)), image(PALETTE["text"], "Hand", False)]),
              pointer_hint("Text", "Drag, or hold Q / E, to look around 360", "Swipe to look around 360",
                           (30, 0), (760, 80), 36)], active=False),
        back("Canvas/GaragePanel", [call("BackFromGarage")]),
    ], color="#00000000")


def daily_rewards():
    days, claimed, today = [], [], []
    for i in range(7):
        x = -540 + i * 180
        days.append(node("Day" + str(i), [rect((x, 20), (160, 220)), image(PALETTE["card"], "Panel", False)], [
            label("Day", "Day " + str(i + 1), (0, 75), (160, 50), 30, bold=True),
            node("Gift", [rect((0, 0), (90, 90)), image("#FFFFFFFF", "Star" if i < 6 else "Trophy", False)]),
            node("Today", [rect((0, 0), (176, 236)), image(PALETTE["accent"], "Frame", False)], active=False),
            node("Claimed", [rect((0, -70), (60, 60)), image(PALETTE["green"], "Tick", False)], active=False),
        ]))
        base = "Canvas/DailyRewards/Panel/Window/Day" + str(i)
        claimed.append(base + "/Claimed")
        today.append(base + "/Today")
    comp = {"type": "DailyRewards", "claimedMarks": claimed, "todayMarks": today,
            "claimButton": "Canvas/DailyRewards/Panel/Window/ClaimBtn",
            "statusText": "Canvas/DailyRewards/Panel/Window/Status"}
    return node("DailyRewards", [stretch(), comp], [
        panel("Panel", [node("Window", [rect((0, 0), (1400, 760)), image(PALETTE["panel"], "Panel")], [
            title("DAILY REWARDS", 300, 64), *days,
            label("Status", "", (0, -170), (1200, 60), 38, color=PALETTE["muted"]),
            button("ClaimBtn", "CLAIM", (0, -280), (360, 110), [call("Claim", target="Canvas/DailyRewards", typ="DailyRewards")],
                   PALETTE["green"], 48),
            icon_button("CloseBtn", "Cross", (650, 330), (100, 100),
                        [call("Close", target="Canvas/DailyRewards", typ="DailyRewards")], PALETTE["danger"]),
        ])]),
    ], tag="DailyRewards")


def notice():
    """The short "locked" / "not enough coins" message; it takes no presses."""
    return node("Notice", [stretch(), {"type": "MenuNotice", "box": NOTICE + "/Box", "message": NOTICE + "/Box/Text",
                                       "sound": "Menu/OneShots", "clip": "beep", "duration": 1.5}], [
        node("Box", [rect((0, -300), (1000, 110)), image("#B3202CFF", "ButtonRounded", False)],
             [node("Text", [rect((0, 0), (960, 100)), text("", 44, bold=True, raycastTarget=False)])],
             active=False)])


def fader():
    return node("ScreenFader", [stretch(), image("#00000000", "", False),
                                {"type": "Animation", "playAutomatically": False, "clip": "ScreenFaderAnim", "clips": [
                                    {"name": "ScreenFaderAnim", "length": 1.0, "tracks": [
                                        {"path": "", "property": "color",
                                         "keys": [[0, 0, 0, 0, 0], [0.5, 0, 0, 0, 1], [1, 0, 0, 0, 0]]}]}]}],
                active=True)


def menu_scene():
    generic, g = level_list("LevelSelectionGeneric", 20, 10, "generic")
    ds, d = level_list("LevelSelectionDS", 10, 5, "DS")
    starter, welcome = starter_and_welcome()
    canvas = node("Canvas", [{"type": "Canvas", "expand": True}], [
        main_menu(), settings(), controls_panel(), mode_selection(), generic, ds, garage(), starter, welcome,
        daily_rewards(),
        quit_confirm(), notice(),
        loading_overlay("LoadingPanel", "LOADING", False),
        node("AdLoading", [stretch(), image("#000000B0", "", True)], [
            node("Card", [rect((0, 0), (760, 300)), image(PALETTE["panel"], "Panel", False)], [
                node("Tyre", [rect((0, 50), (120, 120)), image("#222222FF", "Ring", False),
                              {"type": "RotateLoadingTyre", "speed": -240.0}],
                     [node("Hub", [rect((0, 0), (54, 54)), image("#9AA5B1FF", "Circle", False)]),
                      node("Spoke", [rect((0, 0), (100, 10)), image("#9AA5B1FF", "", False)])]),
                label("Text", "Ad loading...", (0, -80), (700, 90), 52, bold=True)])], active=False),
        loading_overlay("LaunchingLoading", "CURBSIDE", True),
        fader(),
    ])
    C = "Canvas/"
    menu = {"type": "MainMenuUpdated",
            "launchingLoading": C + "LaunchingLoading", "welcomeScreen": C + "WelcomeScreen",
            "welcomeAnimation": C + "WelcomeScreen/WelcomeTitle", "starterPanel": C + "StarterPanel",
            "driveBtn": C + "StarterPanel/DriveBtn", "welcomeBtn": C + "WelcomeScreen/WelcomeBtn", "gameLogo": C + "StarterPanel/GameLogo",
            "gameName": C + "StarterPanel/GameName", "menuPanel": C + "MenuPanel",
            "screenFaderAnim": C + "ScreenFader", "menuMusic": "Menu/MenuMusic", "onePlayShotter": "Menu/OneShots",
            "menuStarterClip": "whoosh",
            "soundOnTick": C + "SettingsPanel/Window/SoundOnBtn/SoundOnTick",
            "soundOffTick": C + "SettingsPanel/Window/SoundOffBtn/SoundOffTick",
            "steering": C + "SettingsPanel/Window/Steering", "tilt": C + "SettingsPanel/Window/Tilt",
            "buttons": C + "SettingsPanel/Window/Buttons",
            "steeringSprites": ["CtrlSteeringNormal", "CtrlSteeringOn"], "tiltSprites": ["CtrlTiltNormal", "CtrlTiltOn"],
            "buttonsSprites": ["CtrlButtonsNormal", "CtrlButtonsOn"],
            "garagePanel": C + "GaragePanel", "modeSelectionPanel": C + "ModeSelection",
            "levelSelectionGeneric": C + "LevelSelectionGeneric", "levelSelectionDS": C + "LevelSelectionDS",
            "loadingPanel": C + "LoadingPanel", "adLoading": C + "AdLoading",
            "menuCam": "MenuCamPivot/MenuCam", "garageCam": "GarageCamPivot/GarageCam",
            "garagePosResetter": "GarageCamPivot/GaragePosResetter",
            "Info360ModeSelection": C + "ModeSelection/ModeSelectionInfo", "Info360": C + "GaragePanel/Info360",
            "modeScrollbar": C + "ModeSelection/ModeScrollbar",
            "levelGenericScrollbar": C + "LevelSelectionGeneric/Scrollbar",
            "levelDSScrollbar": C + "LevelSelectionDS/Scrollbar",
            "levelLocksGeneric": g["locks"], "levelBtns": g["btns"], "levelCompletedTag": g["tags"],
            "highlitersGeneric": g["highs"], "levelSelectBtn": g["play"],
            "levelGenericTitle": C + "LevelSelectionGeneric/Title",
            "levelLocksDS": d["locks"], "levelBtnsDS": d["btns"], "levelCompletedTagDS": d["tags"],
            "highlitersDS": d["highs"], "levelSelectBtnDS": d["play"],
            "vehicles": ["Vehicles/" + v[0] for v in VEHICLES], "vehiclePrices": [v[2] for v in VEHICLES],
            "vehiclePrice": C + "GaragePanel/BuyBtn/Price", "leftBtn": C + "GaragePanel/LeftBtn",
            "rightBtn": C + "GaragePanel/RightBtn", "selectBtn": C + "GaragePanel/SelectBtn",
            "buyBtn": C + "GaragePanel/BuyBtn", "coinsText": C + "GaragePanel/TopBar/Coins/CoinsText",
            "carChangeSfx": "click", "carPurchasedSfx": "purchase", "wait": 0.3, "notice": NOTICE}
    objects = world() + [
        {"name": "Menu", "components": [menu, navigator()], "children": [
            {"name": "MenuMusic", "components": [{"type": "AudioSource", "clip": "menu_music", "loop": True,
                                                  "volume": 0.6, "playOnAwake": True, "enabled": False}]},
            {"name": "OneShots", "components": [{"type": "AudioSource", "playOnAwake": False}]}]},
        {"name": "AdmobAdsManager", "components": [{"type": "AdmobAdsManager"}]},
        {"name": "AnalyticsHandler", "components": [{"type": "AnalyticsHandler"}]},
        canvas,
    ]
    wire_focus(canvas, "")
    return {"objects": objects}


def nav(panel_path, first=(), back=None, follow=()):
    n = {"panel": panel_path, "first": list(first), "follow": list(follow)}
    if back:
        n["back"] = back
    return n


def navigator():
    """Keyboard and gamepad: the menu's panels back to front, as the canvas draws them."""
    C = "Canvas/"

    def levels(name, count):
        base = C + name + "/Scroll/Viewport/Content/Level"
        return nav(C + name, [base + str(i) + "/Highlighter" for i in range(count)] + [base + "0"],
                   C + name + "/BackBtn", [C + name + "/PlayBtn"])
    panels = [
        nav(C + "MenuPanel", [C + "MenuPanel/PlayBtn"], C + "MenuPanel/QuitBtn"),
        nav(C + "SettingsPanel", [C + "SettingsPanel/Window/SoundOnBtn"], C + "SettingsPanel/Window/CloseBtn"),
        nav(C + "ControlsPanel", [C + "ControlsPanel/Scroll/Viewport/Content/Row0/Key0"], C + "ControlsPanel/BackBtn"),
        nav(C + "ModeSelection", [C + "ModeSelection/ModeScroll/Viewport/Content/Mode0"], C + "ModeSelection/BackBtn"),
        levels("LevelSelectionGeneric", 20),
        levels("LevelSelectionDS", 10),
        nav(C + "GaragePanel", [C + "GaragePanel/SelectBtn", C + "GaragePanel/BuyBtn"], C + "GaragePanel/BackBtn"),
        nav(C + "StarterPanel", [C + "StarterPanel/DriveBtn"]),
        nav(C + "WelcomeScreen", [C + "WelcomeScreen/WelcomeBtn"]),
        nav(C + "DailyRewards/Panel", [C + "DailyRewards/Panel/Window/ClaimBtn", C + "DailyRewards/Panel/Window/CloseBtn"],
            C + "DailyRewards/Panel/Window/CloseBtn"),
        nav(C + "QuitConfirm", [C + "QuitConfirm/Window/NoBtn"], C + "QuitConfirm/Window/NoBtn"),
        # While these cover the screen nothing behind them takes a press.
        nav(C + "LoadingPanel"), nav(C + "AdLoading"), nav(C + "LaunchingLoading"),
    ]
    return {"type": "MenuNavigator", "panels": panels}


def wire_focus(n, parent_path):
    """Gives every button without a target graphic a selection outline as its last child."""
    path = (parent_path + "/" if parent_path else "") + n["name"]
    comps = n.get("components", [])
    btn = next((c for c in comps if c["type"] == "Button"), None)
    for child in n.get("children", []):
        wire_focus(child, path)
    if btn is None or "targetGraphic" in btn:
        return
    rt = next(c for c in comps if c["type"] == "RectTransform")
    w, h = rt["sizeDelta"]
    round_btn = any(c["type"] == "Image" and c.get("sprite") == "Circle" for c in comps)
    outline = image(PALETTE["focus"], "Ring" if round_btn else "Frame", False)
    n.setdefault("children", []).append(node("Focus", [rect((0, 0), (w + 24, h + 24)), outline]))
    btn["targetGraphic"] = path + "/Focus"
    btn["colors"] = dict(FOCUS_COLORS)


def stand_in_scene(scene):
    C = "Canvas/"
    canvas = node("Canvas", [{"type": "Canvas", "expand": True}], [
        node("Background", [stretch(), image(PALETTE["bg"], "", False)]),
        label("Scene", scene, (0, 380), (1600, 100), 64, bold=True),
        node("Mode", [rect((0, 200), (1600, 100)), text("", 56)]),
        node("Level", [rect((0, 90), (1600, 80)), text("", 44, color=PALETTE["muted"])]),
        node("Result", [rect((0, -20), (1600, 80)), text("", 44, color=PALETTE["accent"])]),
        button("WinBtn", "WIN LEVEL", (-330, -240), (400, 120), [call("CompleteLevel", target="StandIn", typ="GameplayStandIn")],
               PALETTE["green"], 44),
        button("NextBtn", "NEXT", (120, -240), (300, 120), [call("NextLevel", target="StandIn", typ="GameplayStandIn")],
               PALETTE["accent2"], 44, icon="Next"),
        button("HomeBtn", "HOME", (500, -240), (300, 120), [call("Home", target="StandIn", typ="GameplayStandIn")],
               PALETTE["card"], 44, icon="Home"),
    ])
    return {"objects": [
        {"name": "Camera", "position": [0, 3, -10], "components": [
            {"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": "#14213DFF"}]},
        {"name": "StandIn", "components": [{"type": "GameplayStandIn", "modeText": C + "Mode", "levelText": C + "Level",
                                            "resultText": C + "Result"},
                                           {"type": "MenuNavigator", "panels": [
                                               nav("Canvas", [C + "WinBtn"], C + "HomeBtn")]}]},
        {"name": "AdmobAdsManager", "components": [{"type": "AdmobAdsManager"}]},
        wire_focus(canvas, "") or canvas,
    ]}


def out_dir():
    """assets/scenes, or the folder after --out (tools/regenerate_scenes.py --check uses one)."""
    if "--out" in sys.argv:
        return sys.argv[sys.argv.index("--out") + 1]
    return SCENES


def write(name, doc):
    path = os.path.join(out_dir(), name + ".json")
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    print("wrote", path)


if __name__ == "__main__":
    # The driving scene (tools/parking), "Drawline Parking" (tools/drawline) and the test track
    # (tools/testtrack) have their own generators; the Escape and Zigzag scenes are kept by hand.
    write("Menu", menu_scene())
