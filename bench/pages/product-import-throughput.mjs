#!/usr/bin/env node
// Throughput of the library's product import (KV.urunleriCoz) in Chromium, next to the
// papaparse CSV parser on the same text as the baseline, and the import's cost per byte
// across input sizes (flat when the import is linear). Times are CPU time of the page's main
// thread, so that other work on the machine does not distort them; wall time is shown too.
//   node bench/pages/product-import-throughput.mjs [rows=100000] [repeats=5]

import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';
import { openPage, startBrowser } from '../../tests/pages/harness/index.mjs';
import { productCsv } from './turkish-product-csv.mjs';

const rows = Number(process.argv[2] ?? 100000);
const repeats = Number(process.argv[3] ?? 5);
const FIXTURE = fileURLToPath(new URL('../../tests/pages/harness/fixtures/library-only.html', import.meta.url));
const PAPAPARSE = readFileSync(createRequire(import.meta.url).resolve('papaparse/papaparse.min.js'), 'utf8');

// One parse inside the page; gives the row count.
function parseInPage(page, parser) {
  return page.evaluate((parser) => {
    const text = window.benchText;
    if (parser === 'urunleriCoz') return KV.urunleriCoz(text).length;
    return Papa.parse(text, { skipEmptyLines: true }).data.length;
  }, parser);
}

// Median of `times` runs after one warm-up, as CPU time of the page's main thread
// (steady on a busy machine) and as wall time.
async function measure(page, cdp, text, parser, times) {
  await page.evaluate((text) => { window.benchText = text; }, text);
  const threadTime = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'ThreadTime').value;
  const count = await parseInPage(page, parser);
  const cpu = [], wall = [];
  for (let i = 0; i < times; i++) {
    await page.evaluate(() => gc());
    const cpuStart = await threadTime();
    const wallStart = performance.now();
    await parseInPage(page, parser);
    wall.push(performance.now() - wallStart);
    cpu.push((await threadTime() - cpuStart) * 1000);
  }
  const median = (list) => list.sort((a, b) => a - b)[Math.floor(list.length / 2)];
  return { count, cpuMs: median(cpu), wallMs: median(wall) };
}

const megabytes = (text) => Buffer.byteLength(text, 'utf8') / 1e6;

// gc() between runs, so that one run's garbage is not collected in the next one's time
const browser = await startBrowser(['--js-flags=--expose-gc']);
try {
  const { page, context } = await openPage(browser, FIXTURE, { host: false });
  await page.addScriptTag({ content: PAPAPARSE });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable', { timeDomain: 'threadTicks' });

  const text = productCsv(rows);
  const size = megabytes(text);
  console.log(`input: ${rows} rows, ${size.toFixed(2)} MB (UTF-8), median of ${repeats} runs`);
  const results = {};
  for (const parser of ['papaparse', 'urunleriCoz']) {
    const { count, cpuMs, wallMs } = await measure(page, cdp, text, parser, repeats);
    results[parser] = cpuMs;
    console.log(`${parser.padEnd(12)} CPU ${cpuMs.toFixed(0).padStart(6)} ms  ${(size / (cpuMs / 1000)).toFixed(1).padStart(6)} MB/s` +
      `   wall ${wallMs.toFixed(0).padStart(6)} ms  ${(size / (wallMs / 1000)).toFixed(1).padStart(6)} MB/s  (${count} rows)`);
  }
  console.log(`urunleriCoz / papaparse CPU time: ${(results.urunleriCoz / results.papaparse).toFixed(2)}×`);

  console.log('urunleriCoz cost per byte by input size:');
  for (const share of [0.125, 0.25, 0.5, 1, 2]) {
    const part = productCsv(Math.round(rows * share));
    const { cpuMs } = await measure(page, cdp, part, 'urunleriCoz', repeats);
    console.log(`  ${String(Math.round(rows * share)).padStart(7)} rows  ${megabytes(part).toFixed(2).padStart(6)} MB  ${((cpuMs * 1e6) / Buffer.byteLength(part)).toFixed(1).padStart(6)} ns/byte CPU`);
  }
} finally {
  await browser.close();
}
