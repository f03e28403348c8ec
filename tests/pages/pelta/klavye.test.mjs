// The label page with the keyboard alone: every task of the page reached and done with keys, the focus
// drawn and in sight after every key, dialogs keeping it inside and giving it back to what opened them,
// a form's error tied to its fields and every outcome read out by a live region as well as the toast.

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser } from '../harness/index.mjs';
import { bas, tabIle } from '../harness/klavye.mjs';
import { hostSettled, peltaAc, sonBildirim, urun, yazilani } from './yardimci.mjs';

const odaktaki = (page) => page.evaluate(() => {
  const el = document.activeElement;
  const satir = el.closest('tr[data-id]');
  return satir ? el.className.split(' ').at(-1) + ' of ' + satir.querySelector('.ad-metin').textContent : el.id || el.tagName;
});

// The product dialog's fields marked invalid, each described by the message shown under them.
const hatalilar = (page) => page.evaluate(() => ({
  odak: document.activeElement.id,
  hatali: [...document.querySelectorAll('#dlgUrun [aria-invalid="true"]')].map((alan) => alan.id),
  hata: [...new Set([...document.querySelectorAll('#dlgUrun [aria-invalid="true"]')]
    .map((alan) => document.getElementById(alan.getAttribute('aria-describedby')).textContent))].join(' | '),
}));

// Print calls recorded instead of the browser's print dialog.
const baskiKaydedici = (page) => page.addInitScript(() => {
  window.baskilar = 0;
  window.print = () => { window.baskilar++; };
});

