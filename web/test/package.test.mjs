// The package's interface: scene errors, the pixel limit, toRGBA, and the
// Canvas methods, which must draw what the scene commands draw.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';

import { NATIVE_DRAW, assertSameBmp, decodeBmp, loadPackage, runNative } from './support.mjs';

const veltrane = await loadPackage();
const { render, toRGBA, Canvas, SceneError, fonts, colour, measureText, blend } = veltrane;

test('a bad scene throws SceneError with its faults, in order and in the CLI\'s words', () => {
  const scene = 'canvas 10 10\nline 1 2 3\nfoo 1\ncircle 1 1 1 #12345\n';
  assert.throws(() => render(scene), SceneError);
  const thrown = (() => { try { render(scene); } catch (e) { return e; } })();
  assert.deepEqual(thrown.diagnostics.map((d) => [d.line, d.column]), [[2, 1], [3, 1], [4, 14]]);
  assert.equal(thrown.message, runNative(scene).diagnostics);
  assert.match(thrown.diagnostics[1].message, /^unknown command 'foo'$/);
});

test('maxPixels bounds the canvas and must be a positive whole number', () => {
  assert.equal(render('canvas 100 100\n', { maxPixels: 10000 }).length, 54 + 300 * 100);
  assert.throws(() => render('canvas 100 100\n', { maxPixels: 9999 }), (e) =>
    e instanceof SceneError && /above the limit of 9999/.test(e.message));
  for (const bad of [0, -1, 1.5, NaN, Infinity, '100', 2 ** 60]) {
    assert.throws(() => render('canvas 1 1\n', { maxPixels: bad }), RangeError, String(bad));
  }
  assert.throws(() => render(42), TypeError);
});

test('a canvas beyond the module\'s memory is a RangeError, and the module goes on', () => {
  // Two canvases of 768 MB leave less than that of the module's 2 GB.
  const held = [new Canvas(16000, 16000), new Canvas(16000, 16000)];
  assert.throws(() => new Canvas(16000, 16000), /not enough memory/);
  assert.throws(() => render('canvas 16000 16000\n'), /out of memory for a 16000 x 16000 canvas/);
  for (const canvas of held) canvas.dispose();
  assert.equal(render('canvas 2 2\n').length, 54 + 8 * 2);
});

test('toRGBA gives the rows top first, in RGBA order', () => {
  const bmp = render('canvas 3 2\npixel 0 0 #102030\npixel 2 1 #A0B0C0\n');
  const { width, height, data } = toRGBA(bmp);
  assert.deepEqual([width, height, data.length], [3, 2, 24]);
  assert.deepEqual([...data.subarray(0, 4)], [0x10, 0x20, 0x30, 255]);
  assert.deepEqual([...data.subarray(20, 24)], [0xa0, 0xb0, 0xc0, 255]);
  assert.deepEqual([...data.subarray(4, 8)], [255, 255, 255, 255]);
  assert.throws(() => toRGBA(new Uint8Array(10)), TypeError);
});

