#include "plot.hpp"
#include "rectangle_walk.hpp"

extern "C" void veltrane_draw_rectangle(veltrane_bitmap* bitmap, int32_t x1, int32_t y1,
                                        int32_t x2, int32_t y2, uint32_t color) {
    veltrane::walk_rectangle(x1, y1, x2, y2, color, veltrane::CanvasPlot{*bitmap},
                             veltrane::canvas_bounds(*bitmap));
}

extern "C" void veltrane_draw_thick_rectangle(veltrane_bitmap* bitmap, int32_t x1, int32_t y1,
                                              int32_t x2, int32_t y2, int32_t thickness,
                                              uint32_t color) {
    veltrane::walk_thick_rectangle(x1, y1, x2, y2, thickness, color,
                                   veltrane::CanvasPlot{*bitmap},
                                   veltrane::canvas_bounds(*bitmap));
}

extern "C" void veltrane_fill_rectangle(veltrane_bitmap* bitmap, int32_t x1, int32_t y1,
                                        int32_t x2, int32_t y2, uint32_t color) {
    veltrane::walk_filled_rectangle(x1, y1, x2, y2, color, veltrane::CanvasPlot{*bitmap},
                                    veltrane::canvas_bounds(*bitmap));
}
