"""The layout the scene generators write: JSON with anything that fits on one line kept on it,
so a generated file reads like the data it holds."""
import json


def dump(o, ind=0, width=110):
    flat = json.dumps(o, separators=(", ", ": "))
    if not isinstance(o, (list, dict)) or len(flat) + ind <= width:
        return flat
    pad = " " * (ind + 1)
    if isinstance(o, list):
        return "[\n" + ",\n".join(pad + dump(v, ind + 1, width) for v in o) + "\n" + " " * ind + "]"
    return "{\n" + ",\n".join(pad + json.dumps(k) + ": " + dump(v, ind + 1, width) for k, v in o.items()) + \
        "\n" + " " * ind + "}"
