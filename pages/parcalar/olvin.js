'use strict';

// ---- constants -------------------------------------------------------------
const FABRIKA_PIN = '5860';
const AYAR_ADI = 'fiyat-ayar';
const ISTATISTIK_ADI = 'fiyat-istatistik';
const LISTE_ADI = 'urunler';
const TARAMA_BOSLUGU_MS = 250;
const EN_KISA_KOD = 6;
const BULUNAMADI_MS = 4500;
const SAAT_MS = 15000;
const BOSTA_KONTROL_MS = 1000;
const ODAK_MS = 1500;
const LISTE_OKUMA_MS = 60000;
const KOSE_DOKUNMA_MS = 1800;
const KOSE_DOKUNMA_SAYISI = 5;
const YANLIS_PIN_MS = 300;
const EN_COK_OTO_SLAYT = 8;
const TON_YUKSEK = { hz: 1320, sn: 0.09 };
const TON_ALCAK = { hz: 330, sn: 0.25 };
const BIRIMLER = ['adet', 'g', 'kg', 'ml', 'lt', 'm'];
const MIKTAR_BICIMI = new Intl.NumberFormat('tr-TR');
const SURE_ALANLARI = {
  sure: { min: 3, max: 60 },
  bos: { min: 10, max: 600 },
  sl: { min: 3, max: 60 },
};

function varsayilanAyar() {
  return {
    ad: 'Mağazamız',
    alt: 'Fiyat gör',
    sure: 8,
    bos: 45,
    sl: 7,
    renk: '#e11d2e',
    pin: FABRIKA_PIN,
    ses: '1',
    slaytlar: [{ e: 'Kampanya', b: 'Hafta sonu fırsatları', a: "Seçili ürünlerde %20'ye varan indirim" }],
    oto: true,
    kayan: '',
  };
}

// ---- state -----------------------------------------------------------------
let urunler = [];
let idx = new Map();
let ayar = varsayilanAyar();
let ist = { o: {}, y: {} };
let donusZamani = 0;
let son = Date.now();
let yonetimAcik = false;
let pinAcik = false;
let sesCikisi = null;
let slaytSayaci = 0;
let slaytZamani = 0;
let koseSayisi = 0;
let koseZamani = 0;
let pinGirisi = '';
let pinTemizleZamani = 0;
let sekme = 'urunler';
let aktarSatirlari = [];
let duzeltUrun = null;

const $ = (id) => document.getElementById(id);

// ---- small helpers -----------------------------------------------------------
function tamSayiSinirla(deger, alan) {
  const { min, max } = SURE_ALANLARI[alan];
  const n = parseInt(deger, 10);
  if (!n) return min;
  return Math.min(max, Math.max(min, n));
}

function sureMs(alan) {
  return tamSayiSinirla(ayar[alan], alan) * 1000;
}

const nesneMi = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);

// A text field of a stored record: a text as it is, a number written out, anything else empty.
function yazi(v) {
  if (typeof v === 'string') return v;
  return typeof v === 'number' && Number.isFinite(v) ? String(v) : '';
}

// The administrator PIN: the stored one when it is four digits, else the factory PIN.
function gecerliPin() {
  const pin = yazi(ayar.pin);
  return /^\d{4}$/.test(pin) ? pin : FABRIKA_PIN;
}

function rgbCoz(renk) {
  const m = /^#([0-9a-f]{6})$/i.exec(String(renk || '').trim());
  if (!m) return null;
  const n = parseInt(m[1], 16);
  return [n >> 16, (n >> 8) & 255, n & 255];
}

function hex(rgb) {
  return '#' + rgb.map((c) => c.toString(16).padStart(2, '0')).join('');
}

// theme colour mixed 70 % with 30 % white
function acikTon(rgb) {
  return rgb.map((c) => Math.round(c * 0.7 + 255 * 0.3));
}

function yeniden(el, sinif) {
  el.classList.remove(sinif);
  void el.offsetWidth;
  el.classList.add(sinif);
}

