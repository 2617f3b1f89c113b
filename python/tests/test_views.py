"""bmp(), to_numpy(), to_pil() and save() show the same pixels, and the
numpy view is the canvas itself."""
import io

import numpy as np
import pytest
from PIL import Image

import veltrane

# 13 pixels are 39 bytes: every row has one byte of padding.
W, H = 13, 7


@pytest.fixture
def canvas():
    c = veltrane.Canvas(W, H)
    for x in range(W):  # a different colour in every pixel of the top row
        c.set_pixel(x, 0, (20 * x, 255 - 19 * x, 7 * x + 1))
    c.fill_rectangle(2, 2, 8, 5, (10, 200, 30, 128))
    c.draw_line(0, H - 1, W - 1, 1, 0x8020C0FF)
    return c


def decoded(bmp):
    with Image.open(io.BytesIO(bmp)) as image:
        assert image.format == "BMP"
        return np.asarray(image.convert("RGB"))


def test_numpy_view_equals_pillows_decoding_of_the_bmp(canvas):
    assert canvas.row_size == 40
    view = canvas.to_numpy()
    assert view.shape == (H, W, 3) and view.dtype == np.uint8
    np.testing.assert_array_equal(view, decoded(canvas.bmp()))
    assert all(tuple(view[y, x]) == ((canvas.get_pixel(x, y) >> 24) & 0xFF,
                                     (canvas.get_pixel(x, y) >> 16) & 0xFF,
                                     (canvas.get_pixel(x, y) >> 8) & 0xFF)
               for y in range(H) for x in range(W))


def test_numpy_view_is_live_and_zero_copy(canvas):
    view = canvas.to_numpy()
    assert view.strides == (-canvas.row_size, 3, -1)
    canvas.fill_circle(6, 3, 2, (1, 2, 3))
    assert tuple(view[3, 6]) == (1, 2, 3)
    view[6, 12] = (250, 128, 5)
    assert canvas.get_pixel(12, 6) == 0xFA8005FF
    # The padding byte after each row is not part of the view.
    bmp = canvas.bmp()
    assert all(bmp[54 + r * 40 + 39] == 0xFF for r in range(H))


def test_numpy_view_keeps_the_pixels_alive():
    view = veltrane.Canvas(3, 2).to_numpy()
    assert view.sum() == 255 * 18  # the canvas object is gone, its buffer is not


def test_pil_image_and_saved_files(canvas, tmp_path):
    expected = decoded(canvas.bmp())
    np.testing.assert_array_equal(np.asarray(canvas.to_pil()), expected)
    canvas.save(tmp_path / "a.bmp")
    assert (tmp_path / "a.bmp").read_bytes() == canvas.bmp()
    for name, fmt in (("a.png", None), ("b.PNG", None), ("c.img", "PNG")):
        canvas.save(tmp_path / name, format=fmt)
        with Image.open(tmp_path / name) as image:
            assert image.format == "PNG"
            np.testing.assert_array_equal(np.asarray(image.convert("RGB")), expected)
    np.testing.assert_array_equal(np.asarray(Image.open(io.BytesIO(canvas._repr_png_()))), expected)


def test_bmp_is_a_copy(canvas):
    before = canvas.bmp()
    canvas.clear(0x000000FF)
    assert canvas.bmp() != before and len(before) == 54 + 40 * H
