// The browser build's figures beside the native build's, measured in one run:
//   node tests/web/figures.mjs [--shots docs]   (after ./test and tests/web/build.sh)
// download size (gzip -9), load to first frame (a cold visit, then one from the service
// worker's cache, offline) beside the native program's start to its first frame and exit,
// the frame of a bucket tap on the paper and of a brush stroke at 1920x1080 beside
// screen_bench's, and memory in the page beside the native program's peak RSS. With --shots,
// the docs' pictures: home, album and a coloured page at 1280x800 and 390x844.
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { execFileSync, spawnSync } from 'node:child_process';
import { gzipSync } from 'node:zlib';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { serve } from './serve.mjs';
import { launch } from './browser.mjs';

const root = path.resolve(import.meta.dirname, '../..');
const site = process.env.CB_WEB_SITE || path.join(root, 'build-web/site');
const native = process.env.CB_BUILD_DIR ? path.resolve(process.env.CB_BUILD_DIR) : path.join(root, 'build');
const shotsAt = process.argv.indexOf('--shots');
const shots = shotsAt > 0 ? path.resolve(process.argv[shotsAt + 1]) : null;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (a) => { const s = [...a].sort((x, y) => x - y); return s.length ? s[Math.floor(s.length / 2)] : NaN; };
const kb = (n) => (n / 1024).toFixed(0) + ' KiB';
const out = [];
const say = (line) => { out.push(line); console.log(line); };

// [SECTION] Download size
const gz = (file) => gzipSync(readFileSync(file), { level: 9 }).length;
let webTotal = 0;
const parts = [];
for (const f of ['colouring-book.wasm', 'colouring-book.js', 'colouring-book.data', 'index.html', 'app.js', 'sw.js']) {
  const n = gz(path.join(site, f));
  webTotal += n;
  parts.push(`${f} ${kb(n)}`);
}
const stripped = path.join(tmpdir(), 'cb-stripped-' + process.pid);
execFileSync('strip', ['-o', stripped, path.join(native, 'src/colouring-book')]);
const nativeBinary = gz(stripped);
rmSync(stripped);
const assetsTar = execFileSync('tar', ['-C', root, '--exclude=assets/src', '-cf', '-', 'assets'], { maxBuffer: 1 << 30 });
const nativeAssets = gzipSync(assetsTar, { level: 9 }).length;
say(`download (gzip -9): web ${kb(webTotal)} (${parts.join(', ')}); native ${kb(nativeBinary + nativeAssets)} ` +
    `(stripped binary ${kb(nativeBinary)}, assets ${kb(nativeAssets)}; shared libraries not counted)`);

// [SECTION] Native start and memory
function nativeRun(scriptText, extra = []) {
  const dir = mkdtempSync(path.join(tmpdir(), 'cb-native-'));
  writeFileSync(path.join(dir, 'script.txt'), scriptText);
  const python = 'import resource,subprocess,sys,time\nt=time.perf_counter()\nsubprocess.run(sys.argv[1:],stdout=subprocess.DEVNULL,stderr=subprocess.DEVNULL,check=True)\n' +
                 'print((time.perf_counter()-t)*1000, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)';
  const r = spawnSync('python3', ['-c', python, path.join(native, 'src/colouring-book'), '--headless', '--data-dir', dir,
                                  '--assets', path.join(root, 'assets'), '--script', path.join(dir, 'script.txt'), ...extra],
                      { encoding: 'utf8' });
  rmSync(dir, { recursive: true, force: true });
  const [ms, rss] = r.stdout.trim().split(/\s+/).map(Number);
  return { ms, rss };
}
const starts = [1, 2, 3].map(() => nativeRun('frames 1\nquit\n', ['--size', '1280x800']).ms);
const nativePlay = nativeRun('frames 120\nquit\n', ['--size', '1280x800', '--scene', 'Play', '--page', '10']);

