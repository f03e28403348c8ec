// Takes the launcher's screenshots to look at, with the whole catalogue and its pictures: at the
// window's opening size 1080 × 720 and at its smallest size 900 × 600.
// Run: node tests/pages/baslatici/ekran-goruntuleri.mjs [folder]

import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { startBrowser } from '../harness/index.mjs';
import { baslaticiAc } from './baslatici.mjs';

const klasor = process.argv[2] || '/tmp/kabuk-shots';
mkdirSync(klasor, { recursive: true });

const uygulama = (anahtar, ad, aciklama, grup) => ({ anahtar, ad, aciklama, adres: `https://${anahtar}.korvel.com.tr/`, grup });
const katalog = [
  uygulama('dorun', 'DORUN', 'Ön muhasebe, stok, e-fatura ve kasa', 'İşletme'),
  uygulama('kesat', 'KESAT', 'Mağaza ve restoranlar için satış noktası', 'İşletme'),
  uygulama('mivel', 'MIVEL', 'Müşteri, teklif ve satış takibi', 'İşletme'),
  uygulama('belvar', 'BELVAR', 'Mali müşavirlik bürosu yönetimi', 'İşletme'),
  uygulama('zomra', 'ZOMRA', 'Personel, izin ve bordro', 'İşletme'),
  uygulama('ravek', 'RAVEK', 'Araç, yakıt, bakım ve sürücü takibi', 'İşletme'),
  uygulama('sondu', 'SONDU-B2B', 'Bayi portalı, depo ve sipariş yönetimi', 'İşletme'),
  uygulama('tuvak', 'TUVAK', 'Pazaryeri ve e-ticaret entegrasyonu', 'İşletme'),
  uygulama('yelsu', 'YELSU', 'NFC kartlı oto yıkama kredi sistemi', 'Hizmet'),
  uygulama('lms', 'ARVELO', 'Çevrim içi eğitim, sınav ve sertifika', 'Hizmet'),
  uygulama('korvel', 'KORVEL Yönetim', 'Tüm KORVEL uygulamalarının yönetim paneli', 'Yönetim'),
];

const browser = await startBrowser();
try {
  for (const [genislik, yukseklik] of [[1080, 720], [900, 600]]) {
    const { page, context } = await baslaticiAc(browser, { katalog, resimsiz: [], viewport: { width: genislik, height: yukseklik } });
    const cek = async (ad) => {
      await page.waitForTimeout(300); // transitions run in real time
      await page.screenshot({ path: join(klasor, `baslatici-${genislik}x${yukseklik}-${ad}.png`) });
    };
    await cek('1-acilis');
    await page.hover('.kart[data-anahtar="kesat"]');
    await page.click('.kart[data-anahtar="kesat"]');
    await cek('2-acilis-mesaji');
    await page.click('#sec');
    for (const anahtar of ['dorun', 'lms']) await page.click(`.kart[data-anahtar="${anahtar}"]`);
    await cek('3-kisayol-secimi');
    await page.click('#kur');
    await page.waitForFunction(() => document.getElementById('kur').textContent === 'Kısayolları güncelle');
    await cek('4-kuruldu');
    await page.fill('#ara', 'satış');
    await cek('5-arama');
    await context.close();
  }
} finally {
  await browser.close();
}
console.log('screenshots in ' + klasor);
