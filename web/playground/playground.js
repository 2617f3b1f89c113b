// The playground: the scene text on the left, its picture on the right,
// redrawn as one types. Rendering happens in a worker; one that runs longer
// than the time limit is terminated and a fresh one takes its place.
//
// For tests and the curious, <body> carries the state: data-state is
// loading, rendering, drawn, error or stopped; data-renders counts the
// pictures shown and data-stops the workers stopped.

const params = new URLSearchParams(location.search);
const LIMIT_MS = Number(params.get('limit')) > 0 ? Number(params.get('limit')) : 3000;
const MAX_PIXELS = 2 ** 25;
const LINE_HEIGHT = 18;
const PADDING_TOP = 4;

const $ = (id) => document.getElementById(id);
const sceneBox = $('scene');
const linesBox = $('lines');
const notesBox = $('notes');
const statusBox = $('status');
const picture = $('picture');
const bmpButton = $('download-bmp');
const pngButton = $('download-png');

let worker = null;
let job = 0;            // id of the render in flight, or of the last one
let busy = false;
let pending = null;     // text waiting for the worker, newest only
let inFlight = null;    // text the worker has now
let watchdog = 0;
let lastBmp = null;
let faults = [];
const counts = { renders: 0, stops: 0 };

function setState(state, message) {
  document.body.dataset.state = state;
  document.body.dataset.renders = String(counts.renders);
  document.body.dataset.stops = String(counts.stops);
  statusBox.textContent = message;
}

function startWorker() {
  worker = new Worker(new URL('./render-worker.js', import.meta.url), { type: 'module' });
  worker.onmessage = finished;
  worker.onerror = (event) => {
    event.preventDefault();
    clearTimeout(watchdog);
    busy = false;
    setState('error', `the worker failed: ${event.message || 'unknown error'}`);
  };
}

function schedule(text) {
  pending = text;
  if (!busy) sendPending();
}

function sendPending() {
  const text = pending;
  pending = null;
  if (text === null) return;
  busy = true;
  inFlight = text;
  const id = ++job;
  setState('rendering', 'rendering…');
  worker.postMessage({ id, scene: text, maxPixels: MAX_PIXELS });
  watchdog = setTimeout(() => stop(id), LIMIT_MS);
}

// The scene ran too long: the worker goes, a new one is ready for the
// next change. The same text is not tried again.
function stop(id) {
  if (id !== job || !busy) return;
  worker.terminate();
  startWorker();
  busy = false;
  counts.stops += 1;
  showFaults([]);
  setState('stopped', `stopped: the scene ran longer than ${LIMIT_MS / 1000} s`);
  if (pending === inFlight) pending = null;
  sendPending();
}

function finished({ data }) {
  if (data.id !== job) return;
  clearTimeout(watchdog);
  busy = false;
  if (data.bmp) {
    lastBmp = data.bmp;
    picture.width = data.width;
    picture.height = data.height;
    picture.getContext('2d').putImageData(new ImageData(data.rgba, data.width, data.height), 0, 0);
    counts.renders += 1;
    showFaults([]);
    bmpButton.disabled = pngButton.disabled = false;
    setState('drawn', `${data.width} x ${data.height}, drawn in ${data.milliseconds.toFixed(1)} ms`);
  } else if (data.diagnostics) {
    showFaults(data.diagnostics);
    const n = data.diagnostics.length;
    setState('error', `${n} ${n === 1 ? 'fault' : 'faults'} in the scene; the picture is the last good one`);
  } else {
    showFaults([]);
    setState('error', data.failure);
  }
  sendPending();
}

// Each fault beside its line; the line number is marked too.
function showFaults(list) {
  faults = list;
  notesBox.replaceChildren();
  const byLine = new Map();
  for (const d of list) byLine.set(d.line, [...(byLine.get(d.line) || []), d]);
  for (const [line, ds] of byLine) {
    const note = document.createElement('div');
    note.className = 'note';
    note.dataset.line = String(line);
    note.textContent = ds.map((d) => `${d.column}: ${d.message}`).join(' · ');
    note.title = ds.map((d) => `${d.line}:${d.column}: ${d.message}`).join('\n');
    notesBox.append(note);
  }
  drawGutter();
}

function drawGutter() {
  const count = sceneBox.value.split('\n').length;
  const marked = new Set(faults.map((d) => d.line));
  const rows = [];
  for (let i = 1; i <= Math.max(count, 1); ++i) {
    const row = document.createElement('div');
    row.textContent = String(i);
    if (marked.has(i)) row.className = 'fault';
    rows.push(row);
  }
  linesBox.replaceChildren(...rows);
  placeNotes();
}

function placeNotes() {
  linesBox.scrollTop = sceneBox.scrollTop;
  for (const note of notesBox.children) {
    note.style.top = `${PADDING_TOP + (Number(note.dataset.line) - 1) * LINE_HEIGHT - sceneBox.scrollTop}px`;
  }
}

function download(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

bmpButton.addEventListener('click', () => {
  if (lastBmp) download(new Blob([lastBmp], { type: 'image/bmp' }), 'scene.bmp');
});
pngButton.addEventListener('click', () => {
  picture.toBlob((blob) => blob && download(blob, 'scene.png'), 'image/png');
});
sceneBox.addEventListener('input', () => {
  drawGutter();
  schedule(sceneBox.value);
});
sceneBox.addEventListener('scroll', placeNotes);

async function start() {
  let text = 'canvas 240 100\nclear #F6F4EF\nfill_circle 50 50 36 #2B7BB9\n';
  try {
    const response = await fetch('showcase.scene');
    if (response.ok) text = await response.text();
  } catch {
    // The small scene above stands in.
  }
  sceneBox.value = text;
  startWorker();
  drawGutter();
  schedule(text);
}

start();
