import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser } from '../harness/index.mjs';
import { callsOf, hostSettled, openShellPage } from './kabuk-sayfasi.mjs';

describe('title reporting of a shell page', () => {
  let browser;
  before(async () => {
    browser = await startBrowser();
  });
  after(async () => {
    await browser.close();
  });

  it('reports the title when the document has loaded and every time its content is replaced', async () => {
    const { page, host, context } = await openShellPage(browser);
    await page.evaluate(() => {
      document.title = 'Fatura';
    });
    await page.evaluate(() => {
      document.querySelector('title').textContent = 'Fatura · Taslak';
    });
    await hostSettled(page);
    assert.deepEqual(callsOf(host, 'kvBaslik'), [['Ana sayfa'], ['Fatura'], ['Fatura · Taslak']]);
    await context.close();
  });

  it('reports an empty title for a document without one and watches nothing', async () => {
    const { page, host, context } = await openShellPage(browser, { name: 'basliksiz.html' });
    await page.evaluate(() => {
      document.title = 'Sonradan';
    });
    await hostSettled(page);
    assert.deepEqual(callsOf(host, 'kvBaslik'), [['']]);
    assert.deepEqual(host.pageErrors, []);
    await context.close();
  });

  it('reports the title again in every new document', async () => {
    const { page, host, context } = await openShellPage(browser);
    await page.reload();
    await hostSettled(page);
    assert.deepEqual(callsOf(host, 'kvBaslik'), [['Ana sayfa'], ['Ana sayfa']]);
    await context.close();
  });
});
