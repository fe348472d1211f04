// A gallery frame in the browser against the same frame native, in one run (scripts/web --bench).
//
//   node bench/web_frame.mjs --pages build-web --bench build-perf/bench/bevel-bench
//
// Native: bevel-bench's BM_GalleryFrame (the "Inputs" page, the pointer moving every frame), the
// median of 5 runs, both as the page presents a frame (pointer_moving_shown: the screen finds the
// changed rectangles and the backend copies them out) and on the headless screen, which skips
// that (pointer_moving). Browser: bevel-gallery.html in headless Chromium on the same page with
// the pointer on the same tour, one DOM mouse move a frame; the page's work of each frame (from
// the browser handing the frame back to the program until the program has yielded again:
// input, drawing, finding and showing what changed), the mean over 600 frames of a tour, the
// median of 5 tours as native is the median of 5 runs. Thirteen tours go first unmeasured: the
// browser compiles the program quickly first and then, as it runs, its hot code well, and the
// native figure is that of compiled code in its steady state too. On a busy 2-core machine the
// browser's optimising compiler sometimes had not yet taken over the hot code after five tours
// (3,150 frames), and the frame measured half as fast again. The first tour's frames are shown
// as well, what a page freshly opened costs.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { Browser } from '../tests/web/cdp.mjs';
import { serve } from '../web/serve.mjs';

const args = process.argv.slice(2);
const option = (name) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : null;
};
const pages = option('--pages'), bench = option('--bench');
if (!pages || !bench) {
  console.error('usage: node bench/web_frame.mjs --pages FOLDER --bench BEVEL_BENCH');
  process.exit(2);
}

// The native frames' wall-clock times, as the page measures its own: {shown, headless}.
function nativeFrameMs() {
  const folder = mkdtempSync(path.join(tmpdir(), 'bevel-web-bench-'));
  const json = path.join(folder, 'native.json');
  try {
    const run = spawnSync(bench, ['--benchmark_filter=^BM_GalleryFrame/pointer_moving(_shown)?$',
                                  '--benchmark_repetitions=5',
                                  '--benchmark_report_aggregates_only=true',
                                  `--benchmark_out=${json}`, '--benchmark_out_format=json'],
                          { encoding: 'utf8', timeout: 300000 });
    if (run.status !== 0) throw new Error(`bevel-bench failed: ${run.stderr}`);
    // Counters of no value come out as NaN, which JSON has no word for.
    const text = readFileSync(json, 'utf8').replace(/:\s*-?(nan|NaN|inf|Infinity)\b/g, ': null');
    const results = JSON.parse(text).benchmarks;
    const median = (name) => {
      const b = results.find((r) => r.run_name === name && r.aggregate_name === 'median');
      return b.real_time * { ns: 1e-6, us: 1e-3, ms: 1 }[b.time_unit];
    };
    return { shown: median('BM_GalleryFrame/pointer_moving_shown'),
             headless: median('BM_GalleryFrame/pointer_moving') };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

const frameTour = `(async () => {
  const canvas = document.getElementById('canvas');
  const r = canvas.getBoundingClientRect();
  for (let f = 0; f < 630; ++f) {
    const x = 20 + (f * 13) % 760, y = 10 + (f * 7) % 540;
    canvas.dispatchEvent(new MouseEvent('mousemove', { bubbles: true,
        clientX: r.left + (x + 0.5) * r.width / canvas.width,
        clientY: r.top + (y + 0.5) * r.height / canvas.height }));
    await Module.step();
  }
  return Module.frameStats();
})()`;

async function browserFrameMs() {
  const server = await serve(path.resolve(pages));
  const browser = await Browser.launch();
  try {
    const page = await browser.newPage();
    await page.goto(`http://127.0.0.1:${server.address().port}/bevel-gallery.html?step`);
    await page.waitFor('window.Module && Module.step', 30000, 'the gallery to start');
    const mean = (list) => list.reduce((a, b) => a + b, 0) / list.length;
    const median = (list) => [...list].sort((a, b) => a - b)[list.length >> 1];
    const first = await page.evaluate(frameTour, 120000);
    for (let round = 0; round < 12; ++round) await page.evaluate(frameTour, 120000);
    const tours = [];
    for (let round = 0; round < 5; ++round) tours.push(await page.evaluate(frameTour, 120000));
    return { frame: median(tours.map((t) => mean(t.workMs))),
             show: median(tours.map((t) => mean(t.showMs))), first: mean(first.workMs) };
  } finally {
    await browser.close();
    server.close();
  }
}

const native = nativeFrameMs();
const browser = await browserFrameMs();
console.log('| gallery frame, pointer moving | ms |');
console.log('|---|---|');
console.log(`| native, shown (bevel-bench, median of 5) | ${native.shown.toFixed(4)} |`);
console.log(`| native, headless (bevel-bench, median of 5) | ${native.headless.toFixed(4)} |`);
console.log(`| browser (headless Chromium, mean of 600, median of 5) | ${browser.frame.toFixed(4)} |`);
console.log(`| of which putting pixels into the page's canvas | ${browser.show.toFixed(4)} |`);
console.log(`| browser, first tour (frames 31 to 630 of a fresh page) | ${browser.first.toFixed(4)} |`);
console.log(`| browser / native shown | ${(browser.frame / native.shown).toFixed(2)} |`);
console.log(`| browser / native headless | ${(browser.frame / native.headless).toFixed(2)} |`);
