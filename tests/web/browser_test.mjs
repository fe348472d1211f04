// The web pages in headless Chromium: the demonstration's and the gallery's input scripts
// (tests/e2e) replayed as DOM events on bevel-demo.html and bevel-gallery.html, frame by frame;
// the canvas read back at each screenshot line must equal the native headless run of the same
// script. And a page whose message box waits for its answer keeps drawing frames and answers
// real clicks, and a font file cut short ends the program with the native one's message.
//
//   node tests/web/browser_test.mjs --pages build-web --demo build/app/bevel-demo
//        [--out folder] [--browser chromium] [SCRIPT ...]
//
// SCRIPT names tests/e2e/SCRIPT.script, run by bevel-demo or, for gallery_*, bevel-gallery (the
// native one beside NATIVE_DEMO); by default those of the demonstration's message boxes, text
// entry, file requester and test dialog, and two of the gallery's. Prints one line per check and
// "N passed, N failed"; exit code 1 when any failed, 2 for bad arguments. Failed comparisons leave
// NAME.actual.png and NAME.diff.png in the output folder.
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { Browser } from './cdp.mjs';
import { compare, readPng, readScript, writePng } from './replay.mjs';
import { serve } from '../../web/serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const options = { pages: null, demo: null, out: null, browser: 'chromium', scripts: [] };
for (let i = 2; i < process.argv.length; ++i) {
  const arg = process.argv[i];
  if (['--pages', '--demo', '--out', '--browser'].includes(arg)) options[arg.slice(2)] = process.argv[++i];
  else if (arg.startsWith('--')) usage(`unknown option ${arg}`);
  else options.scripts.push(arg);
}
if (!options.pages || !options.demo) usage('--pages and --demo are needed');
if (options.scripts.length === 0)
  options.scripts = ['alerts', 'entry', 'files', 'test_dialog', 'gallery_readme', 'gallery_dialogs'];
const work = mkdtempSync(path.join(tmpdir(), 'bevel-web-test-'));
const out = path.resolve(options.out || path.join(work, 'out'));
mkdirSync(out, { recursive: true });

function usage(why) {
  console.error(`browser_test: ${why}\nusage: node tests/web/browser_test.mjs --pages FOLDER ` +
                '--demo NATIVE_DEMO [--out FOLDER] [--browser EXE] [SCRIPT ...]');
  process.exit(2);
}

