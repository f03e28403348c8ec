import { after, before, beforeEach, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser } from '../harness/index.mjs';
import { baslaticiAc, cagrilar, hostYanitladi } from './baslatici.mjs';

const serit = (page) => page.evaluate(() => {
  const m = document.getElementById('mesaj');
  return m.hidden ? null : m.textContent;
});

describe('opening applications from the launcher', () => {
  let browser, page, host, context;
  before(async () => {
    browser = await startBrowser();
    ({ page, host, context } = await baslaticiAc(browser, { clock: new Date('2026-12-15T10:00:00Z') }));
  });
  after(async () => {
    await context.close();
    await browser.close();
  });
  beforeEach(async () => {
    await page.fill('#ara', '');
    host.calls.length = 0;
  });

  // [what the user does, key opened]
  const yollar = [
    ['a click on a card', async () => page.click('.kart[data-anahtar="kesat"] .ad'), 'kesat'],
    ['a click on a card without a picture', async () => page.click('.kart[data-anahtar="mivel"]'), 'mivel'],
    ['Enter on a focused card', async () => {
      await page.focus('.kart[data-anahtar="yelsu"]');
      await page.keyboard.press('Enter');
    }, 'yelsu'],
    ['Enter in the empty search field', async () => {
      await page.focus('#ara');
      await page.keyboard.press('Enter');
    }, 'dorun'],
    ['Enter in the search field after a search', async () => {
      await page.fill('#ara', 'yönetim');
      await page.keyboard.press('Enter');
    }, 'korvel'],
  ];
  for (const [yol, yap, anahtar] of yollar) {
    it(`${yol} opens ${anahtar}`, async () => {
      await yap();
      await hostYanitladi(page);
      assert.deepEqual(cagrilar(host, 'kvUygulamaAc'), [[anahtar]]);
    });
  }

  // A held key sends keydown again and again with `repeat` set: only the first press opens.
  for (const [yer, odakla] of [
    ['a card', () => page.focus('.kart[data-anahtar="kesat"]')],
    ['the search field', () => page.focus('#ara')],
  ]) {
    it(`holding Enter on ${yer} opens one application`, async () => {
      await odakla();
      for (let i = 0; i < 5; i++) await page.keyboard.down('Enter');
      await page.keyboard.up('Enter');
      await page.keyboard.press('Enter');
      await hostYanitladi(page);
      const anahtar = yer === 'a card' ? 'kesat' : 'dorun';
      assert.deepEqual(cagrilar(host, 'kvUygulamaAc'), [[anahtar], [anahtar]]);
    });
  }

  it('Enter in a search field with no match opens nothing', async () => {
    await page.fill('#ara', 'yok böyle');
    await page.keyboard.press('Enter');
    await hostYanitladi(page);
    assert.deepEqual(cagrilar(host, 'kvUygulamaAc'), []);
  });

  it('names the opened application in the message strip for 3.5 s after the last opening', async () => {
    await page.click('.kart[data-anahtar="dorun"]');
    assert.equal(await serit(page), 'DORUN açılıyor…');
    await page.clock.runFor(1000);
    await page.click('.kart[data-anahtar="lms"]');
    assert.equal(await serit(page), 'ARVELO açılıyor…');
    await page.clock.runFor(3499);
    assert.equal(await serit(page), 'ARVELO açılıyor…');
    await page.clock.runFor(1);
    assert.equal(await serit(page), null);
  });

  it('does not wait for the host before naming the application', async () => {
    await page.evaluate(() => {
      window.kvUygulamaAc = () => new Promise(() => {});
    });
    await page.click('.kart[data-anahtar="korvel"]');
    assert.equal(await serit(page), 'KORVEL Yönetim açılıyor…');
  });
});
