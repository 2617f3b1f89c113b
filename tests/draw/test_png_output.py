"""veltrane-draw's PNG output: decoded by Pillow, its pixels are the BMP's;
it is written as atomically as BMP; and a build without libpng says so
and writes nothing. VELTRANE_DRAW and VELTRANE_DRAW_WITHOUT_PNG name the
two builds of the tool (CTest sets them)."""
import io
import os
import random
import resource
import signal
import subprocess
from pathlib import Path

import pytest
from PIL import Image

DRAW = os.environ["VELTRANE_DRAW"]
DRAW_WITHOUT_PNG = os.environ["VELTRANE_DRAW_WITHOUT_PNG"]
EXAMPLES = Path(os.environ["VELTRANE_EXAMPLES"])
has_png = pytest.mark.skipif(os.environ.get("VELTRANE_DRAW_HAS_PNG") != "ON",
                             reason="veltrane-draw was built without libpng")

# 13 pixels wide: every BMP row carries a padding byte the PNG must not.
PADDED = "canvas 13 7\nclear #E0F0FF\nline 0 0 12 6 #C02020\nfill_circle 6 3 2 #2040C080\npixel 12 0 #00FF00\n"
# Noise hardly compresses: the encoder's first guess at the size is too
# small, and it must encode again into the room libpng asks for.
_noise = random.Random(20)
NOISE = "canvas 61 67\n" + "".join(f"pixel {x} {y} 0x{_noise.getrandbits(24):06X}FF\n"
                                   for y in range(67) for x in range(61))


def run(tool, *args, cwd, limit_file_size=None, stdin=None):
    def limit():
        # Ignored, SIGXFSZ turns a write past the limit into an EFBIG error.
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit_file_size, limit_file_size))
    return subprocess.run([tool, *map(str, args)], cwd=cwd, capture_output=True, input=stdin,
                          preexec_fn=limit if limit_file_size else None)


def pixels(data):
    with Image.open(io.BytesIO(data)) as image:
        return image.format, image.mode, image.size, image.convert("RGB").tobytes()


@has_png
@pytest.mark.parametrize("scene", ["showcase", "hello", "padded", "noise"])
def test_png_pixels_equal_the_bmp(scene, tmp_path):
    path = EXAMPLES / f"{scene}.scene"
    if scene in ("padded", "noise"):
        path = tmp_path / f"{scene}.scene"
        path.write_text(PADDED if scene == "padded" else NOISE)
    assert run(DRAW, path, "-o", "out.png", cwd=tmp_path).returncode == 0
    assert run(DRAW, path, "-o", "out.bmp", cwd=tmp_path).returncode == 0
    png_format, mode, size, png = pixels((tmp_path / "out.png").read_bytes())
    bmp_format, _, bmp_size, bmp = pixels((tmp_path / "out.bmp").read_bytes())
    assert (png_format, mode, bmp_format) == ("PNG", "RGB", "BMP")
    assert size == bmp_size and png == bmp
    assert sorted(p.name for p in tmp_path.iterdir() if p.suffix != ".scene") == ["out.bmp", "out.png"]
    if scene == "noise":
        assert len((tmp_path / "out.png").read_bytes()) > len((tmp_path / "out.bmp").read_bytes()) // 4 + 4096


@has_png
def test_format_by_extension_or_option(tmp_path):
    scene = tmp_path / "s.scene"
    scene.write_text(PADDED)
    assert run(DRAW, scene, "-o", "ref.bmp", cwd=tmp_path).returncode == 0
    bmp = (tmp_path / "ref.bmp").read_bytes()
    expected = pixels(bmp)[3]
    cases = [  # arguments, format written
        (["-o", "a.PNG"], "PNG"),
        (["--format", "png", "-o", "b.img"], "PNG"),
        (["--format=png", "-o", "c"], "PNG"),
        (["--format", "bmp", "-o", "d.png"], "BMP"),
        (["-o", "e.bmp"], "BMP"),
    ]
    for args, written in cases:
        result = run(DRAW, scene, *args, cwd=tmp_path)
        assert result.returncode == 0, (args, result.stderr)
        data = (tmp_path / args[-1]).read_bytes()
        assert pixels(data)[0] == written and pixels(data)[3] == expected, args
        if written == "BMP":
            assert data == bmp
    out = run(DRAW, scene, "--format", "png", "-o", "-", cwd=tmp_path)
    assert out.returncode == 0 and pixels(out.stdout)[:1] == ("PNG",) and pixels(out.stdout)[3] == expected
    out = run(DRAW, "-", "-o", "-", cwd=tmp_path, stdin=PADDED.encode())
    assert out.stdout == bmp  # standard output stays BMP unless asked
    # A raw display format named by --format wins over the name's .png.
    assert run(DRAW, scene, "--format", "rgb888", "-o", "raw.png", cwd=tmp_path).returncode == 0
    assert (tmp_path / "raw.png").read_bytes() == Image.open(io.BytesIO(bmp)).convert("RGB").tobytes()


def test_unknown_format_is_a_usage_error(tmp_path):
    result = run(DRAW, EXAMPLES / "hello.scene", "--format", "gif", "-o", "x.gif", cwd=tmp_path)
    assert result.returncode == 2 and b"unknown format 'gif' (see --help)" in result.stderr
    assert list(tmp_path.iterdir()) == []


def test_without_libpng_png_is_refused_and_nothing_written(tmp_path):
    (tmp_path / "old.png").write_bytes(b"an earlier picture")
    for args in (["-o", "new.png"], ["-o", "old.png"], ["--format", "png", "-o", "-"]):
        result = run(DRAW_WITHOUT_PNG, EXAMPLES / "hello.scene", *args, cwd=tmp_path)
        assert result.returncode == 2, args
        assert b"PNG output is not available: this veltrane-draw was built without libpng" in result.stderr
        assert result.stdout == b""
    assert [p.name for p in tmp_path.iterdir()] == ["old.png"]
    assert (tmp_path / "old.png").read_bytes() == b"an earlier picture"
    assert b"PNG is not available in this build" in run(DRAW_WITHOUT_PNG, "--help", cwd=tmp_path).stdout
    # BMP output is all there is, and it is the same.
    assert run(DRAW_WITHOUT_PNG, EXAMPLES / "hello.scene", "-o", "w.bmp", cwd=tmp_path).returncode == 0
    assert run(DRAW, EXAMPLES / "hello.scene", "-o", "d.bmp", cwd=tmp_path).returncode == 0
    assert (tmp_path / "w.bmp").read_bytes() == (tmp_path / "d.bmp").read_bytes()


@has_png
def test_a_failed_png_write_leaves_no_partial_file(tmp_path):
    # The file-size limit stops the write part-way, as a full disk would.
    (tmp_path / "old.png").write_bytes(b"an earlier picture")
    for name in ("old.png", "new.png"):
        result = run(DRAW, EXAMPLES / "showcase.scene", "-o", name, cwd=tmp_path, limit_file_size=4096)
        assert result.returncode == 1, result.stderr
        assert name.encode() in result.stderr and b"File too large" in result.stderr
    assert [p.name for p in tmp_path.iterdir()] == ["old.png"]
    assert (tmp_path / "old.png").read_bytes() == b"an earlier picture"