// [SECTION] The browser
const server = await serve(site);
const { browser, close } = await launch();
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 800, deviceScaleFactor: 1, hasTouch: true });
  await page.goto(`${server.url}/?size=1280x800`);
  await page.waitForFunction('window.colouringBook.firstFrameMs !== null', { timeout: 60000 });
  const cold = await page.evaluate(() => window.colouringBook.firstFrameMs);
  await page.waitForFunction('navigator.serviceWorker.controller !== null || window.colouringBook.serviceWorker', { timeout: 30000 });
  await page.evaluate(() => navigator.serviceWorker.ready);
  await sleep(500);
  await page.setOfflineMode(true);
  const cached = [];
  for (let i = 0; i < 3; i++) {
    await page.goto(`${server.url}/?size=1280x800`);
    await page.waitForFunction('window.colouringBook.firstFrameMs !== null', { timeout: 60000 });
    cached.push(await page.evaluate(() => window.colouringBook.firstFrameMs));
  }
  say(`load to first frame at 1280x800: web cold ${cold.toFixed(0)} ms, from the offline cache ${median(cached).toFixed(0)} ms ` +
      `(median of 3); native start to first frame and exit ${median(starts).toFixed(0)} ms (median of 3, offscreen)`);

  // Memory on the colouring screen.
  await page.goto(`${server.url}/?scene=Play&page=10&size=1280x800`);
  await page.waitForFunction('window.colouringBook.pageRect() !== null', { timeout: 60000 });
  await sleep(1500);
  const memory = await page.evaluate(() => ({ wasm: HEAPU8.length, js: performance.memory ? performance.memory.usedJSHeapSize : 0 }));
  say(`memory on the colouring screen at 1280x800: web ${(memory.wasm / 1048576).toFixed(0)} MiB of wasm memory + ` +
      `${(memory.js / 1048576).toFixed(1)} MiB of JS heap; native peak RSS ${(nativePlay.rss / 1024).toFixed(0)} MiB (offscreen)`);

  // Frames of a bucket tap and a brush stroke at 1920x1080.
  await page.setViewport({ width: 1920, height: 1080, deviceScaleFactor: 1, hasTouch: true });
  await page.goto(`${server.url}/?scene=Play&page=10&size=1920x1080`);
  await page.waitForFunction('window.colouringBook.pageRect() !== null', { timeout: 60000 });
  await sleep(1000);
  const client = await page.createCDPSession();
  const touch = (type, pts) => client.send('Input.dispatchTouchEvent', { type, touchPoints: pts.map(([x, y], id) => ({ x, y, id })) });
  const centre = (n) => page.evaluate((n) => window.colouringBook.centreOf(n), n);
  const [left, top, side] = await page.evaluate(() => window.colouringBook.pageRect());
  const paper = [left + 0.02 * side, top + 0.02 * side];
  const bucket = [];
  for (let i = 0; i < 12; i++) {
    const pen = await centre(i % 2 ? '5' : '2');
    await touch('touchStart', [pen]); await sleep(50); await touch('touchEnd', []); await sleep(150);
    const before = await page.evaluate(() => window.colouringBook.frameTimes.length);
    await touch('touchStart', [paper]);
    await sleep(250);
    const times = await page.evaluate((n) => window.colouringBook.frameTimes.slice(n), before);
    await touch('touchEnd', []);
    await sleep(150);
    if (times.length) bucket.push(Math.max(...times));
  }
  const brush = await centre('Brush');
  await touch('touchStart', [brush]); await sleep(50); await touch('touchEnd', []); await sleep(600);
  const before = await page.evaluate(() => window.colouringBook.frameTimes.length);
  await touch('touchStart', [[left + 0.1 * side, top + 0.5 * side]]);
  for (let i = 1; i <= 60; i++) { await touch('touchMove', [[left + (0.1 + 0.8 * i / 60) * side, top + 0.5 * side]]); await sleep(16); }
  const strokeTimes = await page.evaluate((n) => window.colouringBook.frameTimes.slice(n + 2), before);
  await touch('touchEnd', []);
  const json = path.join(tmpdir(), `cb-screen-bench-${process.pid}.json`);
  spawnSync(path.join(native, 'bench/screen_bench'), ['--benchmark_filter=^(bucket|brush)/1920x1080', `--benchmark_out=${json}`,
                                                     '--benchmark_out_format=json'], { stdio: 'ignore' });
  const rows = JSON.parse(readFileSync(json, 'utf8').replace(/\bNaN\b/g, 'null')).benchmarks || [];
  rmSync(json, { force: true });
  const ms = (name) => {
    const b = rows.find((r) => r.name.startsWith(name) && r.aggregate_name === 'median') || rows.find((r) => r.name.startsWith(name));
    return b ? b.real_time * { ns: 1e-6, us: 1e-3, ms: 1 }[b.time_unit] : NaN;
  };
  say(`frame of a bucket tap on the paper at 1920x1080: web ${median(bucket).toFixed(1)} ms (median of ${bucket.length}); native ${ms('bucket/').toFixed(1)} ms (screen_bench)`);
  say(`frame of a brush stroke at 1920x1080: web ${median(strokeTimes).toFixed(2)} ms (median of ${strokeTimes.length}); native ${ms('brush/').toFixed(2)} ms (screen_bench)`);

  // The docs' pictures.
  if (shots) {
    for (const [w, h, scale, tag] of [[1280, 800, 1, 'tablet'], [390, 844, 2, 'phone']]) {
      await page.setOfflineMode(false);
      await page.setViewport({ width: w, height: h, deviceScaleFactor: scale, hasTouch: true, isMobile: scale > 1 });
      await page.goto(`${server.url}/?size=${w}x${h}`);
      await page.waitForFunction('window.colouringBook.centreOf("PlayButton") !== null', { timeout: 60000 });
      await sleep(2500);
      await page.screenshot({ path: path.join(shots, `web-home-${tag}.png`) });
      const tp = await page.createCDPSession();
      const t2 = (type, pts) => tp.send('Input.dispatchTouchEvent', { type, touchPoints: pts.map(([x, y], id) => ({ x, y, id })) });
      const play = await page.evaluate(() => window.colouringBook.centreOf('PlayButton'));
      await t2('touchStart', [play]); await sleep(60); await t2('touchEnd', []);
      await page.waitForFunction('window.colouringBook.centreOf("10") !== null', { timeout: 30000 });
      await sleep(2500);
      await page.screenshot({ path: path.join(shots, `web-album-${tag}.png`) });
      await page.goto(`${server.url}/?scene=Play&page=10&size=${w}x${h}`);
      await page.waitForFunction('window.colouringBook.pageRect() !== null', { timeout: 60000 });
      await sleep(800);
      const [l, t, s] = await page.evaluate(() => window.colouringBook.pageRect());
      for (const [pen, fx, fy] of [['2', 0.458, 0.70], ['5', 0.5, 0.4], ['7', 0.2, 0.8], ['4', 0.03, 0.03]]) {
        const p = await page.evaluate((n) => window.colouringBook.centreOf(n), pen);
        if (!p) continue;
        await t2('touchStart', [p]); await sleep(60); await t2('touchEnd', []); await sleep(200);
        await t2('touchStart', [[l + fx * s, t + fy * s]]); await sleep(60); await t2('touchEnd', []); await sleep(300);
      }
      await sleep(800);
      await page.screenshot({ path: path.join(shots, `web-page-${tag}.png`) });
    }
  }
} finally {
  await close();
  await server.close();
}
if (process.env.CB_WEB_FIGURES) writeFileSync(process.env.CB_WEB_FIGURES, out.join('\n') + '\n');
