// Kiosk administration: the ways in (corner taps, F10, PIN), the settings fields, product import,
// quick price fix, campaigns, statistics and the not-found export.

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { soruyuCevapla, startBrowser } from '../harness/index.mjs';
import { bekleKadar, bildirimler, kioskAc, metin, tonlar, urun, yazimlar, yeniYazim } from './kiosk.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(() => browser.close());

async function pinGir(page, pin) {
  for (const t of pin) await page.keyboard.press(t);
}

async function yonetimeGir(page, pin = '5860', sekme) {
  await page.keyboard.press('F10');
  await pinGir(page, pin);
  if (sekme) await page.locator('[data-sekme]', { hasText: sekme }).click();
}

const dolu = (page) => page.locator('#pinNoktalar span.dolu').count();
// [aria-invalid, the text of the error the field is described by] of a form field
const alanHatasi = (girdi) => girdi.evaluate((el) => [el.getAttribute('aria-invalid'),
  el.getAttribute('aria-describedby') && document.getElementById(el.getAttribute('aria-describedby')).textContent]);

describe('PIN pad', () => {
  it('opens on five corner taps each less than 1.8 s apart, not after a pause', async () => {
    const { page } = await kioskAc(browser);
    const dokun = () => page.mouse.click(1366 - 30, 30);
    for (let i = 0; i < 4; i++) await dokun();
    await page.clock.runFor(2000);
    await dokun();
    assert.equal(await page.locator('#pinKatman').isVisible(), false);
    for (let i = 0; i < 4; i++) {
      await page.clock.runFor(1700);
      await dokun();
    }
    assert.equal(await page.locator('#pinKatman').isVisible(), true);
    await page.context().close();
  });

  it('clears a wrong PIN after 300 ms with the low tone, opens administration on the right one', async () => {
    const { page } = await kioskAc(browser, { ayar: { pin: '2468' } });
    await page.keyboard.press('F10');
    await pinGir(page, '24');
    assert.equal(await metin(page, '#pinDurum'), '2 / 4 rakam girildi', 'the count is read out');
    await page.keyboard.press('Backspace');
    assert.equal(await dolu(page), 1);
    await page.getByRole('button', { name: 'Temizle', exact: true }).click();
    assert.equal(await dolu(page), 0);

    await pinGir(page, '5860');
    assert.equal(await dolu(page), 4);
    assert.equal(await metin(page, '#pinDurum'), 'PIN yanlış');
    assert.deepEqual((await tonlar(page)).map((t) => t.hz), [330]);
    await page.clock.runFor(299);
    assert.equal(await dolu(page), 4);
    await page.clock.runFor(1);
    assert.equal(await dolu(page), 0);

    for (const t of '2468') await page.getByRole('button', { name: t, exact: true }).click();
    assert.equal(await page.locator('#pinKatman').isVisible(), false);
    assert.equal(await page.locator('#yonetim').isVisible(), true);
    assert.deepEqual(await bildirimler(page), [], 'no reminder once the PIN is changed');
    await page.context().close();
  });

  it('stops the scan line and the ticker behind the pad and the administration, and starts them again after', async () => {
    const { page } = await kioskAc(browser, { ayar: { kayan: 'Kartlı alışverişlerde 3 taksit' } });
    // the play state of every endless animation on the page, by the element it moves
    const hareket = () => page.evaluate(() => document.getAnimations()
      .filter((a) => a.effect.getTiming().iterations === Infinity)
      .map((a) => (a.effect.target.className || a.effect.target.id) + ' ' + a.playState).sort());
    const oynayan = ['isik running', 'kayanSerit running'];
    const duran = ['isik paused', 'kayanSerit paused'];

    assert.deepEqual(await hareket(), oynayan);
    await page.keyboard.press('F10');
    assert.deepEqual(await hareket(), duran, 'behind the PIN pad');
    await pinGir(page, '5860');
    assert.deepEqual(await hareket(), duran, 'behind the administration');
    await page.keyboard.press('Escape');
    assert.deepEqual(await hareket(), oynayan);
    await page.context().close();
  });

  it('reminds of the factory PIN every time the screen opens; Escape closes pad and screen', async () => {
    const { page } = await kioskAc(browser);
    await page.keyboard.press('F10');
    await page.keyboard.press('Escape');
    assert.equal(await page.locator('#pinKatman').isVisible(), false);

    const hatirlatma = { tur: '', metin: 'Güvenlik için Ayarlar sekmesinden PIN kodunu değiştirin.' };
    await yonetimeGir(page);
    await page.keyboard.press('Escape');
    assert.equal(await page.locator('#yonetim').isVisible(), false);
    await yonetimeGir(page);
    assert.deepEqual(await bildirimler(page), [hatirlatma, hatirlatma]);
    await page.context().close();
  });
});

