"""The README's example: draws a small picture into hello.png (or the path
given)."""
import sys

import veltrane

canvas = veltrane.Canvas(240, 100)
canvas.fill_circle(50, 50, 36, (43, 123, 185, 200))
canvas.draw_string("ubuntu_mono_e_24pt", "Grüße, 5 €", 96, 36, 0x1E2A44FF)
canvas.save(sys.argv[1] if len(sys.argv) > 1 else "hello.png")
