// The packed tarball in a fresh project, installed offline: used from node,
// type-checked against its declarations, and bundled by vite for a page
// that draws in Chromium.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { serve } from '../scripts/serve.mjs';
import { canvasPixels, launchChromium } from './browser.mjs';
import { REPO, WEB_BUILD, assertPixelsAreBmp, assertSameBmp, runNative } from './support.mjs';

const TOOLS = path.join(path.dirname(fileURLToPath(import.meta.url)), 'node_modules');
const PROJECT = path.join(WEB_BUILD, 'consumer');
const SHOWCASE = readFileSync(path.join(REPO, 'examples/showcase.scene'), 'utf8');

function run(command, args, options = {}) {
  const result = spawnSync(command, args, { cwd: PROJECT, encoding: 'utf8', ...options });
  assert.equal(result.status, 0, `${command} ${args.join(' ')}:\n${result.stdout}\n${result.stderr}`);
  return result.stdout;
}

function write(file, text) {
  mkdirSync(path.dirname(path.join(PROJECT, file)), { recursive: true });
  writeFileSync(path.join(PROJECT, file), text);
}

before(() => {
  const tarballs = readdirSync(WEB_BUILD).filter((f) => /^veltrane-graphics-.*\.tgz$/.test(f));
  assert.equal(tarballs.length, 1, `one tarball from npm pack in ${WEB_BUILD}`);
  rmSync(PROJECT, { recursive: true, force: true });
  write('package.json', JSON.stringify({ name: 'consumer', private: true, type: 'module' }, null, 2));
  // An empty cache and --offline: nothing may come from a registry.
  run('npm', ['install', '--offline', '--no-audit', '--no-fund', path.join(WEB_BUILD, tarballs[0])], {
    env: { ...process.env, npm_config_cache: path.join(PROJECT, '.empty-npm-cache') },
  });
});

test('the tarball holds the module, the declarations and the typeface licence', () => {
  const installed = readdirSync(path.join(PROJECT, 'node_modules/veltrane-graphics')).sort();
  assert.deepEqual(installed, ['LICENCE-ubuntu-font.txt', 'README.md', 'index.d.ts', 'index.js', 'package.json',
    'veltrane.wasm']);
  assert.match(readFileSync(path.join(PROJECT, 'node_modules/veltrane-graphics/LICENCE-ubuntu-font.txt'), 'utf8'),
    /UBUNTU FONT LICENCE/);
});

test('node: the installed package renders the showcase with native bytes', () => {
  write('draw.mjs', `import { load, render } from 'veltrane-graphics';
import { readFileSync, writeFileSync } from 'node:fs';
await load();
writeFileSync(process.argv[3], render(readFileSync(process.argv[2], 'utf8'), { maxPixels: 1e6 }));
`);
  const out = path.join(PROJECT, 'showcase.bmp');
  run(process.execPath, ['draw.mjs', path.join(REPO, 'examples/showcase.scene'), out]);
  assertSameBmp(new Uint8Array(readFileSync(out)), runNative(SHOWCASE).bmp, 'consumer in node');
});

test('TypeScript: the declarations type-check a consumer, and catch a misuse', () => {
  const tsc = path.join(TOOLS, 'typescript/bin/tsc');
  const options = ['--noEmit', '--strict', '--module', 'nodenext', '--moduleResolution', 'nodenext', '--target',
    'es2022', '--lib', 'es2022,dom', '--skipLibCheck', 'false'];
  write('good.ts', `import { load, render, toRGBA, Canvas, SceneError, type Diagnostic } from 'veltrane-graphics';
await load();
try {
  const bmp: Uint8Array = render('canvas 2 2\\n', { maxPixels: 4 });
  const { width, data }: { width: number; data: Uint8ClampedArray } = toRGBA(bmp);
  const c = new Canvas(width, 2);
  c.thickAaLine(0, 0, 1, 1, 0.5, '#FF0000');
  c.text('veltrane_default', 'é', 0, 0, 0x000000ff);
  console.log(data.length, c.toBMP().length);
} catch (e) {
  if (e instanceof SceneError) { const d: Diagnostic[] = e.diagnostics; console.log(d[0]?.line); }
}
`);
  run(process.execPath, [tsc, ...options, 'good.ts']);
  write('bad.ts', `import { render } from 'veltrane-graphics';\nrender('canvas 1 1', { maxPixel: 4 });\n`);
  const bad = spawnSync(process.execPath, [tsc, ...options, 'bad.ts'], { cwd: PROJECT, encoding: 'utf8' });
  assert.notEqual(bad.status, 0);
  assert.match(bad.stdout, /maxPixel/);
});

let server;
let browser;
after(async () => {
  await browser?.close();
  await server?.close();
});

test('vite bundles it for a page, and the page draws the native pixels', async () => {
  write('index.html', `<!doctype html><html><body data-state="loading"><canvas id="out"></canvas>
<script type="module" src="./main.js"></script></body></html>
`);
  write('main.js', `import { load, render, toRGBA } from 'veltrane-graphics';
import scene from './showcase.scene?raw';
await load();
const { width, height, data } = toRGBA(render(scene));
const canvas = document.getElementById('out');
canvas.width = width;
canvas.height = height;
canvas.getContext('2d').putImageData(new ImageData(data, width, height), 0, 0);
document.body.dataset.state = 'drawn';
`);
  write('showcase.scene', SHOWCASE);
  run(process.execPath, [path.join(TOOLS, 'vite/bin/vite.js'), 'build', '--logLevel', 'warn']);
  const assets = readdirSync(path.join(PROJECT, 'dist/assets'));
  assert.ok(assets.some((f) => f.endsWith('.wasm')), `the module is among the assets: ${assets}`);

  server = await serve(path.join(PROJECT, 'dist'), 0);
  browser = await launchChromium();
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  await page.goto(server.url);
  await page.waitForFunction(() => document.body.dataset.state === 'drawn');
  assertPixelsAreBmp(await canvasPixels(page, '#out'), runNative(SHOWCASE).bmp, 'bundled page');
  assert.deepEqual(errors, []);
});
