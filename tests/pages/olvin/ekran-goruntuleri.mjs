// Takes the kiosk's screenshots to look at: every view, the PIN pad and each administration tab,
// at 1920 × 1080 and 1366 × 768. Run: node tests/pages/olvin/ekran-goruntuleri.mjs [folder]

import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { startBrowser } from '../harness/index.mjs';
import { kioskAc, okut, urun } from './kiosk.mjs';

const klasor = process.argv[2] || '/tmp/olvin-shots';
mkdirSync(klasor, { recursive: true });

const urunler = [
  urun('8690000000011', 'Ayçiçek yağı 1 lt', 79.9, { eski: 99.9, birim: 'lt', miktar: 1, mensei: 'Türkiye', raf: 'A3', kategori: 'Yağ' }),
  urun('8690000000028', 'Tam buğday unu', 42.5, { birim: 'g', miktar: 1000, raf: 'B1', kategori: 'Un' }),
  urun('8690000000035', 'Kaşar peyniri 600 g', 189, { eski: 239, birim: 'g', miktar: 600, kategori: 'Şarküteri' }),
  // the widest result: largest price, an old price wider still, the widest badge and unit price
  urun('8690000000042', 'Safran 1 g', 99999.99, { eski: 999999999.99, birim: 'g', miktar: 1, mensei: 'İran', raf: 'K1', kategori: 'Baharat' }),
];
const ayar = {
  ad: 'Köşe Market',
  alt: 'Fiyat gör',
  bos: 10,
  kayan: 'Kartlı alışverişlerde 3 taksit\nHer cumartesi taze sebze günü',
};
const ist = { o: { 8690000000011: 14, 8690000000035: 6, 8690000000028: 3 }, y: { 8691234567890: 2, 12345678: 1 } };

const browser = await startBrowser();
try {
  for (const [genislik, yukseklik] of [[1920, 1080], [1366, 768]]) {
    const { page, context } = await kioskAc(browser, { urunler, ayar, ist, viewport: { width: genislik, height: yukseklik } });
    const cek = async (ad) => {
      await page.waitForTimeout(700); // entry animations run in real time
      await page.screenshot({ path: join(klasor, `${genislik}x${yukseklik}-${ad}.png`) });
    };
    await cek('1-bekleme');
    await okut(page, '8690000000011');
    await cek('2-indirimli-sonuc');
    await okut(page, '8690000000042');
    await cek('2b-en-genis-sonuc');
    await okut(page, '8690009999999');
    await cek('3-bulunamadi');
    await page.clock.runFor(16000);
    await cek('4-slayt');
    await page.clock.runFor(7000);
    await cek('5-urun-slayti');
    await page.keyboard.press('F10');
    await page.keyboard.press('5');
    await page.keyboard.press('8');
    await cek('6-pin');
    await page.keyboard.press('6');
    await page.keyboard.press('0');
    for (const [i, sekme] of ['urunler', 'kampanyalar', 'istatistik', 'ayarlar'].entries()) {
      await page.locator(`[data-sekme="${sekme}"]`).click();
      await cek(`${7 + i}-yonetim-${sekme}`);
    }
    await context.close();
  }
} finally {
  await browser.close();
}
