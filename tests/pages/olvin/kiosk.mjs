// Opens the kiosk page with a controlled clock through the fake host, and small helpers to drive it.

import { openPage } from '../harness/index.mjs';
import { writesOf } from '../harness/store-functions.mjs';

// Replaces the audio output with a recorder: every tone started lands in window.__tonlar.
const TON_KAYDEDICI = `
  window.__tonlar = [];
  window.AudioContext = class {
    constructor() { this.currentTime = 0; this.destination = {}; }
    createGain() { return { gain: { value: 1 }, connect() {} }; }
    createOscillator() {
      const ton = { type: 'sine', frequency: { value: 440 }, kazanc: null, sure: null };
      return {
        get type() { return ton.type; }, set type(v) { ton.type = v; },
        frequency: ton.frequency,
        connect(g) { ton.kazanc = g.gain.value; return g; },
        start() { window.__tonlar.push(ton); },
        stop(t) { ton.sure = t; },
      };
    }
  };
`;

// a fixed start in the future (the clock can only move forward): Friday 15 March 2030, 10:30 local time
export const BASLANGIC = new Date(2030, 2, 15, 10, 30);

export function urun(barkod, ad, fiyat, ek = {}) {
  return { id: 'u-' + barkod + '-' + ad, barkod, ad, fiyat, eski: 0, birim: 'adet', miktar: 0, mensei: '', raf: '', kategori: '', ...ek };
}

// The host's read of each document named in `okunamaz` fails with the text given for it, as the
// real host's does for a file that exists but cannot be read; other names read the host's store
// (the documents given, until the page has opened).
function okumayanHost(okunamaz, acik, ilkBelgeler) {
  return {
    kvVeri: {
      params: ['string'],
      run: (ad) => {
        if (Object.hasOwn(okunamaz, ad)) throw new Error(okunamaz[ad]);
        return (acik.host ? acik.host.store.get(ad) : ilkBelgeler[ad]) || '';
      },
    },
  };
}

// The documents { urunler, ayar, ist } as values go to the host's store, or with `tarayici` (browser
// mode, no host) to local storage; `ham` gives documents as raw texts (null leaves one out), and
// `okunamaz` makes the host's read of a document fail (name → error text). The page's clock stands
// still until the test moves it, unless `saatli` is false: then the page runs in real time and
// events carry the times the browser gave them. Anything else goes to openPage.
export async function kioskAc(browser, { urunler = [], ayar, ist, ham = {}, okunamaz = {}, tarayici = false, functions = {}, saatli = true, ...secenekler } = {}) {
  const store = { urunler: JSON.stringify(urunler) };
  if (ayar) store['fiyat-ayar'] = JSON.stringify(ayar);
  if (ist) store['fiyat-istatistik'] = JSON.stringify(ist);
  for (const [ad, metin] of Object.entries(ham)) {
    if (metin === null) delete store[ad];
    else store[ad] = metin;
  }
  const hazir = {};
  const acik = await openPage(browser, 'olvin', {
    functions: { ...(Object.keys(okunamaz).length ? okumayanHost(okunamaz, hazir, store) : {}), ...functions },
    clock: saatli,
    host: !tarayici,
    store: tarayici ? {} : store,
    beforeLoad: async (page) => {
      await page.addInitScript({ content: TON_KAYDEDICI });
      if (tarayici) {
        await page.addInitScript((belgeler) => {
          for (const [ad, metin] of Object.entries(belgeler)) localStorage.setItem('kv.' + ad, metin);
        }, store);
      }
      // an installed clock still runs in real time: stop it so that only runFor moves the page's time
      if (saatli) await page.clock.pauseAt(BASLANGIC);
    },
    ...secenekler,
  });
  hazir.host = acik.host;
  await acik.page.waitForSelector('html[data-hazir]', { state: 'attached' });
  return acik;
}

// Types `metin` ('\n' is Enter) through the browser's input pipeline as a scanner's keys, each
// stamped with its own time as the system stamps a typed key: the first at `zaman` ms of the
// test's own key clock, the others `aralik` ms apart, however late the page gets to them. The key
// clock starts at the page's first keys (the browser gives a key stamped before the page began
// the time 0). Playwright's installed clock gives events its own time instead: open the kiosk
// with `saatli: false`.
const anahtarSaatleri = new WeakMap();
export async function tusla(page, metin, zaman, aralik = 10) {
  if (!anahtarSaatleri.has(page)) {
    anahtarSaatleri.set(page, { cdp: await page.context().newCDPSession(page), sifir: Date.now() / 1000 });
  }
  const { cdp, sifir } = anahtarSaatleri.get(page);
  for (const [i, k] of [...metin].entries()) {
    const tus = k === '\n' ? { key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, text: '\r' } : { key: k, text: k };
    const timestamp = sifir + (zaman + i * aralik) / 1000;
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', ...tus, timestamp });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: tus.key, code: tus.code, timestamp });
  }
}

export async function okut(page, kod) {
  await page.keyboard.type(kod);
  await page.keyboard.press('Enter');
}

// 'bekleme' | 'sonuc' | 'yok': the stage view on screen.
export function gorunum(page) {
  return page.evaluate(() => ['bekleme', 'sonuc', 'yok'].filter((id) => !document.getElementById(id).hidden).join(','));
}

export function metin(page, secici) {
  return page.locator(secici).innerText();
}

// Host calls answer in real time while the page's clock stands still: poll for the outcome.
export async function bekleKadar(kosul, sure = 20000) {
  const bitis = Date.now() + sure;
  for (;;) {
    const deger = await kosul();
    if (deger) return deger;
    if (Date.now() > bitis) throw new Error('beklenen durum gelmedi: ' + kosul);
    await new Promise((r) => setTimeout(r, 20));
  }
}

// The texts the page handed to the host for one document, oldest first.
export function yazimlar(host, ad) {
  return writesOf(host, ad);
}

// Lets the library's delayed write run and gives the document of the write after the first `onceki` ones.
export async function yeniYazim(page, host, ad, onceki) {
  await page.clock.runFor(400);
  await bekleKadar(() => yazimlar(host, ad).length > onceki);
  return JSON.parse(yazimlar(host, ad).at(-1));
}

export function bildirimler(page) {
  return page.evaluate(() => [...document.querySelectorAll('#bildirim .bld')].map((b) => ({ tur: b.className.replace(/^bld\s*/, '').replace(/\s*git$/, ''), metin: b.textContent })));
}

export function tonlar(page) {
  return page.evaluate(() => window.__tonlar.map((t) => ({ hz: t.frequency.value, sure: t.sure, kazanc: t.kazanc, tur: t.type })));
}
