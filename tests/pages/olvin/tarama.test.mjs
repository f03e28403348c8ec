// Kiosk scanning and price display: scanner input, lookup with its variants, timers, statistics, sound.

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser } from '../harness/index.mjs';
import { bekleKadar, gorunum, kioskAc, metin, okut, tonlar, tusla, urun, yazimlar, yeniYazim } from './kiosk.mjs';

const YAG = urun('8690000000011', 'Ayçiçek yağı', 80, { eski: 100, birim: 'lt', miktar: 2, mensei: 'Türkiye', raf: 'A3', kategori: 'Yağ' });
const UN = urun('8690000000028', 'Un', 1250.5, { birim: 'g', miktar: 1000 });
const SU = urun('8690000000035', 'Su', 10);
const KISA = urun('123456', 'Kısa kodlu ürün', 5);

let browser;
before(async () => { browser = await startBrowser(); });
after(() => browser.close());

describe('scanner input', () => {
  it('looks a code up by Enter and by 250 ms of silence after at least six characters', async () => {
    const { page, host } = await kioskAc(browser, { urunler: [YAG, SU, KISA] });

    await okut(page, YAG.barkod);
    assert.equal(await gorunum(page), 'sonuc');
    assert.equal(await metin(page, '#urunAd'), 'Ayçiçek yağı');

    await page.keyboard.type(SU.barkod);
    await page.clock.runFor(249);
    assert.equal(await metin(page, '#urunAd'), 'Ayçiçek yağı', 'still typing');
    await page.clock.runFor(1);
    assert.equal(await metin(page, '#urunAd'), 'Su');

    await page.keyboard.type(KISA.barkod);
    await page.clock.runFor(250);
    assert.equal(await metin(page, '#urunAd'), 'Kısa kodlu ürün', 'six characters are enough');

    const ist = await yeniYazim(page, host, 'fiyat-istatistik', 0);
    assert.deepEqual(ist, { o: { [YAG.barkod]: 1, [SU.barkod]: 1, [KISA.barkod]: 1 }, y: {} });
    assert.equal(yazimlar(host, 'fiyat-istatistik').length, 1, 'a burst of lookups is written once');
    await page.context().close();
  });

  it('drops five characters followed by silence, but looks them up with Enter; blank input does nothing', async () => {
    const { page, host } = await kioskAc(browser, { urunler: [SU] });

    await page.keyboard.type('12345');
    await page.clock.runFor(300);
    assert.equal(await gorunum(page), 'bekleme');
    await page.keyboard.press('Enter');
    await page.keyboard.type('   ');
    await page.keyboard.press('Enter');
    await page.clock.runFor(300);
    assert.equal(await gorunum(page), 'bekleme', 'the dropped burst is gone and blanks do nothing');

    await okut(page, '12345');
    assert.equal(await gorunum(page), 'yok');
    assert.deepEqual(await yeniYazim(page, host, 'fiyat-istatistik', 0), { o: {}, y: { 12345: 1 } });
    await page.context().close();
  });
});

describe('scanner keys on a busy machine', () => {
  // Steps: [keys, own time of the first key in ms] typed 10 ms apart ('\n' is Enter), or a number:
  // the page waits that long by its own clock before it handles what comes next, as a busy machine
  // holds keys back. The page runs in real time; every key carries the time it was typed.
  for (const { ad, adimlar, ekran, urunAd, sayim } of [
    {
      ad: 'keys handled 300 ms apart are one code when typed 10 ms apart, with Enter',
      adimlar: [['8690000', 0], 300, ['0000', 70], 400, ['11\n', 110]],
      ekran: 'sonuc', urunAd: 'Ayçiçek yağı', sayim: { o: { [YAG.barkod]: 1 }, y: {} },
    },
    {
      ad: 'keys handled 300 ms apart are one code when typed 10 ms apart, ended by silence',
      adimlar: [['869', 0], 300, ['0000000011', 30], 300],
      ekran: 'sonuc', urunAd: 'Ayçiçek yağı', sayim: { o: { [YAG.barkod]: 1 }, y: {} },
    },
    {
      ad: 'two codes typed 400 ms apart without Enter are two, though handled back to back',
      adimlar: [[SU.barkod, 0], [YAG.barkod, 520], 300],
      ekran: 'sonuc', urunAd: 'Ayçiçek yağı', sayim: { o: { [SU.barkod]: 1, [YAG.barkod]: 1 }, y: {} },
    },
    {
      ad: 'five keys and Enter typed 10 ms later but handled after the gap: looked up',
      adimlar: [['12345', 0], 300, ['\n', 50]],
      ekran: 'yok', sayim: { o: {}, y: { 12345: 1 } },
    },
    {
      ad: 'five keys and Enter typed after 250 ms of silence, handled at once: dropped',
      adimlar: [['12345', 0], ['\n', 290], 300],
      ekran: 'bekleme', sayim: { o: {}, y: {} },
    },
  ]) {
    it(ad, async () => {
      const { page, host } = await kioskAc(browser, { urunler: [YAG, SU], saatli: false });
      for (const adim of adimlar) {
        if (typeof adim === 'number') await page.evaluate((ms) => new Promise((r) => setTimeout(r, ms)), adim);
        else await tusla(page, ...adim);
      }
      assert.equal(await gorunum(page), ekran);
      if (urunAd) assert.equal(await metin(page, '#urunAd'), urunAd);
      assert.deepEqual(await page.evaluate(() => ist), sayim);
      // what the statistics write leaves on disk, when the code was counted
      if (ekran !== 'bekleme') await bekleKadar(async () => JSON.stringify(yazimlar(host, 'fiyat-istatistik').map(JSON.parse).at(-1)) === JSON.stringify(sayim));
      await page.context().close();
    });
  }
});

