import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser } from '../harness/index.mjs';
import { hostSettled, peltaAc, sonBildirim, urun, yazilani } from './yardimci.mjs';

const alanlari = (u, ...adlar) => Object.fromEntries(adlar.map((a) => [a, u[a]]));

describe('label page: import', () => {
  let browser;
  before(async () => {
    browser = await startBrowser();
  });
  after(() => browser.close());

  async function iceAktar(page, host, metin) {
    await page.click('#btnIceAktar');
    await page.fill('#iMetin', metin);
    const onizleme = await page.textContent('#iOnizleme');
    const liste = await yazilani(host, 'urunler', () => page.click('#iAktar'));
    return { onizleme, liste, bildirim: await sonBildirim(page) };
  }

  it('keeps "Aktar" disabled while no row is read, and opens afresh', async () => {
    const { page, context } = await peltaAc(browser);
    await page.click('#btnIceAktar');
    await page.waitForFunction(() => document.activeElement.id === 'iMetin');
    for (const metin of ['', '  \n\t\n', 'Barkod;Fiyat']) {
      await page.fill('#iMetin', metin);
      assert.equal(await page.textContent('#iOnizleme'), 'Henüz okunacak satır yok.', JSON.stringify(metin));
      assert.equal(await page.isDisabled('#iAktar'), true);
    }
    await page.fill('#iMetin', 'Su;5');
    assert.equal(await page.isEnabled('#iAktar'), true);
    await page.click('#dlgIce [data-kapat]');
    await page.click('#btnIceAktar');
    assert.equal(await page.inputValue('#iMetin'), '');
    assert.equal(await page.isDisabled('#iAktar'), true);
    await context.close();
  });

  it('adds new rows, updates matched ones and lets a later row update a product added earlier', async () => {
    const { page, host, context } = await peltaAc(browser, {
      ayar: { mensei: 'Türkiye' },
      urunler: [
        urun({ id: 'sut', barkod: '111', ad: 'Süt', fiyat: 20, eski: 0, birim: 'lt', miktar: 1, raf: 'R1', fiyatTarih: 5 }),
        urun({ id: 'cay', barkod: '222', ad: 'Çay', fiyat: 100, eski: 120, birim: 'kg', miktar: 1, fiyatTarih: 5 }),
        urun({ id: 'su', barkod: '333', ad: 'Su', fiyat: 5, eski: 0, birim: 'lt', fiyatTarih: 5 }),
        urun({ id: 'tuz', barkod: '444', ad: 'Tuz', fiyat: 7, eski: 0, fiyatTarih: 5 }),
      ],
    });
    const metin = [
      'Barkod\tÜrün adı\tFiyat\tEski fiyat\tBirim\tMiktar\tMenşe\tRaf\tKategori',
      '111\tSüt 1 lt\t22,50\t\tadet\t0\t\t\tSüt',      // price change; unit "adet" and empty cells change nothing
      '222\t\t100\t120\t\t\t\t\t',                        // same price and old price: not counted
      '333\t\t\t\tml\t500\t\t\t',                          // no price: price kept, unit and quantity taken
      '444\t\t-3\t\t\t\t\t\t',                            // a negative price is no price
      '999\tYeni ürün\t10\t\tkg\t2\t\tA5\t',              // new, origin from the settings
      '999\tYeni ürün (güncel)\t12\t15\t\t\tİtalya\t\t',   // the same new barcode again: updates it
      '\tBarkodsuz\t3\t\t\t\t\t\t',                         // new without barcode
      '\tFiyatsız\t0\t\t\t\t\t\t',                          // skipped
    ].join('\n');
    const once = Date.now();
    const { onizleme, liste, bildirim } = await iceAktar(page, host, metin);
    assert.equal(onizleme, '8 satır okundu · 4 yeni ürün · 4 güncelleme. İlk satır: Süt 1 lt · ₺22,50');
    assert.deepEqual(bildirim, { metin: '2 ürün eklendi, 2 ürünün fiyatı güncellendi.', tur: 'ok' });
    assert.equal(liste.length, 6);
    const [sut, cay, su, tuz, yeni, barkodsuz] = liste;
    assert.deepEqual(alanlari(sut, 'ad', 'fiyat', 'eski', 'birim', 'miktar', 'raf', 'kategori'),
      { ad: 'Süt 1 lt', fiyat: 22.5, eski: 0, birim: 'lt', miktar: 1, raf: 'R1', kategori: 'Süt' });
    assert.ok(sut.fiyatTarih >= once);
    assert.deepEqual(alanlari(cay, 'ad', 'fiyat', 'eski', 'fiyatTarih'), { ad: 'Çay', fiyat: 100, eski: 120, fiyatTarih: 5 });
    assert.deepEqual(alanlari(su, 'fiyat', 'birim', 'miktar', 'fiyatTarih'), { fiyat: 5, birim: 'ml', miktar: 500, fiyatTarih: 5 });
    assert.deepEqual(alanlari(tuz, 'fiyat', 'eski', 'fiyatTarih'), { fiyat: 7, eski: 0, fiyatTarih: 5 });
    assert.deepEqual(alanlari(yeni, 'barkod', 'ad', 'fiyat', 'eski', 'birim', 'miktar', 'mensei', 'raf', 'adet'),
      { barkod: '999', ad: 'Yeni ürün (güncel)', fiyat: 12, eski: 15, birim: 'kg', miktar: 2, mensei: 'İtalya', raf: 'A5', adet: 1 });
    assert.ok(yeni.id && yeni.eklendi >= once && yeni.fiyatTarih === yeni.eklendi);
    assert.deepEqual(alanlari(barkodsuz, 'barkod', 'ad', 'fiyat', 'mensei', 'birim'),
      { barkod: '', ad: 'Barkodsuz', fiyat: 3, mensei: 'Türkiye', birim: 'adet' });
    assert.equal(await page.isHidden('#dlgIce'), true);
    assert.equal(await page.textContent('#rozetUrun'), '6');
    await context.close();
  });

  it('reads a chosen file as UTF-8, or as windows-1254 when it is not UTF-8', async () => {
    const { page, context } = await peltaAc(browser);
    await page.click('#btnIceAktar');
    const metin = 'Barkod;Ürün adı;Fiyat\r\n1;Şekerli İğde çayı;3,5\r\n';
    const ansi = Buffer.from([...metin].map((h) => ({ Ü: 0xdc, Ş: 0xde, İ: 0xdd, ğ: 0xf0, ı: 0xfd, ç: 0xe7 }[h] ?? h.charCodeAt(0))));
    const dosyalar = [
      ['utf8.csv', Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(metin)])],
      ['ansi.csv', ansi],
    ];
    for (const [ad, baytlar] of dosyalar) {
      await page.setInputFiles('#iDosya', { name: ad, mimeType: 'text/csv', buffer: baytlar });
      await page.waitForFunction(() => document.getElementById('iMetin').value.includes('çayı'));
      assert.match(await page.textContent('#iOnizleme'), /İlk satır: Şekerli İğde çayı · ₺3,50$/, ad);
      await page.fill('#iMetin', '');
    }
    await context.close();
  });
});

