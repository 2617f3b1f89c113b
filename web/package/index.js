// veltrane-graphics for JavaScript: the library and the scene renderer in
// one standalone WebAssembly module (veltrane.wasm, beside this file).
//
//   await load();
//   const bmp = render('canvas 64 32\nfill_circle 16 16 10 #3366CC\n');
//
// Every picture is a complete 24-bit BMP file, byte for byte the one the
// native library and veltrane-draw make.

/** A scene that could not be read: `diagnostics` holds its faults. */
export class SceneError extends Error {
  constructor(diagnostics) {
    super(diagnostics.map((d) => `${d.line}:${d.column}: ${d.message}`).join('\n'));
    this.name = 'SceneError';
    this.diagnostics = diagnostics;
  }
}

/** The largest canvas, in pixels, that render() accepts unless told otherwise. */
export const DEFAULT_MAX_PIXELS = 2 ** 28;

const RENDER_DRAWN = 0;
const RENDER_BAD_SCENE = 1;

let module = null;   // the instance's exports, once loaded
let loading = null;  // the promise of the first load()

/**
 * Loads the module once; later calls return the same promise. `source` is
 * optional: a URL or path of veltrane.wasm, its bytes, a compiled
 * WebAssembly.Module, or a fetch Response.
 */
export function load(source) {
  if (!loading) {
    loading = instantiate(source ?? new URL('./veltrane.wasm', import.meta.url)).then(
      (exports) => {
        exports._initialize();
        module = exports;
        return api;
      },
      (error) => {
        loading = null;
        throw error;
      },
    );
  }
  return loading;
}

// The two functions the module imports: it exits only when the C++ runtime
// gives up, and it tells of memory growth, which the views below follow by
// themselves.
const imports = {
  env: { emscripten_notify_memory_growth() {} },
  wasi_snapshot_preview1: {
    proc_exit(code) {
      throw new Error(`veltrane.wasm stopped (exit status ${code})`);
    },
  },
};

async function instantiate(source) {
  if (source instanceof WebAssembly.Module) return (await WebAssembly.instantiate(source, imports)).exports;
  if (source instanceof ArrayBuffer || ArrayBuffer.isView(source)) {
    return (await WebAssembly.instantiate(source, imports)).instance.exports;
  }
  if (typeof Response !== 'undefined' && source instanceof Response) return fromResponse(source);
  const url = source instanceof URL ? source : new URL(String(source), import.meta.url);
  if (url.protocol === 'file:') {
    // Node: fetch() takes no file URLs there.
    const { readFile } = await import('node:fs/promises');
    return (await WebAssembly.instantiate(await readFile(url), imports)).instance.exports;
  }
  return fromResponse(await fetch(url));
}

async function fromResponse(response) {
  if (!response.ok) throw new Error(`veltrane.wasm could not be fetched: ${response.status} ${response.statusText}`);
  return (await WebAssembly.instantiate(await response.arrayBuffer(), imports)).instance.exports;
}

function loaded() {
  if (!module) throw new Error('veltrane-graphics: call and await load() first');
  return module;
}

// Views are made afresh for every access: memory growth detaches the old ones.
const bytesAt = (m, pointer, length) => new Uint8Array(m.memory.buffer, pointer, length);
const word = (m, pointer) => new DataView(m.memory.buffer).getUint32(pointer, true);

function allocate(m, size) {
  const pointer = m.malloc(size) >>> 0;
  if (pointer === 0) throw new RangeError(`veltrane-graphics: not enough memory for ${size} bytes`);
  return pointer;
}

const encoder = new TextEncoder();
const decoder = new TextDecoder();

function parseDiagnostics(text) {
  return text
    .split('\n')
    .filter((line) => line !== '')
    .map((line) => {
      const match = /^(\d+):(\d+): (.*)$/s.exec(line);
      return match
        ? { line: Number(match[1]), column: Number(match[2]), message: match[3] }
        : { line: 0, column: 0, message: line };
    });
}

/**
 * Renders scene text (the format of veltrane-draw) into a BMP file.
 * Throws SceneError with the scene's faults, or RangeError when the memory
 * for the canvas cannot be had.
 */