describe('settings tab', () => {
  it('clamps the durations and saves them', async () => {
    const { page, host } = await kioskAc(browser);
    await yonetimeGir(page, '5860', 'Ayarlar');
    for (const [alan, anahtar, girilen, beklenen] of [
      ['#ayarSure', 'sure', '2', 3],
      ['#ayarSure', 'sure', '0', 3],
      ['#ayarSure', 'sure', '', 3],
      ['#ayarSure', 'sure', '-4', 3],
      ['#ayarSure', 'sure', '75', 60],
      ['#ayarSure', 'sure', '12', 12],
      ['#ayarBos', 'bos', '700', 600],
      ['#ayarBos', 'bos', '9', 10],
      ['#ayarSl', 'sl', '61', 60],
    ]) {
      const onceki = yazimlar(host, 'fiyat-ayar').length;
      await page.locator(alan).fill(girilen);
      await page.locator(alan).press('Tab');
      assert.equal(await page.locator(alan).inputValue(), String(beklenen), `${alan} ${girilen}`);
      assert.equal((await yeniYazim(page, host, 'fiyat-ayar', onceki))[anahtar], beklenen, `${alan} ${girilen}`);
    }
    await page.context().close();
  });

  it('accepts only four digits as PIN', async () => {
    const { page, host } = await kioskAc(browser);
    await yonetimeGir(page, '5860', 'Ayarlar');
    const pin = page.locator('#ayarPin');
    for (const yanlis of ['123', '12a4']) {
      await pin.fill(yanlis);
      await pin.press('Tab');
      assert.equal(await pin.inputValue(), '5860', yanlis);
      assert.deepEqual((await bildirimler(page)).at(-1), { tur: 'h', metin: 'PIN 4 rakam olmalı.' });
      assert.deepEqual(await alanHatasi(pin), ['true', 'PIN 4 rakam olmalı; eski PIN geçerli.'], yanlis);
    }
    await pin.fill('4321');
    await pin.press('Tab');
    assert.deepEqual(await alanHatasi(pin), [null, null]);
    assert.deepEqual((await bildirimler(page)).at(-1), { tur: 'ok', metin: 'PIN güncellendi.' });
    assert.equal((await yeniYazim(page, host, 'fiyat-ayar', 0)).pin, '4321');
    await page.context().close();
  });

  it('shows name and theme colour on the kiosk only after returning to it', async () => {
    const { page } = await kioskAc(browser);
    await yonetimeGir(page, '5860', 'Ayarlar');
    await page.locator('#ayarAd').fill('Köşe Bakkal');
    await page.locator('#ayarRenk').selectOption({ label: 'Mavi' });
    const tema = () => page.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue('--tema').trim());
    assert.equal(await tema(), '#e11d2e');
    await page.getByRole('button', { name: 'Kiosk ekranına dön' }).click();
    assert.equal(await tema(), '#2563eb');
    assert.equal(await metin(page, '#magazaAd'), 'Köşe Bakkal');
    await page.context().close();
  });
});

