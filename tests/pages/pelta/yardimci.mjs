// Shared steps of the label page tests: opening the page on a stored list and reading back what it saved.

import { openPage } from '../harness/index.mjs';
import { writesOf } from '../harness/store-functions.mjs';

let sira = 0;

// A product record as the page stores it; `alanlar` overrides any field.
export function urun(alanlar = {}) {
  sira++;
  return {
    id: 'u' + sira, barkod: '', ad: 'Ürün ' + sira, fiyat: 10, eski: 0, birim: 'adet', miktar: 0,
    mensei: '', raf: '', kategori: '', adet: 1, eklendi: 1, fiyatTarih: 1, basildi: 2, ...alanlar,
  };
}

// Opens the label page on the given products and settings and waits until the list is drawn.
export async function peltaAc(browser, { urunler, ayar, ...secenekler } = {}) {
  const store = { ...(secenekler.store || {}) };
  if (urunler) store.urunler = JSON.stringify(urunler);
  if (ayar) store['etiket-ayar'] = JSON.stringify(ayar);
  const acilan = await openPage(browser, 'pelta', { ...secenekler, store });
  await acilan.page.waitForSelector('body[data-hazir]');
  return acilan;
}

function yazimSayisi(host, ad) {
  return writesOf(host, ad).length;
}

// Runs `eylem` and returns the document the page then writes under `ad` (delayed writes included).
// With `kosul`, waits for a write after `eylem` whose document meets it: typing writes once the
// typing pauses, so a slow machine may store part of a text before the whole of it.
export async function yazilani(host, ad, eylem, kosul = () => true) {
  const once = yazimSayisi(host, ad);
  await eylem();
  const sinir = Date.now() + 20000;
  for (;;) {
    const yeni = writesOf(host, ad).slice(once).map((y) => JSON.parse(y));
    const uyan = yeni.findLast(kosul);
    if (uyan) return uyan;
    if (Date.now() > sinir) throw new Error('no write of ' + ad + (yeni.length ? ': ' + JSON.stringify(yeni.at(-1)) : ''));
    await new Promise((r) => setTimeout(r, 25));
  }
}

// The host answers calls in the order the page made them: once this round trip is back, every call
// made before it has been answered and the page has run what followed.
export function hostSettled(page) {
  return page.evaluate(() => kvSurum());
}

// The texts of the drawn table rows' product cells.
export function satirAdlari(page) {
  return page.$$eval('#liste tr[data-id] .ad-metin', (adlar) => adlar.map((a) => a.textContent));
}

// The last toast's text and kind.
export async function sonBildirim(page) {
  await page.waitForSelector('#bildirim .bld');
  return page.$eval('#bildirim .bld:last-child', (b) => ({ metin: b.textContent, tur: b.className.replace('bld', '').trim() }));
}
