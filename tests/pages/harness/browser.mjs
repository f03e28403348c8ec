// Debian's Chromium, headless and kept off the network.

import { chromium } from 'playwright-core';

export const CHROMIUM = '/usr/bin/chromium';

// `extraArgs` adds command-line switches (a benchmark may ask for --js-flags=--expose-gc).
export function startBrowser(extraArgs = []) {
  return chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-background-networking',
      '--disable-component-update',
      '--no-first-run',
      '--disable-sync',
      ...extraArgs,
    ],
  });
}
