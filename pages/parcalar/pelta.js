'use strict';

/* ---- navigation and dialogs ---- */

// A focus left in the screen that goes (Ctrl+P from the product list) moves to the new screen's entry
// in the navigation, instead of being dropped with the hidden control.
function git(ekran) {
  const odak = document.activeElement;
  const odakGidiyor = !!odak && !!odak.closest('.ekran') && !odak.closest('#ekran-' + ekran);
  gosterilenEkran = ekran;
  for (const gir of document.querySelectorAll('.gir')) {
    gir.classList.toggle('aktif', gir.dataset.ekran === ekran);
    if (gir.dataset.ekran === ekran) gir.setAttribute('aria-current', 'page');
    else gir.removeAttribute('aria-current');
  }
  for (const bolum of document.querySelectorAll('.ekran')) bolum.hidden = bolum.id !== 'ekran-' + ekran;
  $('ana').scrollTop = 0;
  if (ekran === 'urunler') gorunenleriCiz('kaydir');
  if (ekran === 'yazdir' && typeof yazdirmaEkraniGoster === 'function') yazdirmaEkraniGoster();
  if (odakGidiyor) document.querySelector('.gir[data-ekran="' + ekran + '"]').focus();
}

// the control that had the focus when the open dialog was opened, and the classes of a row's controls
let dialogAcan = null;
const SATIR_DENETIMLERI = ['sec', 'adet', 'duzenle'];

// The field a dialog starts in takes the focus as the dialog opens, not a moment later: a barcode
// scanner types right after Ctrl+N, and a user may already be typing in another field; a delayed
// focus would send those keys to whatever had the focus before, or move the user away mid-word.
// While a dialog is open the page behind it is inert: no focus, no pointer, not read out.
function dialogAc(id, ilkAlan) {
  const odak = document.activeElement;
  const acan = odak && odak.closest('.perde') ? dialogAcan : odakYeri(odak);
  dialoglariKapat();
  dialogAcan = acan;
  $(id).hidden = false;
  for (const arka of arkaPlan()) arka.inert = true;
  (ilkAlan || odaklanabilirler($(id))[0]).focus();
}

// When a dialog closes, the focus goes back to the control that opened it (one of a table row is found
// again by its product, as a redraw makes new rows); when there is none, nothing keeps it, so that the
// page's keys (/, Delete) work again at once.
function dialoglariKapat() {
  const odak = document.activeElement;
  const acan = dialogAcan;
  dialogAcan = null;
  // an import under way in the dialog stops, leaving the list as it was
  iceDurdur();
  for (const perde of document.querySelectorAll('.perde')) perde.hidden = true;
  for (const arka of arkaPlan()) arka.inert = false;
  if (odak && odak.closest('.perde') && !odagiGeriVer(acan)) odak.blur();
}

function arkaPlan() {
  return [document.querySelector('.yan'), $('ana')];
}

function odakYeri(el) {
  if (!el || el === document.body) return null;
  const satir = el.closest('#liste tr[data-id]');
  if (!satir) return { el };
  return { urun: satir.urun, sinif: SATIR_DENETIMLERI.find((sinif) => el.classList.contains(sinif)) };
}

function odagiGeriVer(yer) {
  if (!yer) return false;
  let el = yer.el;
  if (yer.urun) {
    const satir = [...$('liste').children].find((tr) => tr.urun === yer.urun);
    el = satir && yer.sinif ? satir.querySelector('.' + yer.sinif) : null;
  }
  if (!el || !el.isConnected) return false;
  el.focus();
  return document.activeElement === el;
}

function odaklanabilirler(kap) {
  return [...kap.querySelectorAll('button, input, select, textarea, [tabindex]')]
    .filter((el) => !el.disabled && el.tabIndex >= 0 && el.getClientRects().length > 0);
}

// Tab and Shift+Tab go round the open dialog's controls.
function dialogdaTab(olay) {
  const perde = [...document.querySelectorAll('.perde')].find((p) => !p.hidden);
  if (!perde) return;
  const liste = odaklanabilirler(perde);
  const icinde = perde.contains(document.activeElement);
  const hedef = olay.shiftKey
    ? (!icinde || document.activeElement === liste[0]) && liste.at(-1)
    : (!icinde || document.activeElement === liste.at(-1)) && liste[0];
  if (!hedef) return;
  olay.preventDefault();
  hedef.focus();
}

