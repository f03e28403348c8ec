// axe-core's WCAG A and AA rules on the page a window shows when its page cannot be loaded.

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { assemble, ekranlariTara, openPage, startBrowser } from '../harness/index.mjs';
import { pagePath } from '../harness/assemble.mjs';

const VERILER = [
  ['without an icon', { ad: 'ARVELO', baslik: 'İnternet bağlantısı yok', cumle: 'Bu bilgisayar internete bağlanamadığı için sayfa açılamadı.', adres: 'https://lms.korvel.test/', simge: '' }],
  ['with an icon', { ad: 'DORUN', baslik: 'Sunucuya ulaşılamadı', cumle: 'Sayfa şu an açılamıyor.', adres: 'https://dorun.korvel.test/', simge: 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==' }],
];

describe('connection page accessibility', () => {
  let browser, klasor;
  before(async () => {
    browser = await startBrowser();
    klasor = mkdtempSync(join(tmpdir(), 'korvel-baglanti-axe-'));
  });
  after(async () => {
    await browser.close();
    rmSync(klasor, { recursive: true, force: true });
  });

  it('no result of axe, with and without the icon', async () => {
    const ac = (veri) => {
      const dosya = join(klasor, 'baglanti.html');
      writeFileSync(dosya, assemble(pagePath('baglanti'), { VERI: JSON.stringify(veri) }));
      return openPage(browser, dosya, { host: false, viewport: { width: 800, height: 600 } });
    };
    const ekranlar = VERILER.map(([ad, veri]) => [ad, async () => {}, veri]);
    assert.deepEqual(await ekranlariTara(ekranlar, ac), []);
  });
});
