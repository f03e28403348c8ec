// Every barcode the library draws must be read back by an independent decoder (zbarimg)
// from what Chromium paints: all EAN digit codings and parities, every Code 128 value
// as data, and the values that only ever appear as check characters.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { openPage, startBrowser } from '../harness/index.mjs';

const FIXTURE = fileURLToPath(new URL('../harness/fixtures/library-only.html', import.meta.url));
const SHOTS = '/tmp/ortak-shots';
const PIXELS_PER_MODULE = 3;

// The Code 128 check value of a code set B text, counted here independently of the library.
const checkB = (text) => [...text].reduce((sum, c, i) => sum + (c.charCodeAt(0) - 32) * (i + 1), 104) % 103;

function codes() {
  // twelve digits: the library appends the check digit, which the scanner verifies
  const ean13 = ['4006381333931', ...'0123456789'.split('').map((d) => d + '12345678901')];
  const ean8 = ['96385074', '12345670', '55123457'];
  const printable = Array.from({ length: 95 }, (_, i) => String.fromCharCode(32 + i)).join('');
  const setB = [printable.slice(1, 32), printable.slice(32, 64), printable.slice(64), 'a b'];
  const setC = [0, 1].map((half) => Array.from({ length: 50 }, (_, i) => String(half * 50 + i).padStart(2, '0')).join(''));
  // Two-character texts whose check characters are the values 95 to 102 and 0.
  const checks = [95, 96, 97, 98, 99, 100, 101, 102, 0].map((value) => {
    for (const a of printable.slice(1)) for (const b of printable.slice(1)) if (checkB(a + b) === value) return a + b;
    throw new Error(`no text with check value ${value}`);
  });
  return [...ean13, ...ean8, ...setB, ...setC, ...checks];
}

describe('barcodes read back by a scanner', () => {
  let browser;
  before(async () => {
    browser = await startBrowser();
    mkdirSync(SHOTS, { recursive: true });
  });
  after(() => browser.close());

  it('decodes to the code that was drawn', async () => {
    const { page, context } = await openPage(browser, FIXTURE, { viewport: { width: 1600, height: 900 } });
    const all = codes();
    const decoded = [];
    for (const [i, code] of all.entries()) {
      const box = await page.evaluate(([code, scale]) => {
        document.body.style.cssText = 'margin:0;background:#fff';
        document.body.innerHTML = `<div id="symbol" style="display:inline-block;padding:40px">${KV.barkodSvg(code, false)}</div>`;
        const svg = document.querySelector('svg');
        const width = Number(svg.getAttribute('viewBox').split(' ')[2]);
        svg.style.cssText = `display:block;width:${width * scale}px;height:120px`;
        return width * scale;
      }, [code, PIXELS_PER_MODULE]);
      assert.ok(box > 0);
      const file = `${SHOTS}/symbol-${i}.png`;
      await page.locator('#symbol').screenshot({ path: file });
      let text;
      try {
        text = execFileSync('zbarimg', ['--quiet', '--raw', file], { encoding: 'utf8' }).replace(/\n$/, '');
      } catch {
        text = '(not read)';
      }
      decoded.push(text);
    }
    const expected = all.map((code, i) => {
      const read = decoded[i];
      if (/^\d{12}$/.test(code) && /^\d{13}$/.test(read) && read.startsWith(code)) return read;
      return code;
    });
    assert.deepEqual(decoded, expected);
    await context.close();
  });
});
