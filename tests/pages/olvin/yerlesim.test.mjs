// Kiosk layout: every item of the result card and of a product slide lies whole inside its card,
// for the widest prices, old prices, badges and unit prices, on the kiosk's screen sizes.

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser } from '../harness/index.mjs';
import { kioskAc, okut, urun } from './kiosk.mjs';

const BOYUTLAR = [[1024, 768], [1280, 800], [1366, 768], [1920, 1080], [3840, 2160]];

// Every product per gram, so that the unit price is a thousand times the price: the widest there is.
const cesit = (i, fiyat, eski) => urun('86900000010' + String(i).padStart(2, '0'), 'Ayçiçek yağı 5 lt', fiyat, {
  eski, birim: 'g', miktar: 1, mensei: 'Türkiye', raf: 'A3', kategori: 'Yağ',
});
const NORMAL = cesit(0, 79.9, 99.9);
const URUNLER = [
  NORMAL,
  ...[[0.01, 0], [7.5, 0], [1249.9, 0], [24999.9, 0], [99999.99, 0]].map(([f, e], i) => cesit(10 + i, f, e)),
  ...[[1249.9, 1499.9], [24999.9, 29999.9], [99999.98, 99999.99], [0.01, 99999.99], [99999.99, 999999999.99]]
    .map(([f, e], i) => cesit(20 + i, f, e)),
];

// In the page: the rectangle of each shown element and of its text (glyphs may reach past a box),
// the rectangle of the card, and the largest font size of any other text on screen.
function olc([kartSecici, secicilerMetni, fiyatSecici]) {
  const kutu = (r) => ({ sol: r.left, ust: r.top, sag: r.right, alt: r.bottom });
  const kart = document.querySelector(kartSecici);
  kart.getAnimations({ subtree: true }).forEach((a) => a.finish());
  const ogeler = {};
  for (const secici of secicilerMetni.split(',')) {
    const el = document.querySelector(secici);
    if (!el || !el.getClientRects().length) continue;
    const aralik = document.createRange();
    aralik.selectNodeContents(el);
    ogeler[secici] = [kutu(el.getBoundingClientRect()), kutu(aralik.getBoundingClientRect())];
  }
  const fiyat = fiyatSecici && document.querySelector(fiyatSecici);
  let enBuyukDiger = 0;
  for (const el of document.querySelectorAll('body *')) {
    const yazili = [...el.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim());
    if (!yazili || !el.getClientRects().length || (fiyat && fiyat.contains(el))) continue;
    enBuyukDiger = Math.max(enBuyukDiger, parseFloat(getComputedStyle(el).fontSize));
  }
  return {
    kart: kutu(kart.getBoundingClientRect()),
    ekran: { sol: 0, ust: 0, sag: innerWidth, alt: innerHeight },
    ogeler,
    fiyatBoyu: fiyat ? parseFloat(getComputedStyle(fiyat).fontSize) : 0,
    enBuyukDiger,
    altta: document.getElementById('fiyatSatir').classList.contains('altta'),
  };
}

const icinde = (ic, dis) => ic.sol >= dis.sol - 0.5 && ic.ust >= dis.ust - 0.5 && ic.sag <= dis.sag + 0.5 && ic.alt <= dis.alt + 0.5;
const kesisir = (a, b) => a.sol < b.sag && b.sol < a.sag && a.ust < b.alt && b.ust < a.alt;

function denetle(olcum, ad) {
  const hatalar = [];
  if (!icinde(olcum.kart, olcum.ekran)) hatalar.push(`${ad}: card ${JSON.stringify(olcum.kart)} leaves the screen`);
  for (const [secici, [kutu, yazi]] of Object.entries(olcum.ogeler)) {
    for (const r of [kutu, yazi]) if (!icinde(r, olcum.kart)) hatalar.push(`${ad}: ${secici} ${JSON.stringify(r)} outside ${JSON.stringify(olcum.kart)}`);
  }
  return hatalar;
}

const KART_OGELERI = '#urunAd,#ciplar,#fiyat,#fiyat .tam,#fiyat .kurus,#rozet,#eskiFiyat,#birimFiyat';
const SLAYT_OGELERI = '#slaytEtiket,#slaytBaslik,#slaytSatir,#slaytSatir s,#slaytSatir b';

let browser;
before(async () => { browser = await startBrowser(); });
after(() => browser.close());

describe('result card and product slides', () => {
  for (const [width, height] of BOYUTLAR) {
    it(`keep every item whole inside the card at ${width} × ${height}`, async () => {
      const { page, host } = await kioskAc(browser, { urunler: URUNLER, ayar: { bos: 10, sl: 3, slaytlar: [] }, viewport: { width, height } });
      const hatalar = [];
      for (const u of URUNLER) {
        await okut(page, u.barkod);
        const ad = `${u.fiyat} / ${u.eski}`;
        const olcum = await page.evaluate(olc, ['#kart', KART_OGELERI, '#fiyat']);
        hatalar.push(...denetle(olcum, ad));
        // the price's line box holds its digits (a text's own box also holds the font's empty descent)
        const [fiyat, ...digerleri] = ['#fiyat', '#rozet', '#eskiFiyat', '#birimFiyat'].map((s) => olcum.ogeler[s]?.[0]).filter(Boolean);
        for (const diger of digerleri) {
          if (kesisir(fiyat, diger)) hatalar.push(`${ad}: the price overlaps ${JSON.stringify(diger)}`);
        }
        if (!(olcum.fiyatBoyu > olcum.enBuyukDiger)) hatalar.push(`${ad}: price ${olcum.fiyatBoyu}px is not the largest text (${olcum.enBuyukDiger}px)`);
        if (u === NORMAL && olcum.altta) hatalar.push('the normal case no longer keeps badge and old price beside the price');
      }

      const indirimli = URUNLER.filter((u) => u.eski > u.fiyat).length;
      await page.clock.runFor(10000 + 1000);
      for (let i = 0; i < indirimli; i++) {
        const ad = 'slide ' + (await page.locator('#slaytSatir').textContent());
        hatalar.push(...denetle(await page.evaluate(olc, ['#slayt', SLAYT_OGELERI, '']), ad));
        await page.clock.runFor(3000);
      }
      assert.deepEqual(hatalar, []);
      assert.deepEqual(host.pageErrors, []);
      await page.context().close();
    });
  }
});
