// Kiosk stored documents that are not what the kiosk wrote: malformed entries and fields are skipped
// where they are used, and a document that cannot be read is reported and never written over.

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { soruyuCevapla, startBrowser } from '../harness/index.mjs';
import { bekleKadar, bildirimler, gorunum, kioskAc, metin, okut, urun, yazimlar } from './kiosk.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(() => browser.close());

const GECERLI = urun('8690000000011', 'Ayçiçek yağı', 80, { eski: 100 });
const SAYI_BARKODLU = { barkod: 8690000000028, ad: 42, fiyat: '12,50', eski: {}, birim: 5, miktar: 'abc', mensei: [], raf: null, kategori: 7 };
const BOZUK_GIRDILER = [null, 5, 'x', [], { barkod: {} }, SAYI_BARKODLU, GECERLI];

async function yonetimeGir(page, sekme) {
  await page.keyboard.press('F10');
  for (const t of '5860') await page.keyboard.press(t);
  if (sekme) await page.locator('[data-sekme]', { hasText: sekme }).click();
}

const slaytSatirlari = (page) => page.locator('.slaytSatir').evaluateAll((satirlar) =>
  satirlar.map((s) => [...s.querySelectorAll('input')].map((g) => g.value)));
const istSatirlari = (page) => page.locator('#istGovde tr').evaluateAll((satirlar) =>
  satirlar.map((s) => [...s.querySelectorAll('td')].map((t) => t.textContent)));

describe('malformed stored records', () => {
  const rows = [
    {
      ad: 'settings with slides of every wrong kind and fields of the wrong type',
      belgeler: {
        urunler: [GECERLI],
        ayar: { bos: 10, sl: 3, oto: false, ad: { x: 1 }, alt: 5, pin: {}, renk: [], sure: 'abc', kayan: { a: 1 }, ses: null,
          slaytlar: [null, 5, 'x', [], { b: 7 }, { e: 'Kampanya', b: 'Geçerli', a: 'Alt yazı' }] },
      },
      beklenen: { basliklar: ['7', 'Geçerli', '7'], ust: ['', '5'], slaytSatirlari: [['', '7', ''], ['Kampanya', 'Geçerli', 'Alt yazı']] },
    },
    {
      ad: 'a slide list that is no list',
      belgeler: { urunler: [GECERLI], ayar: { bos: 10, sl: 3, slaytlar: 'abc' } },
      beklenen: { basliklar: ['Ayçiçek yağı'], slaytSatirlari: [] },
    },
    {
      ad: 'product entries of every wrong kind and fields of the wrong type',
      belgeler: { urunler: BOZUK_GIRDILER, ayar: { bos: 10, sl: 3, slaytlar: [] } },
      beklenen: { basliklar: ['Ayçiçek yağı'], listeBaslik: 'Ürün listesi · 3 ürün', sayiBarkodlu: ['42', '12,50 ₺', ['7']] },
    },
    {
      ad: 'statistics counts that are no numbers',
      belgeler: { urunler: [GECERLI], ist: { o: { [GECERLI.barkod]: 3, kotu: 'x', bos: null, nesne: {} }, y: { K1: 2, K2: 'x' } } },
      beklenen: { ist: [['Ayçiçek yağı', GECERLI.barkod, '4']], yok: 'K1, Y123456' },
    },
    {
      ad: 'statistics maps that are no maps',
      belgeler: { urunler: [GECERLI], ist: { o: [1, 2], y: { K1: 1 } } },
      beklenen: { ist: [['Ayçiçek yağı', GECERLI.barkod, '1']], yok: 'Y123456' },
    },
    {
      ad: 'a not-found map that is a list',
      belgeler: { urunler: [GECERLI], ist: { o: { [GECERLI.barkod]: 2 }, y: ['K1'] } },
      beklenen: { ist: [['Ayçiçek yağı', GECERLI.barkod, '3']], yok: 'Y123456' },
    },
  ];

  for (const { ad, belgeler, beklenen } of rows) {
    it(`${ad}: every screen opens and the valid entries show`, async () => {
      const { page, host } = await kioskAc(browser, belgeler);

      await okut(page, GECERLI.barkod);
      assert.equal(await metin(page, '#urunAd'), 'Ayçiçek yağı');
      assert.equal(await page.locator('#rozet').textContent(), '%20 İNDİRİM');
      if (beklenen.sayiBarkodlu) {
        await okut(page, String(SAYI_BARKODLU.barkod));
        const [ad, fiyat, ciplar] = beklenen.sayiBarkodlu;
        assert.equal(await metin(page, '#urunAd'), ad);
        assert.equal(await metin(page, '#fiyat'), fiyat);
        assert.deepEqual(await page.locator('#ciplar .cip').allInnerTexts(), ciplar);
      }
      await okut(page, 'Y123456');
      assert.equal(await gorunum(page), 'yok');
      if (beklenen.ust) assert.deepEqual([await page.locator('#magazaAd').textContent(), await page.locator('#magazaAlt').textContent()], beklenen.ust);

      if (beklenen.basliklar) {
        await page.clock.runFor(10000 + 1000);
        const gorulen = [];
        for (const _ of beklenen.basliklar) {
          gorulen.push(await page.locator('#slaytBaslik').textContent());
          await page.clock.runFor(3000);
        }
        assert.deepEqual(gorulen, beklenen.basliklar);
      }

      await yonetimeGir(page);
      for (const sekme of ['Ürünler', 'Kampanyalar', 'İstatistik', 'Ayarlar']) {
        await page.locator('[data-sekme]', { hasText: sekme }).click();
        assert.equal(await page.locator(`[data-panel]:not([hidden]) h3, [data-panel]:not([hidden]) label`).first().isVisible(), true, sekme);
      }
      assert.deepEqual((await bildirimler(page)).map((b) => b.metin), ['Güvenlik için Ayarlar sekmesinden PIN kodunu değiştirin.']);
      if (beklenen.slaytSatirlari) assert.deepEqual(await slaytSatirlari(page), beklenen.slaytSatirlari);
      if (beklenen.listeBaslik) assert.equal(await metin(page, '#listeBaslik'), beklenen.listeBaslik);
      if (beklenen.ist) {
        assert.deepEqual(await istSatirlari(page), beklenen.ist);
        assert.equal(await metin(page, '#yokListe'), beklenen.yok);
      }
      assert.equal(await page.locator('#belgeUyarilari .uyari').count(), 0);
      assert.deepEqual(host.pageErrors, []);
      await page.context().close();
    });
  }

  it('removing a slide row removes that slide and keeps the entries it skipped', async () => {
    const slaytlar = [null, { b: 'Bir' }, 5, { b: 'İki' }];
    const { page, host } = await kioskAc(browser, { ayar: { slaytlar } });
    await yonetimeGir(page, 'Kampanyalar');
    await page.locator('.slaytSatir').nth(1).getByRole('button', { name: '2. slaytı sil' }).click();
    await page.clock.runFor(400);
    await bekleKadar(() => yazimlar(host, 'fiyat-ayar').length === 1);
    assert.deepEqual(JSON.parse(host.store.get('fiyat-ayar')).slaytlar, [null, { b: 'Bir' }, 5]);
    assert.deepEqual(await slaytSatirlari(page), [['', 'Bir', '']]);
    await page.context().close();
  });

  it('a quick price fix keeps the entries it cannot use', async () => {
    const { page, host } = await kioskAc(browser, { urunler: BOZUK_GIRDILER });
    await yonetimeGir(page);
    await page.locator('#duzeltAra').fill('yağ');
    await page.locator('#duzeltFiyat').fill('75');
    await page.getByRole('button', { name: 'Kaydet' }).click();
    await bekleKadar(() => yazimlar(host, 'urunler').length === 1);
    const liste = JSON.parse(host.store.get('urunler'));
    assert.deepEqual(liste.slice(0, 6), BOZUK_GIRDILER.slice(0, 6));
    assert.equal(liste[6].fiyat, 75);
    assert.deepEqual(host.pageErrors, []);
    await page.context().close();
  });
});

