"""Ground pieces the driving-scene generators share, so every lot and track reads the same
at speed: grass tiles, grass tufts, an asphalt lot with its edge line and striped kerbs, and the
HUD tell-tales (indicators, lights, engine).

Cheap on purpose, for the software renderer: no textures (a filtered lookup on every ground
pixel cost about a third of a parking frame there); the mottled look comes from the vertex
colours of one shared "ground_mottle" mesh; the tufts are baked per patch into one mesh
(MeshScatter) and the kerbs are one shared mesh the renderer draws instanced. No extra passes.
"""

GRASS_TILE = 50      # metres; rays against very large boxes come back centimetres off
# Mown-stripe tints, every other tile; the mottle's shades (0.8 to 1) go over them.
GRASS_TINTS = ("#80BC69FF", "#77B25FFF")
ASPHALT = "#474A51FF"
TUFT_TINTS = ("#4C7A3CFF", "#567F3CFF", "#3F6E33FF")  # darker than the turf, so they read
PAINT = "#F2F2F2FF"


class Ground:
    """The shared ground pieces."""

    # ------------------------------------------------------------- surfaces

    @staticmethod
    def mottle(name, centre, size, color, y=0.002, fine=False):
        """The mottled surface: `size` (sx, sz) metres of shaded ground at height y; `fine` for a
        lot the car drives on (more, smaller flecks), plain for wide tiled ground."""
        mesh = "ground_mottle_fine" if fine else "ground_mottle"
        return {"name": name, "position": [centre[0], y, centre[1]], "scale": [size[0], 1, size[1]],
                "components": [{"type": "MeshRenderer", "mesh": mesh, "color": color,
                                "castShadows": False}]}

    @classmethod
    def grass_tiles(cls, name, spots, tint=None, y=0.0):
        """Grass tiles of GRASS_TILE metres centred on `spots` [(x, z)], alternating tint: each a
        mottled surface over a collider with no renderer of its own (a drawn box under the mottle
        would shade every grass pixel twice)."""
        tiles = []
        for x, z in spots:
            color = (tint or GRASS_TINTS)[int((x + z) // GRASS_TILE) % 2]
            tiles.append(floor("Tile_%g_%g" % (x, z), (x, z), (GRASS_TILE, GRASS_TILE), y))
            # 5 mm down, so its flecks stay under the roads laid on the grass.
            tiles.append(cls.mottle("Mottle_%g_%g" % (x, z), (x, z), (GRASS_TILE, GRASS_TILE), color, y - 0.005))
        return {"name": name, "children": tiles}

    @classmethod
    def lot(cls, name, x, size=64, tint=ASPHALT):
        """A square asphalt lot centred on (x, 0): solid ground under a mottled surface, a painted
        edge line 1.2 m in from its rim and a low red-and-white kerb along the rim (visual only:
        the walls stop cars)."""
        h = size / 2.0
        parts = [floor("Floor", (x, 0), (size, size)), cls.mottle("Lot", (x, 0), (size, size), tint, fine=True)]
        e = h - 1.2
        for i, (px, pz, sx, sz) in enumerate([(0, e, 2 * e, 0.15), (0, -e, 2 * e, 0.15),
                                              (e, 0, 0.15, 2 * e), (-e, 0, 0.15, 2 * e)]):
            parts.append(_box("Edge%d" % i, (x + px, 0.009, pz), (sx, 0.01, sz), PAINT))
        k = h - 0.15
        for i, (px, pz, yaw) in enumerate([(0, k, 0), (0, -k, 0), (k, 0, 90), (-k, 0, 90)]):
            parts.append({"name": "Kerb%d" % i, "position": [x + px, 0, pz], "rotation": [0, yaw, 0],
                          "scale": [size, 0.08, 0.3],
                          "components": [{"type": "MeshRenderer", "mesh": "kerb_stripes", "color": "#FFFFFFFF"}]})
        return {"name": name, "children": parts}

    # ------------------------------------------------------------- detail

    @staticmethod
    def tufts(name, zones, seed, per_m2=1 / 60.0, size=(0.45, 0.9), keep_out=()):
        """Grass tufts scattered over `zones` [((x0, x1), (z0, z1))], none inside a `keep_out`
        rectangle of the same form: one object a zone, whose MeshScatter bakes its tufts into one
        mesh at load (hundreds of tuft objects cost the scene walk every frame). The seed fixes
        them."""
        rect = lambda r: [r[0][0], r[0][1], r[1][0], r[1][1]]  # noqa: E731
        # One patch per zone, so the renderer can leave out the patches behind the camera.
        patches = [{"name": "%s%d" % (name, i), "components": [
            {"type": "MeshRenderer", "castShadows": False},
            {"type": "MeshScatter", "mesh": "grass_tuft", "zones": [rect(z)],
             "keepOut": [rect(k) for k in keep_out], "perSquareMetre": round(per_m2, 5),
             "width": list(size), "heightRatio": 0.8, "tints": list(TUFT_TINTS), "seed": seed + i}]}
            for i, z in enumerate(zones)]
        return {"name": name, "children": patches}


def floor(name, centre, size, top=0.0):
    """Solid ground with no renderer: 0.2 m thick, its top at `top`."""
    return {"name": name, "position": [centre[0], top - 0.1, centre[1]], "scale": [size[0], 0.2, size[1]],
            "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]}


def ring(inner, outer):
    """The four rectangles of a square ring between half-widths `inner` and `outer`, as zones."""
    return [((-outer, outer), (inner, outer)), ((-outer, outer), (-outer, -inner)),
            ((inner, outer), (-inner, inner)), ((-outer, -inner), (-inner, inner))]


def shifted(zones, dx):
    return [((a + dx, b + dx), (c, d)) for (a, b), (c, d) in zones]


def _box(name, pos, scale, color, solid=False, rotation=None):
    mr = {"type": "MeshRenderer", "mesh": "box", "color": color}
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