describe('lookup', () => {
  it('finds 12/13-digit variants and counts them under the stored barcode', async () => {
    const onIkiHane = urun('400638133393', 'On iki haneli', 7);
    const sifirli = urun('0123456789012', 'Sıfırla başlayan', 9);
    const { page, host } = await kioskAc(browser, { urunler: [onIkiHane, sifirli] });

    for (const [kod, ad] of [
      ['4006381333931', 'On iki haneli'], // check digit added by the index
      ['0400638133393', 'On iki haneli'], // 13 digits with a leading 0
      ['123456789012', 'Sıfırla başlayan'], // 12 digits without the leading 0
      [' 0123 456789012 ', 'Sıfırla başlayan'], // spaces inside the code are removed
    ]) {
      await okut(page, kod);
      assert.equal(await metin(page, '#urunAd'), ad, kod);
    }
    assert.deepEqual(await yeniYazim(page, host, 'fiyat-istatistik', 0), {
      o: { 400638133393: 2, '0123456789012': 2 },
      y: {},
    });
    await page.context().close();
  });

  it('shows name, chips, split price, discount badge, old and unit price', async () => {
    const { page } = await kioskAc(browser, { urunler: [YAG, UN, SU] });

    await okut(page, YAG.barkod);
    assert.deepEqual(await page.locator('#ciplar .cip').allInnerTexts(), ['2 lt', 'Menşe: Türkiye', 'Reyon A3', 'Yağ']);
    assert.equal(await metin(page, '#fiyat .tam'), '80');
    assert.equal(await page.locator('#fiyat .kurus').textContent(), ',00 ₺');
    assert.equal(await page.locator('#rozet').textContent(), '%20 İNDİRİM');
    assert.equal(await metin(page, '#eskiFiyat'), '₺100,00');
    assert.equal(await metin(page, '#birimFiyat'), '₺40,00 / lt');

    await okut(page, UN.barkod);
    assert.deepEqual(await page.locator('#ciplar .cip').allInnerTexts(), ['1.000 g']);
    assert.equal(await metin(page, '#fiyat .tam'), '1.250');
    assert.equal(await page.locator('#fiyat .kurus').textContent(), ',50 ₺');
    assert.equal(await page.locator('#rozet').isVisible(), false);
    assert.equal(await page.locator('#eskiFiyat').isVisible(), false);

    await okut(page, SU.barkod);
    assert.equal(await page.locator('#ciplar .cip').count(), 0, 'no quantity, no chip');
    assert.equal(await page.locator('#birimFiyat').isVisible(), false);
    await page.context().close();
  });

  it('rounds a discount of exactly 32.5 % up, on the card and on the slide', async () => {
    const sakiz = urun('8690000000066', 'Sakız', 0.81, { eski: 1.2 });
    const { page } = await kioskAc(browser, { urunler: [sakiz], ayar: { bos: 10, slaytlar: [] } });
    await okut(page, sakiz.barkod);
    assert.equal(await page.locator('#rozet').textContent(), '%33 İNDİRİM');
    await page.clock.runFor(8000 + 11000);
    assert.equal(await page.locator('#slaytEtiket').textContent(), '%33 indirim');
    await page.context().close();
  });

  it('reads the list again every minute', async () => {
    const { page, host } = await kioskAc(browser, { urunler: [SU] });
    host.store.set('urunler', JSON.stringify([{ ...SU, fiyat: 12.5 }]));
    await page.clock.runFor(60000);
    await page.waitForFunction(() => idx.get('8690000000035').fiyat === 12.5, null, { polling: 50 });
    await okut(page, SU.barkod);
    assert.equal(await metin(page, '#fiyat'), '12,50 ₺');
    await page.context().close();
  });
});