let passed = 0, failed = 0;
function report(ok, what, why = '') {
  ok ? ++passed : ++failed;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${why ? ': ' + why : ''}`);
}

// The page side of the replay: DOM events dispatched as a user's would arrive, one frame stepped.
const pageHelpers = `
  window.bevelButtons = 0;
  window.bevelReplay = function(events) {
    const canvas = document.getElementById('canvas');
    const r = canvas.getBoundingClientRect();
    for (const e of events) {
      const common = { bubbles: true, cancelable: true, ctrlKey: e.ctrl, shiftKey: e.shift,
                       altKey: e.alt };
      if (e.type.startsWith('mouse')) {
        const bit = [1, 4, 2][e.button ?? 0];
        if (e.type === 'mousedown') window.bevelButtons |= bit;
        if (e.type === 'mouseup') window.bevelButtons &= ~bit;
        canvas.dispatchEvent(new MouseEvent(e.type, { ...common, button: e.button ?? 0,
          buttons: window.bevelButtons, clientX: r.left + (e.x + 0.5) * r.width / canvas.width,
          clientY: r.top + (e.y + 0.5) * r.height / canvas.height }));
      } else {
        window.dispatchEvent(new KeyboardEvent(e.type, { ...common, key: e.key, code: e.code }));
      }
    }
    const late = new Promise((_, reject) =>
        setTimeout(() => reject(new Error('no frame presented within 10 s')), 10000));
    return Promise.race([Module.step(), late]);
  };
  window.bevelPixelHash = async function() {
    const canvas = document.getElementById('canvas');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', data));
    return Array.from(hash, (b) => b.toString(16).padStart(2, '0')).join('');
  };
  window.bevelPixels = function() {
    const canvas = document.getElementById('canvas');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000)
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return { width: canvas.width, height: canvas.height, rgba: btoa(text) };
  };`;

async function canvasPixels(page) {
  const { width, height, rgba } = await page.evaluate('bevelPixels()');
  return { width, height, rgba: Buffer.from(rgba, 'base64') };
}

// Compares the canvas with a native screenshot: their hashes first, the pixels (fetched from the
// page) only when those differ.
async function checkCanvas(page, what, expectedFile, name) {
  const expected = readPng(expectedFile);
  const hash = createHash('sha256').update(expected.rgba).digest('hex');
  if ((await page.evaluate('bevelPixelHash()')) === hash) return report(true, what);
  const actual = await canvasPixels(page);
  const { differing, diff } = compare(expected, actual);
  if (differing === 0) return report(true, what);
  writePng(path.join(out, `${name}.actual.png`), actual);
  if (diff) writePng(path.join(out, `${name}.diff.png`), diff);
  report(false, what, differing < 0 ? 'the canvas has another size'
                                    : `${differing} pixels differ (see ${out}/${name}.*.png)`);
}

// The native headless run of a script in a copy of the sample folder, its screenshots in
// `shots`. Returns the folder it ran in.
function nativeRun(name, shots) {
  const folder = path.join(work, name, 'sample');
  cpSync(path.join(root, 'web/sample'), folder, { recursive: true });
  mkdirSync(shots, { recursive: true });
  const script = readFileSync(path.join(root, 'tests/e2e', `${name}.script`), 'utf8')
      .replace(/^(\s*screenshot\s+)(\S+)/gm, (_, head, file) => head + path.join(shots, file));
  const scriptFile = path.join(work, name, `${name}.script`);
  writeFileSync(scriptFile, script);
  const run = spawnSync(nativeProgram(name), ['--headless', '--script', scriptFile],
                        { cwd: folder, timeout: 60000, encoding: 'utf8' });
  if (run.status !== 0)
    throw new Error(`the native run of ${name} failed (${run.status ?? run.signal}): ${run.stderr}`);
  return folder;
}

// The program a script drives: the gallery's scripts start with "gallery_".
function programOf(name) { return name.startsWith('gallery_') ? 'bevel-gallery' : 'bevel-demo'; }
function nativeProgram(name) {
  return path.join(path.dirname(path.resolve(options.demo)), programOf(name));
}

async function openPage(browser, url, folder) {
  const page = await browser.newPage();
  if (folder) await page.beforeLoad(`window.bevelSampleFolder = ${JSON.stringify(folder)};`);
  await page.goto(url);
  await page.evaluate(pageHelpers);
  return page;
}

// The script replayed in the page, frame by frame, compared at its screenshot lines.
async function replayScript(browser, base, name) {
  const shots = path.join(work, name, 'native');
  const folder = nativeRun(name, shots);
  const { frames, shots: wanted } = readScript(path.join(root, 'tests/e2e', `${name}.script`));
  const page = await openPage(browser, `${base}${programOf(name)}.html?step`, folder);
  try {
    await page.waitFor('window.Module && Module.step', 30000, 'the page to start');
    for (let k = 0; k < frames.length; ++k) {
      const presented = await page.evaluate(`bevelReplay(${JSON.stringify(frames[k])})`, 15000);
      if (presented !== k + 1) throw new Error(`frame ${k + 1} was counted as ${presented}`);
      for (const shot of wanted.filter((s) => s.frame === presented))
        await checkCanvas(page, `${name}.script:${shot.line} ${shot.name} (frame ${presented})`,
                          path.join(shots, shot.name), `${name}-${path.parse(shot.name).name}`);
    }
    if (page.errors.length) throw new Error(`the page reported: ${page.errors.join('; ')}`);
  } catch (error) {
    report(false, `${name}.script`, error.message);
  } finally {
    await page.close();
  }
}

// Real clicks (the browser's own input) at a canvas pixel.
async function click(page, x, y) {
  const at = await page.evaluate(`(() => {
    const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
    return { x: r.left + (${x} + 0.5) * r.width / c.width, y: r.top + (${y} + 0.5) * r.height / c.height };
  })()`);
  for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased'])
    await page.send('Input.dispatchMouseEvent',
                    { type, x: at.x, y: at.y, button: 'left', buttons: type === 'mousePressed' ? 1 : 0,
                      clickCount: 1 });
}

// Where the demonstration's message boxes show.
const boxArea = { x: 280, y: 260, w: 240, h: 80 };

// Waits until the canvas equals a native screenshot within `area`; false after `timeoutMs`,
// the last canvas and its differences then left in the output folder.
async function waitForPixels(page, file, area, timeoutMs) {
  const expected = readPng(file);
  for (const end = Date.now() + timeoutMs; ;) {
    const actual = await canvasPixels(page);
    const { differing, diff } = compare(expected, actual, area);
    if (differing === 0) return true;
    if (Date.now() > end) {
      const name = `live-${path.parse(file).name}`;
      writePng(path.join(out, `${name}.actual.png`), actual);
      if (diff) writePng(path.join(out, `${name}.diff.png`), diff);
      return false;
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// The demonstration's message box waits for its answer in a blocking call: the page must keep
// presenting frames at the browser's pace meanwhile, and take the real click that answers it.
// Real clicks take more than one frame, so the button under the pointer may show otherwise than
// in the scripted run: the message box is compared.
async function responsiveWhileWaiting(browser, base) {
  const shots = path.join(work, 'alerts', 'native');  // from the replay of alerts.script
  const page = await openPage(browser, `${base}bevel-demo.html`, nativeFolder('alerts'));
  try {
    await page.waitFor('window.Module && Module.framesPresented && Module.framesPresented() > 5',
                       30000, 'the first frames');
    await click(page, 50, 375);  // "Test Alerts": a message box opens and waits
    if (!(await waitForPixels(page, path.join(shots, 'alerts-1.png'), boxArea, 10000)))
      throw new Error('the message box did not appear as in the native run');
    const { frames, animationFrames } = await page.evaluate(`new Promise((resolve) => {
      const first = Module.framesPresented(), start = performance.now();
      let animationFrames = 0;
      (function count() {
        if (performance.now() - start >= 1000)
          return resolve({ frames: Module.framesPresented() - first, animationFrames });
        ++animationFrames;
        requestAnimationFrame(count);
      })();
    })`, 10000);
    report(animationFrames >= 20 && frames >= 20, 'the page draws while a message box waits',
           `${animationFrames} animation frames, ${frames} frames presented in 1 s`);
    await click(page, 400, 308);  // OK: the box is answered and the next one opens
    report(await waitForPixels(page, path.join(shots, 'alerts-2.png'), boxArea, 10000),
           'a real click answers the waiting message box');
    if (page.errors.length) throw new Error(`the page reported: ${page.errors.join('; ')}`);
  } catch (error) {
    report(false, 'responsive while a dialog waits', error.message);
  } finally {
    await page.close();
  }
}

function nativeFolder(name) { return path.join(work, name, 'sample'); }

// A font file cut short, given with ?font=: the program ends saying where the file ends, as the
// native one does. Only the units that throw or catch are compiled for exceptions in the web
// build; the font reader's error must still be caught, not end the page with an abort.
async function cutShortFont(browser, base) {
  const font = readFileSync(path.join(path.resolve(options.pages), 'assets', 'font.bmf'));
  const page = await browser.newPage();
  try {
    const files = { '/sample/cut.bmf': [...font.subarray(0, 200)] };
    await page.beforeLoad(`window.bevelFiles = ${JSON.stringify(files)};`);
    await page.goto(`${base}bevel-demo.html?font=/sample/cut.bmf`);
    await page.waitFor("document.title.endsWith('(ended)')", 30000, 'the program to end');
    const help = await page.evaluate("document.getElementById('help').textContent");
    report(help.includes('/sample/cut.bmf: ends at byte 200') && help.includes('exit code 1'),
           'a font file cut short ends the program with its message', help);
  } catch (error) {
    report(false, 'a font file cut short', error.message);
  } finally {
    await page.close();
  }
}

const server = await serve(path.resolve(options.pages));
const base = `http://127.0.0.1:${server.address().port}/`;
let browser = null;
const deadline = setTimeout(() => {
  console.log('FAIL the browser tests did not end within 5 minutes');
  browser?.child.kill('SIGKILL');
  process.exit(1);
}, 5 * 60 * 1000);
try {
  browser = await Browser.launch(options.browser);
  for (const name of options.scripts) await replayScript(browser, base, name);
  if (options.scripts.includes('alerts')) await responsiveWhileWaiting(browser, base);
  await cutShortFont(browser, base);
} catch (error) {
  report(false, 'the browser tests', error.message);
} finally {
  clearTimeout(deadline);
  await browser?.close();
  server.close();
  if (!options.out && failed === 0) rmSync(work, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
