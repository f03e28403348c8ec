// The label page's import: pasted or chosen spreadsheet text read into product rows (KV.urunleriCoz),
// previewed, and applied to the list. A long text is read by a worker that runs the shared library
// itself, and the rows are applied in slices that give the page back between them, with a progress
// line and "İptal" in the dialog. The list itself changes only once every row has been gone through,
// in one step: a cancelled or closed import leaves it as it was. Inserted into pages/pelta.html after
// the page state and helpers it uses (listed at the top of the page's script) and before pelta.js.
'use strict';

// Texts up to this many characters are read at once on the page (a few milliseconds); longer ones
// by the worker.
let iceIsciSiniri = 200000;
// The longest a slice of the page's own work runs before it lets the page go on, in milliseconds
// (0: a row at a time): well below the 100 ms a user notices, and few enough slices that a busy
// machine, where each slice waits its turn for the processor, does not stretch the whole much.
let iceDilimMs = 40;
// Rows the worker sends in one message: each is taken in by the page in one go.
const ICE_PARTI = 2000;

let iceSatirlar = [];
// The reading or the applying under way: { bitir } stops it.
let iceIs = null;

// The products by barcode. Kept from the import preview to "Aktar" and through the typing in between,
// while the list stays as it was (listeSurumu counts the redraws that follow its changes).
let dizinSurumu = -1;
let sonDizin = null;
function barkodDizini() {
  if (dizinSurumu === listeSurumu) return sonDizin;
  sonDizin = new Map();
  for (const u of urunler) if (u.barkod) sonDizin.set(String(u.barkod), u);
  dizinSurumu = listeSurumu;
  return sonDizin;
}

/* ---- progress ---- */

const sayiYazisi = (n) => n.toLocaleString('tr-TR');

function iceIlerleme(eylem, yapilan, toplam) {
  $('iIlerlemeMetni').textContent = `${eylem}: ${sayiYazisi(Math.min(yapilan, toplam))} / ${sayiYazisi(toplam)} satır`;
  $('iIlerleme').hidden = false;
}

// Stops the reading or applying under way, if any; the list is as it was before it.
function iceDurdur() {
  if (!iceIs) return false;
  iceIs.bitir();
  iceIs = null;
  $('iIlerleme').hidden = true;
  return true;
}

function iceIptal() {
  const is = iceIs;
  if (!is || !iceDurdur()) return;
  if (is.tur === 'okuma') {
    iceSatirlar = [];
    $('iAktar').disabled = true;
    $('iOnizleme').textContent = 'Okuma iptal edildi.';
  } else {
    $('iAktar').disabled = false;
    bildir('İçe aktarma iptal edildi; ürün listesi değişmedi.');
  }
  $('iMetin').focus();
}

/* ---- reading ---- */

// Runs in the worker, after the shared library: reads each text it is given and sends back first the
// number of its lines (as many as the rows it may hold), then the records in batches, the last one
// marked.
function iceAktarmaIscisi() {
  self.onmessage = (olay) => {
    const { metin, parti } = olay.data;
    let satirSayisi = 0;
    for (let i = metin.indexOf('\n'); i >= 0; i = metin.indexOf('\n', i + 1)) satirSayisi++;
    if (metin.length && !metin.endsWith('\n')) satirSayisi++;
    self.postMessage({ satirSayisi, satirlar: [] });
    let satirlar = [];
    KV.urunleriCoz(metin, (u) => {
      satirlar.push(u);
      if (satirlar.length === parti) {
        self.postMessage({ satirlar });
        satirlar = [];
      }
    });
    self.postMessage({ satirlar, bitti: true });
  };
}

