// Renders scenes off the page's thread, so that a scene that takes long
// never freezes typing; the page stops this worker when one runs too long.
import { load, render, toRGBA, SceneError } from './veltrane/index.js';

const ready = load();

self.onmessage = async ({ data: { id, scene, maxPixels } }) => {
  try {
    await ready;
    const started = performance.now();
    const bmp = render(scene, { maxPixels });
    const milliseconds = performance.now() - started;
    const { width, height, data } = toRGBA(bmp);
    self.postMessage({ id, bmp, width, height, rgba: data, milliseconds }, [bmp.buffer, data.buffer]);
  } catch (error) {
    if (error instanceof SceneError) self.postMessage({ id, diagnostics: error.diagnostics });
    else self.postMessage({ id, failure: String(error && error.message ? error.message : error) });
  }
};