// Every Canvas method next to the scene command it stands for.
const CALLS = [
  ['clear', ['#F6F4EF'], 'clear #F6F4EF'],
  ['setPixel', [3, 4, 0xff000080], 'pixel 3 4 0xFF000080'],
  ['line', [0, 0, 90, 30, '#1E2A44'], 'line 0 0 90 30 #1E2A44'],
  ['aaLine', [0, 50, 95, 10, '#2B7BB9'], 'aa_line 0 50 95 10 #2B7BB9'],
  ['thickLine', [5, 55, 90, 40, 3, '#C8553D'], 'thick_line 5 55 90 40 3 #C8553D'],
  ['thickAaLine', [5, 5, 80, 58, 4.5, '#3E9B5F99'], 'thick_aa_line 5 5 80 58 4.5 #3E9B5F99'],
  ['thickAaLine', [10, 10, 20, 12, 0.1, '#000000'], 'thick_aa_line 10 10 20 12 0.1 #000000'],
  ['circle', [30, 30, 20, '#1E2A44'], 'circle 30 30 20 #1E2A44'],
  ['fillCircle', [60, 30, 15, '#C8553D80'], 'fill_circle 60 30 15 #C8553D80'],
  ['ellipse', [10, 10, 90, 50, '#2B7BB9'], 'ellipse 10 10 90 50 #2B7BB9'],
  ['fillEllipse', [20, 20, 70, 45, '#3E9B5F40'], 'fill_ellipse 20 20 70 45 #3E9B5F40'],
  ['rectangle', [1, 1, 98, 58, '#B8B2A6'], 'rectangle 1 1 98 58 #B8B2A6'],
  ['thickRectangle', [4, 4, 40, 30, 3, '#1E2A4480'], 'thick_rectangle 4 4 40 30 3 #1E2A4480'],
  ['fillRectangle', [50, 35, 95, 55, '#F6F4EFC0'], 'fill_rectangle 50 35 95 55 #F6F4EFC0'],
  ['polyline', [[[0, 0], [50, 30], [5, 59]], '#1E2A44'], 'polyline 0,0,50,30,5,59 #1E2A44'],
  ['aaPolyline', [[[3, 50], [90, 5]], '#2B7BB9'], 'aa_polyline 3,50,90,5 #2B7BB9'],
  ['thickPolyline', [[[10, 10], [60, 50], [95, 10]], 4.5, '#C8553D80'], 'thick_polyline 10,10,60,50,95,10 4.5 #C8553D80'],
  ['thickAaPolyline', [[[5, 55], [50, 8], [95, 50]], 3, '#1E2A44'], 'thick_aa_polyline 5,55,50,8,95,50 3 #1E2A44'],
  ['fillPolygon', [[[50, 0], [80, 59], [2, 20], [98, 20], [20, 59]], 0, '#3E9B5F80'],
    'fill_polygon 50,0,80,59,2,20,98,20,20,59 even_odd #3E9B5F80'],
  ['fillTriangle', [0, 0, 40, 0, 0, 40, '#FFCC0080'], 'fill_triangle 0 0 40 0 0 40 #FFCC0080'],
  ['copy', [0, 0, 60, 40, 30, 15], 'copy 0 0 60 40 30 15'],
  ['arc', [50, 30, 20, 1, 0, -1, 1, '#1E2A44'], 'arc 50 30 20 1 0 -1 1 #1E2A44'],
  ['thickArc', [50, 30, 14, 4, 0, -1, 1, 0, '#C8553DC0'], 'thick_arc 50 30 14 4 0 -1 1 0 #C8553DC0'],
  ['fillRing', [20, 40, 6, 12, '#2B7BB980'], 'fill_ring 20 40 6 12 #2B7BB980'],
  ['fillRingSector', [80, 40, 0, 15, -1, 0, 0, -1, '#3E9B5F'], 'fill_ring_sector 80 40 0 15 -1 0 0 -1 #3E9B5F'],
  ['roundedRectangle', [5, 5, 60, 30, 8, 2, '#1E2A4480'], 'rounded_rectangle 5 5 60 30 8 2 #1E2A4480'],
  ['fillRoundedRectangle', [7, 7, 58, 28, 6, '#F2B13080'], 'fill_rounded_rectangle 7 7 58 28 6 #F2B13080'],
  ['alphaMask', [70, 5, new Uint8Array([0, 128, 255, 64, 200, 16]), 3, 2, '#C8553D'],
    'alpha_mask 70 5 3 "00 80 FF 40 C8 10" #C8553D'],
  ['blend', [0, 0, 40, 20, 30, 20, 100], 'blend 0 0 40 20 30 20 100'],
  ['char', ['ubuntu_mono_16pt', 'A', 2, 2, '#1E2A44'], 'char ubuntu_mono_16pt "A" 2 2 #1E2A44'],
  ['char', ['ubuntu_mono_12pt', 0xe9, 12, 2, '#1E2A44'], 'char ubuntu_mono_12pt 233 12 2 #1E2A44'],
  ['string', ['ubuntu_mono_30pt_aa', 'hi', 20, 5, '#2B7BB9'], 'string ubuntu_mono_30pt_aa "hi" 20 5 #2B7BB9'],
  ['string', ['ubuntu_mono_12pt', new Uint8Array([0x41, 0xff]), 60, 2, '#000'], null],
  ['stringAligned', ['ubuntu_mono_12pt', 'mid', 0, 0, 99, 59, 1, 1, '#C8553D'],
    'string_aligned ubuntu_mono_12pt "mid" 0 0 99 59 1 1 #C8553D'],
  ['textChar', ['ubuntu_mono_e_16pt', '€', 70, 40, '#1E2A44'], 'text_char ubuntu_mono_e_16pt "€" 70 40 #1E2A44'],
  ['text', ['veltrane_default', 'Grüße → €', 3, 45, '#1E2A44'], 'text veltrane_default "Grüße → €" 3 45 #1E2A44'],
  ['textAligned', ['ubuntu_mono_e_12pt', 'é😀', 0, 0, 99, 59, 2, 2, '#3E9B5F'],
    'text_aligned ubuntu_mono_e_12pt "é😀" 0 0 99 59 2 2 #3E9B5F'],
];

