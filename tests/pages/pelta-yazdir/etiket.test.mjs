// What one label shows: price, discount, barcode, footer, and the switches that change it.

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser } from '../harness/index.mjs';
import { yazilani } from '../pelta/yardimci.mjs';
import { kaynakSec, urun, yazdirmaAc } from './yardimci.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(() => browser.close());

const KIRMIZI = 'rgb(225, 29, 46)';
const MOR = 'rgb(124, 58, 237)';
const SIYAH = 'rgb(0, 0, 0)';

function etiketOku(page) {
  return page.$eval('#yOnizleme .et', (et) => ({
    serit: et.querySelector('.et-serit')?.textContent ?? null,
    eski: et.querySelector('.et-eski')?.textContent ?? null,
    fiyat: [et.querySelector('.et-fiyat').firstChild.textContent, et.querySelector('.et-fiyat small').textContent],
    fiyatRengi: getComputedStyle(et.querySelector('.et-fiyat')).color,
    barkod: Boolean(et.querySelector('svg.bk')),
    barkodYazisi: et.querySelectorAll('svg.bk text').length > 0,
    ayak: et.querySelector('.et-ayak') ? [...et.querySelectorAll('.et-ayak span')].map((s) => s.textContent) : null,
  }));
}

describe('a discounted label', () => {
  let page, host, context;
  before(async () => {
    ({ page, host, context } = await yazdirmaAc(browser, {
      urunler: [urun({ ad: 'Peynir', fiyat: 2345.5, eski: 2932, barkod: '4006381333931', fiyatTarih: new Date(2026, 2, 5, 9).getTime() })],
    }));
    // the source choice is an input of the screen too: its settings write must land before the tests count writes
    await yazilani(host, 'etiket-ayar', () => kaynakSec(page, 'hepsi'));
  });
  after(() => context.close());

  it('shows the ribbon, the struck old price and the price in the accent colour', async () => {
    assert.deepEqual(await etiketOku(page), {
      serit: 'İNDİRİM %20', eski: '₺2.932,00', fiyat: ['2.345', ',50 ₺'], fiyatRengi: KIRMIZI,
      barkod: true, barkodYazisi: true, ayak: ['Menşe: Türkiye', '05.03.2026'],
    });
  });

  it('follows the accent colour, and saves it', async () => {
    const kayit = await yazilani(host, 'etiket-ayar', () => page.click('.y-renkler label:has-text("Mor")'));
    assert.equal(kayit.renk, '#7c3aed');
    assert.equal((await etiketOku(page)).fiyatRengi, MOR);
  });

  it('is drawn like an undiscounted one with the discount switch off, and the switch is saved', async () => {
    const kayit = await yazilani(host, 'etiket-ayar', () => page.uncheck('#y-gIndirim'));
    const etiket = await etiketOku(page);
    assert.deepEqual([etiket.serit, etiket.eski, etiket.fiyatRengi], [null, null, SIYAH]);
    assert.equal(kayit.gIndirim, false);
  });

  it('saves the settings on an input in the skip field, but not the skip count', async () => {
    const kayit = await yazilani(host, 'etiket-ayar', () => page.fill('#yAtla', '4'));
    assert.equal(kayit.gIndirim, false);
    assert.deepEqual(Object.keys(kayit).filter((k) => /atla|kaynak/i.test(k)), []);
  });
});

describe('barcode digits and footer by label height', () => {
  let page, context;
  before(async () => {
    ({ page, context } = await yazdirmaAc(browser, {
      urunler: [urun({ barkod: '4006381333931', raf: 'A3', mensei: 'Türkiye' })],
      ayar: { magaza: 'Yıldız <Market>', gRaf: true, gMensei: true, gTarih: false },
    }));
    await kaynakSec(page, 'hepsi');
  });
  after(() => context.close());

  // the shelf strip stands on the shelf it names: its footer holds only the origin (and the date); an
  // EAN-13 at the least module width a 203 dpi printer gives (3 dots) is wider than a 40 mm roll
  const durumlar = [
    ['a4-4x10', false, true], ['a4-raf', false, false], ['t-50x30', false, true], ['t-40x30', null, true],
    ['a4-3x8', true, true], ['a4-3x7', true, true], ['a4-2x5', true, true], ['t-58x40', true, true],
    ['t-100x50', true, true],
  ];
  for (const [sablon, yazili, tumAyak] of durumlar) {
    const bars = yazili === null ? 'no bars' : `digits ${yazili ? 'under' : 'not under'} the bars`;
    it(`${sablon}: ${bars}, ${tumAyak ? 'the whole' : 'the origin'} footer`, async () => {
      await page.selectOption('#ySablon', sablon);
      const etiket = await etiketOku(page);
      assert.equal(etiket.barkod, yazili !== null);
      assert.equal(etiket.barkodYazisi, Boolean(yazili));
      assert.deepEqual(etiket.ayak, tumAyak ? ['Yıldız <Market>', 'Raf A3', 'Menşe: Türkiye'] : ['Menşe: Türkiye']);
    });
  }
});

describe('odd product data', () => {
  it('writes a name and a shelf code that look like markup as text', async () => {
    const ad = '<img src=x onerror="window.kotu=1">Süt & "Yoğurt"';
    const { page, context } = await yazdirmaAc(browser, {
      urunler: [urun({ ad, raf: '<b>A1</b>', mensei: '' })], ayar: { gRaf: true, gTarih: false },
    });
    await kaynakSec(page, 'hepsi');
    assert.equal(await page.textContent('#yOnizleme .et-ad'), ad);
    assert.equal(await page.textContent('#yOnizleme .et-ayak'), 'Raf <b>A1</b>');
    assert.equal(await page.locator('#yOnizleme .et img, #yOnizleme .et b').count(), 0);
    assert.equal(await page.evaluate(() => window.kotu), undefined);
    await context.close();
  });

  it('leaves a barcode that cannot be drawn off the label without a message', async () => {
    const { page, host, context } = await yazdirmaAc(browser, {
      urunler: [urun({ barkod: 'ŞEKER-1' }), urun({ barkod: '' })],
    });
    await kaynakSec(page, 'hepsi');
    assert.equal(await page.locator('#yOnizleme .et').count(), 2);
    assert.equal(await page.locator('#yOnizleme svg.bk').count(), 0);
    assert.deepEqual(host.pageErrors, []);
    await context.close();
  });
});
