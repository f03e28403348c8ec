// Runs inside the label page (any engine): peltaDonmaOlc(tur, adet) imports `adet` generated rows
// through the import dialog (tur 'ice') or prints `adet` labels of generated products (tur 'baski'),
// as a user does it, and resolves with what the page's main thread went through meanwhile:
//   sure       ms from the start (the pasted text's input event; the click on "Yazdır") to the end
//              (the import's toast, the dialog closed; the print's toast)
//   gorev      the longest task in that time (Long Tasks API), null where the engine has none
//   tik        the longest gap between two ticks of a 5 ms timer in that time (every engine)
//   kare       the longest gap between two animation frames in that time, and kareSayisi their number
//   json       ms of JSON.parse of the same records as JSON text, right after (import only)
//   kayit      the same for the 2 s after the end (the delayed save of the list)
//   ilerleme   the progress texts the page showed, in order
// Printing itself is replaced by a stand-in that answers at once: the composition is measured.
(() => {
  const BIRIMLER = ['g', 'kg', 'ml', 'lt', 'adet'];
  const KELIMELER = ['Beyaz', 'peynir', 'tam', 'yağlı', 'süzme', 'Çay', 'İçim', 'makarna', 'şeker', 'zeytin', 'ayran', 'kaşar'];
  const KATEGORILER = ['Süt ürünleri', 'İçecek', 'Temel gıda', 'Kahvaltılık', 'Şarküteri', 'Temizlik'];

  // Products with every item a label needs, some discounted.
  function urunlerUret(n) {
    return Array.from({ length: n }, (_, i) => ({
      id: 'u' + i,
      barkod: String(8690000000000 + i * 7),
      ad: `${KELIMELER[i % 12]} ${KELIMELER[(i * 7 + 3) % 12]} ${KELIMELER[(i * 5 + 1) % 12]} ${i}`,
      fiyat: 10 + (i % 400) * 1.25,
      eski: i % 4 ? 0 : 20 + (i % 400) * 1.5,
      birim: BIRIMLER[i % BIRIMLER.length],
      miktar: 500,
      mensei: 'Türkiye',
      raf: 'A' + (i % 40),
      kategori: KATEGORILER[i % KATEGORILER.length],
      adet: 1,
      eklendi: 1,
      fiyatTarih: 1,
    }));
  }

  function csvMetni(liste) {
    const virgullu = (x) => String(x).replace('.', ',');
    const satirlar = liste.map((u) => [u.barkod, u.ad, virgullu(u.fiyat), u.eski ? virgullu(u.eski) : '', u.birim, u.miktar,
      u.mensei, u.raf, u.kategori].join(';'));
    return ['Barkod;Ürün adı;Fiyat;Eski fiyat;Birim;Miktar;Menşe;Raf;Kategori', ...satirlar].join('\r\n');
  }

  // Watches the main thread from now on: long tasks where the engine reports them (Chromium), the gaps
  // between animation frames, and the gaps between the ticks of a 5 ms timer (every engine: WebKitGTK
  // on a virtual display gives a page hardly any animation frames). araliktaki(bas, son) gives the
  // longest of each within that time, and the number of frames.
  function gozle() {
    const gorevler = [];
    const kareler = [];
    const tikler = [];
    let gozcu = null;
    const longtask = typeof PerformanceObserver === 'function' &&
      (PerformanceObserver.supportedEntryTypes || []).includes('longtask');
    if (longtask) {
      gozcu = new PerformanceObserver((liste) => {
        for (const g of liste.getEntries()) gorevler.push([g.startTime, g.startTime + g.duration]);
      });
      gozcu.observe({ type: 'longtask', buffered: false });
    }
    let calisiyor = true;
    const aralik = (liste, sonraki) => {
      let onceki = performance.now();
      const adim = () => {
        const t = performance.now();
        liste.push([onceki, t]);
        onceki = t;
        if (calisiyor) sonraki(adim);
      };
      sonraki(adim);
    };
    aralik(kareler, requestAnimationFrame);
    aralik(tikler, (f) => setTimeout(f, 5));
    const icinde = (liste, bas, son) => liste.filter(([b, s]) => s > bas && b < son);
    const enUzun = (liste, bas, son) => icinde(liste, bas, son).reduce((m, [b, s]) => Math.max(m, s - b), 0);
    return {
      araliktaki(bas, son) {
        return {
          gorev: longtask ? enUzun(gorevler, bas, son) : null,
          tik: enUzun(tikler, bas, son),
          kare: enUzun(kareler, bas, son),
          kareSayisi: icinde(kareler, bas, son).length,
        };
      },
      bitir() {
        calisiyor = false;
        if (gozcu) gozcu.disconnect();
      },
    };
  }

  const bekle = (ms) => new Promise((r) => setTimeout(r, ms));
  async function kosulBekle(kosul, sinirMs = 600000) {
    const sinir = performance.now() + sinirMs;
    while (!kosul()) {
      if (performance.now() > sinir) throw new Error('zaman aşımı');
      await bekle(2);
    }
  }

  // Every progress text put into `kok` from now on, in order (none on a page without it).
  function ilerlemeyiTopla(kok) {
    const metinler = [];
    const gozcu = new MutationObserver((kayitlar) => {
      for (const k of kayitlar) for (const n of k.addedNodes) metinler.push(n.data);
    });
    if (kok) gozcu.observe(kok, { childList: true });
    return { metinler, bitir: () => gozcu.disconnect() };
  }

  function toastSayisi() {
    return document.querySelectorAll('#bildirim .bld').length;
  }

  async function iceAktarOlc(adet) {
    const liste = urunlerUret(adet);
    const metin = csvMetni(liste);
    const json = JSON.stringify(liste);
    document.getElementById('btnIceAktar').click();
    const alan = document.getElementById('iMetin');
    alan.value = metin; // the paste: the engine's own work, before the import starts
    await bekle(500);
    const izle = gozle();
    const ilerleme = ilerlemeyiTopla(document.getElementById('iIlerlemeMetni'));
    const toastlar = toastSayisi();
    const bas = performance.now();
    alan.dispatchEvent(new Event('input'));
    const aktar = document.getElementById('iAktar');
    await kosulBekle(() => !aktar.disabled);
    aktar.click();
    await kosulBekle(() => document.getElementById('dlgIce').hidden && toastSayisi() > toastlar);
    const son = performance.now();
    const parseBas = performance.now();
    JSON.parse(json);
    const jsonMs = performance.now() - parseBas;
    await bekle(2000);
    izle.bitir();
    ilerleme.bitir();
    return {
      sure: son - bas, json: jsonMs, ...izle.araliktaki(bas, son), kayit: izle.araliktaki(son, son + 2000),
      ilerleme: ilerleme.metinler, urun: urunler.length,
    };
  }

  async function baskiOlc(adet) {
    window.print = () => {};
    window.kvYazdir = async () => ({ durum: 'basildi', yazici: 'deneme' });
    urunler = urunlerUret(adet);
    ciz();
    git('yazdir');
    document.getElementById('yKaynak-hepsi').click();
    await bekle(500);
    const izle = gozle();
    const ilerleme = ilerlemeyiTopla(document.getElementById('yIlerlemeMetni'));
    const toastlar = toastSayisi();
    const bas = performance.now();
    document.getElementById('btnYazdir').click();
    await kosulBekle(() => toastSayisi() > toastlar);
    const son = performance.now();
    const metin = document.querySelector('#bildirim .bld:last-child').textContent;
    await bekle(2000);
    izle.bitir();
    ilerleme.bitir();
    return { sure: son - bas, ...izle.araliktaki(bas, son), kayit: izle.araliktaki(son, son + 2000), ilerleme: ilerleme.metinler, bildirim: metin };
  }

  window.peltaDonmaOlc = async (tur, adet) => {
    await kosulBekle(() => document.body.dataset.hazir === '1');
    return tur === 'ice' ? iceAktarOlc(adet) : baskiOlc(adet);
  };
})();