test('Canvas methods draw what the scene commands draw, natively too', () => {
  const canvas = new Canvas(100, 60);
  const lines = ['canvas 100 60'];
  for (const [method, args, line] of CALLS) {
    if (line === null) continue;  // a byte string beyond the scene's words
    canvas[method](...args);
    lines.push(line);
  }
  const scene = `${lines.join('\n')}\n`;
  assertSameBmp(canvas.toBMP(), runNative(scene).bmp, 'Canvas against veltrane-draw');
  assertSameBmp(canvas.toBMP(), render(scene), 'Canvas against render()');
  assert.deepEqual([canvas.width, canvas.height], [100, 60]);
  const { rgb } = decodeBmp(canvas.toBMP());
  const [r, g, b] = rgb(3, 4);
  assert.equal(canvas.getPixel(3, 4), ((r << 24) | (g << 16) | (b << 8) | 255) >>> 0);
  canvas.dispose();
  assert.throws(() => canvas.line(0, 0, 1, 1, 0), /after dispose/);
});

test('Canvas refuses what would silently wrap, and unknown fonts and colours', () => {
  const canvas = new Canvas(8, 8);
  assert.throws(() => canvas.line(0, 0, 2 ** 31, 0, 0), RangeError);
  assert.throws(() => canvas.line(0.5, 0, 1, 0, 0), RangeError);
  assert.throws(() => canvas.setPixel(0, 0, '#12345'), RangeError);
  assert.throws(() => canvas.setPixel(0, 0, -1), RangeError);
  assert.throws(() => canvas.text('ubuntu_mono_16pt', 'x', 0, 0, 0), /no built-in Unicode font/);
  assert.throws(() => canvas.string('veltrane_default', 'x', 0, 0, 0), /no built-in fixed-cell font/);
  assert.throws(() => canvas.char('ubuntu_mono_16pt', 'é', 0, 0, 0), RangeError);
  // The library's own rules stand for what it defines: NaN widths, huge coordinates.
  canvas.thickAaLine(-2147483648, 0, 2147483647, 7, NaN, '#000000');
  canvas.thickLine(0, 0, 7, 7, Infinity, '#000000');
  assert.equal(canvas.toBMP().length, 54 + 24 * 8);
  canvas.dispose();
  // Sizes whose file cannot be described give the library's empty canvas.
  const empty = new Canvas(50000, 50000);
  assert.deepEqual([empty.width, empty.height, empty.toBMP().length], [0, 0, 54]);
  empty.dispose();
});

test('fonts(), colour(), measureText() and blend() agree with the tool and the library', () => {
  const listed = spawnSync(NATIVE_DRAW, ['--list-fonts']).stdout.toString().split('\n').filter(Boolean)
    .map((line) => line.split(/\s+/)[0]);
  assert.deepEqual(fonts().map((f) => f.name), listed);
  assert.equal(colour('#102030'), 0x102030ff);
  assert.equal(colour('#10203040'), 0x10203040);
  const { width, height } = measureText('ubuntu_mono_e_16pt', 'abc');
  assert.ok(width > 0 && height > 0);
  const native = decodeBmp(runNative('canvas 1 1\npixel 0 0 #0000FF\npixel 0 0 #FF000080\n').bmp).rgb(0, 0);
  assert.equal(blend(0xff000080, 0x0000ffff), ((native[0] << 24) | (native[1] << 16) | (native[2] << 8) | 255) >>> 0);
});
