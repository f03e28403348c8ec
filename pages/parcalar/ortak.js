// Shared library of the local program pages (PELTA, OLVIN): document storage, file export,
// Turkish numbers and money, escaping, product import and export, unit prices, barcodes,
// toasts and ids. Inserted into each page before the page's own script; defines KV.
var KV = (function () {
  'use strict';

  window.__msKabuk = true;

  // ---- Storage: the host's data store, or local storage outside the host ----

  var yerelMi = typeof window.kvVeri === 'function';
  // A host that reads documents with their versions and refuses a write based on a version that
  // is no longer the document: documents shared with other programs are then merged, never
  // overwritten.
  var surumlu = yerelMi && typeof window.kvVeriSurumlu === 'function' &&
    typeof window.kvVeriKosullu === 'function';
  var ONEK = 'kv.';
  var YAZMA_GECIKMESI = 350;
  var KONTROL_ARALIGI = 1000;
  var EN_COK_DENEME = 5;
  // name → { zamanlayici, deger } of a delayed write not yet made
  var bekleyenYazimlar = new Map();

  // Names whose last read failed: a document that exists but could not be read, or is not JSON.
  // Writes of such a name are refused until a read of it succeeds, so that nothing replaces a
  // document that nobody has seen (another program's list, a half-written file, a typo by hand).
  var okunamayanlar = new Set();

  // Shared documents, by name: how the page's working copy is had (al) and replaced by a merged
  // one (koy), and how it merges (tur: 'liste', 'kayit' or 'sayac').
  var paylasilanlar = new Map();
  // name → the version on disk that the page's working copy started from: { surum, metin, deger }
  // (the value is parsed from the text when first needed, and never handed out).
  var tabanlar = new Map();
  // name → the promise of the last write or check of it: they run one after another.
  var siralar = new Map();
  var kontrolde = new Set();

  // A shared folder that cannot be reached now (a network share that is down): the host's error
  // then starts with this text and names the folder. Nothing is refused for good: reads and writes
  // of the name wait until the folder is back, the page works on what it has, and a banner says so.
  var ULASILAMIYOR = 'Ortak veri klasörüne ulaşılamıyor';
  // name → the host's message, while its folder cannot be reached
  var ulasilamayanlar = new Map();
  // Names whose working copy has changes that could not be written yet (their folder was away).
  var yazilamayanlar = new Set();

  function hataMetni(hata) {
    return hata && hata.message ? String(hata.message) : String(hata);
  }

  function ulasilamiyorMu(hata) {
    return hataMetni(hata).indexOf(ULASILAMIYOR) === 0;
  }

  // The banner at the top of the page while a shared folder cannot be reached.
  function seritCiz() {
    var serit = document.getElementById('ortakKlasorSeridi');
    if (ulasilamayanlar.size === 0) {
      if (serit) serit.remove();
      return;
    }
    if (!serit) {
      serit = document.createElement('div');
      serit.id = 'ortakKlasorSeridi';
      serit.setAttribute('role', 'alert');
      // along the bottom edge, over the page but never in the way of a click
      serit.style.cssText = 'position:fixed;bottom:0;left:0;right:0;z-index:2147483000;padding:8px 16px;' +
        'background:#fde68a;color:#111;font:600 14px/1.4 system-ui,sans-serif;text-align:center;' +
        'box-shadow:0 -2px 6px rgba(0,0,0,.25);pointer-events:none';
      document.body.appendChild(serit);
    }
    var ilk = ulasilamayanlar.values().next().value;
    var sonra = yazilamayanlar.size > 0
      ? 'Değişiklikler henüz kaydedilmedi; klasöre yeniden ulaşılınca kaydedilecek.'
      : 'Son okunan ürün listesiyle çalışılıyor.';
    serit.textContent = ilk + '. ' + sonra;
  }

  function ulasilamadi(ad, hata) {
    ulasilamayanlar.set(ad, hataMetni(hata));
    seritCiz();
  }

  function ulasildi(ad) {
    if (!ulasilamayanlar.delete(ad)) return;
    seritCiz();
  }

  // The error of a read that failed: its text names the document and the reason; `okunamadi` tells
  // it from other failures and `belge` gives the name.
  function okumaHatasi(ad, metin) {
    var hata = new Error(metin);
    hata.okunamadi = true;
    hata.belge = ad;
    return hata;
  }

  // The stored value of a text: null for no text, an error for text that is not JSON.
  function jsonOku(ad, yer, metin) {
    if (typeof metin !== 'string' || metin === '') return null;
    try {
      return JSON.parse(metin);
    } catch (e) {
      throw okumaHatasi(ad, 'Belge okunamadı: ' + yer + ' (içeriği geçerli JSON değil)');
    }
  }

  function tabanKoy(ad, surum, metin) {
    tabanlar.set(ad, { surum: surum, metin: metin, deger: undefined });
  }

  function tabanDegeri(ad) {
    var taban = tabanlar.get(ad);
    if (taban.deger === undefined) {
      taban.deger = taban.metin ? JSON.parse(taban.metin) : null;
      taban.metin = null;
    }
    return taban.deger;
  }

  function hamOku(ad) {
    if (surumlu) {
      return window.kvVeriSurumlu(ad).then(function (belge) {
        var deger = jsonOku(ad, ad + '.json', belge.metin);
        tabanKoy(ad, belge.surum, belge.metin);
        return deger;
      }, function (hata) {
        throw okumaHatasi(ad, hataMetni(hata));
      });
    }
    if (yerelMi) {
      return window.kvVeri(ad).then(function (metin) {
        return jsonOku(ad, ad + '.json', metin);
      }, function (hata) {
        throw okumaHatasi(ad, hataMetni(hata));
      });
    }
    var metin;
    try {
      metin = window.localStorage.getItem(ONEK + ad);
    } catch (e) {
      return Promise.resolve(null);
    }
    return new Promise(function (sonuc) { sonuc(jsonOku(ad, ONEK + ad, metin)); });
  }

  // The stored value of a name. A read that failed is refused writes until one succeeds; one whose
  // shared folder could not be reached (`hata.ulasilamiyor`) is read again by the version check
  // every second and handed to the page's koy once the folder is back.
  function oku(ad) {
    return hamOku(ad).then(function (deger) {
      okunamayanlar.delete(ad);
      ulasildi(ad);
      return deger;
    }, function (hata) {
      if (ulasilamiyorMu(hata)) {
        hata.ulasilamiyor = true;
        ulasilamadi(ad, hata);
      } else {
        okunamayanlar.add(ad);
      }
      throw hata;
    });
  }

  function sirayaKoy(ad, is) {
    var onceki = siralar.get(ad) || Promise.resolve();
    var bu = onceki.then(is, is);
    siralar.set(ad, bu.catch(function () {}));
    return bu;
  }

  // Gives every product of the list that differs from the version it started from, and carries no
  // new time of its own, the current time as the time of its last change.
  function damgala(taban, liste) {
    if (!Array.isArray(liste)) return;
    var tabanda = kimlikDizini(Array.isArray(taban) ? taban : []);
    var simdi = Date.now();
    for (var i = 0; i < liste.length; i++) {
      var u = liste[i], k = urunKimligi(u);
      if (k === null) continue;
      var b = tabanda.get(k);
      if (b === undefined ? u.guncellendi : (ayni(b, u) || b.guncellendi !== u.guncellendi)) continue;
      u.guncellendi = simdi;
    }
  }

  function birlestir(tur, taban, bizim, onlarin) {
    if (tur === 'liste') {
      var sonuc = listeBirlestir(taban, bizim, onlarin);
      return { deger: sonuc.liste, cakisanlar: sonuc.cakisanlar };
    }
    return { deger: kayitBirlestir(taban, bizim, onlarin, tur === 'sayac'), cakisanlar: [] };
  }

  function cakismalariBildir(cakisanlar) {
    cakisanlar.slice(0, 3).forEach(function (c) {
      bildir('"' + (c.ad || c.id) + '" başka bir programda da değiştirildi; ' +
        (c.baskaYerde ? 'oradaki' : 'buradaki') + ' daha yeni değişiklik kaldı.', 'h');
    });
    if (cakisanlar.length > 3) {
      bildir((cakisanlar.length - 3) + ' ürün daha başka bir programda da değiştirildi.', 'h');
    }
  }

  // Merges the document as it is on disk into the page's working copy, which then starts from it.
  // The merged value, or undefined (and the name is refused writes) when the text is not JSON.
  function disaridanAl(ad, belge, metin, surum) {
    var onlarin;
    try {
      onlarin = jsonOku(ad, ad + '.json', metin);
    } catch (hata) {
      okunamayanlar.add(ad);
      bildir(hataMetni(hata), 'h');
      return undefined;
    }
    var sonuc = birlestir(belge.tur, tabanDegeri(ad), belge.al(), onlarin);
    tabanKoy(ad, surum, metin);
    belge.koy(sonuc.deger);
    cakismalariBildir(sonuc.cakisanlar);
    return { deger: sonuc.deger, onlarin: onlarin };
  }

  // Writes the working copy against the version it started from; when another program saved in
  // between, merges and writes again.
  function surumluYaz(ad, belge, deneme) {
    var deger = belge.al();
    if (belge.tur === 'liste') damgala(tabanDegeri(ad), deger);
    var metin = JSON.stringify(deger);
    return window.kvVeriKosullu(ad, metin, tabanlar.get(ad).surum).then(function (cevap) {
      if (cevap.yazildi) {
        tabanKoy(ad, cevap.surum, metin);
        yazilamayanlar.delete(ad);
        ulasildi(ad);
        return true;
      }
      if (disaridanAl(ad, belge, cevap.metin, cevap.surum) === undefined) return false;
      return deneme + 1 < EN_COK_DENEME ? surumluYaz(ad, belge, deneme + 1) : false;
    });
  }

  function yazimYap(ad, deger) {
    if (okunamayanlar.has(ad)) return Promise.resolve(false);
    var belge = paylasilanlar.get(ad);
    if (surumlu && belge && !tabanlar.has(ad) && ulasilamayanlar.has(ad)) {
      // never read: written once the folder is back and what is there has been merged in
      yazilamayanlar.add(ad);
      seritCiz();
      return Promise.resolve(false);
    }
    if (surumlu && belge && tabanlar.has(ad)) {
      return sirayaKoy(ad, function () {
        return okunamayanlar.has(ad) ? false : surumluYaz(ad, belge, 0);
      });
    }
    try {
      var metin = JSON.stringify(deger);
      if (yerelMi) return window.kvVeriYaz(ad, metin);
      try {
        window.localStorage.setItem(ONEK + ad, metin);
      } catch (e) {
        // a full or forbidden local storage counts as written
      }
      return Promise.resolve(true);
    } catch (e) {
      return Promise.reject(e);
    }
  }

  // The caller of a delayed write was told at once that it went through, so a write that the host
  // then refuses or fails is told to the user here. A name that could not be read is refused on
  // purpose, and its page says so in its own words.
  function gecikenYazimKaldi(ad) {
    if (okunamayanlar.has(ad) || yazilamayanlar.has(ad)) return;
    bildir('Değişiklikler kaydedilemedi; bir sonraki değişiklikte yeniden denenecek.', 'h');
  }

  function gecikenYazimYap(ad, deger) {
    return yazimYap(ad, deger).then(function (yazildi) {
      if (yazildi === false) gecikenYazimKaldi(ad);
      return yazildi;
    }, function (hata) {
      if (ulasilamiyorMu(hata) && paylasilanlar.has(ad)) {
        yazilamayanlar.add(ad);
        ulasilamadi(ad, hata);
      }
      gecikenYazimKaldi(ad);
      return false;
    });
  }

  function bekleyeniBirak(ad) {
    var bekleyen = bekleyenYazimlar.get(ad);
    if (bekleyen) clearTimeout(bekleyen.zamanlayici);
    bekleyenYazimlar.delete(ad);
    return bekleyen;
  }

  function yaz(ad, deger, hemen) {
    bekleyeniBirak(ad);
    if (okunamayanlar.has(ad)) return Promise.resolve(false);
    if (hemen) return yazimYap(ad, deger);
    bekleyenYazimlar.set(ad, {
      deger: deger,
      zamanlayici: setTimeout(function () {
        bekleyenYazimlar.delete(ad);
        gecikenYazimYap(ad, deger);
      }, YAZMA_GECIKMESI),
    });
    return Promise.resolve(true);
  }

  // Makes every delayed write now and waits for every write under way. Resolves once all are
  // done (whatever their outcome).
  function bekleyenleriYaz() {
    var isler = [];
    Array.from(bekleyenYazimlar.keys()).forEach(function (ad) {
      isler.push(gecikenYazimYap(ad, bekleyeniBirak(ad).deger));
    });
    siralar.forEach(function (sira) { isler.push(sira); });
    return Promise.all(isler).then(function () {});
  }

  // Closes the program's window once every pending write is made.
  function kapat() {
    return bekleyenleriYaz().then(function () {
      if (typeof window.kvKapat === 'function') return window.kvKapat();
    });
  }

  // Looks whether another program saved a shared document; merges what it saved into the page's
  // working copy. Changes of this page not yet saved stay in it and are saved against the new
  // version. A document whose folder could not be reached is read again here once it is back
  // (merged with what the page did meanwhile), and what could not be written is written.
  function kontrolEt(ad, belge) {
    if (kontrolde.has(ad) || okunamayanlar.has(ad)) return;
    if (!tabanlar.has(ad) && !ulasilamayanlar.has(ad)) return;
    kontrolde.add(ad);
    sirayaKoy(ad, function () {
      var bilinen = tabanlar.has(ad) ? tabanlar.get(ad).surum : null;
      return window.kvVeriSurumu(ad).then(function (surum) {
        ulasildi(ad);
        if (surum === bilinen) {
          if (yazilamayanlar.has(ad) && !bekleyenYazimlar.has(ad)) yaz(ad, belge.al());
          return;
        }
        return window.kvVeriSurumlu(ad).then(function (d) {
          if (okunamayanlar.has(ad)) return;
          // a document never read: everything on either side counts as added
          if (!tabanlar.has(ad)) tabanKoy(ad, '', '');
          var degisti = false;
          if (d.surum !== tabanlar.get(ad).surum) {
            var alinan = disaridanAl(ad, belge, d.metin, d.surum);
            if (!alinan) return;
            degisti = !ayni(alinan.deger, alinan.onlarin);
          }
          if ((degisti || yazilamayanlar.has(ad)) && !bekleyenYazimlar.has(ad)) yaz(ad, belge.al());
        });
      });
    }).catch(function (hata) {
      if (ulasilamiyorMu(hata)) ulasilamadi(ad, hata);
    }).then(function () { kontrolde.delete(ad); });
  }

  var kontrolZamanlayicisi = null;

  // Makes a document shared: `al()` gives the page's working copy of it, `koy(deger)` replaces it
  // with a merged one (the page redraws and keeps what the user is doing); `tur` says how it
  // merges: 'liste' (products by id), 'kayit' (a record by key) or 'sayac' (a record of counts).
  // Writes of it then merge with what another program saved in between, and the page learns of
  // such saves within a second.
  function paylas(ad, tur, al, koy) {
    paylasilanlar.set(ad, { tur: tur, al: al, koy: koy });
    if (!surumlu || typeof window.kvVeriSurumu !== 'function' || kontrolZamanlayicisi !== null) return;
    kontrolZamanlayicisi = setInterval(function () {
      paylasilanlar.forEach(function (belge, ad) { kontrolEt(ad, belge); });
    }, KONTROL_ARALIGI);
  }

  if (typeof window.addEventListener === 'function') {
    window.addEventListener('pagehide', function () { bekleyenleriYaz(); });
  }

  // ---- The shared data folder (the product list of every machine's programs) ----

  var ORTAK_KLASORDEKILER = ['urunler'];

  // The shared folder set for this user; '' when the list is kept on this machine (or the host
  // knows no shared folder).
  function ortakKlasor() {
    if (typeof window.kvOrtakKlasor !== 'function') return Promise.resolve('');
    return window.kvOrtakKlasor();
  }

  // After the folder changed: each document kept there is read from its new place, and replaces
  // the page's copy (it is another document, not a version of the one before).
  function ortakBelgeleriOku() {
    return Promise.all(ORTAK_KLASORDEKILER.filter(function (ad) {
      return paylasilanlar.has(ad);
    }).map(function (ad) {
      return sirayaKoy(ad, function () {
        tabanlar.delete(ad);
        yazilamayanlar.delete(ad);
        return oku(ad).then(function (deger) {
          paylasilanlar.get(ad).koy(deger);
        }, function () {});
      });
    }));
  }

  // Sets the shared data folder ('' keeps the list on this machine again). The folder must exist
  // and be writable; the current list is copied into an empty one, and one that holds a list is
  // used, only when the user agrees (otherwise nothing changes). Pending writes are made first, then the list is read from its new place.
  // `sor(soru, evet)` asks the user and resolves true for yes. Resolves { tamam, mesaj }: mesaj is
  // what to show ('' when the user changed their mind).
  function ortakKlasorAyarla(yol, sor) {
    if (typeof window.kvOrtakKlasorAyarla !== 'function') {
      return Promise.resolve({ tamam: false, mesaj: 'Ortak veri klasörü yalnızca programın kendi penceresinde seçilebilir.' });
    }
    yol = String(yol || '').trim();
    var secim = yol === '' ? Promise.resolve({ kopyala: false }) : window.kvOrtakKlasorDene(yol).then(function (icerik) {
      if (icerik.listeVar) {
        return sor('Bu klasörde bir ürün listesi var: ' + yol + '. Bu liste kullanılsın mı? ' +
          'Bu bilgisayardaki liste olduğu gibi kalır.', 'Bu listeyi kullan').then(function (evet) {
          return evet ? { kopyala: false } : null;
        });
      }
      return sor('Bu klasörde ürün listesi yok: ' + yol + '. Şu anki ürün listesi oraya kopyalansın mı?',
        'Listeyi kopyala').then(function (evet) {
        return evet ? { kopyala: true } : null;
      });
    });
    return secim.then(function (s) {
      if (!s) return { tamam: false, mesaj: '' };
      return bekleyenleriYaz().then(function () {
        return window.kvOrtakKlasorAyarla(yol, s.kopyala);
      }).then(ortakBelgeleriOku).then(function () {
        return { tamam: true, mesaj: yol ? 'Ürün listesi artık bu klasörde: ' + yol : 'Ürün listesi artık bu bilgisayarda tutuluyor.' };
      });
    }).catch(function (hata) {
      return { tamam: false, mesaj: hataMetni(hata) };
    });
  }

  function disaKaydet(dosyaAdi, metin) {
    if (yerelMi) return window.kvDisaKaydet(dosyaAdi, metin);
    var adres = URL.createObjectURL(new Blob(['\uFEFF', metin], { type: 'text/csv' }));
    var bag = document.createElement('a');
    bag.href = adres;
    bag.download = dosyaAdi;
    document.body.appendChild(bag);
    bag.click();
    bag.remove();
    setTimeout(function () { URL.revokeObjectURL(adres); }, 1000);
    return Promise.resolve(dosyaAdi);
  }

  // ---- Merging: what this page changed and what another program saved meanwhile ----
  // Three versions of a document: the one both started from (taban), this page's (bizim) and the
  // one on disk now (onlarin). Pure functions: nothing given to them is changed.

  var YOK = {};

  function degerOf(nesne, anahtar) {
    return Object.prototype.hasOwnProperty.call(nesne, anahtar) ? nesne[anahtar] : YOK;
  }

  // Sets an own member, "__proto__" as any other name.
  function uyeKoy(nesne, anahtar, deger) {
    Object.defineProperty(nesne, anahtar, { value: deger, enumerable: true, writable: true, configurable: true });
  }

  function duzNesneMi(d) {
    return d !== null && typeof d === 'object' && !Array.isArray(d);
  }

  // Equality of JSON values.
  function ayni(a, b) {
    if (a === b) return true;
    if (a === null || b === null || typeof a !== 'object' || typeof b !== 'object') return false;
    var dizi = Array.isArray(a);
    if (dizi !== Array.isArray(b)) return false;
    if (dizi) {
      if (a.length !== b.length) return false;
      for (var i = 0; i < a.length; i++) if (!ayni(a[i], b[i])) return false;
      return true;
    }
    // JSON objects have only their own members, all enumerable
    var fark = 0;
    for (var k in a) {
      if (!Object.prototype.hasOwnProperty.call(b, k) || !ayni(a[k], b[k])) return false;
      fark++;
    }
    for (var kb in b) fark--;
    return fark === 0;
  }

  // Merges records key by key: a key changed on one side takes that change (a removed key stays
  // removed), records inside records merge the same way. A key changed on both sides to different
  // values takes the value of `secim`: 'onlarin' theirs, 'bizim' ours, 'sayac' both changes of a
  // count added up; `cakisma.var` becomes true when that happened. A record's change time
  // (`guncellendi`) changed on both sides takes the later one.
  function kayitlariBirlestir(taban, bizim, onlarin, secim, cakisma) {
    if (!duzNesneMi(taban)) taban = {};
    var sonuc = {};
    var anahtarlar = Object.keys(bizim);
    Object.keys(onlarin).forEach(function (k) {
      if (!Object.prototype.hasOwnProperty.call(bizim, k)) anahtarlar.push(k);
    });
    anahtarlar.forEach(function (k) {
      var b = degerOf(taban, k), o = degerOf(bizim, k), t = degerOf(onlarin, k);
      var d;
      if (ayni(o, t) || ayni(b, t)) d = o;
      else if (ayni(b, o)) d = t;
      else if (k === 'guncellendi' && secim !== 'sayac') d = Math.max(Number(o) || 0, Number(t) || 0);
      else if (duzNesneMi(o) && duzNesneMi(t)) d = kayitlariBirlestir(b, o, t, secim, cakisma);
      else if (secim === 'sayac' && typeof o === 'number' && typeof t === 'number') {
        d = o + t - (typeof b === 'number' ? b : 0);
      } else {
        cakisma.var = true;
        d = secim === 'onlarin' ? t : o;
      }
      if (d !== YOK) uyeKoy(sonuc, k, d);
    });
    return sonuc;
  }

  // Settings and statistics records, by key: on both sides changed, a count adds both changes up
  // when `sayac`, otherwise this page's change, the one being saved now, stays.
  function kayitBirlestir(taban, bizim, onlarin, sayac) {
    if (!duzNesneMi(onlarin)) return bizim;
    if (!duzNesneMi(bizim)) return onlarin;
    return kayitlariBirlestir(taban, bizim, onlarin, sayac ? 'sayac' : 'bizim', {});
  }

  function urunKimligi(u) {
    return duzNesneMi(u) && (typeof u.id === 'string' || typeof u.id === 'number') && u.id !== '' ? String(u.id) : null;
  }

  // When a product was last changed: its `guncellendi`, or for a record saved without one the
  // latest of its own times.
  function urunZamani(u) {
    return Number(u.guncellendi) || Math.max(Number(u.fiyatTarih) || 0, Number(u.eklendi) || 0, Number(u.basildi) || 0);
  }

  function kimlikDizini(liste) {
    var dizin = new Map();
    for (var i = 0; i < liste.length; i++) {
      var k = urunKimligi(liste[i]);
      if (k !== null && !dizin.has(k)) dizin.set(k, liste[i]);
    }
    return dizin;
  }

  // One product changed on both sides: field by field; a field changed on both sides takes the
  // later change, by the products' own times (this page's on a tie).
  function urunleriBirlestir(b, o, t, cakisanlar) {
    if (ayni(o, t) || ayni(b, t)) return o;
    if (ayni(b, o)) return t;
    var onlarinki = urunZamani(t) > urunZamani(o);
    var cakisma = { var: false };
    var sonuc = kayitlariBirlestir(b, o, t, onlarinki ? 'onlarin' : 'bizim', cakisma);
    if (cakisma.var) cakisanlar.push({ id: String(o.id), ad: sonuc.ad, baskaYerde: onlarinki });
    return sonuc;
  }

  // The product list, by `id`. A product changed on one side only takes that change; changed on
  // both, see urunleriBirlestir; deleted on one side and changed on the other, it stays, changed;
  // deleted on one side and not changed on the other, it goes. Products added on either side are
  // all kept, in this page's order, with the other side's additions where it put them: those in
  // front of every product the base knew at the front, the others at the end. Records without an
  // id are kept as this page has them. Gives { liste, cakisanlar } (the products changed on both
  // sides: id, name, and whether the other side's change won).
  function listeBirlestir(taban, bizim, onlarin) {
    if (!Array.isArray(onlarin)) return { liste: bizim, cakisanlar: [] };
    if (!Array.isArray(bizim)) return { liste: onlarin, cakisanlar: [] };
    var tabanda = kimlikDizini(Array.isArray(taban) ? taban : []);
    var onlarda = kimlikDizini(onlarin);
    var bizde = kimlikDizini(bizim);
    var cakisanlar = [];
    var onde = [], liste = [], sonda = [];

    var bas = 0;
    for (; bas < onlarin.length; bas++) {
      var ok = urunKimligi(onlarin[bas]);
      if (ok !== null && tabanda.has(ok)) break;
      if (ok !== null && !bizde.has(ok)) onde.push(onlarin[bas]);
    }
    for (var i = 0; i < bizim.length; i++) {
      var o = bizim[i], k = urunKimligi(o);
      if (k === null || bizde.get(k) !== o) {
        liste.push(o);
        continue;
      }
      var b = tabanda.get(k), t = onlarda.get(k);
      if (t === undefined) {
        // deleted there: stays only when changed here
        if (b === undefined || !ayni(b, o)) liste.push(o);
      } else {
        liste.push(urunleriBirlestir(b === undefined ? {} : b, o, t, cakisanlar));
      }
    }
    for (var j = bas; j < onlarin.length; j++) {
      var u = onlarin[j], kk = urunKimligi(u);
      if (kk === null || bizde.has(kk) || onlarda.get(kk) !== u) continue;
      var tb = tabanda.get(kk);
      // added there, or deleted here and changed there
      if (tb === undefined || !ayni(tb, u)) sonda.push(u);
    }
    return { liste: onde.concat(liste, sonda), cakisanlar: cakisanlar };
  }

  // ---- Text ----

  var HTML_KARSILIGI = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };

  function esc(s) {
    if (s === null || s === undefined) return '';
    return String(s).replace(/[&<>"']/g, function (c) { return HTML_KARSILIGI[c]; });
  }

  // Only I, İ and a combining dot above lower-case differently in Turkish; text without
  // them takes the much faster locale-free path with the same result, and text without
  // capitals or non-ASCII letters needs no change at all.
  var TURKCE_BUYUK = /[I\u0130\u0307]/;

  function kucuk(s) {
    if (!s) return '';
    var t = String(s);
    for (var i = 0; i < t.length; i++) {
      var c = t.charCodeAt(i);
      if ((c >= 65 && c <= 90) || c >= 128) return TURKCE_BUYUK.test(t) ? t.toLocaleLowerCase('tr-TR') : t.toLowerCase();
    }
    return t;
  }

  // ---- Numbers and money in Turkish or English notation ----

  var TL_BICIMI = new Intl.NumberFormat('tr-TR', { minimumFractionDigits: 2, maximumFractionDigits: 2 });

  // Anything sayi strips before reading: the lira sign, white space, "TL" in any case.
  var PARA_ISARETI = /[₺\s]|tl/i;

  // The reading rules in full, up to parseFloat.
  function genelSayi(t) {
    if (PARA_ISARETI.test(t)) t = t.replace(/₺/g, '').replace(/\s/g, '').replace(/tl/gi, '');
    if (/,\d{1,3}$/.test(t) && t.indexOf('.') >= 0) {
      // Turkish notation with thousands dots
      t = t.replace(/\./g, '').replace(',', '.');
    } else if (/^[-+]?\d{1,3}(,\d{3})+(\.\d+)?$/.test(t)) {
      // English notation with thousands commas
      t = t.replace(/,/g, '');
    } else {
      t = t.replace(',', '.');
    }
    return parseFloat(t);
  }

  // parseFloat of t with every `atla` character removed and the character at `ondalik` read as
  // the decimal point (t: digits, dots, commas, a leading minus). Computed from the digits:
  // dividing the exact integer of all digits by an exact power of ten rounds once, just as
  // parseFloat does. Undefined when the digits do not fit in an exact integer.
  function rakamlariOku(t, ondalik, atla) {
    var i = t.charCodeAt(0) === 45 ? 1 : 0;
    var deger = 0, kesirHaneleri = -1, rakamVar = false;
    for (; i < t.length; i++) {
      var c = t.charCodeAt(i);
      if (c >= 48 && c <= 57) {
        deger = deger * 10 + (c - 48);
        rakamVar = true;
        if (kesirHaneleri >= 0) kesirHaneleri++;
      } else if (i === ondalik && kesirHaneleri < 0) {
        kesirHaneleri = 0;
      } else if (c !== atla) {
        break;
      }
    }
    if (!rakamVar) return NaN;
    if (deger > Number.MAX_SAFE_INTEGER || kesirHaneleri > 22) return undefined;
    var sonuc = kesirHaneleri > 0 ? deger / Math.pow(10, kesirHaneleri) : deger;
    return t.charCodeAt(0) === 45 ? -sonuc : sonuc;
  }

  // The same rules for the common texts (digits, dots, commas, a leading minus), without
  // regular expressions: imports read hundreds of thousands of them. Undefined for any
  // other text, and for comma patterns left to genelSayi.
  function sadeSayi(t) {
    var noktalar = 0, ilkNokta = -1, sonNokta = -1, virguller = 0, ilkVirgul = -1, sonVirgul = -1;
    for (var i = 0; i < t.length; i++) {
      var c = t.charCodeAt(i);
      if (c >= 48 && c <= 57) continue;
      if (c === 46) {
        noktalar++;
        if (ilkNokta < 0) ilkNokta = i;
        sonNokta = i;
      } else if (c === 44) {
        virguller++;
        if (ilkVirgul < 0) ilkVirgul = i;
        sonVirgul = i;
      } else if (c !== 45 || i !== 0) {
        return undefined;
      }
    }
    if (virguller === 0) return rakamlariOku(t, ilkNokta, -1);
    var virguldenSonra = t.length - sonVirgul - 1;
    // Turkish notation: the dots group thousands, the first comma is the decimal point
    if (noktalar > 0 && sonNokta < sonVirgul && virguldenSonra >= 1 && virguldenSonra <= 3) return rakamlariOku(t, ilkVirgul, 46);
    if (noktalar > 0 || virguller > 1) return undefined;
    // one comma: thousands after one to three digits and before exactly three, else the decimal point
    var virguldenOnce = ilkVirgul - (t.charCodeAt(0) === 45 ? 1 : 0);
    if (virguldenOnce >= 1 && virguldenOnce <= 3 && virguldenSonra === 3) return rakamlariOku(t, -1, 44);
    return rakamlariOku(t, ilkVirgul, -1);
  }

  // sayi of a text that is already trimmed.
  function metinSayi(t) {
    if (t === '') return 0;
    var n = sadeSayi(t);
    if (n === undefined) n = genelSayi(t);
    return isFinite(n) ? n : 0;
  }

  function sayi(v) {
    if (typeof v === 'number') return isFinite(v) ? v : 0;
    return metinSayi((v === null || v === undefined ? '' : String(v)).trim());
  }

  // Below this many kuruş, 15 significant digits of an amount still reach below the kuruş.
  var KURUS_HANESI_SINIRI = 1e14;

  // The whole kuruş of a money value: the value times 100 to the nearest integer, halves going up
  // (towards plus infinity, as Math.round takes them). The product is first cut to 15 significant
  // digits, the most a double carries faithfully, so that binary noise cannot flip a half: 1,005 × 100
  // is 100.49999999999999 in binary fractions, and 100.5 at 15 digits.
  function kurus(v) {
    var carpim = sayi(v) * 100;
    if (Math.abs(carpim) < KURUS_HANESI_SINIRI) carpim = Number(carpim.toPrecision(15));
    // "+ 0" turns a negative zero into zero, which the formatter would write as "-0,00"
    return Math.round(carpim) + 0;
  }

  function para(n, simgesiz) {
    return (simgesiz ? '' : '₺') + TL_BICIMI.format(kurus(n) / 100);
  }

  // ---- Product import (CSV or cells pasted from a spreadsheet) and export ----

  var SEKME = 9, NOKTALI_VIRGUL = 59, VIRGUL = 44, TIRNAK = 34, LF = 10, CR = 13;

  // Tab, semicolon or comma: whichever the first line holds most of (ties in that order).
  function ayiriciBul(metin) {
    var son = metin.indexOf('\n');
    var ilkSatir = son < 0 ? metin : metin.slice(0, son);
    var say = {};
    say[SEKME] = 0;
    say[NOKTALI_VIRGUL] = 0;
    say[VIRGUL] = 0;
    for (var i = 0; i < ilkSatir.length; i++) {
      var c = ilkSatir.charCodeAt(i);
      if (c in say) say[c]++;
    }
    if (say[SEKME] >= say[NOKTALI_VIRGUL] && say[SEKME] >= say[VIRGUL]) return SEKME;
    return say[NOKTALI_VIRGUL] >= say[VIRGUL] ? NOKTALI_VIRGUL : VIRGUL;
  }

  var DOLU = /\S/;

  // Blank when the cells joined together would trim to nothing.
  function bosSatirMi(hucreler) {
    var ilk = hucreler[0].charCodeAt(0);
    if (ilk > 32 && ilk < 127) return false;
    for (var i = 0; i < hucreler.length; i++) if (DOLU.test(hucreler[i])) return false;
    return true;
  }

  // Splits text into rows of cells and hands each row to `satirIcin`, in order; rows whose
  // cells are all blank are dropped. The row array is reused for the next row: keep cells, not it. Cells are kept untrimmed. Jumps from one special character (quote, separator, line break) to the next with indexOf,
  // remembering where the next of each kind is.
  function csv(metin, satirIcin) {
    var t = String(metin === null || metin === undefined ? '' : metin);
    if (t.charCodeAt(0) === 0xfeff) t = t.slice(1);
    var ayirici = ayiriciBul(t), ayiriciKarakteri = String.fromCharCode(ayirici);
    var satir = [], hucre = '', tirnakta = false, i = 0, n = t.length;
    var sonrakiTirnak = -1, sonrakiAyirici = -1, sonrakiLf = -1, sonrakiCr = -1;

    function bul(karakter) {
      var k = t.indexOf(karakter, i);
      return k < 0 ? n : k;
    }
    function satiriBitir() {
      satir.push(hucre);
      hucre = '';
      if (!bosSatirMi(satir)) satirIcin(satir);
      satir.length = 0;
    }

    while (i < n) {
      if (sonrakiTirnak < i) sonrakiTirnak = bul('"');
      if (tirnakta) {
        if (t.charCodeAt(sonrakiTirnak + 1) === TIRNAK) {
          hucre += t.slice(i, sonrakiTirnak + 1);
          i = sonrakiTirnak + 2;
        } else {
          hucre += t.slice(i, sonrakiTirnak);
          tirnakta = false;
          i = sonrakiTirnak + 1;
        }
        continue;
      }
      if (sonrakiAyirici < i) sonrakiAyirici = bul(ayiriciKarakteri);
      if (sonrakiLf < i) sonrakiLf = bul('\n');
      if (sonrakiCr < i) sonrakiCr = bul('\r');
      var j = Math.min(sonrakiTirnak, sonrakiAyirici, sonrakiLf, sonrakiCr);
      hucre += t.slice(i, j);
      if (j === n) break;
      var c = t.charCodeAt(j);
      i = j + 1;
      if (c === TIRNAK) {
        tirnakta = true;
      } else if (c === ayirici) {
        satir.push(hucre);
        hucre = '';
      } else {
        satiriBitir();
        if (c === CR && t.charCodeAt(i) === LF) i++;
      }
    }
    satiriBitir();
  }

  // Header texts of each product field, in the order the fields are tried.
  var ALAN = [
    ['barkod', ['barkod', 'barcode', 'ean', 'barkodu', 'barkod no', 'gtin']],
    ['ad', ['ad', 'adı', 'urun', 'ürün', 'ürün adı', 'urun adi', 'stok adı', 'stok adi', 'malzeme', 'açıklama', 'name', 'ürünadı']],
    ['fiyat', ['fiyat', 'satış fiyatı', 'satis fiyati', 'satış', 'price', 'perakende', 'perakende fiyat', 'kdv dahil fiyat', 'yeni fiyat']],
    ['eski', ['eski fiyat', 'eski', 'liste fiyatı', 'liste fiyati', 'önceki fiyat', 'old price']],
    ['birim', ['birim', 'unit', 'ölçü', 'olcu']],
    ['miktar', ['miktar', 'net miktar', 'gramaj', 'hacim', 'içerik']],
    ['mensei', ['menşe', 'mensei', 'menşei', 'üretim yeri', 'origin']],
    ['raf', ['raf', 'raf kodu', 'reyon', 'konum']],
    ['kategori', ['kategori', 'grup', 'stok grubu', 'category']],
  ];

  // Column index of each product field named in a header row; the first matching column wins.
  function sutunlar(baslik) {
    var sutun = {};
    baslik.forEach(function (hucre, i) {
      var ad = kucuk(hucre).replace(/[_.]+/g, ' ').trim();
      ALAN.forEach(function (alan) {
        if (!(alan[0] in sutun) && alan[1].indexOf(ad) >= 0) sutun[alan[0]] = i;
      });
    });
    return sutun;
  }

  function birimCoz(s) {
    var b = kucuk(s);
    if (b.startsWith('kg') || b.startsWith('kilo')) return 'kg';
    if (b === 'gr' || b === 'g' || b === 'gram') return 'g';
    if (b.charAt(0) === 'l') return 'lt';
    if (b.startsWith('ml') || b.startsWith('mililitre')) return 'ml';
    if (b === 'm' || b === 'metre') return 'm';
    return 'adet';
  }

  // The trimmed cell of a field's column; "" when the field has no column or the row no such cell.
  function alanHucresi(satir, i) {
    return i === undefined || i >= satir.length ? '' : satir[i].trim();
  }

  // The text without white space; most barcodes have none, and are returned as they are.
  function bosluksuz(t) {
    for (var i = 0; i < t.length; i++) {
      var c = t.charCodeAt(i);
      if (c <= 32 || c >= 127) return t.replace(/\s/g, '');
    }
    return t;
  }

  var BASLIKSIZ_SUTUNLAR = { barkod: 0, ad: 1, fiyat: 2, eski: 3 };

  function urunYap(satir, sutun) {
    var urun = {
      barkod: bosluksuz(alanHucresi(satir, sutun.barkod)),
      ad: alanHucresi(satir, sutun.ad),
      fiyat: metinSayi(alanHucresi(satir, sutun.fiyat)),
      eski: metinSayi(alanHucresi(satir, sutun.eski)),
      birim: birimCoz(alanHucresi(satir, sutun.birim)),
      miktar: metinSayi(alanHucresi(satir, sutun.miktar)),
      mensei: alanHucresi(satir, sutun.mensei),
      raf: alanHucresi(satir, sutun.raf),
      kategori: alanHucresi(satir, sutun.kategori),
    };
    // a spreadsheet may have turned a long barcode into scientific notation (7,25E+12)
    if (urun.barkod.indexOf('e+') >= 0 || urun.barkod.indexOf('E+') >= 0) urun.barkod = String(Math.round(sayi(urun.barkod)));
    return urun;
  }

  // The text of a chosen file's bytes: UTF-8, or windows-1254 (in which spreadsheet programs save
  // CSV on Turkish systems) when the bytes are no UTF-8.
  function dosyaMetni(baytlar) {
    var utf8 = new TextDecoder('utf-8').decode(baytlar);
    return utf8.indexOf('\uFFFD') >= 0 ? new TextDecoder('windows-1254').decode(baytlar) : utf8;
  }

  // Records are made as the rows are read, so that the rows do not pile up in memory. With
  // `urunIcin`, each record goes to it as it is made, and none is kept.
  function urunleriCoz(metin, urunIcin) {
    var urunler = [], sutun = null;
    var al = urunIcin || function (urun) { urunler.push(urun); };
    csv(metin, function (satir) {
      if (sutun === null) {
        sutun = sutunlar(satir);
        if ('ad' in sutun || 'fiyat' in sutun) return;
        // no name or price column: the first row is data and the columns are fixed
        sutun = BASLIKSIZ_SUTUNLAR;
      }
      var urun = urunYap(satir, sutun);
      if (urun.ad !== '' || urun.barkod !== '') al(urun);
    });
    return urunler;
  }

  var CSV_BASLIK = ['Barkod', 'Ürün adı', 'Fiyat', 'Eski fiyat', 'Birim', 'Miktar', 'Menşe', 'Raf', 'Kategori'];

  // Quoted when the cell holds a separator, a quote or a line break (a lone CR included,
  // so that the file reads back as written).
  function csvHucresi(v) {
    var t = v === null || v === undefined ? '' : String(v);
    return /[;"\n\r]/.test(t) ? '"' + t.replace(/"/g, '""') + '"' : t;
  }

  function csvYaz(urunler) {
    var satirlar = [CSV_BASLIK.join(';')];
    urunler.forEach(function (u) {
      satirlar.push([
        u.barkod,
        u.ad,
        para(u.fiyat, true),
        u.eski ? para(u.eski, true) : '',
        u.birim,
        u.miktar ? String(u.miktar) : '',
        u.mensei,
        u.raf,
        u.kategori,
      ].map(csvHucresi).join(';'));
    });
    return satirlar.join('\r\n');
  }

  // The price per kilogram, litre or metre that a shelf label must show beside the sale price: per kg
  // for g and kg, per litre for ml and lt, per metre for m. A product whose net quantity is exactly one
  // such unit costs the same per unit as its price says; the label then needs no unit price (and gets "").
  var BIRIM_FIYAT = { g: [1000, ' / kg'], kg: [1, ' / kg'], ml: [1000, ' / lt'], lt: [1, ' / lt'], m: [1, ' / m'] };
  function birimFiyat(u) {
    var miktar = sayi(u.miktar);
    var fiyat = sayi(u.fiyat);
    var kural = Object.prototype.hasOwnProperty.call(BIRIM_FIYAT, u.birim) ? BIRIM_FIYAT[u.birim] : null;
    if (miktar === 0 || fiyat === 0 || !kural) return '';
    var oran = (fiyat / miktar) * kural[0];
    if (kurus(oran) === kurus(fiyat)) return '';
    return para(oran) + kural[1];
  }

  // The discount of a price going from `eski` down to `fiyat`: null when there is none (unless
  // eski > fiyat > 0), otherwise the whole percent of (1 − fiyat / eski) × 100 with halves going up.
  // Worked out on whole kuruş, the amounts para shows, with exact integer division: in binary
  // fractions 1,20 → 0,81 gives 32.49999… instead of 32.5.
  function indirim(fiyat, eski) {
    var f = sayi(fiyat), e = sayi(eski);
    if (!(e > f && f > 0)) return null;
    var fk = kurus(f), ek = kurus(e);
    if (ek === 0) return 0;
    var pay = 200 * (ek - fk) + ek, payda = 2 * ek;
    return (pay - pay % payda) / payda;
  }

  // A product is discounted when its old price is above its price and the price above zero.
  function indirimde(u) {
    return indirim(u.fiyat, u.eski) !== null;
  }

  // A price as the labels and the kiosk write it large: the whole lira (thousands with points) and,
  // to go after it in small type, the comma, the two decimals and the lira sign.
  function fiyatParcalari(fiyat) {
    var metin = para(fiyat, true);
    var virgul = metin.lastIndexOf(',');
    return { tam: metin.slice(0, virgul), kusurat: metin.slice(virgul) + ' ₺' };
  }

  // ---- Barcodes: EAN-13, EAN-8 and Code 128 (code sets B and C), drawn as SVG ----

  // Left-hand odd parity digits (L); R is L with every module inverted, G is R reversed.
  var EAN_L = ['0001101', '0011001', '0010011', '0111101', '0100011', '0110001', '0101111', '0111011', '0110111', '0001011'];
  var EAN_R = EAN_L.map(function (l) { return l.replace(/./g, function (m) { return m === '1' ? '0' : '1'; }); });
  var EAN_G = EAN_R.map(function (r) { return r.split('').reverse().join(''); });
  // Which of L and G code digits 2 to 7 of an EAN-13, by its first digit.
  var EAN13_PARITE = ['LLLLLL', 'LLGLGG', 'LLGGLG', 'LLGGGL', 'LGLLGG', 'LGGLLG', 'LGGGLL', 'LGLGLG', 'LGLGGL', 'LGGLGL'];

  // Element widths (bar, space, bar, ...) of the Code 128 values 0 to 106; 106 is the stop.
  var CODE128 = [
    '212222', '222122', '222221', '121223', '121322', '131222', '122213', '122312', '132212', '221213',
    '221312', '231212', '112232', '122132', '122231', '113222', '123122', '123221', '223211', '221132',
    '221231', '213212', '223112', '312131', '311222', '321122', '321221', '312212', '322112', '322211',
    '212123', '212321', '232121', '111323', '131123', '131321', '112313', '132113', '132311', '211313',
    '231113', '231311', '112133', '112331', '132131', '113123', '113321', '133121', '313121', '211331',
    '231131', '213113', '213311', '213131', '311123', '311321', '331121', '312113', '312311', '332111',
    '314111', '221411', '431111', '111224', '111422', '121124', '121421', '141122', '141221', '112214',
    '112412', '122114', '122411', '142112', '142211', '241211', '221114', '413111', '241112', '134111',
    '111242', '121142', '121241', '114212', '124112', '124211', '411212', '421112', '421211', '212141',
    '214121', '412121', '111143', '111341', '131141', '114113', '114311', '411113', '411311', '113141',
    '114131', '311141', '411131', '211412', '211214', '211232', '2331112',
  ];
  var CODE128_B = 104, CODE128_C = 105, CODE128_DUR = 106;

  function eanKontrol(d) {
    var rakamlar = String(d);
    var toplam = 0;
    for (var i = rakamlar.length - 1, agirlik = 3; i >= 0; i--, agirlik = 4 - agirlik) {
      toplam += (rakamlar.charCodeAt(i) - 48) * agirlik;
    }
    return (10 - (toplam % 10)) % 10;
  }

  // The code with its check digit when it has `uzunluk` digits and a correct one, else null.
  function eanTamamla(k, uzunluk) {
    var kod = new RegExp('^\\d{' + (uzunluk - 1) + '}$').test(k) ? k + eanKontrol(k) : k;
    if (!new RegExp('^\\d{' + uzunluk + '}$').test(kod)) return null;
    return eanKontrol(kod.slice(0, -1)) === +kod.charAt(uzunluk - 1) ? kod : null;
  }

  function ean13(k) {
    var kod = eanTamamla(k, 13);
    if (kod === null) return null;
    var parite = EAN13_PARITE[+kod.charAt(0)];
    var bit = '101';
    for (var i = 1; i <= 6; i++) bit += (parite.charAt(i - 1) === 'L' ? EAN_L : EAN_G)[+kod.charAt(i)];
    bit += '01010';
    for (i = 7; i <= 12; i++) bit += EAN_R[+kod.charAt(i)];
    return { bit: bit + '101', yazi: kod, tur: 'ean13' };
  }

  function ean8(k) {
    var kod = eanTamamla(k, 8);
    if (kod === null) return null;
    var bit = '101';
    for (var i = 0; i < 4; i++) bit += EAN_L[+kod.charAt(i)];
    bit += '01010';
    for (i = 4; i < 8; i++) bit += EAN_R[+kod.charAt(i)];
    return { bit: bit + '101', yazi: kod, tur: 'ean8' };
  }

  function code128Modulleri(deger) {
    var genislikler = CODE128[deger];
    var bit = '';
    for (var i = 0; i < genislikler.length; i++) bit += (i % 2 === 0 ? '1' : '0').repeat(+genislikler.charAt(i));
    return bit;
  }

  function code128(k) {
    if (!k || !/^[ -~]+$/.test(k)) return null;
    var baslangic, degerler = [];
    if (/^\d+$/.test(k) && k.length % 2 === 0 && k.length >= 4) {
      baslangic = CODE128_C;
      for (var i = 0; i < k.length; i += 2) degerler.push(+k.slice(i, i + 2));
    } else {
      baslangic = CODE128_B;
      for (i = 0; i < k.length; i++) degerler.push(k.charCodeAt(i) - 32);
    }
    var toplam = baslangic;
    degerler.forEach(function (d, j) { toplam += d * (j + 1); });
    var tum = [baslangic].concat(degerler, [toplam % 103, CODE128_DUR]);
    return { bit: tum.map(code128Modulleri).join(''), yazi: k, tur: 'code128' };
  }

  function barkodCoz(k) {
    var kod = String(k || '').trim();
    if (kod.length === 13 || /^\d{12}$/.test(kod)) return ean13(kod) || code128(kod);
    if (/^\d{7,8}$/.test(kod)) return ean8(kod) || code128(kod);
    return code128(kod);
  }

  var CUBUK_BOYU = 46, KILAVUZ_BOYU = 51, SESSIZ_ALAN = 9;
  var ORTA_KILAVUZ = { ean13: 45, ean8: 31 };

  // Guard bars of EAN symbols reach below the others, down into the line of digits.
  function kilavuzMu(b, bas) {
    var orta = ORTA_KILAVUZ[b.tur];
    if (orta === undefined) return false;
    return bas <= 2 || (bas >= orta && bas <= orta + 4) || bas >= b.bit.length - 3;
  }

  function cubuklar(b, sol) {
    var yol = '';
    for (var bas = 0; bas < b.bit.length; ) {
      if (b.bit.charAt(bas) !== '1') {
        bas++;
        continue;
      }
      var son = bas;
      while (b.bit.charAt(son) === '1') son++;
      var uzunluk = son - bas;
      var boy = kilavuzMu(b, bas) ? KILAVUZ_BOYU : CUBUK_BOYU;
      yol += 'M' + (sol + bas) + ' 0h' + uzunluk + 'v' + boy + 'h-' + uzunluk + 'z';
      bas = son;
    }
    return yol;
  }

  function yaziOgesi(x, boyut, ek, metin) {
    return '<text x="' + x + '" y="56" font-family="monospace" font-size="' + boyut + '"' + ek + '>' + metin + '</text>';
  }

  // The digits under the bars; `sol` is the left quiet zone, in modules. The first digit of an EAN-13
  // stands in that zone.
  function barkodYazisi(b, genislik, sol) {
    if (b.tur === 'ean13') {
      var aralikli = ' text-anchor="middle" letter-spacing="1.6"';
      return yaziOgesi(4, 9.5, ' text-anchor="start"', b.yazi.charAt(0)) +
        yaziOgesi(sol + 24, 9.5, aralikli, b.yazi.slice(1, 7)) +
        yaziOgesi(sol + 70, 9.5, aralikli, b.yazi.slice(7));
    }
    return yaziOgesi(genislik / 2, 9, ' text-anchor="middle"', esc(b.yazi));
  }

  // The symbol with `sol` and `sag` modules of quiet zone, one unit of the view box per module.
  function barkodCiz(b, sol, sag, yaziyla) {
    var genislik = b.bit.length + sol + sag;
    var yazili = yaziyla !== false;
    return '<svg class="bk" viewBox="0 0 ' + genislik + ' ' + (yazili ? 58 : KILAVUZ_BOYU) + '"' +
      ' preserveAspectRatio="none" xmlns="http://www.w3.org/2000/svg">' +
      '<path d="' + cubuklar(b, sol) + '" fill="#000"/>' +
      (yazili ? barkodYazisi(b, genislik, sol) : '') +
      '</svg>';
  }

  function barkodSvg(k, yaziyla) {
    var b = barkodCoz(k);
    return b ? barkodCiz(b, SESSIZ_ALAN, SESSIZ_ALAN, yaziyla) : '';
  }

  // Printed symbols: the quiet zones of each symbology (left, right, in modules) and its module width in
  // mm: the narrowest its standard allows for retail printing (EAN: 80 % of nominal) and the nominal one.
  var BASKI_SESSIZ = { ean13: [11, 7], ean8: [7, 7], code128: [10, 10] };
  var BASKI_MODUL_MM = { ean13: [0.264, 0.33], ean8: [0.264, 0.33], code128: [0.25, 0.33] };
  var MM_INC = 25.4;

  // The code drawn for a printer of `dpi` dots per inch into at most `enGenis` mm (`yedek`: a second,
  // wider room to fall back on): every module a whole number of dots, from the nominal module width
  // down to the narrowest allowed, the widest that fits. Gives null for a code that cannot be encoded;
  // { svg, genislik (mm), yer (0 for the first room, 1 for the second) }; or, when no allowed width fits,
  // { svg: '', enAz: the narrowest symbol's width in mm }.
  function baskiBarkodu(k, dpi, enGenis, yedek, yaziyla) {
    var b = barkodCoz(k);
    if (!b) return null;
    var sessiz = BASKI_SESSIZ[b.tur];
    var moduller = b.bit.length + sessiz[0] + sessiz[1];
    var nokta = MM_INC / dpi;
    var enAz = Math.ceil(BASKI_MODUL_MM[b.tur][0] / nokta - 1e-9);
    var hedef = Math.max(enAz, Math.floor(BASKI_MODUL_MM[b.tur][1] / nokta + 1e-9));
    var yerler = [enGenis, yedek];
    for (var yer = 0; yer < yerler.length; yer++) {
      for (var n = hedef; n >= enAz; n--) {
        var genislik = (moduller * n * MM_INC) / dpi;
        if (genislik <= yerler[yer] + 1e-9) return { svg: barkodCiz(b, sessiz[0], sessiz[1], yaziyla), genislik: genislik, yer: yer };
      }
    }
    return { svg: '', enAz: (moduller * enAz * MM_INC) / dpi };
  }

  // ---- Toasts and ids ----

  // Every toast is also read out by a live region: an error by one that interrupts, the others by one that
  // waits its turn. The regions are made as the library loads, so that assistive technology already
  // watches them when the first message comes; each message replaces the one before.
  var DUYURU_ALANLARI = { h: ['duyuruAcil', 'alert'], '': ['duyuru', 'status'] };

  function duyuruAlani(tur) {
    var tanim = DUYURU_ALANLARI[tur === 'h' ? 'h' : ''];
    var alan = document.getElementById(tanim[0]);
    if (!alan) {
      alan = document.createElement('div');
      alan.id = tanim[0];
      alan.setAttribute('role', tanim[1]);
      alan.style.cssText = 'position:absolute;width:1px;height:1px;overflow:hidden;clip-path:inset(50%);white-space:nowrap';
      document.body.appendChild(alan);
    }
    return alan;
  }

  if (typeof document !== 'undefined' && document.body) {
    duyuruAlani('h');
    duyuruAlani('');
  }

  function bildir(mesaj, tur) {
    var satir = document.createElement('div');
    satir.textContent = mesaj;
    duyuruAlani(tur).replaceChildren(satir);
    var kutu = document.getElementById('bildirim');
    if (!kutu) {
      kutu = document.createElement('div');
      kutu.id = 'bildirim';
      document.body.appendChild(kutu);
    }
    var bildirim = document.createElement('div');
    bildirim.className = 'bld ' + (tur || '');
    bildirim.textContent = mesaj;
    kutu.appendChild(bildirim);
    setTimeout(function () {
      bildirim.classList.add('git');
      setTimeout(function () { bildirim.remove(); }, 400);
    }, 3200);
  }

  // ---- Work off the page's thread ----

  // The library's own text, read as it loads: a worker runs the same functions as the page.
  var KAYNAK = typeof document !== 'undefined' && document.currentScript ? document.currentScript.text : '';

  // A worker that runs this library (KV without storage, toasts or page) and then the function `is`,
  // from its text: `is` may use KV and the worker's own names only. Null where the engine makes no
  // worker. The script of each function is made once and kept for the page's life.
  var isciAdresleri = new Map();

  function isci(is) {
    if (!KAYNAK || typeof Worker !== 'function' || typeof Blob !== 'function') return null;
    var metin = String(is);
    try {
      if (!isciAdresleri.has(metin)) {
        var betik = new Blob(['var window = self;\n', KAYNAK, '\n;(', metin, ')();\n'], { type: 'text/javascript' });
        isciAdresleri.set(metin, URL.createObjectURL(betik));
      }
      return new Worker(isciAdresleri.get(metin));
    } catch (e) {
      return null;
    }
  }

  // The time's text is made once per millisecond and the five random characters from a whole number:
  // an import makes a hundred thousand ids at once.
  var kimlikZamani = -1, kimlikOneki = '';
  var BES_HANE = 60466176; // 36 to the fifth

  function kimlik() {
    var simdi = Date.now();
    if (simdi !== kimlikZamani) {
      kimlikZamani = simdi;
      kimlikOneki = simdi.toString(36);
    }
    return kimlikOneki + ('0000' + Math.floor(Math.random() * BES_HANE).toString(36)).slice(-5);
  }

  return {
    yerelMi: yerelMi,
    oku: oku,
    yaz: yaz,
    paylas: paylas,
    bekleyenleriYaz: bekleyenleriYaz,
    kapat: kapat,
    ortakKlasor: ortakKlasor,
    ortakKlasorAyarla: ortakKlasorAyarla,
    listeBirlestir: listeBirlestir,
    kayitBirlestir: kayitBirlestir,
    disaKaydet: disaKaydet,
    sayi: sayi,
    kurus: kurus,
    para: para,
    esc: esc,
    kucuk: kucuk,
    urunleriCoz: urunleriCoz,
    csvHucresi: csvHucresi,
    csvYaz: csvYaz,
    birimFiyat: birimFiyat,
    indirim: indirim,
    indirimde: indirimde,
    fiyatParcalari: fiyatParcalari,
    dosyaMetni: dosyaMetni,
    barkodCoz: barkodCoz,
    barkodSvg: barkodSvg,
    baskiBarkodu: baskiBarkodu,
    eanKontrol: eanKontrol,
    bildir: bildir,
    kimlik: kimlik,
    isci: isci,
  };
})();
