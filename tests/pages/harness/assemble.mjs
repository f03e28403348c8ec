// Pages as the program embeds them: the harness runs the build's own page assembler
// (tools/sayfa_birlestir, made by `tools/build linux`; KORVEL_BUILD names another build folder).
// Also the shared library alone, for tests of its pure functions in node.

import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { dirname, isAbsolute, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';

export const REPO = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');
export const PAGES = join(REPO, 'pages');
const LIBRARY = join(PAGES, 'parcalar', 'ortak.js');
const ASSEMBLER = join(resolve(REPO, process.env.KORVEL_BUILD ?? 'build/linux'), 'sayfa_birlestir/korvel_sayfa_birlestir');

export function libraryText() {
  return readFileSync(LIBRARY, 'utf8');
}

// 'pelta' | 'olvin' | 'arayuz' | 'baglanti' name a page of pages/; anything else is a path to a file.
export function pagePath(name) {
  if (/^[a-z]+$/.test(name)) return join(PAGES, name + '.html');
  return isAbsolute(name) ? name : resolve(name);
}

// The page or script with the pieces it names (from its own folder) inserted and every {{KEY}} of
// `values` written in, as the build does it.
export function assemble(path, values = {}) {
  if (!existsSync(ASSEMBLER)) throw new Error(`no page assembler at ${ASSEMBLER}: build it first (tools/build linux)`);
  const settings = Object.entries(values).map(([key, value]) => `${key}=${value}`);
  return execFileSync(ASSEMBLER, [path, '-', ...settings], { encoding: 'utf8', maxBuffer: 256 * 1024 * 1024 });
}

export function assemblePage(name) {
  return assemble(pagePath(name));
}

// Runs the library with `globals` as its window (plus node's timers unless given) and returns KV.
// It runs in this realm, so its arrays and objects compare with deepStrictEqual.
export function loadLibrary(globals = {}) {
  const window = { setTimeout, clearTimeout, ...globals };
  window.window = window;
  const names = Object.keys(window).filter((name) => /^[A-Za-z_$][\w$]*$/.test(name));
  const run = vm.runInThisContext(
    '(function (' + names.join(', ') + ') {\n' + libraryText() + '\nreturn KV;\n})',
    { filename: LIBRARY, lineOffset: -1 },
  );
  return run(...names.map((name) => window[name]));
}
