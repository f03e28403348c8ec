// Kiosk idle slides: start after the idle time, the store's slides and the discounted products, rotation, closing.

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser } from '../harness/index.mjs';
import { kioskAc, metin, urun } from './kiosk.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(() => browser.close());

const gorunuyor = (page) => page.locator('#slayt').isVisible();
const baslik = (page) => metin(page, '#slaytBaslik');

describe('idle slides', () => {
  it('start once more than bos seconds have passed, with the tag defaulting to Kampanya', async () => {
    const { page } = await kioskAc(browser, { ayar: { bos: 10, oto: false, slaytlar: [{ e: '', b: 'Yaz fırsatı', a: '<b>alt</b>' }] } });
    await page.clock.runFor(10000);
    assert.equal(await gorunuyor(page), false);
    await page.clock.runFor(1000);
    assert.equal(await gorunuyor(page), true);
    assert.equal(await page.locator('#slaytEtiket').textContent(), 'Kampanya');
    assert.equal(await baslik(page), 'Yaz fırsatı');
    assert.equal(await page.locator('#slaytSatir').textContent(), '<b>alt</b>');
    await page.context().close();
  });

  it('show at most eight discounted products, largest ratio first, then start again', async () => {
    // ratio = (eski - fiyat) / eski; P2 (1,00 → 0,01) and P7 (3,00 → 0,03) share 99 % and keep their
    // list order, though in binary fractions the ratio of P7 comes out a hair larger
    const oranlar = [10, 99, 5, 70, 30, 90, 99, 20, 60, 40];
    const urunler = oranlar.map((oran, i) => urun('86900000001' + i, 'P' + (i + 1), 100 - oran, { eski: 100 }));
    urunler[1] = urun('869000000011', 'P2', 0.01, { eski: 1 });
    urunler[6] = urun('869000000016', 'P7', 0.03, { eski: 3 });
    urunler.push(urun('8690000000200', 'İndirimsiz', 100, { eski: 90 }));
    const { page } = await kioskAc(browser, { urunler, ayar: { bos: 10, sl: 3, slaytlar: [{ e: 'x', b: '' }] } });

    await page.clock.runFor(11000);
    const gorulen = [await baslik(page)];
    for (let i = 0; i < 8; i++) {
      await page.clock.runFor(3000);
      gorulen.push(await baslik(page));
    }
    assert.deepEqual(gorulen, ['P2', 'P7', 'P6', 'P4', 'P9', 'P10', 'P5', 'P8', 'P2']);
    assert.equal(await page.locator('#slaytEtiket').textContent(), '%99 indirim');
    assert.equal(await page.locator('#slaytSatir').textContent(), '₺1,00\u00a0₺0,01');
    await page.context().close();
  });

  it('keep the rotation across closes; a key is no activity, a pointer press is', async () => {
    const slaytlar = ['A', 'B', 'C'].map((b) => ({ e: 'Kampanya', b, a: '' }));
    const { page } = await kioskAc(browser, { ayar: { bos: 10, sl: 5, oto: false, slaytlar } });

    await page.clock.runFor(11000);
    assert.equal(await baslik(page), 'A');
    await page.keyboard.press('Shift');
    assert.equal(await gorunuyor(page), false);
    await page.clock.runFor(1000);
    assert.equal(await baslik(page), 'B', 'back at the next idle check, with the next slide');

    await page.mouse.click(600, 400);
    assert.equal(await gorunuyor(page), false);
    await page.clock.runFor(10000);
    assert.equal(await gorunuyor(page), false, 'the press restarted the idle time');
    await page.clock.runFor(1000);
    assert.equal(await baslik(page), 'C');
    await page.clock.runFor(5000);
    assert.equal(await baslik(page), 'A');
    await page.context().close();
  });

  it('never show without store titles and with oto off', async () => {
    const urunler = [urun('8690000000011', 'İndirimli', 50, { eski: 100 })];
    const { page } = await kioskAc(browser, { urunler, ayar: { bos: 10, oto: false, slaytlar: [{ e: 'Kampanya', b: '', a: 'x' }] } });
    await page.clock.runFor(120000);
    assert.equal(await gorunuyor(page), false);
    await page.context().close();
  });

  it('keep the slide on screen when the list becomes empty during the show', async () => {
    const indirimli = urun('8690000000011', 'Son indirim', 50, { eski: 100 });
    const { page, host } = await kioskAc(browser, { urunler: [indirimli], ayar: { bos: 10, sl: 3, slaytlar: [] } });
    await page.clock.runFor(11000);
    assert.equal(await baslik(page), 'Son indirim');

    host.store.set('urunler', JSON.stringify([{ ...indirimli, eski: 0 }]));
    await page.clock.runFor(50000);
    await page.waitForFunction(() => urunler[0].eski === 0, null, { polling: 50 });
    await page.clock.runFor(10000);
    assert.equal(await gorunuyor(page), true);
    assert.equal(await baslik(page), 'Son indirim');
    await page.keyboard.press('a');
    assert.equal(await gorunuyor(page), false);
    await page.context().close();
  });
});
