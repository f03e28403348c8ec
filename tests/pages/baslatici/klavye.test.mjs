// The launcher with the keyboard alone: find an application, tick two cards in selection mode and install,
// the focus drawn and in sight after every key; the cards read as links, and as boxes with their state
// while selecting; the outcome read out by the live region.

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser } from '../harness/index.mjs';
import { bas, tabIle } from '../harness/klavye.mjs';
import { KURULU_YOL, baslaticiAc, cagrilar, hostYanitladi } from './baslatici.mjs';

const kartlar = (page) => page.$$eval('#liste .kart', (hepsi) =>
  hepsi.map((k) => [k.dataset.anahtar, k.getAttribute('role'), k.getAttribute('aria-checked')]));

describe('launcher by keyboard alone', () => {
  let browser;
  before(async () => {
    browser = await startBrowser();
  });
  after(() => browser.close());

  it('finds an application, ticks two cards and installs', async () => {
    const { page, host, context } = await baslaticiAc(browser);
    await page.keyboard.type('satış');
    assert.deepEqual(await kartlar(page), [['kesat', 'link', null], ['mivel', 'link', null]]);
    await bas(page, 'Tab');
    await bas(page, 'Enter');
    await hostYanitladi(page);
    assert.deepEqual(cagrilar(host, 'kvUygulamaAc'), [['kesat']]);

    await tabIle(page, '#ara', { geri: true });
    await bas(page, 'Control+a');
    await bas(page, 'Backspace');
    await tabIle(page, '#sec');
    await bas(page, 'Enter');
    for (const anahtar of ['kesat', 'yelsu']) {
      await tabIle(page, `.kart[data-anahtar="${anahtar}"]`, { geri: true });
      await bas(page, 'Space');
    }
    assert.deepEqual((await kartlar(page)).filter(([, , isaret]) => isaret === 'true').map(([a]) => a), ['kesat', 'yelsu']);
    assert.ok((await kartlar(page)).every(([, rol]) => rol === 'checkbox'));
    await tabIle(page, '#kur');
    await bas(page, 'Enter');
    await hostYanitladi(page);
    assert.deepEqual(cagrilar(host, 'kvKur'), [[['kesat', 'yelsu']]]);
    await page.waitForFunction(() => document.querySelector('#duyuru').textContent.startsWith('Kuruldu'));
    assert.equal(await page.textContent('#duyuru'), 'Kuruldu: ' + KURULU_YOL);

    await tabIle(page, '#sec', { geri: true });
    await bas(page, 'Enter');
    assert.ok((await kartlar(page)).every(([, rol, isaret]) => rol === 'link' && isaret === null));
    assert.deepEqual(host.pageErrors, []);
    await context.close();
  });
});