/* ---- counters ---- */

const harfSirasi = new Intl.Collator('tr');

let sonKategoriMetni = null;
function kategorileriYenile(hepsi) {
  const liste = [...hepsi].map(String).sort(harfSirasi.compare);
  const metin = liste.join('\n');
  if (metin === sonKategoriMetni) return;
  sonKategoriMetni = metin;
  const secim = $('katSuz');
  const onceki = secim.value;
  secim.replaceChildren(new Option('Tüm kategoriler', ''), ...liste.map((k) => new Option(k, k)));
  secim.value = liste.includes(onceki) ? onceki : '';
  // the chosen category has left the list: show what the cleared filter lets through
  if (secim.value !== onceki) gecikmeliCiz();
  $('katOneri').replaceChildren(...liste.map((k) => new Option(k, k)));
}

function sayac() {
  let degisen = 0;
  let indirim = 0;
  const kategoriKumesi = new Set();
  for (const u of urunler) {
    if (degisti(u)) degisen++;
    if (indirimde(u)) indirim++;
    if (u.kategori) kategoriKumesi.add(u.kategori);
  }
  $('rozetUrun').textContent = urunler.length;
  $('sayUrun').textContent = urunler.length;
  $('sayDegisen').textContent = degisen;
  $('rozetDegisen').textContent = degisen;
  $('rozetDegisen').hidden = degisen === 0;
  $('sayIndirim').textContent = indirim;
  $('saySecili').textContent = secili.size;
  $('btnToplu').disabled = secili.size === 0;
  kategorileriYenile(kategoriKumesi);
  if (typeof yazdirmaSayac === 'function') {
    yazdirmaSayac({ secili: secili.size, degisen, indirim, hepsi: urunler.length });
  }
}

/* ---- filtering and drawing ---- */

const GOSTERILEN_EN_COK = 600;

// The lower-cased search text of a product, kept on the record under a symbol (which JSON leaves out)
// until one of its four fields changes.
const ARAMA = Symbol('arama');
function aramaMetni(u) {
  const k = u[ARAMA];
  if (k && k.ad === u.ad && k.barkod === u.barkod && k.raf === u.raf && k.kategori === u.kategori) return k.kucuk;
  const kucuk = KV.kucuk([u.ad, u.barkod, u.raf, u.kategori].map((d) => (d == null ? '' : d)).join(' '));
  u[ARAMA] = { ad: u.ad, barkod: u.barkod, raf: u.raf, kategori: u.kategori, kucuk };
  return kucuk;
}

// Fills the search texts in slices after start-up, so that the first keystroke on a long list does not wait.
function aramaMetinleriniHazirla(bas) {
  const son = Math.min(bas + 5000, urunler.length);
  for (let i = bas; i < son; i++) aramaMetni(urunler[i]);
  if (son < urunler.length) setTimeout(aramaMetinleriniHazirla, 0, son);
}

const DURUMLAR = {
  degisen: degisti,
  indirim: indirimde,
  secili: (u) => secili.has(u.id),
  hatali: barkodHatali,
};

function suzgec() {
  return { sorgu: KV.kucuk($('ara').value.trim()), kategori: $('katSuz').value, durum: $('durumSuz').value };
}

// The products that pass the search and the filters, in list order; `icinden` (optional) holds all of them.
function suzulmus(s = suzgec(), icinden = urunler) {
  const { sorgu, kategori } = s;
  const durum = DURUMLAR[s.durum];
  return icinden.filter((u) =>
    (!kategori || u.kategori === kategori) &&
    (!durum || durum(u)) &&
    (!sorgu || aramaMetni(u).includes(sorgu)));
}

const BOS_DURUM =
  '<tr><td colspan="8"><div class="bos"><b>Henüz ürün yok</b><p>Excel\'den aktarın ya da “Yeni ürün” ile ekleyin. ' +
  'Excel\'de satırları seçip kopyalayın, <b>İçe aktar</b> penceresine yapıştırın.</p></div></td></tr>';

