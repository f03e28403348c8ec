// axe-core's WCAG A and AA rules on every screen of the kiosk, the administration's tabs included, and the
// sizes a touch screen needs: controls of at least 44 × 44 px, a price readable from a step back.

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { axeTara, startBrowser } from '../harness/index.mjs';
import { bas } from '../harness/klavye.mjs';
import { kioskAc, okut, urun } from './kiosk.mjs';

const URUNLER = [
  urun('8690000000011', 'Ayçiçek yağı 1 lt', 79.9, { eski: 99.9, birim: 'lt', miktar: 1, mensei: 'Türkiye', raf: 'A3', kategori: 'Yağ' }),
  urun('8690000000028', 'Tam buğday unu', 42.5, { birim: 'g', miktar: 1000, raf: 'B1', kategori: 'Un' }),
];
const AYAR = { ad: 'Köşe Market', bos: 10, sl: 5, kayan: 'Kartlı alışverişlerde 3 taksit' };
const IST = { o: { 8690000000011: 4 }, y: { 8691234567890: 2 } };

// The screens in the order a visit meets them, each reached from the one before, and what shows it.
const ekranlar = [
  ['idle', async () => {}, '#bekleme'],
  ['found', async (page) => okut(page, '8690000000028'), '#sonuc #urunAd:text("Tam buğday unu")'],
  ['discounted', async (page) => okut(page, '8690000000011'), '#sonuc #rozet'],
  ['not found', async (page) => okut(page, '8699999999994'), '#yok'],
  ['campaign slide', async (page) => page.clock.runFor(13000), '#slaytBaslik:text("Hafta sonu fırsatları")'],
  ['product slide', async (page) => page.clock.runFor(5000), '#slaytBaslik:text("Ayçiçek yağı 1 lt")'],
  ['PIN pad', async (page) => page.keyboard.press('F10'), '#pinKatman'],
  ...['urunler', 'kampanyalar', 'istatistik', 'ayarlar'].map((sekme, i) => [`administration: ${sekme}`, async (page) => {
    if (i === 0) for (const rakam of '5860') await page.keyboard.press(rakam);
    await page.click(`[data-sekme="${sekme}"]`);
  }, `[data-panel="${sekme}"]`]),
  ['question before closing', async (page) => page.getByRole('button', { name: 'Programı kapat' }).click(), '.onay'],
];

describe('kiosk accessibility', () => {
  let browser;
  before(async () => {
    browser = await startBrowser();
  });
  after(() => browser.close());

  it('no result of axe on any screen', async () => {
    const bulunan = [];
    const { page, context } = await kioskAc(browser, { urunler: URUNLER, ayar: AYAR, ist: IST });
    for (const [ad, hazirla, gosteren] of ekranlar) {
      await hazirla(page);
      assert.ok(await page.locator(gosteren).isVisible(), ad);
      for (const v of await axeTara(page, { saatDurmus: true })) bulunan.push({ ekran: ad, ...v });
    }
    await context.close();
    assert.deepEqual(bulunan, []);
  });

  it('every control is a touch target of 44 × 44 px at least, and the price is 65 px high on a 1920 × 1080 screen', async () => {
    const { page, context } = await kioskAc(browser, { urunler: URUNLER, viewport: { width: 1920, height: 1080 } });
    await okut(page, '8690000000028');
    // the digits' height: the font's cap height is about 0.7 of its size
    const rakamBoyu = await page.evaluate(() => parseFloat(getComputedStyle(document.querySelector('#fiyat .tam')).fontSize) * 0.7);
    assert.ok(rakamBoyu >= 65, `price digits ${rakamBoyu} px high`);

    // what a finger meets: a box counts with the label it lies in
    const kucukler = () => page.evaluate(() => [...document.querySelectorAll('button, input, select, textarea, #kose')]
      .filter((el) => el.id !== 'giris' && el.getClientRects().length)
      .map((el) => {
        const r = (el.closest('label') || el).getBoundingClientRect();
        return [el.id || el.dataset.tus || el.dataset.sekme || el.getAttribute('aria-label'), Math.round(r.width), Math.round(r.height)];
      })
      .filter(([, w, h]) => w < 44 || h < 44));
    await page.keyboard.press('F10');
    assert.deepEqual(await kucukler(), [], 'PIN pad');
    for (const rakam of '5860') await page.keyboard.press(rakam);
    for (const sekme of ['urunler', 'kampanyalar', 'istatistik', 'ayarlar']) {
      await page.click(`[data-sekme="${sekme}"]`);
      assert.deepEqual(await kucukler(), [], sekme);
    }
    await context.close();
  });

  it('in dark forced colours shows the typed PIN digits and draws the focus on every control Tab reaches', async () => {
    const { page, context } = await kioskAc(browser, { urunler: URUNLER });
    await page.emulateMedia({ forcedColors: 'active', colorScheme: 'dark' });
    await page.keyboard.press('F10');
    for (const rakam of '58') await page.keyboard.press(rakam);
    // a filled dot is drawn in a colour of its own, not in the card's (the system's window colour)
    const [kart, ...noktalar] = await page.evaluate(() => [document.querySelector('.pinKart'), ...document.querySelectorAll('#pinNoktalar span')]
      .map((el) => getComputedStyle(el).backgroundColor));
    assert.deepEqual(noktalar.map((renk) => renk !== kart && renk !== 'rgba(0, 0, 0, 0)'), [true, true, false, false], noktalar.join(' '));
    for (const rakam of '60') await page.keyboard.press(rakam);
    await page.locator('#yonetim').waitFor();
    const gorulen = new Set();
    for (let i = 0; i < 25; i++) gorulen.add((await bas(page, 'Tab'))?.ad);
    assert.ok(gorulen.has('#kapatDugme') && gorulen.has('#duzeltAra'), [...gorulen].join(' '));
    await context.close();
  });
});