// ---- stored documents ------------------------------------------------------------
// A document that exists but could not be read, or holds something other than what the kiosk
// writes, is never written over: its message stays here until a later read of it succeeds.
const okunamayan = new Map();

const BELGE_BICIMI = {
  [LISTE_ADI]: { uygun: Array.isArray, beklenen: 'bir ürün listesi' },
  [AYAR_ADI]: { uygun: nesneMi, beklenen: 'bir ayar kaydı' },
  [ISTATISTIK_ADI]: { uygun: nesneMi, beklenen: 'bir istatistik kaydı' },
};

const UYARILAR = {
  [LISTE_ADI]: ['Ürün listesi okunamadı', 'OLVIN bu dosyanın üzerine yazmaz: dosya düzelene kadar içe aktarma ve fiyat düzeltme kaydedilmez. Liste her dakika yeniden okunur.'],
  [AYAR_ADI]: ['Kiosk ayarları okunamadı', 'Varsayılan ayarlar kullanılıyor; burada yapılan değişiklikler bu dosyanın üzerine kaydedilmez. Dosyayı düzeltip OLVIN\'i yeniden başlatın.'],
  [ISTATISTIK_ADI]: ['İstatistik okunamadı', 'Yeni okutmalar sayılır ama bu dosyanın üzerine kaydedilmez. Dosyayı düzeltip OLVIN\'i yeniden başlatın.'],
};

// The administration screen's messages about unreadable documents.
function uyarilariCiz() {
  const kap = $('belgeUyarilari');
  kap.textContent = '';
  for (const [ad, mesaj] of okunamayan) {
    const [baslik, sonuc] = UYARILAR[ad];
    const kutu = document.createElement('div');
    kutu.className = 'uyari';
    kutu.dataset.belge = ad;
    const b = document.createElement('b');
    b.textContent = baslik;
    const yol = document.createElement('div');
    yol.className = 'yol';
    yol.textContent = mesaj;
    kutu.append(b, yol, sonuc);
    kap.append(kutu);
  }
}

// Resolves { deger } (null for a missing document) or { hata } with the message shown to staff.
function belgeOku(ad) {
  const bicim = BELGE_BICIMI[ad];
  return KV.oku(ad).then((deger) => {
    if (deger !== null && !bicim.uygun(deger)) {
      throw new Error(ad + '.json beklenen biçimde değil: ' + bicim.beklenen + ' olmalı.');
    }
    okunamayan.delete(ad);
    uyarilariCiz();
    return { deger };
  }).catch((hata) => {
    const metin = hata && hata.message ? String(hata.message) : String(hata);
    // a shared folder out of reach: the last list read stays in use and the library's banner says so
    if (!hata || !hata.ulasilamiyor) okunamayan.set(ad, metin);
    uyarilariCiz();
    return { hata: metin };
  });
}

// Resolves false without writing while the document is unreadable.
function belgeYaz(ad, deger, hemen) {
  if (okunamayan.has(ad)) return Promise.resolve(false);
  return KV.yaz(ad, deger, hemen);
}

// Documents shared with the label program and other kiosks: what another program saves is merged
// into what this kiosk shows, and its own writes merge with what was saved in between.
KV.paylas(LISTE_ADI, 'liste', () => urunler, (yeni) => {
  urunler = Array.isArray(yeni) ? yeni : [];
  indeksle();
  listeBasligi();
});
KV.paylas(AYAR_ADI, 'kayit', () => ayar, (yeni) => {
  ayar = Object.assign(varsayilanAyar(), yeni);
  ayarUygula();
});
KV.paylas(ISTATISTIK_ADI, 'sayac', () => ist, (yeni) => {
  ist = istatistikAl(yeni);
  if (yonetimAcik && sekme === 'istatistik') istCiz();
});

// ---- product list and index ------------------------------------------------
// KV.barkodCoz gives a different text only for a 7- or 12-digit EAN body (it appends the check
// digit) or for a code with blanks around it (it trims); every other code is its own text.
const TAMAMLANABILIR = /^\d{7}$|^\d{12}$|^\s|\s$/;

