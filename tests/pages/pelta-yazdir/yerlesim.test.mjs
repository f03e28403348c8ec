// Page composition of the print screen: skip count, templates, label repetition and the summary line.

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser } from '../harness/index.mjs';
import { peltaAc } from '../pelta/yardimci.mjs';
import { kaynakSec, onizlemeyiDoldur, ozet, sayfaDokumu, urun, yazdirmaAc } from './yardimci.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(() => browser.close());

describe('cells on the sheet', () => {
  const uc = [urun({ ad: 'Bir' }), urun({ ad: 'İki' }), urun({ ad: 'Üç' })];
  let page;
  before(async () => {
    ({ page } = await yazdirmaAc(browser, { urunler: uc }));
    await kaynakSec(page, 'hepsi');
  });

  const durumlar = [
    { ad: 'a4-3x8 skip 5: row 2 col 3, row 3 cols 1 and 2', sablon: 'a4-3x8', atla: '5',
      sayfalar: [[[140, 37.125], [0, 74.25], [70, 74.25]]] },
    { ad: 'a4-3x8 skip 30 is clamped to the last position (23)', sablon: 'a4-3x8', atla: '30',
      sayfalar: [[[140, 259.875]], [[0, 0], [70, 0]]] },
    { ad: 'a skip count that is not a whole number counts as 0', sablon: 'a4-3x8', atla: '2.5',
      sayfalar: [[[0, 0], [70, 0], [140, 0]]] },
    { ad: 'a4-3x7 sits 0.45 mm below the top edge', sablon: 'a4-3x7', atla: '3',
      sayfalar: [[[0, 42.75], [70, 42.75], [140, 42.75]]] },
    { ad: 'a thermal roll ignores the skip count', sablon: 't-58x40', atla: '5',
      sayfalar: [[[0, 0]], [[0, 0]], [[0, 0]]] },
  ];
  for (const d of durumlar) {
    it(d.ad, async () => {
      await page.selectOption('#ySablon', d.sablon);
      await page.fill('#yAtla', d.atla);
      const dokum = await sayfaDokumu(page);
      assert.deepEqual(dokum.map((s) => s.hucreler.map((h) => h.yer)), d.sayfalar);
      assert.deepEqual(dokum.flatMap((s) => s.hucreler.map((h) => h.ad)), ['Bir', 'İki', 'Üç']);
    });
  }
});

describe('labels and pages', () => {
  it('repeats each product adet times in a row and counts 25 labels on 2 pages', async () => {
    const urunler = [
      urun({ ad: 'Üçlü', adet: 3 }), urun({ ad: 'Sıfır', adet: 0 }), urun({ ad: 'Yok', adet: undefined }),
      urun({ ad: 'Yirmi', adet: 20 }),
    ];
    const { page, context } = await yazdirmaAc(browser, { urunler });
    await kaynakSec(page, 'hepsi');
    const dokum = await sayfaDokumu(page);
    assert.equal(dokum.length, 2);
    const adlar = dokum.flatMap((s) => s.hucreler.map((h) => h.ad));
    assert.deepEqual(adlar.slice(0, 6), ['Üçlü', 'Üçlü', 'Üçlü', 'Sıfır', 'Yok', 'Yirmi']);
    assert.equal(adlar.length, 25);
    assert.equal(dokum[1].hucreler.length, 1);
    assert.equal(await ozet(page), '4 ürün · 25 etiket · 2 sayfa');
    await context.close();
  });

  it('lays out a stored template that no longer exists as a4-3x8', async () => {
    const { page, context } = await yazdirmaAc(browser, { urunler: [urun()], ayar: { sablon: 'a4-eski' } });
    await kaynakSec(page, 'hepsi');
    assert.equal(await page.inputValue('#ySablon'), 'a4-3x8');
    const [sayfa] = await sayfaDokumu(page);
    assert.deepEqual(sayfa.boyut, ['210mm', '297mm']);
    assert.deepEqual(sayfa.hucreler[0].boyut, ['70mm', '37.125mm']);
    await context.close();
  });

  it('takes the selected products in list order, and stays on them when others are changed', async () => {
    const urunler = [urun({ ad: 'Bir' }), urun({ ad: 'İki', basildi: 0 }), urun({ ad: 'Üç', adet: 150 })];
    const { page, context } = await peltaAc(browser, { urunler });
    for (const id of [urunler[2].id, urunler[0].id]) await page.check(`#liste tr[data-id="${id}"] .sec`);
    await page.click('.gir[data-ekran="yazdir"]');
    assert.equal(await page.isChecked('#yKaynak-secili'), true);
    assert.deepEqual(
      await page.$$eval('.y-kaynak small', (s) => s.map((e) => e.textContent)),
      ['2 ürün', '1 ürün', '0 ürün', '3 ürün'],
    );
    await onizlemeyiDoldur(page);
    const adlar = (await sayfaDokumu(page)).flatMap((s) => s.hucreler.map((h) => h.ad));
    assert.deepEqual([adlar[0], adlar.length, adlar.at(-1)], ['Bir', 100, 'Üç'], 'adet beyond 99 prints 99');
    await context.close();
  });

  it('shows the empty block and counts nothing when no product is selected', async () => {
    const { page, context } = await yazdirmaAc(browser, { urunler: [urun(), urun()] });
    assert.equal(await page.isChecked('#yKaynak-secili'), true);
    assert.match(await page.textContent('#yOnizleme .y-bos b'), /^Basılacak etiket yok$/);
    assert.equal(await page.locator('#yOnizleme .sayfa').count(), 0);
    assert.equal(await ozet(page), '0 ürün · 0 etiket · 0 sayfa');
    await context.close();
  });
});
