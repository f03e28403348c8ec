// The label page and another program (the kiosk) on one product list: neither loses the other's
// changes, and each sees them within about a second.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { soruyuCevapla, startBrowser } from '../harness/index.mjs';
import { peltaAc, sonBildirim, urun } from './yardimci.mjs';

// What the other program saved: the list as it is in the store, changed by `degistir`.
function baskasiKaydeder(host, degistir) {
  const liste = JSON.parse(host.store.get('urunler'));
  host.store.set('urunler', JSON.stringify(degistir(liste)));
}

const adlar = (liste) => liste.map((u) => u.ad);
const diskteki = (host) => JSON.parse(host.store.get('urunler'));

// Waits until the stored list, as `ozet` gives it, is the expected one (a write the store refused
// is merged and made again), then asserts it.
async function diskteOlur(host, ozet, beklenen) {
  const sinir = Date.now() + 10000;
  while (JSON.stringify(ozet(diskteki(host))) !== JSON.stringify(beklenen) && Date.now() < sinir) {
    await new Promise((r) => setTimeout(r, 25));
  }
  assert.deepEqual(ozet(diskteki(host)), beklenen);
}

describe('label page: one list shared with another program', () => {
  let browser;
  before(async () => {
    browser = await startBrowser();
  });
  after(() => browser.close());

  it('a product saved here right after the other program added one: both stay, on disk and on screen', async () => {
    const { page, host, context } = await peltaAc(browser, { urunler: [urun({ ad: 'Çay' }), urun({ ad: 'Şeker' })] });
    baskasiKaydeder(host, (liste) => [...liste, urun({ ad: 'Kioskta eklenen', barkod: '8690000000017' })]);
    await page.click('#btnYeni');
    await page.fill('#uAd', 'Peynir');
    await page.fill('#uFiyat', '25');
    await page.click('#uKaydet');
    await diskteOlur(host, adlar, ['Peynir', 'Çay', 'Şeker', 'Kioskta eklenen']);
    await page.waitForFunction(() => document.querySelectorAll('#liste tr[data-id]').length === 4);
    await context.close();
  });

  it('shows a change saved elsewhere within a second, keeping the search, the selection and an open dialog', async () => {
    const cay = urun({ ad: 'Çay', fiyat: 10 });
    const { page, host, context } = await peltaAc(browser, { urunler: [cay, urun({ ad: 'Çay bardağı' }), urun({ ad: 'Şeker' })] });
    await page.fill('#ara', 'çay');
    await page.click('#liste tr:nth-child(2) .sec');
    await page.click('#liste tr:first-child .duzenle');
    await page.fill('#uAd', 'Siyah çay');
    const once = Date.now();
    baskasiKaydeder(host, (liste) => liste.map((u) => (u.id === cay.id ? { ...u, fiyat: 12.5, fiyatTarih: 5 } : u)));
    await page.waitForFunction(() => document.querySelector('#liste tr:first-child').textContent.includes('₺12,50'), null, { timeout: 5000 });
    assert.ok(Date.now() - once < 2500, 'seen after ' + (Date.now() - once) + ' ms');
    assert.equal(await page.inputValue('#ara'), 'çay');
    assert.equal(await page.isHidden('#dlgUrun'), false);
    assert.equal(await page.inputValue('#uAd'), 'Siyah çay');
    assert.equal(await page.isChecked('#liste tr:nth-child(2) .sec'), true);
    assert.equal(await page.$$eval('#liste tr[data-id]', (r) => r.length), 2);

    // the dialog saves its product as it is now: the other program's price, this page's name
    await page.fill('#uFiyat', '12,50');
    await page.click('#uKaydet');
    await diskteOlur(host, (l) => l.map((u) => [u.ad, u.fiyat]), [['Siyah çay', 12.5], ['Çay bardağı', 10], ['Şeker', 10]]);
    await context.close();
  });

  it('a product changed on both sides keeps the later change and says which product it was', async () => {
    const cay = urun({ ad: 'Çay', fiyat: 10 });
    const { page, host, context } = await peltaAc(browser, { clock: true, urunler: [cay, urun({ ad: 'Şeker' })] });
    await page.click('#liste tr:first-child .duzenle');
    await page.fill('#uFiyat', '11');
    // saved elsewhere later than this page's change will be
    const sonra = Date.now() + 3600000;
    baskasiKaydeder(host, (liste) => liste.map((u) => (u.id === cay.id ? { ...u, fiyat: 14, fiyatTarih: sonra, guncellendi: sonra } : u)));
    await page.click('#uKaydet');
    await page.clock.runFor(400);
    await page.waitForFunction(() => [...document.querySelectorAll('#bildirim .bld')].some((b) => b.textContent.includes('başka bir programda')));
    assert.deepEqual(await sonBildirim(page), { metin: '"Çay" başka bir programda da değiştirildi; oradaki daha yeni değişiklik kaldı.', tur: 'h' });
    await diskteOlur(host, (l) => l.map((u) => [u.ad, u.fiyat]), [['Çay', 14], ['Şeker', 10]]);
    assert.equal(await page.textContent('#liste tr:first-child .sag b'), '₺14,00');
    await context.close();
  });

  it('a product deleted here and changed elsewhere, before this page saw the change, stays, changed', async () => {
    const cay = urun({ ad: 'Çay', fiyat: 10 });
    const { page, host, context } = await peltaAc(browser, { clock: true, urunler: [cay, urun({ ad: 'Şeker' })] });
    baskasiKaydeder(host, (liste) => liste.map((u) => (u.id === cay.id ? { ...u, fiyat: 9 } : u)));
    await page.click('#liste tr:first-child .duzenle');
    await page.click('#uSil');
    await soruyuCevapla(page, true);
    await page.clock.runFor(400);
    await diskteOlur(host, (l) => l.map((u) => [u.ad, u.fiyat]), [['Şeker', 10], ['Çay', 9]]);
    await context.close();
  });
});
