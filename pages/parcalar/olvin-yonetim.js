// The kiosk's administration screen: the tabs for products, campaigns, statistics and settings.
// Inserted into pages/olvin.html after the PIN pad and before the start-up.
'use strict';

function sekmeSec(ad) {
  sekme = ad;
  document.querySelectorAll('[data-sekme]').forEach((b) => {
    b.classList.toggle('secili', b.dataset.sekme === ad);
    b.setAttribute('aria-pressed', String(b.dataset.sekme === ad));
  });
  document.querySelectorAll('[data-panel]').forEach((p) => { p.hidden = p.dataset.panel !== ad; });
}

function ayarAlanlariDoldur() {
  $('ayarAd').value = yazi(ayar.ad);
  $('ayarAlt').value = yazi(ayar.alt);
  $('ayarSure').value = tamSayiSinirla(ayar.sure, 'sure');
  $('ayarBos').value = tamSayiSinirla(ayar.bos, 'bos');
  $('ayarSl').value = tamSayiSinirla(ayar.sl, 'sl');
  $('ayarRenk').value = yazi(ayar.renk);
  $('ayarPin').value = gecerliPin();
  $('ayarSes').value = yazi(ayar.ses);
  $('kayanMetin').value = yazi(ayar.kayan);
  $('otoKutu').checked = !!ayar.oto;
  KV.ortakKlasor().then((yol) => { $('ortakKlasorYolu').value = yol; }, () => {});
}

// The shared data folder typed in is checked and set; the list is then read from there.
function ortakKlasorSec() {
  $('ortakKlasorKullan').disabled = true;
  KV.ortakKlasorAyarla($('ortakKlasorYolu').value, onayla).then(({ tamam, mesaj }) => {
    $('ortakKlasorKullan').disabled = false;
    $('ortakKlasorDurumu').textContent = mesaj;
    if (mesaj) KV.bildir(mesaj, tamam ? 'ok' : 'h');
    if (tamam) listeBasligi();
  });
}

function yonAc() {
  yonetimAcik = true;
  slaytKapat();
  $('yonetim').hidden = false;
  sekmeSec(sekme);
  ayarAlanlariDoldur();
  slaytSatirlariCiz();
  istCiz();
  acilisGoster();
  document.querySelector('[data-sekme].secili').focus();
  if (gecerliPin() === FABRIKA_PIN) KV.bildir('Güvenlik için Ayarlar sekmesinden PIN kodunu değiştirin.', '');
}

// -- start at log-on (only where the host offers it)
function acilisGoster() {
  if (typeof window.kvAcilistaBasliyor !== 'function') return;
  window.kvAcilistaBasliyor().then((acik) => {
    $('acilisKutu').checked = acik === true;
    $('acilisSatir').hidden = false;
  }, () => {});
}

function acilisDegisti() {
  const istenen = $('acilisKutu').checked;
  window.kvAcilistaBaslat(istenen).then((oldu) => {
    if (oldu === true) {
      KV.bildir(istenen ? 'OLVIN oturum açılınca başlayacak.' : 'OLVIN artık oturum açılınca başlamayacak.', 'ok');
      return;
    }
    $('acilisKutu').checked = !istenen;
    KV.bildir('Açılış ayarı değiştirilemedi.', 'h');
  }, () => {
    $('acilisKutu').checked = !istenen;
    KV.bildir('Açılış ayarı değiştirilemedi.', 'h');
  });
}

function yonKapat() {
  yonetimAcik = false;
  $('yonetim').hidden = true;
  ayarUygula();
  bekle();
  son = Date.now();
  $('giris').focus();
}

async function programiKapat() {
  if (await onayla('OLVIN kapatılsın mı?', 'Kapat')) programKapansin();
}

