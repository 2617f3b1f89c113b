"""Draws the README's picture of the example as a notebook shows it: the
code in an input cell and, below, the canvas it draws (a notebook displays
a Canvas as its picture). Everything, text included, is drawn by the
library. Usage: notebook_picture.py OUT.png"""
import sys
from pathlib import Path

import veltrane

source = (Path(__file__).parent / "hello.py").read_text(encoding="utf-8").splitlines()
code = [line for line in source if line and not line.startswith(('"""', "canvas.save"))] + ["canvas"]
names = {}
exec("\n".join(code[:-1]), names)
picture = names["canvas"]

mono, prompt = veltrane.fonts["ubuntu_mono_e_12pt"], veltrane.fonts["ubuntu_mono_e_16pt"]
line_height = mono.string_height("Ág") + 3
left, margin = 96, 12
width = left + max(mono.string_width(line) for line in code) + 2 * margin
cell_bottom = margin + 8 + line_height * len(code) + 8
height = cell_bottom + margin + picture.height + margin

page = veltrane.Canvas(width, height)
page.fill_rectangle(left - 6, margin, width - margin, cell_bottom, (245, 245, 245))
page.draw_rectangle(left - 6, margin, width - margin, cell_bottom, (224, 224, 224))
page.draw_string(prompt, "In [1]:", 10, margin + 6, (48, 63, 159))
for n, line in enumerate(code):
    page.draw_string(mono, line, left + 2, margin + 8 + n * line_height, (33, 33, 33))
out_top = cell_bottom + margin
page.draw_string(prompt, "Out[1]:", 10, out_top + 4, (216, 67, 21))
page.copy(picture, 0, 0, left, out_top, picture.width, picture.height)
page.save(sys.argv[1])
