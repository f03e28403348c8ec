#!/usr/bin/env node
// Does the label page stall while it imports 100 000 rows or composes 1 000 labels for printing? In
// Chromium, and in the real WebKitGTK window (build/linux/bench/bench_pelta_donma, on a display) when
// it is built, the page of this tree runs bench/pelta/donma-senaryosu.js in turns with the page of an
// older commit (by default the last before imports were read by a worker and applied in slices),
// assembled by the same assembler, each in a fresh page. Prints medians of: the whole time, the
// longest main-thread task (Long Tasks API; WebKitGTK has none), the longest gap between the ticks of
// a 5 ms timer (every engine) and between animation frames (WebKitGTK on a virtual display gives
// hardly any) during it; for the import also JSON.parse of the same records as JSON text in the same
// page right after (the baseline) and the ratio; and the same stalls in the 2 s after (the list's
// delayed save).
//   node bench/pelta/donma.mjs [rows=100000] [labels=1000] [rounds=3] [baseline commit=0bffd3a]

import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { REPO, assemble } from '../../tests/pages/harness/assemble.mjs';
import { openPage, startBrowser } from '../../tests/pages/harness/index.mjs';

const rows = Number(process.argv[2] ?? 100000);
const labels = Number(process.argv[3] ?? 1000);
const rounds = Number(process.argv[4] ?? 3);
const baselineCommit = process.argv[5] ?? '0bffd3a';
const SCENARIO = fileURLToPath(new URL('./donma-senaryosu.js', import.meta.url));
const WEBKIT = join(REPO, process.env.KORVEL_BUILD ?? 'build/linux', 'bench/bench_pelta_donma');

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
const ms = (x) => (x === null ? '     —   ' : x.toFixed(0).padStart(6) + ' ms');
const load = () => os.loadavg().map((x) => x.toFixed(1)).join(' ');

async function chromiumRun(browser, file, kind, count) {
  const { page, context } = await openPage(browser, file);
  await page.addScriptTag({ path: SCENARIO });
  const result = await page.evaluate(([kind, count]) => peltaDonmaOlc(kind, count), [kind, count]);
  await context.close();
  return result;
}

// A run the host ended as not answering gives { hata }.
function webkitRun(file, kind, count) {
  const run = spawnSync(join(REPO, 'tools/xekran'), [WEBKIT, file, SCENARIO, kind, String(count)],
    { encoding: 'utf8', maxBuffer: 64 * 1024 * 1024, timeout: 900000 });
  const last = (run.stdout || '').trim().split('\n').at(-1);
  return last ? JSON.parse(last) : { hata: `no result (${run.error || run.status})` };
}

function report(name, all) {
  const failed = all.filter((r) => r.hata);
  if (failed.length) console.log(`    ${name.padEnd(7)} ${failed.length} of ${all.length} runs did not finish: ${failed[0].hata}`);
  const runs = all.filter((r) => !r.hata);
  if (!runs.length) return;
  const pick = (f) => {
    const values = runs.map(f);
    return values.includes(null) ? null : median(values);
  };
  const stalls = (get) => `task ${ms(pick((r) => get(r).gorev))}, timer gap ${ms(pick((r) => get(r).tik))}, ` +
    `frame gap ${ms(pick((r) => get(r).kare))} (${pick((r) => get(r).kareSayisi)} frames)`;
  const json = runs[0].json === undefined ? '' : `   JSON.parse ${ms(pick((r) => r.json))}   ${median(runs.map((r) => r.sure / r.json)).toFixed(2)}× JSON.parse`;
  console.log(`    ${name.padEnd(7)} whole ${ms(pick((r) => r.sure))}${json}`);
  console.log(`            longest during: ${stalls((r) => r)}`);
  console.log(`            longest in the 2 s after: ${stalls((r) => r.kayit)}`);
}

const folder = mkdtempSync(join(os.tmpdir(), 'korvel-pelta-donma-'));
const browser = await startBrowser();
try {
  execFileSync('/bin/sh', ['-c', `git -C "$1" archive "$2" pages | tar -x -C "$3"`, 'sh', REPO, baselineCommit, folder]);
  const files = { before: join(folder, 'pelta-before.html'), now: join(folder, 'pelta-now.html') };
  writeFileSync(files.before, assemble(join(folder, 'pages', 'pelta.html')));
  writeFileSync(files.now, assemble(join(REPO, 'pages', 'pelta.html')));
  const engines = { chromium: (file, kind, count) => chromiumRun(browser, file, kind, count) };
  if (existsSync(WEBKIT)) engines.webkitgtk = webkitRun;
  else console.log(`(no ${WEBKIT}: Chromium only; tools/build linux makes it)`);
  console.log(`label page of this tree ("now") against that of ${baselineCommit} ("before"), ${rounds} rounds in turns, ` +
    `medians; load average ${load()} (${os.cpus().length} cores)`);
  for (const [engine, run] of Object.entries(engines)) {
    for (const [kind, count, title] of [['ice', rows, `import of ${rows} rows`], ['baski', labels, `print composition of ${labels} labels`]]) {
      const runs = { before: [], now: [] };
      for (let i = 0; i < rounds; i++) {
        for (const which of i % 2 ? ['now', 'before'] : ['before', 'now']) runs[which].push(await run(files[which], kind, count));
      }
      console.log(`${engine}, ${title}:`);
      for (const which of ['before', 'now']) report(which, runs[which]);
      const shown = (runs.now.findLast((r) => !r.hata) || { ilerleme: [] }).ilerleme;
      console.log(`    progress shown now: ${shown.length ? `${shown[0]} … ${shown.at(-1)} (${shown.length} texts)` : 'none'}`);
    }
  }
  console.log(`load average at the end ${load()}`);
} finally {
  await browser.close();
  rmSync(folder, { recursive: true, force: true });
}
