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
  return SABLON[sablonAnahtari(anahtar)];
}

function sablonAnahtari(anahtar) {
  return Object.hasOwn(SABLON, anahtar) ? anahtar : VARSAYILAN_SABLON;
}

// What each template remembers of its printer, in the settings record under `baski` by template key:
// the printer's resolution in dots per inch (thermal rolls 203, sheets 300, which a 600 dpi printer
// also prints in whole dots) and its calibration: the print moved by x and y mm and scaled by olcek %.
const COZUNURLUKLER = [203, 300, 600];
const KALIBRASYON = { x: [-20, 20, 0], y: [-20, 20, 0], olcek: [50, 150, 100] };
function baskiAyari(anahtar) {
  const hepsi = ayar.baski && typeof ayar.baski === 'object' ? ayar.baski : {};
  const kayit = Object.hasOwn(hepsi, anahtar) && hepsi[anahtar] && typeof hepsi[anahtar] === 'object' ? hepsi[anahtar] : {};
  const dpi = COZUNURLUKLER.includes(kayit.dpi) ? kayit.dpi : anahtar.startsWith('t-') ? 203 : 300;
  const sonuc = { dpi };
  for (const [alan, [enAz, enCok, varsayilan]] of Object.entries(KALIBRASYON)) {
    const deger = Number.isFinite(kayit[alan]) ? kayit[alan] : varsayilan;
    sonuc[alan] = Math.min(enCok, Math.max(enAz, deger));
  }
  return sonuc;
}

// The printer a template prints on without a dialog, as the host named it, with the settings chosen for
// it in the system's print dialog; none until one is chosen.
function yaziciKaydi(anahtar) {
  const hepsi = ayar.baski && typeof ayar.baski === 'object' ? ayar.baski : {};
  const kayit = Object.hasOwn(hepsi, anahtar) && hepsi[anahtar] && typeof hepsi[anahtar] === 'object' ? hepsi[anahtar] : {};
  const ayarlar = {};
  if (kayit.yaziciAyarlari && typeof kayit.yaziciAyarlari === 'object') {
    for (const [ad, deger] of Object.entries(kayit.yaziciAyarlari)) if (typeof deger === 'string') ayarlar[ad] = deger;
  }
  return { yazici: typeof kayit.yazici === 'string' ? kayit.yazici : '', ayarlar };
}