function satirHtml(u) {
  const e = KV.esc;
  const kod = u.barkod == null ? '' : String(u.barkod);
  const barkod = kod
    ? '<span class="mono">' + e(kod) + '</span>' +
      (barkodHatali(u) ? ' <span class="rozet kirmizi" title="Barkod doğrulanamadı">!</span>' : '')
    : '<span class="gri">—</span>';
  const ind = indirimde(u);
  const rozetler = (degisti(u) ? '<span class="rozet kirmizi">yeni fiyat</span>' : '') +
    (ind ? '<span class="rozet mor">%' + indirimYuzde(u) + ' indirim</span>' : '');
  const fiyat = (ind ? '<span class="eski">' + e(KV.para(u.eski)) + '</span>' : '') + '<b>' + e(KV.para(u.fiyat)) + '</b>';
  const yer = [u.raf, u.kategori].filter((d) => d).map(e).join(' · ');
  const adet = Number.isInteger(u.adet) && u.adet >= 1 ? u.adet : 1;
  return '<tr data-id="' + e(u.id) + '">' +
    '<td><input type="checkbox" class="sec"' + (secili.has(u.id) ? ' checked' : '') + ' aria-label="Seç"></td>' +
    '<td>' + barkod + '</td>' +
    '<td class="ad"><div class="ad-kutu"><span class="ad-metin" title="' + e(u.ad) + '">' + e(u.ad) + '</span>' +
    rozetler + '</div></td>' +
    '<td class="sag">' + fiyat + '</td>' +
    '<td class="sag">' + e(KV.birimFiyat(u)) + '</td>' +
    '<td>' + yer + '</td>' +
    '<td class="orta"><input type="number" class="alan adet" min="1" max="99" value="' + adet + '" aria-label="Adet"></td>' +
    '<td class="sag"><button type="button" class="dugme kucuk duzenle">Düzenle</button></td></tr>';
}

let sonSuzulen = [];
function hepsiSecDurumu() {
  $('hepsiSec').checked = sonSuzulen.length > 0 && sonSuzulen.every((u) => secili.has(u.id));
}

// The table draws only the rows in view and SATIR_PAYI more on either side; two spacers above and below
// them stand for the others, so that the scroll bar is the one of all the rows (at most 600).
const SATIR_PAYI = 4;
const VARSAYILAN_SATIR = 49; // px, until a drawn row is measured
let satirYuksekligi = 0;
let cizilen = null; // { bas, son }: the drawn part of sonSuzulen, when rows are drawn
// The table's scroll position as of its last scroll event, and the height of its header: drawing reads
// no layout, so that it never makes the browser lay out the page before the rows are in place.
let tabloKaydirma = 0;
let baslikYuksekligi = 0;

// New rows for the given products.
const satirKalibi = document.createElement('template');
function yeniSatirlar(urunlerinde) {
  satirKalibi.innerHTML = urunlerinde.map(satirHtml).join('');
  const satirlar = [...satirKalibi.content.children];
  satirlar.forEach((tr, i) => { tr.urun = urunlerinde[i]; });
  return satirlar;
}

// Draws the rows of sonSuzulen that are in view. `nasil`: 'yeni' draws them all anew (the list changed);
// 'suzgec' (the search or a filter changed) and 'kaydir' (the table scrolled) leave the rows of products
// still in view where they are, untouched, and only remove and add the others: the browser then lays
// out only the new rows, and a field being typed in keeps its row and its focus while the table scrolls.
function gorunenleriCiz(nasil) {
  const govde = $('liste');
  if (urunler.length === 0) {
    govde.innerHTML = BOS_DURUM;
    $('ustBosluk').style.height = $('altBosluk').style.height = '0px';
    cizilen = null;
    return;
  }
  const adet = Math.min(sonSuzulen.length, GOSTERILEN_EN_COK);
  const h = satirYuksekligi || VARSAYILAN_SATIR;
  const ust = Math.max(0, tabloKaydirma - baslikYuksekligi);
  // the height the table takes once filled (a short table grows to it when rows are added)
  const gorunur = parseFloat(getComputedStyle($('tabloKaydir')).maxHeight) || window.innerHeight;
  const bas = Math.min(adet, Math.max(0, Math.floor(ust / h) - SATIR_PAYI));
  const son = Math.min(adet, Math.ceil((ust + gorunur) / h) + SATIR_PAYI);
  if (nasil === 'kaydir' && cizilen && bas === cizilen.bas && son === cizilen.son) return;
  const gorunenler = sonSuzulen.slice(bas, son);
  if (nasil === 'yeni' || !cizilen) {
    govde.replaceChildren(...yeniSatirlar(gorunenler));
  } else {
    const kalan = new Set(gorunenler);
    const hazir = new Map();
    for (const tr of [...govde.children]) {
      if (kalan.has(tr.urun)) hazir.set(tr.urun, tr);
      else tr.remove();
    }
    const yeniler = yeniSatirlar(gorunenler.filter((u) => !hazir.has(u)));
    // the rows kept are in list order, as the products are: each stays where it is
    let imlec = govde.firstElementChild;
    let k = 0;
    for (const u of gorunenler) {
      if (hazir.has(u)) imlec = hazir.get(u).nextElementSibling;
      else govde.insertBefore(yeniler[k++], imlec);
    }
  }
  cizilen = { bas, son };
  $('ustBosluk').style.height = bas * h + 'px';
  $('altBosluk').style.height = (adet - son) * h + 'px';
  if (!satirYuksekligi && govde.firstElementChild && govde.firstElementChild.offsetHeight) {
    satirYuksekligi = govde.firstElementChild.offsetHeight;
    baslikYuksekligi = $('tabloKaydir').querySelector('thead').offsetHeight;
    if (satirYuksekligi !== h) gorunenleriCiz('yeni');
  }
}

