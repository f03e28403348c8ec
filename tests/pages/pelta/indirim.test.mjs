// The discount percentage of the label page: the list badge and the label ribbon, on the pair
// whose exact percentage is a half (1,20 → 0,81 is 32.5 %).

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser } from '../harness/index.mjs';
import { kaynakSec, yazdirmaAc } from '../pelta-yazdir/yardimci.mjs';
import { urun } from './yardimci.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(() => browser.close());

describe('discount percentage', () => {
  it('rounds 32.5 % up to %33 in the list and on the label', async () => {
    const { page, context } = await yazdirmaAc(browser, { urunler: [urun({ ad: 'Sakız', fiyat: 0.81, eski: 1.2 })] });
    await kaynakSec(page, 'hepsi');
    await page.waitForSelector('#yOnizleme .et .et-serit');
    assert.equal(await page.textContent('#yOnizleme .et .et-serit'), 'İNDİRİM %33');
    await page.click('.gir[data-ekran="urunler"]');
    assert.equal(await page.textContent('#liste tr[data-id] .rozet.mor'), '%33 indirim');
    await context.close();
  });
});
