"""The binding draws the bytes the library draws: the example scenes drawn
through Canvas methods equal veltrane-draw's images of them."""
import subprocess
import sys

import numpy as np
import pytest
from PIL import Image

from scene_reader import draw_scene


@pytest.mark.parametrize("scene", ["hello", "showcase"])
def test_example_scene_bytes_equal_the_tool(scene, root, draw_tool, tmp_path):
    path = root / "examples" / f"{scene}.scene"
    out = tmp_path / f"{scene}.bmp"
    subprocess.run([draw_tool, str(path), "-o", str(out)], check=True)
    canvas = draw_scene(path.read_text(encoding="utf-8"))
    assert canvas.bmp() == out.read_bytes()


def test_readme_example_matches_its_scene(root, draw_tool, tmp_path):
    # The README's example, run as it is, and the same calls as a scene.
    subprocess.run([sys.executable, str(root / "python" / "examples" / "hello.py")], check=True, cwd=tmp_path)
    picture = tmp_path / "hello.png"
    scene = tmp_path / "hello.scene"
    scene.write_text("canvas 240 100\nfill_circle 50 50 36 #2B7BB9C8\n"
                     'text ubuntu_mono_e_24pt "Grüße, 5 €" 96 36 #1E2A44\n', encoding="utf-8")
    out = tmp_path / "hello.bmp"
    subprocess.run([draw_tool, str(scene), "-o", str(out)], check=True)
    with Image.open(picture) as png, Image.open(out) as bmp:
        assert png.format == "PNG"
        assert np.array_equal(np.asarray(png.convert("RGB")), np.asarray(bmp.convert("RGB")))


def test_readme_notebook_picture_draws(root, tmp_path):
    out = tmp_path / "notebook.png"
    subprocess.run([sys.executable, str(root / "python" / "examples" / "notebook_picture.py"), str(out)],
                   check=True)
    with Image.open(out) as image:
        assert image.format == "PNG" and image.size[0] > 240 and image.size[1] > 100