// What the last draw filtered with, and the list as it was then (listeSurumu counts its changes): a
// search that only grows filters the products of the last draw instead of the whole list.
let sonSuzgec = null;
let listeSurumu = 0;

// Redraws the table for the list and the filters. `sayaclarla` false: only the search or a filter
// changed, not the list, and none of the counters.
function ciz(sayaclarla = true) {
  if (sayaclarla) listeSurumu++;
  const s = { ...suzgec(), surum: listeSurumu };
  const daralan = sonSuzgec && s.surum === sonSuzgec.surum && s.kategori === sonSuzgec.kategori &&
    s.durum === sonSuzgec.durum && s.sorgu.includes(sonSuzgec.sorgu);
  sonSuzulen = suzulmus(s, daralan ? sonSuzulen : urunler);
  sonSuzgec = s;
  gorunenleriCiz(sayaclarla ? 'yeni' : 'suzgec');
  $('listeNotu').innerHTML = urunler.length > 0 && sonSuzulen.length > GOSTERILEN_EN_COK
    ? '<tr class="not-satiri"><td colspan="8">İlk 600 ürün gösteriliyor — aramayı daraltın (' +
      sonSuzulen.length + ' sonuç).</td></tr>'
    : '';
  hepsiSecDurumu();
  if (sayaclarla) sayac();
}

let cizZamanlayici = 0;
function gecikmeliCiz() {
  clearTimeout(cizZamanlayici);
  cizZamanlayici = setTimeout(ciz, 120, false);
}

function satirUrunu(olay) {
  const satir = olay.target.closest('tr[data-id]');
  return satir ? satir.urun : undefined;
}

function listeOlaylari() {
  $('tabloKaydir').addEventListener('scroll', () => {
    tabloKaydirma = $('tabloKaydir').scrollTop;
    gorunenleriCiz('kaydir');
  }, { passive: true });
  window.addEventListener('resize', () => gorunenleriCiz('kaydir'));
  $('ara').addEventListener('input', gecikmeliCiz);
  $('durumSuz').addEventListener('input', gecikmeliCiz);
  $('katSuz').addEventListener('input', gecikmeliCiz);
  $('hepsiSec').addEventListener('change', () => {
    const ekle = $('hepsiSec').checked;
    for (const u of suzulmus()) ekle ? secili.add(u.id) : secili.delete(u.id);
    ciz();
  });
  $('liste').addEventListener('change', (olay) => {
    const u = satirUrunu(olay);
    if (!u) return;
    if (olay.target.classList.contains('sec')) {
      olay.target.checked ? secili.add(u.id) : secili.delete(u.id);
      hepsiSecDurumu();
      sayac();
    } else if (olay.target.classList.contains('adet')) {
      const sayi = parseInt(olay.target.value, 10);
      u.adet = Math.min(99, Math.max(1, Number.isNaN(sayi) ? 1 : sayi));
      olay.target.value = u.adet;
      listeKaydet();
    }
  });
  $('liste').addEventListener('click', (olay) => {
    if (!olay.target.closest('.duzenle')) return;
    const u = satirUrunu(olay);
    if (u) urunDialoguAc(u);
  });
  $('liste').addEventListener('dblclick', (olay) => {
    if (olay.target.closest('input, select, textarea')) return;
    const u = satirUrunu(olay);
    if (u) urunDialoguAc(u);
  });
}

