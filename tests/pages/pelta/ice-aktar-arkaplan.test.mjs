// The import of a long text: read by a worker running the shared library, applied in slices with a
// progress line and "İptal". Its result must be that of the import done at once, and a cancelled or
// closed import must leave the list as it was.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser } from '../harness/index.mjs';
import { writesOf } from '../harness/store-functions.mjs';
import { peltaAc, sonBildirim, urun, yazilani } from './yardimci.mjs';

const LISTE = [
  urun({ id: 'sut', barkod: '111', ad: 'Süt', fiyat: 20, eski: 0, birim: 'lt', miktar: 1, raf: 'R1', fiyatTarih: 5 }),
  urun({ id: 'cay', barkod: '222', ad: 'Çay', fiyat: 100, eski: 120, birim: 'kg', miktar: 1, fiyatTarih: 5 }),
  urun({ id: 'su', barkod: '333', ad: 'Su', fiyat: 5, eski: 0, birim: 'lt', fiyatTarih: 5 }),
  { id: 'eksik', barkod: '444', ad: 'Alanları eksik kayıt', fiyat: '7,5' },
];

// Texts the import reads differently: header synonyms and no header, each separator, quotes with
// separators, quotes and line breaks in them, blank lines, a byte order mark, spreadsheet notation of a
// barcode, Turkish and English numbers, units, repeated barcodes (new and stored) and rows skipped.
const METINLER = {
  'header, tabs, repeated barcodes, skipped rows': [
    'Barkod\tÜrün adı\tFiyat\tEski fiyat\tBirim\tMiktar\tMenşe\tRaf\tKategori',
    '111\tSüt 1 lt\t22,50\t\tadet\t0\t\t\tSüt',
    '222\t\t100\t120\t\t\t\t\t',
    '333\t\t\t\tml\t500\t\t\t',
    '444\t\t-3\t\t\t\t\t\t',
    '999\tYeni ürün\t10\t\tkg\t2\t\tA5\t',
    '999\tYeni ürün (güncel)\t12\t15\t\t\tİtalya\t\t',
    '\tBarkodsuz\t3\t\t\t\t\t\t',
    '\tFiyatsız\t0\t\t\t\t\t\t',
  ].join('\n'),
  'no header, semicolons, quotes, CRLF, blank lines, a byte order mark': '\uFEFF' + [
    '555;"Peynir; ""tam"" yağlı";₺2.345,60;2.500',
    '',
    ';;;',
    '7,25E+12;"Çok satırlı',
    'ad";1,5;',
    '111;Süt;20;0',
    '111;Süt;21,5;22',
  ].join('\r\n'),
  'synonyms, commas, English notation, units': [
    'EAN,Stok adı,Perakende,Liste fiyatı,Ölçü,Gramaj,Üretim yeri,Reyon,Grup',
    '8690000000001,Ayçiçek yağı,"1,234.50",,Litre,1,Türkiye,B2,Yağ',
    '8690000000002,Un,"2,345",,KG,5,,,Temel',
    '333,Su (güncel),6,,ml,330,,,İçecek',
  ].join('\n'),
};

// A list with the values the import's own time and ids gave (and the time the store stamps on what
// changed) replaced by markers, so that two imports made at different moments compare.
function yerlesik(liste) {
  return liste.map((u) => ({
    ...u,
    id: /^(sut|cay|su|eksik)$/.test(u.id) ? u.id : 'YENİ',
    eklendi: u.eklendi === 1 || u.eklendi === undefined ? u.eklendi : 'ŞİMDİ',
    fiyatTarih: u.fiyatTarih === 5 || u.fiyatTarih === 1 || u.fiyatTarih === undefined ? u.fiyatTarih : 'ŞİMDİ',
    guncellendi: u.guncellendi === undefined ? undefined : 'ŞİMDİ',
  }));
}

