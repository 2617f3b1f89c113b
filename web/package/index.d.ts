// Types of veltrane-graphics, the WebAssembly build of libveltrane-graphics.

/** A colour: the 0xRRGGBBAA word, or '#RRGGBB' (opaque) / '#RRGGBBAA'. */
export type Colour = number | string;

/** One fault of a scene; line and column count from 1. */
export interface Diagnostic {
  line: number;
  column: number;
  message: string;
}

/** A scene that could not be read. */
export class SceneError extends Error {
  readonly name: 'SceneError';
  /** The faults in line order; `message` holds them as `line:column: message` lines. */
  readonly diagnostics: Diagnostic[];
  constructor(diagnostics: Diagnostic[]);
}

export interface Pixels {
  width: number;
  height: number;
  /** RGBA bytes, top row first, alpha 255: ready for `new ImageData(data, width, height)`. */
  data: Uint8ClampedArray;
}

export interface FontInfo {
  name: string;
  kind: 'fixed' | 'unicode';
}

export interface RenderOptions {
  /** The largest canvas accepted, in pixels; DEFAULT_MAX_PIXELS when left out. */
  maxPixels?: number;
}

export type WasmSource = URL | string | ArrayBuffer | ArrayBufferView | WebAssembly.Module | Response;

export interface Veltrane {
  load: typeof load;
  render: typeof render;
  toRGBA: typeof toRGBA;
  fonts: typeof fonts;
  colour: typeof colour;
  measureText: typeof measureText;
  blend: typeof blend;
  Canvas: typeof Canvas;
  SceneError: typeof SceneError;
  DEFAULT_MAX_PIXELS: number;
}

export const DEFAULT_MAX_PIXELS: number;

/** Loads veltrane.wasm once (from beside the module unless told otherwise). */
export function load(source?: WasmSource): Promise<Veltrane>;

/**
 * Renders scene text into a complete 24-bit BMP file.
 * @throws SceneError for a bad scene; RangeError when memory runs out.
 */
export function render(scene: string, options?: RenderOptions): Uint8Array;

/** The pixels of an uncompressed 24-bit BMP file. */
export function toRGBA(bmp: Uint8Array | ArrayBuffer): Pixels;

/** The built-in fonts, by the names scenes and Canvas use. */
export function fonts(): FontInfo[];

/** A colour as its 0xRRGGBBAA word. */
export function colour(value: Colour): number;

/** Width and height in pixels of a string in a Unicode font. */
export function measureText(font: string, text: string): { width: number; height: number };

/** The exact blend of one colour over another. */
export function blend(foreground: Colour, background: Colour): number;

/** Alignment codes: 0 left or top, 1 centred, 2 right or bottom. */
export type Align = number;

/** A canvas in the module's memory; the library's drawing functions as methods. */
export class Canvas {
  /** A white width x height canvas; negative sizes count as 0. */
  constructor(width: number, height: number);
  readonly width: number;
  readonly height: number;
  /** A copy of the whole BMP file. */
  toBMP(): Uint8Array;
  toRGBA(): Pixels;
  /** Frees the canvas's memory; the canvas is unusable afterwards. */
  dispose(): void;

  clear(colour: Colour): void;
  setPixel(x: number, y: number, colour: Colour): void;
  /** The pixel as 0xRRGGBBAA (alpha 255), or 0 off the canvas. */
  getPixel(x: number, y: number): number;
  copy(sourceX: number, sourceY: number, destinationX: number, destinationY: number,
       width: number, height: number, source?: Canvas): void;

  line(x1: number, y1: number, x2: number, y2: number, colour: Colour): void;
  aaLine(x1: number, y1: number, x2: number, y2: number, colour: Colour): void;
  thickLine(x1: number, y1: number, x2: number, y2: number, width: number, colour: Colour): void;
  thickAaLine(x1: number, y1: number, x2: number, y2: number, width: number, colour: Colour): void;

  circle(cx: number, cy: number, radius: number, colour: Colour): void;
  fillCircle(cx: number, cy: number, radius: number, colour: Colour): void;
  ellipse(x1: number, y1: number, x2: number, y2: number, colour: Colour): void;
  fillEllipse(x1: number, y1: number, x2: number, y2: number, colour: Colour): void;
  rectangle(x1: number, y1: number, x2: number, y2: number, colour: Colour): void;
  thickRectangle(x1: number, y1: number, x2: number, y2: number, thickness: number, colour: Colour): void;
  fillRectangle(x1: number, y1: number, x2: number, y2: number, colour: Colour): void;

  /** Directions are integer vectors (dx, dy), y down, turning clockwise from start to end. */
  arc(cx: number, cy: number, radius: number, startDx: number, startDy: number, endDx: number, endDy: number,
      colour: Colour): void;
  thickArc(cx: number, cy: number, radius: number, thickness: number, startDx: number, startDy: number,
           endDx: number, endDy: number, colour: Colour): void;
  fillRing(cx: number, cy: number, innerRadius: number, outerRadius: number, colour: Colour): void;
  fillRingSector(cx: number, cy: number, innerRadius: number, outerRadius: number, startDx: number,
                 startDy: number, endDx: number, endDy: number, colour: Colour): void;
  roundedRectangle(x1: number, y1: number, x2: number, y2: number, radius: number, thickness: number,
                   colour: Colour): void;
  fillRoundedRectangle(x1: number, y1: number, x2: number, y2: number, radius: number, colour: Colour): void;
  /** An 8-bit alpha mask, rows `stride` bytes apart (default width); it must hold every row. */
  alphaMask(x: number, y: number, mask: Uint8Array, width: number, height: number, colour: Colour,
            stride?: number): void;
  /** Lays a region of `source` (this canvas by default) here at a global alpha 0-255. */
  blend(sourceX: number, sourceY: number, destinationX: number, destinationY: number,
        width: number, height: number, alpha: number, source?: Canvas): void;
  /** Points are [x, y] pairs; every pixel of the shape is written once. */
  polyline(points: [number, number][], colour: Colour): void;
  aaPolyline(points: [number, number][], colour: Colour): void;
  thickPolyline(points: [number, number][], width: number, colour: Colour): void;
  thickAaPolyline(points: [number, number][], width: number, colour: Colour): void;
  /** fillRule: FILL_EVEN_ODD (0) or FILL_NON_ZERO (1). */
  fillPolygon(points: [number, number][], fillRule: number, colour: Colour): void;
  fillTriangle(x1: number, y1: number, x2: number, y2: number, x3: number, y3: number, colour: Colour): void;

  /** One byte (0-255, or a one-byte string) in a fixed-cell font. */
  char(font: string, c: number | string, x: number, y: number, colour: Colour): void;
  /** Bytes in a fixed-cell font (a string goes as UTF-8), up to a NUL. */
  string(font: string, text: string | Uint8Array, x: number, y: number, colour: Colour): void;
  stringAligned(font: string, text: string | Uint8Array, x1: number, y1: number, x2: number, y2: number,
                halign: Align, valign: Align, colour: Colour): void;
  /** One code point in a Unicode font. */
  textChar(font: string, codePoint: number | string, x: number, y: number, colour: Colour): void;
  /** A string in a Unicode font, by code point, up to a U+0000. */
  text(font: string, text: string, x: number, y: number, colour: Colour): void;
  textAligned(font: string, text: string, x1: number, y1: number, x2: number, y2: number,
              halign: Align, valign: Align, colour: Colour): void;
}