/* ---- product dialog ---- */

let duzenlenen = null;

function urunIpucu() {
  const parcalar = [];
  // the code as it will be saved, so that the hint never promises another symbology
  const yazilan = $('uBarkod').value.replace(/\s+/g, '');
  if (yazilan) {
    const cozum = KV.barkodCoz(yazilan);
    if (!cozum) parcalar.push('Barkod okunamadı');
    else if (cozum.tur === 'code128') parcalar.push('Code128 barkod');
    else {
      parcalar.push(cozum.tur.toUpperCase() + ' barkod geçerli' +
        (cozum.yazi !== yazilan ? ' (kontrol hanesiyle: ' + cozum.yazi + ')' : ''));
    }
  }
  const birimFiyat = KV.birimFiyat({ fiyat: KV.sayi($('uFiyat').value), miktar: KV.sayi($('uMiktar').value), birim: $('uBirim').value });
  if (birimFiyat) parcalar.push('Birim fiyat: ' + birimFiyat);
  $('uIpucu').textContent = parcalar.join(' · ');
}

function urunDialoguAc(u) {
  if (listeKilitli()) return;
  duzenlenen = u || null;
  const para = (n) => (KV.sayi(n) ? KV.para(n, true) : '');
  $('uBaslik').textContent = u ? 'Ürünü düzenle' : 'Yeni ürün';
  $('uBarkod').value = u ? u.barkod || '' : '';
  $('uKategori').value = u ? u.kategori || '' : '';
  $('uAd').value = u ? u.ad || '' : '';
  $('uFiyat').value = u ? para(u.fiyat) : '';
  $('uEski').value = u ? para(u.eski) : '';
  $('uMiktar').value = u && KV.sayi(u.miktar) ? String(u.miktar) : '';
  $('uBirim').value = (u && u.birim) || 'adet';
  if (!$('uBirim').value) $('uBirim').value = 'adet';
  $('uMensei').value = u ? u.mensei || '' : ayar.mensei || '';
  $('uRaf').value = u ? u.raf || '' : '';
  $('uSil').hidden = !u;
  for (const id of HATA_ALANLARI) alanHatasiniKaldir($(id));
  urunIpucu();
  dialogAc('dlgUrun', u ? $('uFiyat') : $('uBarkod'));
}

// A message about fields of the product dialog: shown under them and tied to each, which is marked invalid
// until the dialog opens again or the field is typed in; the first takes the focus.
const HATA_ALANLARI = ['uBarkod', 'uAd', 'uFiyat'];

function alanHatasi(metin, alanlar) {
  bildir(metin, 'h');
  $('uHata').textContent = metin;
  $('uHata').hidden = false;
  for (const alan of alanlar) {
    alan.setAttribute('aria-invalid', 'true');
    alan.setAttribute('aria-describedby', 'uHata');
  }
  alanlar[0].focus();
}

function alanHatasiniKaldir(alan) {
  alan.removeAttribute('aria-invalid');
  alan.removeAttribute('aria-describedby');
  if (!HATA_ALANLARI.some((id) => $(id).hasAttribute('aria-invalid'))) $('uHata').hidden = true;
}

