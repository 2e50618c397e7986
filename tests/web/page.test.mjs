// The browser build played by touch in Debian's Chromium, as a phone.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serveAndLaunchForFile, serve, phone, open, where, profile, tap, until, readPng } from './support.mjs';

const shared = serveAndLaunchForFile();

const coinsShown = async (page) => Number((await where(page, 'Coins/Value')).text);
const saved = async (page) => Number((await profile(page)).PlayerCoin);

// +10 on the front game (BingoLand at the start) and START, by taps.
async function startRound(page) {
  await tap(page, 'BetWindow/BetUpBtn');
  await until(page, async () => (await where(page, 'BetWindow/Value/Label')).text === '10', 5, 'the stake to show 10');
  await tap(page, 'StartBtn');
}

const resultShown = async (page) => (await where(page, 'TotalResultWindow'))?.shown;

test('the page draws the table at once, in many colours, with no console error', async () => {
  const context = await shared.browser.newContext(phone);
  const started = Date.now();
  const page = await open(context, shared.server.url);
  assert.ok(Date.now() - started < 5000, `first frame after ${Date.now() - started} ms`);
  await page.waitForTimeout(3000);
  const shot = readPng(await page.locator('canvas').screenshot());
  const colours = new Set();
  let green = 0;
  for (let i = 0; i < shot.pixels.length; i += 4) {
    const [r, g, b] = shot.pixels.subarray(i, i + 3);
    colours.add((r << 16) | (g << 8) | b);
    // The disk's felt, in the upper half.
    if (i / 4 < (shot.width * shot.height) / 2 && g > r + 40 && g > b + 20) ++green;
  }
  assert.ok(colours.size >= 64, `${colours.size} colours`);
  assert.ok(green > (shot.width * shot.height) / 40, `${green} disk pixels`);
  assert.equal(await coinsShown(page), 1000);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a round staked and started by taps pays its result, and a reload loads the save', async () => {
  const context = await shared.browser.newContext(phone);
  const page = await open(context, `${shared.server.url}?speed=8`);
  await startRound(page);
  await until(page, async () => (await saved(page)) === 990, 5, 'the stake to be paid and saved');
  await until(page, () => resultShown(page), 90, 'the result window');
  const win = Number((await where(page, 'TotalResultWindow/Total/Win')).text);
  await tap(page, 'TotalResultWindow/OKBtn');
  await until(page, async () => (await saved(page)) === 990 + win, 10, `the win of ${win} to be saved`);
  // The first-round guide ends with the round and marks itself done in a save of its own.
  await until(page, async () => (await profile(page)).GuideShown === '1', 5, 'the guide to be marked done');
  const kept = await profile(page);

  await page.reload();
  await page.evaluate(() => window.eggspin.ready);
  // The bingo time runs on (leaving the page saves it again); the rest is as saved.
  const { BingoTime: keptTime, SystemTime: _, FurthestTime: _f, ...keptRest } = kept;
  const { BingoTime: loadedTime, SystemTime: __, FurthestTime: __f, ...loadedRest } = await profile(page);
  assert.deepEqual(loadedRest, keptRest);
  assert.ok(Math.abs(Number(loadedTime) - Number(keptTime)) <= 5, `bingo time ${keptTime} then ${loadedTime}`);
  assert.equal(await coinsShown(page), 990 + win);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a page hidden mid-round saves, and shown again the round goes on', async () => {
  const context = await shared.browser.newContext(phone);
  const page = await open(context, `${shared.server.url}?speed=8`);
  await startRound(page);
  await until(page, async () => (await saved(page)) === 990, 5, 'the stake to be saved');
  const saves = await page.evaluate(() => window.eggspin.saves());
  const setHidden = (hidden) =>
    page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  await setHidden(true);
  // The save lands in the background, a moment after the page is hidden.
  await until(page, async () => (await page.evaluate(() => window.eggspin.saves())) > saves, 2, 'hiding the page to save');
  await setHidden(false);
  await until(page, () => resultShown(page), 90, 'the round to reach its result');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('after one visit the page plays with no network', async () => {
  const own = await serve();
  const context = await shared.browser.newContext(phone);
  const page = await open(context, `${own.url}?speed=8`);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await until(page, () => page.evaluate(() => navigator.serviceWorker.controller !== null), 10, 'the service worker');
  await own.close();
  await context.setOffline(true);
  await page.reload();
  await page.evaluate(() => window.eggspin.ready);
  await startRound(page);
  await until(page, async () => (await saved(page)) === 990, 5, 'the round to start offline');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a browser that gives the page no WebGL says so, and what to try', async () => {
  const root = typeof process.getuid === 'function' && process.getuid() === 0;
  const { chromium } = await import('playwright-core');
  const noGl = await chromium.launch({ executablePath: process.env.EGGSPIN_CHROMIUM || '/usr/bin/chromium',
    args: [...(root ? ['--no-sandbox'] : []), '--disable-3d-apis'] });
  try {
    const page = await (await noGl.newContext(phone)).newPage();
    await page.goto(shared.server.url);
    await page.waitForSelector('#notice p');
    const text = await page.locator('#notice').innerText();
    assert.match(text, /This browser cannot run Eggspin: it gives the page no WebGL\./);
    assert.match(text, /hardware acceleration/);
  } finally {
    await noGl.close();
  }
});

test("the page speaks the browser's language, is felt on a press and calms motion as the browser asks", async () => {
  const context = await shared.browser.newContext({ ...phone, locale: 'ja-JP', reducedMotion: 'reduce' });
  await context.addInitScript(() => {
    window.felt = [];
    navigator.vibrate = (pattern) => { window.felt.push(pattern); return true; };
  });
  const page = await open(context, shared.server.url);
  assert.equal(await page.evaluate(() => window.eggspin.language()), 'ja');
  // What the player reads is Japanese, and each text says so.
  const shown = await page.evaluate(() => window.eggspin.texts());
  assert.ok(shown.length > 0 && shown.every((t) => t.lang === 'ja'), 'every text is told in Japanese');
  assert.ok(shown.some((t) => /[\u3040-\u30ff]/.test(t.text)), 'kana on the table');
  await tap(page, 'BetWindow/BetUpBtn');
  await until(page, async () => (await page.evaluate(() => window.felt.length)) > 0, 5, 'a press to be felt');
  await tap(page, 'MenuBtn');
  await until(page, async () => (await where(page, 'MenuWindow/ReduceMotionBtn/Value'))?.text === 'ON', 5, 'reduce motion on');
  assert.equal((await where(page, 'MenuWindow/VibrationBtn/Value')).text, 'ON');
  // Round the three languages from Japanese: English next, and saved.
  await tap(page, 'MenuWindow/LanguageBtn');
  await until(page, async () => (await page.evaluate(() => window.eggspin.language())) === 'en', 5, 'English');
  await until(page, async () => (await profile(page)).Language === 'en', 5, 'the choice saved');
  assert.deepEqual(page.errors, []);
  await context.close();
});

// Headless Chromium draws WebGL with its CPU rasteriser, as a phone without a usable GPU does: the
// canvas then has one pixel a CSS pixel, and a touch still lands on the button under the finger.
test('a browser drawing WebGL on the CPU gets a canvas of its CSS size that plays by touch', async () => {
  const context = await shared.browser.newContext(phone);
  const page = await open(context, shared.server.url);
  const sizes = await page.evaluate(() => {
    const canvas = document.querySelector('canvas');
    const gl = document.createElement('canvas').getContext('webgl');
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    return { pixels: [canvas.width, canvas.height], css: [canvas.clientWidth, canvas.clientHeight],
      renderer: String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER)) };
  });
  assert.match(sizes.renderer, /swiftshader|llvmpipe|software/i, 'this test needs a CPU rasteriser');
  assert.deepEqual(sizes.pixels, sizes.css);
  await startRound(page);
  await until(page, async () => (await saved(page)) === 990, 5, 'the paid round to be saved');
  assert.deepEqual(page.errors, []);
  await context.close();
  // Asked for, every device pixel is kept all the same (a context of its own: one tab plays a save).
  const other = await shared.browser.newContext(phone);
  const full = await open(other, `${shared.server.url}?pixels=full`);
  const width = await full.evaluate(() => document.querySelector('canvas').width);
  assert.equal(width, Math.round(phone.viewport.width * phone.deviceScaleFactor));
  await other.close();
});

