import { after, before, beforeEach, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser } from '../harness/index.mjs';
import { callsOf, hostSettled, openShellPage } from './kabuk-sayfasi.mjs';

// Waits for the number of navigations the case expects, then a moment more for any extra one.
async function navigationsAfter(page, navigations, expected) {
  for (let waited = 0; navigations.length < expected && waited < 3000; waited += 50) await page.waitForTimeout(50);
  await page.waitForTimeout(100);
  return [...navigations];
}

describe('links and new windows in a shell page', () => {
  let browser, page, host, context, navigations, origin;
  before(async () => {
    browser = await startBrowser();
    ({ page, host, context, navigations } = await openShellPage(browser));
    origin = new URL(page.url()).origin;
  });
  after(async () => {
    await context.close();
    await browser.close();
  });
  beforeEach(() => {
    host.calls.length = 0;
    navigations.length = 0;
  });

  it('tells the page that it runs in the desktop shell', async () => {
    assert.equal(await page.evaluate(() => window.KORVEL_MASAUSTU), true);
  });

  // [link id, address for kvDisAc or null, address loaded in this window or null, shell cancels the click]
  // The fixture is served from 127.0.0.1, which is not the suite's: its own addresses go outside too.
  const clicks = [
    ['disari', 'https://baska.example.org/yol?a=1', null, true],
    ['disari-yeni', 'https://baska.example.org/yol', null, true],
    ['benzer-alan', 'https://kotukorvel.test/', null, true],
    ['alan-kullanici', 'https://korvel.test@baska.example.org/', null, true],
    ['posta', 'mailto:destek@example.org', null, true],
    ['telefon', 'tel:+905550000000', null, true],
    ['icerik', 'https://baska.example.org/', null, true],
    ['kendi-yeni', '/baska-sayfa', null, true],
    ['kendi-self', '/baska-sayfa', null, true],
    ['alt-alan-yeni', null, 'https://uygulama.korvel.test/giris', true],
    ['alan-yeni', null, 'https://korvel.test/admin', true],
    ['alan-http', null, 'https://uygulama.korvel.test/ders?a=1', true],
    ['alan-self', null, null, false],
    ['betik', null, null, false],
    ['betik-yeni', null, null, true],
    ['veri', null, null, true],
    ['veri-yeni', null, null, true],
    ['dosya', null, null, true],
    ['ayarlar', null, null, true],
    ['arama', null, null, true],
    ['bozuk', null, null, true],
    ['parca', null, null, false],
    ['indir', null, null, false],
    ['baglantisiz', null, null, false],
  ];
  for (const [id, outside, loaded, cancelled] of clicks) {
    const what = outside ? 'default browser' : loaded ? 'loads in this window' : cancelled ? 'goes nowhere' : 'left to the page';
    it(`click on #${id}: ${what}`, async () => {
      await page.click('#' + id);
      await hostSettled(page);
      const expectedLoads = loaded ? [new URL(loaded, origin).href] : [];
      assert.deepEqual(await navigationsAfter(page, navigations, expectedLoads.length), expectedLoads);
      assert.deepEqual(callsOf(host, 'kvDisAc'), outside ? [[new URL(outside, origin).href]] : []);
      assert.equal(await page.evaluate(() => window.sonTiklama), cancelled);
      assert.equal(context.pages().length, 1);
    });
  }

  it('a javascript: link with target _blank runs nowhere', async () => {
    assert.equal(await page.evaluate(() => window.yeniBetikTiklandi), undefined);
  });

  it('window.open sends outside addresses to the default browser and answers null', async () => {
    const answer = await page.evaluate(() => window.open('https://baska.example.org/x', '_blank'));
    await hostSettled(page);
    assert.equal(answer, null);
    assert.deepEqual(callsOf(host, 'kvDisAc'), [['https://baska.example.org/x']]);
    assert.deepEqual(await navigationsAfter(page, navigations, 0), []);
  });

  it('window.open loads suite addresses in this window and answers this window', async () => {
    for (const [address, loaded] of [
      ['https://muhasebe.korvel.test/fatura', 'https://muhasebe.korvel.test/fatura'],
      ['http://korvel.test/x?a=1', 'https://korvel.test/x?a=1'],
    ]) {
      navigations.length = 0;
      assert.equal(await page.evaluate((a) => window.open(a, 'ad', 'width=300') === window, address), true);
      assert.deepEqual(await navigationsAfter(page, navigations, 1), [loaded]);
    }
    assert.deepEqual(callsOf(host, 'kvDisAc'), []);
    assert.equal(context.pages().length, 1);
  });

  it('window.open with any other address opens nothing and answers null', async () => {
    for (const address of ['javascript:window.acildi = true', 'data:text/html,x', 'file:///etc/passwd', 'ms-settings:x', 'http://[bozuk']) {
      assert.equal(await page.evaluate((a) => window.open(a), address), null, address);
    }
    await hostSettled(page);
    assert.equal(await page.evaluate(() => window.acildi), undefined);
    assert.deepEqual(callsOf(host, 'kvDisAc'), []);
    assert.deepEqual(await navigationsAfter(page, navigations, 0), []);
    assert.equal(context.pages().length, 1);
  });

  it("window.open of the page's own address, which is not the suite's, goes to the default browser", async () => {
    assert.equal(await page.evaluate(() => window.open('ic-sayfa')), null);
    await hostSettled(page);
    assert.deepEqual(callsOf(host, 'kvDisAc'), [[new URL('ic-sayfa', page.url()).href]]);
    assert.deepEqual(await navigationsAfter(page, navigations, 0), []);
  });

  it('window.open with no address opens a window as the browser does', async () => {
    const [popup, isOtherWindow] = await Promise.all([
      context.waitForEvent('page'),
      page.evaluate(() => {
        const opened = window.open();
        return opened !== null && opened !== window;
      }),
    ]);
    assert.equal(isOtherWindow, true);
    await popup.close();
    assert.deepEqual(callsOf(host, 'kvDisAc'), []);
  });
});
