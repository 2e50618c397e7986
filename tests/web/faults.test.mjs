// What phones and players do to the page's save, in Debian's Chromium: two tabs on one
// profile, a browser killed just after a paid step, a full store, an old localStorage save.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { serveAndLaunchForFile, phone, open, where, profile, tap, until } from './support.mjs';
import { engines, freePort, startEngine } from './engines.mjs';

const shared = serveAndLaunchForFile();

const coinsShown = async (page) => Number((await where(page, 'Coins/Value')).text);
const onDisk = async (page) => Number((await profile(page)).PlayerCoin);
const saves = (page) => page.evaluate(() => window.eggspin.saves());
const noticeText = (page) => page.evaluate(() => {
  const box = document.getElementById('notice');
  return getComputedStyle(box).display === 'none' ? '' : box.innerText;
});

async function stakeAndStart(page) {
  await tap(page, 'BetWindow/BetUpBtn');
  await until(page, async () => (await where(page, 'BetWindow/Value/Label')).text === '10', 5, 'the stake to show 10');
  await tap(page, 'StartBtn');
}

test('a second tab waits with a notice; taking over stops the first, and coins stay one account', async () => {
  const context = await shared.browser.newContext(phone);
  const a = await open(context, `${shared.server.url}?speed=8`);
  const logs = [];
  a.on('console', (m) => logs.push(m.text()));
  await stakeAndStart(a);
  await until(a, async () => (await onDisk(a)) === 990, 5, 'A\'s stake on disk');
  await until(a, async () => logs.some((l) => /profile: the browser (keeps|may clear) the save/.test(l)), 5, 'the persistence answer logged');

  // B finds the save in use: a notice, and no game of its own.
  const b = await context.newPage();
  await b.goto(`${shared.server.url}?speed=8`);
  await until(b, async () => /Eggspin is open in another tab/.test(await noticeText(b)), 5, 'B\'s notice');
  assert.equal(await b.evaluate(() => typeof Module._eggspin_frames_drawn), 'undefined', 'B runs no game');

  // B plays here: A saves (its round goes no further), stops and says so; B starts on what A left.
  await b.click('#play-here');
  await b.evaluate(() => window.eggspin.ready);
  await until(a, async () => /Eggspin is open in another tab/.test(await noticeText(a)), 5, 'A\'s notice');
  const left = await onDisk(a), aSaves = await saves(a);
  assert.equal(await coinsShown(b), left);
  await stakeAndStart(b);
  await until(b, async () => (await onDisk(b)) === left - 10, 5, 'B\'s stake on disk');
  assert.equal(await saves(a), aSaves, 'A saves nothing once stopped');
  assert.equal(await a.evaluate(() => window.eggspinSave.write('eggspin.profile', 'eggspin-profile 1\nPlayerCoin=1\n')), false,
    'A refuses to write');

  // A plays again: B stops mid-round, its paid stake kept; A starts on B's coins.
  await a.click('#play-here');
  await a.waitForLoadState();
  await a.evaluate(() => window.eggspin.ready);
  await until(b, async () => /Eggspin is open in another tab/.test(await noticeText(b)), 5, 'B\'s notice');
  assert.equal(await coinsShown(a), left - 10);
  assert.equal(await onDisk(a), left - 10);
  await context.close();
});

