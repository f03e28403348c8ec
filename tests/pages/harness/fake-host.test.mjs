import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { fileURLToPath } from 'node:url';
import { openPage, startBrowser } from './index.mjs';

const FIXTURE = fileURLToPath(new URL('./fixtures/library-only.html', import.meta.url));

describe('fake host', () => {
  let browser;
  before(async () => {
    browser = await startBrowser();
  });
  after(() => browser.close());

  it('stores a document and reads it back through the call-message protocol', async () => {
    const { page, host, context } = await openPage(browser, FIXTURE, { store: { 'etiket-ayar': '{"a":1}' } });
    const result = await page.evaluate(async () => [
      await kvVeriYaz('urunler', '[{"ad":"Çay"}]'),
      await kvVeri('urunler'),
      await kvVeri('etiket-ayar'),
      await kvVeriYaz('Urunler', 'x'),
      await kvVeri('yok'),
      Object.keys(window._rpc).filter((key) => window._rpc[key] !== undefined),
    ]);
    assert.deepEqual(result, [true, '[{"ad":"Çay"}]', '{"a":1}', false, '', ['nextSeq']]);
    assert.equal(host.store.get('urunler'), '[{"ad":"Çay"}]');
    assert.deepEqual(host.calls.map((c) => c.method), ['kvVeriYaz', 'kvVeri', 'kvVeri', 'kvVeriYaz', 'kvVeri']);
    await context.close();
  });

  it('rejects and resolves the way the host does', async () => {
    const { page, host, context } = await openPage(browser, FIXTURE, {
      functions: { kvHata: () => { throw new Error('olmadı "çünkü"\nyeni satır'); } },
    });
    const result = await page.evaluate(async () => {
      const outcome = (p) => p.then((v) => ['ok', v], (e) => ['red', e]);
      window.external.invoke('{"id":1.5,"method":"kvSurum","params":[]}');
      window.external.invoke('düz metin');
      window.external.invoke('{"id":null,"method":"toString"}');
      return [
        await outcome(kvVeri()),
        await outcome(kvVeri(5)),
        await outcome(kvVeri(undefined)),
        await outcome(kvHata()),
        await outcome(kvSurum()),
        await outcome(kvKapat()),
        await outcome(kvDisaKaydet(' ..\\a/b\\Liste.CSV ', 'x')),
        await outcome(kvDisaKaydet('a:b.csv', 'x')),
        window._rpc.nextSeq,
      ];
    });
    assert.deepEqual(result, [
      ['red', 'function arguments mismatch'],
      ['red', 'cannot decode a JSON number into a text'],
      ['ok', ''],
      ['red', 'olmadı "çünkü"\nyeni satır'],
      ['ok', '1.1.0'],
      ['ok', null],
      ['ok', 'C:\\Users\\kullanici\\Documents\\KORVEL\\Liste.CSV'],
      ['ok', ''],
      9,
    ]);
    assert.equal(host.closed, true);
    assert.deepEqual(host.exports, [{ name: 'Liste.CSV', content: 'x' }]);
    assert.deepEqual(host.invalidMessages, ['{"id":1.5,"method":"kvSurum","params":[]}', 'düz metin']);
    // a call to no binding is answered with null, even under a name every object has
    assert.deepEqual(host.calls[0], { method: 'toString', params: [] });
    assert.deepEqual(host.pageErrors, []);
    await context.close();
  });

  it('leaves the page without host functions in browser mode', async () => {
    const { page, context } = await openPage(browser, FIXTURE, { host: false });
    assert.deepEqual(await page.evaluate(() => [typeof kvVeri, KV.yerelMi, window.__msKabuk]), ['undefined', false, true]);
    await context.close();
  });
});
