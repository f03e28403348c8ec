import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser } from '../harness/index.mjs';
import { KURULU_YOL, baslaticiAc, cagrilar, hostYanitladi } from './baslatici.mjs';

const BASLANGIC_DURUMU = 'Programı kurarak Başlat menüsüne ve masaüstüne kısayolları ekleyin.';
const KURULU_DURUMU = 'Başlat menüsü › KORVEL klasöründe her uygulamanın kendi kısayolu var.';

// What the footer and the message strip show.
const altBilgi = (page) => page.evaluate(() => {
  const rozet = document.getElementById('rozet');
  const kur = document.getElementById('kur');
  const mesaj = document.getElementById('mesaj');
  return {
    rozet: rozet.textContent,
    renk: getComputedStyle(rozet).color,
    durum: document.getElementById('durum').textContent,
    kur: kur.textContent,
    kapali: kur.disabled,
    mesaj: mesaj.hidden ? null : mesaj.textContent,
  };
});
const isaretliler = (page) => page.evaluate(() =>
  [...document.querySelectorAll('.kart .sec:checked')].map((kutu) => kutu.closest('.kart').dataset.anahtar));
const kutuGorunurlugu = (page) => page.evaluate(() => getComputedStyle(document.querySelector('.kart .sec')).opacity);

const AMBER = 'rgb(251, 191, 36)';
const YESIL = 'rgb(52, 211, 153)';