describe('documents that cannot be read', () => {
  const VERI = 'C:\\Users\\kullanici\\AppData\\Local\\KORVEL\\';
  const okunamadi = (ad) => VERI + ad + '.json okunamadı: Erişim engellendi.';
  const GECERLI_METIN = {
    urunler: JSON.stringify([GECERLI]),
    'fiyat-ayar': JSON.stringify({ bos: 600 }),
    'fiyat-istatistik': JSON.stringify({ o: { [GECERLI.barkod]: 5 }, y: {} }),
  };
  const YABANCI = { urunler: '{"urunler":[]}', 'fiyat-ayar': '[1, 2]', 'fiyat-istatistik': '"sayım"' };
  const cesitler = (ad) => [
    ['half-written JSON', { ham: { [ad]: GECERLI_METIN[ad].slice(0, -3) } }, ad + '.json'],
    ['a host read error', { ham: { [ad]: GECERLI_METIN[ad] }, okunamaz: { [ad]: okunamadi(ad) } }, okunamadi(ad)],
    ['another shape', { ham: { [ad]: YABANCI[ad] } }, ad + '.json beklenen biçimde değil'],
  ];

  // Everything the kiosk can write: lookups, the minute's list read, import, quick price fix,
  // slides, ticker, statistics reset and every settings field.
  async function herEylem(page) {
    await okut(page, GECERLI.barkod);
    await okut(page, 'Y123456');
    await page.clock.runFor(60000);
    await yonetimeGir(page);
    await page.locator('#aktarMetin').fill('Barkod;Ürün adı;Fiyat\n8690000000099;Yeni;5');
    await page.getByRole('button', { name: 'Aktar' }).click();
    await page.locator('#duzeltAra').fill(GECERLI.barkod);
    await page.locator('#duzeltFiyat').fill('70');
    await page.getByRole('button', { name: 'Kaydet' }).click();
    await page.locator('[data-sekme]', { hasText: 'Kampanyalar' }).click();
    await page.getByRole('button', { name: '+ Slayt ekle' }).click();
    await page.locator('#kayanMetin').fill('Duyuru');
    await page.locator('[data-sekme]', { hasText: 'İstatistik' }).click();
    await page.getByRole('button', { name: 'İstatistiği sıfırla' }).click();
    await soruyuCevapla(page, true);
    await page.locator('[data-sekme]', { hasText: 'Ayarlar' }).click();
    await page.locator('#ayarAd').fill('Yeni ad');
    await page.locator('#ayarSure').fill('12');
    await page.locator('#ayarSure').press('Tab');
    await page.getByRole('button', { name: 'Kiosk ekranına dön' }).click();
    await page.clock.runFor(1000);
  }

  for (const ad of ['urunler', 'fiyat-ayar', 'fiyat-istatistik']) {
    for (const [cesit, secenek, ileti] of cesitler(ad)) {
      it(`${ad}, ${cesit}: a message, and no action writes over it`, async () => {
        const belgeler = { urunler: [GECERLI], ...secenek, ham: { ...GECERLI_METIN, ...secenek.ham } };
        const { page, host } = await kioskAc(browser, belgeler);
        const once = host.store.get(ad);

        if (ad === 'urunler') {
          await okut(page, GECERLI.barkod);
          assert.equal(await gorunum(page), 'yok');
          assert.equal(await metin(page, '#yokBaslik'), 'Fiyat bilgisi şu an gösterilemiyor');
        } else {
          await okut(page, GECERLI.barkod);
          assert.equal(await metin(page, '#urunAd'), 'Ayçiçek yağı', 'the kiosk keeps working');
        }
        await herEylem(page);
        await yonetimeGir(page);
        const uyari = page.locator(`#belgeUyarilari .uyari[data-belge="${ad}"]`);
        assert.equal(await uyari.isVisible(), true);
        assert.ok((await uyari.textContent()).includes(ileti), await uyari.textContent());
        assert.equal(await page.locator('#belgeUyarilari .uyari').count(), 1);

        const toastlar = (await bildirimler(page)).filter((b) => b.tur === 'h').map((b) => b.metin);
        if (ad === 'urunler') {
          await bekleKadar(async () => (await bildirimler(page)).filter((b) => b.tur === 'h').length === 2);
          assert.equal(await metin(page, '#listeBaslik'), 'Ürün listesi · okunamadı');
          // the import is refused after its read; without a list the quick fix finds no product
          assert.deepEqual((await bildirimler(page)).filter((b) => b.tur === 'h').map((b) => b.metin).sort(),
            ['Ürün listesi okunamadığı için kaydedilmedi.', 'Ürün ve fiyat seçin.']);
          assert.deepEqual(JSON.parse(host.store.get('fiyat-istatistik')), { o: {}, y: {} }, 'other documents are written');
        }
        if (ad === 'fiyat-istatistik') assert.deepEqual(toastlar, ['İstatistik dosyası okunamadığı için sıfırlanmadı.']);
        assert.deepEqual(yazimlar(host, ad), []);
        assert.equal(host.store.get(ad), once);
        assert.deepEqual(host.pageErrors, []);
        await page.context().close();
      });
    }
  }

  it('a list read well again at the next minute is used and written normally', async () => {
    const { page, host } = await kioskAc(browser, { ham: { urunler: YABANCI.urunler } });
    host.store.set('urunler', JSON.stringify([GECERLI]));
    await page.clock.runFor(60000);
    await bekleKadar(() => host.calls.filter((c) => (c.method === 'kvVeri' || c.method === 'kvVeriSurumlu') && c.params[0] === 'urunler').length >= 2);
    await okut(page, GECERLI.barkod);
    assert.equal(await metin(page, '#urunAd'), 'Ayçiçek yağı');
    await yonetimeGir(page);
    assert.equal(await page.locator('#belgeUyarilari .uyari').count(), 0);
    await page.locator('#aktarMetin').fill('Barkod;Ürün adı;Fiyat\n8690000000099;Yeni;5');
    await page.getByRole('button', { name: 'Aktar' }).click();
    await bekleKadar(() => yazimlar(host, 'urunler').length === 1);
    assert.deepEqual(JSON.parse(host.store.get('urunler')).map((u) => u.ad), ['Ayçiçek yağı', 'Yeni']);
    await page.context().close();
  });

  it('a missing list starts empty and is written normally', async () => {
    const { page, host } = await kioskAc(browser, { ham: { urunler: null } });
    await yonetimeGir(page);
    assert.equal(await metin(page, '#listeBaslik'), 'Ürün listesi · 0 ürün');
    assert.equal(await page.locator('#belgeUyarilari .uyari').count(), 0);
    await page.locator('#aktarMetin').fill('Barkod;Ürün adı;Fiyat\n8690000000099;Yeni;5');
    await page.getByRole('button', { name: 'Aktar' }).click();
    await bekleKadar(() => yazimlar(host, 'urunler').length === 1);
    assert.deepEqual(JSON.parse(host.store.get('urunler')).map((u) => u.ad), ['Yeni']);
    await page.context().close();
  });
});