function indeksle() {
  const yeniIdx = new Map();
  for (const u of urunler) {
    if (!nesneMi(u)) continue;
    const kod = yazi(u.barkod);
    if (!kod) continue;
    yeniIdx.set(kod, u);
    if (!TAMAMLANABILIR.test(kod)) continue;
    const cozum = KV.barkodCoz(kod);
    if (cozum && cozum.yazi !== kod) yeniIdx.set(cozum.yazi, u);
  }
  idx = yeniIdx;
}

function listeBasligi() {
  $('listeBaslik').textContent = 'Ürün listesi · ' + (okunamayan.has(LISTE_ADI)
    ? 'okunamadı'
    : urunler.filter(nesneMi).length + ' ürün');
}

// An unreadable list keeps the last list read: nobody can have saved prices over it since.
function listeOku() {
  return belgeOku(LISTE_ADI).then((sonuc) => {
    if (!sonuc.hata) {
      urunler = sonuc.deger || [];
      indeksle();
    }
    listeBasligi();
    return sonuc;
  });
}

function bul(kod) {
  return idx.get(kod)
    || (kod.length === 12 ? idx.get('0' + kod) : undefined)
    || (kod.length === 13 && kod[0] === '0' ? idx.get(kod.slice(1)) : undefined);
}

// ---- sound ---------------------------------------------------------------------
function bip(ton) {
  if (String(ayar.ses) !== '1') return;
  try {
    if (!sesCikisi) sesCikisi = new (window.AudioContext || window.webkitAudioContext)();
    const osilator = sesCikisi.createOscillator();
    const kazanc = sesCikisi.createGain();
    osilator.type = 'sine';
    osilator.frequency.value = ton.hz;
    kazanc.gain.value = 0.08;
    osilator.connect(kazanc);
    kazanc.connect(sesCikisi.destination);
    osilator.start();
    osilator.stop(sesCikisi.currentTime + ton.sn);
  } catch (hata) {
    // a kiosk without sound output keeps working silently
  }
}

// ---- views ---------------------------------------------------------------------
function bekle() {
  $('sonuc').hidden = true;
  $('yok').hidden = true;
  $('bekleme').hidden = false;
}

function ciplar(u) {
  const liste = [];
  const miktar = KV.sayi(u.miktar);
  if (miktar) {
    const birim = BIRIMLER.includes(u.birim) ? u.birim : '';
    liste.push(MIKTAR_BICIMI.format(miktar) + ' ' + birim);
  }
  if (yazi(u.mensei)) liste.push('Menşe: ' + yazi(u.mensei));
  if (yazi(u.raf)) liste.push('Reyon ' + yazi(u.raf));
  if (yazi(u.kategori)) liste.push(yazi(u.kategori));
  return liste.map((metin) => '<span class="cip">' + KV.esc(metin) + '</span>').join('');
}

function fiyatHtml(fiyat) {
  const { tam, kusurat } = KV.fiyatParcalari(fiyat);
  return '<span class="tam">' + KV.esc(tam) + '</span><span class="kurus">' + KV.esc(kusurat) + '</span>';
}

// Shrinks the font of a one-line element (laid out as wide as its text) to `genislik` px at most.
// Widths are layout widths, untouched by the entry animation's scaling.
function sigdir(el, genislik) {
  el.style.fontSize = '';
  for (let adim = 0; adim < 4 && el.offsetWidth > genislik; adim++) {
    const boyut = parseFloat(getComputedStyle(el).fontSize);
    el.style.fontSize = Math.floor(boyut * Math.min(genislik / el.offsetWidth, 0.99) * 10) / 10 + 'px';
  }
}

// The price row keeps the price and the column of badge, old price and unit price side by side
// when they fit; otherwise the column moves below the price, and whatever is still wider than
// the card shrinks.
function kartSigdir() {
  const satir = $('fiyatSatir');
  const sutun = satir.querySelector('.sagSutun');
  const ogeler = [$('fiyat'), ...sutun.children];
  satir.classList.remove('altta');
  ogeler.forEach((el) => { el.style.fontSize = ''; });
  const bosluk = parseFloat(getComputedStyle(satir).columnGap) || 0;
  if ($('fiyat').offsetWidth + bosluk + sutun.offsetWidth <= satir.clientWidth) return;
  satir.classList.add('altta');
  ogeler.forEach((el) => sigdir(el, satir.clientWidth));
}

