import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { fileURLToPath } from 'node:url';
import { openPage, startBrowser } from '../harness/index.mjs';

const FIXTURE = fileURLToPath(new URL('../harness/fixtures/library-only.html', import.meta.url));

describe('KV in the page engine', () => {
  let browser, page, context;
  before(async () => {
    browser = await startBrowser();
    ({ page, context } = await openPage(browser, FIXTURE, { clock: new Date('2026-12-15T10:00:00Z') }));
  });
  after(async () => {
    await context.close();
    await browser.close();
  });

  it('shows a toast for 3200 ms, then marks it leaving and removes it 400 ms later', async () => {
    const toasts = () => page.evaluate(() => [...document.querySelectorAll('#bildirim > div')].map((d) => [d.className, d.textContent]));
    await page.evaluate(() => {
      KV.bildir('Kaydedildi: <b>C:\\x</b>', 'ok');
    });
    await page.clock.runFor(1000);
    await page.evaluate(() => KV.bildir('Bilgi'));
    assert.deepEqual(await toasts(), [['bld ok', 'Kaydedildi: <b>C:\\x</b>'], ['bld ', 'Bilgi']]);
    assert.equal(await page.evaluate(() => document.body.lastElementChild.id), 'bildirim');
    await page.clock.runFor(2200);
    assert.deepEqual(await toasts(), [['bld ok git', 'Kaydedildi: <b>C:\\x</b>'], ['bld ', 'Bilgi']]);
    await page.clock.runFor(399);
    assert.equal((await toasts()).length, 2);
    await page.clock.runFor(1);
    assert.deepEqual(await toasts(), [['bld ', 'Bilgi']]);
    await page.clock.runFor(3600);
    assert.deepEqual(await toasts(), []);
    assert.equal(await page.evaluate(() => document.querySelectorAll('#bildirim').length), 1);
  });

  it('makes ids from the time in base 36 and five random characters', async () => {
    const [time, ids] = await page.evaluate(() => [Date.now().toString(36), Array.from({ length: 50 }, () => KV.kimlik())]);
    for (const id of ids) assert.match(id, new RegExp(`^${time}[0-9a-z]{1,5}$`));
    assert.equal(new Set(ids).size, ids.length);
  });

  it('formats money and lower-cases with the engine\'s Turkish locale', async () => {
    const result = await page.evaluate(() => [KV.para('₺2.345,60'), KV.para(-5), KV.para(9876543.2, true), KV.kucuk('MIKTAR İÇERİK'), window.__msKabuk]);
    assert.deepEqual(result, ['₺2.345,60', '₺-5,00', '9.876.543,20', 'mıktar içerik', true]);
  });
});