export function render(scene, { maxPixels = DEFAULT_MAX_PIXELS } = {}) {
  const m = loaded();
  if (typeof scene !== 'string') throw new TypeError('render: the scene must be a string');
  if (!Number.isSafeInteger(maxPixels) || maxPixels < 1) {
    throw new RangeError('render: maxPixels must be a positive whole number');
  }
  const text = encoder.encode(scene);
  const textPointer = allocate(m, Math.max(text.length, 1));
  let result = 0;
  try {
    bytesAt(m, textPointer, text.length).set(text);
    result = m.veltrane_web_render(textPointer, text.length, maxPixels) >>> 0;
  } finally {
    m.free(textPointer);
  }
  if (result === 0) throw new RangeError('render: not enough memory');
  try {
    const status = word(m, result);
    const data = bytesAt(m, word(m, result + 4), word(m, result + 8)).slice();
    if (status === RENDER_DRAWN) return data;
    if (status === RENDER_BAD_SCENE) throw new SceneError(parseDiagnostics(decoder.decode(data)));
    throw new RangeError(`render: ${decoder.decode(data) || 'not enough memory'}`);
  } finally {
    m.veltrane_web_result_free(result);
  }
}

/**
 * The pixels of a 24-bit BMP file as { width, height, data }, data holding
 * RGBA bytes top row first (alpha 255), ready for `new ImageData(data, width)`.
 */
export function toRGBA(bmp) {
  const bytes = bmp instanceof Uint8Array ? bmp : new Uint8Array(bmp);
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  if (bytes.length < 54 || bytes[0] !== 0x42 || bytes[1] !== 0x4d) throw new TypeError('toRGBA: not a BMP file');
  const offset = view.getUint32(10, true);
  const width = view.getInt32(18, true);
  const storedHeight = view.getInt32(22, true);
  if (view.getUint16(28, true) !== 24 || view.getUint32(30, true) !== 0 || width < 0) {
    throw new TypeError('toRGBA: only uncompressed 24-bit BMP files are read');
  }
  const height = Math.abs(storedHeight);
  const rowSize = Math.floor((width * 24 + 31) / 32) * 4;
  if (offset + rowSize * height > bytes.length) throw new TypeError('toRGBA: the BMP file is cut short');
  const data = new Uint8ClampedArray(width * height * 4);
  for (let y = 0; y < height; ++y) {
    // Positive heights store the bottom row first.
    let from = offset + (storedHeight > 0 ? height - 1 - y : y) * rowSize;
    let to = y * width * 4;
    for (let x = 0; x < width; ++x, from += 3, to += 4) {
      data[to] = bytes[from + 2];
      data[to + 1] = bytes[from + 1];
      data[to + 2] = bytes[from];
      data[to + 3] = 255;
    }
  }
  return { width, height, data };
}

/** The built-in fonts: [{ name, kind: 'fixed' | 'unicode' }]. */
export function fonts() {
  const m = loaded();
  const pointer = m.veltrane_web_font_names() >>> 0;
  const all = new Uint8Array(m.memory.buffer);
  const text = decoder.decode(all.subarray(pointer, all.indexOf(0, pointer)));
  return text
    .split('\n')
    .filter(Boolean)
    .map((line) => {
      const [name, kind] = line.split(' ');
      return { name, kind };
    });
}

function int32(value, name) {
  if (!Number.isInteger(value) || value < -0x80000000 || value > 0x7fffffff) {
    throw new RangeError(`${name} must be a 32-bit integer, got ${value}`);
  }
  return value;
}

/** A colour as the 0xRRGGBBAA word: a number, or '#RRGGBB' / '#RRGGBBAA'. */
export function colour(value) {
  if (typeof value === 'number') {
    if (Number.isInteger(value) && value >= 0 && value <= 0xffffffff) return value;
  } else if (typeof value === 'string') {
    const match = /^#([0-9a-fA-F]{6}|[0-9a-fA-F]{8})$/.exec(value);
    if (match) return parseInt(match[1].length === 6 ? `${match[1]}ff` : match[1], 16);
  }
  throw new RangeError(`not a colour: ${value} (0xRRGGBBAA, '#RRGGBB' or '#RRGGBBAA')`);
}

