import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { fileURLToPath } from 'node:url';
import { openPage, startBrowser } from '../harness/index.mjs';
import { unreadableText } from '../harness/store-functions.mjs';

const FIXTURE = fileURLToPath(new URL('../harness/fixtures/library-only.html', import.meta.url));

// Calls from a page are answered in order, so once this round trip is back,
// every host call the page made before it has been handled.
const hostSettled = (page) => page.evaluate(() => kvSurum());
const toasts = (page) => page.evaluate(() => [...document.querySelectorAll('.bld')].map((b) => [b.className, b.textContent]));
const writes = (host) => host.calls.filter((c) => c.method === 'kvVeriYaz').map((c) => c.params);

describe('KV storage in the host', () => {
  let browser;
  before(async () => {
    browser = await startBrowser();
  });
  after(() => browser.close());

  it('merges writes within 350 ms into one write of the last value, serialised when it runs', async () => {
    const { page, host, context } = await openPage(browser, FIXTURE, { clock: true });
    const answers = await page.evaluate(() => {
      window.son = { n: 3 };
      const answers = [KV.yaz('urunler', { n: 1 })];
      return Promise.all(answers).then(() => answers.length);
    });
    assert.equal(answers, 1);
    await page.clock.runFor(300);
    assert.deepEqual(await page.evaluate(() => Promise.all([KV.yaz('urunler', { n: 2 }), KV.yaz('urunler', window.son)])), [true, true]);
    await page.evaluate(() => { window.son.n = 4; });
    await page.clock.runFor(349);
    await hostSettled(page);
    assert.deepEqual(writes(host), []);
    await page.clock.runFor(1);
    await hostSettled(page);
    assert.deepEqual(writes(host), [['urunler', '{"n":4}']]);
    await page.clock.runFor(2000);
    await hostSettled(page);
    assert.equal(writes(host).length, 1);
    await context.close();
  });

  it('writes at once when asked, cancelling the pending write of that name only', async () => {
    const { page, host, context } = await openPage(browser, FIXTURE, { clock: true });
    const answers = await page.evaluate(async () => {
      KV.yaz('fiyat-ayar', 'eski');
      KV.yaz('etiket-ayar', 'diğer');
      return [await KV.yaz('fiyat-ayar', 'yeni', true), await KV.yaz('Geçersiz', 1, true)];
    });
    assert.deepEqual(answers, [true, false]);
    await page.clock.runFor(1000);
    await hostSettled(page);
    assert.deepEqual(writes(host), [['fiyat-ayar', '"yeni"'], ['Geçersiz', '1'], ['etiket-ayar', '"diğer"']]);
    assert.equal(host.store.get('fiyat-ayar'), '"yeni"');
    await context.close();
  });

  it('reads stored JSON, null for a missing or empty document, and rejects for one that cannot be read', async () => {
    const { page, context } = await openPage(browser, FIXTURE, {
      store: { urunler: '[{"ad":"Çay"}]', 'fiyat-ayar': '{"bos": 6', bos: '' },
      unreadable: { 'etiket-ayar': 'Permission denied' },
    });
    const read = await page.evaluate(() => Promise.all(['urunler', 'fiyat-ayar', 'etiket-ayar', 'bos', 'hic-yazilmadi'].map((ad) =>
      KV.oku(ad).then((v) => ['ok', v], (e) => ['red', e instanceof Error, e.okunamadi, e.belge, e.message]))));
    assert.deepEqual(read, [
      ['ok', [{ ad: 'Çay' }]],
      ['red', true, true, 'fiyat-ayar', 'Belge okunamadı: fiyat-ayar.json (içeriği geçerli JSON değil)'],
      ['red', true, true, 'etiket-ayar', unreadableText('etiket-ayar', 'Permission denied')],
      ['ok', null],
      ['ok', null],
    ]);
    await context.close();
  });

  it('refuses every write of a name whose read failed, a pending one included, until a read of it succeeds', async () => {
    const { page, host, context } = await openPage(browser, FIXTURE, { clock: true, store: { 'fiyat-ayar': '{"bos": 6' } });
    await page.evaluate(async () => {
      KV.yaz('fiyat-ayar', { bekleyen: 1 });
      await KV.oku('fiyat-ayar').catch(() => {});
    });
    await page.clock.runFor(1000);
    await hostSettled(page);
    assert.deepEqual(writes(host), []);
    const refused = await page.evaluate(async () =>
      [await KV.yaz('fiyat-ayar', { a: 1 }, true), await KV.yaz('fiyat-ayar', { a: 2 }), await KV.yaz('urunler', [], true)]);
    assert.deepEqual(refused, [false, false, true]);
    await page.clock.runFor(1000);
    await hostSettled(page);
    assert.deepEqual(writes(host), [['urunler', '[]']]);
    assert.equal(host.store.get('fiyat-ayar'), '{"bos": 6');

    host.store.set('fiyat-ayar', '{"bos": 7}');
    assert.deepEqual(await page.evaluate(async () => [await KV.oku('fiyat-ayar'), await KV.yaz('fiyat-ayar', { bos: 8 }, true)]),
      [{ bos: 7 }, true]);
    assert.equal(host.store.get('fiyat-ayar'), '{"bos":8}');
    await context.close();
  });

  it('passes host rejections on, and tells the user of a delayed write that failed', async () => {
    const { page, host, context } = await openPage(browser, FIXTURE, {
      clock: true,
      functions: {
        kvVeri: () => { throw new Error('okunamadı'); },
        kvVeriYaz: () => { throw new Error('yazılamadı'); },
        kvDisaKaydet: () => { throw new Error('kaydedilemedi'); },
      },
    });
    const outcomes = await page.evaluate(() => {
      const outcome = (p) => p.then((v) => ['ok', v], (e) => ['red', e instanceof Error ? e.message : e]);
      return Promise.all([outcome(KV.oku('a')), outcome(KV.yaz('a', 1, true)), outcome(KV.disaKaydet('a.csv', 'x')), outcome(KV.yaz('b', 1))]);
    });
    assert.deepEqual(outcomes, [['red', 'okunamadı'], ['red', 'yazılamadı'], ['red', 'kaydedilemedi'], ['ok', true]]);
    await page.clock.runFor(350);
    await hostSettled(page);
    assert.deepEqual(writes(host), [['a', '1'], ['b', '1']]);
    assert.deepEqual(host.pageErrors, []);
    assert.deepEqual(await toasts(page), [['bld h', 'Değişiklikler kaydedilemedi; bir sonraki değişiklikte yeniden denenecek.']]);
    await context.close();
  });

  it('tells the user of a delayed write that the host answered with false, once per write', async () => {
    const { page, context } = await openPage(browser, FIXTURE, {
      clock: true,
      functions: { kvVeriYaz: (name) => name !== 'kilitli' },
    });
    await page.evaluate(() => Promise.all([KV.yaz('kilitli', 1), KV.yaz('acik', 1)]));
    await page.clock.runFor(350);
    await hostSettled(page);
    assert.equal((await toasts(page)).length, 1);
    await context.close();
  });

  it('exports through the host', async () => {
    const { page, host, context } = await openPage(browser, FIXTURE);
    assert.equal(await page.evaluate(() => KV.disaKaydet('urunler.csv', 'a;b')), 'C:\\Users\\kullanici\\Documents\\KORVEL\\urunler.csv');
    assert.deepEqual(host.exports, [{ name: 'urunler.csv', content: 'a;b' }]);
    await context.close();
  });
});

