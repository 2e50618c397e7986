// The page's compressed copies and the server that sends them (make web, make serve-web).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const tools = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../tools/web');
let dir, server, port;
const wasm = Buffer.from('\0asm' + 'the game '.repeat(4000));

before(async () => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'eggspin-serve-'));
  fs.writeFileSync(path.join(dir, 'eggspin.wasm'), wasm);
  fs.writeFileSync(path.join(dir, 'index.html'), '<!doctype html>' + ' '.repeat(2000));
  fs.writeFileSync(path.join(dir, 'icon-32.png'), Buffer.from([137, 80, 78, 71]));
  execFileSync('python3', [path.join(tools, 'compress_page.py'), dir]);
  server = spawn('python3', [path.join(tools, 'serve_page.py'), dir, '--port', '0'], { stdio: ['ignore', 'pipe', 'ignore'] });
  await new Promise((resolve, reject) => {
    server.stdout.once('data', (line) => {
      port = Number(/:(\d+)\s*$/.exec(String(line))[1]);
      resolve();
    });
    server.once('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
});
after(() => {
  server?.kill();
  fs.rmSync(dir, { recursive: true, force: true });
});

const get = (name, acceptEncoding) =>
  fetch(`http://127.0.0.1:${port}/${name}`, { headers: acceptEncoding === undefined ? {} : { 'Accept-Encoding': acceptEncoding } });

test('each text and code file gets a gzip and a brotli copy of the same bytes; pictures get none', () => {
  assert.deepEqual(zlib.gunzipSync(fs.readFileSync(path.join(dir, 'eggspin.wasm.gz'))), wasm);
  assert.deepEqual(zlib.brotliDecompressSync(fs.readFileSync(path.join(dir, 'eggspin.wasm.br'))), wasm);
  assert.ok(fs.existsSync(path.join(dir, 'index.html.br')));
  assert.ok(!fs.existsSync(path.join(dir, 'icon-32.png.gz')));
});

test('the server sends the best copy the browser accepts, with the file\'s own type', async () => {
  const cases = [
    { accept: 'gzip, deflate, br', encoding: 'br' },
    { accept: 'gzip', encoding: 'gzip' },
    { accept: 'br;q=0, gzip;q=0.5', encoding: 'gzip' },
    { accept: 'identity', encoding: null },
  ];
  for (const { accept, encoding } of cases) {
    // fetch itself decodes the body: the bytes must come back as the file whatever was sent.
    const res = await get('eggspin.wasm', accept);
    assert.equal(res.status, 200, accept);
    assert.equal(res.headers.get('content-encoding'), encoding, accept);
    assert.equal(res.headers.get('content-type'), 'application/wasm', accept);
    assert.match(res.headers.get('vary') || '', /Accept-Encoding/, accept);
    assert.deepEqual(Buffer.from(await res.arrayBuffer()), wasm, accept);
  }
  const page = await get('', 'br');
  assert.equal(page.headers.get('content-encoding'), 'br');
  assert.match(page.headers.get('content-type'), /text\/html/);
  const picture = await get('icon-32.png', 'br');
  assert.equal(picture.headers.get('content-encoding'), null);
});

test('the server keeps to its folder', async () => {
  const res = await fetch(`http://127.0.0.1:${port}/..%2F..%2Fetc%2Fpasswd`);
  assert.equal(res.status, 404);
});
