// Opens an assembled page in a fresh browser context, with or without the fake host.

import { basename } from 'node:path';
import { assemblePage, pagePath } from './assemble.mjs';
import { createHost, installHost } from './fake-host.mjs';
import { serve, serverOrigin } from './server.mjs';

// Fake timers that stand still at `time` until the test moves them (runFor, fastForward, ...).
// Installing a minute earlier and jumping forward makes the pause time safe to reach.
async function installPausedClock(page, time) {
  const at = new Date(time).getTime();
  await page.clock.install({ time: at - 60000 });
  await page.clock.pauseAt(at);
}

export async function openPage(browser, name, opts = {}) {
  const { host: withHost = true, store = {}, unreadable = {}, viewport = { width: 1366, height: 860 }, clock = false, functions = {}, beforeLoad } = opts;
  const context = await browser.newContext({ viewport, acceptDownloads: true, locale: 'tr-TR' });
  const origin = await serverOrigin();
  // Pages are self-contained: anything that is not the page itself is refused.
  await context.route((url) => url.origin !== origin, (route) => route.abort());

  const page = await context.newPage();
  const host = createHost(store, unreadable);
  page.on('pageerror', (error) => host.pageErrors.push(error));
  if (withHost) await installHost(page, host, functions);
  if (clock) await installPausedClock(page, clock === true ? Date.now() : clock);
  if (beforeLoad) await beforeLoad(page, host);

  await page.goto(await serve(assemblePage(name), basename(pagePath(name))));
  return { page, host, context };
}
