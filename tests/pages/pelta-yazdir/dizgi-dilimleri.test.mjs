// The print composition in slices: the pages it puts into the print container are those composed at
// once, a progress line shows it up to its end, "İptal" prints and marks nothing, and a change on the
// print screen while it runs starts it again with what is chosen.

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser } from '../harness/index.mjs';
import { writesOf } from '../harness/store-functions.mjs';
import { sonBildirim } from '../pelta/yardimci.mjs';
import { kaynakSec, urun, yazdirmaAc } from './yardimci.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(() => browser.close());

const baskilar = (page) => page.evaluate(() => window.baskilar);

function urunler(n) {
  return Array.from({ length: n }, (_, i) => urun({
    ad: `Ürün ${i}`, barkod: i % 3 ? String(8690000000000 + i * 7).slice(0, 12) : 'RAF-' + i,
    fiyat: 10 + i * 1.25, eski: i % 4 ? 0 : 20 + i * 1.5, birim: 'g', miktar: 500, adet: i % 5 ? 1 : 3,
  }));
}

// What the print container holds when the print is called, and the composition of the same job at once.
async function basilanlariKaydet(page) {
  await page.evaluate(() => {
    const bas = window.print;
    window.basilanlar = [];
    window.print = () => {
      window.basilanlar.push(document.getElementById('baski').innerHTML);
      bas();
    };
  });
}
function birdenDizilen(page) {
  return page.evaluate(() => {
    const kap = document.createElement('div');
    sayfalar(kap, 0, false);
    return kap.innerHTML;
  });
}

// Every progress text the print screen is given from now on, in order.
async function ilerlemeyiTopla(page) {
  await page.evaluate(() => {
    window.ilerlemeler = [];
    new MutationObserver((kayitlar) => {
      for (const k of kayitlar) for (const n of k.addedNodes) window.ilerlemeler.push(n.data);
    }).observe(document.getElementById('yIlerlemeMetni'), { childList: true });
  });
}

describe('print composition in slices', () => {
  it('puts into the print container, a page at a time, the pages composed at once, and shows it up to its end', async () => {
    const ayarlar = [
      { sablon: 'a4-3x8', atla: '5' },
      { sablon: 'a4-raf', atla: '0' },
      { sablon: 't-58x40', atla: '0', gMensei: false },
    ];
    for (const { sablon, atla, ...ayar } of ayarlar) {
      const { page, context } = await yazdirmaAc(browser, { urunler: urunler(60), ayar: { sablon, magaza: 'Yıldız', ...ayar } });
      await kaynakSec(page, 'hepsi');
      await page.fill('#yAtla', atla);
      await page.evaluate(() => { dizgiDilimMs = 0; });
      await basilanlariKaydet(page);
      await ilerlemeyiTopla(page);
      const beklenen = await birdenDizilen(page);
      await page.click(ayar.gMensei === false ? '#btnYineDeYazdir' : '#btnYazdir');
      await page.waitForFunction(() => window.basilanlar.length === 1);
      assert.equal((await page.evaluate(() => window.basilanlar))[0], beklenen, sablon);
      const ilerlemeler = await page.evaluate(() => window.ilerlemeler);
      // 84 labels: 60 products, every fifth three times
      assert.equal(ilerlemeler.at(-1), 'Etiketler hazırlanıyor: 84 / 84 etiket', sablon);
      assert.ok(ilerlemeler.length > 2, sablon);
      await page.waitForSelector('#yIlerleme', { state: 'hidden' });
      assert.deepEqual(await sonBildirim(page), { metin: '84 etiket yazdırmaya gönderildi.', tur: 'ok' });
      await context.close();
    }
  });

  it('prints and marks nothing when "İptal" stops it', async () => {
    // the clock stands still: the composition goes on only as far as the test lets it
    const { page, host, context } = await yazdirmaAc(browser, { clock: true, urunler: urunler(5), ayar: { sablon: 't-58x40' } });
    await kaynakSec(page, 'hepsi');
    await page.evaluate(() => { dizgiDilimMs = 0; });
    const yazimlar = writesOf(host, 'urunler').length;
    await page.click('#btnYazdir');
    assert.equal(await page.textContent('#yIlerlemeMetni'), 'Etiketler hazırlanıyor: 1 / 7 etiket');
    assert.equal(await page.isDisabled('#yIptal'), false);
    await page.click('#yIptal');
    assert.deepEqual(await sonBildirim(page), { metin: 'Yazdırma iptal edildi.', tur: '' });
    await page.clock.runFor(5000);
    assert.deepEqual(await baskilar(page), []);
    assert.equal(await page.isHidden('#yIlerleme'), true);
    assert.equal(await page.$eval('#baski', (kap) => kap.children.length), 0);
    assert.equal(writesOf(host, 'urunler').length, yazimlar, 'nothing marked printed');
    await context.close();
  });

  it('starts again with the template chosen while it runs', async () => {
    const { page, context } = await yazdirmaAc(browser, { clock: true, urunler: urunler(5), ayar: { sablon: 't-58x40' } });
    await kaynakSec(page, 'hepsi');
    await page.evaluate(() => { dizgiDilimMs = 0; });
    await page.click('#btnYazdir');
    assert.equal(await page.textContent('#yIlerlemeMetni'), 'Etiketler hazırlanıyor: 1 / 7 etiket');
    await page.selectOption('#ySablon', 'a4-3x8');
    await page.clock.runFor(5000);
    assert.deepEqual(await baskilar(page), [{ sayfa: 1, kural: '@page { size: 210mm 297mm; margin: 0; }' }]);
    await context.close();
  });
});
