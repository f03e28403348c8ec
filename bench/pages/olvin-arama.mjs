#!/usr/bin/env node
// The kiosk with a large product list, in Chromium:
//  - index rebuild (what follows every read of the list) next to building a plain Map of the
//    barcodes as the baseline, as CPU time of the page's main thread (steady on a busy machine);
//  - lookup to drawn: from the scanned code to the result view laid out (synchronous part) and to
//    the next painted frame (wall-clock medians), and the main thread's CPU time per lookup with
//    its frame (what a busy machine does not distort), next to a plain Map lookup and an empty
//    frame as baselines.
//   node bench/pages/olvin-arama.mjs [products=100000] [repeats=7] [lookups=200] [genis]
// With "genis" every product is a five-digit price on discount with a per-gram unit price: the card
// then lays out its second row and shrinks what does not fit, the most work a lookup can cause.

import { openPage, startBrowser } from '../../tests/pages/harness/index.mjs';

const urunSayisi = Number(process.argv[2] ?? 100000);
const tekrar = Number(process.argv[3] ?? 7);
const aramaSayisi = Number(process.argv[4] ?? 200);
const genis = process.argv[5] === 'genis';

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

// Fills the page's list: 13-digit EAN codes, every tenth one stored with 12 digits (so that the
// index also holds its check-digit variant).
function listeKur(page, n, genis) {
  return page.evaluate(({ n, genis }) => {
    const liste = [];
    for (let i = 0; i < n; i++) {
      const govde = String(869000000000 + i * 7);
      const barkod = i % 10 === 0 ? govde : govde + KV.eanKontrol(govde);
      const fiyatlar = genis
        ? { fiyat: 90000.99 + (i % 500), eski: 999999999.99, miktar: 1 }
        : { fiyat: 10 + (i % 500), eski: i % 7 === 0 ? 20 + (i % 500) : 0, miktar: 500 };
      liste.push({
        id: 'b' + i, barkod, ad: 'Ürün ' + i, ...fiyatlar,
        birim: 'g', mensei: 'Türkiye', raf: 'A' + (i % 40), kategori: 'Kategori ' + (i % 30),
      });
    }
    urunler = liste;
    window.benchKodlar = liste.map((u) => u.barkod);
    return liste.length;
  }, { n, genis });
}

const threadTime = async (cdp) => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'ThreadTime').value;

async function cpuOlc(page, cdp, islem, kez) {
  await page.evaluate(islem);
  const cpu = [];
  for (let i = 0; i < kez; i++) {
    const bas = await threadTime(cdp);
    await page.evaluate(islem);
    cpu.push((await threadTime(cdp) - bas) * 1000);
  }
  return median(cpu);
}

// Per lookup, in the page: the synchronous part (lookup, filling the view, style and layout)
// and the time until the frame after it has been painted.
async function aramaOlc(page, cdp, n, tur) {
  const bas = await threadTime(cdp);
  const sonuc = await page.evaluate(async ({ n, tur }) => {
    const kodlar = window.benchKodlar;
    const sonrakiKare = () => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
    const duz = new Map(kodlar.map((k) => [k, k]));
    const esz = [], kare = [];
    let rastgele = 12345;
    for (let i = 0; i < n; i++) {
      rastgele = (rastgele * 1103515245 + 12345) % 2147483648;
      const kod = kodlar[rastgele % kodlar.length];
      const bas = performance.now();
      if (tur === 'goster') {
        goster(kod);
        document.getElementById('kart').getBoundingClientRect();
      } else if (tur === 'map') {
        duz.get(kod);
      }
      esz.push(performance.now() - bas);
      await sonrakiKare();
      kare.push(performance.now() - bas);
    }
    const orta = (l) => l.sort((a, b) => a - b)[Math.floor(l.length / 2)];
    return { esz: orta(esz), kare: orta(kare) };
  }, { n, tur });
  return { ...sonuc, cpu: ((await threadTime(cdp) - bas) * 1000) / n };
}

const browser = await startBrowser();
try {
  const { page, context } = await openPage(browser, 'olvin', { store: { 'fiyat-ayar': JSON.stringify({ ses: '0' }) } });
  await page.waitForSelector('html[data-hazir]', { state: 'attached' });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable', { timeDomain: 'threadTicks' });

  await listeKur(page, urunSayisi, genis);
  console.log(`${urunSayisi} products${genis ? ' (five-digit discounted prices)' : ''}; CPU medians of ${tekrar} runs, lookup medians of ${aramaSayisi} codes`);

  const duzMap = await cpuOlc(page, cdp, () => { const m = new Map(); for (const u of urunler) m.set(u.barkod, u); window.benchMap = m; }, tekrar);
  const indeks = await cpuOlc(page, cdp, () => indeksle(), tekrar);
  const girdi = await page.evaluate(() => [idx.size, urunler.length]);
  console.log(`index rebuild       ${indeks.toFixed(1).padStart(7)} ms CPU  (${girdi[0]} keys)`);
  console.log(`baseline: plain Map ${duzMap.toFixed(1).padStart(7)} ms CPU  (${girdi[1]} keys)   ratio ${(indeks / duzMap).toFixed(2)}×`);

  const bos = await aramaOlc(page, cdp, aramaSayisi, 'bos');
  const map = await aramaOlc(page, cdp, aramaSayisi, 'map');
  const goster = await aramaOlc(page, cdp, aramaSayisi, 'goster');
  const satir = (ad, r) => console.log(`${ad.padEnd(28)} ${r.esz.toFixed(3).padStart(8)} ms synchronous   ${r.kare.toFixed(2).padStart(7)} ms to next painted frame   ${r.cpu.toFixed(2).padStart(6)} ms CPU per lookup`);
  satir('lookup to drawn', goster);
  satir('baseline: plain Map lookup', map);
  satir('baseline: empty frame', bos);
  await context.close();
} finally {
  await browser.close();
}
