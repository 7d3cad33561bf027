// Whole sessions of the browser build in headless Chromium, with touch: open a page, fill a
// region with a tap, draw a brush stroke, pinch to zoom, keep the picture, then load the app
// again, offline from its service worker's cache, and find the kept picture on the page's
// album tile; a picture picked from the device becomes a page of one's own. At a tablet's
// 1280x800 and a phone's 390x844 (two device pixels to a CSS pixel).
// Usage: node --test tests/web/session.test.mjs   with CB_WEB_SITE=<the built site folder>.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { serve } from './serve.mjs';
import { launch } from './browser.mjs';

const site = process.env.CB_WEB_SITE;
const shots = process.env.CB_WEB_SHOTS;  // a folder for the pictures of each step, when set

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Counts canvas pixels in a CSS rectangle that are close to the colour.
async function countColour(page, [left, top, width, height], [r, g, b], tolerance = 40) {
  return page.evaluate((left, top, width, height, r, g, b, tolerance) => {
    const canvas = document.getElementById('screen');
    const k = canvas.width / canvas.getBoundingClientRect().width;
    const x = Math.max(0, Math.round(left * k)), y = Math.max(0, Math.round(top * k));
    const w = Math.min(canvas.width - x, Math.round(width * k)), h = Math.min(canvas.height - y, Math.round(height * k));
    const data = canvas.getContext('2d').getImageData(x, y, w, h).data;
    let n = 0;
    for (let i = 0; i < data.length; i += 4)
      if (Math.abs(data[i] - r) <= tolerance && Math.abs(data[i + 1] - g) <= tolerance && Math.abs(data[i + 2] - b) <= tolerance) n++;
    return n;
  }, left, top, width, height, r, g, b, tolerance);
}

async function pixel(page, x, y) {
  return page.evaluate((x, y) => {
    const canvas = document.getElementById('screen');
    const k = canvas.width / canvas.getBoundingClientRect().width;
    return Array.from(canvas.getContext('2d').getImageData(Math.round(x * k), Math.round(y * k), 1, 1).data);
  }, x, y);
}

// Waits until the app has drawn and, when asked, until the probe finds what it needs.
async function until(page, what, timeout = 30000) {
  await page.waitForFunction(what, { timeout, polling: 50 });
}

async function settle(page, frames = 20) {
  // Frames go on while anything moves; a quiet app draws none, so give it time as well.
  const start = await page.evaluate(() => window.colouringBook.frames);
  await page.waitForFunction((n) => window.colouringBook.frames >= n, { timeout: 3000, polling: 20 }, start + frames)
    .catch(() => {});
  await sleep(150);
}

class Touch {
  constructor(client) { this.client = client; }
  async send(type, points) {
    await this.client.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
  }
  async tap([x, y]) {
    await this.send('touchStart', [[x, y]]);
    await sleep(60);
    await this.send('touchEnd', []);
    await sleep(60);
  }
  async drag([x0, y0], [x1, y1], steps = 20) {
    await this.send('touchStart', [[x0, y0]]);
    for (let i = 1; i <= steps; i++) {
      await this.send('touchMove', [[x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps]]);
      await sleep(16);
    }
    await this.send('touchEnd', []);
    await sleep(60);
  }
  async pinch([cx, cy], d0, d1, steps = 20) {
    const at = (d) => [[cx - d / 2, cy], [cx + d / 2, cy]];
    await this.send('touchStart', at(d0));
    for (let i = 1; i <= steps; i++) {
      await this.send('touchMove', at(d0 + (d1 - d0) * i / steps));
      await sleep(16);
    }
    await this.send('touchEnd', []);
    await sleep(60);
  }
}

async function tapNamed(page, touch, name) {
  await until(page, `window.colouringBook.centreOf(${JSON.stringify(name)}) !== null`);
  await touch.tap(await page.evaluate((n) => window.colouringBook.centreOf(n), name));
  await settle(page);
}

async function shot(page, name) {
  if (shots) await page.screenshot({ path: path.join(shots, name + '.png') });
}

const RED = [240, 70, 70];

