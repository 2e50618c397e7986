// The page on a phone, measured in Debian's Chromium (a benchmark: it prints figures and
// asserts nothing). CPU per frame of a round in play on a phone of 1080 x 2400 device pixels, the CPU
// slowed 4x; time to the first frame over "Fast 3G" with a cold and a warm cache; bytes sent on
// the first visit, compressed as a web server sends them; the time from a finger's touch to the end
// of the frame that draws the touched button held down (CPU 4x slower too).
import { serve, launch, open, tap, until, where } from '../../tests/web/support.mjs';

const phone1080 = { viewport: { width: 400, height: 889 }, deviceScaleFactor: 2.7, isMobile: true, hasTouch: true };
// DevTools' "Fast 3G" (562.5 ms a request, 1.44 Mbit/s down), made by the server itself: the
// browser's own network emulation leaves the page's fetches of its code unslowed.
const fast3g = { latencyMs: 150 * 3.75, bytesPerSecond: (1.6e6 / 8) * 0.9 };
const runs = Number(process.env.RUNS || 3);
// QUERY=?pixels=full measures the round at every device pixel even where WebGL is drawn on the CPU;
// QUERY=?draw=2d with the page painting its own frames onto a 2D canvas.
const query = process.env.QUERY || '';

const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};
const spread = (values, digits = 0) =>
  `${quantile(values, 0.5).toFixed(digits)} (${Math.min(...values).toFixed(digits)}-${Math.max(...values).toFixed(digits)})`;

const server = await serve({ gzip: true });
const browser = await launch();

async function frameCpu() {
  const context = await browser.newContext(phone1080);
  // Chromium tells of a canvas it reads back to lay into the page (a WebGL one drawn on the CPU).
  let readBacks = 0;
  context.on('console', (m) => { if (/ReadPixels/.test(m.text())) ++readBacks; });
  const page = await open(context, server.url + query);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  const size = await page.evaluate(() => [document.querySelector('canvas').width, document.querySelector('canvas').height,
    document.querySelector('canvas').getContext('webgl') ? 'WebGL' : 'a 2D canvas']);
  await tap(page, 'BetWindow/BetUpBtn');
  await page.waitForTimeout(500);
  await tap(page, 'StartBtn');
  await page.waitForTimeout(2000);
  // The page's thread as a whole (the browser's own work for the page too), per frame drawn.
  await cdp.send('Performance.enable');
  const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const drawn = () => page.evaluate(() => Module._eggspin_frames_drawn());
  const before = (await page.evaluate(() => window.eggspin.frameTimes())).length;
  const busy0 = await busy(), frames0 = await drawn();
  await page.waitForTimeout(8000);
  const busy1 = await busy(), frames1 = await drawn();
  const times = await page.evaluate(() => window.eggspin.frameTimes());
  await context.close();
  return { size, readBacks, times: times.slice(before), busyPerFrame: ((busy1 - busy0) * 1000) / (frames1 - frames0), fps: (frames1 - frames0) / 8 };
}

// A finger on a bet button, held a moment and lifted, again and again at no fixed phase to the
// screen's frames: from the touch (the event's own time) to the end of the first frame of the game
// that draws the button held down, and from when the page was handed the touch to that frame (the
// rest is the browser's own wait before it hands it over). A watcher after the game's own in every
// animation frame sees it.
async function tapToFrame(taps) {
  const context = await browser.newContext(phone1080);
  const page = await open(context, server.url);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  const button = 'BetWindow/BetUpBtn';
  const at = await where(page, button);
  await page.evaluate((name) => {
    const seen = { down: null, handed: null, times: [], fromPage: [] };
    window.tapWatch = seen;
    window.addEventListener('touchstart', (e) => { seen.down = e.timeStamp; seen.handed = performance.now(); }, { capture: true });
    const watch = () => {
      if (seen.down !== null && window.eggspin.where(name).pressed > 0) {
        seen.times.push(performance.now() - seen.down);
        seen.fromPage.push(performance.now() - seen.handed);
        seen.down = null;
      }
      requestAnimationFrame(watch);
    };
    requestAnimationFrame(watch);
  }, button);
  for (let i = 0; i < taps; ++i) {
    await page.waitForTimeout(250 + Math.random() * 40);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y }] });
    await page.waitForTimeout(80 + Math.random() * 20);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
  await page.waitForTimeout(300);
  const seen = await page.evaluate(() => window.tapWatch);
  await context.close();
  return seen;
}

