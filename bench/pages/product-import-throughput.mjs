#!/usr/bin/env node
// Throughput of the library's product import (KV.urunleriCoz) in Chromium, next to the
// papaparse CSV parser on the same text as the baseline, and the import's cost per byte
// across input sizes (flat when the import is linear). Times are CPU time of the page's main
// thread, so that other work on the machine distorts them less; wall time is shown too.
// The two parsers take turns, run by run, and each figure is the median of its runs.
//   node bench/pages/product-import-throughput.mjs [rows=100000] [repeats=7]

import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';
import { openPage, startBrowser } from '../../tests/pages/harness/index.mjs';
import { productCsv } from './turkish-product-csv.mjs';

const rows = Number(process.argv[2] ?? 100000);
const repeats = Number(process.argv[3] ?? 7);
const FIXTURE = fileURLToPath(new URL('../../tests/pages/harness/fixtures/library-only.html', import.meta.url));
const PAPAPARSE = readFileSync(createRequire(import.meta.url).resolve('papaparse/papaparse.min.js'), 'utf8');
const PARSERS = ['papaparse', 'urunleriCoz'];

const megabytes = (text) => Buffer.byteLength(text, 'utf8') / 1e6;
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

// One parse of window.benchText inside the page; gives the number of rows or records.
function parseInPage(page, parser) {
  return page.evaluate((parser) => {
    if (parser === 'urunleriCoz') return KV.urunleriCoz(window.benchText).length;
    return Papa.parse(window.benchText, { skipEmptyLines: true }).data.length;
  }, parser);
}

// gc() before each run, so that no run pays for the garbage of the one before.
async function timedRun(page, cdp, parser) {
  const threadTime = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'ThreadTime').value;
  await page.evaluate(() => gc());
  const cpuStart = await threadTime();
  const wallStart = performance.now();
  await parseInPage(page, parser);
  const wallMs = performance.now() - wallStart;
  return { cpuMs: (await threadTime() - cpuStart) * 1000, wallMs };
}

// Medians per parser, after one warm-up run each.
async function measure(page, cdp, text, parsers) {
  await page.evaluate((text) => { window.benchText = text; }, text);
  const runs = {};
  for (const parser of parsers) runs[parser] = { count: await parseInPage(page, parser), cpu: [], wall: [] };
  for (let i = 0; i < repeats; i++) {
    for (const parser of parsers) {
      const { cpuMs, wallMs } = await timedRun(page, cdp, parser);
      runs[parser].cpu.push(cpuMs);
      runs[parser].wall.push(wallMs);
    }
  }
  return Object.fromEntries(parsers.map((p) => [p, {
    count: runs[p].count, cpuMs: median(runs[p].cpu), cpuMinMs: Math.min(...runs[p].cpu), wallMs: median(runs[p].wall),
  }]));
}

const browser = await startBrowser(['--js-flags=--expose-gc']);
try {
  const { page, context } = await openPage(browser, FIXTURE, { host: false });
  await page.addScriptTag({ content: PAPAPARSE });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable', { timeDomain: 'threadTicks' });

  const text = productCsv(rows);
  const size = megabytes(text);
  console.log(`input: ${rows} rows, ${size.toFixed(2)} MB (UTF-8), median of ${repeats} runs`);
  const results = await measure(page, cdp, text, PARSERS);
  for (const parser of PARSERS) {
    const { count, cpuMs, cpuMinMs, wallMs } = results[parser];
    console.log(`${parser.padEnd(12)} CPU ${cpuMs.toFixed(0).padStart(6)} ms  ${(size / (cpuMs / 1000)).toFixed(1).padStart(6)} MB/s` +
      ` (fastest ${cpuMinMs.toFixed(0)} ms)` +
      `   wall ${wallMs.toFixed(0).padStart(6)} ms  ${(size / (wallMs / 1000)).toFixed(1).padStart(6)} MB/s  (${count} rows)`);
  }
  const ratio = (key) => (results.urunleriCoz[key] / results.papaparse[key]).toFixed(2);
  console.log(`urunleriCoz / papaparse CPU time: ${ratio('cpuMs')}× (median), ${ratio('cpuMinMs')}× (fastest runs)`);

  console.log('urunleriCoz cost per byte by input size:');
  for (const share of [0.125, 0.25, 0.5, 1, 2]) {
    const part = productCsv(Math.round(rows * share));
    const { cpuMs } = (await measure(page, cdp, part, ['urunleriCoz'])).urunleriCoz;
    console.log(`  ${String(Math.round(rows * share)).padStart(7)} rows  ${megabytes(part).toFixed(2).padStart(6)} MB  ${((cpuMs * 1e6) / Buffer.byteLength(part)).toFixed(1).padStart(6)} ns/byte CPU`);
  }
} finally {
  await browser.close();
}