describe('products tab', () => {
  const A = urun('8690000000011', 'Eski ad', 10, { birim: 'kg', miktar: 2, mensei: 'X' });
  const B = urun('400638133393', 'B', 20);
  const C = urun('8690000000035', 'C', 30);
  const D = urun('8690000000042', 'PELTA ekledi', 40);

  it('imports by its own rules, on the list read right before writing', async () => {
    const { page, host } = await kioskAc(browser, { urunler: [A, B, C] });
    await yonetimeGir(page);
    // the label program saves a product after the kiosk has read the list
    host.store.set('urunler', JSON.stringify([A, B, C, D]));

    await page.locator('#aktarMetin').fill([
      'Barkod;Ürün adı;Fiyat;Eski fiyat;Birim',
      '8690000000011;Yeni ad;10;;g', // same price: renamed, not counted, unit kept
      '4006381333931;;25;30', // through the check-digit variant: new price and old price
      '8690000000035;;30;40', // current price with another old price: nothing changes
      '8690000000999;Yeni ürün;5,50;', // new product
      '8690000000999;Yeni ürün;6;', // the same new barcode again updates the new product
      ';Fiyatsız;0;', // skipped
    ].join('\n'));
    assert.equal(await metin(page, '#aktarIpucu'), '6 satır okundu');
    await page.getByRole('button', { name: 'Aktar' }).click();

    await bekleKadar(() => yazimlar(host, 'urunler').length === 1);
    const liste = JSON.parse(host.store.get('urunler'));
    assert.deepEqual(liste.map((u) => u.ad), ['Yeni ad', 'B', 'C', 'PELTA ekledi', 'Yeni ürün']);
    // every product the import changed or made carries the time of that change
    const { guncellendi, ...yeniAdli } = liste[0];
    assert.deepEqual(yeniAdli, { ...A, ad: 'Yeni ad' });
    assert.equal(typeof guncellendi, 'number');
    assert.equal(liste[1].fiyat, 25);
    assert.equal(liste[1].eski, 30);
    assert.equal(typeof liste[1].fiyatTarih, 'number');
    assert.deepEqual(liste[2], C);
    const { id, eklendi, fiyatTarih, guncellendi: yeniZamani, ...yeni } = liste[4];
    assert.ok(id && eklendi === fiyatTarih && fiyatTarih === liste[1].fiyatTarih && yeniZamani === guncellendi);
    assert.deepEqual(yeni, { adet: 1, barkod: '8690000000999', ad: 'Yeni ürün', fiyat: 6, eski: 0, birim: 'adet', miktar: 0, mensei: '', raf: '', kategori: '' });

    await bekleKadar(async () => (await bildirimler(page)).length === 2);
    assert.deepEqual((await bildirimler(page)).at(-1), { tur: 'ok', metin: '1 ürün eklendi, 2 fiyat güncellendi.' });
    assert.equal(await page.locator('#aktarMetin').inputValue(), '');
    assert.equal(await metin(page, '#listeBaslik'), 'Ürün listesi · 5 ürün');
    await page.context().close();
  });

  it('decodes a windows-1254 file', async () => {
    const { page } = await kioskAc(browser);
    await yonetimeGir(page);
    const tr1254 = { Ç: 0xc7, ğ: 0xf0, ö: 0xf6, ş: 0xfe, Ü: 0xdc, ü: 0xfc, ı: 0xfd };
    const metni = 'Barkod;Ürün adı;Fiyat\r\n8690000000042;Çiğ köfte şiş;45\r\n';
    const baytlar = Buffer.from([...metni].map((c) => tr1254[c] ?? c.charCodeAt(0)));
    await page.locator('#aktarDosya').setInputFiles({ name: 'liste.csv', mimeType: 'text/csv', buffer: baytlar });
    const alan = page.locator('#aktarMetin');
    await bekleKadar(async () => (await alan.inputValue()) !== '');
    assert.equal(await alan.inputValue(), metni.replace(/\r/g, ''));
    assert.equal(await metin(page, '#aktarIpucu'), '1 satır okundu');
    await page.context().close();
  });

  it('refuses to report success when the list cannot be written', async () => {
    const { page } = await kioskAc(browser, { urunler: [A], functions: { kvVeriYaz: () => false } });
    await yonetimeGir(page);
    await page.locator('#aktarMetin').fill('Barkod;Ürün adı;Fiyat\n8690000000011;Yeni;12');
    await page.getByRole('button', { name: 'Aktar' }).click();
    await bekleKadar(async () => (await bildirimler(page)).length === 2);
    assert.deepEqual((await bildirimler(page)).at(-1), { tur: 'h', metin: 'Ürün listesi kaydedilemedi.' });
    assert.notEqual(await page.locator('#aktarMetin').inputValue(), '', 'the rows stay for another try');
    await page.context().close();
  });

  it('fixes a price found by barcode or by part of the name', async () => {
    const yag = urun('8690000000059', 'Ayçiçek yağı', 80, { eski: 100 });
    const { page, host } = await kioskAc(browser, { urunler: [A, yag] });
    await yonetimeGir(page);
    const ara = page.locator('#duzeltAra');

    await page.getByRole('button', { name: 'Kaydet' }).click();
    assert.deepEqual((await bildirimler(page)).at(-1), { tur: 'h', metin: 'Ürün ve fiyat seçin.' });
    assert.deepEqual(await alanHatasi(ara), ['true', 'Ürün bulunamadı: barkodu okutun ya da adını yazın.']);
    await ara.fill(A.barkod);
    await page.getByRole('button', { name: 'Kaydet' }).click();
    assert.deepEqual(await alanHatasi(page.locator('#duzeltFiyat')), ['true', 'Fiyat sıfırdan büyük olmalı.']);
    assert.deepEqual(await alanHatasi(ara), [null, null], 'the found product is no error');
    await ara.fill('ya');
    assert.deepEqual(await alanHatasi(page.locator('#duzeltFiyat')), [null, null], 'typing clears the error');
    assert.equal(await metin(page, '#duzeltIpucu'), 'Bulunamadı', 'two letters do not search names');
    await ara.fill(A.barkod);
    assert.equal(await metin(page, '#duzeltIpucu'), 'Eski ad · şu an ₺10,00');
    await ara.fill('YAĞ');
    assert.equal(await metin(page, '#duzeltIpucu'), 'Ayçiçek yağı · şu an ₺80,00');

    await page.locator('#duzeltFiyat').fill('72,50');
    await page.getByRole('button', { name: 'Kaydet' }).click();
    await bekleKadar(() => yazimlar(host, 'urunler').length === 1);
    const [, duzelen] = JSON.parse(host.store.get('urunler'));
    assert.equal(duzelen.fiyat, 72.5);
    assert.equal(duzelen.eski, 100, 'the old price stays');
    assert.equal(typeof duzelen.fiyatTarih, 'number');
    await bekleKadar(async () => (await bildirimler(page)).at(-1).tur === 'ok');
    assert.equal((await bildirimler(page)).at(-1).metin, 'Ayçiçek yağı: ₺72,50 (PELTA\'te “fiyatı değişen” olarak işaretlendi)');
    assert.equal(await ara.inputValue(), '');
    await page.context().close();
  });
});

