"""The binding draws the bytes the library draws: the example scenes drawn
through Canvas methods equal veltrane-draw's images of them."""
import subprocess

import pytest

import veltrane
from scene_reader import draw_scene


@pytest.mark.parametrize("scene", ["hello", "showcase"])
def test_example_scene_bytes_equal_the_tool(scene, root, draw_tool, tmp_path):
    path = root / "examples" / f"{scene}.scene"
    out = tmp_path / f"{scene}.bmp"
    subprocess.run([draw_tool, str(path), "-o", str(out)], check=True)
    canvas = draw_scene(path.read_text(encoding="utf-8"))
    assert canvas.bmp() == out.read_bytes()


def test_readme_example_matches_its_scene(draw_tool, tmp_path):
    # The README's Python example and the same calls written as a scene.
    canvas = veltrane.Canvas(240, 100)
    canvas.clear(0xF6F4EFFF)
    canvas.fill_circle(50, 50, 36, (43, 123, 185))
    canvas.fill_circle(78, 50, 36, (200, 85, 61, 128))
    canvas.draw_string("veltrane_default", "Grüße, café → €", 110, 44, 0x1E2A44FF)
    scene = tmp_path / "readme.scene"
    scene.write_text("canvas 240 100\nclear #F6F4EF\nfill_circle 50 50 36 #2B7BB9\n"
                     "fill_circle 78 50 36 #C8553D80\n"
                     'text veltrane_default "Grüße, café → €" 110 44 #1E2A44\n', encoding="utf-8")
    out = tmp_path / "readme.bmp"
    subprocess.run([draw_tool, str(scene), "-o", str(out)], check=True)
    assert canvas.bmp() == out.read_bytes()
