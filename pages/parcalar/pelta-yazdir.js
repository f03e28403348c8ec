// The label page's print screen: label templates, the preview and printing. Inserted into
// pages/pelta.html after the page state and helpers it uses (listed at the top of the page's script).
'use strict';

// Label templates; every length in millimetres. A thermal template is one label per page.
const SABLON = {
  'a4-3x8': { ad: 'A4 · 3×8 (70×37 mm) — 24 etiket', w: 70, h: 37.125, s: 3, r: 8, pw: 210, ph: 297, mx: 0, my: 0 },
  'a4-3x7': { ad: 'A4 · 3×7 (70×42,3 mm) — 21 etiket', w: 70, h: 42.3, s: 3, r: 7, pw: 210, ph: 297, mx: 0, my: 0.45 },
  'a4-4x10': { ad: 'A4 · 4×10 (52,5×29,7 mm) — 40 etiket', w: 52.5, h: 29.7, s: 4, r: 10, pw: 210, ph: 297, mx: 0, my: 0 },
  'a4-2x5': { ad: 'A4 · 2×5 büyük raf etiketi (105×59,4 mm)', w: 105, h: 59.4, s: 2, r: 5, pw: 210, ph: 297, mx: 0, my: 0 },
  'a4-raf': { ad: 'A4 · Raf şeridi 3×10 (70×29,7 mm)', w: 70, h: 29.7, s: 3, r: 10, pw: 210, ph: 297, mx: 0, my: 0, raf: true },
  't-58x40': { ad: 'Termal rulo · 58×40 mm', w: 58, h: 40, s: 1, r: 1, pw: 58, ph: 40, mx: 0, my: 0 },
  't-50x30': { ad: 'Termal rulo · 50×30 mm', w: 50, h: 30, s: 1, r: 1, pw: 50, ph: 30, mx: 0, my: 0 },
  't-40x30': { ad: 'Termal rulo · 40×30 mm', w: 40, h: 30, s: 1, r: 1, pw: 40, ph: 30, mx: 0, my: 0 },
  't-100x50': { ad: 'Termal rulo · 100×50 mm (raf)', w: 100, h: 50, s: 1, r: 1, pw: 100, ph: 50, mx: 0, my: 0 },
};
const VARSAYILAN_SABLON = 'a4-3x8';
const PIKSEL_MM = 3.78;
const BARKOD_YAZISI_MM = 33; // digits under the bars from this label height up
const AYAK_MM = 28; // the footer needs at least this label height
const GORUNUM_ANAHTARLARI = ['gBarkod', 'gBirim', 'gIndirim', 'gMagaza', 'gTarih', 'gMensei', 'gRaf', 'gCer'];
const BOS_BASKI_HTML =
  '<div class="y-bos"><b>Basılacak etiket yok</b>' +
  '<span>Ürünler ekranında ürün seçin ya da soldan başka bir kaynak seçin.</span></div>';

function sablonBul(anahtar) {
  return Object.hasOwn(SABLON, anahtar) ? SABLON[anahtar] : SABLON[VARSAYILAN_SABLON];
}

// A length for CSS, rounded so that sums of template sizes stay short.
function mmYazi(x) {
  return `${Math.round(x * 10000) / 10000}mm`;
}

function yazdirKaynagi() {
  const secim = document.querySelector('input[name="yKaynak"]:checked');
  return secim ? secim.value : 'secili';
}

// Labels printed for one product: its adet as the table shows it (1 unless a whole number from 1 up),
// at most the record's 99 so that a stray value cannot flood the job.
function etiketAdedi(u) {
  return Number.isInteger(u.adet) && u.adet >= 1 ? Math.min(u.adet, 99) : 1;
}

function basilacaklar() {
  const kaynak = yazdirKaynagi();
  const uyar = { degisen: degisti, indirim: indirimde, hepsi: () => true }[kaynak] || ((u) => secili.has(u.id));
  const urun = urunler.filter((u) => uyar(u));
  const etiket = [];
  for (const u of urun) for (let i = etiketAdedi(u); i > 0; i--) etiket.push(u);
  return { urun, etiket };
}

