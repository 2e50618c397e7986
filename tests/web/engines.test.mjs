// The page in each of the three engines: it loads, a round plays by taps or clicks, a reload
// keeps the save, a GPU context lost and given back draws the game as it is now, and a reload
// with the server gone plays from the offline copy, all drawn with WebGL; and where the engine
// draws WebGL on the CPU, the page painting its own frames onto a 2D canvas answers a tap. Each
// figure measured goes to the test's diagnostics (node --test prints them).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serve, readPng } from './support.mjs';
import { engines, startEngine } from './engines.mjs';

const where = (page, name) => page.evaluate((n) => window.eggspin.where(n), name);
const saved = async (page) => Number((await page.evaluate(() => window.eggspin.profile())).PlayerCoin);

async function tapOn(page, name) {
  const at = await where(page, name);
  if (!at || !at.shown) throw new Error(`${name} is not on screen`);
  await page.tap(at.x, at.y);
}

async function until(check, seconds, what) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    if (await check()) return;
    if (Date.now() > end) throw new Error(`waited ${seconds} s for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

const stakeShown = async (page) => (await where(page, 'BetWindow/Value/Label')).text;

// The mean difference (0..255) between two screenshots over a box in CSS pixels.
function boxDifference(a, b, box, cssWidth) {
  const pa = readPng(a), pb = readPng(b), scale = pa.width / cssWidth;
  let sum = 0, n = 0;
  for (let y = Math.floor(box.y * scale); y < Math.ceil((box.y + box.h) * scale); ++y)
    for (let x = Math.floor(box.x * scale); x < Math.ceil((box.x + box.w) * scale); ++x)
      for (let k = 0; k < 3; ++k) {
        const i = (y * pa.width + x) * 4 + k;
        sum += Math.abs(pa.pixels[i] - pb.pixels[i]);
        ++n;
      }
  return sum / n;
}

const colours = (png) => {
  const { pixels } = readPng(png), seen = new Set();
  for (let i = 0; i < pixels.length; i += 4) seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
  return seen.size;
};

for (const name of engines) {
  test(`${name}: load, a round by taps, reload, context loss, offline`, { timeout: 300_000 }, async (t) => {
    const server = await serve();
    const engine = await startEngine(name);
    t.after(async () => { await engine.close(); await server.close(); });

    const started = Date.now();
    const page = await engine.open(`${server.url}?speed=8&draw=webgl`);
    t.diagnostic(`${name}: first frame ${Date.now() - started} ms after opening`);
    assert.equal((await where(page, 'Coins/Value')).text, '1000');
    const firstShot = await page.screenshot();
    assert.ok(colours(firstShot) >= 64, `${colours(firstShot)} colours on the first screen`);

    // A round by taps (clicks where the engine has no touch).
    await tapOn(page, 'BetWindow/BetUpBtn');
    await until(async () => (await stakeShown(page)) === '10', 5, 'the stake to show 10');
    const roundStart = Date.now();
    await tapOn(page, 'StartBtn');
    await until(async () => (await saved(page)) === 990, 5, 'the stake to be paid and on disk');
    const writeMs = await page.evaluate(() => window.eggspinSave.lastWriteMs());
    t.diagnostic(`${name}: the paid stake on disk ${writeMs.toFixed(1)} ms after the game saved it (seen ${Date.now() - roundStart} ms after the tap)`);
    await until(async () => (await where(page, 'TotalResultWindow'))?.shown, 120, 'the result window');
    const win = Number((await where(page, 'TotalResultWindow/Total/Win')).text);
    await tapOn(page, 'TotalResultWindow/OKBtn');
    await until(async () => (await saved(page)) === 990 + win, 10, `the win of ${win} to be on disk`);
    t.diagnostic(`${name}: a round at 8x took ${((Date.now() - roundStart) / 1000).toFixed(1)} s, won ${win}`);
    // The page asked to keep the save after the first one; what the engine answered.
    const persisted = await page.evaluate(() => (navigator.storage?.persisted ? navigator.storage.persisted() : 'no API'));
    t.diagnostic(`${name}: storage kept when space runs short: ${persisted}`);

    // A reload loads what is on disk.
    await page.reload();
    await page.ready();
    assert.equal((await where(page, 'Coins/Value')).text, String(990 + win));

    // The GPU drops the context: the game goes on unseen; given back, it is drawn as it is now.
    await tapOn(page, 'BetWindow/BetUpBtn');
    await until(async () => (await stakeShown(page)) === '10', 5, 'the stake to show 10');
    const stakeBox = await page.evaluate(() => {
      const at = window.eggspin.where('BetWindow/Value/Label');
      return { x: at.x - 40, y: at.y - 14, w: 80, h: 28, cssWidth: innerWidth };
    });
    await new Promise((r) => setTimeout(r, 500));
    const beforeLoss = await page.screenshot();
    const lost = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const gl = canvas.getContext('webgl') || canvas.getContext('experimental-webgl');
      window.loseContext = gl.getExtension('WEBGL_lose_context');
      window.loseContext.loseContext();
      return new Promise((resolve) => setTimeout(() => resolve({ frames: window.eggspin.framesDrawn(), lost: gl.isContextLost() }), 300));
    });
    assert.ok(lost.lost, 'the context is lost');
    await tapOn(page, 'BetWindow/BetUpBtn');  // played unseen
    await until(async () => (await stakeShown(page)) === '20', 5, 'the unseen tap to set 20');
    const framesWhileLost = (await page.evaluate(() => window.eggspin.framesDrawn())) - lost.frames;
    const restoredAt = Date.now();
    await page.evaluate(() => { window.loseContext.restoreContext(); });
    await until(async () => (await page.evaluate(() => window.eggspin.restores())) === 1, 5, 'the canvas to come back');
    const framesAtRestore = await page.evaluate(() => window.eggspin.framesDrawn());
    await until(async () => (await page.evaluate(() => window.eggspin.framesDrawn())) > framesAtRestore + 10, 5, 'frames drawn again');
    t.diagnostic(`${name}: ${framesWhileLost} frames drawn while lost; drawing again ${Date.now() - restoredAt} ms after the restore`);
    assert.equal(framesWhileLost, 0);
    await new Promise((r) => setTimeout(r, 500));
    const afterRestore = await page.screenshot();
    assert.ok(colours(afterRestore) >= 64, `${colours(afterRestore)} colours after the restore`);
    // The stake box shows 20 now, not the 10 of the last frame before the loss...
    const changed = boxDifference(beforeLoss, afterRestore, stakeBox, stakeBox.cssWidth);
    // ...and back at 10 it looks as it did before the loss.
    await tapOn(page, 'BetWindow/BetDownBtn');
    await until(async () => (await stakeShown(page)) === '10', 5, 'the stake to show 10 again');
    await new Promise((r) => setTimeout(r, 500));
    const same = boxDifference(beforeLoss, await page.screenshot(), stakeBox, stakeBox.cssWidth);
    t.diagnostic(`${name}: the stake's box differs by ${changed.toFixed(1)} at 20, ${same.toFixed(1)} back at 10 (of 255)`);
    assert.ok(changed > 3 * same + 2, `the stake drawn after the restore follows the game (${changed} vs ${same})`);

    // Offline: the server is gone, the offline copy plays.
    await until(() => page.evaluate(() => navigator.serviceWorker?.controller !== null && navigator.serviceWorker?.controller !== undefined), 20, 'the offline copy');
    await server.close();
    const offlineAt = Date.now();
    await page.reload();
    await page.ready();
    t.diagnostic(`${name}: offline reload drew its first frame ${Date.now() - offlineAt} ms after the reload`);
    await tapOn(page, 'BetWindow/BetUpBtn');
    await until(async () => (await stakeShown(page)) === '10', 5, 'the stake to show 10 offline');
    await page.close();
  });
}

for (const name of engines) {
  test(`${name}: the page paints its own frames where WebGL is drawn on the CPU`, { timeout: 120_000 }, async (t) => {
    const server = await serve();
    const engine = await startEngine(name);
    t.after(async () => { await engine.close(); await server.close(); });
    const page = await engine.open(server.url);
    const way = await page.evaluate(() => ({ onCpu: window.eggspinWebGLOnCpu === true, webgl: !!document.getElementById('canvas').getContext('webgl') }));
    t.diagnostic(`${name}: WebGL ${way.onCpu ? 'on the CPU' : 'on a GPU'}, the page draws with ${way.webgl ? 'WebGL' : 'a 2D canvas'}`);
    assert.equal(way.webgl, !way.onCpu);
    const shot = await page.screenshot();
    assert.ok(colours(shot) >= 64, `${colours(shot)} colours on the first screen`);
    await tapOn(page, 'BetWindow/BetUpBtn');
    await until(async () => (await stakeShown(page)) === '10', 5, 'the stake to show 10');
    await new Promise((r) => setTimeout(r, 300));
    assert.ok(colours(await page.screenshot()) >= 64, 'the screen after the tap');
    await page.close();
  });
}