test('a browser killed 0.3 s after a paid step keeps the step', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'eggspin-kill-'));
  // The browser and every process it started, at once, as Android ends a background app.
  const kill = (proc) => {
    const gone = new Promise((r) => proc.once('exit', r));
    process.kill(-proc.pid, 'SIGKILL');
    return gone;
  };
  const start = async () => {
    const port = await freePort();
    const root = typeof process.getuid === 'function' && process.getuid() === 0;
    const proc = spawn(process.env.EGGSPIN_CHROMIUM || '/usr/bin/chromium', [
      '--headless=new', `--user-data-dir=${dir}`, `--remote-debugging-port=${port}`, '--no-first-run',
      '--window-size=412,915', ...(root ? ['--no-sandbox'] : []), 'about:blank'], { stdio: 'ignore', detached: true });
    let connected;
    for (let i = 0; i < 100 && !connected; ++i) {
      connected = await chromium.connectOverCDP(`http://127.0.0.1:${port}`).catch(() => null);
      if (!connected) await new Promise((r) => setTimeout(r, 100));
    }
    const page = await connected.contexts()[0].newPage();
    await page.goto(shared.server.url);
    await page.evaluate(() => window.eggspin.ready);
    return { proc, page };
  };
  const running = [];
  try {
    const first = await start();
    running.push(first.proc);
    const click = async (name) => { const at = await where(first.page, name); await first.page.mouse.click(at.x, at.y); };
    await click('BetWindow/BetUpBtn');
    await until(first.page, async () => (await where(first.page, 'BetWindow/Value/Label')).text === '10', 5, 'the stake');
    const before = await first.page.evaluate(() => window.eggspinSave.handedAt());
    await click('StartBtn');
    // 0.3 s after the game saved the paid stake, timed in the page.
    await first.page.evaluate((since) => new Promise((resolve) => {
      const check = () => {
        const at = window.eggspinSave.handedAt();
        if (at > since) setTimeout(resolve, Math.max(0, at + 300 - performance.now()));
        else setTimeout(check, 2);
      };
      check();
    }), before);
    await kill(first.proc);

    const second = await start();
    running.push(second.proc);
    assert.equal(await coinsShown(second.page), 990, 'the stake paid before the kill is kept');
  } finally {
    // Whatever the test found, no browser outlives it.
    for (const proc of running) if (proc.exitCode === null && proc.signalCode === null) await kill(proc);
    fs.rmSync(dir, { recursive: true, force: true, maxRetries: 5 });
  }
});

// A real full store: Firefox with an 8 MB quota, filled by the test up to the last bytes.
test('a full store shows the band and keeps playing; once space is freed the next save lands',
  { skip: !engines.includes('firefox') && 'Firefox is not among EGGSPIN_WEB_ENGINES' }, async () => {
    const engine = await startEngine('firefox', { firefoxPrefs: { 'dom.quotaManager.temporaryStorage.fixedLimit': 8192 } });
    try {
      const page = await engine.open(`${shared.server.url}?speed=8`);
      const at = (name) => page.evaluate((n) => window.eggspin.where(n), name);
      const tapOn = async (name) => { const p = await at(name); await page.tap(p.x, p.y); };
      const filled = await page.evaluate(async () => {
        // Firefox lets a connection write no more once it met the quota: each size opens afresh.
        const openFiller = () => new Promise((resolve, reject) => {
          const open = indexedDB.open('filler', 1);
          open.onupgradeneeded = () => open.result.createObjectStore('x');
          open.onsuccess = () => resolve(open.result);
          open.onerror = () => reject(open.error);
        });
        let n = 0, bytes = 0;
        for (const size of [1 << 20, 1 << 16, 1 << 12, 1 << 8, 16]) {
          window.filler?.close();
          const db = window.filler = await openFiller();
          for (;;) {
            const ok = await new Promise((resolve) => {
              try {
                const tx = db.transaction('x', 'readwrite');
                const noise = new Uint8Array(size);  // random, so no compression makes room
                for (let at = 0; at < size; at += 65536) crypto.getRandomValues(noise.subarray(at, at + 65536));
                tx.objectStore('x').put(noise, n++);
                tx.oncomplete = () => resolve(true);
                tx.onabort = () => resolve(false);
              } catch (e) {
                resolve(false);
              }
            });
            if (!ok) break;
            bytes += size;
          }
        }
        return bytes;
      });
      assert.ok(filled > 1 << 20, `${filled} bytes filled`);
      await tapOn('BetWindow/BetUpBtn');
      await until(page, async () => (await at('BetWindow/Value/Label')).text === '10', 5, 'the stake');
      await tapOn('StartBtn');
      await until(page, async () => (await at('SaveNotice/NoticeObj'))?.shown, 5, 'the band');
      assert.match((await at('SaveNotice/NoticeObj/Text')).text, /^Your progress can't be saved: the browser's storage for this page is full/);
      assert.equal((await at('Coins/Value')).text, '990', 'the round plays');
      assert.equal((await page.evaluate(() => window.eggspin.profile())).PlayerCoin, undefined, 'nothing reached the disk');

      await page.evaluate(() => new Promise((resolve) => {
        window.filler.close();
        const gone = indexedDB.deleteDatabase('filler');
        gone.onsuccess = gone.onerror = resolve;
      }));
      // The next save point (the round's result) writes the whole state.
      await until(page, async () => (await at('TotalResultWindow'))?.shown, 90, 'the result window');
      const win = Number((await at('TotalResultWindow/Total/Win')).text);
      await tapOn('TotalResultWindow/OKBtn');
      await until(page, async () => Number((await page.evaluate(() => window.eggspin.profile())).PlayerCoin) === 990 + win, 10,
        'the save after space was freed');
      await until(page, async () => !(await at('SaveNotice/NoticeObj')).shown, 5, 'the band to go');
    } finally {
      await engine.close();
    }
  });