// Makes the page read every text with the worker and apply a row at a time (each slice given back to
// the page); counts the workers made.
async function hepsiArkaplanda(page) {
  await page.evaluate(() => {
    iceIsciSiniri = 0;
    iceDilimMs = 0;
    const isci = KV.isci;
    window.isciSayisi = 0;
    KV.isci = (is) => {
      const w = isci(is);
      if (w) window.isciSayisi++;
      return w;
    };
  });
}

// Every progress text the import dialog is given from now on, in order (each text node put in is kept,
// even when a later one replaces it within the same task).
async function ilerlemeyiTopla(page) {
  await page.evaluate(() => {
    window.ilerlemeler = [];
    new MutationObserver((kayitlar) => {
      for (const k of kayitlar) for (const n of k.addedNodes) window.ilerlemeler.push(n.data);
    }).observe(document.getElementById('iIlerlemeMetni'), { childList: true });
  });
}

// The text put into the field in one go, as a paste does.
function yapistir(page, metin) {
  return page.$eval('#iMetin', (alan, m) => {
    alan.value = m;
    alan.dispatchEvent(new Event('input', { bubbles: true }));
  }, metin);
}

async function iceAktar(page, host, metin) {
  await page.click('#btnIceAktar');
  await yapistir(page, metin);
  await page.waitForFunction(() => !document.getElementById('iIlerleme').hidden || document.getElementById('iOnizleme').textContent);
  await page.waitForSelector('#iIlerleme', { state: 'hidden' });
  const onizleme = await page.textContent('#iOnizleme');
  if (await page.isDisabled('#iAktar')) return { onizleme };
  const liste = await yazilani(host, 'urunler', () => page.click('#iAktar'));
  return { onizleme, liste: yerlesik(liste), bildirim: await sonBildirim(page) };
}

// A text of n rows with a header, every tenth row updating a stored product.
function uzunMetin(n) {
  const satirlar = ['Barkod;Ürün adı;Fiyat;Eski fiyat;Birim;Miktar'];
  for (let i = 0; i < n; i++) {
    satirlar.push(i % 10 ? `${8690000000000 + i};Ürün ${i};${i % 90 + 1},25;;g;${i % 900}` : `111;Süt ${i};${20 + (i % 7)};;lt;1`);
  }
  return satirlar.join('\n');
}