describe('KV storage in a plain browser', () => {
  let browser;
  before(async () => {
    browser = await startBrowser();
  });
  after(() => browser.close());

  it('keeps documents in local storage under "kv." with the same delays', async () => {
    const { page, context } = await openPage(browser, FIXTURE, { host: false, clock: true });
    const state = await page.evaluate(async () => {
      const before = [await KV.oku('urunler'), await KV.yaz('urunler', [1]), await KV.yaz('urunler', [1, 2]), localStorage.getItem('kv.urunler')];
      return before;
    });
    assert.deepEqual(state, [null, true, true, null]);
    await page.clock.runFor(350);
    assert.deepEqual(await page.evaluate(async () => [localStorage.getItem('kv.urunler'), await KV.oku('urunler')]), ['[1,2]', [1, 2]]);
    assert.deepEqual(await page.evaluate(async () => {
      localStorage.setItem('kv.bozuk', '{');
      return [await KV.yaz('ayar', { a: 'ş' }, true), localStorage.getItem('kv.ayar'),
        await KV.oku('bozuk').catch((e) => e.message), await KV.yaz('bozuk', 1, true), localStorage.getItem('kv.bozuk')];
    }), [true, '{"a":"ş"}', 'Belge okunamadı: kv.bozuk (içeriği geçerli JSON değil)', false, '{']);
    await context.close();
  });

  it('reads null and writes as success when local storage fails', async () => {
    const { page, context } = await openPage(browser, FIXTURE, {
      host: false,
      beforeLoad: (p) => p.addInitScript(() => {
        Storage.prototype.getItem = () => { throw new DOMException('kapalı', 'SecurityError'); };
        Storage.prototype.setItem = () => { throw new DOMException('dolu', 'QuotaExceededError'); };
      }),
    });
    assert.deepEqual(await page.evaluate(async () => [await KV.oku('urunler'), await KV.yaz('urunler', 1, true)]), [null, true]);
    await context.close();
  });

  it('offers an export as a download with a byte order mark', async () => {
    const { page, context } = await openPage(browser, FIXTURE, { host: false });
    const [download, result] = await Promise.all([
      page.waitForEvent('download'),
      page.evaluate(() => KV.disaKaydet('bulunamayan-barkodlar.txt', 'Barkod;Okutma\r\nş;1')),
    ]);
    assert.equal(result, 'bulunamayan-barkodlar.txt');
    assert.equal(download.suggestedFilename(), 'bulunamayan-barkodlar.txt');
    const chunks = [];
    for await (const chunk of await download.createReadStream()) chunks.push(chunk);
    assert.deepEqual(Buffer.concat(chunks), Buffer.from('\uFEFFBarkod;Okutma\r\nş;1', 'utf8'));
    await context.close();
  });
});
