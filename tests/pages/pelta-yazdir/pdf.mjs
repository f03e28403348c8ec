// The printed form of a label job: Chromium renders the print media of the job to PDF under the page's
// own page rule; poppler gives each page's size and text and rasterises it, zbar reads its barcodes.

import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { yazdirmaAc } from './yardimci.mjs';

const klasor = mkdtempSync(join(tmpdir(), 'pelta-baski-'));
let sira = 0;

// Removes every file the functions below made; call it once after the tests of a file.
export function pdfleriSil() {
  rmSync(klasor, { recursive: true, force: true });
}

// Prints every product of the list with the given settings ("Yine de yazdır" when `yineDe`, for a job
// with labels that lack a required item) and returns the PDF's path.
export async function pdfYazdir(browser, urunler, ayar, { yineDe = false } = {}) {
  const { page, context } = await yazdirmaAc(browser, { urunler, ayar });
  await page.check('#yKaynak-hepsi');
  await page.click(yineDe ? '#btnYineDeYazdir' : '#btnYazdir');
  await page.waitForFunction(() => window.baskilar.length === 1);
  const yol = join(klasor, `${++sira}-${ayar.sablon}.pdf`);
  await page.pdf({ path: yol, preferCSSPageSize: true, printBackground: true });
  await context.close();
  return yol;
}

// One label page kept open for many prints of the same products, as a user prints one job on several
// templates: `bas(sablon, dpi)` chooses the template (and the resolution of its printer) on the print
// screen, prints and gives the PDF's path; `kapat()` closes the page.
export async function baskiOturumu(browser, urunler, ayar = {}) {
  const { page, context } = await yazdirmaAc(browser, { urunler, ayar });
  await page.check('#yKaynak-hepsi');
  let baskilar = 0;
  return {
    page,
    async bas(sablon, dpi) {
      await page.emulateMedia({ media: null });
      await page.selectOption('#ySablon', sablon);
      if (dpi) await page.selectOption('#yDpi', String(dpi));
      await page.click('#btnYazdir');
      await page.waitForFunction((n) => window.baskilar.length === n, ++baskilar);
      const yol = join(klasor, `${++sira}-${sablon}.pdf`);
      await page.pdf({ path: yol, preferCSSPageSize: true, printBackground: true });
      return yol;
    },
    kapat: () => context.close(),
  };
}

function pdfinfo(yol) {
  return execFileSync('/usr/bin/pdfinfo', [yol], { encoding: 'utf8' });
}

export function pdfSayfaSayisi(yol) {
  return Number(/^Pages:\s+(\d+)/m.exec(pdfinfo(yol))[1]);
}

// The size of the first page in millimetres, whole.
export function pdfSayfaBoyutu(yol) {
  const [, w, h] = /^Page size:\s+([\d.]+) x ([\d.]+) pts/m.exec(pdfinfo(yol));
  return [w, h].map((nokta) => Math.round((nokta / 72) * 25.4));
}

// The text of one page, its lines joined by line feeds.
export function pdfMetni(yol, sayfa) {
  return execFileSync('/usr/bin/pdftotext', ['-f', String(sayfa), '-l', String(sayfa), yol, '-'], { encoding: 'utf8' });
}

// The page rasterised in grey at `dpi` dots per inch, as a PNG file; with `ustMm`, only that much of
// its top.
export function pdfResmi(yol, sayfa, dpi, ustMm) {
  const resim = `${yol}-${sayfa}-${dpi}`;
  const kesit = ustMm ? ['-W', '100000', '-H', String(Math.ceil((ustMm / 25.4) * dpi))] : [];
  execFileSync('/usr/bin/pdftoppm', ['-r', String(dpi), '-gray', '-png', '-singlefile', ...kesit, '-f', String(sayfa), '-l', String(sayfa), yol, resim]);
  return resim + '.png';
}

// The symbols zbar finds in a PNG file as "TYPE:data", sorted; none gives an empty list.
export function barkodlar(resim) {
  try {
    const cikti = execFileSync('/usr/bin/zbarimg', ['-q', resim], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
    return cikti.trim().split('\n').sort();
  } catch (hata) {
    if (hata.status === 4) return []; // zbarimg's "no symbol found"
    throw hata;
  }
}

// The data of the symbols zbar reads on one page rasterised at `dpi`, sorted.
export function pdfBarkodlari(yol, sayfa, dpi) {
  return barkodlar(pdfResmi(yol, sayfa, dpi)).map((s) => s.slice(s.indexOf(':') + 1));
}
