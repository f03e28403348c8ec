// Opens the launcher page as the launcher window fills it in: the catalogue as HTML-safe JSON,
// the pictures as data addresses and the version, with fake launcher host functions.

import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { assemblePage, openPage } from '../harness/index.mjs';

const REPO = fileURLToPath(new URL('../../../', import.meta.url));
export const SURUM = '1.1.0';
export const KURULU_YOL = 'C:\\Users\\kullanici\\AppData\\Local\\Programs\\KORVEL\\KORVEL.exe';

const uygulama = (anahtar, ad, aciklama, grup) => ({ anahtar, ad, aciklama, adres: `https://${anahtar}.korvel.test/`, grup });

// A small catalogue: groups met out of order, Turkish letters, a description that looks like markup.
export const KATALOG = [
  uygulama('dorun', 'DORUN', 'Ön muhasebe, stok, e-fatura ve kasa', 'İşletme'),
  uygulama('kesat', 'KESAT', 'Mağaza ve restoranlar için satış noktası', 'İşletme'),
  uygulama('yelsu', 'YELSU', 'NFC kartlı oto yıkama kontör sistemi', 'Hizmet'),
  uygulama('mivel', 'MIVEL', 'Müşteri, teklif ve satış takibi', 'İşletme'),
  uygulama('lms', 'ARVELO', 'Çevrim içi eğitim </script><b>sınav</b> & sertifika', 'Hizmet'),
  uygulama('korvel', 'KORVEL Yönetim', 'Bütün ekosistemin yönetim paneli', 'Yönetim'),
];

// JSON with <, > and & escaped, as the host writes it into the page.
export function htmlSafeJson(value) {
  return JSON.stringify(value).replace(/[<>&]/g, (c) => '\\u' + c.charCodeAt(0).toString(16).padStart(4, '0'));
}

// key → data address of the icon folder's picture; keys in `resimsiz` get an empty one.
export function simgeler(katalog, resimsiz = []) {
  const map = {};
  for (const { anahtar } of katalog) {
    const png = resimsiz.includes(anahtar) ? '' : readFileSync(join(REPO, 'simge', anahtar + '.png')).toString('base64');
    map[anahtar] = 'data:image/png;base64,' + png;
  }
  return JSON.stringify(map);
}

export function doldur({ katalog = KATALOG, resimsiz = ['mivel'] } = {}) {
  const sablon = assemblePage('arayuz');
  const yerine = { '{{UYGULAMALAR}}': htmlSafeJson(katalog), '{{SIMGELER}}': simgeler(katalog, resimsiz), '{{SURUM}}': SURUM };
  return sablon.replace(/\{\{(UYGULAMALAR|SIMGELER|SURUM)\}\}/g, (yer) => yerine[yer]);
}

// opts: kurulu (installed at start), kur (answer of kvKur: function of the keys, may return a promise),
// durumCevabi (replaces kvDurum's answer: function of durum, may throw), kvDurumYok (the page has no
// kvDurum), viewport, clock, katalog, resimsiz. Gives { page, host, context, durum } where
// durum.kurulu is the state that kvDurum reports; a successful kvKur sets it.
export async function baslaticiAc(browser, opts = {}) {
  const { kurulu = false, kur, durumCevabi, kvDurumYok = false, viewport = { width: 1080, height: 720 }, clock = false } = opts;
  const durum = { kurulu };
  const varsayilanKur = () => {
    durum.kurulu = true;
    return { ok: true, mesaj: 'Kuruldu: ' + KURULU_YOL };
  };
  const klasor = mkdtempSync(join(tmpdir(), 'baslatici-'));
  const dosya = join(klasor, 'arayuz.html');
  writeFileSync(dosya, doldur(opts));
  const acilan = await openPage(browser, dosya, {
    viewport,
    clock,
    functions: {
      kvUygulamaAc: { params: ['string'], run: () => null },
      kvKur: (anahtarlar) => (kur ?? varsayilanKur)(anahtarlar, durum),
      kvDurum: {
        params: [],
        run: () => (durumCevabi ? durumCevabi(durum) : { kurulu: durum.kurulu, surum: SURUM, klasor: 'C:\\Users\\kullanici\\AppData\\Local\\Programs\\KORVEL' }),
      },
    },
    beforeLoad: kvDurumYok ? (page) => page.addInitScript(() => delete window.kvDurum) : undefined,
  });
  await acilan.page.waitForFunction(() => document.querySelector('#liste .kart'));
  return { ...acilan, durum };
}

// The list as the user sees it: group headings (as shown) with the card names under each.
export function gorunenListe(page) {
  return page.evaluate(() =>
    [...document.querySelectorAll('#liste h2')].map((h) => [
      h.innerText,
      [...h.nextElementSibling.querySelectorAll('.kart .ad')].map((ad) => ad.textContent),
    ]));
}

export function cagrilar(host, method) {
  return host.calls.filter((call) => call.method === method).map((call) => call.params);
}

// Waits until every host call made so far has been answered (calls are answered in order).
export async function hostYanitladi(page) {
  await page.evaluate(() => window.kvVeri('yok'));
}
