#!/usr/bin/env node
// Label page with a large product list, in Chromium:
//  - search: the time from the end of the 120 ms search delay to the drawn table (the redraw plus the
//    layout it causes), for each of 20 keystrokes typed one by one and for queries put into the empty field
//    at once, next to a baseline that filters the same list with a plain `includes` over precomputed
//    lower-case strings, run for the same query right after each redraw so that both see the same load;
//  - import: N rows pasted into the import dialog, then the page's part: parse and preview on the field's
//    input, "Aktar" (apply, redraw), once into an empty list and once more onto the products it made (every
//    row an update), each next to JSON.parse of the same records as JSON text run right after it, as CPU
//    time of the page's main thread and as wall time.
//   node bench/pages/pelta-arama-ice-aktar.mjs [products=100000] [import rounds=3]

import os from 'node:os';
import { openPage, startBrowser } from '../../tests/pages/harness/index.mjs';

const count = Number(process.argv[2] ?? 100000);
const imports = Number(process.argv[3] ?? 3);
// every prefix of the query matches more than 600 products: every keystroke fills the table to its cap
const QUERY = 'beyaz yağlı peynir 1';
const FRESH_QUERIES = ['peynir', 'çay ', '86900000012', 'şarküteri', 'a3 ', 'zeytin ayran', 'kaşar 9', 'süzme'];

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
  // every redraw that follows the search delay is timed up to the layout of the drawn table, then the
  // baseline filter runs on the same query
  await page.evaluate(() => {
    const draw = window.ciz;
    const lower = urunler.map((u) => [u.ad, u.barkod, u.raf, u.kategori].join(' ').toLocaleLowerCase('tr-TR'));
    window.__redraws = [];
    window.__baseline = [];
    window.ciz = (...args) => {
      let start = performance.now();
      draw(...args);
      void document.getElementById('liste').offsetHeight;
      window.__redraws.push(performance.now() - start);
      const q = document.getElementById('ara').value.trim().toLocaleLowerCase('tr-TR');
      start = performance.now();
      window.__matches = lower.filter((s) => s.includes(q)).length;
      window.__baseline.push(performance.now() - start);
    };
  });
  const redraws = () => page.evaluate(() => window.__redraws.length);
  const after = async (n) => page.waitForFunction((k) => window.__redraws.length > k, n);
  await page.focus('#ara');
  for (const ch of QUERY) {
    const before = await redraws();
    await page.keyboard.type(ch);
    await after(before);
  }
  const typed = await page.evaluate(() => ({ page: window.__redraws.splice(0), baseline: window.__baseline.splice(0) }));
  // each query on an empty field at once (as pasted or scanned): the filter runs over the whole list and
  // every drawn row is new
  const fresh = { page: [], baseline: [] };
  for (const query of FRESH_QUERIES) {
    for (const value of ['', query]) {
      const before = await redraws();
      await page.fill('#ara', value);
      await after(before);
    }
    const [p, b] = await page.evaluate(() => [window.__redraws.at(-1), window.__baseline.at(-1)]);
    fresh.page.push(p);
    fresh.baseline.push(b);
  }
  return { typed, fresh };
}