// Labels to leave empty at the start of the first page; a one-label page has nothing to skip.
function atlanacak(sayfaBasina) {
  if (sayfaBasina === 1) return 0;
  const yazi = String($('yAtla').value).trim();
  const k = /^[+-]?\d+$/.test(yazi) ? Number(yazi) : 0;
  return Math.min(sayfaBasina - 1, Math.max(0, k));
}

function bugunYazisi() {
  const d = new Date();
  const iki = (x) => String(x).padStart(2, '0');
  return `${iki(d.getDate())}.${iki(d.getMonth() + 1)}.${d.getFullYear()}`;
}

// The width of a price as the label writes it, in em of its font size: the whole part in weight 900, then
// the decimals and the lira sign at half the size in weight 800. Measured on a canvas, which needs no
// layout, so that the hidden print composition gets it too.
const ETIKET_YAZI_TIPI = '"Segoe UI", Arial, sans-serif'; // the font of .et in the style sheet
const fiyatGenislikleri = new Map();
let olcumTuvali = null;
function fiyatGenisligi(tam, kucuk) {
  const anahtar = tam + kucuk;
  let em = fiyatGenislikleri.get(anahtar);
  if (em === undefined) {
    olcumTuvali ??= document.createElement('canvas').getContext('2d');
    olcumTuvali.font = `900 100px ${ETIKET_YAZI_TIPI}`;
    const buyuk = olcumTuvali.measureText(tam).width;
    olcumTuvali.font = `800 100px ${ETIKET_YAZI_TIPI}`;
    em = (buyuk + olcumTuvali.measureText(kucuk).width / 2) / 100;
    fiyatGenislikleri.set(anahtar, em);
  }
  return em;
}

function fiyatHtml(fiyat) {
  const { tam, kusurat: kucuk } = KV.fiyatParcalari(fiyat);
  return `<div class="et-fiyat" style="--fem:${fiyatGenisligi(tam, kucuk).toFixed(3)}">${tam}<small>${kucuk}</small></div>`;
}

function ayakHtml(u) {
  const ogeler = [];
  const magaza = String(ayar.magaza || '').trim();
  if (ayar.gMagaza && magaza) ogeler.push(magaza);
  if (ayar.gRaf && u.raf) ogeler.push('Raf ' + u.raf);
  if (ayar.gMensei && u.mensei) ogeler.push('Menşe: ' + u.mensei);
  if (ayar.gTarih) ogeler.push(bugunYazisi());
  return ogeler.length ? `<div class="et-ayak">${ogeler.map((o) => `<span>${KV.esc(o)}</span>`).join('')}</div>` : '';
}

function etiketHtml(u, S) {
  const H = S.h;
  const ind = Boolean(ayar.gIndirim) && indirimde(u);
  const birim = ayar.gBirim ? KV.birimFiyat(u) : '';
  const barkod = ayar.gBarkod && u.barkod ? KV.barkodSvg(u.barkod, H >= BARKOD_YAZISI_MM) : '';
  const serit = ind ? `<div class="et-serit">İNDİRİM %${indirimYuzde(u)}</div>` : '';
  const eski = ind ? `<div class="et-eski">${KV.para(u.eski)}</div>` : '';
  const ad = `<div class="et-ad">${KV.esc(u.ad)}</div>`;
  const birimHtml = birim ? `<div class="et-birim">${KV.esc(birim)}</div>` : '';
  const stil = `--h:${mmYazi(H)};--p:${mmYazi(KV.sayi(ayar.bosluk))};--vurgu:${KV.esc(ayar.renk)}`;
  const sinif = `et${S.raf ? ' raf' : ''}${ind ? ' ind' : ''}`;
  if (S.raf) {
    return (
      `<div class="${sinif}" style="${stil}">${serit}` +
      `<div class="et-sol">${ad}${barkod}</div>` +
      `<div class="et-sag">${eski || '<div></div>'}${fiyatHtml(u.fiyat)}${birimHtml || '<div></div>'}</div></div>`
    );
  }
  return (
    `<div class="${sinif}" style="${stil}">${serit}${ad}` +
    `<div class="et-alt"><div class="et-sol">${fiyatHtml(u.fiyat)}${birimHtml}</div>` +
    `<div class="et-sag">${eski}${barkod}</div></div>` +
    `${H >= AYAK_MM ? ayakHtml(u) : ''}</div>`
  );
}