describe('label page by keyboard alone', () => {
  let browser;
  before(async () => {
    browser = await startBrowser();
  });
  after(() => browser.close());

  it('adds and edits a product, imports a CSV, changes prices in bulk, prints and changes a setting', async () => {
    const urunler = [urun({ barkod: '8690504012345', ad: 'Ayçiçek yağı', fiyat: 90, basildi: 5, fiyatTarih: 1 })];
    const { page, host, context } = await peltaAc(browser, { urunler, beforeLoad: baskiKaydedici });

    // add: Ctrl+N opens the dialog on its first field, Enter in the price saves
    let liste = await yazilani(host, 'urunler', async () => {
      await bas(page, 'Control+n');
      assert.equal(await odaktaki(page), 'uBarkod');
      await page.keyboard.type('4006381333931');
      await tabIle(page, '#uAd');
      // Enter with the name and price empty: the message is tied to both fields, the first has the focus
      await bas(page, 'Enter');
      assert.deepEqual(await hatalilar(page), { odak: 'uAd', hatali: ['uAd', 'uFiyat'], hata: 'Ürün adı ve fiyat zorunlu.' });
      assert.equal(await page.textContent('#duyuruAcil'), 'Ürün adı ve fiyat zorunlu.');
      await page.keyboard.type('Beyaz peynir');
      assert.deepEqual((await hatalilar(page)).hatali, ['uFiyat']);
      await bas(page, 'Tab');
      await page.keyboard.type('145');
      await bas(page, 'Enter');
    });
    assert.deepEqual(liste.map((u) => [u.ad, u.fiyat]), [['Beyaz peynir', 145], ['Ayçiçek yağı', 90]]);
    assert.equal(await page.textContent('#duyuru'), 'Ürün eklendi ve yazdırma için seçildi.');
    assert.equal(await page.isHidden('#dlgUrun'), true);

    // edit: the search with /, then Tab to the row's button; the focus comes back to it after saving
    await bas(page, '/');
    await page.keyboard.type('ayçiçek');
    await page.waitForFunction(() => document.querySelectorAll('#liste tr[data-id]').length === 1);
    await tabIle(page, '#liste .duzenle');
    await bas(page, 'Enter');
    assert.equal(await odaktaki(page), 'uFiyat');
    liste = await yazilani(host, 'urunler', async () => {
      await bas(page, 'Control+a');
      await page.keyboard.type('95,50');
      await tabIle(page, '#uKaydet');
      await bas(page, 'Enter');
    });
    assert.equal(liste[1].fiyat, 95.5);
    assert.equal(await odaktaki(page), 'duzenle of Ayçiçek yağı');

    // Escape closes a dialog and gives the focus back too
    await bas(page, 'Enter');
    await bas(page, 'Escape');
    assert.equal(await page.isHidden('#dlgUrun'), true);
    assert.equal(await odaktaki(page), 'duzenle of Ayçiçek yağı');

    // import: the text typed in, Tab round to Aktar
    await tabIle(page, '#ara', { geri: true });
    await bas(page, 'Control+a');
    await bas(page, 'Backspace');
    await tabIle(page, '#btnIceAktar', { geri: true });
    await bas(page, 'Enter');
    assert.equal(await odaktaki(page), 'iMetin');
    await page.keyboard.type('Barkod;Ürün adı;Fiyat\n8690000000019;Zeytinyağı;399,90\n;Simit;10');
    liste = await yazilani(host, 'urunler', async () => {
      await tabIle(page, '#iAktar');
      await bas(page, 'Enter');
    });
    assert.equal(liste.length, 4);
    assert.equal((await sonBildirim(page)).metin, '2 ürün eklendi, 0 ürünün fiyatı güncellendi.');
    assert.equal(await page.textContent('#duyuru'), '2 ürün eklendi, 0 ürünün fiyatı güncellendi.');
    assert.equal(await odaktaki(page), 'btnIceAktar');

    // bulk price: two rows ticked with Space, the dialog's controls, Tab kept inside the dialog
    await page.waitForFunction(() => document.querySelectorAll('#liste tr[data-id]').length === 4);
    for (const ad of ['Simit', 'Zeytinyağı']) {
      await tabIle(page, `#liste tr[data-id]:has(.ad-metin[title="${ad}"]) .sec`);
      await bas(page, 'Space');
    }
    await tabIle(page, '#btnToplu', { geri: true });
    await bas(page, 'Enter');
    assert.equal(await odaktaki(page), 'tTur');
    await bas(page, 'ArrowDown'); // Yüzde indir (%)
    await bas(page, 'Tab');
    await bas(page, 'Control+a');
    await page.keyboard.type('10');
    const dialogda = [];
    for (let i = 0; i < 6; i++) dialogda.push((await bas(page, 'Tab')).ad);
    assert.ok(dialogda.every((ad) => ['#tTur', '#tDeger', '#tUygula', 'button.dugme', 'button.dugme.kucuk'].includes(ad)), dialogda.join(' '));
    liste = await yazilani(host, 'urunler', async () => {
      await tabIle(page, '#tUygula');
      await bas(page, 'Enter');
    });
    assert.deepEqual(liste.filter((u) => ['Simit', 'Zeytinyağı'].includes(u.ad)).map((u) => u.fiyat).sort(), [359.91, 9]);
    assert.equal(await odaktaki(page), 'btnToplu');

    // print: Ctrl+P shows the print screen, the source chosen with arrows, Ctrl+P prints
    await bas(page, 'Control+p');
    assert.equal(await page.isVisible('#ekran-yazdir'), true);
    await tabIle(page, 'input[name="yKaynak"]');
    await bas(page, 'ArrowRight');
    await bas(page, 'ArrowRight');
    await bas(page, 'ArrowRight');
    assert.equal(await page.evaluate(() => document.querySelector('input[name="yKaynak"]:checked').value), 'hepsi');
    await bas(page, 'Control+p');
    // labels that lack a required item print after "Yine de yazdır", which then has the focus
    if (await odaktaki(page) === 'btnYineDeYazdir') await bas(page, 'Enter');
    await page.waitForFunction(() => window.baskilar === 1);
    assert.equal((await sonBildirim(page)).metin, '4 etiket yazdırmaya gönderildi.');
    assert.equal(await page.textContent('#duyuru'), '4 etiket yazdırmaya gönderildi.');

    // a setting: the navigation's button, then the store's name
    await tabIle(page, '.gir[data-ekran="ayarlar"]', { geri: true });
    await bas(page, 'Enter');
    const ayar = await yazilani(host, 'etiket-ayar', async () => {
      await tabIle(page, '#ayMagaza');
      await page.keyboard.type('Yıldız Market');
    }, (a) => a.magaza === 'Yıldız Market');
    assert.equal(ayar.magaza, 'Yıldız Market');
    await hostSettled(page);
    assert.deepEqual(host.pageErrors, []);
    await context.close();
  });
});
