// Scratch: a round played by touch in a language, screenshots on the way (not a test).
import { serve, launch, open, where, until } from './support.mjs';
const [lang, w, h, out] = process.argv.slice(2);
const server = await serve();
const browser = await launch();
const context = await browser.newContext({ viewport: { width: +w, height: +h }, deviceScaleFactor: 2, isMobile: true, hasTouch: true, locale: lang });
const page = await open(context, server.url);
const shot = async (n) => page.screenshot({ path: `${out}/${lang}-${w}x${h}-${n}.png` });
const buttons = () => page.evaluate(() => window.eggspin.buttons());
async function tapButton(name) {
  const b = (await buttons()).find((x) => x.name === name);
  if (!b) throw new Error(`${name} takes no tap now: ` + (await buttons()).map((x) => x.name).join(','));
  await page.touchscreen.tap(b.x + b.w / 2, b.y + b.h / 2);
}
await page.waitForTimeout(1500);
console.log('language', await page.evaluate(() => window.eggspin.language ? window.eggspin.language() : ''));
await shot('0-start');
// Skip the guide if it is up.
if ((await buttons()).find((b) => b.name === 'SkipBtn')) { await tapButton('SkipBtn'); await page.waitForTimeout(500); }
await shot('1-table');
await tapButton('HelpButton'); await page.waitForTimeout(800); await shot('2-help');
await page.touchscreen.tap(+w / 2, +h / 2); await page.waitForTimeout(600);
await tapButton('MenuBtn'); await page.waitForTimeout(800); await shot('3-menu');
const back = (await buttons()).find((b) => /OK|Back|Menu/i.test(b.name));
console.log('menu buttons', (await buttons()).map((b) => b.name).join(','));
await page.keyboard.press('Escape'); await page.waitForTimeout(600);
await tapButton('BetUpBtn'); await page.waitForTimeout(300);
await tapButton('StartBtn');
await page.waitForTimeout(6000); await shot('4-waves');
// H during the waves: the front game's rules.
await page.keyboard.press('h'); await page.waitForTimeout(800); await shot('5-h-rules');
await page.keyboard.press('Escape'); await page.waitForTimeout(600);
let thought = false;
for (let i = 0; i < 150 && !(await where(page, 'TotalResultWindow'))?.shown; i++) {
  const names = (await buttons()).map((b) => b.name);
  if (names.includes('DoneBtn') && !thought) { await page.waitForTimeout(1200); await shot('6-think'); await tapButton('DoneBtn'); thought = true; }
  else if (names.includes('SkipBtn')) { await shot('6-guide-' + i); await tapButton('SkipBtn'); }
  await page.waitForTimeout(1000);
}
await shot('6-end');
await page.waitForTimeout(400); await shot('7-result');
await page.waitForTimeout(3000); await shot('8-result-counted');
await tapButton('OKBtn'); await page.waitForTimeout(1500); await shot('9-after');
console.log('errors', JSON.stringify(page.errors));
await browser.close(); await server.close();
