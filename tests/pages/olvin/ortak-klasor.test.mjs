// The kiosk with its shared data folder out of reach: a banner names the folder, scans are answered
// from the last list read, and the banner goes once the folder is back.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser } from '../harness/index.mjs';
import { unreachableText } from '../harness/store-functions.mjs';
import { bekleKadar, gorunum, kioskAc, metin, okut, urun } from './kiosk.mjs';

const ORTAK = '\\\\OFIS-PC\\KORVEL';
const YAG = urun('8690000000011', 'Ayçiçek yağı', 80);

const serit = (page) => page.evaluate(() => document.getElementById('ortakKlasorSeridi')?.textContent ?? null);

describe('kiosk: the shared data folder out of reach', () => {
  let browser;
  before(async () => {
    browser = await startBrowser();
  });
  after(() => browser.close());

  it('names the folder in a banner and answers scans from its last list until the folder is back', async () => {
    const { page, host } = await kioskAc(browser, { urunler: [YAG] });
    host.sharedFolder = ORTAK;
    host.unreachable = true;
    await page.clock.runFor(1000);
    assert.equal(await bekleKadar(() => serit(page)), unreachableText(ORTAK) + '. Son okunan ürün listesiyle çalışılıyor.');

    await page.clock.runFor(61000);  // the minute's reading of the list fails too
    await okut(page, YAG.barkod);
    assert.equal(await gorunum(page), 'sonuc');
    assert.equal(await metin(page, '#urunAd'), 'Ayçiçek yağı');
    assert.equal(await page.isHidden('#belgeUyarilari .uyari'), true);  // not taken for an unreadable list

    host.unreachable = false;
    await page.clock.runFor(1000);
    await bekleKadar(async () => (await serit(page)) === null);
    await page.context().close();
  });
});
