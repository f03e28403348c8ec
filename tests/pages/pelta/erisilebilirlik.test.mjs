// axe-core's WCAG A and AA rules on every screen of the label page, and the page in forced colours.

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { ekranlariTara, startBrowser } from '../harness/index.mjs';
import { bas } from '../harness/klavye.mjs';
import { peltaAc, urun } from './yardimci.mjs';

const URUNLER = [
  urun({ barkod: '8690504012345', ad: 'Ayçiçek yağı 1 lt', fiyat: 89.9, birim: 'lt', miktar: 1, kategori: 'Yağ', raf: 'A1', basildi: 0 }),
  urun({ barkod: '4006381333931', ad: 'Beyaz peynir', fiyat: 145, eski: 175, birim: 'g', miktar: 600, kategori: 'Süt ürünleri' }),
  urun({ barkod: '12345', ad: 'Barkodu hatalı', fiyat: 10 }),
];

// Every screen and dialog, each on a page opened afresh: [name, how to reach it, how to open the page].
const ekranlar = [
  ['products', async () => {}],
  ['products with a row ticked', async (page) => page.check('#liste tr:nth-child(1) .sec')],
  ['new product dialog', async (page) => page.click('#btnYeni')],
  ['edit product dialog', async (page) => page.click('#liste tr:nth-child(2) .duzenle')],
  ['import dialog', async (page) => {
    await page.click('#btnIceAktar');
    await page.fill('#iMetin', 'Barkod;Ürün adı;Fiyat\n8690000000001;Çay;10');
  }],
  ['bulk price dialog', async (page) => {
    await page.check('#liste tr:nth-child(1) .sec');
    await page.click('#btnToplu');
  }],
  ['question before a deletion', async (page) => {
    await page.check('#liste tr:nth-child(1) .sec');
    await page.click('h1');
    await page.keyboard.press('Delete');
    await page.getByRole('alertdialog').waitFor();
  }],
  ['print screen', async (page) => page.click('.gir[data-ekran="yazdir"]')],
  ['settings screen', async (page) => page.click('.gir[data-ekran="ayarlar"]')],
  ['toasts', async (page) => page.evaluate(() => {
    KV.bildir('Kaydedildi.', 'ok');
    KV.bildir('Ürün adı ve fiyat zorunlu.', 'h');
    KV.bildir('Bilgi.', '');
  })],
  ['message about a list that could not be read', async () => {}, { store: { urunler: '[{"ad":"Ça' } }],
];

describe('label page accessibility', () => {
  let browser;
  before(async () => {
    browser = await startBrowser();
  });
  after(() => browser.close());

  it('no result of axe on any screen', async () => {
    assert.deepEqual(await ekranlariTara(ekranlar, (acilis = { urunler: URUNLER }) => peltaAc(browser, acilis)), []);
  });

  it('in dark forced colours draws the focus on every control Tab reaches and the preview as the paper prints', async () => {
    const { page, context } = await peltaAc(browser, { urunler: URUNLER });
    await page.emulateMedia({ forcedColors: 'active', colorScheme: 'dark' });
    const gorulen = new Set();
    for (let i = 0; i < 30; i++) gorulen.add((await bas(page, 'Tab'))?.ad);
    assert.ok(gorulen.has('#ara') && gorulen.has('button.dugme.kucuk.duzenle'), [...gorulen].join(' '));
    await page.keyboard.press('Control+p');
    await page.check('#yKaynak-hepsi');
    const renkler = await page.evaluate(() => {
      const sayfa = document.querySelector('#yOnizleme .sayfa');
      return [getComputedStyle(sayfa).backgroundColor, getComputedStyle(sayfa.querySelector('.bk path')).fill];
    });
    assert.deepEqual(renkler, ['rgb(255, 255, 255)', 'rgb(0, 0, 0)']);
    await context.close();
  });
});