// The job laid out on pages: the template, the labels per page, the empty cells before the first label.
function dizgi() {
  const S = sablonBul(ayar.sablon);
  const n = S.s * S.r;
  const { urun, etiket } = basilacaklar();
  const k = atlanacak(n);
  const sayfaSayisi = etiket.length ? Math.max(1, Math.ceil((k + etiket.length) / n)) : 0;
  return { S, n, k, urun, etiket, sayfaSayisi, etiketler: new Map() };
}

// The cells of page p of a layout.
function sayfaIci(d, p) {
  const { S, n, k, etiket, etiketler } = d;
  const parcalar = [];
  for (let j = 0; j < n; j++) {
    const u = etiket[p * n + j - k];
    if (!u) continue;
    if (!etiketler.has(u)) etiketler.set(u, etiketHtml(u, S));
    const sol = S.mx + (j % S.s) * S.w;
    const ust = S.my + Math.floor(j / S.s) * S.h;
    parcalar.push(
      `<div class="hucre" style="left:${mmYazi(sol)};top:${mmYazi(ust)};width:${mmYazi(S.w)};height:${mmYazi(S.h)}">` +
        `${etiketler.get(u)}</div>`,
    );
  }
  return parcalar.join('');
}

// Lays the labels of the job out on pages into `hedef`; `olcek` is the preview zoom (none when printing).
// `dolu(p)` tells which pages get their labels now (all by default); the others stay empty boxes of the
// page's size, for the preview to fill when they come into view.
function sayfalar(hedef, olcek, kesim, dolu = () => true) {
  const d = dizgi();
  // A printed page is a pixel shorter than its paper: an engine that rounds the paper down to whole
  // pixels (WebKitGTK) would otherwise carry the page's last fraction of a pixel onto a blank page.
  const yukseklik = olcek ? mmYazi(d.S.ph) : `calc(${mmYazi(d.S.ph)} - 1px)`;
  const sayfaStili = `width:${mmYazi(d.S.pw)};height:${yukseklik}${olcek ? `;zoom:${olcek}` : ''}`;
  const parcalar = [];
  for (let p = 0; p < d.sayfaSayisi; p++) {
    const ici = dolu(p) ? sayfaIci(d, p) : '';
    parcalar.push(`<div class="sayfa${kesim ? ' kesim' : ''}${ici ? '' : ' bos-sayfa'}" style="${sayfaStili}">${ici}</div>`);
  }
  hedef.innerHTML = d.etiket.length ? parcalar.join('') : BOS_BASKI_HTML;
  $('yOzet').textContent = `${d.urun.length} ürün · ${d.etiket.length} etiket · ${d.sayfaSayisi} sayfa`;
  return d;
}

