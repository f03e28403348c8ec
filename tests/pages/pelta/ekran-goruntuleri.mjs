#!/usr/bin/env node
// Screenshots of the label page at 1366 × 860 for looking at, written to /tmp/pelta-shots/:
// the empty products screen, the messages about documents that could not be read, the screen with data, the product dialogs, the import, bulk price and settings.
//   node tests/pages/pelta/ekran-goruntuleri.mjs

import { mkdirSync } from 'node:fs';
import { startBrowser } from '../harness/index.mjs';
import { peltaAc, urun } from './yardimci.mjs';

const d = '/tmp/pelta-shots/';
mkdirSync(d, { recursive: true });
const b = await startBrowser();
{
  const { page, context } = await peltaAc(b);
  await page.screenshot({ path: d + 'bos.png' });
  await context.close();
}
{
  const { page, context } = await peltaAc(b, { store: { urunler: '[{"ad":"Ça' }, unreadable: { 'etiket-ayar': 'Permission denied' } });
  await page.keyboard.press('Control+n');
  await page.screenshot({ path: d + 'okunamadi.png' });
  await context.close();
}
// barcode, name, price, old price, unit, quantity, category, shelf
const satirlar = [
  ['8690504012345', 'Ayçiçek yağı 1 lt', 89.9, 0, 'lt', 1, 'Yağ', 'A1'],
  ['4006381333931', 'Beyaz peynir tam yağlı', 145, 175, 'g', 600, 'Süt ürünleri', 'B2'],
  ['', 'Çay 1 kg', 210, 0, 'kg', 1, 'İçecek', 'C1'],
  ['ŞEKER1', 'Toz şeker', 45.5, 0, 'kg', 1, 'Temel gıda', 'D4'],
  ['96385074', 'Maden suyu 6x200 ml', 42, 48, 'ml', 1200, 'İçecek', 'C2'],
  ['8690000000002', '<img src=x onerror=alert(1)>', 10, 0, 'adet', 0, '', ''],
  ['8691234567890', 'Makarna burgu', 17.25, 0, 'g', 500, 'Temel gıda', 'D1'],
  ['8699876543210', 'Domates salçası', 64.9, 79.9, 'g', 830, 'Konserve', 'E3'],
];
const urunler = satirlar.map(([barkod, ad, fiyat, eski, birim, miktar, kategori, raf], i) =>
  urun({ barkod, ad, fiyat, eski, birim, miktar, kategori, raf, basildi: i % 3 ? 10 : 0, fiyatTarih: 5, adet: (i % 4) + 1 }));
const { page, context } = await peltaAc(b, { urunler });
await page.check('#liste tr:nth-child(2) .sec');
await page.check('#liste tr:nth-child(5) .sec');
await page.screenshot({ path: d + 'urunler.png' });
await page.click('#liste tr:nth-child(2) .duzenle');
await page.waitForTimeout(100);
await page.screenshot({ path: d + 'urun-dialogu.png' });
await page.keyboard.press('Escape');
await page.click('#btnYeni');
for (const [id, deger] of [['uBarkod', '400638133393'], ['uAd', 'Yeni ürün'], ['uFiyat', '25'], ['uMiktar', '500']]) {
  await page.fill('#' + id, deger);
}
await page.selectOption('#uBirim', 'g');
await page.screenshot({ path: d + 'yeni-urun.png' });
await page.keyboard.press('Escape');
await page.click('#btnIceAktar');
await page.fill('#iMetin', 'Barkod;Ürün adı;Fiyat;Eski fiyat;Birim;Miktar\n4006381333931;Beyaz peynir tam yağlı;150;;g;600\n8690000000019;Zeytinyağı 1 lt;399,90;449,90;lt;1\n;Simit;10;;;');
await page.screenshot({ path: d + 'ice-aktar.png' });
await page.keyboard.press('Escape');
await page.click('#btnToplu');
await page.selectOption('#tTur', 'indirim');
await page.fill('#tDeger', '20');
await page.screenshot({ path: d + 'toplu.png' });
await page.keyboard.press('Escape');
await page.click('.gir[data-ekran="ayarlar"]');
await page.evaluate(() => KV.bildir('Kaydedildi: C:\\Users\\kullanici\\Documents\\KORVEL\\urunler-2026-12-15.csv', 'ok'));
await page.evaluate(() => KV.bildir('Ürün adı ve fiyat zorunlu.', 'h'));
await page.screenshot({ path: d + 'ayarlar.png' });
await context.close();
await b.close();