// The font's Chinese and Japanese glyphs are most of its bytes: an English first frame does not wait
// for them (they are fetched after it), a Japanese one does, and without them it is drawn all the same.
test('the Chinese and Japanese letters come after an English first frame and before a Japanese one', async () => {
  const fontFetch = (page) => page.evaluate(() => {
    const entry = performance.getEntriesByName(new URL('eggspin-font-more.ttf', location.href).href)[0];
    return entry ? { start: entry.startTime, end: entry.responseEnd, firstFrame: window.eggspin.firstFrameAt } : null;
  });
  const english = await shared.browser.newContext(phone);
  const en = await open(english, shared.server.url);
  await until(en, async () => (await fontFetch(en))?.end > 0, 10, 'the rest of the font');
  const late = await fontFetch(en);
  assert.ok(late.start >= late.firstFrame, `fetched at ${late.start} ms, the first frame at ${late.firstFrame} ms`);
  assert.deepEqual(en.errors, []);
  await english.close();

  const japanese = await shared.browser.newContext({ ...phone, locale: 'ja-JP' });
  const ja = await open(japanese, shared.server.url);
  const early = await fontFetch(ja);
  assert.ok(early && early.end <= early.firstFrame, `the font in at ${early?.end} ms, the first frame at ${early?.firstFrame} ms`);
  assert.deepEqual(ja.errors, []);
  await japanese.close();

  // Where the letters cannot be had, the Japanese table is drawn without them and says why.
  const cut = await shared.browser.newContext({ ...phone, locale: 'ja-JP' });
  await cut.route('**/eggspin-font-more.ttf', (route) => route.abort());
  const warnings = [];
  cut.on('console', (m) => { if (m.type() === 'warning') warnings.push(m.text()); });
  const without = await open(cut, shared.server.url);
  assert.ok(await without.evaluate(() => window.eggspin.framesDrawn()) > 0);
  assert.ok(warnings.some((w) => /letters did not come/.test(w)), warnings.join('\n'));
  await cut.close();
});

