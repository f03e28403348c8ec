// The real print path: Chromium renders the print media of a job to PDF under the page's own page rule;
// poppler checks the pages and their size, zbar reads the barcodes back from a 300 dpi raster.

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startBrowser } from '../harness/index.mjs';
import { urun } from '../pelta/yardimci.mjs';
import { yazdirmaAc } from './yardimci.mjs';

let browser, klasor;
before(async () => {
  browser = await startBrowser();
  klasor = mkdtempSync(join(tmpdir(), 'pelta-baski-'));
});
after(async () => {
  await browser.close();
  rmSync(klasor, { recursive: true, force: true });
});

// Prints the job of the given products and template and returns the PDF's path.
async function pdfBas(urunler, sablon) {
  const { page, context } = await yazdirmaAc(browser, { urunler, ayar: { sablon } });
  await page.check('#yKaynak-hepsi');
  await page.click('#btnYazdir');
  await page.waitForFunction(() => window.baskilar.length === 1);
  const yol = join(klasor, sablon + '.pdf');
  await page.pdf({ path: yol, preferCSSPageSize: true, printBackground: true });
  await context.close();
  return yol;
}

const mm = (nokta) => (nokta / 72) * 25.4;

// The number of pages and the size of the first page in millimetres, whole.
function pdfBilgisi(yol) {
  const bilgi = execFileSync('pdfinfo', [yol], { encoding: 'utf8' });
  const [, w, h] = /^Page size:\s+([\d.]+) x ([\d.]+) pts/m.exec(bilgi);
  return { sayfa: Number(/^Pages:\s+(\d+)/m.exec(bilgi)[1]), boyut: [Math.round(mm(w)), Math.round(mm(h))] };
}

// The symbols zbar finds on one page rasterised at 300 dpi, as "TYPE:data", sorted.
function barkodlariOku(yol, sayfa) {
  const resim = join(klasor, `sayfa-${sayfa}`);
  execFileSync('pdftoppm', ['-r', '300', '-gray', '-png', '-singlefile', '-f', String(sayfa), '-l', String(sayfa), yol, resim]);
  const cikti = execFileSync('zbarimg', ['-q', resim + '.png'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  return cikti.trim().split('\n').sort();
}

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