function baskiAyariYaz(anahtar, degisen) {
  const hepsi = ayar.baski && typeof ayar.baski === 'object' ? ayar.baski : {};
  ayar.baski = { ...hepsi, [anahtar]: { ...(hepsi[anahtar] || {}), ...baskiAyari(anahtar), ...degisen } };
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

// The day the product's price took effect (the last price change, else the day the product was added),
// as a Turkish numeric date: a label printed again later still carries the day its price changed.
// "" for a product that knows neither.
function fiyatTarihiYazisi(u) {
  const zaman = KV.sayi(u.fiyatTarih) > 0 ? KV.sayi(u.fiyatTarih) : KV.sayi(u.eklendi);
  if (!(zaman > 0)) return '';
  const d = new Date(zaman);
  if (Number.isNaN(d.getTime())) return '';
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

// The footer's items; the shelf strip, which stands on the shelf it names, shows only the origin and the
// date of the price.
function ayakHtml(u, raf) {
  const ogeler = [];
  const magaza = String(ayar.magaza || '').trim();
  if (ayar.gMagaza && magaza && !raf) ogeler.push(magaza);
  if (ayar.gRaf && u.raf && !raf) ogeler.push('Raf ' + u.raf);
  if (ayar.gMensei && u.mensei) ogeler.push('Menşe: ' + u.mensei);
  const tarih = ayar.gTarih ? fiyatTarihiYazisi(u) : '';
  if (tarih) ogeler.push(tarih);
  return ogeler.length ? `<div class="et-ayak">${ogeler.map((o) => `<span>${KV.esc(o)}</span>`).join('')}</div>` : '';
}

// The barcode of a label: drawn in whole dots of the template's printer in the room the layout gives it
// (the right column, else a row of its own at the bottom; on the shelf strip most of the width), or, when even its
// narrowest allowed size does not fit, a note that only the preview shows; nothing without a code to draw.
const BARKOD_KOLONU = 0.42;
const RAF_BARKOD_PAYI = 0.62;
function barkodHtml(u, S, dpi) {
  if (!ayar.gBarkod || !u.barkod) return { kolonda: '', satirda: '', genislik: 0 };
  const ic = S.w - 2 * KV.sayi(ayar.bosluk);
  const yerler = S.raf ? [ic * RAF_BARKOD_PAYI, 0] : [ic * BARKOD_KOLONU, ic];
  const b = KV.baskiBarkodu(u.barkod, dpi, yerler[0], yerler[1], S.h >= BARKOD_YAZISI_MM);
  if (!b) return { kolonda: '', satirda: '', genislik: 0 };
  if (!b.svg) {
    const enAz = `${(Math.ceil(b.enAz * 10) / 10).toLocaleString('tr-TR')} mm`;
    return { kolonda: `<div class="bk-sigmaz">Barkod sığmıyor: en az ${enAz} gerekir</div>`, satirda: '', genislik: 0 };
  }
  const kutu = `<div class="bk-kutu" style="width:${mmYazi(b.genislik)}">${b.svg}</div>`;
  if (b.yer === 1) return { kolonda: '', satirda: `<div class="et-bk-satir">${kutu}</div>`, genislik: b.genislik };
  return { kolonda: kutu, satirda: '', genislik: b.genislik };
}

function etiketHtml(u, S, dpi) {
  const H = S.h;
  const ind = Boolean(ayar.gIndirim) && indirimde(u);
  const birim = ayar.gBirim ? KV.birimFiyat(u) : '';
  const barkod = barkodHtml(u, S, dpi);
  const serit = ind ? `<div class="et-serit">İNDİRİM %${indirimYuzde(u)}</div>` : '';
  const eski = ind ? `<div class="et-eski">${KV.para(u.eski)}</div>` : '';
  const ad = `<div class="et-ad">${KV.esc(u.ad)}</div>`;
  const birimHtml = birim ? `<div class="et-birim">${KV.esc(birim)}</div>` : '';
  // on the shelf strip the price column gives the barcode the room it needs
  const kolon = S.raf && barkod.genislik ? `;--fiyat-kolon:min(50cqw, calc(97cqw - ${mmYazi(barkod.genislik)}))` : '';
  const stil = `--h:${mmYazi(H)};--p:${mmYazi(KV.sayi(ayar.bosluk))};--vurgu:${KV.esc(ayar.renk)}${kolon}`;
  const sinif = `et${S.raf ? ' raf' : ''}${ind ? ' ind' : ''}`;
  if (S.raf) {
    return (
      `<div class="${sinif}" style="${stil}">${serit}` +
      `<div class="et-sol">${ad}${ayakHtml(u, true)}${barkod.kolonda}</div>` +
      `<div class="et-sag">${eski || '<div></div>'}${fiyatHtml(u.fiyat)}${birimHtml || '<div></div>'}</div></div>`
    );
  }
  return (
    `<div class="${sinif}" style="${stil}">${serit}${ad}` +
    `<div class="et-alt"><div class="et-sol">${fiyatHtml(u.fiyat)}${birimHtml}</div>` +
    `<div class="et-sag">${eski}${barkod.kolonda}</div></div>` +
    `${H >= AYAK_MM ? ayakHtml(u, false) : ''}${barkod.satirda}</div>`
  );
}

// How far a label's barcode moves so that its bars fall on whole printer dots of the page: a barcode
// is a whole number of dots wide, so it is enough that its right edge (left edge on the shelf strip),
// the label's inner edge, moves to the nearest dot line inside the label.
function noktaKaydirmasi(sol, S, dpi) {
  const nokta = 25.4 / dpi;
  const P = KV.sayi(ayar.bosluk);
  const kalan = (x) => {
    const k = x - Math.floor(x / nokta + 1e-9) * nokta;
    return Math.abs(k) < 1e-9 || Math.abs(k - nokta) < 1e-9 ? 0 : k;
  };
  const sagKalan = kalan(sol + S.w - P);
  const solKalan = kalan(sol + P);
  return `--bk-sag:${mmYazi(sagKalan)};--bk-sol:${mmYazi(solKalan ? nokta - solKalan : 0)}`;
}

// The items a shelf label must carry that the label of product u on template S would lack, as short
// texts: the name, the price, the old price beside the new one of a discounted product, the net quantity
// (and so the unit price) of a product sold by weight, volume or length, and the origin, which shows
// only in the footer.
const OLCULU_BIRIMLER = new Set(['g', 'kg', 'ml', 'lt', 'm']);
const EKSIK_LISTESI_EN_COK = 5;
function eksikOgeler(u, S) {
  const eksik = [];
  if (!String(u.ad ?? '').trim()) eksik.push('ad yok');
  if (!(KV.sayi(u.fiyat) > 0)) eksik.push('fiyat yok');
  if (!ayar.gIndirim && indirimde(u)) eksik.push('eski fiyat gösterilmiyor');
  if (OLCULU_BIRIMLER.has(u.birim)) {
    if (!(KV.sayi(u.miktar) > 0)) eksik.push('net miktar yok');
    else if (!ayar.gBirim && KV.birimFiyat(u)) eksik.push('birim fiyat gösterilmiyor');
  }
  if (!ayar.gMensei || (!S.raf && S.h < AYAK_MM)) eksik.push('menşe gösterilmiyor');
  else if (!String(u.mensei ?? '').trim()) eksik.push('menşe yok');
  return eksik;
}

// The labels of a job that lack a required item: their number, and the first few products with what
// each lacks.
function eksikEtiketler(d) {
  let sayi = 0;
  let urunSayisi = 0;
  const ilkler = [];
  for (const u of d.urun) {
    const eksik = eksikOgeler(u, d.S);
    if (!eksik.length) continue;
    sayi += etiketAdedi(u);
    urunSayisi++;
    if (ilkler.length < EKSIK_LISTESI_EN_COK) ilkler.push({ u, eksik });
  }
  return { sayi, ilkler, urunSayisi };
}

// The print screen's list of labels lacking a required item; a click on a product opens it.
let eksikUrunler = [];
function eksikleriGoster(d) {
  const { sayi, ilkler, urunSayisi } = eksikEtiketler(d);
  eksikUrunler = ilkler.map((x) => x.u);
  $('yEksik').hidden = sayi === 0;
  if (!sayi) return 0;
  $('yEksikOzet').textContent = `${sayi} etikette zorunlu bilgi eksik.`;
  $('yEksikListe').innerHTML = ilkler
    .map(({ u, eksik }, i) => {
      const ad = String(u.ad ?? '').trim() || 'Adsız ürün';
      return `<li><button type="button" class="y-eksik-urun" data-sira="${i}"><b>${KV.esc(ad)}</b>` +
        `<span>${KV.esc(eksik.join(', '))}</span></button></li>`;
    })
    .join('');
  const kalan = urunSayisi - ilkler.length;
  $('yEksikKalan').textContent = kalan > 0 ? `ve ${kalan} ürün daha` : '';
  return sayi;
}

function eksikUrunuAc(olay) {
  const dugme = olay.target.closest('.y-eksik-urun');
  if (dugme) urunDialoguAc(eksikUrunler[Number(dugme.dataset.sira)]);
}

// The job laid out on pages: the template, the labels per page, the empty cells before the first label.
function dizgi() {
  const S = sablonBul(ayar.sablon);
  const { dpi, x: kx } = baskiAyari(sablonAnahtari(ayar.sablon));
  const n = S.s * S.r;
  const { urun, etiket } = basilacaklar();
  const k = atlanacak(n);
  const sayfaSayisi = etiket.length ? Math.max(1, Math.ceil((k + etiket.length) / n)) : 0;
  return { S, dpi, kx, n, k, urun, etiket, sayfaSayisi, etiketler: new Map() };
}

// The cells of page p of a layout.
function sayfaIci(d, p) {
  const { S, dpi, kx, n, k, etiket, etiketler } = d;
  const parcalar = [];
  for (let j = 0; j < n; j++) {
    const u = etiket[p * n + j - k];
    if (!u) continue;
    if (!etiketler.has(u)) etiketler.set(u, etiketHtml(u, S, dpi));
    const sol = S.mx + (j % S.s) * S.w;
    const ust = S.my + Math.floor(j / S.s) * S.h;
    parcalar.push(
      `<div class="hucre" style="left:${mmYazi(sol)};top:${mmYazi(ust)};width:${mmYazi(S.w)};height:${mmYazi(S.h)};` +
        `${noktaKaydirmasi(sol + kx, S, dpi)}">` +
        `${etiketler.get(u)}</div>`,
    );
  }
  return parcalar.join('');
}

// The calibration of the template's printer around the content of a printed page.
function kalibreEt(ici, k) {
  const donusum = `translate(${mmYazi(k.x)}, ${mmYazi(k.y)}) scale(${k.olcek / 100})`;
  return `<div class="kalibre" style="transform:${donusum}">${ici}</div>`;
}

// The outline of a page of layout d: with the scale of the preview (none when printing: a printed page is
// a pixel shorter than its paper, as an engine that rounds the paper down to whole pixels (WebKitGTK)
// would otherwise carry the page's last fraction of a pixel onto a blank page).
function sayfaStili(d, olcek) {
  const yukseklik = olcek ? mmYazi(d.S.ph) : `calc(${mmYazi(d.S.ph)} - 1px)`;
  return `width:${mmYazi(d.S.pw)};height:${yukseklik}${olcek ? `;zoom:${olcek}` : ''}`;
}

// Page p of layout d; `dolu` false leaves it an empty box of the page's size. Printed pages carry the
// printer's calibration.
function sayfaHtml(d, p, olcek, kesim, dolu) {
  const ici = dolu ? sayfaIci(d, p) : '';
  const icerik = ici && !olcek ? kalibreEt(ici, baskiAyari(sablonAnahtari(ayar.sablon))) : ici;
  return `<div class="sayfa${kesim ? ' kesim' : ''}${ici ? '' : ' bos-sayfa'}" style="${sayfaStili(d, olcek)}">${icerik}</div>`;
}

function ozetYaz(d) {
  $('yOzet').textContent = `${d.urun.length} ürün · ${d.etiket.length} etiket · ${d.sayfaSayisi} sayfa`;
}

// Lays the labels of the job out on pages into `hedef`; `olcek` is the preview zoom (none when printing).
// `dolu(p)` tells which pages get their labels now (all by default); the others stay empty boxes of the
// page's size, for the preview to fill when they come into view.
function sayfalar(hedef, olcek, kesim, dolu = () => true) {
  const d = dizgi();
  const parcalar = [];
  for (let p = 0; p < d.sayfaSayisi; p++) parcalar.push(sayfaHtml(d, p, olcek, kesim, dolu(p)));
  hedef.innerHTML = d.etiket.length ? parcalar.join('') : BOS_BASKI_HTML;
  ozetYaz(d);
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
  eksikleriGoster(d);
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

// The print composition under way: { d, yineDe, bitir }.
let baskiDizgisi = null;
// The longest a slice of the composition runs before it lets the page go on, in milliseconds (0: a
// page at a time); as long as an import's slices (iceDilimMs).
let dizgiDilimMs = 40;

function dizgiIlerlemesi(yapilan, toplam) {
  const sayi = (n) => n.toLocaleString('tr-TR');
  $('yIlerlemeMetni').textContent = `Etiketler hazırlanıyor: ${sayi(yapilan)} / ${sayi(toplam)} etiket`;
  $('yIlerleme').hidden = false;
}

// Stops the composition under way, if any: nothing is printed and nothing marked printed.
function dizgiyiDurdur() {
  if (!baskiDizgisi) return false;
  baskiDizgisi.bitir();
  baskiDizgisi = null;
  $('yIlerleme').hidden = true;
  $('baski').replaceChildren();
  return true;
}

function dizgiyiIptal() {
  if (dizgiyiDurdur()) bildir('Yazdırma iptal edildi.');
}

// Prints the job; a job with labels lacking a required item prints only when `yineDe` is set ("Yine de
// yazdır"), and otherwise points at the list of those labels. The pages are composed into the print
// container in slices that give the page back between them, a page at a time, with a progress line and
// "İptal"; printing starts once every page is there.
function yazdir(yineDe = false) {
  dizgiyiDurdur();
  const kap = $('baski');
  const d = dizgi();
  ozetYaz(d);
  if (!d.etiket.length) {
    kap.innerHTML = BOS_BASKI_HTML;
    bildir('Basılacak etiket yok.', 'h');
    return;
  }
  const eksik = eksikleriGoster(d);
  if (eksik && yineDe !== true) {
    kap.innerHTML = '';
    bildir(`${eksik} etikette zorunlu bilgi eksik: düzeltin ya da “Yine de yazdır”ı seçin.`, 'h');
    $('btnYineDeYazdir').focus();
    return;
  }
  kap.replaceChildren();
  let p = 0;
  let zaman = 0;
  const is = { d, yineDe, bitir: () => clearTimeout(zaman) };
  const dilim = () => {
    const son = performance.now() + dizgiDilimMs;
    const parcalar = [];
    do parcalar.push(sayfaHtml(d, p++, 0, false, true));
    while (p < d.sayfaSayisi && performance.now() < son);
    kap.insertAdjacentHTML('beforeend', parcalar.join(''));
    if (p < d.sayfaSayisi) {
      dizgiIlerlemesi(Math.min(d.etiket.length, p * d.n - d.k), d.etiket.length);
      zaman = setTimeout(dilim, 0);
      return;
    }
    dizgiIlerlemesi(d.etiket.length, d.etiket.length);
    baskiDizgisi = null;
    $('yIlerleme').hidden = true;
    sayfaKuraliYaz(d.S);
    setTimeout(() => dizilenleriBas(d), 60);
  };
  baskiDizgisi = is;
  dilim();
}

// The composed job to the printer; once it went, every product of it is marked printed.
async function dizilenleriBas(d) {
  if (!(await sayfalariBas(d.S, false))) return;
  const simdi = Date.now();
  for (const u of d.urun) u.basildi = simdi;
  listeKaydet();
  ciz(); // redraws the preview too, through the counters
  bildir(`${d.etiket.length} etiket yazdırmaya gönderildi.`, 'ok');
}

// Prints the print container. With the host's kvYazdir: on the template's printer at scale 100 on paper
// of the template's page, without a dialog; through the system's print dialog when `sec` is set, when no
// printer is remembered yet and, after saying so, when the remembered one is gone; a printer chosen there
// is remembered for the template. Without it, the engine's own print (its dialog). True when the job went
// to a printer (always with the engine's own print, which does not say).
let baskiSuruyor = false;
const YAZDIRMA_HATASI = 'Yazdırılamadı: yazdırma başlatılamadı.';
async function sayfalariBas(S, sec) {
  if (typeof window.kvYazdir !== 'function') {
    window.print();
    return true;
  }
  if (baskiSuruyor) return false;
  baskiSuruyor = true;
  $('btnYazdir').disabled = true;
  try {
    const anahtar = sablonAnahtari(ayar.sablon);
    const { yazici, ayarlar } = yaziciKaydi(anahtar);
    const istek = { yazici, ayarlar, en: S.pw, boy: S.ph, sec: sec || !yazici };
    let cevap = await window.kvYazdir(istek);
    if (cevap?.durum === 'yaziciYok') {
      bildir(cevap.mesaj, 'h');
      cevap = await window.kvYazdir({ ...istek, sec: true });
    }
    if (cevap?.durum === 'basildi') {
      if (cevap.yazici && (cevap.yazici !== yazici || istek.sec)) {
        baskiAyariYaz(anahtar, { yazici: cevap.yazici, yaziciAyarlari: cevap.ayarlar || {} });
        ayarKaydet();
        yaziciGoster();
      }
      return true;
    }
    if (cevap?.durum === 'iptal') bildir(cevap.mesaj || 'Yazdırma iptal edildi.');
    else bildir(cevap?.mesaj || YAZDIRMA_HATASI, 'h');
    return false;
  } catch (hata) {
    // the host refused the call itself: its words are for the developer, not the user
    console.error('kvYazdir', hata);
    bildir(YAZDIRMA_HATASI, 'h');
    return false;
  } finally {
    baskiSuruyor = false;
    $('btnYazdir').disabled = false;
  }
}

// The printer of the template shown, where the host prints without a dialog.
function yaziciGoster() {
  $('yYazici').hidden = typeof window.kvYazdir !== 'function';
  const { yazici } = yaziciKaydi(sablonAnahtari(ayar.sablon));
  $('yYaziciAdi').textContent = yazici || 'seçilmedi';
}

// One page of the template with every label's rectangle outlined, printed with the calibration: what
// the printer makes of it shows how far to move or scale the print.
function denemeSayfasi(sec = false) {
  dizgiyiDurdur();
  const S = sablonBul(ayar.sablon);
  const k = baskiAyari(sablonAnahtari(ayar.sablon));
  const hucreler = [];
  for (let j = 0; j < S.s * S.r; j++) {
    const sol = S.mx + (j % S.s) * S.w;
    const ust = S.my + Math.floor(j / S.s) * S.h;
    hucreler.push(`<div class="hucre deneme" style="left:${mmYazi(sol)};top:${mmYazi(ust)};width:${mmYazi(S.w)};height:${mmYazi(S.h)}"></div>`);
  }
  const stil = `width:${mmYazi(S.pw)};height:calc(${mmYazi(S.ph)} - 1px)`;
  $('baski').innerHTML = `<div class="sayfa" style="${stil}">${kalibreEt(hucreler.join(''), k)}</div>`;
  sayfaKuraliYaz(S);
  setTimeout(() => sayfalariBas(S, sec === true), 60);
}

// Print-screen controls ↔ settings record.
function yazdirmaAyarYukle() {
  $('ySablon').value = sablonAnahtari(ayar.sablon);
  baskiAlanlariniDoldur(sablonAnahtari(ayar.sablon));
  yaziciGoster();
  $('yBosluk').value = ayar.bosluk;
  for (const anahtar of GORUNUM_ANAHTARLARI) $('y-' + anahtar).checked = Boolean(ayar[anahtar]);
  for (const renk of document.querySelectorAll('input[name="yRenk"]')) renk.checked = renk.value === ayar.renk;
}

const BASKI_ALANLARI = { dpi: 'yDpi', x: 'yKalX', y: 'yKalY', olcek: 'yKalOlcek' };
function baskiAlanlariniDoldur(anahtar) {
  const k = baskiAyari(anahtar);
  for (const [alan, id] of Object.entries(BASKI_ALANLARI)) $(id).value = k[alan];
}

// The printer's settings belong to the template: a change of template shows the new template's, a change
// of them is stored for the template shown.
function yazdirAyarlariniOku(olay) {
  ayar.sablon = $('ySablon').value;
  if (olay?.target === $('ySablon')) {
    baskiAlanlariniDoldur(ayar.sablon);
    yaziciGoster();
  }
  const alan = Object.keys(BASKI_ALANLARI).find((a) => olay?.target === $(BASKI_ALANLARI[a]));
  if (alan) baskiAyariYaz(ayar.sablon, { [alan]: KV.sayi(olay.target.value) });
  ayar.bosluk = KV.sayi($('yBosluk').value);
  for (const anahtar of GORUNUM_ANAHTARLARI) ayar[anahtar] = $('y-' + anahtar).checked;
  const renk = document.querySelector('input[name="yRenk"]:checked');
  if (renk) ayar.renk = renk.value;
  ayarKaydet();
  onizle();
  // a composition under way starts again with what is now chosen
  if (baskiDizgisi) yazdir(baskiDizgisi.yineDe);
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
  $('btnYazdir').addEventListener('click', () => yazdir());
  $('btnYineDeYazdir').addEventListener('click', () => yazdir(true));
  $('btnDeneme').addEventListener('click', () => denemeSayfasi());
  // the test page is what the chosen printer prints first: it shows at once how to calibrate it
  $('btnYaziciSec').addEventListener('click', () => denemeSayfasi(true));
  $('yEksikListe').addEventListener('click', eksikUrunuAc);
  $('yIptal').addEventListener('click', dizgiyiIptal);
  window.addEventListener('resize', pencereBoyutlandi);
}

function yazdirmaEkraniGoster() {
  if (secili.size === 0 && urunler.some(degisti)) $('yKaynak-degisen').checked = true;
  onizle();
}

// Runs on every change of the list: the counts, and the preview while it shows (a product opened from the
// list of labels lacking an item comes back changed).
function yazdirmaSayac(sayilar) {
  for (const [kaynak, sayi] of Object.entries(sayilar)) $('ySay-' + kaynak).textContent = `${sayi} ürün`;
  if (gosterilenEkran === 'yazdir') onizle();
  // the list changed under a composition under way: it starts again on the list as it is
  if (baskiDizgisi) yazdir(baskiDizgisi.yineDe);
}
