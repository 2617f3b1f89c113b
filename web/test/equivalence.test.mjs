// The module's pictures and diagnostics against veltrane-draw's, byte for
// byte: the example scenes, and a seeded batch of valid and broken scenes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';

import { REPO, assertSameBmp, loadPackage, runNative, runWasm, seeded } from './support.mjs';
import { brokenScene, validScene } from './scenes.mjs';

const veltrane = await loadPackage();

function assertSameOutcome(scene, label, maxPixels) {
  const native = runNative(scene, maxPixels);
  const wasm = runWasm(veltrane, scene, maxPixels);
  if (native.bmp) {
    assert.ok(wasm.bmp, `${label}: veltrane-draw drew it, the module said:\n${wasm.diagnostics}\n--- scene:\n${scene}`);
    assertSameBmp(wasm.bmp, native.bmp, label);
  } else {
    assert.equal(wasm.diagnostics, native.diagnostics, `${label}: diagnostics differ\n--- scene:\n${scene}`);
  }
  return native;
}

test('the example scenes give veltrane-draw\'s bytes', () => {
  const folder = path.join(REPO, 'examples');
  const scenes = readdirSync(folder).filter((name) => name.endsWith('.scene'));
  assert.ok(scenes.includes('showcase.scene'));
  for (const name of scenes) {
    const outcome = assertSameOutcome(readFileSync(path.join(folder, name), 'utf8'), name);
    assert.ok(outcome.bmp, `${name} draws`);
  }
});

test('seeded random scenes: the same pictures, and the same diagnostics for broken ones', () => {
  const r = seeded(19);
  let drawn = 0;
  let refused = 0;
  for (let i = 0; i < 300; ++i) {
    const scene = i % 2 === 0 ? validScene(r) : brokenScene(r);
    const outcome = assertSameOutcome(scene, `random scene ${i}`);
    if (outcome.bmp) ++drawn;
    else ++refused;
  }
  // Both halves must really be exercised.
  assert.ok(drawn >= 130 && refused >= 100, `drawn ${drawn}, refused ${refused}`);
});

test('the pixel limit refuses the same canvases with the same words', () => {
  for (const [scene, limit] of [['canvas 100 100\n', 9999], ['canvas 100 100\n', 10000], ['canvas 1 1\n', 1],
    ['canvas 3000 3000\nfill_circle 1500 1500 900 #2B7BB980\n', 2 ** 24]]) {
    assertSameOutcome(scene, `${scene.trim()} / ${limit}`, limit);
  }
});

test('a picture one pixel off fails the comparison, naming the pixel', () => {
  const scene = readFileSync(path.join(REPO, 'examples/showcase.scene'), 'utf8');
  const native = runNative(scene).bmp;
  const wasm = veltrane.render(scene);
  assertSameBmp(wasm, native, 'showcase');
  // The same picture with one pixel's blue byte moved by one.
  const [x, y] = [321, 200];
  const altered = wasm.slice();
  const header = new DataView(wasm.buffer, wasm.byteOffset, 54);
  const [width, height] = [header.getInt32(18, true), header.getInt32(22, true)];
  const row = Math.ceil((width * 3) / 4) * 4;
  altered[54 + (height - 1 - y) * row + 3 * x] ^= 1;
  assert.throws(() => assertSameBmp(altered, native, 'showcase'), /pixel \(321, 200\)/);
});