function slaytSigdir() {
  const stil = getComputedStyle($('slayt'));
  const genislik = $('slayt').clientWidth - parseFloat(stil.paddingLeft) - parseFloat(stil.paddingRight);
  sigdir($('slaytEtiket'), genislik);
  sigdir($('slaytSatir'), genislik);
}

function sonucCiz(u) {
  const kart = $('kart');
  const yuzde = KV.indirim(u.fiyat, u.eski);
  const indirimli = yuzde !== null;
  $('urunAd').textContent = yazi(u.ad);
  $('ciplar').innerHTML = ciplar(u);
  $('fiyat').innerHTML = fiyatHtml(u.fiyat);
  kart.classList.toggle('indirimli', indirimli);
  $('rozet').hidden = !indirimli;
  $('eskiFiyat').hidden = !indirimli;
  if (indirimli) {
    $('rozet').textContent = '%' + yuzde + ' İNDİRİM';
    $('eskiFiyat').textContent = KV.para(u.eski);
  }
  const birimFiyat = KV.birimFiyat(u);
  $('birimFiyat').hidden = !birimFiyat;
  $('birimFiyat').textContent = birimFiyat;

  $('sonuc').hidden = false;
  kartSigdir();
  yeniden(kart, 'giriyor');
  const cubuk = $('geriSayim');
  cubuk.style.transition = 'none';
  cubuk.style.width = '100%';
  void cubuk.offsetWidth;
  cubuk.style.transition = 'width ' + sureMs('sure') / 1000 + 's linear';
  cubuk.style.width = '0';
}

// Scanned codes are counted as own members, so that a code such as "constructor" is a code like
// any other; `tablo` is 'o' (found) or 'y' (not found). Gives the function that takes the count back.
function say(tablo, kod) {
  sayimaEkle(tablo, kod, 1);
  return () => sayimaEkle(tablo, kod, -1);
}

function sayimaEkle(tablo, kod, fark) {
  const sayilar = ist[tablo];
  const sayi = (Object.hasOwn(sayilar, kod) ? Number(sayilar[kod]) || 0 : 0) + fark;
  if (sayi > 0) Object.defineProperty(sayilar, kod, { value: sayi, enumerable: true, writable: true, configurable: true });
  else delete sayilar[kod];
  belgeYaz(ISTATISTIK_ADI, ist);
}

// Looks a code up and shows the outcome; gives the function that takes its count back, if counted.
function goster(girdi) {
  const kod = String(girdi == null ? '' : girdi).replace(/\s+/g, '');
  if (!kod) return;
  slaytKapat();
  son = Date.now();
  clearTimeout(donusZamani);
  const u = bul(kod);
  $('bekleme').hidden = true;
  if (!u) {
    // without a readable list a missing code may well be in the store: it is not counted as not found
    const listeYok = okunamayan.has(LISTE_ADI);
    $('yokBaslik').textContent = listeYok ? 'Fiyat bilgisi şu an gösterilemiyor' : 'Ürün bulunamadı';
    $('sonuc').hidden = true;
    $('yok').hidden = false;
    yeniden($('yok'), 'giriyor');
    bip(TON_ALCAK);
    donusZamani = setTimeout(bekle, BULUNAMADI_MS);
    return listeYok ? null : say('y', kod);
  }
  $('yok').hidden = true;
  bip(TON_YUKSEK);
  sonucCiz(u);
  donusZamani = setTimeout(bekle, sureMs('sure'));
  return say('o', yazi(u.barkod));
}

// ---- clock ---------------------------------------------------------------------
function saat() {
  const simdi = new Date();
  $('saat').textContent = simdi.toLocaleTimeString('tr-TR', { hour: '2-digit', minute: '2-digit', hour12: false });
  $('tarih').textContent = simdi.toLocaleDateString('tr-TR', { weekday: 'long', day: 'numeric', month: 'long' });
}