// -- campaigns tab
function slaytSatirlariCiz() {
  if (!Array.isArray(ayar.slaytlar)) ayar.slaytlar = [];
  const kap = $('slaytSatirlari');
  kap.textContent = '';
  let sira = 0; // the rows' numbers as shown: entries that are no slide get no row
  ayar.slaytlar.forEach((s, i) => {
    if (!nesneMi(s)) return;
    sira += 1;
    const satir = document.createElement('div');
    satir.className = 'slaytSatir';
    for (const [alan, yer] of [['e', 'Etiket'], ['b', 'Başlık'], ['a', 'Alt yazı']]) {
      const girdi = document.createElement('input');
      girdi.className = 'alan';
      girdi.placeholder = yer;
      girdi.setAttribute('aria-label', sira + '. slayt: ' + yer);
      girdi.dataset.alan = alan;
      girdi.value = yazi(s[alan]);
      girdi.addEventListener('input', () => { s[alan] = girdi.value; ayarKaydet(); });
      satir.append(girdi);
    }
    const sil = document.createElement('button');
    sil.className = 'dugme';
    sil.textContent = '×';
    sil.setAttribute('aria-label', sira + '. slaytı sil');
    sil.addEventListener('click', () => {
      ayar.slaytlar.splice(i, 1);
      ayarKaydet();
      slaytSatirlariCiz();
    });
    satir.append(sil);
    kap.append(satir);
  });
}

// -- statistics tab
// The [code, count] entries of a statistics map, in recording order; counts that are no number are skipped.
function sayimlar(tablo) {
  return Object.entries(tablo).filter(([, sayi]) => typeof sayi === 'number' && Number.isFinite(sayi));
}

function istCiz() {
  const satirlar = sayimlar(ist.o).sort((a, b) => b[1] - a[1]).slice(0, 30);
  $('istGovde').innerHTML = satirlar.length
    ? satirlar.map(([kod, sayi]) => {
      const u = idx.get(kod);
      const ad = (u && yazi(u.ad)) || '—';
      return '<tr><td>' + KV.esc(ad) + '</td><td class="mono">' + KV.esc(kod) + '</td><td class="sayi">' + KV.esc(sayi) + '</td></tr>';
    }).join('')
    : '<tr><td colspan="3">Henüz okutma yok.</td></tr>';
  const kodlar = sayimlar(ist.y).slice(0, 40).map(([kod]) => kod);
  $('yokListe').textContent = kodlar.length ? kodlar.join(', ') : 'yok';
}

async function istSifirla() {
  if (!(await onayla('İstatistik sıfırlansın mı?', 'Sıfırla'))) return;
  if (okunamayan.has(ISTATISTIK_ADI)) {
    KV.bildir('İstatistik dosyası okunamadığı için sıfırlanmadı.', 'h');
    return;
  }
  ist = { o: {}, y: {} };
  belgeYaz(ISTATISTIK_ADI, ist, true);
  istCiz();
}

function bulunamayanCsv(tablo) {
  const satirlar = ['Barkod;Okutma'].concat(sayimlar(tablo).map(([kod, sayi]) => KV.csvHucresi(kod) + ';' + sayi));
  return satirlar.length === 1 ? satirlar[0] + '\r\n' : satirlar.join('\r\n');
}

function bulunamayanAktar() {
  KV.disaKaydet('bulunamayan-barkodlar.csv', bulunamayanCsv(ist.y)).then((yol) => {
    if (yol) KV.bildir('Kaydedildi: ' + yol, 'ok');
  }, () => {});
}

// -- products tab: import
function aktarMetniDegisti() {
  aktarSatirlari = KV.urunleriCoz($('aktarMetin').value);
  $('aktarIpucu').textContent = aktarSatirlari.length ? aktarSatirlari.length + ' satır okundu' : '';
}

function aktarDosyaSecildi() {
  const dosya = $('aktarDosya').files[0];
  if (!dosya) return;
  dosya.arrayBuffer().then((baytlar) => {
    $('aktarMetin').value = KV.dosyaMetni(baytlar);
    aktarMetniDegisti();
  });
}