function iceOnizle() {
  iceDurdur();
  const metin = $('iMetin').value;
  const isci = metin.length > iceIsciSiniri ? KV.isci(iceAktarmaIscisi) : null;
  if (!isci) {
    satirlariGoster(KV.urunleriCoz(metin));
    return;
  }
  const satirlar = [];
  let toplam = 0;
  const is = { tur: 'okuma', bitir: () => isci.terminate() };
  iceIs = is;
  iceSatirlar = [];
  $('iAktar').disabled = true;
  $('iOnizleme').textContent = '';
  isci.onmessage = ({ data }) => {
    if (iceIs !== is) return;
    if (data.satirSayisi !== undefined) toplam = data.satirSayisi;
    for (const r of data.satirlar) satirlar.push(r);
    if (!data.bitti) {
      iceIlerleme('Okunuyor', satirlar.length, toplam);
      return;
    }
    iceIlerleme('Okunuyor', satirlar.length, satirlar.length);
    iceDurdur();
    satirlariGoster(satirlar);
  };
  // a worker the engine would not run: the page reads the text itself
  isci.onerror = () => {
    if (iceIs !== is) return;
    iceDurdur();
    satirlariGoster(KV.urunleriCoz(metin));
  };
  isci.postMessage({ metin, parti: ICE_PARTI });
  $('iIlerlemeMetni').textContent = 'Okunuyor…';
  $('iIlerleme').hidden = false;
}

function satirlariGoster(satirlar) {
  iceSatirlar = satirlar;
  $('iAktar').disabled = iceSatirlar.length === 0;
  const onizleme = $('iOnizleme');
  if (iceSatirlar.length === 0) {
    onizleme.textContent = 'Henüz okunacak satır yok.';
    return;
  }
  const dizin = barkodDizini();
  let guncelleme = 0;
  for (const r of iceSatirlar) if (r.barkod && dizin.has(r.barkod)) guncelleme++;
  const ilk = iceSatirlar[0];
  onizleme.innerHTML = '<b>' + iceSatirlar.length + '</b> satır okundu · <b>' + (iceSatirlar.length - guncelleme) +
    '</b> yeni ürün · <b>' + guncelleme + '</b> güncelleme. İlk satır: ' + KV.esc(ilk.ad + ' · ' + KV.para(ilk.fiyat));
}

function iceDialoguAc() {
  if (listeKilitli()) return;
  $('iMetin').value = '';
  $('iDosya').value = '';
  iceOnizle();
  dialogAc('dlgIce', $('iMetin'));
}

/* ---- applying ---- */

// The fields an import row may change on a product it matches.
const ESLESME_ALANLARI = ['ad', 'birim', 'mensei', 'raf', 'kategori', 'fiyat', 'eski', 'miktar', 'fiyatTarih'];

// Applies an import row to the product it matches (or to the copy of its fields that stands for it
// until the import ends); true when it changed the price.
function satiriUygula(u, r, simdi) {
  const fiyatVar = r.fiyat > 0;
  const fiyatDegisti = fiyatVar && (r.fiyat !== KV.sayi(u.fiyat) || (r.eski || 0) !== KV.sayi(u.eski));
  if (fiyatDegisti) u.fiyatTarih = simdi;
  if (r.ad) u.ad = r.ad;
  if (r.birim && r.birim !== 'adet') u.birim = r.birim;
  if (r.mensei) u.mensei = r.mensei;
  if (r.raf) u.raf = r.raf;
  if (r.kategori) u.kategori = r.kategori;
  if (fiyatVar) {
    u.fiyat = r.fiyat;
    u.eski = r.eski || 0;
  }
  if (r.miktar !== 0) u.miktar = r.miktar;
  return fiyatDegisti;
}

// What the rows do to the list, gathered without touching it: the new records (indexed by barcode, so
// that a later row of the same import updates one) and, for each product of the list a row matches,
// a copy of its fields that takes the rows' changes.
function aktarmaPlani(satirlar, simdi) {
  return {
    satirlar, simdi, sira: 0, surum: listeSurumu, dizin: barkodDizini(),
    yeniler: [], yeniDizin: new Map(), kopyalar: new Map(), yeni: 0, guncel: 0,
  };
}

