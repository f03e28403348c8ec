// The check of required label items before printing: the list of labels that lack one, what a click on
// it opens, "Yine de yazdır", and which settings and templates leave an item off.

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser } from '../harness/index.mjs';
import { sonBildirim } from '../pelta/yardimci.mjs';
import { urun, yazdirmaAc } from './yardimci.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(() => browser.close());

const baskilar = (page) => page.evaluate(() => window.baskilar.length);

function eksikListesi(page) {
  return page.evaluate(() => ({
    gorunur: !document.getElementById('yEksik').hidden,
    ozet: document.getElementById('yEksikOzet').textContent,
    urunler: [...document.querySelectorAll('#yEksikListe button')].map((b) => [...b.children].map((c) => c.textContent)),
    kalan: document.getElementById('yEksikKalan').textContent,
  }));
}

describe('labels lacking a required item', () => {
  const urunler = [
    urun({ ad: 'Tam', birim: 'g', miktar: 500 }),
    urun({ ad: 'Menşesiz', mensei: '  ', adet: 3 }),
    urun({ ad: 'Peynir', birim: 'g', miktar: 0 }),
    urun({ ad: '', barkod: '96385074' }),
    urun({ ad: 'Bedava', fiyat: 0 }),
    urun({ ad: 'Kablo', birim: 'm', miktar: 0, mensei: '' }),
    urun({ ad: 'Süt', birim: 'lt', miktar: 0 }),
    urun({ ad: 'Yağ', birim: 'ml', miktar: 0 }),
    urun({ ad: 'Bir kilo', birim: 'kg', miktar: 1 }),
  ];
  let page, context;
  before(async () => {
    ({ page, context } = await yazdirmaAc(browser, { urunler }));
    await page.check('#yKaynak-hepsi');
  });
  after(() => context.close());

  it('lists their number and the first five products with what each lacks', async () => {
    assert.deepEqual(await eksikListesi(page), {
      gorunur: true,
      ozet: '9 etikette zorunlu bilgi eksik.',
      urunler: [
        ['Menşesiz', 'menşe yok'],
        ['Peynir', 'net miktar yok'],
        ['Adsız ürün', 'ad yok'],
        ['Bedava', 'fiyat yok'],
        ['Kablo', 'net miktar yok, menşe yok'],
      ],
      kalan: 've 2 ürün daha',
    });
  });

  it('"Yazdır" refuses the job and points at the list; nothing is printed or stamped', async () => {
    await page.click('#btnYazdir');
    assert.deepEqual(await sonBildirim(page), {
      metin: '9 etikette zorunlu bilgi eksik: düzeltin ya da “Yine de yazdır”ı seçin.',
      tur: 'h',
    });
    assert.equal(await page.evaluate(() => document.activeElement.id), 'btnYineDeYazdir');
    await page.waitForTimeout(200);
    assert.equal(await baskilar(page), 0);
  });

  it('a click on a product opens it; once saved with what it lacked it leaves the list', async () => {
    await page.click('#yEksikListe li:first-child button');
    assert.equal(await page.isVisible('#dlgUrun'), true);
    assert.equal(await page.inputValue('#uAd'), 'Menşesiz');
    await page.fill('#uMensei', 'Türkiye');
    await page.click('#uKaydet');
    const liste = await eksikListesi(page);
    assert.equal(liste.ozet, '6 etikette zorunlu bilgi eksik.');
    assert.equal(liste.urunler[0][0], 'Peynir');
    assert.equal(liste.kalan, 've 1 ürün daha');
  });

  it('"Yine de yazdır" prints every label of the job', async () => {
    await page.click('#btnYineDeYazdir');
    await page.waitForFunction(() => window.baskilar.length === 1);
    assert.equal(await page.evaluate(() => window.baskilar[0].sayfa), 1);
    assert.deepEqual(await sonBildirim(page), { metin: '11 etiket yazdırmaya gönderildi.', tur: 'ok' });
  });
});

describe('items the settings or the template leave off', () => {
  const durumlar = [
    ['every item shown, on the shelf strip too', { sablon: 'a4-raf' }, []],
    ['origin switched off', { gMensei: false }, ['menşe gösterilmiyor']],
    ['unit price switched off', { gBirim: false }, ['birim fiyat gösterilmiyor']],
    ['the discount switched off: the old price is left off', { gIndirim: false }, ['eski fiyat gösterilmiyor']],
  ];
  for (const [ad, ayar, eksik] of durumlar) {
    it(ad, async () => {
      const { page, context } = await yazdirmaAc(browser, {
        urunler: [urun({ ad: 'Peynir', birim: 'g', miktar: 500, fiyat: 120, eski: 150 })],
        ayar: { sablon: 't-58x40', ...ayar },
      });
      await page.check('#yKaynak-hepsi');
      const liste = await eksikListesi(page);
      assert.deepEqual(liste.gorunur ? liste.urunler : [], eksik.length ? [['Peynir', eksik.join(', ')]] : []);
      await context.close();
    });
  }
});
