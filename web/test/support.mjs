// What the web tests share: where the builds are, the native renderer,
// an independent BMP reader and the byte comparison, and seeded scenes.
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

export const REPO = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
// The build trees: `make test-web` passes them; these are its defaults.
export const WEB_BUILD = process.env.VELTRANE_WEB_BUILD ?? path.join(REPO, 'build/web/web');
export const NATIVE_DRAW = process.env.VELTRANE_DRAW ?? path.join(REPO, 'build/release/tools/draw/veltrane-draw');
export const PACKAGE_DIR = path.join(WEB_BUILD, 'package');
export const SITE_DIR = path.join(WEB_BUILD, 'site');

for (const [what, where] of [['the web build (make web)', PACKAGE_DIR], ['veltrane-draw (make build)', NATIVE_DRAW]]) {
  if (!existsSync(where)) throw new Error(`${what} is missing: ${where}`);
}

/** The package as the consumer gets it, loaded once. */
export async function loadPackage() {
  const veltrane = await import(pathToFileURL(path.join(PACKAGE_DIR, 'index.js')).href);
  await veltrane.load();
  return veltrane;
}

/**
 * veltrane-draw on scene text through standard input and output: the BMP
 * bytes, or the diagnostics as the package gives them (the "<stdin>:" of
 * each line taken off).
 */
export function runNative(scene, maxPixels) {
  const args = ['-', '-o', '-'];
  if (maxPixels !== undefined) args.unshift('--max-pixels', String(maxPixels));
  const run = spawnSync(NATIVE_DRAW, args, { input: scene, maxBuffer: 1 << 30 });
  if (run.error) throw run.error;
  const stderr = run.stderr.toString('utf8');
  if (run.status === 0) return { bmp: new Uint8Array(run.stdout) };
  if (run.status === 2) {
    const lines = stderr.split('\n').filter(Boolean);
    for (const line of lines) if (!line.startsWith('<stdin>:')) throw new Error(`unexpected veltrane-draw output: ${line}`);
    return { diagnostics: lines.map((line) => line.slice('<stdin>:'.length)).join('\n') };
  }
  throw new Error(`veltrane-draw exited with ${run.status}: ${stderr}`);
}

/** The wasm side in the same shape as runNative. */
export function runWasm(veltrane, scene, maxPixels) {
  try {
    return { bmp: veltrane.render(scene, maxPixels === undefined ? undefined : { maxPixels }) };
  } catch (error) {
    if (error instanceof veltrane.SceneError) return { diagnostics: error.message };
    throw error;
  }
}

/** Reads a 24-bit bottom-up BMP file on its own, trusting none of our code. */
export function decodeBmp(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const width = view.getInt32(18, true);
  const height = view.getInt32(22, true);
  const offset = view.getUint32(10, true);
  if (String.fromCharCode(bytes[0], bytes[1]) !== 'BM' || view.getUint16(28, true) !== 24 || height < 0) {
    throw new Error('not a bottom-up 24-bit BMP file');
  }
  const row = Math.ceil((width * 3) / 4) * 4;
  const rgb = (x, y) => {
    const at = offset + (height - 1 - y) * row + 3 * x;
    return [bytes[at + 2], bytes[at + 1], bytes[at]];
  };
  return { width, height, rgb };
}

/**
 * Throws unless the two BMP files are the same bytes, naming the first
 * pixel (or header byte) that differs.
 */
export function assertSameBmp(actual, expected, label = 'picture') {
  if (actual.length === expected.length && Buffer.compare(Buffer.from(actual), Buffer.from(expected)) === 0) return;
  const head = Math.min(54, actual.length, expected.length);
  for (let i = 0; i < head; ++i) {
    if (actual[i] !== expected[i]) throw new Error(`${label}: header byte ${i} is ${actual[i]}, expected ${expected[i]}`);
  }
  const a = decodeBmp(actual);
  const e = decodeBmp(expected);
  for (let y = 0; y < e.height; ++y) {
    for (let x = 0; x < e.width; ++x) {
      const [p, q] = [a.rgb(x, y), e.rgb(x, y)];
      if (p.some((v, i) => v !== q[i])) {
        throw new Error(`${label}: pixel (${x}, ${y}) is rgb(${p}), expected rgb(${q})`);
      }
    }
  }
  throw new Error(`${label}: ${actual.length} bytes, expected ${expected.length} (padding differs)`);
}

/** A small seeded generator (mulberry32): the same scenes on every run. */
export function seeded(seed) {
  let s = seed >>> 0;
  const next = () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const int = (lo, hi) => lo + Math.floor(next() * (hi - lo + 1));
  const pick = (list) => list[Math.floor(next() * list.length)];
  return { next, int, pick, chance: (p) => next() < p };
}

/** Throws unless the RGBA pixels are the BMP file's, naming the first that differs. */
export function assertPixelsAreBmp({ width, height, data }, bmp, label = 'canvas') {
  const e = decodeBmp(bmp);
  if (width !== e.width || height !== e.height) {
    throw new Error(`${label}: ${width} x ${height}, expected ${e.width} x ${e.height}`);
  }
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const at = 4 * (y * width + x);
      const want = e.rgb(x, y);
      const got = [data[at], data[at + 1], data[at + 2]];
      if (data[at + 3] !== 255 || got.some((v, i) => v !== want[i])) {
        throw new Error(`${label}: pixel (${x}, ${y}) is rgba(${got},${data[at + 3]}), expected rgb(${want})`);
      }
    }
  }
}
