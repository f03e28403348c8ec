// Prices from 5,00 to 99.999,99 ₺ on every template: in the print media's layout the price stays in its
// column at a readable size and no text touches a barcode (whose box holds its quiet zones), and in the
// printed PDF every barcode reads back with zbar.

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startBrowser } from '../harness/index.mjs';
import { baskiOturumu, pdfleriSil } from './pdf.mjs';
import { urun } from './yardimci.mjs';

const SABLONLAR = ['a4-3x8', 'a4-3x7', 'a4-4x10', 'a4-2x5', 'a4-raf', 't-58x40', 't-50x30', 't-40x30', 't-100x50'];
const YUKSEKLIK = { 'a4-3x8': 37.125, 'a4-3x7': 42.3, 'a4-4x10': 29.7, 'a4-2x5': 59.4, 'a4-raf': 29.7, 't-58x40': 40, 't-50x30': 30, 't-40x30': 30, 't-100x50': 50 };

// Two labels per price: one with an EAN-13 and a unit price, one discounted (ribbon, old price) with an
// EAN-8 or a Code 128; shelf code and origin fill the footer.
const FIYATLAR = [5, 24.9, 2345.5, 99999.99];
const EAN13 = ['8690504013358', '4006381333931', '8690000000012', '8691111111116'];
const DIGER = ['96385074', 'RAF-07', '40170725', '567890'];
const URUNLER = FIYATLAR.flatMap((fiyat, i) => [
  urun({ ad: 'Beyaz peynir tam yağlı ' + fiyat, fiyat, barkod: EAN13[i], birim: 'g', miktar: 500, raf: 'A' + i, mensei: 'Türkiye' }),
  urun({ ad: 'İndirimli ' + fiyat, fiyat, eski: Math.round(fiyat * 125) / 100, barkod: DIGER[i], raf: 'B' + i }),
]);
// An EAN-13 at the narrowest module a 203 dpi printer allows (3 dots) is wider than a 40 mm roll: those
// labels leave it off.
const sigmaz = (sablon, ad) => sablon === 't-40x30' && ad.startsWith('Beyaz peynir');
const ZBAR_ADI = (kod) => (/^\d{13}$/.test(kod) ? 'EAN-13:' : /^\d{8}$/.test(kod) ? 'EAN-8:' : 'CODE-128:') + kod;

let browser, klasor, oturum;
before(async () => {
  browser = await startBrowser();
  klasor = mkdtempSync(join(tmpdir(), 'pelta-fiyat-'));
  oturum = await baskiOturumu(browser, URUNLER, { magaza: 'Yıldız Market', gRaf: true, gMensei: true });
});
after(async () => {
  await oturum.kapat();
  await browser.close();
  rmSync(klasor, { recursive: true, force: true });
  pdfleriSil();
});

// The boxes of every label of the print container under print media, in mm from the label's corner:
// texts by the boxes of their glyphs (the font's full height, more than the ink), the name and the footer
// by their clipping boxes.
function etiketKutulari(page) {
  return page.evaluate(() => {
    const MM = 96 / 25.4;
    return [...document.querySelectorAll('#baski .et')].map((et) => {
      const koke = et.getBoundingClientRect();
      const kutu = (r) => ({ x1: (r.left - koke.left) / MM, y1: (r.top - koke.top) / MM, x2: (r.right - koke.left) / MM, y2: (r.bottom - koke.top) / MM });
      const oge = (secici) => et.querySelector(secici);
      const metin = (el) => {
        const aralik = document.createRange();
        aralik.selectNodeContents(el);
        return kutu(aralik.getBoundingClientRect());
      };
      const fiyat = oge('.et-fiyat');
      const kutular = { fiyat: metin(fiyat), ad: kutu(oge('.et-ad').getBoundingClientRect()) };
      for (const [ad, secici] of [['eski', '.et-eski'], ['birim', '.et-birim'], ['serit', '.et-serit']]) if (oge(secici)) kutular[ad] = metin(oge(secici));
      if (oge('.et-ayak')) kutular.ayak = kutu(oge('.et-ayak').getBoundingClientRect());
      if (oge('.bk')) kutular.barkod = kutu(oge('.bk').getBoundingClientRect());
      return {
        ad: oge('.et-ad').textContent,
        etiket: kutu(koke),
        kolon: kutu(fiyat.parentElement.getBoundingClientRect()),
        fiyatBoyu: parseFloat(getComputedStyle(fiyat).fontSize) / MM,
        kutular,
      };
    });
  });
}