function urunKaydet() {
  const ad = $('uAd').value.trim();
  const fiyat = KV.sayi($('uFiyat').value);
  if (!ad || fiyat <= 0) {
    alanHatasi('Ürün adı ve fiyat zorunlu.', [!ad && $('uAd'), fiyat <= 0 && $('uFiyat')].filter(Boolean));
    return;
  }
  let barkod = $('uBarkod').value.replace(/\s+/g, '');
  const cozum = KV.barkodCoz(barkod);
  if (cozum && cozum.tur !== 'code128') barkod = cozum.yazi;
  const ayni = barkod && urunler.find((x) => x !== duzenlenen && x.barkod === barkod);
  if (ayni) {
    alanHatasi('Bu barkod zaten kayıtlı: ' + ayni.ad, [$('uBarkod')]);
    return;
  }
  const simdi = Date.now();
  const eski = KV.sayi($('uEski').value);
  const u = duzenlenen || { id: KV.kimlik(), adet: 1, eklendi: simdi };
  if (!duzenlenen || fiyat !== KV.sayi(u.fiyat) || eski !== KV.sayi(u.eski)) u.fiyatTarih = simdi;
  Object.assign(u, {
    barkod, ad, fiyat, eski,
    miktar: KV.sayi($('uMiktar').value),
    birim: $('uBirim').value,
    mensei: $('uMensei').value.trim(),
    raf: $('uRaf').value.trim(),
    kategori: $('uKategori').value.trim(),
  });
  if (!duzenlenen) {
    urunler.unshift(u);
    secili.add(u.id);
  } else if (!urunler.includes(u)) {
    // deleted by another program while it was being edited: the edit brings it back
    urunler.unshift(u);
  }
  listeKaydet();
  ciz();
  dialoglariKapat();
  bildir(duzenlenen ? 'Ürün güncellendi.' : 'Ürün eklendi ve yazdırma için seçildi.', 'ok');
}

/* ---- deleting ---- */

function urunleriCikar(silinecek) {
  urunler = urunler.filter((u) => !silinecek.has(u.id));
  for (const id of silinecek) secili.delete(id);
  listeKaydet();
  ciz();
}

async function duzenleneniSil() {
  const silinen = duzenlenen;
  if (!silinen || !(await onayla('“' + silinen.ad + '” silinsin mi?', 'Sil'))) return;
  urunleriCikar(new Set([silinen.id]));
  dialoglariKapat();
}

async function seciliSil() {
  const silinecek = new Set(secili);
  if (!(await onayla(silinecek.size + ' seçili ürün silinsin mi?', 'Sil'))) return;
  urunleriCikar(silinecek);
}

async function hepsiniSil() {
  if (urunler.length === 0) return;
  if (!(await onayla('Tüm ürünler (' + urunler.length + ') silinsin mi? Bu işlem geri alınamaz.', 'Tümünü sil'))) return;
  urunler = [];
  secili.clear();
  listeKaydet();
  ciz();
}

function urunDialoguOlaylari() {
  $('btnYeni').addEventListener('click', () => urunDialoguAc(null));
  for (const id of ['uBarkod', 'uFiyat', 'uMiktar', 'uBirim']) $(id).addEventListener('input', urunIpucu);
  for (const id of HATA_ALANLARI) $(id).addEventListener('input', () => alanHatasiniKaldir($(id)));
  for (const id of ['uAd', 'uFiyat']) {
    $(id).addEventListener('keydown', (olay) => {
      if (olay.key === 'Enter') {
        olay.preventDefault();
        urunKaydet();
      }
    });
  }
  $('uKaydet').addEventListener('click', urunKaydet);
  $('uSil').addEventListener('click', duzenleneniSil);
}

/* ---- export ---- */

function disaAktar() {
  if (listeKilitli()) return;
  const ad = 'urunler-' + new Date().toISOString().slice(0, 10) + '.csv';
  KV.disaKaydet(ad, KV.csvYaz(urunler)).then((yol) => {
    if (yol) bildir('Kaydedildi: ' + yol, 'ok');
  }, () => {});
}

/* ---- bulk price change ---- */

// Whole kuruş first (halves up), then the store's rounding rule.
function yuvarla(deger, kural) {
  const kurus = (x) => KV.kurus(x) / 100;
  const v = kurus(deger);
  switch (kural) {
    case '0.5': return Math.round(v * 2) / 2;
    case '1': return Math.round(v);
    case '0.9': return kurus(Math.floor(v) + 0.9);
    case '0.99': return kurus(Math.floor(v) + 0.99);
    default: return v;
  }
}

function topluHesap(u, tur, d, kural) {
  const fiyat = KV.sayi(u.fiyat);
  const eski = KV.sayi(u.eski);
  const R = (x) => yuvarla(x, kural);
  const e = eski > fiyat ? eski : fiyat;
  switch (tur) {
    case 'yuzde': return { fiyat: R(fiyat * (1 + d / 100)), eski };
    case 'yuzdeAz': return { fiyat: R(fiyat * (1 - d / 100)), eski };
    case 'tutar': return { fiyat: R(fiyat + d), eski };
    case 'indirim': return { fiyat: R(e * (1 - d / 100)), eski: e };
    default: return { fiyat: e, eski: 0 };
  }
}