function fontPointer(m, name, kind) {
  const bytes = encoder.encode(`${name}\0`);
  const pointer = allocate(m, bytes.length);
  try {
    bytesAt(m, pointer, bytes.length).set(bytes);
    const font = (kind === 'fixed' ? m.veltrane_web_fixed_font(pointer) : m.veltrane_web_unicode_font(pointer)) >>> 0;
    if (font === 0) throw new RangeError(`no built-in ${kind === 'fixed' ? 'fixed-cell' : 'Unicode'} font '${name}'`);
    return font;
  } finally {
    m.free(pointer);
  }
}

// Runs `draw(pointer)` with a NUL-terminated copy of the string in the
// module's memory: UTF-8 bytes for the fixed-cell fonts (a Uint8Array is
// taken as it is), 32-bit code points for the Unicode ones.
function withBytes(m, text, draw) {
  const bytes = typeof text === 'string' ? encoder.encode(text) : text;
  const pointer = allocate(m, bytes.length + 1);
  try {
    const view = bytesAt(m, pointer, bytes.length + 1);
    view.set(bytes);
    view[bytes.length] = 0;
    return draw(pointer);
  } finally {
    m.free(pointer);
  }
}

/** The fill rules of Canvas.fillPolygon. */
export const FILL_EVEN_ODD = 0;
export const FILL_NON_ZERO = 1;
const MAX_POINTS = 65536;

// [x, y] pairs as the library's array of int32 x/y pairs.
function withPoints(m, points, draw) {
  if (!Array.isArray(points)) throw new TypeError('points: an array of [x, y] pairs');
  if (points.length > MAX_POINTS) throw new RangeError(`points: at most ${MAX_POINTS}`);
  const xy = points.flatMap((pair, i) => {
    if (!Array.isArray(pair) || pair.length !== 2) throw new TypeError(`points[${i}]: an [x, y] pair`);
    return [int32(pair[0], `points[${i}] x`), int32(pair[1], `points[${i}] y`)];
  });
  const pointer = allocate(m, 4 * xy.length + 4);
  try {
    const view = new DataView(m.memory.buffer, pointer, 4 * xy.length);
    xy.forEach((v, i) => view.setInt32(4 * i, v, true));
    return draw(pointer, points.length);
  } finally {
    m.free(pointer);
  }
}

function withCodePoints(m, text, draw) {
  const points = Array.from(String(text), (c) => c.codePointAt(0));
  const pointer = allocate(m, 4 * (points.length + 1));
  try {
    const view = new DataView(m.memory.buffer, pointer, 4 * (points.length + 1));
    points.forEach((p, i) => view.setUint32(4 * i, p, true));
    view.setUint32(4 * points.length, 0, true);
    return draw(pointer);
  } finally {
    m.free(pointer);
  }
}

const BITMAP_RECORD = 28;  // veltrane_bitmap: two pointers and five int32 fields

const release = typeof FinalizationRegistry !== 'undefined'
  ? new FinalizationRegistry(({ m, record, buffer }) => {
    m.free(buffer);
    m.free(record);
  })
  : null;

/**
 * A canvas in the module's memory with the library's drawing functions as
 * methods. Colours as for colour(); fonts by the names of fonts(). Free it
 * with dispose() (or leave it to the garbage collector).
 */
export class Canvas {
  #m;
  #record = 0;
  #buffer = 0;
  #token = {};

