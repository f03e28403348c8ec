// Pages as the host shows them: the shared library inserted at the page's marker.
// Also the library alone, for tests of its pure functions in node.

import { readFileSync } from 'node:fs';
import { dirname, isAbsolute, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';

export const REPO = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');
export const PAGES = join(REPO, 'pages');
const MARKER = '<!--ORTAK-->';

export function libraryText() {
  return readFileSync(join(PAGES, 'ortak.js'), 'utf8');
}

// 'pelta' | 'olvin' name a page of pages/; anything else is a path to an .html file.
export function pagePath(name) {
  if (/^[a-z]+$/.test(name)) return join(PAGES, name + '.html');
  return isAbsolute(name) ? name : resolve(name);
}

export function assemblePage(name) {
  const page = readFileSync(pagePath(name), 'utf8');
  const at = page.indexOf(MARKER);
  if (at < 0) return page;
  return page.slice(0, at) + '<script>' + libraryText() + '</script>' + page.slice(at + MARKER.length);
}

// Runs the library with `globals` as its window (plus node's timers unless given) and returns KV.
// It runs in this realm, so its arrays and objects compare with deepStrictEqual.
export function loadLibrary(globals = {}) {
  const window = { setTimeout, clearTimeout, ...globals };
  window.window = window;
  const names = Object.keys(window).filter((name) => /^[A-Za-z_$][\w$]*$/.test(name));
  const run = vm.runInThisContext(
    '(function (' + names.join(', ') + ') {\n' + libraryText() + '\nreturn KV;\n})',
    { filename: join(PAGES, 'ortak.js'), lineOffset: -1 },
  );
  return run(...names.map((name) => window[name]));
}
