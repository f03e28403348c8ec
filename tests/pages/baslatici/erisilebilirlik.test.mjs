// axe-core's WCAG A and AA rules on the launcher: the catalogue, a search, selection mode and the message strip.

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { ekranlariTara, startBrowser } from '../harness/index.mjs';
import { bas } from '../harness/klavye.mjs';
import { baslaticiAc, hostYanitladi } from './baslatici.mjs';

const ekranlar = [
  ['catalogue', async () => {}],
  ['search with no match', async (page) => page.fill('#ara', 'yokyok')],
  ['selection mode with two ticked', async (page) => {
    await page.click('#sec');
    await page.click('.kart[data-anahtar="dorun"]');
    await page.click('.kart[data-anahtar="yelsu"]');
  }],
  ['message strip', async (page) => {
    await page.click('#kur');
    await hostYanitladi(page);
    await page.waitForSelector('#mesaj:not([hidden])');
  }],
];

describe('launcher accessibility', () => {
  let browser;
  before(async () => {
    browser = await startBrowser();
  });
  after(() => browser.close());

  it('no result of axe on any screen', async () => {
    assert.deepEqual(await ekranlariTara(ekranlar, () => baslaticiAc(browser)), []);
  });

  it('in dark forced colours draws the focus on every control Tab reaches', async () => {
    const { page, context } = await baslaticiAc(browser);
    await page.emulateMedia({ forcedColors: 'active', colorScheme: 'dark' });
    const gorulen = new Set();
    for (let i = 0; i < 12; i++) gorulen.add((await bas(page, 'Tab'))?.ad);
    assert.ok(gorulen.has('#sec') && gorulen.has('#ara') && gorulen.has('div.kart'), [...gorulen].join(' '));
    await context.close();
  });
});
