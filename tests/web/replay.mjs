// What the browser tests need besides the browser: the input scripts of tests/e2e read into
// frames of DOM events, and 8-bit RGBA PNG files (the headless screenshots) read and written.
import { readFileSync, writeFileSync } from 'node:fs';
import { inflateSync, deflateSync } from 'node:zlib';

// The DOM's key and code of the script's key names (platform/script_file.hpp).
const namedKeys = {
  escape: ['Escape', 'Escape'], enter: ['Enter', 'Enter'], backspace: ['Backspace', 'Backspace'],
  tab: ['Tab', 'Tab'], space: [' ', 'Space'], left: ['ArrowLeft', 'ArrowLeft'],
  up: ['ArrowUp', 'ArrowUp'], right: ['ArrowRight', 'ArrowRight'], down: ['ArrowDown', 'ArrowDown'],
  home: ['Home', 'Home'], end: ['End', 'End'], pageup: ['PageUp', 'PageUp'],
  pagedown: ['PageDown', 'PageDown'], delete: ['Delete', 'Delete'], shift: ['Shift', 'ShiftLeft'],
  ctrl: ['Control', 'ControlLeft'], alt: ['Alt', 'AltLeft'],
};

function domKey(name) {
  if (namedKeys[name]) return namedKeys[name];
  if (/^[a-z]$/.test(name)) return [name, `Key${name.toUpperCase()}`];
  if (/^f([1-9]|1[0-2])$/.test(name)) return [name.toUpperCase(), name.toUpperCase()];
  throw new Error(`key '${name}' has no DOM key here`);
}

const buttons = { left: 0, middle: 1, right: 2 };

// The script's frames: frames[k] lists the DOM events that reach the page before frame k + 1
// reads its input, each {type, x, y, button, key, code, ctrl, shift, alt}; shots lists
// {frame, name}, the presented frame (from 1) to compare.
export function readScript(file) {
  const frames = [[]];
  const shots = [];
  let at = 0, x = 0, y = 0;
  const lines = readFileSync(file, 'utf8').split(/\r?\n/);
  lines.forEach((line, index) => {
    const where = `${file}:${index + 1}`;
    const text = line.replace(/^\s+/, '');
    if (text === '' || text.startsWith('#')) return;
    const [word] = text.split(/\s+/);
    const rest = text.slice(word.length + 1);
    const args = rest.replace(/(^|\s)#.*$/, '').trim().split(/\s+/).filter(Boolean);
    const [verb, ...modifierNames] = word.split('+').reverse();
    const mods = { ctrl: false, shift: false, alt: false };
    for (const m of modifierNames) mods[m] = true;
    const add = (event) => frames[at].push({ x, y, ...mods, ...event });
    switch (verb) {
      case 'wait':
        at += Number(args[0] || 1);
        while (frames.length <= at) frames.push([]);
        break;
      case 'screenshot':
        shots.push({ frame: at + 1, name: args[0], line: index + 1 });
        break;
      case 'move':
        [x, y] = args.map(Number);
        add({ type: 'mousemove' });
        break;
      case 'click':
        [x, y] = args.slice(0, 2).map(Number);
        add({ type: 'mousemove' });
        add({ type: 'mousedown', button: buttons[args[2] || 'left'] });
        add({ type: 'mouseup', button: buttons[args[2] || 'left'] });
        break;
      case 'press':
      case 'release':
        add({ type: verb === 'press' ? 'mousedown' : 'mouseup', button: buttons[args[0] || 'left'] });
        break;
      case 'key': {
        const [key, code] = domKey(args[0]);
        add({ type: 'keydown', key, code });
        add({ type: 'keyup', key, code });
        break;
      }
      case 'type':
        for (const ch of rest) {
          add({ type: 'keydown', key: ch, code: '' });
          add({ type: 'keyup', key: ch, code: '' });
        }
        break;
      default:
        throw new Error(`${where}: '${word}' is not replayed in the browser`);
    }
  });
  return { frames, shots };
}

// The pixels of an 8-bit RGBA PNG without interlacing, as {width, height, rgba}.
export function readPng(file) {
  const bytes = readFileSync(file);
  let offset = 8, width = 0, height = 0;
  const data = [];
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset);
    const type = bytes.toString('latin1', offset + 4, offset + 8);
    const body = bytes.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[9] !== 6 || body[12] !== 0)
        throw new Error(`${file}: not an 8-bit RGBA PNG without interlacing`);
    }
    if (type === 'IDAT') data.push(body);
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const rgba = Buffer.alloc(width * height * 4);
  const stride = width * 4;
  for (let row = 0; row < height; ++row) {
    const filter = raw[row * (stride + 1)];
    const line = raw.subarray(row * (stride + 1) + 1, (row + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= 4 ? rgba[row * stride + i - 4] : 0;
      const b = row > 0 ? rgba[(row - 1) * stride + i] : 0;
      const c = row > 0 && i >= 4 ? rgba[(row - 1) * stride + i - 4] : 0;
      let value = line[i];
      if (filter === 1) value += a;
      else if (filter === 2) value += b;
      else if (filter === 3) value += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        value += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rgba[row * stride + i] = value & 0xff;
    }
  }
  return { width, height, rgba };
}

function chunk(type, body) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, 'latin1');
  const crcOf = Buffer.concat([head.subarray(4), body]);
  let crc = 0xffffffff;
  for (const byte of crcOf) {
    crc ^= byte;
    for (let k = 0; k < 8; ++k) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
  }
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE((crc ^ 0xffffffff) >>> 0, 0);
  return Buffer.concat([head, body, tail]);
}

export function writePng(file, { width, height, rgba }) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 6, 0, 0, 0], 8);
  const raw = Buffer.alloc(height * (width * 4 + 1));
  for (let row = 0; row < height; ++row)
    rgba.copy(raw, row * (width * 4 + 1) + 1, row * width * 4, (row + 1) * width * 4);
  writeFileSync(file, Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]),
                                     chunk('IHDR', header), chunk('IDAT', deflateSync(raw)),
                                     chunk('IEND', Buffer.alloc(0))]));
}

// Pixels that differ (within `area`, {x, y, w, h}, when given), and a picture of them:
// differing pixels red, the others dimmed.
export function compare(expected, actual, area = null) {
  if (expected.width !== actual.width || expected.height !== actual.height)
    return { differing: -1 };
  let differing = 0;
  const diff = Buffer.alloc(expected.rgba.length);
  const { x, y, w, h } = area ?? { x: 0, y: 0, w: expected.width, h: expected.height };
  for (let i = 0; i < expected.rgba.length; i += 4) {
    const px = (i / 4) % expected.width, py = Math.floor(i / 4 / expected.width);
    const inside = px >= x && px < x + w && py >= y && py < y + h;
    const same = !inside || expected.rgba.readUInt32BE(i) === actual.rgba.readUInt32BE(i);
    if (!same) ++differing;
    diff.set(same ? [expected.rgba[i] >> 2, expected.rgba[i + 1] >> 2, expected.rgba[i + 2] >> 2, 255]
                  : [255, 0, 0, 255], i);
  }
  return { differing, diff: { width: expected.width, height: expected.height, rgba: diff } };
}