function alanKopyasi(u) {
  const kopya = {};
  for (const alan of ESLESME_ALANLARI) if (alan in u) kopya[alan] = u[alan];
  return kopya;
}

function satiriPlanla(p, r) {
  const u = r.barkod ? p.dizin.get(r.barkod) : undefined;
  if (u) {
    let kopya = p.kopyalar.get(u);
    if (!kopya) p.kopyalar.set(u, (kopya = alanKopyasi(u)));
    if (satiriUygula(kopya, r, p.simdi)) p.guncel++;
    return;
  }
  const kayit = r.barkod ? p.yeniDizin.get(r.barkod) : undefined;
  if (kayit) {
    if (satiriUygula(kayit, r, p.simdi)) p.guncel++;
  } else if (r.ad && r.fiyat > 0) {
    const yeni = {
      id: KV.kimlik(), adet: 1, eklendi: p.simdi, fiyatTarih: p.simdi,
      barkod: r.barkod, ad: r.ad, fiyat: r.fiyat, eski: r.eski, birim: r.birim, miktar: r.miktar,
      mensei: r.mensei || ayar.mensei || '', raf: r.raf, kategori: r.kategori,
    };
    p.yeniler.push(yeni);
    if (yeni.barkod) p.yeniDizin.set(yeni.barkod, yeni);
    p.yeni++;
  }
}

// Goes through rows for about iceDilimMs; true once every row is planned.
function planDilimi(p) {
  const son = performance.now() + iceDilimMs;
  while (p.sira < p.satirlar.length) {
    satiriPlanla(p, p.satirlar[p.sira++]);
    if (p.sira < p.satirlar.length && performance.now() >= son) return false;
  }
  return true;
}

// The plan made real in one step: the matched products take their changed fields, the new records
// are appended.
function planiUygula(p) {
  for (const [u, kopya] of p.kopyalar) {
    for (const alan of ESLESME_ALANLARI) if (alan in kopya && kopya[alan] !== u[alan]) u[alan] = kopya[alan];
  }
  for (const yeni of p.yeniler) urunler.push(yeni);
}

function iceAktar() {
  if (iceSatirlar.length === 0 || iceIs) return;
  let p = aktarmaPlani(iceSatirlar, Date.now());
  let zaman = 0;
  const is = { tur: 'aktarma', bitir: () => clearTimeout(zaman) };
  const dilim = () => {
    // the list changed under the import (another program's save came in): planned again on the new one
    if (p.surum !== listeSurumu) p = aktarmaPlani(p.satirlar, p.simdi);
    if (!planDilimi(p)) {
      iceIlerleme('Aktarılıyor', p.sira, p.satirlar.length);
      zaman = setTimeout(dilim, 0);
      return;
    }
    iceIlerleme('Aktarılıyor', p.sira, p.satirlar.length);
    iceDurdur();
    planiUygula(p);
    // closed first: the pasted text, which can be megabytes, is then never laid out again; letting go
    // of its layout takes a while of its own, so the list is saved and drawn in the next task
    dialoglariKapat();
    setTimeout(() => {
      listeKaydet();
      ciz();
      bildir(p.yeni + ' ürün eklendi, ' + p.guncel + ' ürünün fiyatı güncellendi.', 'ok');
    }, 0);
  };
  iceIs = is;
  $('iAktar').disabled = true;
  dilim();
}

function iceOlaylari() {
  $('btnIceAktar').addEventListener('click', iceDialoguAc);
  $('iMetin').addEventListener('input', iceOnizle);
  $('iDosya').addEventListener('change', async () => {
    const dosya = $('iDosya').files[0];
    if (!dosya) return;
    $('iMetin').value = KV.dosyaMetni(await dosya.arrayBuffer());
    iceOnizle();
  });
  $('iAktar').addEventListener('click', iceAktar);
  $('iIptal').addEventListener('click', iceIptal);
}
