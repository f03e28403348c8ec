// The kiosk on the shop floor: a close asked for at the screen opens the PIN pad and only the right
// PIN closes the program, and the keys a customer can reach do nothing harmful.

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser } from '../harness/index.mjs';
import { bekleKadar, bildirimler, gorunum, kioskAc, metin, okut, urun } from './kiosk.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(() => browser.close());

const pinAcik = (page) => page.locator('#pinKatman').isVisible();
const yonetimAcik = (page) => page.locator('#yonetim').isVisible();

describe('close asked for at the screen', () => {
  it('opens the PIN pad; a wrong PIN keeps the kiosk, the right one closes it', async () => {
    const { page, host } = await kioskAc(browser);
    await page.evaluate(() => kapatmaIstendi());
    assert.equal(await pinAcik(page), true);
    for (const t of '1111') await page.keyboard.press(t);
    await page.clock.runFor(400);
    assert.equal(host.closed, false);
    for (const t of '5860') await page.keyboard.press(t);
    await bekleKadar(() => host.closed);
    assert.equal(await yonetimAcik(page), false, 'the close PIN does not open the administration');
    await page.context().close();
  });

  it('leaves a PIN pad opened with F10 leading to the administration, and the open administration alone', async () => {
    const { page, host } = await kioskAc(browser);
    await page.keyboard.press('F10');
    await page.evaluate(() => kapatmaIstendi());  // already open: still the F10 pad
    for (const t of '5860') await page.keyboard.press(t);
    assert.equal(await yonetimAcik(page), true);
    await page.evaluate(() => kapatmaIstendi());
    assert.equal(await pinAcik(page), false);
    assert.equal(host.closed, false);

    // Escape cancels a close pad like any other; the next F10 pad opens the administration.
    await page.keyboard.press('Escape');
    await page.evaluate(() => kapatmaIstendi());
    await page.keyboard.press('Escape');
    await page.keyboard.press('F10');
    for (const t of '5860') await page.keyboard.press(t);
    assert.equal(await yonetimAcik(page), true);
    assert.equal(host.closed, false);
    await page.context().close();
  });
});

describe('keys a customer can reach', () => {
  it('reload, print, open, close, go back or leave fullscreen nothing, and do not spoil the next scan', async () => {
    let tamEkranMi = true;
    const { page, host } = await kioskAc(browser, {
      urunler: [urun('8690000000017', 'Çay 500 g', 42.5)],
      functions: {
        kvTamEkran: () => { tamEkranMi = !tamEkranMi; return tamEkranMi; },
        dorunTamEkranMi: () => tamEkranMi,
      },
    });
    const tuslar = ['Escape', 'Control+w', 'Control+q', 'Control+n', 'Control+t', 'Control+p', 'Control+l',
      'F5', 'F11', 'F12', 'Alt+ArrowLeft', 'ContextMenu'];
    for (const tus of tuslar) await page.keyboard.press(tus);
    const sagTik = await page.evaluate(() => !document.body.dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, cancelable: true })));
    assert.equal(sagTik, true, 'the context menu is kept from showing');
    assert.deepEqual(host.calls.filter((c) => c.method === 'kvTamEkran'), [], 'F11 in fullscreen stays fullscreen');
    assert.equal(host.closed, false);
    assert.equal(await pinAcik(page), false);

    await okut(page, '8690000000017');
    await bekleKadar(async () => (await gorunum(page)) === 'sonuc');
    assert.match(await metin(page, '#sonuc'), /Çay 500 g/);

    // Out of fullscreen, F11 takes the kiosk back into it.
    tamEkranMi = false;
    await page.keyboard.press('F11');
    await bekleKadar(() => host.calls.some((c) => c.method === 'kvTamEkran'));
    await page.context().close();
  });
});

describe('start at log-on', () => {
  async function ayarlaraGir(page) {
    await page.keyboard.press('F10');
    for (const t of '5860') await page.keyboard.press(t);
    await page.locator('[data-sekme]', { hasText: 'Ayarlar' }).click();
  }

  it('shows the host setting, changes it and goes back when the host could not', async () => {
    let acik = false;
    let basarili = true;
    const { page, host } = await kioskAc(browser, {
      functions: {
        kvAcilistaBasliyor: () => acik,
        kvAcilistaBaslat: { params: ['bool'], run: (istenen) => { if (basarili) acik = istenen; return basarili; } },
      },
    });
    await ayarlaraGir(page);
    const kutu = page.getByLabel('Açılışta başlat ve kapanırsa yeniden aç');
    await bekleKadar(() => kutu.isVisible());
    assert.equal(await kutu.isChecked(), false);

    await kutu.check();
    await bekleKadar(() => acik);
    await bekleKadar(async () => (await bildirimler(page)).some((b) => b.metin === 'OLVIN oturum açılınca başlayacak.'));

    basarili = false;
    await kutu.click();  // the box goes back as soon as the host has answered
    await bekleKadar(async () => (await bildirimler(page)).some((b) => b.tur === 'h' && b.metin === 'Açılış ayarı değiştirilemedi.'));
    await bekleKadar(() => kutu.isChecked());  // the box shows what is set
    assert.deepEqual(host.calls.filter((c) => c.method === 'kvAcilistaBaslat').map((c) => c.params), [[true], [false]]);
    await page.context().close();
  });

  it('is not offered without the host', async () => {
    const { page } = await kioskAc(browser);
    await ayarlaraGir(page);
    assert.equal(await page.locator('#acilisSatir').isVisible(), false);
    await page.context().close();
  });
});
