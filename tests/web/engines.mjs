// The three browser engines the page is played in, behind one small face: Debian's
// Chromium (playwright-core), Firefox ESR (puppeteer-core over WebDriver BiDi) and WebKitGTK
// (WebKitWebDriver with its MiniBrowser, selenium-webdriver). Firefox and WebKit get a
// display of their own from Xvfb (Firefox gives WebGL only with one).
//
//   EGGSPIN_WEB_ENGINES  which to play in (default "chromium,firefox,webkit")
//   EGGSPIN_TEST_DISPLAY the X display number for Xvfb (default: one Xvfb picks)
//   EGGSPIN_TEST_PORTS   "FIRST-LAST": the TCP ports the tests may listen on (default: any free)
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { launch as launchChromium, phone } from './support.mjs';

export const engines = (process.env.EGGSPIN_WEB_ENGINES || 'chromium,firefox,webkit').split(',').map((s) => s.trim()).filter(Boolean);

let nextPort = null;
// A port to listen on: the next of EGGSPIN_TEST_PORTS that is free, or one the system picks.
export async function freePort() {
  const range = /^(\d+)-(\d+)$/.exec(process.env.EGGSPIN_TEST_PORTS || '');
  const tryPort = (port) => new Promise((resolve) => {
    const probe = net.createServer();
    probe.once('error', () => resolve(null));
    probe.listen(port, '127.0.0.1', () => {
      const got = probe.address().port;
      probe.close(() => resolve(got));
    });
  });
  if (!range) return tryPort(0);
  const [first, last] = [Number(range[1]), Number(range[2])];
  if (nextPort === null) nextPort = first;
  for (; nextPort <= last; ++nextPort) {
    const got = await tryPort(nextPort);
    if (got) return nextPort++;
  }
  throw new Error(`no free port left in ${process.env.EGGSPIN_TEST_PORTS}`);
}

