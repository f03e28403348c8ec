// Shared steps of the print screen tests: opening the print screen and reading back the composed pages.

import { peltaAc, urun as peltaUrunu } from '../pelta/yardimci.mjs';

// A product record whose label lacks no required item (a piece, with an origin); `alanlar` overrides any field.
export function urun(alanlar = {}) {
  return peltaUrunu({ mensei: 'Türkiye', ...alanlar });
}

// The browser's print call, replaced by a recorder that notes what the print container held at that moment.
async function baskiKaydedici(page) {
  await page.addInitScript(() => {
    window.baskilar = [];
    window.print = () => {
      window.baskilar.push({
        sayfa: document.querySelectorAll('#baski .sayfa').length,
        kural: document.getElementById('ySayfaKurali')?.textContent ?? null,
      });
    };
  });
}

// Opens the label page on the given products and settings and shows the print screen.
export async function yazdirmaAc(browser, secenekler = {}) {
  const acilan = await peltaAc(browser, { ...secenekler, beforeLoad: baskiKaydedici });
  await acilan.page.click('.gir[data-ekran="yazdir"]');
  return acilan;
}

export async function kaynakSec(page, kaynak) {
  await page.check('#yKaynak-' + kaynak);
}

// Scrolls every page of the preview into view in turn, so that the preview fills them all.
export async function onizlemeyiDoldur(page) {
  for (;;) {
    const kalan = await page.$('#yOnizleme .bos-sayfa');
    if (!kalan) return;
    await kalan.scrollIntoViewIfNeeded();
    await page.waitForFunction((s) => !s.classList.contains('bos-sayfa'), kalan);
  }
}

// Pages of a composition: for each page its size and its cells (position and size in mm, the label's name).
export function sayfaDokumu(page, kap = '#yOnizleme') {
  return page.$$eval(`${kap} .sayfa`, (sayfalar) =>
    sayfalar.map((s) => ({
      boyut: [s.style.width, s.style.height],
      hucreler: [...s.querySelectorAll('.hucre')].map((h) => ({
        yer: [parseFloat(h.style.left), parseFloat(h.style.top)],
        boyut: [h.style.width, h.style.height],
        ad: h.querySelector('.et-ad').textContent,
      })),
    })),
  );
}

export function ozet(page) {
  return page.textContent('#yOzet');
}
