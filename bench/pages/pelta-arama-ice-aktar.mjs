#!/usr/bin/env node
// Label page with a large product list, in Chromium:
//  - search: for each of 20 keystrokes, the time from the end of the 120 ms search delay to the drawn table
//    (the redraw plus the layout it causes), next to a baseline that filters the same list with a plain
//    `includes` over precomputed lower-case strings;
//  - import: pasting N rows into the import dialog (parse and preview) and "Aktar" (apply, redraw), once into
//    an empty list and once more onto the products it made (every row an update), next to JSON.parse of the
//    same records as JSON text.
//   node bench/pages/pelta-arama-ice-aktar.mjs [products=100000]

import { openPage, startBrowser } from '../../tests/pages/harness/index.mjs';

const count = Number(process.argv[2] ?? 100000);
// every prefix of the query matches more than 600 products, so every keystroke draws the full table
const QUERY = 'beyaz yağlı peynir 1';

const WORDS = ['Beyaz', 'peynir', 'tam', 'yağlı', 'süzme', 'Çay', 'İçim', 'makarna', 'şeker', 'zeytin', 'ayran', 'kaşar'];
const CATEGORIES = ['Süt ürünleri', 'İçecek', 'Temel gıda', 'Kahvaltılık', 'Şarküteri', 'Temizlik'];
const UNITS = ['g', 'kg', 'ml', 'lt', 'adet'];

function products(n) {
  return Array.from({ length: n }, (_, i) => ({
    id: 'u' + i,
    barkod: String(8690000000000 + i * 7),
    ad: `${WORDS[i % 12]} ${WORDS[(i * 7 + 3) % 12]} ${WORDS[(i * 5 + 1) % 12]} ${i}`,
    fiyat: 10 + (i % 400) * 1.25,
    eski: i % 4 ? 0 : 20 + (i % 400) * 1.5,
    birim: UNITS[i % UNITS.length],
    miktar: 500,
    mensei: 'Türkiye',
    raf: 'A' + (i % 40),
    kategori: CATEGORIES[i % CATEGORIES.length],
    adet: 1,
    eklendi: 1,
    fiyatTarih: 1,
    basildi: i % 3 ? 2 : 0,
  }));
}

function csvText(list) {
  const rows = list.map((u) => [u.barkod, u.ad, String(u.fiyat).replace('.', ','), u.eski ? String(u.eski).replace('.', ',') : '',
    u.birim, u.miktar, u.mensei, u.raf, u.kategori].join(';'));
  return ['Barkod;Ürün adı;Fiyat;Eski fiyat;Birim;Miktar;Menşe;Raf;Kategori', ...rows].join('\r\n');
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const ms = (x) => x.toFixed(1).padStart(8) + ' ms';

async function searchTimes(page) {
  // every redraw that follows the search delay is timed up to the layout of the drawn table
  await page.evaluate(() => {
    const draw = window.ciz;
    window.__redraws = [];
    window.ciz = () => {
      const start = performance.now();
      draw();
      void document.getElementById('liste').offsetHeight;
      window.__redraws.push(performance.now() - start);
    };
  });
  await page.focus('#ara');
  for (const ch of QUERY) {
    const before = await page.evaluate(() => window.__redraws.length);
    await page.keyboard.type(ch);
    await page.waitForFunction((n) => window.__redraws.length > n, before);
  }
  const page_ = await page.evaluate(() => window.__redraws);
  const baseline = await page.evaluate((query) => {
    const lower = urunler.map((u) => [u.ad, u.barkod, u.raf, u.kategori].join(' ').toLocaleLowerCase('tr-TR'));
    const times = [];
    for (let i = 1; i <= query.length; i++) {
      const q = query.slice(0, i).toLocaleLowerCase('tr-TR');
      const start = performance.now();
      lower.filter((s) => s.includes(q));
      times.push(performance.now() - start);
    }
    return times;
  }, QUERY);
  return { page: page_, baseline };
}

async function importTime(page, host, text) {
  const writes = () => host.calls.filter((c) => c.method === 'kvVeriYaz').length;
  const before = writes();
  await page.click('#btnIceAktar');
  const result = await page.evaluate((text) => {
    const start = performance.now();
    const field = document.getElementById('iMetin');
    field.value = text;
    field.dispatchEvent(new Event('input'));
    const preview = document.getElementById('iOnizleme').textContent;
    document.getElementById('iAktar').click();
    void document.getElementById('liste').offsetHeight;
    return { ms: performance.now() - start, preview };
  }, text);
  // let the delayed save reach the host before anything else is measured
  while (writes() === before) await new Promise((r) => setTimeout(r, 100));
  return result;
}

const browser = await startBrowser();
try {
  const list = products(count);
  const { page, context: searchContext } = await openPage(browser, 'pelta', { store: { urunler: JSON.stringify(list) } });
  await page.waitForSelector('body[data-hazir]', { timeout: 120000 });
  console.log(`label page, ${count} products`);

  const search = await searchTimes(page);
  console.log(`search redraw after the delay, median of ${search.page.length} keystrokes: ${ms(median(search.page))}` +
    `   (each: ${search.page.map((x) => Math.round(x)).join(' ')})`);
  console.log(`baseline: includes over precomputed lower-case strings:        ${ms(median(search.baseline))}`);

  await searchContext.close();

  const { page: importPage, host, context } = await openPage(browser, 'pelta');
  await importPage.waitForSelector('body[data-hazir]');
  const text = csvText(list);
  const fresh = await importTime(importPage, host, text);
  const again = await importTime(importPage, host, text);
  const jsonText = JSON.stringify(list);
  const parse = await importPage.evaluate((t) => {
    const times = [];
    for (let i = 0; i < 3; i++) {
      const start = performance.now();
      JSON.parse(t);
      times.push(performance.now() - start);
    }
    return times.sort((a, b) => a - b)[1];
  }, jsonText);
  console.log(`import of ${count} rows into an empty list:   ${ms(fresh.ms)}   (${fresh.preview.split('. İlk')[0]})`);
  console.log(`the same rows again, every row an update:     ${ms(again.ms)}`);
  console.log(`baseline: JSON.parse of the same records:     ${ms(parse)}   (${(jsonText.length / 1e6).toFixed(1)} MB of JSON)`);
  await context.close();
} finally {
  await browser.close();
}