function satirlariUygula(satirlar, simdi) {
  let yeni = 0;
  let guncel = 0;
  for (const r of satirlar) {
    const u = r.barkod ? idx.get(r.barkod) : undefined;
    if (u) {
      if (r.fiyat !== 0 && r.fiyat !== KV.sayi(u.fiyat)) {
        u.fiyat = r.fiyat;
        u.eski = r.eski || 0;
        u.fiyatTarih = simdi;
        guncel += 1;
      }
      if (r.ad) u.ad = r.ad;
    } else if (r.ad && r.fiyat > 0) {
      const kayit = { id: KV.kimlik(), adet: 1, eklendi: simdi, fiyatTarih: simdi, ...r };
      urunler.push(kayit);
      // a later row of the same import with this barcode updates the new product
      if (kayit.barkod) idx.set(kayit.barkod, kayit);
      yeni += 1;
    }
  }
  return { yeni, guncel };
}

// Reads the list again (a change saved by the label program in between is kept), applies
// `degistir` and writes the list at once. Resolves what `degistir` gave once the list is written;
// null when the list could not be read, `degistir` gave null or the write failed.
function listeyiDegistir(degistir) {
  const yazilamadi = () => {
    KV.bildir('Ürün listesi kaydedilemedi.', 'h');
    return null;
  };
  return listeOku().then((okuma) => {
    if (okuma.hata) {
      KV.bildir('Ürün listesi okunamadığı için kaydedilmedi.', 'h');
      return null;
    }
    const sonuc = degistir();
    if (sonuc === null) return null;
    return belgeYaz(LISTE_ADI, urunler, true).then((tamam) => {
      indeksle();
      listeBasligi();
      return tamam === false ? yazilamadi() : sonuc;
    });
  }).catch(yazilamadi);
}

function aktar() {
  if (!aktarSatirlari.length) return;
  const satirlar = aktarSatirlari;
  listeyiDegistir(() => satirlariUygula(satirlar, Date.now())).then((sayim) => {
    if (!sayim) return;
    $('aktarMetin').value = '';
    $('aktarDosya').value = '';
    aktarSatirlari = [];
    $('aktarIpucu').textContent = '';
    KV.bildir(sayim.yeni + ' ürün eklendi, ' + sayim.guncel + ' fiyat güncellendi.', 'ok');
  });
}

// -- products tab: quick price fix
function duzeltAra() {
  const t = $('duzeltAra').value.trim();
  const q = KV.kucuk(t);
  duzeltUrun = idx.get(t)
    || (q.length > 2 ? urunler.find((u) => nesneMi(u) && KV.kucuk(yazi(u.ad)).includes(q)) : undefined)
    || null;
  $('duzeltIpucu').textContent = duzeltUrun
    ? yazi(duzeltUrun.ad) + ' · şu an ' + KV.para(duzeltUrun.fiyat)
    : (t ? 'Bulunamadı' : '');
}

// A form error stays under its fields until they change, and the fields name it to assistive technology.
function alanHatasi(hataId, girdiler, metin) {
  const hata = $(hataId);
  hata.textContent = metin;
  hata.hidden = !metin;
  for (const [girdi, hatali] of girdiler) {
    if (hatali && metin) {
      girdi.setAttribute('aria-invalid', 'true');
      girdi.setAttribute('aria-describedby', hataId);
    } else {
      girdi.removeAttribute('aria-invalid');
      girdi.removeAttribute('aria-describedby');
    }
  }
}

function duzeltHatasi(metin, urunYok, fiyatYok) {
  alanHatasi('duzeltHata', [[$('duzeltAra'), urunYok], [$('duzeltFiyat'), fiyatYok]], metin);
}