const kesisir = (a, b) => a.x1 < b.x2 - 0.01 && b.x1 < a.x2 - 0.01 && a.y1 < b.y2 - 0.01 && b.y1 < a.y2 - 0.01;
const yazi = (k) => `[${[k.x1, k.y1, k.x2, k.y2].map((x) => x.toFixed(2)).join(', ')}]`;

function yerlesimiDenetle(sablon, etiketler) {
  const H = YUKSEKLIK[sablon];
  assert.equal(etiketler.length, URUNLER.length);
  for (const { ad, etiket, kolon, fiyatBoyu, kutular } of etiketler) {
    const ne = `${sablon}, ${ad}`;
    const { fiyat, barkod } = kutular;
    assert.ok(fiyat.x1 >= kolon.x1 - 0.01 && fiyat.x2 <= kolon.x2 + 0.01, `${ne}: price ${yazi(fiyat)} outside its column ${yazi(kolon)}`);
    assert.ok(fiyatBoyu >= 0.1 * H - 0.01, `${ne}: price ${fiyatBoyu.toFixed(2)} mm, below 0.1·H`);
    // the shelf strip's price column takes at most half the inner width: the barcode beside it keeps the rest
    if (sablon === 'a4-raf') assert.ok(kolon.x2 - kolon.x1 <= (etiket.x2 - 4) / 2 + 0.01, `${ne}: price column ${yazi(kolon)} wider than half`);
    const doluluk = (fiyat.x2 - fiyat.x1) / (kolon.x2 - kolon.x1);
    assert.ok(fiyatBoyu > 0.3 * H - 0.01 || doluluk > 0.95, `${ne}: price ${fiyatBoyu.toFixed(2)} mm high, filling ${doluluk.toFixed(2)} of its column`);
    if (sigmaz(sablon, ad)) {
      assert.equal(barkod, undefined, `${ne}: a barcode narrower than allowed`);
      continue;
    }
    assert.ok(barkod, `${ne}: no barcode`);
    assert.ok(barkod.x1 >= -0.01 && barkod.y1 >= -0.01 && barkod.x2 <= etiket.x2 + 0.01 && barkod.y2 <= etiket.y2 + 0.01,
      `${ne}: barcode ${yazi(barkod)} cut by the label ${yazi(etiket)}`);
    for (const [oge, k] of Object.entries(kutular)) {
      if (oge !== 'barkod') assert.ok(!kesisir(k, barkod), `${ne}: ${oge} ${yazi(k)} overlaps the barcode ${yazi(barkod)}`);
    }
  }
}

// The symbols zbar reads from every page of the PDF at 300 dpi, as "TYPE:data", sorted.
function barkodlariOku(pdf, onEk) {
  execFileSync('/usr/bin/pdftoppm', ['-r', '300', '-gray', '-png', pdf, join(klasor, onEk)]);
  const resimler = readdirSync(klasor).filter((d) => d.startsWith(onEk + '-') && d.endsWith('.png')).map((d) => join(klasor, d));
  // zbarimg fails when an image holds no symbol: what it read from the others still counts
  const { stdout } = spawnSync('/usr/bin/zbarimg', ['-q', ...resimler], { encoding: 'utf8' });
  return stdout.trim().split('\n').filter(Boolean).sort();
}

describe('prices up to 99.999,99 ₺ on every template', () => {
  for (const sablon of SABLONLAR) {
    it(`${sablon}: the price stays in its column, no text touches a barcode, and every barcode reads back`, async () => {
      const pdf = await oturum.bas(sablon);
      await oturum.page.emulateMedia({ media: 'print' });
      yerlesimiDenetle(sablon, await etiketKutulari(oturum.page));
      const basilan = sablon === 't-40x30' ? DIGER : [...EAN13, ...DIGER];
      assert.deepEqual(barkodlariOku(pdf, sablon), basilan.map(ZBAR_ADI).sort());
    });
  }
});
