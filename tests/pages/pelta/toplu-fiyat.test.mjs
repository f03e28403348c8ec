import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser } from '../harness/index.mjs';
import { peltaAc, sonBildirim, urun, yazilani } from './yardimci.mjs';

const mesaj = (n) => n + ' ürünün fiyatı güncellendi. Etiketleri “Fiyatı değişenler” ile basabilirsiniz.';

describe('label page: bulk price change', () => {
  let browser;
  before(async () => {
    browser = await startBrowser();
  });
  after(() => browser.close());

  async function uygula(page, host, tur, deger) {
    await page.click('#btnToplu');
    await page.selectOption('#tTur', tur);
    if (deger !== undefined) await page.fill('#tDeger', deger);
    const liste = await yazilani(host, 'urunler', () => page.click('#tUygula'));
    const bildirim = await sonBildirim(page);
    await page.evaluate(() => document.getElementById('bildirim').replaceChildren());
    return { fiyatlar: liste.map((u) => [u.fiyat, u.eski]), bildirim: bildirim.metin, liste };
  }

  // [case, rounding, products as [price, old price], steps as [kind, value, expected prices, expected count]]
  const durumlar = [
    ['İndirime al twice', '', [[100, 0]], [
      ['indirim', '20', [[80, 100]], 1],
      ['indirim', '20', [[80, 100]], 0],
    ]],
    ['İndirimi bitir', '', [[50, 0], [80, 100]], [['indirimBitir', undefined, [[50, 0], [100, 0]], 1]]],
    ['Yüzde indir 100 without rounding', '', [[20, 0], [5, 9]], [['yuzdeAz', '100', [[20, 0], [5, 9]], 0]]],
    ['Yüzde indir 100 with x,90', '0.9', [[20, 0]], [['yuzdeAz', '100', [[0.9, 0]], 1]]],
    ['Yüzde artır 10 with x,99', '0.99', [[20, 0]], [['yuzde', '10', [[22.99, 0]], 1]]],
    ['x,90 keeps the whole lira', '0.9', [[12.95, 0], [12.05, 0], [12.9, 0]], [['tutar', '0', [[12.9, 0], [12.9, 0], [12.9, 0]], 2]]],
    ['halves go up to the lira and the half lira', '1', [[10, 0]], [['tutar', '2,5', [[13, 0]], 1]]],
    ['half lira', '0.5', [[10.2, 0], [10, 0]], [['tutar', '0,05', [[10.5, 0], [10, 0]], 1]]],
    ['kuruş halves go up', '', [[10, 0]], [['yuzde', '0,05', [[10.01, 0]], 1]]],
  ];

  for (const [ad, yuv, fiyatlar, adimlar] of durumlar) {
    it(ad, async () => {
      const urunler = fiyatlar.map(([fiyat, eski]) => urun({ fiyat, eski, fiyatTarih: 5 }));
      const { page, host, context } = await peltaAc(browser, { urunler, ayar: { yuv } });
      await page.check('#hepsiSec');
      for (const [tur, deger, beklenen, sayi] of adimlar) {
        const onceki = JSON.parse(host.store.get('urunler'));
        const sonuc = await uygula(page, host, tur, deger);
        assert.deepEqual(sonuc.fiyatlar, beklenen, tur + ' ' + deger);
        assert.equal(sonuc.bildirim, mesaj(sayi));
        const yeniTarihli = sonuc.liste.filter((u, i) => u.fiyatTarih !== onceki[i].fiyatTarih);
        assert.equal(yeniTarihli.length, sayi, 'fiyatTarih moves with every counted change');
      }
      await context.close();
    });
  }

  it('previews the first four selected products in list order and keeps its kind and value', async () => {
    const urunler = [
      urun({ ad: 'Seçilmeyen', fiyat: 1 }),
      ...[100, 50, 20, 10, 5].map((fiyat, i) => urun({ ad: 'Ü' + i, fiyat })),
    ];
    const { page, context } = await peltaAc(browser, { urunler });
    assert.equal(await page.isDisabled('#btnToplu'), true);
    for (let i = 2; i <= 6; i++) await page.check(`#liste tr:nth-child(${i}) .sec`);
    await page.click('#btnToplu');
    assert.equal(await page.inputValue('#tDeger'), '10');
    assert.equal(await page.textContent('#dlgToplu .aciklama'), '5 seçili ürünün fiyatı değişecek.');
    await page.selectOption('#tTur', 'indirim');
    await page.fill('#tDeger', '25');
    const satirlar = await page.$$eval('#tOnizleme div', (d) => d.map((x) => x.textContent));
    assert.deepEqual(satirlar, [
      'Ü0: ₺100,00 → ₺75,00 (eski ₺100,00)', 'Ü1: ₺50,00 → ₺37,50 (eski ₺50,00)',
      'Ü2: ₺20,00 → ₺15,00 (eski ₺20,00)', 'Ü3: ₺10,00 → ₺7,50 (eski ₺10,00)', '…',
    ]);
    assert.equal(await page.textContent('#tOnizleme div:first-child b'), '₺75,00');
    await page.selectOption('#tTur', 'indirimBitir');
    assert.equal(await page.isDisabled('#tDeger'), true);
    assert.equal(await page.textContent('#tOnizleme div:first-child'), 'Ü0: ₺100,00 → ₺100,00');
    await page.selectOption('#tTur', 'tutar');
    await page.click('#dlgToplu .kutu-bas [data-kapat]');
    await page.click('#btnToplu');
    assert.deepEqual([await page.inputValue('#tTur'), await page.inputValue('#tDeger')], ['tutar', '25']);
    await context.close();
  });
});