describe('label page: export', () => {
  let browser;
  before(async () => {
    browser = await startBrowser();
  });
  after(() => browser.close());

  const urunler = [
    urun({ barkod: '4006381333931', ad: 'Peynir; tam yağlı', fiyat: 2345.6, eski: 2500, birim: 'g', miktar: 500, mensei: 'Türkiye', raf: 'A1', kategori: 'Süt' }),
    urun({ barkod: '', ad: 'Su', fiyat: 5, eski: 0, birim: 'lt', miktar: 0.5 }),
  ];
  const CSV = 'Barkod;Ürün adı;Fiyat;Eski fiyat;Birim;Miktar;Menşe;Raf;Kategori\r\n' +
    '4006381333931;"Peynir; tam yağlı";2.345,60;2.500,00;g;500;Türkiye;A1;Süt\r\n' +
    ';Su;5,00;;lt;0.5;;;';

  it('hands the whole list to the host under the UTC date, from both buttons', async () => {
    const { page, host, context } = await peltaAc(browser, { urunler, clock: true });
    // 00:30 in Istanbul is still the previous day in UTC
    await page.clock.setSystemTime(new Date('2026-03-01T00:30:00+03:00'));
    await page.fill('#ara', 'peynir');
    await page.click('#btnDisaAktar');
    assert.deepEqual(await sonBildirim(page), { metin: 'Kaydedildi: C:\\Users\\kullanici\\Documents\\KORVEL\\urunler-2026-02-28.csv', tur: 'ok' });
    await page.click('.gir[data-ekran="ayarlar"]');
    await page.click('#btnYedek');
    await page.waitForFunction(() => document.querySelectorAll('#bildirim .bld').length === 2);
    assert.deepEqual(host.exports, [{ name: 'urunler-2026-02-28.csv', content: CSV }, { name: 'urunler-2026-02-28.csv', content: CSV }]);
    await context.close();
  });

  it('says nothing when the host writes nothing', async () => {
    const { page, context } = await peltaAc(browser, { urunler, functions: { kvDisaKaydet: () => '' } });
    await page.click('#btnDisaAktar');
    await hostSettled(page);
    assert.equal(await page.$$eval('#bildirim .bld', (b) => b.length), 0);
    await context.close();
  });

  it('downloads the file with a byte order mark in browser mode', async () => {
    const { page, context } = await peltaAc(browser, {
      host: false,
      beforeLoad: (p) => p.addInitScript((metin) => localStorage.setItem('kv.urunler', metin), JSON.stringify(urunler)),
    });
    const [indirme] = await Promise.all([page.waitForEvent('download'), page.click('#btnDisaAktar')]);
    assert.match(indirme.suggestedFilename(), /^urunler-\d{4}-\d\d-\d\d\.csv$/);
    const chunks = [];
    for await (const c of await indirme.createReadStream()) chunks.push(c);
    assert.deepEqual(Buffer.concat(chunks), Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(CSV)]));
    await context.close();
  });
});
