#!/usr/bin/env node
// The print path of the label page in Chromium next to the same page as it was before labels had the
// date of their price, the required-items check, the unit price by the regulation's units and barcodes
// in whole printer dots (the baseline: pages/ of an older commit, assembled by this build's assembler
// and measured in the same run, in turns). For N labels on an A4 sheet and on a thermal roll:
//   preview   the preview drawn and laid out (the pages in view filled)
//   compose   the print composition: every page's markup into the print container
//   pdf       the composed pages printed to PDF by the engine (print media, the page's @page rule)
//   node bench/pages/pelta-baski-onceki.mjs [labels=1000] [repeats=5] [baseline commit=8c69b66^]

import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import { join } from 'node:path';
import { REPO } from '../../tests/pages/harness/assemble.mjs';
import { openPage, startBrowser } from '../../tests/pages/harness/index.mjs';

const labels = Number(process.argv[2] ?? 1000);
const repeats = Number(process.argv[3] ?? 5);
const baselineCommit = process.argv[4] ?? '8c69b66^';

function products(count) {
  const units = ['g', 'kg', 'ml', 'lt', 'm', 'adet'];
  return Array.from({ length: count }, (_, i) => ({
    id: 'u' + i,
    barkod: i % 3 ? String(8690000000000 + i * 7).slice(0, 12) : 'RAF-' + i,
    ad: `Ürün ${i} tam yağlı süzme peynir ${i % 7 ? '' : 'büyük boy aile paketi '}`,
    fiyat: 10 + (i % 400) * 1.25,
    eski: i % 4 ? 0 : 20 + (i % 400) * 1.5,
    birim: units[i % units.length],
    miktar: 500,
    mensei: i % 5 ? 'Türkiye' : 'İtalya',
    raf: 'A' + (i % 12),
    adet: 1,
    eklendi: 1,
    fiyatTarih: 1765000000000,
  }));
}

// The label page of `file` on its print screen with every product as the source and `template`.
async function printScreen(browser, file, template) {
  const store = {
    urunler: JSON.stringify(products(labels)),
    'etiket-ayar': JSON.stringify({ magaza: 'Yıldız Market', sablon: template, gMensei: true }),
  };
  const opened = await openPage(browser, file, { store });
  await opened.page.waitForSelector('body[data-hazir]');
  await opened.page.click('.gir[data-ekran="yazdir"]');
  await opened.page.check('#yKaynak-hepsi');
  return opened;
}

// Milliseconds of one run of `kind`, measured inside the page.
function once(page, kind) {
  return page.evaluate((kind) => {
    const start = performance.now();
    if (kind === 'preview') {
      onizle();
      void document.getElementById('yOnizleme').scrollHeight;
    } else {
      sayfalar(document.getElementById('baski'), 0, false);
    }
    return performance.now() - start;
  }, kind);
}

// Milliseconds of printing the composed job to PDF, and its page count.
async function pdfOnce(page) {
  await page.evaluate(() => {
    sayfalar(document.getElementById('baski'), 0, false);
    sayfaKuraliYaz(sablonBul(ayar.sablon));
  });
  const start = performance.now();
  const pdf = await page.pdf({ preferCSSPageSize: true, printBackground: true });
  const ms = performance.now() - start;
  const pages = (pdf.toString('latin1').match(/\/Type\s*\/Page[^s]/g) || []).length;
  await page.evaluate(() => { document.getElementById('baski').innerHTML = ''; });
  return { ms, pages };
}

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

const folder = mkdtempSync(join(os.tmpdir(), 'korvel-baski-onceki-'));
const browser = await startBrowser();
try {
  execFileSync('/bin/sh', ['-c', `git -C "$1" archive "$2" pages | tar -x -C "$3"`, 'sh', REPO, baselineCommit, folder]);
  const files = { now: 'pelta', before: join(folder, 'pages', 'pelta.html') };
  console.log(`${labels} labels, median of ${repeats} runs each, this page against the page of ${baselineCommit} ` +
    `in turns; load average ${os.loadavg().map((x) => x.toFixed(1)).join(' ')}`);
  for (const template of ['a4-3x8', 't-58x40']) {
    const pages = {};
    for (const [which, file] of Object.entries(files)) pages[which] = await printScreen(browser, file, template);
    console.log(`${template}: ${await pages.now.page.textContent('#yOzet')}`);
    for (const kind of ['preview', 'compose', 'pdf']) {
      const samples = { now: [], before: [] };
      let pageCounts = '';
      for (let i = 0; i <= (kind === 'pdf' ? Math.min(repeats, 3) : repeats); i++) {
        for (const which of i % 2 ? ['now', 'before'] : ['before', 'now']) {
          const { page } = pages[which];
          const run = kind === 'pdf' ? await pdfOnce(page) : { ms: await once(page, kind) };
          if (run.pages !== undefined && i === 0) pageCounts += `${which} ${run.pages} pages  `;
          if (i > 0) samples[which].push(run.ms);
        }
      }
      const [now, before] = [median(samples.now), median(samples.before)];
      console.log(`  ${kind.padEnd(8)} ${now.toFixed(1).padStart(9)} ms   before ${before.toFixed(1).padStart(9)} ms   ` +
        `${(now / before).toFixed(2)}×${pageCounts ? '   ' + pageCounts.trim() : ''}`);
    }
    for (const { context } of Object.values(pages)) await context.close();
  }
} finally {
  await browser.close();
  rmSync(folder, { recursive: true, force: true });
}