async function firstFrame() {
  const slow = await serve({ gzip: true, network: fast3g });
  const context = await browser.newContext(phone1080);
  const page = await context.newPage();
  const load = async () => {
    await page.goto(slow.url, { waitUntil: 'commit', timeout: 60000 });
    await page.waitForFunction(() => window.eggspin, null, { timeout: 60000 });
    await page.evaluate(() => window.eggspin.ready);
    return page.evaluate(() => Math.round(window.eggspin.firstFrameAt));
  };
  const cold = await load();
  await until(page, () => page.evaluate(() => navigator.serviceWorker.controller !== null), 60, 'the service worker');
  const firstVisitBytes = slow.sent();
  const warm = await load();
  await context.close();
  await slow.close();
  return { cold, warm, firstVisitBytes };
}

const cpu = [], busy = [], fps = [], colds = [], warms = [], sent = [], taps = [], handed = [], readBacks = [];
let size;
for (let i = 0; i < runs; ++i) {
  const f = await frameCpu();
  size = f.size;
  cpu.push(quantile(f.times, 0.5), quantile(f.times, 0.99));
  busy.push(f.busyPerFrame);
  fps.push(f.fps);
  readBacks.push(f.readBacks);
  const g = await firstFrame();
  colds.push(g.cold);
  warms.push(g.warm);
  sent.push(g.firstVisitBytes);
  const { times: t, fromPage: h } = await tapToFrame(30);
  taps.push(quantile(t, 0.5), quantile(t, 0.99));
  handed.push(quantile(h, 0.5), quantile(h, 0.99));
  console.log(`run ${i + 1}: tap to frame median ${quantile(t, 0.5).toFixed(1)} ms, p99 ${quantile(t, 0.99).toFixed(1)} ms over ${t.length} taps; from the page's handler median ${quantile(h, 0.5).toFixed(1)} ms, p99 ${quantile(h, 0.99).toFixed(1)} ms`);
  console.log(`run ${i + 1}: frame median ${quantile(f.times, 0.5).toFixed(2)} ms, p99 ${quantile(f.times, 0.99).toFixed(2)} ms over ${f.times.length} frames (${f.fps.toFixed(0)} a second), page's thread ${f.busyPerFrame.toFixed(2)} ms a frame; first frame cold ${g.cold} ms, warm ${g.warm} ms; first visit ${g.firstVisitBytes} bytes`);
}
const medians = cpu.filter((_, i) => i % 2 === 0), p99s = cpu.filter((_, i) => i % 2 === 1);
console.log(`canvas ${size[0]} x ${size[1]} device pixels drawn on ${size[2]}, CPU 4x slower, ${runs} runs (median, range):`);
console.log(`  CPU per frame in a round: median ${spread(medians, 2)} ms, p99 ${spread(p99s, 2)} ms`);
console.log(`  page's thread in all per frame: ${spread(busy, 2)} ms, ${spread(fps)} frames a second`);
console.log(`  "GPU stall due to ReadPixels" logged ${spread(readBacks)} times a run (Chromium tells it at most 4 times)`);
console.log(`  first frame over Fast 3G: cold ${spread(colds)} ms, warm ${spread(warms)} ms`);
console.log(`  first visit: ${spread(sent.map((b) => b / 1024))} KiB sent`);
const even = (v) => v.filter((_, i) => i % 2 === 0), odd = (v) => v.filter((_, i) => i % 2 === 1);
console.log(`  touch to the frame drawing the button held: median ${spread(even(taps), 1)} ms, p99 ${spread(odd(taps), 1)} ms`);
console.log(`  of it, from the page's touch handler: median ${spread(even(handed), 1)} ms, p99 ${spread(odd(handed), 1)} ms`);
await browser.close();
await server.close();