// ---- settings on the display -----------------------------------------------------
function temaUygula(renk) {
  const rgb = rgbCoz(renk);
  if (!rgb) return;
  const kok = document.documentElement.style;
  kok.setProperty('--tema', hex(rgb));
  kok.setProperty('--tema-acik', hex(acikTon(rgb)));
  kok.setProperty('--tema-rgb', rgb.join(', '));
}

function kayanUygula(metin) {
  const satirlar = yazi(metin).split(/\r?\n|\r/).map((s) => s.trim()).filter(Boolean);
  const bar = $('kayan');
  bar.hidden = satirlar.length === 0;
  if (bar.hidden) return;
  const tek = satirlar.map((s) => '<span class="duyuru"><i>●</i>' + KV.esc(s) + '</span>').join('');
  const serit = $('kayanSerit');
  serit.innerHTML = tek + tek;
  const karakter = satirlar.reduce((toplam, s) => toplam + s.length, 0);
  serit.style.animationDuration = Math.max(18, karakter / 6) + 's';
}

function ayarUygula() {
  temaUygula(ayar.renk);
  $('magazaAd').textContent = yazi(ayar.ad);
  $('magazaAlt').textContent = yazi(ayar.alt);
  kayanUygula(ayar.kayan);
}

function ayarKaydet() {
  belgeYaz(AYAR_ADI, ayar);
}

// ---- scanner keyboard --------------------------------------------------------------
const tarama = taramaTamponu(TARAMA_BOSLUGU_MS, EN_KISA_KOD, goster);

function tusBas(e) {
  if (pinAcik) return pinKlavye(e);
  if (yonetimAcik) {
    if (e.key === 'Escape') yonKapat();
    return;
  }
  if (e.key === 'F10') {
    e.preventDefault();
    pinAc();
    return;
  }
  if (e.key === 'F11') {
    e.preventDefault();
    tamEkranaGec();
    return;
  }
  // Keys that would reload, print, open or close something, or leave the page, do nothing on
  // the customer's screen (AltGr, which some keyboards report as Ctrl+Alt, still types).
  if (/^F\d+$/.test(e.key) || ((e.ctrlKey || e.metaKey) && !e.altKey) || (e.altKey && !e.ctrlKey)) {
    e.preventDefault();
    return;
  }
  if (e.key === 'Enter') {
    e.preventDefault();
    tarama.enter(tusZamani(e));
    return;
  }
  if ([...e.key].length === 1) tarama.karakter(e.key, tusZamani(e));
  slaytKapat();
}

// ---- idle slides ---------------------------------------------------------------------
function slaytlar() {
  const liste = (Array.isArray(ayar.slaytlar) ? ayar.slaytlar : [])
    .filter((s) => nesneMi(s) && yazi(s.b))
    .map((s) => ({ e: yazi(s.e), b: yazi(s.b), a: yazi(s.a) }));
  if (ayar.oto) {
    // the ratio (eski − fiyat) ÷ eski, largest first, compared on whole kuruş by multiplying across,
    // so that equal ratios are equal (binary fractions make 3,00 → 0,03 a hair more than 1,00 → 0,01)
    const fark = (u) => KV.kurus(u.eski) - KV.kurus(u.fiyat);
    urunler
      .filter((u) => nesneMi(u) && KV.indirimde(u))
      .sort((x, y) => fark(y) * KV.kurus(x.eski) - fark(x) * KV.kurus(y.eski))
      .slice(0, EN_COK_OTO_SLAYT)
      .forEach((u) => liste.push({ urun: u, e: '%' + KV.indirim(u.fiyat, u.eski) + ' indirim', b: yazi(u.ad) }));
  }
  return liste;
}