test('a save kept in localStorage by an older page is moved into IndexedDB once', async () => {
  const context = await shared.browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(`${shared.server.url}manifest.webmanifest`);  // the page's origin, without the game
  await page.evaluate(() => localStorage.setItem('eggspin.profile', 'eggspin-profile 1\nPlayerCoin=4321\nPlayerLevel=2\n'));
  await page.goto(shared.server.url);
  await page.evaluate(() => window.eggspin.ready);
  assert.equal(await coinsShown(page), 4321);
  assert.equal((await profile(page)).PlayerCoin, '4321', 'on disk in IndexedDB');
  assert.equal(await page.evaluate(() => localStorage.getItem('eggspin.profile')), null);
  await page.reload();
  await page.evaluate(() => window.eggspin.ready);
  assert.equal(await coinsShown(page), 4321);
  await context.close();
});

test('EXPORT SAVE downloads the progress and IMPORT SAVE takes a file back; a bad file changes nothing', async () => {
  const context = await shared.browser.newContext(phone);
  const page = await open(context, shared.server.url);
  const openMenu = async () => {
    await tap(page, 'MenuBtn');
    await until(page, async () => (await where(page, 'MenuWindow/ExportSaveBtn'))?.shown, 5, 'the menu');
  };
  await openMenu();
  const [download] = await Promise.all([page.waitForEvent('download'), tap(page, 'MenuWindow/ExportSaveBtn')]);
  assert.equal(download.suggestedFilename(), 'eggspin-save.txt');
  const text = fs.readFileSync(await download.path(), 'utf8');
  assert.match(text, /^eggspin save 1\nPlayerLevel=0\nPlayerCoin=1000\n/);

  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'eggspin-carry-'));
  const pick = async (name, content) => {
    const file = path.join(dir, name);
    fs.writeFileSync(file, content);
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), tap(page, 'MenuWindow/ImportSaveBtn')]);
    await chooser.setFiles(file);
  };
  await pick('bad.txt', text.replace('PlayerDiamond=200', 'PlayerDiamond=many'));
  await until(page, async () => (await where(page, 'SaveFileNotice'))?.shown, 5, 'the refusal');
  assert.match((await where(page, 'SaveFileNotice/Text')).text, /^This file was not imported:\nPlayerDiamond is many/);
  await tap(page, 'SaveFileNotice/OKBtn');

  await pick('good.txt', text.replace('PlayerCoin=1000', 'PlayerCoin=4321'));
  await page.waitForEvent('load');
  await page.evaluate(() => window.eggspin.ready);
  assert.equal(await coinsShown(page), 4321);
  assert.equal(await onDisk(page), 4321);
  fs.rmSync(dir, { recursive: true, force: true });
  await context.close();
});
