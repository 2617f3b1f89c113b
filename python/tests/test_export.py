"""The display formats: export agrees with the numpy view, import with
export, and buffers that cannot hold what they describe are refused."""
import numpy as np
import pytest

import veltrane


@pytest.fixture
def canvas():
    c = veltrane.Canvas(13, 7)  # padded rows, which export leaves out
    c.clear((200, 210, 220))
    c.fill_circle(6, 3, 3, (250, 20, 90, 160))
    c.draw_line(0, 6, 12, 0, (10, 40, 250))
    return c


def test_export_agrees_with_the_numpy_view(canvas):
    rgb = canvas.to_numpy()
    assert canvas.export(0, 0, 13, 7, "rgb888") == rgb.tobytes()
    assert canvas.export(0, 0, 13, 7, 4) == rgb[..., ::-1].tobytes()          # bgr888 by number
    rgba = np.frombuffer(canvas.export(2, 1, 5, 4, "rgba8888"), np.uint8).reshape(4, 5, 4)
    np.testing.assert_array_equal(rgba[..., :3], rgb[1:5, 2:7])
    assert (rgba[..., 3] == 255).all()
    assert veltrane.export_row_size("mono1", 13) == 2 == len(canvas.export(0, 0, 13, 1, "mono1"))
    # Off the canvas nothing is written: those bytes stay 0.
    part = np.frombuffer(canvas.export(-2, 0, 4, 1, "rgb888"), np.uint8).reshape(4, 3)
    assert (part[:2] == 0).all() and (part[2:] == rgb[0, :2]).all()


def test_import_puts_an_rgb888_picture_on_the_canvas(canvas):
    picture = np.arange(4 * 3 * 3, dtype=np.uint8).reshape(3, 4, 3) * 7
    assert canvas.import_rgb888(11, 2, 4, 3, picture.tobytes()) == 2 * 3      # two columns land
    np.testing.assert_array_equal(canvas.to_numpy()[2:5, 11:13], picture[:, :2])
    padded = np.zeros((3, 20), np.uint8)
    padded[:, :12] = picture.reshape(3, 12)
    other = veltrane.Canvas(4, 3)
    assert other.import_rgb888(0, 0, 4, 3, padded, stride=20) == 12
    assert other.export(0, 0, 4, 3, "rgb888") == picture.tobytes()


@pytest.mark.parametrize("call,error,words", [
    (lambda c: c.export(0, 0, 4, 4, "rgb999"), ValueError, "no pixel format is called 'rgb999'"),
    (lambda c: c.export(0, 0, 4, 4, 9), ValueError, "format = 9 is not one of the library's formats"),
    (lambda c: c.export(0, 0, 0, 4, "rgb888"), ValueError, "at least 1"),
    (lambda c: c.export(0, 0, 50000, 50000, "rgba8888"), ValueError, "too large for one buffer"),
    (lambda c: c.import_rgb888(0, 0, 4, 4, b"\0" * 47), ValueError, "needs 48 bytes, got 47"),
    (lambda c: c.import_rgb888(0, 0, 4, 2, b"\0" * 64, stride=11), ValueError, "stride = 11 is shorter"),
    (lambda c: c.import_rgb888(0, 0, 4, 2, "text"), TypeError, ""),
])
def test_bad_buffers_and_formats_raise(canvas, call, error, words):
    before = canvas.bmp()
    with pytest.raises(error, match=None) as caught:
        call(canvas)
    assert words in str(caught.value)
    assert canvas.bmp() == before
