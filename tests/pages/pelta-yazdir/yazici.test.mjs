// Printing through the host's kvYazdir: the template's remembered printer without a dialog, the system
// dialog when none is remembered, when one is asked for ("Yazıcı seç…") and, after a message, when the
// remembered one is gone; the choice is stored per template, beside what the record already holds.

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser } from '../harness/index.mjs';
import { sonBildirim, yazilani } from '../pelta/yardimci.mjs';
import { urun, yazdirmaAc } from './yardimci.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(() => browser.close());

// A host whose kvYazdir answers from `cevaplar` in turn (the last one again when they run out; an Error
// refuses the call), noting every request.
function yaziciHostu(cevaplar) {
  const istekler = [];
  let sira = 0;
  const kvYazdir = async (istek) => {
    istekler.push(istek);
    const cevap = cevaplar[Math.min(sira++, cevaplar.length - 1)];
    if (cevap instanceof Error) throw cevap;
    return cevap;
  };
  return { istekler, functions: { kvYazdir } };
}

const basildi = (yazici, ayarlar = {}) => ({ ok: true, durum: 'basildi', yazici, ayarlar, mesaj: '' });
const IPTAL = { ok: false, durum: 'iptal', yazici: '', ayarlar: {}, mesaj: '' };

async function ac(yazici, { urunler = [urun({ basildi: 0 })], ayar = { sablon: 't-58x40' } } = {}) {
  const acilan = await yazdirmaAc(browser, { urunler, ayar, functions: yazici.functions });
  await acilan.page.check('#yKaynak-hepsi');
  return acilan;
}

