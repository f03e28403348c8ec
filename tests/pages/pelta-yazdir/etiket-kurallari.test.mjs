// What a shelf label must carry, read from the printed PDF (its text through poppler, its barcode through
// zbar), one thermal label per product: the unit price per kg, litre or metre where it differs from the
// sale price, the old and the new price of a discounted product, the origin, and the day the price took
// effect rather than the day of printing.

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser } from '../harness/index.mjs';
import { urun } from './yardimci.mjs';
import { pdfBarkodlari, pdfleriSil, pdfMetni, pdfSayfaSayisi, pdfYazdir } from './pdf.mjs';

const gun = (y, a, g) => new Date(y, a - 1, g, 12).getTime();
const MART_5 = gun(2026, 3, 5);
const OCAK_20 = gun(2026, 1, 20);

// product, then texts its label must show and texts it must not
const KURALLAR = [
  ['500 g', { ad: 'Beyaz peynir', fiyat: 120, birim: 'g', miktar: 500, barkod: '8690504013358' }, ['₺240,00 / kg'], []],
  ['750 ml', { ad: 'Zeytinyağı', fiyat: 150, birim: 'ml', miktar: 750, barkod: '96385074' }, ['₺200,00 / lt'], []],
  ['2 m', { ad: 'Kablo', fiyat: 60, birim: 'm', miktar: 2, barkod: 'KBL-2M' }, ['₺30,00 / m'], []],
  ['exactly 1 kg', { ad: 'Şeker', fiyat: 45, birim: 'kg', miktar: 1 }, [], [' / kg']],
  ['a piece', { ad: 'Kalem', fiyat: 12.5, birim: 'adet', miktar: 1 }, [], [' / ']],
  ['discounted', { ad: 'Çay', fiyat: 40, eski: 50 }, ['₺50,00', 'İNDİRİM %20'], []],
  ['origin missing', { ad: 'Un', mensei: '' }, [], ['Menşe']],
  ['made in Türkiye', { ad: 'Fındık', mensei: 'Türkiye' }, ['Menşe: Türkiye'], []],
  ['imported', { ad: 'Peynir', mensei: 'Fransa' }, ['Menşe: Fransa'], []],
  ['added, price never changed', { ad: 'Tuz', fiyatTarih: 0, eklendi: OCAK_20 }, ['20.01.2026'], ['05.03.2026']],
];

let browser, urunler, sayfalar;
before(async () => {
  browser = await startBrowser();
  urunler = KURALLAR.map(([, alanlar]) => urun({ eklendi: OCAK_20, fiyatTarih: MART_5, ...alanlar }));
  const yol = await pdfYazdir(browser, urunler, { sablon: 't-58x40', magaza: '' }, { yineDe: true });
  assert.equal(pdfSayfaSayisi(yol), KURALLAR.length);
  sayfalar = urunler.map((_, i) => ({ metin: pdfMetni(yol, i + 1), barkodlar: pdfBarkodlari(yol, i + 1, 203) }));
});
after(async () => {
  await browser.close();
  pdfleriSil();
});

describe('printed label items by product', () => {
  KURALLAR.forEach(([ad, alanlar, olan, olmayan], i) => {
    it(ad, () => {
      const { metin, barkodlar } = sayfalar[i];
      assert.ok(metin.includes(alanlar.ad), `name missing in: ${metin}`);
      for (const parca of olan) assert.ok(metin.includes(parca), `"${parca}" missing in: ${metin}`);
      for (const parca of olmayan) assert.ok(!metin.includes(parca), `"${parca}" printed in: ${metin}`);
      if (!alanlar.eklendi) assert.ok(metin.includes('05.03.2026'), `price date missing in: ${metin}`);
      if (alanlar.barkod) assert.deepEqual(barkodlar, [alanlar.barkod]);
    });
  });
});
