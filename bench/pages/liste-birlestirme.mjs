#!/usr/bin/env node
// Merging the shared product list, in Chromium (the engine of the Windows control): KV.listeBirlestir
// of N products with one change on each side (a price here, a name there, one product added there),
// next to JSON.parse of the same list's text, each as the median of interleaved rounds, with the
// machine's load.
//   node bench/pages/liste-birlestirme.mjs [products=100000] [rounds=9]

import os from 'node:os';
import { fileURLToPath } from 'node:url';
import { openPage, startBrowser } from '../../tests/pages/harness/index.mjs';

const count = Number(process.argv[2] ?? 100000);
const rounds = Number(process.argv[3] ?? 9);
const FIXTURE = fileURLToPath(new URL('../../tests/pages/harness/fixtures/library-only.html', import.meta.url));

const browser = await startBrowser();
try {
  const { page } = await openPage(browser, FIXTURE);
  const result = await page.evaluate(({ count, rounds }) => {
    const liste = [];
    for (let i = 0; i < count; i++) {
      liste.push({
        id: 'p' + i, barkod: String(8690000000000 + i), ad: 'Ürün ' + i, fiyat: 10 + (i % 500), eski: 0,
        birim: 'adet', miktar: 0, mensei: 'Türkiye', raf: 'A' + (i % 40), kategori: 'Kategori ' + (i % 30),
        adet: 1, eklendi: 1700000000000 + i, fiyatTarih: 1700000000000 + i, guncellendi: 1700000000000 + i,
      });
    }
    const metin = JSON.stringify(liste);
    const parse = [], merge = [];
    for (let r = 0; r < rounds; r++) {
      let t = performance.now();
      const taban = JSON.parse(metin);
      parse.push(performance.now() - t);
      const bizim = JSON.parse(metin), onlarin = JSON.parse(metin);
      bizim[10].fiyat = 99;
      onlarin[count - 10].ad = 'Yeni ad';
      onlarin.push({ id: 'yeni', ad: 'Yeni', fiyat: 1 });
      t = performance.now();
      const sonuc = KV.listeBirlestir(taban, bizim, onlarin);
      merge.push(performance.now() - t);
      if (sonuc.liste.length !== count + 1) throw new Error('wrong merge');
    }
    const median = (l) => [...l].sort((a, b) => a - b)[Math.floor(l.length / 2)];
    return { bytes: metin.length, parse: median(parse), merge: median(merge) };
  }, { count, rounds });
  console.log(`products: ${count} (${(result.bytes / 1048576).toFixed(1)} MiB of JSON), rounds: ${rounds}, load: ${os.loadavg()[0].toFixed(2)}`);
  console.log(`JSON.parse of the list (baseline): ${result.parse.toFixed(1)} ms`);
  console.log(`KV.listeBirlestir, one change each side: ${result.merge.toFixed(1)} ms (${(result.merge / result.parse).toFixed(2)}x the baseline)`);
} finally {
  await browser.close();
}