// Where WebGL is drawn on the CPU (headless Chromium), the page paints its frames itself, only
// where they changed, onto a 2D canvas; ?draw=webgl keeps WebGL all the same.
test('a browser drawing WebGL on the CPU gets frames painted onto a 2D canvas that play a round by touch', async () => {
  const context = await shared.browser.newContext(phone);
  const page = await open(context, shared.server.url);
  assert.equal(await page.evaluate(() => window.eggspinWebGLOnCpu), true, 'this test needs a CPU rasteriser');
  assert.equal(await page.evaluate(() => document.querySelector('canvas').getContext('webgl')), null, 'a 2D canvas');
  await startRound(page);
  await until(page, async () => (await saved(page)) === 990, 5, 'the paid round to be saved');
  await page.waitForTimeout(1500);
  const shot = readPng(await page.locator('canvas').screenshot());
  const colours = new Set();
  for (let i = 0; i < shot.pixels.length; i += 4) colours.add((shot.pixels[i] << 16) | (shot.pixels[i + 1] << 8) | shot.pixels[i + 2]);
  assert.ok(colours.size >= 64, `${colours.size} colours mid-round`);
  assert.deepEqual(page.errors, []);
  await context.close();
  const other = await shared.browser.newContext(phone);
  const gl = await open(other, `${shared.server.url}?draw=webgl`);
  assert.equal(await gl.evaluate(() => document.querySelector('canvas').getContext('2d')), null, 'a WebGL canvas');
  await other.close();
});