describe('label page: import of a long text', () => {
  let browser;
  before(async () => {
    browser = await startBrowser();
  });
  after(() => browser.close());

  it('gives, read by the worker and applied a row at a time, what the import done at once gives', async () => {
    for (const [ad, metin] of Object.entries(METINLER)) {
      const birden = await peltaAc(browser, { urunler: LISTE, ayar: { mensei: 'Türkiye' } });
      const beklenen = await iceAktar(birden.page, birden.host, metin);
      await birden.context.close();

      const arkaplan = await peltaAc(browser, { urunler: LISTE, ayar: { mensei: 'Türkiye' } });
      await hepsiArkaplanda(arkaplan.page);
      const sonuc = await iceAktar(arkaplan.page, arkaplan.host, metin);
      assert.ok(await arkaplan.page.evaluate(() => window.isciSayisi) > 0, ad + ': read by a worker');
      assert.deepEqual(sonuc, beklenen, ad);
      assert.deepEqual(arkaplan.host.pageErrors, [], ad);
      await arkaplan.context.close();
    }
  });

  it('shows the reading and the applying up to their end', async () => {
    const { page, host, context } = await peltaAc(browser, { urunler: LISTE });
    await page.evaluate(() => { iceIsciSiniri = 0; });
    await ilerlemeyiTopla(page);
    const { onizleme, bildirim, liste } = await iceAktar(page, host, uzunMetin(5000));
    assert.equal(onizleme, '5000 satır okundu · 4500 yeni ürün · 500 güncelleme. İlk satır: Süt 0 · ₺20,00');
    // the first row for 111 carries its price as it is
    assert.deepEqual(bildirim, { metin: '4500 ürün eklendi, 499 ürünün fiyatı güncellendi.', tur: 'ok' });
    assert.equal(liste.length, LISTE.length + 4500);
    const ilerlemeler = await page.evaluate(() => window.ilerlemeler);
    const okuma = ilerlemeler.filter((t) => t.startsWith('Okunuyor'));
    assert.ok(okuma.length >= 2, JSON.stringify(ilerlemeler));
    assert.equal(okuma.at(-1), 'Okunuyor: 5.000 / 5.000 satır');
    // 5001 lines with the header, read 2000 records at a time
    assert.deepEqual(okuma.slice(1, -1), ['Okunuyor: 0 / 5.001 satır', 'Okunuyor: 2.000 / 5.001 satır', 'Okunuyor: 4.000 / 5.001 satır']);
    assert.equal(ilerlemeler.at(-1), 'Aktarılıyor: 5.000 / 5.000 satır');
    await context.close();
  });

  for (const [ad, durdur] of [
    ['"İptal"', (page) => page.click('#iIptal')],
    ['closing the dialog', (page) => page.keyboard.press('Escape')],
  ]) {
    it(`leaves the list as it was when the applying is stopped by ${ad}`, async () => {
      // the clock stands still: the applying goes on only as far as the test lets it
      const { page, host, context } = await peltaAc(browser, { urunler: LISTE, clock: true });
      await page.evaluate(() => { iceDilimMs = 0; });
      await page.click('#btnIceAktar');
      await yapistir(page, uzunMetin(300));
      await page.click('#iAktar');
      assert.equal(await page.textContent('#iIlerlemeMetni'), 'Aktarılıyor: 1 / 300 satır');
      const yazimlar = writesOf(host, 'urunler').length;
      await durdur(page);
      const acik = await page.isVisible('#dlgIce');
      if (acik) assert.deepEqual(await sonBildirim(page), { metin: 'İçe aktarma iptal edildi; ürün listesi değişmedi.', tur: '' });
      await page.clock.runFor(5000);
      assert.equal(writesOf(host, 'urunler').length, yazimlar);
      assert.deepEqual(await page.evaluate(() => urunler.map((u) => [u.id, u.ad, u.fiyat, u.fiyatTarih])),
        LISTE.map((u) => [u.id, u.ad, u.fiyat, u.fiyatTarih]));
      assert.equal(await page.textContent('#rozetUrun'), '4');
      if (acik) {
        assert.equal(await page.isHidden('#iIlerleme'), true);
        // the rows are still there: "Aktar" imports them
        await page.evaluate(() => { iceDilimMs = 40; });
        const liste = await yazilani(host, 'urunler', async () => {
          await page.click('#iAktar');
          await page.clock.runFor(1000);
        });
        assert.equal(liste.length, LISTE.length + 270);
      }
      await context.close();
    });
  }

  it('stops the reading on "İptal" and reads the text again when it changes', async () => {
    const { page, context } = await peltaAc(browser, { urunler: LISTE });
    // a worker that never answers holds the reading where it is
    await page.evaluate(() => {
      iceIsciSiniri = 0;
      const isci = KV.isci;
      KV.isci = () => new Worker(URL.createObjectURL(new Blob([''], { type: 'text/javascript' })));
      window.isciyiGeriVer = () => { KV.isci = isci; };
    });
    await page.click('#btnIceAktar');
    await yapistir(page, 'Barkod;Ürün adı;Fiyat\n1;Çay;5');
    assert.equal(await page.textContent('#iIlerlemeMetni'), 'Okunuyor…');
    assert.equal(await page.isDisabled('#iAktar'), true);
    await page.click('#iIptal');
    assert.equal(await page.textContent('#iOnizleme'), 'Okuma iptal edildi.');
    assert.equal(await page.isHidden('#iIlerleme'), true);
    assert.equal(await page.isDisabled('#iAktar'), true);
    await page.evaluate(() => window.isciyiGeriVer());
    await yapistir(page, 'Barkod;Ürün adı;Fiyat\n1;Çay;5\n2;Su;3');
    await page.waitForFunction(() => document.getElementById('iOnizleme').textContent.startsWith('2 satır okundu'));
    assert.equal(await page.isEnabled('#iAktar'), true);
    await context.close();
  });
});
