// Stored documents that cannot be read (half-written JSON, a host read error, another shape): the label
// page says what is wrong and where, and no action writes over them; a missing document is no error.

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser } from '../harness/index.mjs';
import { unreadableText, writesOf } from '../harness/store-functions.mjs';
import { yazdirmaAc } from '../pelta-yazdir/yardimci.mjs';
import { hostSettled, urun } from './yardimci.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(() => browser.close());

const LISTE = [urun({ ad: 'Çay', barkod: '4006381333931', basildi: 0 })];
const METIN = { urunler: JSON.stringify(LISTE), 'etiket-ayar': JSON.stringify({ magaza: 'Yıldız Market' }) };
const YABANCI = { urunler: '{"urunler":[]}', 'etiket-ayar': '[1, 2]' };

const cesitler = (ad) => [
  ['half-written JSON', { store: { [ad]: METIN[ad].slice(0, -3) } }, 'Belge okunamadı: ' + ad + '.json (içeriği geçerli JSON değil)'],
  ['a host read error', { unreadable: { [ad]: 'Permission denied' } }, unreadableText(ad, 'Permission denied')],
  ['another shape', { store: { [ad]: YABANCI[ad] } }, ad + '.json beklenen biçimde değil: '],
];

// Opens the label page (print screen first, with the print call recorded) on the stored documents and
// a clock that only the test moves; yazimlar(ad) gives what the page has written under a name once its
// delayed writes have run.
async function ac(secenekler, belgeler = METIN) {
  const acilan = await yazdirmaAc(browser, { clock: true, ...secenekler, store: { ...belgeler, ...secenekler.store } });
  acilan.yazimlar = async (ad) => {
    await acilan.page.clock.runFor(1000);
    await hostSettled(acilan.page);
    return writesOf(acilan.host, ad).map((metin) => JSON.parse(metin));
  };
  return acilan;
}

const hataBildirimleri = (page) => page.$$eval('#bildirim .bld.h', (b) => b.map((x) => x.textContent));

async function uyariMetni(page, ad) {
  assert.equal(await page.locator('#belgeUyarilari .uyari').count(), 1);
  return page.textContent(`#belgeUyarilari .uyari[data-belge="${ad}"]`);
}

describe('label page: a product list that cannot be read', () => {
  for (const [cesit, secenek, ileti] of cesitler('urunler')) {
    it(`${cesit}: a message naming the file, and no action writes over it`, async () => {
      const { page, host, context, yazimlar } = await ac(secenek);
      const once = host.store.get('urunler');
      const uyari = await uyariMetni(page, 'urunler');
      assert.ok(uyari.startsWith('Ürün listesi okunamadı' + ileti), uyari);
      assert.match(uyari, /PELTA bu dosyanın üzerine yazmaz/);

      // the list is empty, so deleting, bulk pricing and print marking have nothing to work on
      await page.check('#yKaynak-hepsi');
      await page.keyboard.press('Control+P');
      await page.click('.gir[data-ekran="urunler"]');
      await page.keyboard.press('Control+n');
      await page.click('#btnIceAktar');
      await page.click('#btnDisaAktar');
      await page.keyboard.press('Delete');
      assert.equal(await page.isDisabled('#btnToplu'), true);
      await page.click('.gir[data-ekran="ayarlar"]');
      await page.click('#btnYedek');
      await page.click('#btnHepsiniSil');
      await page.fill('#ayMagaza', 'Yeni Market');

      assert.deepEqual(await hataBildirimleri(page), ['Basılacak etiket yok.',
        ...Array(4).fill('Ürün listesi okunamadığı için bu işlem yapılamaz.')]);
      assert.equal(await page.locator('.perde:not([hidden])').count(), 0, 'no dialog opens for a change');
      assert.deepEqual(await yazimlar('urunler'), []);
      assert.equal(host.store.get('urunler'), once);
      assert.deepEqual(host.exports, []);
      assert.equal((await yazimlar('etiket-ayar')).at(-1).magaza, 'Yeni Market', 'the settings are saved as ever');
      assert.deepEqual(host.pageErrors, []);
      await context.close();
    });
  }
});

describe('label page: settings that cannot be read', () => {
  for (const [cesit, secenek, ileti] of cesitler('etiket-ayar')) {
    it(`${cesit}: a message, the defaults, and no change writes over them`, async () => {
      const { page, host, context, yazimlar } = await ac(secenek);
      const once = host.store.get('etiket-ayar');
      const uyari = await uyariMetni(page, 'etiket-ayar');
      assert.ok(uyari.startsWith('Etiket ayarları okunamadı' + ileti), uyari);
      assert.match(uyari, /Varsayılan ayarlar kullanılıyor/);

      await page.check('#yKaynak-hepsi');
      await page.selectOption('#ySablon', 't-58x40');
      await page.uncheck('#y-gBarkod');
      await page.keyboard.press('Control+P');
      await page.click('#btnYineDeYazdir'); // the default products lack items a shelf label needs
      await page.clock.runFor(100);
      assert.deepEqual(await page.evaluate(() => window.baskilar), [{ sayfa: 1, kural: '@page { size: 58mm 40mm; margin: 0; }' }]);
      await page.click('.gir[data-ekran="ayarlar"]');
      assert.equal(await page.inputValue('#ayMagaza'), '', 'the default store name');
      await page.fill('#ayMagaza', 'Yeni Market');

      assert.deepEqual(await yazimlar('etiket-ayar'), []);
      assert.equal(host.store.get('etiket-ayar'), once);
      const liste = (await yazimlar('urunler')).at(-1);
      assert.ok(liste[0].basildi > 0, 'the list is saved as ever');
      assert.deepEqual(host.pageErrors, []);
      await context.close();
    });
  }
});

describe('label page: documents not there yet', () => {
  it('start empty with the default settings, without a message, and are saved normally', async () => {
    const { page, context, yazimlar } = await ac({}, {});
    assert.equal(await page.isHidden('#belgeUyarilari'), true);
    await page.keyboard.press('Control+n');
    await page.keyboard.type('8690000000017');
    await page.fill('#uAd', 'Yeni');
    await page.fill('#uFiyat', '5');
    await page.press('#uFiyat', 'Enter');
    await page.click('.gir[data-ekran="ayarlar"]');
    await page.fill('#ayMagaza', 'Yeni Market');
    assert.deepEqual((await yazimlar('urunler')).at(-1).map((u) => [u.barkod, u.ad]), [['8690000000017', 'Yeni']]);
    assert.equal((await yazimlar('etiket-ayar')).at(-1).magaza, 'Yeni Market');
    await context.close();
  });
});
