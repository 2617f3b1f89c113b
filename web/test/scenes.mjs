// Seeded random scenes, valid and broken, for holding the module against
// veltrane-draw. Arguments come from the corners that matter: the 32-bit
// limits, widths that are tiny, huge, infinite or NaN, every colour form,
// escapes, and text the fonts lack.
const I = 'int';
const F = 'float';
const C = 'colour';
const FF = 'fixed';
const UF = 'unicode';
const coords = (...names) => names.map((n) => [I, n]);

// Outlines of circles and ellipses keep to sizes that draw in moments:
// huge ones take seconds (the playground test uses one on purpose).
const COMMANDS = {
  clear: [[C]],
  pixel: [...coords('x', 'y'), [C]],
  copy: coords('sx', 'sy', 'dx', 'dy', 'w', 'h'),
  line: [...coords('x1', 'y1', 'x2', 'y2'), [C]],
  aa_line: [...coords('x1', 'y1', 'x2', 'y2'), [C]],
  thick_line: [...coords('x1', 'y1', 'x2', 'y2'), [F], [C]],
  thick_aa_line: [...coords('x1', 'y1', 'x2', 'y2'), [F], [C]],
  circle: [...coords('cx', 'cy'), [I, 'radius'], [C]],
  fill_circle: [...coords('cx', 'cy'), [I, 'radius'], [C]],
  ellipse: [...coords('x1', 'y1', 'x2', 'y2').map(([k]) => [k, 'small']), [C]],
  fill_ellipse: [...coords('x1', 'y1', 'x2', 'y2'), [C]],
  rectangle: [...coords('x1', 'y1', 'x2', 'y2'), [C]],
  thick_rectangle: [...coords('x1', 'y1', 'x2', 'y2'), [I, 'thickness'], [C]],
  fill_rectangle: [...coords('x1', 'y1', 'x2', 'y2'), [C]],
  polyline: [['points'], [C]],
  aa_polyline: [['points'], [C]],
  thick_polyline: [['points'], [F], [C]],
  thick_aa_polyline: [['points'], [F], [C]],
  fill_polygon: [['points'], ['rule'], [C]],
  fill_triangle: [...coords('x1', 'y1', 'x2', 'y2', 'x3', 'y3'), [C]],
  char: [[FF], ['byte'], ...coords('x', 'y'), [C]],
  string: [[FF], ['bytes'], ...coords('x', 'y'), [C]],
  string_aligned: [[FF], ['bytes'], ...coords('x1', 'y1', 'x2', 'y2'), [I, 'align'], [I, 'align'], [C]],
  text_char: [[UF], ['codepoint'], ...coords('x', 'y'), [C]],
  text: [[UF], ['text'], ...coords('x', 'y'), [C]],
  text_aligned: [[UF], ['text'], ...coords('x1', 'y1', 'x2', 'y2'), [I, 'align'], [I, 'align'], [C]],
  arc: [...coords('cx', 'cy'), [I, 'radius'], ...coords('sdx', 'sdy', 'edx', 'edy'), [C]],
  thick_arc: [...coords('cx', 'cy'), [I, 'radius'], [I, 'thickness'], ...coords('sdx', 'sdy', 'edx', 'edy'), [C]],
  fill_ring: [...coords('cx', 'cy', 'r1', 'r2'), [C]],
  fill_ring_sector: [...coords('cx', 'cy', 'r1', 'r2', 'sdx', 'sdy', 'edx', 'edy'), [C]],
  rounded_rectangle: [...coords('x1', 'y1', 'x2', 'y2'), [I, 'radius'], [I, 'thickness'], [C]],
  fill_rounded_rectangle: [...coords('x1', 'y1', 'x2', 'y2', 'radius'), [C]],
  blend: coords('sx', 'sy', 'dx', 'dy', 'w', 'h', 'alpha'),
};

const FIXED = ['ubuntu_mono_12pt', 'ubuntu_mono_16pt', 'ubuntu_mono_24pt', 'ubuntu_mono_30pt', 'ubuntu_mono_30pt_aa'];
const UNICODE = ['veltrane_default', 'ubuntu_mono_e_12pt', 'ubuntu_mono_e_16pt', 'ubuntu_mono_e_24pt', 'ubuntu_mono_e_30pt'];
const FLOATS = ['0', '1', '2.5', '.5', '3.', '1e1', '-1', '-0', 'inf', '-inf', 'nan', '+4', '1e-40', '7.1e-46',
  '3.4028234e38', '1e30', '0.30000000000000004', '12.999999999999999999', '1.17549435e-38', '0e999'];
const TEXT_PIECES = ['a', 'Hello', ' ', 'é', '€', '→', 'ü', 'ß', '漢', '\\n', '\\t', '\\\\', '\\"', '\\u{263A}',
  '\\u{E9}', '\\u{1F600}', '0123', '~'];
const BYTE_PIECES = ['a', 'Hello', ' ', '\\x41', '\\x80', '\\xFF', '\\x7f', '\\n', '\\\\', '\\"', 'é', '#', '0'];

function integer(r, name, w, h) {
  const bounded = ['small', 'radius', 'thickness', 'align'].includes(name);
  if (!bounded && r.chance(0.06)) return r.pick(['2147483647', '-2147483648', '0x7FFFFFFF', '-0x80000000', '1000000', '-1000000']);
  let v;
  if (name === 'radius') v = r.int(-3, Math.max(w, h));
  else if (name === 'thickness') v = r.int(-2, 12);
  else if (name === 'align') v = r.int(-1, 3);
  else if (name === 'w' || name === 'h') v = r.int(-2, Math.max(w, h));
  else v = r.int(-15, Math.max(w, h) + 15);
  if (name === 'small' || name === 'radius') return String(v);  // no huge outlines
  return r.chance(0.1) ? `${v < 0 ? '-' : ''}0x${Math.abs(v).toString(16)}` : String(v);
}

