// Opens a fixture page the way every window shows a document: the host's bindings first, then the
// shell script with a test domain in place of the host's placeholder. Navigations away from the
// fixture are recorded and answered with 204, so the document stays where it is.

import { fileURLToPath } from 'node:url';
import { assemble, openPage } from '../harness/index.mjs';

export const ALAN_ADI = 'korvel.test';
export const fixture = (name) => fileURLToPath(new URL(`./fixtures/${name}`, import.meta.url));

const SHELL = fileURLToPath(new URL('../../../pages/kabuk.js', import.meta.url));

export function shellScript(domain = ALAN_ADI) {
  return assemble(SHELL, { ALAN_ADI: domain });
}

// The window's host functions that the shell calls, with their real parameter lists.
const WINDOW_FUNCTIONS = {
  kvDisAc: { params: ['string'], run: () => null },
  kvBaslik: { params: ['string'], run: () => null },
  kvTamEkran: { params: [], run: () => true },
  kvKucult: { params: [], run: () => null },
};

// opts: name (fixture file, default sayfa.html), without (host functions the page lacks),
// beforeShell (script text run before the shell in every document).
export async function openShellPage(browser, { name = 'sayfa.html', without = [], beforeShell } = {}) {
  const functions = { ...WINDOW_FUNCTIONS };
  for (const missing of without) delete functions[missing];
  const navigations = [];
  const opened = await openPage(browser, fixture(name), {
    functions,
    viewport: { width: 800, height: 600 },
    beforeLoad: async (page) => {
      if (beforeShell) await page.addInitScript({ content: beforeShell });
      await page.addInitScript({ content: shellScript() });
      await page.route('**/*', (route) => {
        const request = route.request();
        if (!request.isNavigationRequest() || request.frame() !== page.mainFrame()) return route.fallback();
        navigations.push(request.url());
        return request.url().endsWith('/' + name) ? route.fallback() : route.fulfill({ status: 204 });
      });
    },
  });
  navigations.length = 0;
  return { ...opened, navigations };
}

// Calls of one host function, as lists of their arguments.
export function callsOf(host, method) {
  return host.calls.filter((call) => call.method === method).map((call) => call.params);
}

// Waits until every host call the page has made so far has been answered.
export async function hostSettled(page) {
  await page.evaluate(() => window.kvVeri('yok'));
}
