// The playground in headless Chromium: the canvas shows veltrane-draw's
// pixels, follows typing, puts faults beside their lines, and a runaway
// scene is stopped while the page goes on answering.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';

import { serve } from '../scripts/serve.mjs';
import { canvasPixels, launchChromium } from './browser.mjs';
import { REPO, SITE_DIR, WEB_BUILD, assertPixelsAreBmp, assertSameBmp, runNative } from './support.mjs';

let server;
let browser;
let page;
const pageErrors = [];

const state = () => page.evaluate(() => ({ ...document.body.dataset }));

before(async () => {
  server = await serve(SITE_DIR, 0);
  browser = await launchChromium();
  page = await browser.newPage({ viewport: { width: 1600, height: 860 } });
  page.on('pageerror', (error) => pageErrors.push(error));
  await page.goto(server.url);
});

after(async () => {
  await browser?.close();
  await server?.close();
});

test('the showcase is drawn with veltrane-draw\'s pixels', async () => {
  await page.waitForFunction(() => document.body.dataset.state === 'drawn');
  const text = await page.inputValue('#scene');
  assert.equal(text, readFileSync(path.join(REPO, 'examples/showcase.scene'), 'utf8'));
  assertPixelsAreBmp(await canvasPixels(page, '#picture'), runNative(text).bmp, 'showcase');
  await page.screenshot({ path: path.join(WEB_BUILD, 'playground.png') });
});

test('the picture downloads as the BMP file and as a PNG image of its size', async () => {
  const text = await page.inputValue('#scene');
  const [bmp] = await Promise.all([page.waitForEvent('download'), page.click('#download-bmp')]);
  assert.equal(bmp.suggestedFilename(), 'scene.bmp');
  assertSameBmp(new Uint8Array(readFileSync(await bmp.path())), runNative(text).bmp, 'downloaded BMP');
  const [png] = await Promise.all([page.waitForEvent('download'), page.click('#download-png')]);
  const bytes = readFileSync(await png.path());
  assert.equal(bytes.subarray(1, 4).toString('latin1'), 'PNG');
  const size = text.match(/^canvas (\d+) (\d+)$/m).slice(1).map(Number);
  assert.deepEqual([bytes.readUInt32BE(16), bytes.readUInt32BE(20)], size);
});

test('typing redraws, and the new picture is the native one too', async () => {
  await page.click('#scene');
  await page.keyboard.press('Control+End');
  await page.keyboard.type('\nfill_circle 400 365 120 #C8553D80');
  // Every keystroke may render; the last one's picture is what counts.
  await page.waitForFunction(() => document.body.dataset.state === 'drawn' &&
    document.getElementById('scene').value.endsWith('#C8553D80'));
  const text = await page.inputValue('#scene');
  assertPixelsAreBmp(await canvasPixels(page, '#picture'), runNative(text).bmp, 'after typing');
});

test('faults are shown beside their lines, in the CLI\'s words', async () => {
  await page.keyboard.type('\ncircle 10 10 five #000000');
  await page.waitForFunction(() => document.body.dataset.state === 'error');
  const text = await page.inputValue('#scene');
  const lineCount = text.split('\n').length;
  const note = page.locator(`#notes .note[data-line="${lineCount}"]`);
  assert.equal(await note.count(), 1);
  const expected = runNative(text).diagnostics;  // "LINE:COLUMN: message"
  assert.equal(await note.getAttribute('title'), expected);
  assert.equal(await page.locator('#lines .fault').innerText(), String(lineCount));
  // The note sits on its line: same height in the editor as the line's number.
  const [noteBox, numberBox] = [await note.boundingBox(), await page.locator('#lines .fault').boundingBox()];
  assert.ok(Math.abs(noteBox.y - numberBox.y) < 2, `note at ${noteBox.y}, line at ${numberBox.y}`);
  // Mending the line takes the note away.
  for (let i = 0; i < 'five #000000'.length; ++i) await page.keyboard.press('Backspace');
  await page.keyboard.type('5 #000000');
  await page.waitForFunction(() => document.body.dataset.state === 'drawn' && !document.querySelector('#notes .note'));
});

test('a runaway scene is stopped, the page answers meanwhile, and the next scene draws', async () => {
  const before = await state();
  // The page's own thread goes on while the worker is busy: frames are drawn
  // and the text can be read. The page counts them itself, so a slow round
  // trip to the test cannot be mistaken for a page that stopped answering.
  await page.evaluate(() => {
    window.whileRendering = { frames: 0, length: 0 };
    const tick = () => {
      const now = document.body.dataset.state;
      if (now === 'rendering') {
        window.whileRendering.frames += 1;
        window.whileRendering.length = document.getElementById('scene').value.length;
      }
      if (now !== 'stopped') requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  // Three hundred translucent fills of a 25-Mpixel canvas: every call costs
  // what it shows, so a runaway scene is one that shows a great deal (about
  // 7 s natively, longer in the module).
  await page.fill('#scene', 'canvas 5000 5000\n' + 'fill_rectangle 0 0 4999 4999 #1E2A44C8\n'.repeat(300));
  await page.waitForFunction((stops) => document.body.dataset.state === 'stopped' &&
    Number(document.body.dataset.stops) === stops + 1, Number(before.stops), { timeout: 30000 });
  assert.match(await page.innerText('#status'), /stopped: the scene ran longer than 3 s/);
  const during = await page.evaluate(() => window.whileRendering);
  assert.ok(during.frames >= 2, `${during.frames} frames drawn while the worker was busy`);
  assert.ok(during.length > 0);

  // A fresh worker draws the next scene.
  const next = 'canvas 160 90\nclear #F6F4EF\nthick_aa_line 10 80 150 10 6 #2B7BB9\n';
  await page.fill('#scene', next);
  await page.waitForFunction((renders) => document.body.dataset.state === 'drawn' &&
    Number(document.body.dataset.renders) > renders, Number(before.renders));
  assertPixelsAreBmp(await canvasPixels(page, '#picture'), runNative(next).bmp, 'after the stop');
  assert.deepEqual(pageErrors, []);
});