describe('desktop-shortcut selection and installing from the launcher', () => {
  let browser;
  before(async () => {
    browser = await startBrowser();
  });
  after(async () => {
    await browser.close();
  });

  it('selection mode shows the boxes; a click or Space on a card then ticks it and Enter still opens', async () => {
    const { page, host, context } = await baslaticiAc(browser);
    assert.equal(await kutuGorunurlugu(page), '0');
    await page.click('#sec');
    assert.equal(await page.textContent('#sec'), 'Seçimi bitir');
    await page.waitForFunction(() => getComputedStyle(document.querySelector('.kart .sec')).opacity === '1');
    await page.click('.kart[data-anahtar="yelsu"] .ad');
    // the box is inert in selection mode: the click where it is reaches the card
    await page.click('.kart[data-anahtar="dorun"] .sec', { force: true });
    await page.focus('.kart[data-anahtar="lms"]');
    await page.keyboard.press('Enter');
    await hostYanitladi(page);
    assert.deepEqual(cagrilar(host, 'kvUygulamaAc'), [['lms']]);
    assert.deepEqual(await isaretliler(page), ['dorun', 'yelsu']);
    await page.click('.kart[data-anahtar="yelsu"]');
    await page.focus('.kart[data-anahtar="korvel"]');
    await page.keyboard.press('Space');
    assert.deepEqual(await isaretliler(page), ['dorun', 'korvel']);
    await page.keyboard.press('Space');
    assert.deepEqual(await isaretliler(page), ['dorun']);

    await page.click('#sec');
    assert.equal(await page.textContent('#sec'), 'Masaüstü kısayolu seç');
    await page.waitForFunction(() => getComputedStyle(document.querySelector('.kart .sec')).opacity === '0');
    assert.deepEqual(await isaretliler(page), ['dorun']);
    await context.close();
  });

  it('outside selection mode the hidden box still ticks without opening; a search drops the ticks', async () => {
    const { page, host, context } = await baslaticiAc(browser);
    await page.click('.kart[data-anahtar="korvel"] .sec');
    await hostYanitladi(page);
    assert.deepEqual(await isaretliler(page), ['korvel']);
    assert.deepEqual(cagrilar(host, 'kvUygulamaAc'), []);
    await page.fill('#ara', 'k');
    await page.fill('#ara', '');
    assert.deepEqual(await isaretliler(page), []);
    await context.close();
  });

  it('installs with the ticked keys in page order, then shows the message and the installed state', async () => {
    let bitir;
    const kur = (anahtarlar, durum) => new Promise((resolve) => {
      bitir = () => {
        durum.kurulu = true;
        resolve({ ok: true, mesaj: 'Kuruldu: ' + KURULU_YOL });
      };
    });
    const { page, host, context } = await baslaticiAc(browser, { kur });
    assert.deepEqual(await altBilgi(page), {
      rozet: 'Kurulmadı', renk: AMBER, durum: BASLANGIC_DURUMU, kur: 'Bu bilgisayara kur', kapali: false, mesaj: null,
    });
    await page.click('#sec');
    for (const anahtar of ['korvel', 'dorun', 'lms']) await page.click(`.kart[data-anahtar="${anahtar}"]`);
    await page.click('#kur');
    await page.waitForFunction(() => document.getElementById('kur').disabled);
    assert.equal(await page.textContent('#kur'), 'Kuruluyor…');
    // the host tells of each step while it works, as the launcher's kvKur does
    for (const [sira, ad] of [[1, 'Kurulum klasörü hazırlanıyor'], [4, 'Kısayollar oluşturuluyor']]) {
      await page.evaluate(([sira, ad]) => kurulumIlerlemesi(sira, 5, ad), [sira, ad]);
      const { kur, kapali, durum } = await altBilgi(page);
      assert.deepEqual({ kur, kapali, durum }, { kur: `Kuruluyor… ${sira}/5`, kapali: true, durum: ad + '…' });
    }

    bitir();
    await page.waitForFunction(() => !document.getElementById('kur').disabled);
    await hostYanitladi(page);
    assert.deepEqual(cagrilar(host, 'kvKur'), [[['dorun', 'lms', 'korvel']]]);
    assert.deepEqual(await altBilgi(page), {
      rozet: 'Kurulu · 1.1.0', renk: YESIL, durum: KURULU_DURUMU, kur: 'Kısayolları güncelle', kapali: false,
      mesaj: 'Kuruldu: ' + KURULU_YOL,
    });
    assert.equal(await page.evaluate(() => document.body.classList.contains('kurulum')), true);
    assert.deepEqual(await isaretliler(page), ['dorun', 'lms', 'korvel']);
    await context.close();
  });

  it('installs with an empty list when nothing is ticked', async () => {
    const { page, host, context } = await baslaticiAc(browser);
    await page.click('#kur');
    await page.waitForFunction(() => document.getElementById('kur').textContent === 'Kısayolları güncelle');
    assert.deepEqual(cagrilar(host, 'kvKur'), [[[]]]);
    await context.close();
  });

  it('shows a failure text and keeps the state as it was', async () => {
    let bitir;
    const kur = () => new Promise((resolve) => {
      bitir = () => resolve({ ok: false, mesaj: 'Kurulum klasörü oluşturulamadı: <erişim yok>' });
    });
    const { page, context } = await baslaticiAc(browser, { kur });
    await page.click('#kur');
    await page.waitForFunction(() => document.getElementById('kur').disabled);
    await page.evaluate(() => kurulumIlerlemesi(2, 5, 'Program kopyalanıyor'));
    assert.equal(await page.textContent('#kur'), 'Kuruluyor… 2/5');
    bitir();
    await page.waitForFunction(() => !document.getElementById('mesaj').hidden);
    await hostYanitladi(page);
    assert.deepEqual(await altBilgi(page), {
      rozet: 'Kurulmadı', renk: AMBER, durum: BASLANGIC_DURUMU, kur: 'Bu bilgisayara kur', kapali: false,
      mesaj: 'Kurulum klasörü oluşturulamadı: <erişim yok>',
    });
    await context.close();
  });

  it('a step told when no installation is under way changes nothing', async () => {
    const { page, context } = await baslaticiAc(browser);
    await page.waitForFunction(() => document.getElementById('kur').textContent === 'Bu bilgisayara kur');
    await page.evaluate(() => kurulumIlerlemesi(3, 5, 'Simgeler yazılıyor'));
    const { kur, kapali, durum } = await altBilgi(page);
    assert.deepEqual({ kur, kapali, durum }, { kur: 'Bu bilgisayara kur', kapali: false, durum: BASLANGIC_DURUMU });
    await context.close();
  });

  it('gives the button back when the install call is rejected', async () => {
    const kur = () => {
      throw new Error('function arguments mismatch');
    };
    const { page, context } = await baslaticiAc(browser, { kur });
    await page.click('#kur');
    await page.waitForFunction(() => !document.getElementById('kur').disabled);
    assert.equal(await page.textContent('#kur'), 'Bu bilgisayara kur');
    await context.close();
  });

  for (const [neden, secenek] of [
    ['rejected', { durumCevabi: () => { throw new Error('function arguments mismatch'); } }],
    ['missing', { kvDurumYok: true }],
  ]) {
    it(`stays usable when the state call is ${neden}`, async () => {
      const { page, host, context } = await baslaticiAc(browser, secenek);
      await hostYanitladi(page);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'ara');
      assert.deepEqual(await altBilgi(page), {
        rozet: 'Kurulmadı', renk: AMBER, durum: BASLANGIC_DURUMU, kur: 'Bu bilgisayara kur', kapali: false, mesaj: null,
      });
      await page.keyboard.type('yelsu');
      await page.keyboard.press('Enter');
      await page.click('#kur');
      await page.waitForFunction(() => document.getElementById('mesaj').textContent.startsWith('Kuruldu: '));
      await page.waitForFunction(() => !document.getElementById('kur').disabled);
      assert.deepEqual(cagrilar(host, 'kvUygulamaAc'), [['yelsu']]);
      assert.deepEqual(host.pageErrors, []);
      await context.close();
    });
  }

  it('shows the installed state at once when the suite is already installed', async () => {
    const { page, context } = await baslaticiAc(browser, { kurulu: true });
    await page.waitForFunction(() => document.getElementById('rozet').classList.contains('kurulu'));
    const { rozet, renk, durum, kur } = await altBilgi(page);
    assert.deepEqual({ rozet, renk, durum, kur }, { rozet: 'Kurulu · 1.1.0', renk: YESIL, durum: KURULU_DURUMU, kur: 'Kısayolları güncelle' });
    await context.close();
  });
});