function colour(r) {
  const hex = (n) => r.int(0, 255).toString(16).padStart(2, '0').repeat(n).slice(0, 2 * n);
  const channels = () => Array.from({ length: 3 }, () => hex(1)).join('');
  const alpha = r.pick(['ff', '00', '80', '01', 'fe', hex(1)]);
  const form = r.int(0, 2);
  if (form === 0) return `#${channels()}`;
  if (form === 1) return `#${channels()}${alpha}`.toUpperCase();
  return `0x${channels()}${alpha}`;
}

function quoted(r, pieces) {
  let s = '';
  for (let n = r.int(1, 5); n > 0; --n) s += r.pick(pieces);
  return `"${s}"`;
}

function argument(r, [kind, name], w, h) {
  switch (kind) {
    case I: return integer(r, name, w, h);
    case F: return r.chance(0.7) ? r.pick(FLOATS) : (r.next() * 12).toFixed(r.int(0, 7));
    case C: return colour(r);
    case FF: return r.pick(FIXED);
    case UF: return r.pick(UNICODE);
    case 'byte': return r.chance(0.5) ? r.pick(['"A"', '"z"', '"~"', '"\\x80"', '"\\xFF"', '"\\""']) : String(r.int(0, 255));
    case 'codepoint': return r.pick(['"é"', '"€"', '"A"', '233', 'U+00E9', 'U+20AC', '0x41', '0', 'U+10FFFF']);
    case 'bytes': return quoted(r, BYTE_PIECES);
    case 'text': return quoted(r, TEXT_PIECES);
    case 'points': return Array.from({ length: 2 * r.int(1, 8) }, () => integer(r, 'x', w, h)).join(',');
    case 'rule': return r.pick(['even_odd', 'non_zero', '0', '1', '-3']);
    default: throw new Error(kind);
  }
}

function command(r, w, h) {
  const name = r.pick(Object.keys(COMMANDS));
  return [name, ...COMMANDS[name].map((p) => argument(r, p, w, h))];
}

/** A scene that draws: a canvas and a few commands, with comments and blank lines. */
export function validScene(r) {
  const w = r.int(1, 96);
  const h = r.int(1, 80);
  const lines = [];
  if (r.chance(0.2)) lines.push('# a scene');
  lines.push(`canvas ${w} ${h}`);
  for (let n = r.int(1, 14); n > 0; --n) {
    const words = command(r, w, h);
    lines.push(words.join(r.chance(0.1) ? '\t' : ' ') + (r.chance(0.1) ? ' # note' : ''));
    if (r.chance(0.1)) lines.push('');
  }
  const eol = r.chance(0.15) ? '\r\n' : '\n';
  return (r.chance(0.05) ? '\uFEFF' : '') + lines.join(eol) + (r.chance(0.8) ? eol : '');
}

// Ways to break a line; each gives the new line.
const BREAKS = [
  (r, words) => words.slice(0, -1),                                   // an argument short
  (r, words) => [...words, r.pick(['7', '#000000', '"x"'])],           // one too many
  (r, words) => [r.pick(['circel', 'Line', 'fill', 'canvas2']), ...words.slice(1)],
  (r, words) => replaceArg(r, words, ['1.5.2', '12a', '--3', '0x', '#12345', '#1234567', '0xFF0000', '2147483648',
    '-2147483649', '1e39', '1e-46', 'infinity', '0x1p3', '"unclosed', '"bad \\q escape"', 'ubuntu_mono_16', '']),
  (r, words) => replaceArg(r, words, ['ubuntu_mono_16pt', 'veltrane_default', '"\\u{110000}"', '"\\u{D800}"',
    '"two"', '256', 'U+110000', '"\\x"', '"a\u0000b"', '"\\xC3\\xA9"']),
  (r, words) => [...words.slice(0, 2), `"${words.slice(2).join(' ')}`],   // a stray quote
];

function replaceArg(r, words, choices) {
  if (words.length < 2) return [...words, r.pick(choices)];
  const copy = [...words];
  copy[r.int(1, copy.length - 1)] = r.pick(choices);
  return copy;
}

/** A scene with faults: broken lines, and now and then a broken canvas line or none. */
export function brokenScene(r) {
  const w = r.int(1, 96);
  const h = r.int(1, 80);
  const lines = [];
  const canvasForm = r.int(0, 9);
  if (canvasForm === 0) lines.push(r.pick(['canvas 0 10', 'canvas 10', 'canvas -1 -1', 'canvas 100000 100000',
    'canvas 46341 46341', 'canvas 10 10 10', 'canvas ten 10']));
  else if (canvasForm !== 1) lines.push(`canvas ${w} ${h}`);
  const count = r.chance(0.05) ? 30 : r.int(1, 10);
  for (let n = 0; n < count; ++n) {
    const words = command(r, w, h);
    lines.push((r.chance(0.4) || count === 30 ? r.pick(BREAKS)(r, words) : words).join(' '));
  }
  if (r.chance(0.1)) lines.push(`canvas ${w} ${h}`);  // a second canvas
  return lines.join('\n') + '\n';
}
