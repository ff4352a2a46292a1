#!/usr/bin/python3
"""Renders DXF drawings to PNG images for looking at them.

Usage: /usr/bin/python3 tools/render-drawing.py drawing.dxf [more.dxf ...]
Writes drawing.png beside each file (PNGs stay out of git). Needs Debian's
python3-ezdxf and python3-matplotlib (tools/install-deps.sh).
"""
import sys

import ezdxf
import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
from ezdxf.addons.drawing import Frontend, RenderContext  # noqa: E402
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend  # noqa: E402


def render(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    fig = plt.figure(figsize=(16, 12))
    ax = fig.add_axes([0, 0, 1, 1])
    ctx = RenderContext(doc)
    Frontend(ctx, MatplotlibBackend(ax)).draw_layout(doc.modelspace(), finalize=True)
    out = path.rsplit(".", 1)[0] + ".png"
    fig.savefig(out, dpi=100, facecolor="white")
    plt.close(fig)
    print(out, "audit errors:", len(auditor.errors))
    return len(auditor.errors)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        print(__doc__)
        sys.exit(2)
    sys.exit(1 if sum(render(p) for p in sys.argv[1:]) else 0)
