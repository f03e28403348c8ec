import { after, before, beforeEach, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { assemble, openPage, startBrowser } from '../harness/index.mjs';
import { pagePath } from '../harness/assemble.mjs';

const ADRES = 'https://lms.korvel.test/ders?a=1&b=2';

// The page as the window fills it in: its data as JSON in which no "<" can close the script.
function pageWith(veri) {
  return assemble(pagePath('baglanti'), { VERI: JSON.stringify(veri).replaceAll('<', '\\u003c') });
}

describe('the page a window shows when its page cannot be loaded', () => {
  let browser, folder, context, page;

  before(async () => {
    browser = await startBrowser();
    folder = mkdtempSync(join(tmpdir(), 'korvel-baglanti-'));
    const file = join(folder, 'baglanti.html');
    writeFileSync(file, pageWith({
      ad: '<b>Ders</b> & <img src=x onerror="window.ele=1">',
      baslik: 'İnternet bağlantısı yok',
      cumle: 'Bu bilgisayar internete bağlanamadığı için sayfa açılamadı. </script><i>x</i>',
      adres: ADRES,
      simge: '',
    }));
    // Trying again is a navigation to the address, seen by the document as it starts; answered
    // with "no content", the page stays.
    ({ page, context } = await openPage(browser, file, {
      host: false,
      viewport: { width: 800, height: 600 },
      beforeLoad: async (p) => {
        await p.addInitScript(() => {
          window.tries = [];
          navigation.addEventListener('navigate', (event) => window.tries.push(event.destination.url));
        });
        await p.route(ADRES, (route) => route.fulfill({ status: 204 }));
      },
    }));
  });
  after(async () => {
    await context.close();
    await browser.close();
    rmSync(folder, { recursive: true, force: true });
  });
  beforeEach(async () => {
    await page.reload();
  });
  const tries = () => page.evaluate(() => window.tries);

  const texts = () => page.evaluate(() =>
    ['ad', 'baslik', 'cumle', 'adres', 'dene'].map((id) => document.getElementById(id).textContent));

  it('sets its texts as text', async () => {
    assert.deepEqual(await texts(), [
      '<b>Ders</b> & <img src=x onerror="window.ele=1">',
      'İnternet bağlantısı yok',
      'Bu bilgisayar internete bağlanamadığı için sayfa açılamadı. </script><i>x</i>',
      ADRES,
      'Yeniden dene',
    ]);
    assert.equal(await page.evaluate(() => document.querySelectorAll('main b, main img:not(#simge), main i').length), 0);
    assert.equal(await page.evaluate(() => window.ele), undefined);
    assert.equal(await page.evaluate(() => document.getElementById('simge').hidden), true);
  });

  for (const [how, act] of [
    ['Enter', (p) => p.keyboard.press('Enter')],
    ['F5', (p) => p.keyboard.press('F5')],
    ['Ctrl+R', (p) => p.keyboard.press('Control+KeyR')],
    ['the button', (p) => p.click('#dene')],
  ]) {
    it(`tries the address again on ${how}, once until it leaves`, async () => {
      await act(page);
      for (const keys of ['Enter', 'F5', 'Control+KeyR']) await page.keyboard.press(keys);
      await page.click('#dene', { force: true });
      assert.deepEqual(await tries(), [ADRES]);
      assert.deepEqual(await page.evaluate(() => [dene.disabled, dene.textContent]), [true, 'Deneniyor…']);
    });
  }

  it('leaves other keys alone', async () => {
    for (const keys of ['KeyR', 'Control+KeyA', 'F4', 'Escape']) await page.keyboard.press(keys);
    assert.deepEqual(await tries(), []);
    assert.equal(await page.evaluate(() => dene.disabled), false);
  });
});