function seciliUrunler() { return urunler.filter((u) => secili.has(u.id)); }

function topluOnizle() {
  const tur = $('tTur').value;
  $('tDeger').disabled = tur === 'indirimBitir';
  const d = KV.sayi($('tDeger').value);
  const secilenler = seciliUrunler();
  $('tSayi').textContent = secilenler.length;
  const satirlar = secilenler.slice(0, 4).map((u) => {
    const yeni = topluHesap(u, tur, d, ayar.yuv);
    return KV.esc(u.ad) + ': ' + KV.para(u.fiyat) + ' → <b>' + KV.para(yeni.fiyat) + '</b>' +
      (yeni.eski > yeni.fiyat ? ' (eski ' + KV.para(yeni.eski) + ')' : '');
  });
  if (secilenler.length > 4) satirlar.push('…');
  $('tOnizleme').innerHTML = satirlar.map((s) => '<div>' + s + '</div>').join('');
}

function topluDialoguAc() {
  if (secili.size === 0) return;
  topluOnizle();
  dialogAc('dlgToplu', $('tTur'));
}

function topluUygula() {
  const tur = $('tTur').value;
  const d = KV.sayi($('tDeger').value);
  const simdi = Date.now();
  let sayi = 0;
  for (const u of seciliUrunler()) {
    const yeni = topluHesap(u, tur, d, ayar.yuv);
    if (yeni.fiyat > 0 && (yeni.fiyat !== KV.sayi(u.fiyat) || yeni.eski !== KV.sayi(u.eski))) {
      u.fiyat = yeni.fiyat;
      u.eski = yeni.eski || 0;
      u.fiyatTarih = simdi;
      sayi++;
    }
  }
  listeKaydet();
  ciz();
  dialoglariKapat();
  bildir(sayi + ' ürünün fiyatı güncellendi. Etiketleri “Fiyatı değişenler” ile basabilirsiniz.', 'ok');
}

function topluOlaylari() {
  $('btnToplu').addEventListener('click', topluDialoguAc);
  $('tTur').addEventListener('input', topluOnizle);
  $('tDeger').addEventListener('input', topluOnizle);
  $('tUygula').addEventListener('click', topluUygula);
  $('btnDisaAktar').addEventListener('click', disaAktar);
  $('btnYedek').addEventListener('click', disaAktar);
}

/* ---- settings screen ---- */

// A field being typed in keeps what the user typed.
function ayarAlanlariniDoldur() {
  const doldur = (id, deger) => { if (document.activeElement !== $(id)) $(id).value = deger; };
  doldur('ayMagaza', ayar.magaza || '');
  doldur('ayMensei', ayar.mensei || '');
  doldur('ayYuv', ayar.yuv || '');
}

function ayarOlaylari() {
  const sakla = () => {
    ayar.magaza = $('ayMagaza').value.trim();
    ayar.mensei = $('ayMensei').value.trim();
    ayar.yuv = $('ayYuv').value;
    ayarKaydet();
  };
  for (const id of ['ayMagaza', 'ayMensei', 'ayYuv']) $(id).addEventListener('input', sakla);
  $('btnHepsiniSil').addEventListener('click', hepsiniSil);
  $('btnOrtakKlasor').addEventListener('click', ortakKlasorSec);
  $('ayOrtakKlasor').addEventListener('keydown', (olay) => { if (olay.key === 'Enter') ortakKlasorSec(); });
}

function ortakKlasoruGoster() {
  KV.ortakKlasor().then((yol) => { $('ayOrtakKlasor').value = yol; }, () => {});
}

// The shared data folder typed in is checked and set; the list is then read from there.
function ortakKlasorSec() {
  $('btnOrtakKlasor').disabled = true;
  KV.ortakKlasorAyarla($('ayOrtakKlasor').value, onayla).then(({ tamam, mesaj }) => {
    $('btnOrtakKlasor').disabled = false;
    $('ortakKlasorDurumu').textContent = mesaj;
    $('ortakKlasorDurumu').className = tamam ? '' : 'alan-hatasi';
    if (mesaj) bildir(mesaj, tamam ? 'ok' : 'h');
    if (tamam) ortakKlasoruGoster();
  });
}

