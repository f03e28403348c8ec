import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser } from '../harness/index.mjs';
import { baslaticiAc, doldur, gorunenListe } from './baslatici.mjs';

describe('launcher list', () => {
  let browser, page, host, context;
  before(async () => {
    browser = await startBrowser();
    ({ page, host, context } = await baslaticiAc(browser));
  });
  after(async () => {
    await context.close();
    await browser.close();
  });

  it('leaves no placeholder in the filled-in page', () => {
    assert.doesNotMatch(doldur(), /\{\{[A-Z]+\}\}/);
  });

  it('lists the catalogue by group in the order groups are first met, headings in Turkish capitals', async () => {
    assert.deepEqual(await gorunenListe(page), [
      ['İŞLETME', ['DORUN', 'KESAT', 'MIVEL']],
      ['HİZMET', ['YELSU', 'ARVELO']],
      ['YÖNETİM', ['KORVEL Yönetim']],
    ]);
    assert.deepEqual(host.pageErrors, []);
  });

  it('shows catalogue texts as text, and a card without a picture when there is none', async () => {
    const kartlar = await page.evaluate(() =>
      [...document.querySelectorAll('.kart')].map((k) => [k.dataset.anahtar, k.querySelector('img') !== null]));
    assert.deepEqual(kartlar, [['dorun', true], ['kesat', true], ['mivel', false], ['yelsu', true], ['lms', true], ['korvel', true]]);
    const aciklama = await page.evaluate(() => {
      const kart = document.querySelector('.kart[data-anahtar="lms"]');
      return [kart.querySelector('.aciklama').textContent, kart.querySelectorAll('b').length];
    });
    assert.deepEqual(aciklama, ['Çevrim içi eğitim </script><b>sınav</b> & sertifika', 0]);
  });

  it('opens with the suite logo, the search field focused and the cards in the keyboard order', async () => {
    const [logo, odak] = await page.evaluate(() => [document.getElementById('logo').src.slice(0, 22), document.activeElement.id]);
    assert.deepEqual([logo, odak], ['data:image/png;base64,', 'ara']);
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.dataset.anahtar), 'kesat');
  });

  // [search text, list shown]
  const aramalar = [
    ['sertifika', [['HİZMET', ['ARVELO']]]],
    ['SERTİFİKA', [['HİZMET', ['ARVELO']]]],
    ['lo çevrim', [['HİZMET', ['ARVELO']]]],
    ['MIV', [['İŞLETME', ['MIVEL']]]],
    ['miv', []],
    ['İÇİN', [['İŞLETME', ['KESAT']]]],
    ['satış', [['İŞLETME', ['KESAT', 'MIVEL']]]],
    ['</script>', [['HİZMET', ['ARVELO']]]],
    ['yok böyle', []],
    ['', [['İŞLETME', ['DORUN', 'KESAT', 'MIVEL']], ['HİZMET', ['YELSU', 'ARVELO']], ['YÖNETİM', ['KORVEL Yönetim']]]],
  ];
  for (const [arama, beklenen] of aramalar) {
    it(`search "${arama}"`, async () => {
      await page.fill('#ara', arama);
      assert.deepEqual(await gorunenListe(page), beklenen);
    });
  }
});