let xvfb = null, display = null;
// One Xvfb for the whole run, started on first need and ended with the process.
async function xDisplay() {
  if (display) return display;
  const wanted = process.env.EGGSPIN_TEST_DISPLAY;
  const args = ['-screen', '0', '1280x1024x24', '-nolisten', 'tcp'];
  if (wanted) {
    xvfb = spawn('Xvfb', [`:${wanted}`, ...args], { stdio: 'ignore' });
    display = `:${wanted}`;
    const socket = `/tmp/.X11-unix/X${wanted}`;
    for (let i = 0; i < 100 && !fs.existsSync(socket); ++i) await new Promise((r) => setTimeout(r, 50));
  } else {
    xvfb = spawn('Xvfb', ['-displayfd', '3', ...args], { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    display = await new Promise((resolve, reject) => {
      xvfb.stdio[3].once('data', (d) => resolve(`:${String(d).trim()}`));
      xvfb.once('exit', (code) => reject(new Error(`Xvfb stopped (${code})`)));
    });
  }
  // The test file's process ends when its tests do: the display does not hold it open.
  xvfb.unref();
  xvfb.stdio[3]?.destroy();
  process.once('exit', () => xvfb?.kill());
  return display;
}

// A page of an engine, as the tests use it.
class Page {
  // fn runs in the page with one argument; what it returns (or resolves to) comes back.
  evaluate(fn, arg) { throw new Error(`${fn} ${arg}`); }
  // A tap (Chromium) or click (the others) at CSS pixels of the viewport.
  tap(x, y) { throw new Error(`${x} ${y}`); }
  goto(url) { throw new Error(url); }
  reload() { throw new Error('reload'); }
  // The viewport as PNG bytes.
  screenshot() { throw new Error('screenshot'); }
  close() {}
  async ready() { await this.evaluate(() => window.eggspin.ready.then(() => true)); }
  waitForTimeout(ms) { return new Promise((r) => setTimeout(r, ms)); }
}

// playwright's and puppeteer's pages answer the same calls.
class ChromiumPage extends Page {
  constructor(context, page) { super(); this.context = context; this.page = page; }
  evaluate(fn, arg) { return this.page.evaluate(fn, arg); }
  tap(x, y) { return this.page.touchscreen.tap(x, y); }
  goto(url) { return this.page.goto(url); }
  reload() { return this.page.reload(); }
  screenshot() { return this.page.screenshot(); }
  close() { return this.context.close(); }
}

class FirefoxPage extends ChromiumPage {
  tap(x, y) { return this.page.mouse.click(x, y); }
}

class WebKitPage extends Page {
  constructor(driver, Origin) { super(); this.driver = driver; this.Origin = Origin; }
  // WebDriver waits for a promise the script returns.
  evaluate(fn, arg) { return this.driver.executeScript(`return (${fn})(arguments[0]);`, arg); }
  tap(x, y) {
    return this.driver.actions().move({ x: Math.round(x), y: Math.round(y), origin: this.Origin.VIEWPORT }).press().release().perform();
  }
  goto(url) { return this.driver.get(url); }
  reload() { return this.driver.navigate().refresh(); }
  async screenshot() { return Buffer.from(await this.driver.takeScreenshot(), 'base64'); }
  close() {}
}

// Starts an engine: { name, open(url) -> Page (its first frame drawn), close() }.
// `firefoxPrefs`: preferences for Firefox's profile (a small storage quota, say).
export async function startEngine(name, { firefoxPrefs = {} } = {}) {
  if (name === 'chromium') {
    const browser = await launchChromium();
    return {
      name,
      async open(url) {
        const context = await browser.newContext(phone);
        const page = new ChromiumPage(context, await context.newPage());
        await page.goto(url);
        await page.ready();
        return page;
      },
      close: () => browser.close(),
    };
  }
  if (name === 'firefox') {
    const { default: puppeteer } = await import('puppeteer-core');
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'eggspin-firefox-'));
    const browser = await puppeteer.launch({
      browser: 'firefox', executablePath: process.env.EGGSPIN_FIREFOX || '/usr/bin/firefox-esr', headless: true,
      userDataDir: profile, env: { ...process.env, DISPLAY: await xDisplay() }, extraPrefsFirefox: firefoxPrefs,
    });
    return {
      name,
      async open(url) {
        const context = await browser.createBrowserContext();
        const raw = await context.newPage();
        await raw.setViewport({ width: 412, height: 915 });
        const page = new FirefoxPage(context, raw);
        await page.goto(url);
        await page.ready();
        return page;
      },
      async close() {
        await browser.close();
        fs.rmSync(profile, { recursive: true, force: true });
      },
    };
  }
  if (name === 'webkit') {
    const { Builder, Origin } = await import('selenium-webdriver');
    const port = await freePort();
    const driverProcess = spawn('WebKitWebDriver', [`--port=${port}`], {
      stdio: 'ignore', env: { ...process.env, DISPLAY: await xDisplay() },
    });
    for (let i = 0; i < 100; ++i) {
      if (await new Promise((r) => { const s = net.connect(port, '127.0.0.1', () => { s.end(); r(true); }); s.on('error', () => r(false)); })) break;
      await new Promise((r) => setTimeout(r, 50));
    }
    const miniBrowser = execFileSync('dpkg', ['-L', 'libwebkit2gtk-4.1-0'], { encoding: 'utf8' }).split('\n').find((f) => f.endsWith('/MiniBrowser'));
    // One browser a page: WebKit's sessions share nothing, as new tabs of a fresh profile would not.
    const drivers = [];
    return {
      name,
      async open(url) {
        const driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
          browserName: 'MiniBrowser',
          'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] },
        }).build();
        drivers.push(driver);
        await driver.manage().window().setRect({ width: 412, height: 915 });
        const page = new WebKitPage(driver, Origin);
        page.close = async () => { await driver.quit(); drivers.splice(drivers.indexOf(driver), 1); };
        await page.goto(url);
        await page.ready();
        return page;
      },
      async close() {
        for (const d of drivers.splice(0)) await d.quit().catch(() => {});
        driverProcess.kill();
      },
    };
  }
  throw new Error(`no engine called ${name}`);
}