describe('campaigns tab', () => {
  it('adds, edits and removes slides and saves the ticker', async () => {
    const { page, host } = await kioskAc(browser);
    await yonetimeGir(page, '5860', 'Kampanyalar');
    await page.getByRole('button', { name: '+ Slayt ekle' }).click();
    await page.locator('.slaytSatir').nth(1).locator('[placeholder="Başlık"]').fill('Yeni slayt');
    await page.locator('.slaytSatir').first().getByRole('button', { name: '1. slaytı sil' }).click();
    await page.locator('#otoKutu').uncheck();
    await page.locator('#kayanMetin').fill('Duyuru');
    const ayar = await yeniYazim(page, host, 'fiyat-ayar', 0);
    assert.deepEqual(ayar.slaytlar, [{ e: 'Kampanya', b: 'Yeni slayt', a: '' }]);
    assert.equal(ayar.oto, false);
    assert.equal(ayar.kayan, 'Duyuru');
    assert.equal(await page.locator('.slaytSatir').count(), 1);
    await page.context().close();
  });
});

describe('statistics tab', () => {
  it('shows at most 30 products and 40 codes, and resets at once', async () => {
    const urunler = [urun('8690000000011', 'Çok bakılan', 1)];
    const o = { 8690000000011: 50 };
    for (let i = 0; i < 34; i++) o['X' + i] = i % 3;
    const y = {};
    for (let i = 0; i < 45; i++) y['Y' + i] = 1;
    const { page, host } = await kioskAc(browser, { urunler, ist: { o, y } });
    await yonetimeGir(page, '5860', 'İstatistik');

    const satirlar = page.locator('#istGovde tr');
    assert.equal(await satirlar.count(), 30);
    assert.deepEqual(await satirlar.first().locator('td').allInnerTexts(), ['Çok bakılan', '8690000000011', '50']);
    assert.deepEqual(await satirlar.nth(1).locator('td').allInnerTexts(), ['—', 'X2', '2'], 'equal counts in recording order');
    const kodlar = (await metin(page, '#yokListe')).split(', ');
    assert.deepEqual(kodlar, Array.from({ length: 40 }, (_, i) => 'Y' + i));

    await page.getByRole('button', { name: 'İstatistiği sıfırla' }).click();
    assert.equal(await soruyuCevapla(page, false), 'İstatistik sıfırlansın mı?');
    assert.equal(await satirlar.count(), 30, 'no answers no');
    await page.getByRole('button', { name: 'İstatistiği sıfırla' }).click();
    await soruyuCevapla(page, true);
    await bekleKadar(() => yazimlar(host, 'fiyat-istatistik').length === 1);
    assert.deepEqual(JSON.parse(host.store.get('fiyat-istatistik')), { o: {}, y: {} });
    assert.equal(await metin(page, '#istGovde'), 'Henüz okutma yok.');
    assert.equal(await metin(page, '#yokListe'), 'yok');
    await page.context().close();
  });

  it('exports the not-found codes as CSV text with CR LF', async () => {
    for (const [y, icerik] of [
      [{}, 'Barkod;Okutma\r\n'],
      [{ abc123: 2, 'a;b': 1, X9: 7 }, 'Barkod;Okutma\r\nabc123;2\r\n"a;b";1\r\nX9;7'],
    ]) {
      const { page, host } = await kioskAc(browser, { ist: { o: {}, y } });
      await yonetimeGir(page, '5860', 'İstatistik');
      await page.getByRole('button', { name: 'Bulunamayanları dışa aktar' }).click();
      await bekleKadar(() => host.exports.length === 1);
      assert.deepEqual(host.exports, [{ name: 'bulunamayan-barkodlar.csv', content: icerik }]);
      await bekleKadar(async () => (await bildirimler(page)).length === 2);
      assert.deepEqual((await bildirimler(page)).at(-1), { tur: 'ok', metin: 'Kaydedildi: C:\\Users\\kullanici\\Documents\\KORVEL\\bulunamayan-barkodlar.csv' });
      await page.context().close();
    }
  });
});

describe('header buttons', () => {
  it('toggle fullscreen and close the program after the question', async () => {
    let tamEkran = 0;
    const { page, host } = await kioskAc(browser, { functions: { kvTamEkran: () => { tamEkran += 1; } } });
    await yonetimeGir(page);
    await page.getByRole('button', { name: 'Tam ekran aç / kapat' }).click();
    await page.getByRole('button', { name: 'Programı kapat' }).click();
    assert.equal(await soruyuCevapla(page, true), 'OLVIN kapatılsın mı?');
    await bekleKadar(() => host.closed);
    assert.equal(tamEkran, 1);
    assert.equal(await metin(page, '#surumSatir'), 'OLVIN Kiosk 1.1.0 · KORVEL ekosistemi');
    await page.context().close();
  });
});
