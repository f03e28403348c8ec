// The calibration of a template's printer: the test page outlines every label's rectangle, and the set
// offsets and scale move and size what is printed by as many millimetres, read from the raster of the PDF.

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { tmpdir } from 'node:os';
import { mkdtempSync, rmSync } from 'node:fs';
import { startBrowser } from '../harness/index.mjs';
import { yazilani } from '../pelta/yardimci.mjs';
import { urun, yazdirmaAc } from './yardimci.mjs';

const DPI = 203;
let browser, klasor;
before(async () => {
  browser = await startBrowser();
  klasor = mkdtempSync(join(tmpdir(), 'pelta-kalibrasyon-'));
});
after(async () => {
  await browser.close();
  rmSync(klasor, { recursive: true, force: true });
});

// The box of everything printed on the test page of `sablon` with the calibration `kalibrasyon`, in mm:
// [left, top, width, height].
async function denemeKutusu(sablon, kalibrasyon, ad) {
  const ayar = { sablon, baski: { [sablon]: kalibrasyon } };
  const { page, context } = await yazdirmaAc(browser, { urunler: [urun()], ayar });
  await page.click('#btnDeneme');
  await page.waitForFunction(() => window.baskilar.length === 1);
  const pdf = join(klasor, ad + '.pdf');
  await page.pdf({ path: pdf, preferCSSPageSize: true, printBackground: true });
  await context.close();
  const resim = join(klasor, ad);
  execFileSync('/usr/bin/pdftoppm', ['-r', String(DPI), '-gray', '-png', '-singlefile', pdf, resim]);
  const kutu = execFileSync('/usr/bin/convert', [resim + '.png', '-threshold', '50%', '-trim', '-format', '%w %h %X %Y', 'info:'], { encoding: 'utf8' });
  const [w, h, x, y] = kutu.trim().split(' ').map(Number);
  return [x, y, w, h].map((px) => (px / DPI) * 25.4);
}

// within half a millimetre: the printed page is a pixel shorter than its paper, which clips the outline
const yakin = (a, b, ne) => a.forEach((v, i) => assert.ok(Math.abs(v - b[i]) <= 0.5, `${ne}: ${a.map((x) => x.toFixed(2))} not ${b}`));

describe('calibration test page', () => {
  it('outlines the labels, moved by the set millimetres and scaled by the set percent', async () => {
    const duz = await denemeKutusu('t-100x50', {}, 'duz');
    yakin(duz, [0, 0, 100, 50], 'uncalibrated');
    const kayik = await denemeKutusu('t-100x50', { x: 3, y: 2 }, 'kayik');
    yakin(kayik, [3, 2, 97, 48], 'moved 3 mm right and 2 mm down');
    const kucuk = await denemeKutusu('t-100x50', { olcek: 90 }, 'kucuk');
    yakin(kucuk, [0, 0, 90, 45], 'scaled to 90 %');
  });

  it('is remembered per template, as it is set on the print screen', async () => {
    const { page, host, context } = await yazdirmaAc(browser, { urunler: [urun()], ayar: { sablon: 't-58x40' } });
    const kayit = await yazilani(host, 'etiket-ayar', () => page.fill('#yKalX', '1.5'));
    assert.deepEqual(kayit.baski, { 't-58x40': { dpi: 203, x: 1.5, y: 0, olcek: 100 } });
    await page.selectOption('#ySablon', 'a4-3x8');
    assert.equal(await page.inputValue('#yKalX'), '0');
    await page.selectOption('#ySablon', 't-58x40');
    assert.equal(await page.inputValue('#yKalX'), '1.5');
    await context.close();
  });
});