// One import through the dialog: the paste (the text put into the field, the browser's own work) and
// then the page's import (parsing and preview on the field's input, "Aktar", the drawn table), each
// followed by JSON.parse of the same records as JSON text, the baseline, in the same conditions. Both are
// timed as CPU time of the page's main thread (what a loaded machine distorts least) and as wall time;
// the garbage of what came before is collected first, so that neither pays for the other's. The texts are
// window.benchText and window.benchJson.
async function importTime(page, host, cdp) {
  const writes = () => host.calls.filter((c) => c.method === 'kvVeriYaz').length;
  const threadTime = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'ThreadTime').value;
  const timed = async (work) => {
    await page.evaluate(() => gc());
    const cpuStart = await threadTime();
    const wall = await work();
    return { cpu: (await threadTime() - cpuStart) * 1000, wall };
  };
  const before = writes();
  await page.click('#btnIceAktar');
  const paste = await timed(() => page.evaluate(() => {
    const start = performance.now();
    document.getElementById('iMetin').value = window.benchText;
    return performance.now() - start;
  }));
  const own = await timed(() => page.evaluate(() => {
    const start = performance.now();
    document.getElementById('iMetin').dispatchEvent(new Event('input'));
    document.getElementById('iAktar').click();
    void document.getElementById('liste').offsetHeight;
    return performance.now() - start;
  }));
  const preview = await page.evaluate(() => document.getElementById('iOnizleme').textContent);
  const parse = await timed(() => page.evaluate(() => {
    const start = performance.now();
    JSON.parse(window.benchJson);
    return performance.now() - start;
  }));
  // let the delayed save reach the host before anything else is measured
  while (writes() === before) await new Promise((r) => setTimeout(r, 100));
  return { paste, own, parse, preview };
}

const load = () => os.loadavg().map((x) => x.toFixed(1)).join(' ');
const browser = await startBrowser(['--js-flags=--expose-gc']);
try {
  console.log(`label page, ${count} products; load average at the start ${load()} (${os.cpus().length} cores)`);
  const list = products(count);
  const { page, context: searchContext } = await openPage(browser, 'pelta', { store: { urunler: JSON.stringify(list) } });
  await page.waitForSelector('body[data-hazir]', { timeout: 120000 });

  const search = await searchTimes(page);
  console.log(`search redraw after the delay, median of ${search.typed.page.length} keystrokes: ${ms(median(search.typed.page))}` +
    `   baseline ${ms(median(search.typed.baseline))}   (each: ${search.typed.page.map((x) => Math.round(x)).join(' ')})`);
  console.log(`a new search at once, every row new, median of ${search.fresh.page.length}: ${ms(median(search.fresh.page))}` +
    `   baseline ${ms(median(search.fresh.baseline))}   (each: ${search.fresh.page.map((x) => Math.round(x)).join(' ')})`);
  await searchContext.close();

  const text = csvText(list);
  const jsonText = JSON.stringify(list);
  const rounds = { fresh: [], again: [] };
  for (let round = 0; round < imports; round++) {
    const { page: importPage, host, context } = await openPage(browser, 'pelta');
    await importPage.waitForSelector('body[data-hazir]');
    const cdp = await context.newCDPSession(importPage);
    await cdp.send('Performance.enable', { timeDomain: 'threadTicks' });
    // the texts reach the page once, before anything is timed
    await importPage.evaluate(([text, jsonText]) => { window.benchText = text; window.benchJson = jsonText; }, [text, jsonText]);
    rounds.fresh.push(await importTime(importPage, host, cdp));
    rounds.again.push(await importTime(importPage, host, cdp));
    await context.close();
  }
  const line = (name, runs) => {
    const figure = (kind) => `CPU ${ms(median(runs.map((r) => r.own[kind])))}   baseline JSON.parse ${ms(median(runs.map((r) => r.parse[kind])))}` +
      `   ${(median(runs.map((r) => r.own[kind] / r.parse[kind]))).toFixed(1)}×`;
    console.log(`${name} ${figure('cpu')}   (runs: ${runs.map((r) => `${Math.round(r.own.cpu)}/${Math.round(r.parse.cpu)}`).join(' ')})`);
    console.log(`${' '.repeat(name.length)} wall${figure('wall').slice(3)}   (the paste before it: CPU ${ms(median(runs.map((r) => r.paste.cpu)))})`);
  };
  console.log(`import of ${count} rows (${rounds.fresh[0].preview.split('. İlk')[0]}), ${(text.length / 1e6).toFixed(1)} MB of text, ` +
    `${(jsonText.length / 1e6).toFixed(1)} MB as JSON, median of ${imports}:`);
  line('  into an empty list:              ', rounds.fresh);
  line('  the same again, every row updated:', rounds.again);
  console.log(`load average at the end ${load()}`);
} finally {
  await browser.close();
}