  constructor(width, height) {
    const m = loaded();
    int32(width, 'width');
    int32(height, 'height');
    // Negative sizes draw as 0; a file beyond 32 bits gives an empty canvas.
    const w = Math.max(width, 0);
    const h = Math.max(height, 0);
    const size = 54 + Math.floor((w * 24 + 31) / 32) * 4 * h;
    this.#m = m;
    this.#record = allocate(m, BITMAP_RECORD);
    try {
      this.#buffer = allocate(m, size <= 0x7fffffff ? size : 54);
    } catch (error) {
      m.free(this.#record);
      throw error;
    }
    m.veltrane_bitmap_init(this.#record, this.#buffer, width, height);
    release?.register(this, { m, record: this.#record, buffer: this.#buffer }, this.#token);
  }

  #bitmap() {
    if (this.#record === 0) throw new Error('Canvas: used after dispose()');
    return this.#record;
  }

  #field(offset) {
    return new DataView(this.#m.memory.buffer).getInt32(this.#bitmap() + offset, true);
  }

  get width() { return this.#field(8); }
  get height() { return this.#field(12); }

  /** A copy of the whole BMP file. */
  toBMP() {
    const m = this.#m;
    const record = this.#bitmap();
    return bytesAt(m, word(m, record), this.#field(20)).slice();
  }

  toRGBA() { return toRGBA(this.toBMP()); }

  dispose() {
    if (this.#record === 0) return;
    release?.unregister(this.#token);
    this.#m.free(this.#buffer);
    this.#m.free(this.#record);
    this.#record = 0;
    this.#buffer = 0;
  }

  clear(c) { this.#m.veltrane_bitmap_clear(this.#bitmap(), colour(c)); }
  setPixel(x, y, c) { this.#m.veltrane_set_pixel(this.#bitmap(), int32(x, 'x'), int32(y, 'y'), colour(c)); }
  getPixel(x, y) { return this.#m.veltrane_get_pixel(this.#bitmap(), int32(x, 'x'), int32(y, 'y')) >>> 0; }

  /** Copies a region of `source` (this canvas by default) here. */
  copy(sourceX, sourceY, destinationX, destinationY, width, height, source = this) {
    if (!(source instanceof Canvas)) throw new TypeError('copy: the source must be a Canvas');
    this.#m.veltrane_bitmap_copy(source.#bitmap(), this.#bitmap(), ...ints({ sourceX, sourceY, destinationX, destinationY, width, height }));
  }

  line(x1, y1, x2, y2, c) { this.#m.veltrane_draw_line(this.#bitmap(), ...ints({ x1, y1, x2, y2 }), colour(c)); }
  aaLine(x1, y1, x2, y2, c) { this.#m.veltrane_draw_aa_line(this.#bitmap(), ...ints({ x1, y1, x2, y2 }), colour(c)); }
  thickLine(x1, y1, x2, y2, width, c) {
    this.#m.veltrane_draw_thick_line(this.#bitmap(), ...ints({ x1, y1, x2, y2 }), number(width), colour(c));
  }
  thickAaLine(x1, y1, x2, y2, width, c) {
    this.#m.veltrane_draw_thick_aa_line(this.#bitmap(), ...ints({ x1, y1, x2, y2 }), number(width), colour(c));
  }

  circle(cx, cy, radius, c) { this.#m.veltrane_draw_circle(this.#bitmap(), ...ints({ cx, cy, radius }), colour(c)); }
  fillCircle(cx, cy, radius, c) { this.#m.veltrane_fill_circle(this.#bitmap(), ...ints({ cx, cy, radius }), colour(c)); }
  ellipse(x1, y1, x2, y2, c) { this.#m.veltrane_draw_ellipse(this.#bitmap(), ...ints({ x1, y1, x2, y2 }), colour(c)); }
  fillEllipse(x1, y1, x2, y2, c) { this.#m.veltrane_fill_ellipse(this.#bitmap(), ...ints({ x1, y1, x2, y2 }), colour(c)); }
  rectangle(x1, y1, x2, y2, c) { this.#m.veltrane_draw_rectangle(this.#bitmap(), ...ints({ x1, y1, x2, y2 }), colour(c)); }
  thickRectangle(x1, y1, x2, y2, thickness, c) {
    this.#m.veltrane_draw_thick_rectangle(this.#bitmap(), ...ints({ x1, y1, x2, y2, thickness }), colour(c));
  }
  fillRectangle(x1, y1, x2, y2, c) { this.#m.veltrane_fill_rectangle(this.#bitmap(), ...ints({ x1, y1, x2, y2 }), colour(c)); }

  /** Directions are integer vectors (dx, dy), y down, turning clockwise from start to end. */
  arc(cx, cy, radius, startDx, startDy, endDx, endDy, c) {
    this.#m.veltrane_draw_arc(this.#bitmap(), ...ints({ cx, cy, radius, startDx, startDy, endDx, endDy }), colour(c));
  }
  thickArc(cx, cy, radius, thickness, startDx, startDy, endDx, endDy, c) {
    this.#m.veltrane_draw_thick_arc(this.#bitmap(), ...ints({ cx, cy, radius, thickness, startDx, startDy, endDx, endDy }),
      colour(c));
  }
  fillRing(cx, cy, innerRadius, outerRadius, c) {
    this.#m.veltrane_fill_ring(this.#bitmap(), ...ints({ cx, cy, innerRadius, outerRadius }), colour(c));
  }
  fillRingSector(cx, cy, innerRadius, outerRadius, startDx, startDy, endDx, endDy, c) {
    this.#m.veltrane_fill_ring_sector(this.#bitmap(),
      ...ints({ cx, cy, innerRadius, outerRadius, startDx, startDy, endDx, endDy }), colour(c));
  }
  roundedRectangle(x1, y1, x2, y2, radius, thickness, c) {
    this.#m.veltrane_draw_rounded_rectangle(this.#bitmap(), ...ints({ x1, y1, x2, y2, radius, thickness }), colour(c));
  }
  fillRoundedRectangle(x1, y1, x2, y2, radius, c) {
    this.#m.veltrane_fill_rounded_rectangle(this.#bitmap(), ...ints({ x1, y1, x2, y2, radius }), colour(c));
  }

  /** An 8-bit alpha mask (a Uint8Array of rows `stride` bytes apart, top row first); it must hold every row. */
  alphaMask(x, y, mask, width, height, c, stride = width) {
    if (!(mask instanceof Uint8Array)) throw new TypeError('alphaMask: the mask must be a Uint8Array');
    const [w, h, s] = ints({ width, height, stride });
    if (w < 0 || h < 0 || s < w) throw new RangeError('alphaMask: width, height >= 0 and stride >= width');
    const needed = w > 0 && h > 0 ? s * (h - 1) + w : 0;
    if (mask.length < needed) throw new RangeError(`alphaMask: ${w} x ${h} with stride ${s} needs ${needed} bytes`);
    if (needed === 0) return;
    const pointer = allocate(this.#m, needed);
    try {
      bytesAt(this.#m, pointer, needed).set(mask.subarray(0, needed));
      this.#m.veltrane_draw_alpha_mask(this.#bitmap(), ...ints({ x, y }), pointer, w, h, s, colour(c));
    } finally {
      this.#m.free(pointer);
    }
  }

  /** Lays a region of `source` (this canvas by default) here at a global alpha 0-255. */
  blend(sourceX, sourceY, destinationX, destinationY, width, height, alpha, source = this) {
    if (!(source instanceof Canvas)) throw new TypeError('blend: the source must be a Canvas');
    this.#m.veltrane_bitmap_blend(source.#bitmap(), this.#bitmap(),
      ...ints({ sourceX, sourceY, destinationX, destinationY, width, height, alpha }));
  }

  /** Points are [x, y] pairs; every pixel of the shape is written once. */
  polyline(points, c) {
    withPoints(this.#m, points, (p, n) => this.#m.veltrane_draw_polyline(this.#bitmap(), p, n, colour(c)));
  }
  aaPolyline(points, c) {
    withPoints(this.#m, points, (p, n) => this.#m.veltrane_draw_aa_polyline(this.#bitmap(), p, n, colour(c)));
  }
  thickPolyline(points, width, c) {
    const w = number(width);
    withPoints(this.#m, points, (p, n) => this.#m.veltrane_draw_thick_polyline(this.#bitmap(), p, n, w, colour(c)));
  }
  thickAaPolyline(points, width, c) {
    const w = number(width);
    withPoints(this.#m, points, (p, n) => this.#m.veltrane_draw_thick_aa_polyline(this.#bitmap(), p, n, w, colour(c)));
  }
  /** fillRule: 0 even-odd, 1 non-zero (FILL_EVEN_ODD, FILL_NON_ZERO). */
  fillPolygon(points, fillRule, c) {
    const rule = int32(fillRule, 'fillRule');
    withPoints(this.#m, points, (p, n) => this.#m.veltrane_fill_polygon(this.#bitmap(), p, n, rule, colour(c)));
  }
  fillTriangle(x1, y1, x2, y2, x3, y3, c) {
    this.#m.veltrane_fill_triangle(this.#bitmap(), ...ints({ x1, y1, x2, y2, x3, y3 }), colour(c));
  }

  /** One byte (a number 0-255 or a one-character string) in a fixed-cell font. */
  char(font, c, x, y, col) {
    const byte = typeof c === 'string' ? encoder.encode(c) : [c];
    if (byte.length !== 1 || !Number.isInteger(byte[0]) || byte[0] < 0 || byte[0] > 255) {
      throw new RangeError('char: one byte, a number 0-255 or a one-byte string');
    }
    const b = byte[0] > 127 ? byte[0] - 256 : byte[0];  // C's char is signed here
    this.#m.veltrane_draw_char(this.#bitmap(), fontPointer(this.#m, font, 'fixed'), b, ...ints({ x, y }), colour(col));
  }

  /** Bytes in a fixed-cell font, one cell per byte (a string goes as UTF-8); they end at a NUL. */
  string(font, text, x, y, c) {
    const f = fontPointer(this.#m, font, 'fixed');
    const args = [...ints({ x, y }), colour(c)];
    withBytes(this.#m, text, (p) => this.#m.veltrane_draw_string(this.#bitmap(), f, p, ...args));
  }

  stringAligned(font, text, x1, y1, x2, y2, halign, valign, c) {
    const f = fontPointer(this.#m, font, 'fixed');
    const args = [...ints({ x1, y1, x2, y2, halign, valign }), colour(c)];
    withBytes(this.#m, text, (p) => this.#m.veltrane_draw_string_aligned(this.#bitmap(), f, p, ...args));
  }

  /** One code point (a number, or the first character of a string) in a Unicode font. */
  textChar(font, codePoint, x, y, c) {
    const cp = typeof codePoint === 'string' ? codePoint.codePointAt(0) : codePoint;
    if (!Number.isInteger(cp) || cp < 0 || cp > 0xffffffff) throw new RangeError('textChar: a code point');
    this.#m.enhanced_draw_char(this.#bitmap(), fontPointer(this.#m, font, 'unicode'), cp, ...ints({ x, y }), colour(c));
  }

  /** A string in a Unicode font, by code point; it ends at a U+0000. */
  text(font, text, x, y, c) {
    const f = fontPointer(this.#m, font, 'unicode');
    const args = [...ints({ x, y }), colour(c)];
    withCodePoints(this.#m, text, (p) => this.#m.enhanced_draw_string(this.#bitmap(), f, p, ...args));
  }

  textAligned(font, text, x1, y1, x2, y2, halign, valign, c) {
    const f = fontPointer(this.#m, font, 'unicode');
    const args = [...ints({ x1, y1, x2, y2, halign, valign }), colour(c)];
    withCodePoints(this.#m, text, (p) => this.#m.enhanced_draw_string_aligned(this.#bitmap(), f, p, ...args));
  }
}

/** Width and height in pixels of a string in a Unicode font. */
export function measureText(font, text) {
  const m = loaded();
  const f = fontPointer(m, font, 'unicode');
  return withCodePoints(m, text, (p) => ({
    width: m.enhanced_get_string_width(f, p),
    height: m.enhanced_get_string_height(f, p) >>> 0,
  }));
}

/** The exact blend of one colour over another, as the canvas does it. */
export function blend(foreground, background) {
  return loaded().veltrane_color_blend(colour(foreground), colour(background)) >>> 0;
}

function ints(named) {
  return Object.entries(named).map(([name, value]) => int32(value, name));
}

function number(value) {
  if (typeof value !== 'number') throw new TypeError(`a line width must be a number, got ${typeof value}`);
  return value;
}

const api = { load, render, toRGBA, fonts, colour, measureText, blend, Canvas, SceneError, DEFAULT_MAX_PIXELS,
  FILL_EVEN_ODD, FILL_NON_ZERO };
