#!/usr/bin/env node
// Composition time of the label print screen in Chromium: the scaled preview (which fills only the pages
// in view and one more on either side, the others when they are scrolled to) and the unscaled print
// composition of N labels (every page), next to a baseline that builds the same pages with N empty cells
// into the same target. "markup" is the composition call alone, "+layout" includes the layout the preview
// forces.
//   node bench/pages/pelta-yazdir-dizgi.mjs [labels=1000] [repeats=7]

import os from 'node:os';
import { openPage, startBrowser } from '../../tests/pages/harness/index.mjs';

const labels = Number(process.argv[2] ?? 1000);
const repeats = Number(process.argv[3] ?? 7);

function products(count) {
  const units = ['g', 'kg', 'ml', 'lt', 'adet'];
  return Array.from({ length: count }, (_, i) => ({
    id: 'u' + i,
    barkod: i % 3 ? String(8690000000000 + i * 7).slice(0, 12) : 'RAF-' + i,
    ad: `Ürün ${i} tam yağlı süzme peynir ${i % 7 ? '' : 'büyük boy aile paketi '}`,
    fiyat: 10 + (i % 400) * 1.25,
    eski: i % 4 ? 0 : 20 + (i % 400) * 1.5,
    birim: units[i % units.length],
    miktar: 500,
    mensei: 'Türkiye',
    raf: 'A' + (i % 12),
    adet: 1,
    fiyatTarih: 1,
  }));
}

// Median milliseconds of the composition and of its baseline, `repeats` runs each after one warm-up,
// the two alternating so that both see the same machine load. Measured inside the page.
function timeInPage(page, kind, times) {
  return page.evaluate(([kind, times]) => {
    const S = sablonBul(ayar.sablon);
    const n = S.s * S.r;
    const preview = document.getElementById('yOnizleme');
    const printContainer = document.getElementById('baski');
    const scale = Number(preview.querySelector('.sayfa')?.style.zoom) || 1;
    const emptyPages = (target, zoom) => {
      const count = Math.ceil(urunler.length / n);
      const parts = [];
      const style = `width:${S.pw}mm;height:${S.ph}mm${zoom ? `;zoom:${zoom}` : ''}`;
      for (let p = 0; p < count; p++) {
        parts.push(`<div class="sayfa" style="${style}">`);
        for (let j = 0; j < n && p * n + j < urunler.length; j++) {
          const left = S.mx + (j % S.s) * S.w;
          const top = S.my + Math.floor(j / S.s) * S.h;
          parts.push(`<div class="hucre" style="left:${left}mm;top:${top}mm;width:${S.w}mm;height:${S.h}mm"></div>`);
        }
        parts.push('</div>');
      }
      target.innerHTML = parts.join('');
    };
    const tasks = {
      'preview markup': [() => onizle(), () => emptyPages(preview, scale)],
      'preview +layout': [
        () => { onizle(); return preview.scrollHeight; },
        () => { emptyPages(preview, scale); return preview.scrollHeight; },
      ],
      'print markup': [() => sayfalar(printContainer, 0, false), () => emptyPages(printContainer, 0)],
    }[kind];
    const samples = tasks.map(() => []);
    for (let i = 0; i <= times; i++) {
      tasks.forEach((task, t) => {
        const start = performance.now();
        task();
        if (i > 0) samples[t].push(performance.now() - start);
      });
    }
    return samples.map((list) => list.sort((a, b) => a - b)[Math.floor(list.length / 2)]);
  }, [kind, times]);
}

const browser = await startBrowser();
try {
  const store = { urunler: JSON.stringify(products(labels)), 'etiket-ayar': JSON.stringify({ magaza: 'Yıldız Market' }) };
  const { page } = await openPage(browser, 'pelta', { store });
  await page.waitForSelector('body[data-hazir]');
  await page.click('.gir[data-ekran="yazdir"]');
  await page.check('#yKaynak-hepsi');
  const filled = await page.$$eval('#yOnizleme .sayfa:not(.bos-sayfa)', (pages) => pages.length);
  console.log(`${labels} labels on a4-3x8 (${await page.textContent('#yOzet')}, ${filled} filled at once in the preview), ` +
    `median of ${repeats} runs; load average ${os.loadavg().map((x) => x.toFixed(1)).join(' ')}`);
  for (const kind of ['preview markup', 'preview +layout', 'print markup']) {
    const [ms, base] = await timeInPage(page, kind, repeats);
    console.log(`${kind.padEnd(16)} ${ms.toFixed(1).padStart(8)} ms   baseline (empty cells) ${base.toFixed(1).padStart(7)} ms   ${(ms / base).toFixed(1)}×`);
  }
} finally {
  await browser.close();
}
