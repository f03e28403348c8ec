// The kiosk's administration with the keyboard alone: F10 and the PIN, a slide changed, Escape back to the
// scanner, the focus drawn and in sight after every key while the administration is open.

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser } from '../harness/index.mjs';
import { bas, tabIle } from '../harness/klavye.mjs';
import { kioskAc, yazimlar, yeniYazim } from './kiosk.mjs';

const odakta = (page) => page.evaluate(() => document.activeElement.id || document.activeElement.dataset.tus || document.activeElement.dataset.sekme);

describe('kiosk administration by keyboard alone', () => {
  let browser;
  before(async () => {
    browser = await startBrowser();
  });
  after(() => browser.close());

  it('opens with the PIN, changes a slide and leaves', async () => {
    const { page, host, context } = await kioskAc(browser, { ayar: { pin: '2468' } });
    await bas(page, 'F10');
    assert.equal(await page.isVisible('#pinKatman'), true);
    assert.equal(await odakta(page), '1', 'the PIN pad has the focus');
    // the scanner field does not take the focus back while the PIN is typed
    await page.clock.runFor(3000);
    assert.equal(await odakta(page), '1');
    for (const rakam of '2468') await bas(page, rakam);
    assert.equal(await page.isVisible('#yonetim'), true);
    assert.equal(await odakta(page), 'urunler', 'the selected tab has the focus');

    await tabIle(page, '[data-sekme="kampanyalar"]');
    await bas(page, 'Enter');
    assert.equal(await page.getAttribute('[data-sekme="kampanyalar"]', 'aria-pressed'), 'true');
    await tabIle(page, '#slaytSatirlari input[data-alan="b"]');
    assert.equal(await page.getAttribute('#slaytSatirlari input[data-alan="b"]', 'aria-label'), '1. slayt: Başlık');
    const once = yazimlar(host, 'fiyat-ayar').length;
    await bas(page, 'Control+a');
    await page.keyboard.type('Bayram indirimi');
    const ayar = await yeniYazim(page, host, 'fiyat-ayar', once);
    assert.equal(ayar.slaytlar[0].b, 'Bayram indirimi');

    await page.keyboard.press('Escape');
    assert.equal(await page.isHidden('#yonetim'), true);
    assert.equal(await odakta(page), 'giris', 'the scanner field has the focus again');
    assert.deepEqual(host.pageErrors, []);
    await context.close();
  });
});
