"""Ground pieces the driving-scene generators share, so every lot and track reads the same
at speed: grass tiles under one grass texture, grass tufts, a textured asphalt lot with its
edge line and striped kerbs, and the HUD tell-tales (indicators, lights, engine).

Cheap on purpose: one texture per surface kind, one tuft mesh drawn instanced (the renderer
batches equal meshes and textures whatever their colours), no extra passes. Materials are named
after their texture repeat, so pieces of the same size share one; `material_set()` lists those
a scene used and goes first in the scene so they exist before anything draws.
"""
import random

GRASS_TILE = 50      # metres; rays against very large boxes come back centimetres off
GRASS_REPEAT = 4.0   # metres of ground per repeat of the grass texture
ASPHALT_REPEAT = 8.0
KERB_REPEAT = 4.0    # one red-white-red-white run of the kerb texture
# Mown-stripe tints over the grass texture, every other tile.
GRASS_TINTS = ("#FFFFFFFF", "#E4EDD9FF")
TUFT_TINTS = ("#4C7A3CFF", "#567F3CFF", "#3F6E33FF")  # darker than the turf, so they read
PAINT = "#F2F2F2FF"


class Ground:
    """Collects the materials the pieces of one scene use."""

    def __init__(self):
        self._materials = {}

    def _material(self, kind, texture, repeat_u, repeat_v):
        name = "Ground%s_%g_%g" % (kind, repeat_u, repeat_v)
        self._materials.setdefault(name, {"name": name, "texture": texture,
                                          "textureScale": [repeat_u, repeat_v]})
        return name

    def material_set(self):
        return {"name": "GroundMaterials",
                "components": [{"type": "MaterialSet", "materials": list(self._materials.values())}]}

    # ------------------------------------------------------------- surfaces

    def grass_tiles(self, name, spots, tint=None, y=-0.1):
        """Solid grass tiles of GRASS_TILE metres centred on `spots` [(x, z)], alternating tint."""
        reps = round(GRASS_TILE / GRASS_REPEAT, 3)
        mat = self._material("Grass", "grass", reps, reps)
        tiles = []
        for x, z in spots:
            stripe = int((x + z) // GRASS_TILE) % 2
            color = tint[stripe] if tint else GRASS_TINTS[stripe]
            tiles.append(_box("Tile_%g_%g" % (x, z), (x, y, z), (GRASS_TILE, 0.2, GRASS_TILE), color,
                              material=mat, solid=True))
        return {"name": name, "children": tiles}

    def asphalt(self, name, centre, size, color="#FFFFFFFF", y=0.002):
        """A flat asphalt slab `size` (sx, sz) metres, laid over the ground."""
        mat = self._material("Asphalt", "asphalt", round(size[0] / ASPHALT_REPEAT, 3),
                             round(size[1] / ASPHALT_REPEAT, 3))
        return _box(name, (centre[0], y, centre[1]), (size[0], 0.01, size[1]), color, material=mat)

    def lot(self, name, x, size=64, tint="#FFFFFFFF"):
        """A square asphalt lot centred on (x, 0): the slab, a painted edge line 1.2 m in from
        its rim and a low red-and-white kerb along the rim (visual only: the walls stop cars)."""
        h = size / 2.0
        parts = [self.asphalt("Lot", (x, 0), (size, size), tint)]
        e = h - 1.2
        for i, (px, pz, sx, sz) in enumerate([(0, e, 2 * e, 0.15), (0, -e, 2 * e, 0.15),
                                              (e, 0, 0.15, 2 * e), (-e, 0, 0.15, 2 * e)]):
            parts.append(_box("Edge%d" % i, (x + px, 0.009, pz), (sx, 0.01, sz), PAINT))
        kerb = self._material("Kerb", "kerb", round(size / KERB_REPEAT, 3), 1)
        k = h - 0.15
        for i, (px, pz, yaw) in enumerate([(0, k, 0), (0, -k, 0), (k, 0, 90), (-k, 0, 90)]):
            parts.append(_box("Kerb%d" % i, (x + px, 0.04, pz), (size, 0.08, 0.3), "#FFFFFFFF",
                              material=kerb, rotation=(0, yaw, 0)))
        return {"name": name, "children": parts}

    # ------------------------------------------------------------- detail

    @staticmethod
    def tufts(name, zones, seed, per_m2=1 / 60.0, size=(0.45, 0.9), keep_out=()):
        """Grass tufts scattered over `zones` [((x0, x1), (z0, z1))], none inside a `keep_out`
        rectangle of the same form. A fixed seed keeps the file the same on every run."""
        rng = random.Random(seed)
        out = []
        for (x0, x1), (z0, z1) in zones:
            for _ in range(int((x1 - x0) * (z1 - z0) * per_m2)):
                x, z = round(rng.uniform(x0, x1), 2), round(rng.uniform(z0, z1), 2)
                w = round(rng.uniform(*size), 2)
                yaw = round(rng.uniform(0, 360), 1)
                tint = TUFT_TINTS[rng.randrange(len(TUFT_TINTS))]
                if any(a <= x <= b and c <= z <= d for (a, b), (c, d) in keep_out):
                    continue
                out.append({"name": "Tuft%d" % len(out), "position": [x, 0, z], "rotation": [0, yaw, 0],
                            "scale": [w, round(w * 0.8, 3), w],
                            "components": [{"type": "MeshRenderer", "mesh": "grass_tuft", "color": tint,
                                            "castShadows": False}]})
        return {"name": name, "children": out}


def ring(inner, outer):
    """The four rectangles of a square ring between half-widths `inner` and `outer`, as zones."""
    return [((-outer, outer), (inner, outer)), ((-outer, outer), (-outer, -inner)),
            ((inner, outer), (-inner, inner)), ((-outer, -inner), (-inner, inner))]


def shifted(zones, dx):
    return [((a + dx, b + dx), (c, d)) for (a, b), (c, d) in zones]


def _box(name, pos, scale, color, material=None, solid=False, rotation=None):
    mr = {"type": "MeshRenderer", "mesh": "box", "color": color}
    if material:
        mr["material"] = material
    n = {"name": name, "position": list(pos)}
    if rotation is not None:
        n["rotation"] = list(rotation)
    n["scale"] = list(scale)
    n["components"] = [mr]
    if solid:
        n["components"].append({"type": "BoxCollider", "size": [1, 1, 1]})
    return n


# ----------------------------------------------------------------- HUD tell-tales

def dashboard(path, car=None, chase_camera=None, anchor=(0, 1), origin=(90, -90)):
    """The tell-tales under `path` (the dashboard's own object path): indicator arrows either
    side, then LIGHTS and ENGINE pills; DashboardLamps colours them from `car`, or from the chase
    camera's target where the scene swaps cars."""
    d = path + "/"
    lamps = {"type": "DashboardLamps", "leftLamp": d + "Left", "rightLamp": d + "Right",
             "headLamp": d + "Lights", "engineLamp": d + "Engine"}
    if car:
        lamps["car"] = car
    if chase_camera:
        lamps["chaseCamera"] = chase_camera
    ox, oy = origin

    def rt(x, size):
        return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
                "anchoredPosition": [ox + x, oy], "sizeDelta": list(size)}

    def lamp(name, x, size, sprite, caption=None):
        n = {"name": name, "components": [rt(x, size), {"type": "Image", "sprite": sprite, "color": "#FFFFFFFF",
                                                        "raycastTarget": False}]}
        if caption:
            n["children"] = [{"name": "Label", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
                 "sizeDelta": [0, 0]},
                {"type": "Text", "text": caption, "fontSize": 30, "font": "DejaVuSans-Bold",
                 "alignment": "MiddleCenter", "color": "#FFFFFFFF"}]}]
        return n

    return {"name": path.split("/")[-1],
            "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}, lamps],
            "children": [lamp("Left", 0, (80, 80), "ArrowLeft"), lamp("Right", 100, (80, 80), "ArrowRight"),
                         lamp("Lights", 255, (170, 70), "ButtonRounded", "LIGHTS"),
                         lamp("Engine", 445, (170, 70), "ButtonRounded", "ENGINE")]}