describe('browser mode', () => {
  it('reads the list from local storage and counts any scanned text as a code', async () => {
    const { page, host } = await kioskAc(browser, { tarayici: true, urunler: [SU] });
    await okut(page, SU.barkod);
    assert.equal(await metin(page, '#urunAd'), 'Su');
    for (const kod of ['constructor', '__proto__', 'constructor']) await okut(page, kod);
    assert.equal(await gorunum(page), 'yok');
    await page.clock.runFor(400);
    const ist = await page.evaluate(() => localStorage.getItem('kv.fiyat-istatistik'));
    assert.equal(ist, '{"o":{"8690000000035":1},"y":{"constructor":2,"__proto__":1}}');
    assert.equal(await metin(page, '#surumSatir'), 'OLVIN Kiosk · KORVEL ekosistemi');
    assert.deepEqual(host.calls, []);
    await page.context().close();
  });
});

describe('return to waiting', () => {
  it('a second scan replaces the result and restarts its time', async () => {
    const { page } = await kioskAc(browser, { urunler: [YAG, SU], ayar: { sure: 8 } });
    await okut(page, YAG.barkod);
    await page.clock.runFor(5000);
    await okut(page, SU.barkod);
    await page.clock.runFor(5000);
    assert.equal(await gorunum(page), 'sonuc', "the first result's timer no longer fires");
    assert.equal(await metin(page, '#urunAd'), 'Su');
    await page.clock.runFor(3000);
    assert.equal(await gorunum(page), 'bekleme');
    await page.context().close();
  });

  for (const sure of [3, 30]) {
    it(`not found returns after 4.5 s with sure ${sure}`, async () => {
      const { page } = await kioskAc(browser, { ayar: { sure } });
      await okut(page, '999999999');
      await page.clock.runFor(4490);
      assert.equal(await gorunum(page), 'yok');
      await page.clock.runFor(20);
      assert.equal(await gorunum(page), 'bekleme');
      await page.context().close();
    });
  }
});

describe('beeps', () => {
  it('high tone when found, low tone when not found, nothing with sound off', async () => {
    const acik = await kioskAc(browser, { urunler: [SU] });
    await okut(acik.page, SU.barkod);
    await okut(acik.page, '0000000');
    assert.deepEqual(await tonlar(acik.page), [
      { hz: 1320, sure: 0.09, kazanc: 0.08, tur: 'sine' },
      { hz: 330, sure: 0.25, kazanc: 0.08, tur: 'sine' },
    ]);
    await acik.context.close();

    const sessiz = await kioskAc(browser, { urunler: [SU], ayar: { ses: '0' } });
    await okut(sessiz.page, SU.barkod);
    await okut(sessiz.page, '0000000');
    assert.deepEqual(await tonlar(sessiz.page), []);
    await sessiz.context.close();
  });
});

describe('settings on the display', () => {
  it('header, theme, light theme colour and ticker follow the stored settings', async () => {
    const { page } = await kioskAc(browser, {
      ayar: { ad: 'Köşe Market', alt: '<b>Fiyat</b>', renk: '#2563eb', kayan: ' Birinci duyuru \n\n  İkinci  ' },
    });
    assert.equal(await metin(page, '#magazaAd'), 'Köşe Market');
    assert.equal(await page.locator('#magazaAlt').textContent(), '<b>Fiyat</b>');
    const renkler = await page.evaluate(() => ['--tema', '--tema-acik'].map((v) => document.documentElement.style.getPropertyValue(v)));
    assert.deepEqual(renkler, ['#2563eb', '#6692f1']);
    assert.deepEqual(await page.locator('#kayanSerit .duyuru').allTextContents(), ['●Birinci duyuru', '●İkinci', '●Birinci duyuru', '●İkinci']);
    assert.equal(await page.locator('#kayanSerit').evaluate((e) => e.style.animationDuration), '18s');
    await page.context().close();
  });

  it('a ticker of blank lines hides the bar', async () => {
    const { page } = await kioskAc(browser, { ayar: { kayan: ' \n \r\n' } });
    assert.equal(await page.locator('#kayan').isVisible(), false);
    await page.context().close();
  });
});

describe('product names are text', () => {
  it('a name holding markup shows as text in the result, the slides and the statistics', async () => {
    const ad = '<img src=x onerror=alert(1)>';
    const kotu = urun('8690000000042', ad, 50, { eski: 100, kategori: '<i>kat</i>' });
    const { page } = await kioskAc(browser, { urunler: [kotu], ayar: { bos: 10, slaytlar: [], pin: '1234' } });

    await okut(page, kotu.barkod);
    assert.equal(await metin(page, '#urunAd'), ad);
    assert.deepEqual(await page.locator('#ciplar .cip').allInnerTexts(), ['<i>kat</i>']);

    await page.clock.runFor(8000 + 11000);
    assert.equal(await page.locator('#slayt').isVisible(), true);
    assert.equal(await metin(page, '#slaytBaslik'), ad);

    await page.keyboard.press('F10');
    for (const t of '1234') await page.keyboard.press(t);
    await page.getByRole('button', { name: 'İstatistik' }).click();
    assert.equal(await metin(page, '#istGovde td:first-child'), ad);

    assert.equal(await page.locator('img').count(), 0);
    await page.context().close();
  });
});
