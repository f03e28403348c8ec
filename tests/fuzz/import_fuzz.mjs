// Fuzz of the product import of the page library: random bytes and mutations of the seed files in
// import_corpus/, read as the label program and the kiosk read a chosen file (UTF-8, else
// Windows-1254) and as pasted text (UTF-8), then turned into products.
//
//   node tests/fuzz/import_fuzz.mjs <seconds> [random seed] [folder for a failing input]
//
// For every input: the import throws nothing and finishes within the time limit; every product
// has exactly the fields the pages read, of the types they read them as (texts trimmed, barcode
// without white space, finite numbers, a known unit), and a name or a barcode; the records handed
// out one by one as they are read are those of the list; the list exported
// as CSV reads back as the same products, prices rounded to whole kuruş (products whose numbers
// are too large to count in kuruş exactly are left out of that comparison). A failing input is
// written to the folder (default: the system's temporary folder) and its path printed.
import { Worker, isMainThread, parentPort, workerData } from 'node:worker_threads';
import { readFileSync, readdirSync, writeFileSync, mkdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { tmpdir } from 'node:os';
import { fileURLToPath } from 'node:url';
import { isDeepStrictEqual } from 'node:util';

const HERE = dirname(fileURLToPath(import.meta.url));
const MAX_INPUT = 64 * 1024;
const INPUT_TIME_LIMIT_MS = 3000; // a finished input that took longer fails
const HANG_LIMIT_MS = 10000; // an input still running after this long is a hang

if (isMainThread) {
  await watch();
} else {
  fuzz(workerData);
}

// ---- the main thread: starts the fuzzing worker and watches it for hangs ----

async function watch() {
  const seconds = Number(process.argv[2] || 5);
  const seed = Number(process.argv[3] || Date.now() % 1000000);
  const failFolder = process.argv[4] || tmpdir();
  // [inputs started, length of the current input], then the current input's bytes
  const state = new SharedArrayBuffer(8 + MAX_INPUT);
  const counters = new Int32Array(state, 0, 2);
  const worker = new Worker(fileURLToPath(import.meta.url), { workerData: { seconds, seed, state } });

  let last = -1;
  let since = Date.now();
  const timer = setInterval(() => {
    const started = Atomics.load(counters, 0);
    if (started !== last) {
      last = started;
      since = Date.now();
    } else if (Date.now() - since > HANG_LIMIT_MS) {
      const input = new Uint8Array(state, 8, Atomics.load(counters, 1)).slice();
      clearInterval(timer);
      report(`an input still runs after ${HANG_LIMIT_MS} ms`, input, seed, failFolder);
      worker.terminate();
    }
  }, 250);

  worker.on('message', (message) => {
    clearInterval(timer);
    if (message.failure) {
      report(message.failure, message.input, seed, failFolder);
      return;
    }
    const s = message.stats;
    console.log(`import fuzz: ${s.inputs} inputs in ${s.seconds.toFixed(1)} s (seed ${seed}), ` +
      `${s.products} products, slowest input ${s.slowestMs.toFixed(1)} ms, 0 failures`);
  });
  worker.on('error', (error) => {
    clearInterval(timer);
    console.error('import fuzz: the worker failed:', error);
    process.exitCode = 1;
  });
}

function report(failure, input, seed, folder) {
  mkdirSync(folder, { recursive: true });
  const path = join(folder, `import-fuzz-failure-${seed}.bin`);
  writeFileSync(path, input);
  console.error(`import fuzz: ${failure}\n  seed ${seed}, input (${input.length} bytes) in ${path}`);
  process.exitCode = 1;
}

// ---- the worker: makes inputs and checks what the import makes of them ----

async function fuzz({ seconds, seed, state }) {
  const { loadLibrary } = await import('../pages/harness/assemble.mjs');
  const KV = loadLibrary();
  const counters = new Int32Array(state, 0, 2);
  const shared = new Uint8Array(state, 8, MAX_INPUT);
  const random = generator(seed);
  const seeds = readdirSync(join(HERE, 'import_corpus')).sort()
    .map((name) => new Uint8Array(readFileSync(join(HERE, 'import_corpus', name))));

  const stats = { inputs: 0, products: 0, slowestMs: 0, seconds: 0 };
  const start = performance.now();
  while (performance.now() - start < seconds * 1000) {
    const input = makeInput(random, seeds);
    shared.set(input);
    Atomics.store(counters, 1, input.length);
    Atomics.add(counters, 0, 1);
    const failure = check(KV, input, stats);
    if (failure) {
      parentPort.postMessage({ failure, input });
      return;
    }
    stats.inputs++;
  }
  stats.seconds = (performance.now() - start) / 1000;
  parentPort.postMessage({ stats });
}

const utf8 = new TextDecoder('utf-8');
const windows1254 = new TextDecoder('windows-1254');

function check(KV, input, stats) {
  const pasted = utf8.decode(input);
  // a chosen file: read as UTF-8 unless that leaves a replacement character
  const file = pasted.includes('\uFFFD') ? windows1254.decode(input) : pasted;
  for (const text of file === pasted ? [pasted] : [file, pasted]) {
    const began = performance.now();
    let products;
    try {
      products = KV.urunleriCoz(text);
    } catch (error) {
      return `the import threw: ${error && error.stack}`;
    }
    const took = performance.now() - began;
    stats.slowestMs = Math.max(stats.slowestMs, took);
    if (took > INPUT_TIME_LIMIT_MS) return `the import took ${took.toFixed(0)} ms`;
    stats.products += products.length;
    for (const product of products) {
      const fault = productFault(product);
      if (fault) return `${fault}: ${JSON.stringify(product)}`;
    }
    // the records handed out one by one as they are read (the label page's worker) are the same
    const handed = [];
    KV.urunleriCoz(text, (product) => handed.push(product));
    if (!isDeepStrictEqual(handed, products)) return 'the records handed out one by one differ from the list';
    const fault = exportFault(KV, products);
    if (fault) return fault;
  }
  return null;
}

const FIELDS = ['ad', 'barkod', 'birim', 'eski', 'fiyat', 'kategori', 'mensei', 'miktar', 'raf'];
const TEXTS = ['ad', 'mensei', 'raf', 'kategori'];
const NUMBERS = ['fiyat', 'eski', 'miktar'];
const UNITS = ['adet', 'kg', 'g', 'lt', 'ml', 'm'];

function productFault(p) {
  if (!isDeepStrictEqual(Object.keys(p).sort(), FIELDS)) return 'a product with other fields';
  if (typeof p.barkod !== 'string' || /\s/.test(p.barkod)) return 'a barcode with white space';
  for (const f of TEXTS) {
    if (typeof p[f] !== 'string' || p[f] !== p[f].trim()) return `an untrimmed ${f}`;
  }
  for (const f of NUMBERS) {
    if (typeof p[f] !== 'number' || !Number.isFinite(p[f])) return `a ${f} that is not a finite number`;
  }
  if (!UNITS.includes(p.birim)) return 'an unknown unit';
  if (p.ad === '' && p.barkod === '') return 'a product with neither name nor barcode';
  return null;
}

const kurus = (n) => Math.round(n * 100) / 100 + 0;
const LARGEST_IN_KURUS = Number.MAX_SAFE_INTEGER / 100;
const countable = (p) => NUMBERS.every((f) => Math.abs(p[f]) <= LARGEST_IN_KURUS);

function exportFault(KV, products) {
  let again;
  try {
    again = KV.urunleriCoz(KV.csvYaz(products));
  } catch (error) {
    return `the export or its import threw: ${error && error.stack}`;
  }
  if (again.length !== products.length) {
    return `the export read back ${again.length} products instead of ${products.length}`;
  }
  for (let i = 0; i < products.length; i++) {
    if (!countable(products[i])) continue;
    const expected = { ...products[i], fiyat: kurus(products[i].fiyat), eski: kurus(products[i].eski) };
    // compared as the store keeps them: JSON, where -0 is 0
    if (JSON.stringify(again[i]) !== JSON.stringify(expected)) {
      return `the export read back ${JSON.stringify(again[i])} for ${JSON.stringify(products[i])}`;
    }
  }
  return null;
}

// ---- inputs ----

// Small deterministic generator (mulberry32): the same seed gives the same inputs.
function generator(seed) {
  let a = seed >>> 0;
  const next = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return { below: (n) => Math.floor(next() * n), next };
}

const encode = (text) => new TextEncoder().encode(text);
const TOKENS = [
  ';', ',', '\t', '"', '""', '\r', '\n', '\r\n', ' ', '-', '.', '0', '9', '\uFEFF', '₺', 'TL',
  '1.234,56', '1,234.56', '12,5', '7,25E+12', '8.69e+12', '1e308', '99999999999999999999', '-0',
  'Barkod', 'Ürün adı', 'Fiyat', 'Eski fiyat', 'Birim', 'Miktar', 'Menşe', 'Raf', 'Kategori',
  'kg', 'gr', 'lt', 'ml', 'metre', 'İ', 'ı', 'ş', 'Ğ', '\u0307', '\u00A0', '\u2028', '\u3000',
].map(encode).concat([[0xfd], [0xf0], [0xde], [0xc3], [0xff], [0x80], [0xed, 0xa0, 0x80]].map((b) => new Uint8Array(b)));

function makeInput(random, seeds) {
  if (random.below(5) === 0) {
    const bytes = new Uint8Array(random.below(512));
    for (let i = 0; i < bytes.length; i++) bytes[i] = random.below(256);
    return bytes;
  }
  let bytes = Array.from(seeds[random.below(seeds.length)]);
  const rounds = 1 + random.below(8);
  for (let r = 0; r < rounds; r++) bytes = mutate(bytes, random, seeds);
  return Uint8Array.from(bytes.slice(0, MAX_INPUT));
}

function mutate(bytes, random, seeds) {
  const at = random.below(bytes.length + 1);
  switch (random.below(7)) {
    case 0: // one byte changed
      if (bytes.length) bytes[random.below(bytes.length)] = random.below(256);
      return bytes;
    case 1: // a token inserted
      return [...bytes.slice(0, at), ...TOKENS[random.below(TOKENS.length)], ...bytes.slice(at)];
    case 2: // a piece removed
      return bytes.slice(0, at).concat(bytes.slice(at + random.below(64)));
    case 3: { // a piece repeated
      const piece = bytes.slice(at, at + 1 + random.below(256));
      const times = 1 + random.below(random.below(4) === 0 ? 200 : 4);
      const out = bytes.slice(0, at);
      for (let i = 0; i < times && out.length < MAX_INPUT; i++) out.push(...piece);
      return out.concat(bytes.slice(at));
    }
    case 4: { // spliced with another seed
      const other = seeds[random.below(seeds.length)];
      return bytes.slice(0, at).concat(Array.from(other.slice(random.below(other.length + 1))));
    }
    case 5: // cut short
      return bytes.slice(0, at);
    default: // a token in place of a byte
      return [...bytes.slice(0, at), ...TOKENS[random.below(TOKENS.length)], ...bytes.slice(at + 1)];
  }
}
