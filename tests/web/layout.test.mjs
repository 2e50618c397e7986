// The page laid out for the phone in the hand: every control a thumb can hit, every text
// readable, the whole screen used both ways round, and a round that survives a turn.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, phone, open, where, profile, until } from './support.mjs';

let server, browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

const sizes = [
  { width: 360, height: 640 },
  { width: 412, height: 915 },
  { width: 915, height: 412 },
];
const buttons = (page) => page.evaluate(() => window.eggspin.buttons());
const texts = (page) => page.evaluate(() => window.eggspin.texts());
const saved = async (page) => Number((await profile(page)).PlayerCoin);
const resultShown = async (page) => (await where(page, 'TotalResultWindow'))?.shown;

// A finger on the middle of a control's hit area, as the page reports it.
async function tapButton(page, name) {
  const b = (await buttons(page)).find((x) => x.name === name);
  if (!b) throw new Error(`${name} takes no tap now`);
  await page.touchscreen.tap(b.x + b.w / 2, b.y + b.h / 2);
}

// What is wrong with the controls and texts on the screen now.
async function faults(page, viewport) {
  const found = [];
  const all = await buttons(page);
  for (const [i, b] of all.entries()) {
    if (b.w < 47.5 || b.h < 47.5) found.push(`${b.name} is ${b.w.toFixed(1)} x ${b.h.toFixed(1)}`);
    if (b.x < -0.5 || b.y < -0.5 || b.x + b.w > viewport.width + 0.5 || b.y + b.h > viewport.height + 0.5)
      found.push(`${b.name} leaves the screen`);
    for (const o of all.slice(i + 1))
      // The coach mark's bubble is a layer over the table, not a neighbour: its SKIP wins there.
      if (b.name !== 'SkipBtn' && o.name !== 'SkipBtn' &&
          b.x + 0.5 < o.x + o.w && o.x + 0.5 < b.x + b.w && b.y + 0.5 < o.y + o.h && o.y + 0.5 < b.y + b.h)
        found.push(`${b.name} overlaps ${o.name}`);
  }
  for (const t of await texts(page)) if (t.px < 11.99) found.push(`"${t.text}" at ${t.px.toFixed(1)} px`);
  return found;
}

test('on each phone size both ways round, every control and text meets the minimums', async () => {
  for (const viewport of sizes) {
    const context = await browser.newContext({ ...phone, viewport });
    const page = await open(context, server.url);
    await page.waitForTimeout(500);
    const names = (await buttons(page)).map((b) => b.name);
    for (const name of ['StartBtn', 'BetUpBtn', 'BetDownBtn', 'MenuBtn', 'HelpButton']) assert.ok(names.includes(name), `${name} at ${viewport.width}x${viewport.height}`);
    assert.deepEqual(await faults(page, viewport), [], `${viewport.width}x${viewport.height}`);
    // The help speaks of taps, not keys, and a tap closes it.
    await tapButton(page, 'HelpButton');
    await until(page, async () => (await where(page, 'HelpPart'))?.shown, 5, 'the help');
    const words = (await texts(page)).map((t) => t.text);
    assert.ok(words.includes('Taps') && !words.includes('Keys') && !words.includes('Quit'), words.join('|'));
    assert.deepEqual(await faults(page, viewport), [], `help at ${viewport.width}x${viewport.height}`);
    await page.touchscreen.tap(viewport.width / 2, viewport.height / 2);
    await until(page, async () => !(await where(page, 'HelpPart'))?.shown, 5, 'the help to close');
    assert.deepEqual(page.errors, []);
    await context.close();
  }
});

// +10 and START by taps, the round to its result, OK.
async function playRound(page, onTheWay = async () => {}) {
  const before = Number((await where(page, 'Coins/Value')).text);
  await tapButton(page, 'BetUpBtn');
  await until(page, async () => (await where(page, 'BetWindow/Value/Label')).text === '10', 5, 'the stake to show 10');
  await tapButton(page, 'StartBtn');
  await until(page, async () => (await saved(page)) === before - 10, 5, 'the stake to be paid and saved');
  await onTheWay();
  await until(page, () => resultShown(page), 90, 'the result window');
  const win = Number((await where(page, 'TotalResultWindow/Total/Win')).text);
  await page.waitForTimeout(300);
  await tapButton(page, 'OKBtn');
  await until(page, async () => (await saved(page)) === before - 10 + win, 10, `the win of ${win} to be saved`);
}

test('a whole round plays by taps in portrait and in landscape', async () => {
  for (const viewport of [sizes[1], sizes[2]]) {
    const context = await browser.newContext({ ...phone, viewport });
    const page = await open(context, `${server.url}?speed=8`);
    await playRound(page);
    assert.deepEqual(page.errors, []);
    await context.close();
  }
});

test('turning the phone mid-round keeps the round, and the table lays itself out again', async () => {
  const context = await browser.newContext(phone);
  const page = await open(context, `${server.url}?speed=8`);
  const landscape = { width: 915, height: 412 };
  await playRound(page, async () => {
    const startBefore = await where(page, 'StartBtn');
    await page.setViewportSize(landscape);
    await page.waitForTimeout(400);
    // The same round goes on: the stake stays paid, and the table now stands side by side.
    assert.equal(await saved(page), 990);
    const header = await where(page, 'Header');
    const disk = await where(page, 'TableView');
    assert.ok(disk.x < landscape.width / 2 && header.x > landscape.width / 2, `disk at ${disk.x}, header at ${header.x}`);
    assert.notDeepEqual(await where(page, 'StartBtn'), startBefore);
    assert.deepEqual(await faults(page, landscape), []);
  });
  assert.deepEqual(page.errors, []);
  await context.close();
});
