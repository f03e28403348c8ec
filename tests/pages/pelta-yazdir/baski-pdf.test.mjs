// The real print path: Chromium renders the print media of a job to PDF under the page's own page rule;
// poppler checks the pages and their size, zbar reads the barcodes back from a 300 dpi raster.

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser } from '../harness/index.mjs';
import { urun } from './yardimci.mjs';
import { barkodlar, pdfleriSil, pdfResmi, pdfSayfaBoyutu, pdfSayfaSayisi, pdfYazdir } from './pdf.mjs';

let browser;
before(async () => {
  browser = await startBrowser();
});
after(async () => {
  await browser.close();
  pdfleriSil();
});

const pdfBas = (urunler, sablon) => pdfYazdir(browser, urunler, { sablon });
const pdfBilgisi = (yol) => ({ sayfa: pdfSayfaSayisi(yol), boyut: pdfSayfaBoyutu(yol) });
const barkodlariOku = (yol, sayfa) => barkodlar(pdfResmi(yol, sayfa, 300));

describe('printed labels', () => {
  it('A4 sheets: 25 labels on two pages of 210 × 297 mm whose barcodes read back as the product codes', async () => {
    const urunler = [
      urun({ barkod: '4006381333931', fiyat: 12.5 }),
      urun({ barkod: '96385074', fiyat: 7.25, eski: 9 }),
      urun({ barkod: 'PELTA-42', fiyat: 99.9 }),
      urun({ barkod: '567890', fiyat: 3, adet: 22 }),
    ];
    const yol = await pdfBas(urunler, 'a4-3x8');
    assert.deepEqual(pdfBilgisi(yol), { sayfa: 2, boyut: [210, 297] });
    assert.deepEqual(
      [...new Set(barkodlariOku(yol, 1))],
      ['CODE-128:567890', 'CODE-128:PELTA-42', 'EAN-13:4006381333931', 'EAN-8:96385074'],
    );
    assert.deepEqual(barkodlariOku(yol, 2), ['CODE-128:567890']);
  });

  it('a thermal roll: one 58 × 40 mm page per label, each with its barcode', async () => {
    const urunler = [urun({ barkod: '8690504013358', adet: 2 }), urun({ barkod: 'RAF-07' })];
    const yol = await pdfBas(urunler, 't-58x40');
    assert.deepEqual(pdfBilgisi(yol), { sayfa: 3, boyut: [58, 40] });
    assert.deepEqual(
      [1, 2, 3].map((s) => barkodlariOku(yol, s)),
      [['EAN-13:8690504013358'], ['EAN-13:8690504013358'], ['CODE-128:RAF-07']],
    );
  });
});
