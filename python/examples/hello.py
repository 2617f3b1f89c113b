"""The README's example: draws hello.png in the current directory."""
import veltrane
canvas = veltrane.Canvas(240, 100)
canvas.fill_circle(50, 50, 36, (43, 123, 185, 200))
canvas.draw_string("ubuntu_mono_e_24pt", "Grüße, 5 €", 96, 36, 0x1E2A44FF)
canvas.save("hello.png")