// The preview fills the pages in view (and one more on either side) at once, and every other page when
// it comes within a screen's height of the view: a job of a thousand labels draws two or three pages.
let onizlemeGozcusu = null;
function onizle() {
  const alan = $('yOnizleme');
  const S = sablonBul(ayar.sablon);
  const olcek = Math.min(1.6, Math.max(0.3, (alan.clientWidth - 44) / (S.pw * PIKSEL_MM)));
  const sayfaBoyu = (S.ph * PIKSEL_MM + 18) * olcek;
  const ilk = Math.floor(alan.scrollTop / sayfaBoyu) - 1;
  const son = Math.ceil((alan.scrollTop + (alan.clientHeight || window.innerHeight)) / sayfaBoyu) + 1;
  const d = sayfalar(alan, olcek, Boolean(ayar.gCer), (p) => p >= ilk && p <= son);
  if (onizlemeGozcusu) onizlemeGozcusu.disconnect();
  onizlemeGozcusu = new IntersectionObserver((girdiler) => {
    for (const girdi of girdiler) {
      if (!girdi.isIntersecting) continue;
      const sayfa = girdi.target;
      onizlemeGozcusu.unobserve(sayfa);
      sayfa.innerHTML = sayfaIci(d, [...alan.children].indexOf(sayfa));
      sayfa.classList.remove('bos-sayfa');
    }
  }, { root: alan, rootMargin: '100% 0px' });
  for (const sayfa of alan.querySelectorAll('.bos-sayfa')) onizlemeGozcusu.observe(sayfa);
}

function sayfaKuraliYaz(S) {
  let kural = $('ySayfaKurali');
  if (!kural) {
    kural = document.createElement('style');
    kural.id = 'ySayfaKurali';
    document.head.appendChild(kural);
  }
  kural.textContent = `@page { size: ${mmYazi(S.pw)} ${mmYazi(S.ph)}; margin: 0; }`;
}

function yazdir() {
  const kap = $('baski');
  const { urun, etiket } = sayfalar(kap, 0, false);
  if (!etiket.length) {
    bildir('Basılacak etiket yok.', 'h');
    return;
  }
  sayfaKuraliYaz(sablonBul(ayar.sablon));
  setTimeout(() => {
    window.print();
    const simdi = Date.now();
    for (const u of urun) u.basildi = simdi;
    listeKaydet();
    ciz();
    onizle();
    bildir(`${etiket.length} etiket yazdırmaya gönderildi.`, 'ok');
  }, 60);
}

// Print-screen controls ↔ settings record.
function yazdirmaAyarYukle() {
  $('ySablon').value = Object.hasOwn(SABLON, ayar.sablon) ? ayar.sablon : VARSAYILAN_SABLON;
  $('yBosluk').value = ayar.bosluk;
  for (const anahtar of GORUNUM_ANAHTARLARI) $('y-' + anahtar).checked = Boolean(ayar[anahtar]);
  for (const renk of document.querySelectorAll('input[name="yRenk"]')) renk.checked = renk.value === ayar.renk;
}

function yazdirAyarlariniOku() {
  ayar.sablon = $('ySablon').value;
  ayar.bosluk = KV.sayi($('yBosluk').value);
  for (const anahtar of GORUNUM_ANAHTARLARI) ayar[anahtar] = $('y-' + anahtar).checked;
  const renk = document.querySelector('input[name="yRenk"]:checked');
  if (renk) ayar.renk = renk.value;
  ayarKaydet();
  onizle();
}

let yenidenCizimZamani = 0;
function pencereBoyutlandi() {
  clearTimeout(yenidenCizimZamani);
  yenidenCizimZamani = setTimeout(() => {
    if (gosterilenEkran === 'yazdir') onizle();
  }, 150);
}

function yazdirmaHazirla() {
  $('ySablon').innerHTML = Object.entries(SABLON)
    .map(([anahtar, S]) => `<option value="${anahtar}">${KV.esc(S.ad)}</option>`)
    .join('');
  $('yAyarlar').addEventListener('input', yazdirAyarlariniOku);
  $('btnYazdir').addEventListener('click', yazdir);
  window.addEventListener('resize', pencereBoyutlandi);
}

function yazdirmaEkraniGoster() {
  if (secili.size === 0 && urunler.some(degisti)) $('yKaynak-degisen').checked = true;
  onizle();
}

function yazdirmaSayac(sayilar) {
  for (const [kaynak, sayi] of Object.entries(sayilar)) $('ySay-' + kaynak).textContent = `${sayi} ürün`;
}
