// Printing from the print screen: refusal, the page rule, the print call and what it records on the products.

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser } from '../harness/index.mjs';
import { sonBildirim, yazilani } from '../pelta/yardimci.mjs';
import { onizlemeyiDoldur, ozet, sayfaDokumu, urun, yazdirmaAc } from './yardimci.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(() => browser.close());

const baskilar = (page) => page.evaluate(() => window.baskilar);

describe('printing', () => {
  it('refuses a job without labels and never opens the print dialog', async () => {
    const { page, context } = await yazdirmaAc(browser, { clock: true, urunler: [urun()] });
    await page.click('#btnYazdir');
    assert.deepEqual(await sonBildirim(page), { metin: 'Basılacak etiket yok.', tur: 'h' });
    await page.clock.runFor(1000);
    assert.deepEqual(await baskilar(page), []);
    await context.close();
  });

  it('prints the changed products, then stamps them printed and clears their mark', async () => {
    const urunler = [
      urun({ ad: 'Yeni', basildi: undefined, adet: 2 }),
      urun({ ad: 'Zamlı', fiyatTarih: 50, basildi: 10 }),
      urun({ ad: 'Aynı', fiyatTarih: 10, basildi: 50 }),
    ];
    const { page, host, context } = await yazdirmaAc(browser, { urunler, ayar: { sablon: 't-50x30', gCer: true } });
    assert.equal(await page.isChecked('#yKaynak-degisen'), true, 'with no selection the screen opens on the changed');
    assert.equal(await ozet(page), '2 ürün · 3 etiket · 3 sayfa');
    assert.equal(await page.locator('#yOnizleme .sayfa.kesim').count(), 3);

    const once = Date.now();
    const kayit = await yazilani(host, 'urunler', () => page.keyboard.press('Control+P'));
    assert.deepEqual(await baskilar(page), [{ sayfa: 3, kural: '@page { size: 50mm 30mm; margin: 0; }' }]);
    assert.equal(await page.locator('#baski .sayfa.kesim').count(), 0, 'cut guides are never printed');
    assert.equal(await page.isChecked('#y-gCer'), true, 'the cut guide setting stays');

    const [yeni, zamli, ayni] = kayit;
    assert.ok(yeni.basildi >= once);
    assert.equal(zamli.basildi, yeni.basildi, 'one timestamp for the whole job');
    assert.equal(ayni.basildi, 50);
    assert.deepEqual(await sonBildirim(page), { metin: '3 etiket yazdırmaya gönderildi.', tur: 'ok' });
    assert.equal(await page.locator('#yOnizleme .y-bos').count(), 1, 'nothing changed is left to print');
    assert.equal(await ozet(page), '0 ürün · 0 etiket · 0 sayfa');
    assert.equal(await page.isHidden('#rozetDegisen'), true);
    await context.close();
  });

  it('rewrites the one page rule on the next print', async () => {
    const { page, context } = await yazdirmaAc(browser, { urunler: [urun({ basildi: 0 })] });
    await page.check('#yKaynak-hepsi');
    await page.click('#btnYazdir');
    await page.waitForFunction(() => window.baskilar.length === 1);
    await page.selectOption('#ySablon', 'a4-2x5');
    await page.click('#btnYazdir');
    await page.waitForFunction(() => window.baskilar.length === 2);
    assert.equal((await baskilar(page))[1].kural, '@page { size: 210mm 297mm; margin: 0; }');
    assert.equal(await page.locator('style#ySayfaKurali').count(), 1);
    await context.close();
  });
});

describe('preview', () => {
  it('fills the pages in view at once and the others as they come into view, while printing takes every label', async () => {
    const urunler = Array.from({ length: 100 }, (_, i) => urun({ ad: 'Ürün ' + i, adet: 10 }));
    const { page, context } = await yazdirmaAc(browser, { urunler });
    await page.check('#yKaynak-hepsi');
    assert.equal(await ozet(page), '100 ürün · 1000 etiket · 42 sayfa');
    const dolular = () => page.$$eval('#yOnizleme .sayfa', (s) => s.map((x) => !x.classList.contains('bos-sayfa')));
    const ilk = await dolular();
    assert.equal(ilk.length, 42);
    assert.ok(ilk[0] && ilk.filter(Boolean).length <= 5, `pages filled at once: ${ilk.filter(Boolean).length}`);
    // scrolled to page 30, the page in the middle of the view fills
    await page.$eval('#yOnizleme', (a) => a.children[30].scrollIntoView());
    await page.waitForFunction((a) => {
      const orta = a.getBoundingClientRect().top + a.clientHeight / 2;
      const s = [...a.children].find((x) => x.getBoundingClientRect().bottom > orta);
      return s && !s.classList.contains('bos-sayfa');
    }, await page.$('#yOnizleme'));
    await onizlemeyiDoldur(page);
    const adlar = (await sayfaDokumu(page)).flatMap((s) => s.hucreler.map((h) => h.ad));
    assert.deepEqual([adlar.length, adlar[0], adlar.at(-1)], [1000, 'Ürün 0', 'Ürün 99']);

    await page.click('#btnYazdir');
    await page.waitForFunction(() => window.baskilar.length === 1);
    assert.deepEqual([(await baskilar(page))[0].sayfa, await page.locator('#baski .hucre').count()], [42, 1000]);
    await context.close();
  });

  it('scales the pages to the preview width and redraws after a window resize', async () => {
    const { page, context } = await yazdirmaAc(browser, { urunler: [urun()] });
    await page.check('#yKaynak-hepsi');
    const olcek = () => page.$eval('#yOnizleme .sayfa', (s) => Number(s.style.zoom));
    const beklenen = () =>
      page.$eval('#yOnizleme', (a) => Math.min(1.6, Math.max(0.3, (a.clientWidth - 44) / (210 * 3.78))));
    const genis = await olcek();
    assert.ok(Math.abs(genis - (await beklenen())) < 1e-4);
    await page.setViewportSize({ width: 900, height: 700 });
    await page.waitForFunction((eski) => Number(document.querySelector('#yOnizleme .sayfa').style.zoom) !== eski, genis);
    assert.ok(Math.abs((await olcek()) - (await beklenen())) < 1e-4);
    assert.deepEqual((await sayfaDokumu(page))[0].boyut, ['210mm', '297mm']);
    await context.close();
  });
});
