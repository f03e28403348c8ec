import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { soruyuCevapla, startBrowser } from '../harness/index.mjs';
import { writesOf } from '../harness/store-functions.mjs';
import { peltaAc, sonBildirim, urun, yazilani } from './yardimci.mjs';

describe('label page: product dialog', () => {
  let browser;
  before(async () => {
    browser = await startBrowser();
  });
  after(() => browser.close());

  async function yeniUrunKaydet(page, host, alanlar) {
    await page.click('#btnYeni');
    for (const [id, deger] of Object.entries(alanlar)) {
      if (id === 'uBirim') await page.selectOption('#uBirim', deger);
      else await page.fill('#' + id, deger);
    }
    const ipucu = await page.textContent('#uIpucu');
    const liste = await yazilani(host, 'urunler', () => page.click('#uKaydet'));
    return { ipucu, liste };
  }

  it('saves a new product at the front, selected, with its check digit and the default origin', async () => {
    const { page, host, context } = await peltaAc(browser, { urunler: [urun({ ad: 'Eski' })], ayar: { mensei: 'Türkiye' } });
    await page.click('#btnYeni');
    await page.waitForFunction(() => document.activeElement.id === 'uBarkod');
    assert.equal(await page.inputValue('#uMensei'), 'Türkiye');
    assert.equal(await page.isHidden('#uSil'), true);
    await page.keyboard.press('Escape');
    const once = Date.now();
    const { ipucu, liste } = await yeniUrunKaydet(page, host, {
      uBarkod: ' 4006381 33393 ', uAd: '  Peynir  ', uFiyat: '25', uMiktar: '500', uBirim: 'g', uKategori: ' Süt ürünleri ',
    });
    assert.equal(ipucu, 'EAN13 barkod geçerli (kontrol hanesiyle: 4006381333931) · Birim fiyat: ₺50,00 / kg');
    const u = liste[0];
    assert.deepEqual(
      { barkod: u.barkod, ad: u.ad, fiyat: u.fiyat, eski: u.eski, miktar: u.miktar, birim: u.birim, mensei: u.mensei, kategori: u.kategori, adet: u.adet },
      { barkod: '4006381333931', ad: 'Peynir', fiyat: 25, eski: 0, miktar: 500, birim: 'g', mensei: 'Türkiye', kategori: 'Süt ürünleri', adet: 1 });
    assert.ok(u.eklendi >= once && u.fiyatTarih === u.eklendi && !u.basildi);
    assert.equal(liste[1].ad, 'Eski');
    assert.deepEqual(await sonBildirim(page), { metin: 'Ürün eklendi ve yazdırma için seçildi.', tur: 'ok' });
    assert.equal(await page.isChecked('#liste tr:first-child .sec'), true);
    assert.equal(await page.textContent('#saySecili'), '1');
    assert.equal(await page.isHidden('#dlgUrun'), true);
    await context.close();
  });

  it('keys typed right after a dialog opens land in its first field, and no timer moves the focus later', async () => {
    // the page's clock stands still: a focus left to a timer never comes
    const { page, context } = await peltaAc(browser, { clock: true, urunler: [urun({ ad: 'Çay' })] });
    await page.keyboard.press('Control+n');
    await page.keyboard.type('8690000000017');
    await page.click('#uAd');
    await page.keyboard.type('Su');
    await page.clock.runFor(1000);
    await page.keyboard.type(' 1 lt');
    assert.deepEqual(await page.evaluate(() => ['uBarkod', 'uAd', 'ara'].map((id) => document.getElementById(id).value)),
      ['8690000000017', 'Su 1 lt', '']);
    await page.keyboard.press('Escape');
    assert.equal(await page.evaluate(() => document.activeElement === document.body), true, 'a closed dialog keeps no focus');

    await page.dblclick('#liste tr:first-child td.ad');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'uFiyat');
    await page.keyboard.press('Escape');
    await page.click('#btnIceAktar');
    await page.keyboard.type('Barkod;Ürün adı;Fiyat');
    assert.equal(await page.inputValue('#iMetin'), 'Barkod;Ürün adı;Fiyat');
    await context.close();
  });

  it('reads barcodes the way the hint says: Code 128 fallback kept as typed, unreadable ones flagged', async () => {
    const { page, host, context } = await peltaAc(browser);
    const durumlar = [
      ['4006381333932', 'Code128 barkod', '4006381333932', false],
      ['9638507', 'EAN8 barkod geçerli (kontrol hanesiyle: 96385074)', '96385074', false],
      ['40170725', 'EAN8 barkod geçerli', '40170725', false],
      ['ŞEKER-1', 'Barkod okunamadı', 'ŞEKER-1', true],
      ['', '', '', true],
    ];
    for (const [yazilan, ipucuBeklenen, kayitli, isaretli] of durumlar) {
      const { ipucu, liste } = await yeniUrunKaydet(page, host, { uBarkod: yazilan, uAd: 'Ürün ' + yazilan, uFiyat: '1' });
      assert.equal(ipucu, ipucuBeklenen, yazilan);
      assert.equal(liste[0].barkod, kayitli, yazilan);
      const hucre = await page.textContent('#liste tr:first-child td:nth-child(2)');
      assert.equal(hucre, kayitli ? kayitli + (isaretli ? ' !' : '') : '—', yazilan);
    }
    await context.close();
  });

  it('refuses a missing name or price and a barcode another product has, keeping what was typed', async () => {
    const { page, host, context } = await peltaAc(browser, {
      urunler: [urun({ ad: 'Çay', barkod: '4006381333931' }), urun({ ad: 'Kahve', barkod: '96385074' })],
    });
    const redler = [
      [{ uAd: '   ', uFiyat: '5' }, 'Ürün adı ve fiyat zorunlu.'],
      [{ uAd: 'Su', uFiyat: '0' }, 'Ürün adı ve fiyat zorunlu.'],
      [{ uAd: 'Su', uFiyat: '-2' }, 'Ürün adı ve fiyat zorunlu.'],
      [{ uAd: 'Su', uFiyat: '5', uBarkod: '400638133393' }, 'Bu barkod zaten kayıtlı: Çay'],
    ];
    for (const [alanlar, mesaj] of redler) {
      await page.click('#btnYeni');
      for (const [id, deger] of Object.entries(alanlar)) await page.fill('#' + id, deger);
      await page.click('#uKaydet');
      assert.deepEqual(await sonBildirim(page), { metin: mesaj, tur: 'h' });
      assert.equal(await page.isVisible('#dlgUrun'), true);
      assert.equal(await page.inputValue('#uAd'), alanlar.uAd);
      await page.click('#dlgUrun .kutu-ayak [data-kapat]');
      await page.evaluate(() => document.getElementById('bildirim').replaceChildren());
    }
    await page.click('#liste tr:nth-child(2) .duzenle');
    await page.fill('#uAd', 'Türk kahvesi');
    const liste = await yazilani(host, 'urunler', () => page.click('#uKaydet'));
    assert.deepEqual(liste.map((u) => [u.ad, u.barkod]), [['Çay', '4006381333931'], ['Türk kahvesi', '96385074']]);
    assert.equal(writesOf(host, 'urunler').length, 1);
    await context.close();
  });

  it('marks a printed product changed only when its price or old price changes', async () => {
    const basili = { fiyat: 2345.6, eski: 0, fiyatTarih: 100, basildi: 200, birim: undefined, miktar: 0 };
    const { page, host, context } = await peltaAc(browser, { urunler: [urun({ ad: 'Basılı', ...basili })] });
    await page.dblclick('#liste tr:first-child td.ad');
    await page.waitForFunction(() => document.activeElement.id === 'uFiyat');
    assert.equal(await page.textContent('#uBaslik'), 'Ürünü düzenle');
    assert.deepEqual(await page.$$eval('#uFiyat, #uEski, #uMiktar, #uBirim', (a) => a.map((x) => x.value)), ['2.345,60', '', '', 'adet']);
    let liste = await yazilani(host, 'urunler', async () => {
      await page.fill('#uAd', 'Yeni adıyla');
      await page.press('#uAd', 'Enter');
    });
    assert.equal(liste[0].fiyatTarih, 100);
    assert.equal(await page.textContent('#sayDegisen'), '0');
    assert.deepEqual(await sonBildirim(page), { metin: 'Ürün güncellendi.', tur: 'ok' });
    for (const [id, deger] of [['uEski', '3000'], ['uFiyat', '2.000,00']]) {
      await page.click('#liste tr:first-child .duzenle');
      liste = await yazilani(host, 'urunler', async () => {
        await page.fill('#' + id, deger);
        await page.press('#uFiyat', 'Enter');
      });
      assert.ok(liste[0].fiyatTarih > 200, id);
      await page.evaluate(() => { urunler[0].basildi = Date.now() + 1; ciz(); });
    }
    assert.deepEqual([liste[0].fiyat, liste[0].eski], [2000, 3000]);
    await context.close();
  });

  it('"Sil" asks with the product name and removes it from the list and the selection', async () => {
    const { page, host, context } = await peltaAc(browser, { urunler: [urun({ ad: 'Kalan' }), urun({ ad: 'Giden' })] });
    const sorular = [];
    await page.check('#hepsiSec');
    await page.click('#liste tr:nth-child(2) .duzenle');
    await page.click('#uSil');
    sorular.push(await soruyuCevapla(page, false));
    assert.equal(await page.isVisible('#dlgUrun'), true, 'no keeps the product and its dialog');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'uSil');
    const liste = await yazilani(host, 'urunler', async () => {
      await page.click('#uSil');
      sorular.push(await soruyuCevapla(page, true));
    });
    assert.deepEqual(sorular, ['“Giden” silinsin mi?', '“Giden” silinsin mi?']);
    assert.deepEqual(liste.map((u) => u.ad), ['Kalan']);
    assert.equal(await page.textContent('#saySecili'), '1');
    assert.equal(await page.isHidden('#dlgUrun'), true);
    await context.close();
  });
});
