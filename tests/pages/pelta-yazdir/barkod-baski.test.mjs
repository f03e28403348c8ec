// Barcodes as a printer of the template's resolution prints them: the printed PDF of every template is
// rasterised at the resolution set for it (thermal rolls 203 and 300 dpi, sheets 300 and 600 dpi) and
// zbar must read every code.

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser } from '../harness/index.mjs';
import { barkodlar, baskiOturumu, pdfResmi, pdfleriSil, pdfSayfaSayisi } from './pdf.mjs';
import { urun, yazdirmaAc } from './yardimci.mjs';

const KODLAR = ['EAN-13:8690504013358', 'EAN-8:96385074', 'CODE-128:RAF-07', 'CODE-128:567890'];
const URUNLER = KODLAR.map((k, i) => urun({ ad: 'Ürün ' + i, barkod: k.slice(k.indexOf(':') + 1), fiyat: 24.9 }));

// An EAN-13 with its quiet zones is 113 modules, at least 0,264 mm each: 29,8 mm. A 40 mm roll with
// 2 mm of padding leaves 36 mm, too little at 203 dpi (3 dots a module: 42,4 mm) and at 300 dpi (4 dots:
// 38,3 mm): that label leaves it off.
// template, resolutions, the height of a sheet's top that holds the four labels (its first two rows)
const DURUMLAR = [
  ['a4-3x8', [300, 600], 75], ['a4-3x7', [300, 600], 86], ['a4-4x10', [300, 600], 30], ['a4-2x5', [300, 600], 119],
  ['a4-raf', [300, 600], 60], ['t-58x40', [203, 300]], ['t-50x30', [203, 300]], ['t-40x30', [203, 300]],
  ['t-100x50', [203, 300]],
];
const SIGMAYAN = { 't-40x30': ['EAN-13:8690504013358'] };

let browser, oturum;
before(async () => {
  browser = await startBrowser();
  oturum = await baskiOturumu(browser, URUNLER);
});
after(async () => {
  await oturum.kapat();
  await browser.close();
  pdfleriSil();
});

describe('printed barcodes at the printer resolution', () => {
  for (const [sablon, cozunurlukler, ustMm] of DURUMLAR) {
    for (const dpi of cozunurlukler) {
      it(`${sablon} at ${dpi} dpi`, async () => {
        const yol = await oturum.bas(sablon, dpi);
        const okunan = [];
        for (let s = 1; s <= pdfSayfaSayisi(yol); s++) okunan.push(...barkodlar(pdfResmi(yol, s, dpi, ustMm)));
        const beklenen = KODLAR.filter((k) => !(SIGMAYAN[sablon] || []).includes(k));
        assert.deepEqual(okunan.sort(), beklenen.sort());
      });
    }
  }
});

describe('a barcode that fits no allowed size', () => {
  it('is left off the print and named in the preview', async () => {
    const { page, context } = await yazdirmaAc(browser, { urunler: URUNLER.slice(0, 2), ayar: { sablon: 't-40x30' } });
    await page.check('#yKaynak-hepsi');
    assert.deepEqual(
      await page.$$eval('#yOnizleme .et', (etler) => etler.map((e) => [e.querySelectorAll('svg.bk').length, e.querySelector('.bk-sigmaz')?.textContent ?? ''])),
      [[0, 'Barkod sığmıyor: en az 42,5 mm gerekir'], [1, '']],
    );
    await page.selectOption('#yDpi', '600');
    assert.equal(await page.locator('#yOnizleme svg.bk').count(), 2, 'at 600 dpi 7 dots a module fit: 33,5 mm');
    await context.close();
  });
});