function slaytGoster() {
  const liste = slaytlar();
  if (!liste.length || yonetimAcik) return;
  const s = liste[slaytSayaci % liste.length];
  slaytSayaci += 1;
  $('slaytEtiket').textContent = s.e || 'Kampanya';
  $('slaytBaslik').textContent = s.b;
  $('slaytSatir').innerHTML = s.urun
    ? '<s>' + KV.esc(KV.para(s.urun.eski)) + '</s>&nbsp;<b>' + KV.esc(KV.para(s.urun.fiyat)) + '</b>'
    : KV.esc(s.a);
  $('slayt').hidden = false;
  slaytSigdir();
  yeniden($('slaytIc'), 'giriyor');
  bekle();
  clearTimeout(slaytZamani);
  slaytZamani = setTimeout(slaytGoster, sureMs('sl'));
}

function slaytKapat() {
  $('slayt').hidden = true;
  clearTimeout(slaytZamani);
}

function bostaKontrol() {
  if (yonetimAcik || pinAcik || !$('slayt').hidden || $('bekleme').hidden) return;
  if (Date.now() - son > sureMs('bos')) slaytGoster();
}

// ---- PIN pad -------------------------------------------------------------------------
// The dots show how many digits were typed; assistive technology hears the same count.
function pinNoktalar(durum) {
  [...$('pinNoktalar').children].forEach((nokta, i) => nokta.classList.toggle('dolu', i < pinGirisi.length));
  $('pinDurum').textContent = durum || (pinGirisi.length ? pinGirisi.length + ' / 4 rakam girildi' : '');
}

// F11 on the customer's screen only enters fullscreen: the kiosk leaves it from the
// administration screen.
function tamEkranaGec() {
  if (typeof window.kvTamEkran !== 'function') return;
  if (typeof window.dorunTamEkranMi !== 'function') {
    window.kvTamEkran();
    return;
  }
  window.dorunTamEkranMi().then((tam) => { if (!tam) window.kvTamEkran(); }, () => {});
}

// The window was asked to close at the screen (its close button, Alt+F4) while it is the kiosk:
// the PIN pad opens instead, and the right PIN closes the program. On the administration screen
// the program is closed from there.
let pinKapatmakIcin = false;
function kapatmaIstendi() {
  if (yonetimAcik || pinAcik) return;
  pinAc();
  pinKapatmakIcin = true;
}

function programKapansin() {
  // pending writes (statistics, settings) are made before the window goes
  if (typeof window.kvKapat === 'function') KV.kapat();
  else window.close();
}

function pinAc() {
  pinKapatmakIcin = false;
  clearTimeout(pinTemizleZamani);
  pinGirisi = '';
  pinNoktalar();
  pinAcik = true;
  $('pinKatman').hidden = false;
  slaytKapat();
  document.querySelector('#pinKatman [data-tus]').focus();
}

function pinKapat() {
  clearTimeout(pinTemizleZamani);
  pinAcik = false;
  $('pinKatman').hidden = true;
  $('giris').focus();
}

function pinTus(t) {
  if (t === 'C') pinGirisi = '';
  else if (t === '←') pinGirisi = pinGirisi.slice(0, -1);
  else if (/^\d$/.test(t) && pinGirisi.length < 4) pinGirisi += t;
  pinNoktalar();
  if (pinGirisi.length < 4) return;
  if (pinGirisi === gecerliPin()) {
    pinKapat();
    if (pinKapatmakIcin) programKapansin();
    else yonAc();
    return;
  }
  bip(TON_ALCAK);
  pinNoktalar('PIN yanlış');
  clearTimeout(pinTemizleZamani);
  pinTemizleZamani = setTimeout(() => {
    pinGirisi = '';
    pinNoktalar();
  }, YANLIS_PIN_MS);
}

function pinKlavye(e) {
  e.preventDefault();
  if (/^\d$/.test(e.key)) pinTus(e.key);
  else if (e.key === 'Backspace') pinTus('←');
  else if (e.key === 'Escape') pinKapat();
}

function koseDokun() {
  clearTimeout(koseZamani);
  koseSayisi += 1;
  if (koseSayisi >= KOSE_DOKUNMA_SAYISI) {
    koseSayisi = 0;
    pinAc();
    return;
  }
  koseZamani = setTimeout(() => { koseSayisi = 0; }, KOSE_DOKUNMA_MS);
}
