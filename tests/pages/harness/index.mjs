// Page test harness.
//   startBrowser()                 headless Debian Chromium, no network; one per test file, close it in after().
//   openPage(browser, name, opts)  { page, host, context }: the assembled page served from 127.0.0.1.
//     name: 'pelta' | 'olvin' | 'arayuz' | 'baglanti' | path to an .html file (assembled like the pages)
//     opts: host (default true), store ({name: text}), unreadable ({name: reason}: the host's read of that
//           document fails with its error text, and a write of it is refused),
//           viewport ({width, height}, default 1366×860),
//           clock (true or a time: Playwright's clock installed before load and paused at now or that time;
//           move it with page.clock.runFor(ms)), functions (extra or replacing host functions:
//           name → fn(...args) or {params: ['string'|'bool', ...], run}), beforeLoad(async page => {}).
//     host: store (Map name → text, live), unreadable (Map name → reason, live), calls ([{method, params}]),
//           exports ([{name, content}]), closed, invalidMessages, pageErrors.
//   assemblePage(name)             the page text as the build assembles it (its pieces inserted).
//   assemble(path, values?)        any file assembled, with {{KEY}}s of values ({KEY: text}) written in.
//   loadLibrary(globals?)          the library's KV object evaluated in node (globals act as window).
//   axeTara(page, opts?)           axe-core's WCAG A/AA violations on the page as it is now;
//                                  opts.saatDurmus: the page's clock is paused and is moved on while axe runs.

export { startBrowser } from './browser.mjs';
export { openPage } from './open-page.mjs';
export { assemble, assemblePage, loadLibrary } from './assemble.mjs';
//   ekranlariTara(ekranlar, ac)    axeTara on each screen [name, prepare(page), ...args of ac], each page
//                                  opened afresh by ac(...args); the violations named by screen.
export { axeTara, ekranlariTara } from './axe.mjs';
//   soruyuCevapla(page, evet)      waits for the page's own yes/no question, answers it, gives its text.
export { soruyuCevapla } from './onay.mjs';