/* ---- keyboard ---- */

function yaziyor() {
  const odak = document.activeElement;
  return !!odak && ['INPUT', 'TEXTAREA', 'SELECT'].includes(odak.tagName);
}

function aramayaGit() {
  git('urunler');
  $('ara').focus();
}

function tusBasildi(olay) {
  const ctrl = olay.ctrlKey || olay.metaKey;
  const tus = olay.key.length === 1 ? olay.key.toLowerCase() : olay.key;
  let eylem = null;
  if (tus === 'Tab') { dialogdaTab(olay); return; }
  if (tus === 'Escape') { dialoglariKapat(); return; }
  if (ctrl && tus === 'n') eylem = () => urunDialoguAc(null);
  else if (ctrl && tus === 'p') {
    eylem = gosterilenEkran !== 'yazdir' ? () => git('yazdir') : () => { if (typeof yazdir === 'function') yazdir(); };
  } else if (ctrl && tus === 'f') eylem = aramayaGit;
  else if (tus === '/' && !ctrl && !yaziyor()) eylem = aramayaGit;
  else if (tus === 'Delete' && !yaziyor() && secili.size > 0 && gosterilenEkran === 'urunler') { seciliSil(); return; }
  else if (tus === 'F11' && typeof kvTamEkran === 'function') eylem = () => kvTamEkran();
  if (!eylem) return;
  olay.preventDefault();
  eylem();
}

/* ---- changes saved by another program ---- */

// The list merged with what another program saved takes the place of this one. Products that did
// not change keep their objects and their rows (a field being typed in keeps its focus); the search,
// the filters, the scroll position and the selection stay; an open product dialog goes on editing
// its product.
function listeyiAl(yeni) {
  urunler = Array.isArray(yeni) ? yeni.filter(nesneMi) : [];
  for (const u of urunler) if (!u.id) u.id = KV.kimlik();
  const kimlikler = new Set(urunler.map((u) => u.id));
  for (const id of [...secili]) if (!kimlikler.has(id)) secili.delete(id);
  if (duzenlenen) duzenlenen = urunler.find((u) => u.id === duzenlenen.id) || duzenlenen;
  listeSurumu++;
  const s = { ...suzgec(), surum: listeSurumu };
  sonSuzulen = suzulmus(s, urunler);
  sonSuzgec = s;
  gorunenleriCiz('suzgec');
  hepsiSecDurumu();
  sayac();
}

function ayariAl(yeni) {
  ayar = { ...AYAR_VARSAYILAN, ...(nesneMi(yeni) ? yeni : {}) };
  ayarAlanlariniDoldur();
  if (typeof yazdirmaAyarYukle === 'function') yazdirmaAyarYukle();
}

/* ---- start-up ---- */

function baslat() {
  for (const gir of document.querySelectorAll('.gir')) gir.addEventListener('click', () => git(gir.dataset.ekran));
  for (const dugme of document.querySelectorAll('[data-kapat]')) dugme.addEventListener('click', dialoglariKapat);
  listeOlaylari();
  urunDialoguOlaylari();
  ayarOlaylari();
  iceOlaylari();
  topluOlaylari();
  document.addEventListener('keydown', tusBasildi);
  if (typeof yazdirmaHazirla === 'function') yazdirmaHazirla();
  KV.paylas(LISTE_ADI, 'liste', () => urunler, listeyiAl);
  KV.paylas(AYAR_ADI, 'kayit', () => ayar, ayariAl);
  Promise.all([belgeOku(LISTE_ADI), belgeOku(AYAR_ADI)]).then(([liste, kayitliAyar]) => {
    urunler = liste ? liste.filter(nesneMi) : [];
    for (const u of urunler) if (!u.id) u.id = KV.kimlik();
    ayar = { ...AYAR_VARSAYILAN, ...kayitliAyar };
    uyarilariCiz();
    ayarAlanlariniDoldur();
    ortakKlasoruGoster();
    if (typeof yazdirmaAyarYukle === 'function') yazdirmaAyarYukle();
    if (typeof kvSurum === 'function') kvSurum().then((s) => { $('surum').textContent = s; }, () => {});
    ciz();
    setTimeout(aramaMetinleriniHazirla, 0, 0);
    document.body.dataset.hazir = '1';
  });
}

baslat();
