// Debian's chromium driven by playwright-core (which downloads no browser
// of its own), and the playground served on 127.0.0.1.
import { accessSync, constants } from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

function onPath(name) {
  for (const folder of (process.env.PATH ?? '').split(path.delimiter)) {
    const file = path.join(folder, name);
    try {
      accessSync(file, constants.X_OK);
      return file;
    } catch {
      // not here
    }
  }
  return null;
}

/** The browser: $CHROMIUM, else chromium on PATH. */
export async function launchChromium() {
  const executablePath = process.env.CHROMIUM ?? onPath('chromium') ?? '/usr/bin/chromium';
  return chromium.launch({
    executablePath,
    headless: true,
    // The sandbox stays on unless we are root, where chromium cannot start with it.
    chromiumSandbox: process.getuid?.() !== 0,
    // This machine's network is closed: no background connections.
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
}

/** The pixels of a <canvas> on the page as RGBA bytes. */
export async function canvasPixels(page, selector) {
  const { width, height, base64 } = await page.evaluate((sel) => {
    const canvas = document.querySelector(sel);
    const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    let binary = '';
    for (let i = 0; i < data.length; i += 0x8000) binary += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return { width: canvas.width, height: canvas.height, base64: btoa(binary) };
  }, selector);
  return { width, height, data: new Uint8Array(Buffer.from(base64, 'base64')) };
}
