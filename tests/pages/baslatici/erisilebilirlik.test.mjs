// axe-core's WCAG A and AA rules on the launcher: the catalogue, a search, selection mode and the message strip.

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { ekranlariTara, startBrowser } from '../harness/index.mjs';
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
});
