// The label page with a shared data folder: choosing it in the settings screen, and working on
// while it cannot be reached.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser } from '../harness/index.mjs';
import { unreachableText } from '../harness/store-functions.mjs';
import { peltaAc, urun } from './yardimci.mjs';

const ORTAK = '\\\\OFIS-PC\\KORVEL';
const adlar = (metin) => (metin ? JSON.parse(metin).map((u) => u.ad) : null);

// Types the folder in the settings screen and uses it; a question the page asks on the way is
// answered yes and its text kept in `sorular`.
async function klasorSec(page, yol, sorular = []) {
  await page.click('.gir[data-ekran="ayarlar"]');
  await page.fill('#ayOrtakKlasor', yol);
  await page.click('#btnOrtakKlasor');
  const soru = await page.waitForSelector('#onaySoru', { timeout: 2000 }).catch(() => null);
  if (soru) {
    sorular.push(await soru.textContent());
    await page.click('.onay [data-cevap="evet"]');
  }
  await page.waitForFunction(() => !document.getElementById('btnOrtakKlasor').disabled && document.getElementById('ortakKlasorDurumu').textContent !== '');
  return page.textContent('#ortakKlasorDurumu');
}

async function bekle(kosul, sinirMs = 10000) {
  const sinir = Date.now() + sinirMs;
  while (!kosul() && Date.now() < sinir) await new Promise((r) => setTimeout(r, 25));
  assert.ok(kosul(), 'the condition did not come true');
}

describe('label page: the shared data folder', () => {
  let browser;
  before(async () => {
    browser = await startBrowser();
  });
  after(() => browser.close());

  it('a folder that is not there is refused with its name, and nothing changes', async () => {
    const { page, host, context } = await peltaAc(browser, { urunler: [urun({ ad: 'Çay' })] });
    assert.equal(await klasorSec(page, '\\\\YOK-PC\\KORVEL'), 'Klasör bulunamadı: \\\\YOK-PC\\KORVEL');
    assert.equal(host.sharedFolder, '');
    assert.deepEqual(adlar(host.store.get('urunler')), ['Çay']);
    await context.close();
  });

  it('an empty folder is offered the current list; one that holds a list is used once the user agrees', async () => {
    const { page, host, context } = await peltaAc(browser, { urunler: [urun({ ad: 'Çay' })] });
    const sorular = [];
    host.folders.set(ORTAK, undefined);
    assert.equal(await klasorSec(page, ORTAK, sorular), 'Ürün listesi artık bu klasörde: ' + ORTAK);
    assert.equal(sorular[0], 'Bu klasörde ürün listesi yok: ' + ORTAK + '. Şu anki ürün listesi oraya kopyalansın mı?');
    assert.equal(host.sharedFolder, ORTAK);
    assert.deepEqual(adlar(host.store.get('urunler')), ['Çay']);

    const depo = '\\\\DEPO-PC\\KORVEL';
    host.folders.set(depo, JSON.stringify([urun({ ad: 'Depodaki' })]));
    assert.equal(await klasorSec(page, depo, sorular), 'Ürün listesi artık bu klasörde: ' + depo);
    assert.equal(sorular[1], 'Bu klasörde bir ürün listesi var: ' + depo + '. Bu liste kullanılsın mı? Bu bilgisayardaki liste olduğu gibi kalır.');
    await page.click('.gir[data-ekran="urunler"]');
    await page.waitForFunction(() => [...document.querySelectorAll('#liste .ad-metin')].map((a) => a.textContent).join() === 'Depodaki');
    assert.deepEqual(adlar(host.folders.get(ORTAK)), ['Çay']);  // the folder left keeps its list
    await context.close();
  });

  it('while the folder cannot be reached the banner names it, changes wait, and are saved merged once it is back', async () => {
    const { page, host, context } = await peltaAc(browser, { urunler: [urun({ ad: 'Çay' })] });
    host.sharedFolder = ORTAK;
    host.unreachable = true;
    await page.waitForSelector('#ortakKlasorSeridi');
    assert.equal(await page.textContent('#ortakKlasorSeridi'), unreachableText(ORTAK) + '. Son okunan ürün listesiyle çalışılıyor.');

    await page.click('#btnYeni');
    await page.fill('#uAd', 'Peynir');
    await page.fill('#uFiyat', '25');
    await page.click('#uKaydet');
    await page.waitForFunction(() => document.getElementById('ortakKlasorSeridi').textContent.includes('Değişiklikler henüz kaydedilmedi; klasöre yeniden ulaşılınca kaydedilecek.'));
    assert.equal(await page.$$eval('#bildirim .bld.h', (b) => b.length), 0);

    // meanwhile another machine saved a product there
    host.store.set('urunler', JSON.stringify([...JSON.parse(host.store.get('urunler')), urun({ ad: 'Kiosktan' })]));
    host.unreachable = false;
    await bekle(() => adlar(host.store.get('urunler')).join() === 'Peynir,Çay,Kiosktan');
    await page.waitForSelector('#ortakKlasorSeridi', { state: 'detached' });
    await page.waitForFunction(() => document.querySelectorAll('#liste tr[data-id]').length === 3);
    await context.close();
  });

  it('a list that could not be reached at start comes in once the folder is back, merged with what was added meanwhile', async () => {
    const { page, host, context } = await peltaAc(browser, {
      urunler: [urun({ ad: 'Çay' })],
      beforeLoad: (_, h) => { h.sharedFolder = ORTAK; h.unreachable = true; },
    });
    await page.waitForSelector('#ortakKlasorSeridi');
    assert.equal(await page.isHidden('#belgeUyarilari'), true);  // not taken for an unreadable list
    await page.click('#btnYeni');
    await page.fill('#uAd', 'Peynir');
    await page.fill('#uFiyat', '25');
    await page.click('#uKaydet');
    await page.waitForFunction(() => document.getElementById('ortakKlasorSeridi').textContent.includes('henüz kaydedilmedi'));
    assert.deepEqual(adlar(host.store.get('urunler')), ['Çay']);
    host.unreachable = false;
    await bekle(() => adlar(host.store.get('urunler')).sort().join() === 'Peynir,Çay');
    await page.waitForSelector('#ortakKlasorSeridi', { state: 'detached' });
    await page.waitForFunction(() => document.querySelectorAll('#liste tr[data-id]').length === 2);
    await context.close();
  });
});
