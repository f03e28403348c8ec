// Shared library of the local program pages (PELTA, OLVIN): document storage, file export,
// Turkish numbers and money, escaping, product import and export, unit prices, barcodes,
// toasts and ids. Inserted into each page before the page's own script; defines KV.
var KV = (function () {
  'use strict';

  window.__msKabuk = true;

  // ---- Storage: the host's data store, or local storage outside the host ----

  var yerelMi = typeof window.kvVeri === 'function';
  var ONEK = 'kv.';
  var YAZMA_GECIKMESI = 350;
  var bekleyenYazimlar = new Map();

  function jsonOku(metin) {
    if (typeof metin !== 'string' || metin === '') return null;
    try {
      return JSON.parse(metin);
    } catch (e) {
      return null;
    }
  }

  function oku(ad) {
    if (yerelMi) return window.kvVeri(ad).then(jsonOku);
    try {
      return Promise.resolve(jsonOku(window.localStorage.getItem(ONEK + ad)));
    } catch (e) {
      return Promise.resolve(null);
    }
  }

  function yazimYap(ad, deger) {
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

  function yaz(ad, deger, hemen) {
    clearTimeout(bekleyenYazimlar.get(ad));
    bekleyenYazimlar.delete(ad);
    if (hemen) return yazimYap(ad, deger);
    bekleyenYazimlar.set(ad, setTimeout(function () {
      bekleyenYazimlar.delete(ad);
      yazimYap(ad, deger).catch(function () {});
    }, YAZMA_GECIKMESI));
    return Promise.resolve(true);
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

  // ---- Text ----

  var HTML_KARSILIGI = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };

  function esc(s) {
    if (s === null || s === undefined) return '';
    return String(s).replace(/[&<>"']/g, function (c) { return HTML_KARSILIGI[c]; });
  }

  function kucuk(s) {
    return s ? String(s).toLocaleLowerCase('tr-TR') : '';
  }

  // ---- Toasts and ids ----

  function bildir(mesaj, tur) {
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

  function kimlik() {
    return Date.now().toString(36) + Math.random().toString(36).slice(2, 7);
  }

  return {
    yerelMi: yerelMi,
    oku: oku,
    yaz: yaz,
    disaKaydet: disaKaydet,
    esc: esc,
    kucuk: kucuk,
    bildir: bildir,
    kimlik: kimlik,
  };
})();
