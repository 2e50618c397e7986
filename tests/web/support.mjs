// What the page's tests share: a server for build/web on this machine (which can be
// taken down to play offline), Debian's Chromium as a phone, and a PNG reader.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { before, after } from 'node:test';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const siteDir = process.env.EGGSPIN_WEB_DIR || path.resolve(here, '../../build/web');
const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json', '.ttf': 'font/ttf',
};

// Serves the page's files on 127.0.0.1 (a free port); close() takes it away. As a web server
// would: with Last-Modified (a revalidation is answered 304), and when `gzip` is set compressed
// for a browser that accepts it: the brotli or gzip copy `make web` wrote beside a file, else gzip. `network` ({ latencyMs, bytesPerSecond }) makes it a slow link: each
// answer waits the latency and all bodies share the bandwidth. sent() counts the bytes sent.
let nextPort = Number(process.env.EGGSPIN_TEST_PORT || 0);

export async function serve({ gzip = false, network = null } = {}) {
  let sent = 0, linkFree = 0;
  const wait = (ms) => new Promise((r) => setTimeout(r, Math.max(0, ms)));
  // The link takes one chunk after another, at its speed.
  const pace = async (bytes) => {
    const start = Math.max(Date.now(), linkFree);
    linkFree = start + (bytes * 1000) / network.bytesPerSecond;
    await wait(linkFree - Date.now());
  };
  const server = http.createServer(async (req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(siteDir, path.normalize(name));
    if (network) await wait(network.latencyMs);
    if (!file.startsWith(siteDir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404).end();
      return;
    }
    const modified = new Date(Math.floor(fs.statSync(file).mtimeMs / 1000) * 1000);
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache', 'Last-Modified': modified.toUTCString() };
    const since = Date.parse(req.headers['if-modified-since'] || '');
    if (since >= modified.getTime()) {
      res.writeHead(304, headers).end();
      return;
    }
    let body = fs.readFileSync(file);
    const accepts = req.headers['accept-encoding'] || '';
    const stored = [['br', '.br'], ['gzip', '.gz']].find(
      ([name, suffix]) => new RegExp(`\\b${name}\\b`).test(accepts) && fs.existsSync(file + suffix));
    if (gzip && stored) {
      body = fs.readFileSync(file + stored[1]);
      headers['Content-Encoding'] = stored[0];
    } else if (gzip && /\bgzip\b/.test(accepts)) {
      body = zlib.gzipSync(body, { level: 6 });
      headers['Content-Encoding'] = 'gzip';
    }
    res.writeHead(200, { ...headers, 'Content-Length': body.length });
    sent += body.length;
    for (let at = 0; at < body.length; at += 16384) {
      const chunk = body.subarray(at, at + 16384);
      if (network) await pace(chunk.length);
      if (res.destroyed) return;
      res.write(chunk);
    }
    res.end();
  });
  // EGGSPIN_TEST_PORT pins the first port, one more for each server (a shared machine hands out
  // ranges); any free one otherwise.
  const port = nextPort ? nextPort++ : 0;
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    sent: () => sent,
    close: () => new Promise((r) => { server.closeAllConnections(); server.close(r); }),
  };
}

// The phone the tests play on: 412 x 915 CSS pixels at 2.625, touch, a phone's browser.
export const phone = {
  viewport: { width: 412, height: 915 },
  deviceScaleFactor: 2.625,
  isMobile: true,
  hasTouch: true,
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0.0.0 Mobile Safari/537.36',
};

export async function launch() {
  // The system's browser; its sandbox cannot start for root.
  const root = typeof process.getuid === 'function' && process.getuid() === 0;
  return chromium.launch({ executablePath: process.env.EGGSPIN_CHROMIUM || '/usr/bin/chromium', args: root ? ['--no-sandbox'] : [] });
}

// One server and one Chromium for a whole test file: `shared.server` and `shared.browser`.
export function serveAndLaunchForFile() {
  const shared = {};
  before(async () => {
    shared.server = await serve();
    shared.browser = await launch();
  });
  after(async () => {
    await shared.browser?.close();
    await shared.server?.close();
  });
  return shared;
}

// A page with its console errors and uncaught exceptions gathered.
export async function open(context, url) {
  const page = await context.newPage();
  page.errors = [];
  page.on('console', (m) => { if (m.type() === 'error') page.errors.push(m.text()); });
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.goto(url);
  await page.evaluate(() => window.eggspin.ready);
  return page;
}

export const where = (page, name) => page.evaluate((n) => window.eggspin.where(n), name);
export const profile = (page) => page.evaluate(() => window.eggspin.profile());

// A finger's tap on an object of the scene.
export async function tap(page, name) {
  const at = await where(page, name);
  if (!at || !at.shown) throw new Error(`${name} is not on screen`);
  await page.touchscreen.tap(at.x, at.y);
}

export async function until(page, check, seconds, what) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    if (await check()) return;
    if (Date.now() > end) throw new Error(`waited ${seconds} s for ${what}`);
    await page.waitForTimeout(100);
  }
}

// RGBA pixels of an 8-bit RGB or RGBA PNG (what the browser's screenshots are).
export function readPng(buffer) {
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at), kind = buffer.toString('ascii', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = body[9] === 6 ? 4 : 3;
    } else if (kind === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data)), stride = width * channels;
  const out = Buffer.alloc(width * height * 4), previous = Buffer.alloc(stride), row = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    raw.copy(row, 0, y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? row[i - channels] : 0, b = previous[i], c = i >= channels ? previous[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      row[i] = (row[i] + predictor) & 255;
    }
    row.copy(previous);
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 3; ++k) out[(y * width + x) * 4 + k] = row[x * channels + k];
      out[(y * width + x) * 4 + 3] = channels === 4 ? row[x * channels + 3] : 255;
    }
  }
  return { width, height, pixels: out };
}