function duzeltKaydet() {
  const fiyat = KV.sayi($('duzeltFiyat').value);
  const aranan = duzeltUrun;
  if (!aranan || fiyat <= 0) {
    KV.bildir('Ürün ve fiyat seçin.', 'h');
    duzeltHatasi(!aranan ? 'Ürün bulunamadı: barkodu okutun ya da adını yazın.' : 'Fiyat sıfırdan büyük olmalı.', !aranan, !!aranan);
    return;
  }
  duzeltHatasi('');
  listeyiDegistir(() => {
    const u = (yazi(aranan.barkod) ? idx.get(yazi(aranan.barkod)) : undefined)
      || (aranan.id != null ? urunler.find((x) => nesneMi(x) && x.id === aranan.id) : undefined);
    if (!u) return null;
    u.fiyat = fiyat;
    u.fiyatTarih = Date.now();
    return u;
  }).then((u) => {
    if (!u) return;
    KV.bildir(yazi(u.ad) + ': ' + KV.para(fiyat) + ' (PELTA\'te “fiyatı değişen” olarak işaretlendi)', 'ok');
    $('duzeltAra').value = '';
    $('duzeltFiyat').value = '';
    $('duzeltIpucu').textContent = '';
    duzeltUrun = null;
  });
}

// -- settings tab
function sureDegisti(alan, girdi) {
  const n = tamSayiSinirla(girdi.value, alan);
  girdi.value = n;
  ayar[alan] = n;
  ayarKaydet();
}

function pinDegisti() {
  const girdi = $('ayarPin');
  if (/^\d{4}$/.test(girdi.value)) {
    ayar.pin = girdi.value;
    ayarKaydet();
    KV.bildir('PIN güncellendi.', 'ok');
    alanHatasi('pinHata', [[girdi, false]], '');
  } else {
    KV.bildir('PIN 4 rakam olmalı.', 'h');
    alanHatasi('pinHata', [[girdi, true]], 'PIN 4 rakam olmalı; eski PIN geçerli.');
    girdi.value = gecerliPin();
  }
}

function yonetimBagla() {
  document.querySelectorAll('[data-sekme]').forEach((b) => b.addEventListener('click', () => sekmeSec(b.dataset.sekme)));
  $('tamEkranDugme').addEventListener('click', () => {
    if (typeof window.kvTamEkran === 'function') window.kvTamEkran();
  });
  $('kapatDugme').addEventListener('click', programiKapat);
  $('donDugme').addEventListener('click', yonKapat);

  $('aktarDosya').addEventListener('change', aktarDosyaSecildi);
  $('aktarMetin').addEventListener('input', aktarMetniDegisti);
  $('aktarDugme').addEventListener('click', aktar);
  $('duzeltAra').addEventListener('input', duzeltAra);
  for (const alan of ['duzeltAra', 'duzeltFiyat']) $(alan).addEventListener('input', () => duzeltHatasi(''));
  $('duzeltKaydet').addEventListener('click', duzeltKaydet);

  $('slaytEkle').addEventListener('click', () => {
    ayar.slaytlar.push({ e: 'Kampanya', b: '', a: '' });
    ayarKaydet();
    slaytSatirlariCiz();
  });
  $('otoKutu').addEventListener('change', () => { ayar.oto = $('otoKutu').checked; ayarKaydet(); });
  $('kayanMetin').addEventListener('input', () => { ayar.kayan = $('kayanMetin').value; ayarKaydet(); });

  $('acilisKutu').addEventListener('change', acilisDegisti);
  $('ortakKlasorKullan').addEventListener('click', ortakKlasorSec);

  $('istSifirla').addEventListener('click', istSifirla);
  $('yokAktar').addEventListener('click', bulunamayanAktar);

  $('ayarAd').addEventListener('input', () => { ayar.ad = $('ayarAd').value; ayarKaydet(); });
  $('ayarAlt').addEventListener('input', () => { ayar.alt = $('ayarAlt').value; ayarKaydet(); });
  $('ayarSure').addEventListener('change', () => sureDegisti('sure', $('ayarSure')));
  $('ayarBos').addEventListener('change', () => sureDegisti('bos', $('ayarBos')));
  $('ayarSl').addEventListener('change', () => sureDegisti('sl', $('ayarSl')));
  $('ayarRenk').addEventListener('change', () => { ayar.renk = $('ayarRenk').value; ayarKaydet(); });
  $('ayarPin').addEventListener('change', pinDegisti);
  $('ayarSes').addEventListener('change', () => { ayar.ses = $('ayarSes').value; ayarKaydet(); });
}