describe('printing through the host', () => {
  it('asks for a printer the first time, remembers it for the template, then prints there without a dialog', async () => {
    const yazici = yaziciHostu([basildi('ETIKET', { resolution: '203' })]);
    const { page, host, context } = await ac(yazici, {
      ayar: { sablon: 't-58x40', baski: { 't-58x40': { x: 1.5, eski: 'kalır' }, 'a4-3x8': { dpi: 600 } } },
    });
    assert.equal(await page.textContent('#yYaziciAdi'), 'seçilmedi');

    const ayar = await yazilani(host, 'etiket-ayar', () => page.click('#btnYazdir'), (a) => a.baski['t-58x40'].yazici);
    assert.deepEqual(yazici.istekler, [{ yazici: '', ayarlar: {}, en: 58, boy: 40, sec: true }]);
    assert.deepEqual(ayar.baski, {
      't-58x40': { x: 1.5, eski: 'kalır', dpi: 203, y: 0, olcek: 100, yazici: 'ETIKET', yaziciAyarlari: { resolution: '203' } },
      'a4-3x8': { dpi: 600 },
    });
    assert.deepEqual(await sonBildirim(page), { metin: '1 etiket yazdırmaya gönderildi.', tur: 'ok' });
    assert.equal(await page.textContent('#yYaziciAdi'), 'ETIKET');

    await page.click('#btnYazdir');
    await page.waitForFunction(() => document.querySelectorAll('#bildirim .bld').length >= 2);
    assert.deepEqual(yazici.istekler[1], { yazici: 'ETIKET', ayarlar: { resolution: '203' }, en: 58, boy: 40, sec: false });

    await page.selectOption('#ySablon', 'a4-3x8');
    assert.equal(await page.textContent('#yYaziciAdi'), 'seçilmedi', 'each template has its own printer');
    await context.close();
  });

  it('says so when the remembered printer is gone and asks for another, which it then remembers', async () => {
    const yok = { ok: false, durum: 'yaziciYok', yazici: 'ESKI', ayarlar: {}, mesaj: 'Yazıcı bulunamadı ya da hazır değil: ESKI. Bu şablonun yazıcısını yeniden seçin.' };
    const yazici = yaziciHostu([yok, basildi('YENI')]);
    const { page, host, context } = await ac(yazici, { ayar: { sablon: 't-58x40', baski: { 't-58x40': { yazici: 'ESKI', yaziciAyarlari: { a: '1' } } } } });
    const bildirimler = [];
    await page.exposeFunction('bildirimGeldi', (m) => bildirimler.push(m));
    await page.evaluate(() => new MutationObserver((kayitlar) => { for (const k of kayitlar) for (const d of k.addedNodes) if (d.classList?.contains('bld')) bildirimGeldi(d.textContent); }).observe(document.body, { childList: true, subtree: true }));

    const ayar = await yazilani(host, 'etiket-ayar', () => page.click('#btnYazdir'), (a) => a.baski['t-58x40'].yazici === 'YENI');
    assert.deepEqual(yazici.istekler.map((i) => [i.yazici, i.sec]), [['ESKI', false], ['ESKI', true]]);
    assert.deepEqual(ayar.baski['t-58x40'].yaziciAyarlari, {});
    await page.waitForFunction(() => document.querySelectorAll('#bildirim .bld').length >= 2);
    assert.equal(bildirimler[0], yok.mesaj);
    assert.deepEqual(await sonBildirim(page), { metin: '1 etiket yazdırmaya gönderildi.', tur: 'ok' });
    await context.close();
  });

  it('says each end that did not print in Turkish, and stamps nothing and changes nothing', async () => {
    const yanit = (durum, mesaj) => ({ ok: false, durum, yazici: 'ETIKET', ayarlar: {}, mesaj });
    const genel = 'Yazdırılamadı: yazdırma başlatılamadı.';
    // [the host's answer (an Error: the call itself refused), the toast, its kind]
    const durumlar = [
      [IPTAL, 'Yazdırma iptal edildi.', ''],
      [yanit('iptal', 'Yazdırma iptal edildi.'), 'Yazdırma iptal edildi.', ''],
      [yanit('ayarGecersiz', 'Yazdırılamadı: yazıcı bu şablonun yazdırma ayarlarını kabul etmedi.'),
        'Yazdırılamadı: yazıcı bu şablonun yazdırma ayarlarını kabul etmedi.', 'h'],
      [yanit('mesgul', 'Yazdırılamadı: bu pencerede başka bir yazdırma sürüyor.'), 'Yazdırılamadı: bu pencerede başka bir yazdırma sürüyor.', 'h'],
      [yanit('hata', 'Yazdırılamadı: yazdırma sistemi işi tamamlayamadı.'), 'Yazdırılamadı: yazdırma sistemi işi tamamlayamadı.', 'h'],
      [yanit('hata', ''), genel, 'h'],
      [new Error('the print request is not an object'), genel, 'h'],
    ];
    const yazici = yaziciHostu(durumlar.map(([cevap]) => cevap));
    const { page, host, context } = await ac(yazici, { ayar: { sablon: 't-58x40', baski: { 't-58x40': { yazici: 'ETIKET' } } } });
    const once = host.calls.length;
    for (const [i, [cevap, metin, tur]] of durumlar.entries()) {
      await page.click('#btnYazdir');
      await page.waitForFunction((n) => document.querySelectorAll('#bildirim .bld').length > n, i);
      assert.deepEqual(await sonBildirim(page), { metin, tur }, String(cevap.durum ?? cevap.message));
      await page.waitForFunction(() => !document.getElementById('btnYazdir').disabled);
    }
    assert.deepEqual(yazici.istekler.map((i) => [i.yazici, i.sec]), durumlar.map(() => ['ETIKET', false]));
    const yazimlar = host.calls.slice(once).filter((c) => /^kvVeri(Yaz|Kosullu)$/.test(c.method));
    assert.deepEqual(yazimlar.filter((c) => c.params[0] === 'urunler'), [], 'nothing was stamped printed');
    for (const y of yazimlar) assert.deepEqual(JSON.parse(y.params[1]).baski, { 't-58x40': { yazici: 'ETIKET' } }, 'the printer stays');
    await context.close();
  });

  it('stamps nothing when the dialog of "Yazıcı seç…" is cancelled', async () => {
    const yazici = yaziciHostu([IPTAL]);
    const { page, host, context } = await ac(yazici, { ayar: { sablon: 't-58x40', baski: { 't-58x40': { yazici: 'ETIKET' } } } });
    const once = host.calls.length;
    await page.click('#btnYaziciSec');
    assert.deepEqual(await sonBildirim(page), { metin: 'Yazdırma iptal edildi.', tur: '' });
    assert.deepEqual(yazici.istekler.map((i) => [i.yazici, i.sec]), [['ETIKET', true]]);
    // the settings the page wrote on opening may reach the host only now: they keep the printer
    const yazimlar = host.calls.slice(once).filter((c) => /^kvVeri(Yaz|Kosullu)$/.test(c.method));
    assert.deepEqual(yazimlar.filter((c) => c.params[0] === 'urunler'), [], 'nothing was stamped printed');
    for (const y of yazimlar) assert.deepEqual(JSON.parse(y.params[1]).baski, { 't-58x40': { yazici: 'ETIKET' } }, 'the printer stays');
    await context.close();
  });

  it('prints the test page on the printer chosen with "Yazıcı seç…"', async () => {
    const yazici = yaziciHostu([basildi('ETIKET')]);
    const { page, host, context } = await ac(yazici, { urunler: [], ayar: { sablon: 'a4-3x8' } });
    const ayar = await yazilani(host, 'etiket-ayar', () => page.click('#btnYaziciSec'), (a) => a.baski?.['a4-3x8']?.yazici);
    assert.equal(ayar.baski['a4-3x8'].yazici, 'ETIKET');
    assert.deepEqual(yazici.istekler, [{ yazici: '', ayarlar: {}, en: 210, boy: 297, sec: true }]);
    assert.equal(await page.locator('#baski .hucre.deneme').count(), 24);
    await context.close();
  });

  it('shows no printer where the host cannot print by itself, and prints with the engine\'s own dialog', async () => {
    const { page, context } = await yazdirmaAc(browser, { urunler: [urun()], ayar: { sablon: 't-58x40' } });
    assert.equal(await page.isHidden('#yYazici'), true);
    await page.check('#yKaynak-hepsi');
    await page.click('#btnYazdir');
    await page.waitForFunction(() => window.baskilar.length === 1);
    await context.close();
  });
});