for (const [width, height, scale] of [[1280, 800, 1], [390, 844, 2]]) {
  test(`a touch session at ${width}x${height}`, { timeout: 240000 }, async () => {
    assert.ok(site, 'CB_WEB_SITE names the built site folder');
    if (shots) mkdirSync(shots, { recursive: true });
    const server = await serve(site);
    const { browser, close } = await launch();
    const problems = [];
    try {
      const page = await browser.newPage();
      page.on('pageerror', (e) => problems.push(e.message));
      await page.setViewport({ width, height, deviceScaleFactor: scale, hasTouch: true, isMobile: scale > 1 });
      const client = await page.createCDPSession();
      const touch = new Touch(client);
      const tag = `${width}x${height}`;

      // The colouring screen opens the page the URL names, crisp: a frame pixel a device pixel.
      await page.goto(`${server.url}/?scene=Play&page=10&size=${width}x${height}`);
      await until(page, 'window.colouringBook.frames > 0 && window.colouringBook.pageRect() !== null', 60000);
      await settle(page, 30);
      assert.deepEqual(await page.evaluate(() => [document.getElementById('screen').width, document.getElementById('screen').height]),
                       [width * scale, height * scale]);
      const [left, top, side] = await page.evaluate(() => window.colouringBook.pageRect());
      const at = (fx, fy) => [left + fx * side, top + fy * side];

      // A tap fills the cat's body with the chosen (red) pen.
      const belly = at(0.458, 0.70);
      const before = await pixel(page, ...belly);
      assert.ok(before[0] > 230 && before[1] > 230 && before[2] > 230, `the page starts white, not ${before}`);
      await touch.tap(belly);
      await settle(page);
      const filled = await pixel(page, ...belly);
      assert.ok(filled[0] > 200 && filled[1] < 120 && filled[2] < 120, `the tap fills red, not ${filled}`);
      const bodyRed = await countColour(page, [left, top, side, side], RED);
      assert.ok(bodyRed > side * side * 0.01, `a region filled: ${bodyRed} red pixels`);
      await shot(page, `${tag}-1-filled`);

      // A brush stroke across the empty bottom of the page.
      await tapNamed(page, touch, 'Brush');
      await settle(page, 40);
      await tapNamed(page, touch, '1');
      const band = [left + 0.05 * side, top + 0.95 * side, 0.9 * side, 0.04 * side];
      const whiteBefore = await countColour(page, band, [255, 255, 255], 10);
      await touch.drag(at(0.08, 0.97), at(0.92, 0.97), 25);
      await settle(page);
      const whiteAfter = await countColour(page, band, [255, 255, 255], 10);
      assert.ok(whiteBefore - whiteAfter > 0.3 * side * scale, `the stroke paints: ${whiteBefore} -> ${whiteAfter} white pixels`);
      await shot(page, `${tag}-2-stroke`);

      // Two fingers spread apart zoom in: more of the screen shows the red body.
      await tapNamed(page, touch, 'Zoom');
      const wide = await countColour(page, [0, 0, width, height], RED);
      await touch.pinch(at(0.458, 0.62), side * 0.15, side * 0.6, 25);
      await settle(page, 40);
      const zoomed = await countColour(page, [0, 0, width, height], RED);
      assert.ok(zoomed > wide * 1.3, `a pinch zooms in: ${wide} -> ${zoomed} red pixels`);
      await shot(page, `${tag}-3-zoomed`);

      // Keep the picture and go home; the store is written back to IndexedDB.
      await tapNamed(page, touch, 'HomeButton');
      await tapNamed(page, touch, 'KeepAndGoHome');
      await settle(page, 60);
      await page.evaluate(() => window.colouringBook.saveNow());
      await until(page, '!window.colouringBook.syncing && window.colouringBook.synced > 0');
      await until(page, 'navigator.serviceWorker.controller !== null || window.colouringBook.serviceWorker === true');
      await page.evaluate(() => navigator.serviceWorker.ready);

      // Offline, a new visit starts from the cache, and the album tile shows the kept picture.
      await page.setOfflineMode(true);
      await page.goto(`${server.url}/?size=${width}x${height}`);
      await until(page, 'window.colouringBook.frames > 0', 60000);
      await until(page, 'window.colouringBook.centreOf("PlayButton") !== null', 60000);
      await settle(page, 30);
      await tapNamed(page, touch, 'PlayButton');
      await until(page, 'window.colouringBook.centreOf("10") !== null');
      await settle(page, 90);
      const tile = await page.evaluate(() => window.colouringBook.centreOf('10'));
      const r = Math.min(width, height) * 0.06;
      const tileRed = await countColour(page, [tile[0] - r, tile[1] - r, 2 * r, 2 * r], RED);
      await shot(page, `${tag}-4-album`);
      assert.ok(tileRed > 20, `the album tile shows the kept red fill (${tileRed} red pixels)`);

      assert.deepEqual(problems, []);
    } finally {
      await close();
      await server.close();
    }
  });
}

// With no keyboard and nothing to drop: a tap on the plus key of the My pages shelf opens the
// device's picker, and the picture picked there becomes a page of one's own.
test('a tap on the add-a-page key picks a picture that becomes a page', { timeout: 120000 }, async () => {
  assert.ok(site, 'CB_WEB_SITE names the built site folder');
  const server = await serve(site);
  const { browser, close } = await launch();
  const problems = [];
  try {
    const page = await browser.newPage();
    page.on('pageerror', (e) => problems.push(e.message));
    await page.setViewport({ width: 1280, height: 800, deviceScaleFactor: 1, hasTouch: true });
    const touch = new Touch(await page.createCDPSession());
    await page.goto(`${server.url}/?size=1280x800&nosw`);
    await until(page, 'window.colouringBook.frames > 0 && window.colouringBook.centreOf("PlayButton") !== null', 60000);
    await settle(page, 30);
    await tapNamed(page, touch, 'PlayButton');
    await settle(page, 60);
    await tapNamed(page, touch, 'Theme-mine');
    await until(page, 'window.colouringBook.centreOf("EmptyAlbumOwn") !== null');
    const key = await page.evaluate(() => window.colouringBook.centreOf('AddPageButton'));
    assert.notEqual(key, null, 'the shelf has its add-a-page key');
    const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 10000 }), touch.tap(key)]);
    assert.ok(chooser.isMultiple(), 'several pictures can be picked at once');
    await chooser.accept([path.resolve(import.meta.dirname, '../../assets/pages/page_02.png')]);
    await until(page, 'window.colouringBook.centreOf("0") !== null', 60000);
    await settle(page, 30);
    assert.equal(await page.evaluate(() => window.colouringBook.centreOf('EmptyAlbumOwn')), null);
    await shot(page, '1280x800-5-own-page');
    assert.deepEqual(problems, []);
  } finally {
    await close();
    await server.close();
  }
});
