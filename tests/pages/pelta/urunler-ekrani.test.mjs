import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { soruyuCevapla, startBrowser } from '../harness/index.mjs';
import { hostSettled, peltaAc, satirAdlari, sonBildirim, urun, yazilani } from './yardimci.mjs';

describe('label page: products screen', () => {
  let browser;
  before(async () => {
    browser = await startBrowser();
  });
  after(() => browser.close());

  it('starts on the stored list, gives ids to records without one and keeps unknown settings', async () => {
    const { page, host, context } = await peltaAc(browser, {
      urunler: [{ ad: 'Kimliksiz', fiyat: 5 }, urun({ ad: 'Var' })],
      ayar: { magaza: 'Yıldız Market', yuv: '0.9', eklenti: 7 },
    });
    assert.deepEqual(await satirAdlari(page), ['Kimliksiz', 'Var']);
    assert.equal(await page.textContent('#surum'), '1.1.0');
    await page.click('.gir[data-ekran="ayarlar"]');
    assert.deepEqual(
      await page.$$eval('#ayMagaza, #ayMensei, #ayYuv', (alanlar) => alanlar.map((a) => a.value)),
      ['Yıldız Market', '', '0.9']);
    const ayar = await yazilani(host, 'etiket-ayar', () => page.fill('#ayMensei', '  Türkiye '));
    assert.deepEqual(ayar, {
      sablon: 'a4-3x8', gBarkod: true, gBirim: true, gIndirim: true, gMagaza: true, gTarih: true, gMensei: true,
      gRaf: false, gCer: true, renk: '#e11d2e', bosluk: 2, magaza: 'Yıldız Market', mensei: 'Türkiye', yuv: '0.9',
      eklenti: 7,
    });
    const liste = await yazilani(host, 'urunler', async () => {
      await page.click('.gir[data-ekran="urunler"]');
      await page.fill('#liste tr:first-child .adet', '2');
      await page.press('#liste tr:first-child .adet', 'Tab');
    });
    assert.match(liste[0].id, /^[0-9a-z]{9,}$/);
    assert.equal(liste[0].adet, 2);
    assert.deepEqual(host.pageErrors, []);
    await context.close();
  });

  it('shows the empty state, zero counters and a disabled bulk price button for an empty or unreadable list', async () => {
    for (const store of [{}, { urunler: '{"bozuk": ' }, { urunler: '{"ad":"dizi değil"}' }]) {
      const { page, context } = await peltaAc(browser, { store });
      assert.match(await page.textContent('#liste'), /Henüz ürün yok/);
      assert.deepEqual(
        await page.$$eval('#sayUrun, #sayDegisen, #sayIndirim, #saySecili, #rozetUrun', (e) => e.map((x) => x.textContent)),
        ['0', '0', '0', '0', '0']);
      assert.equal(await page.isDisabled('#btnToplu'), true);
      assert.equal(await page.isHidden('#rozetDegisen'), true);
      await context.close();
    }
  });

  it('a filter that matches nothing shows an empty table without the empty state', async () => {
    const { page, context } = await peltaAc(browser, { urunler: [urun({ ad: 'Çay' })] });
    await page.fill('#ara', 'kahve');
    await page.waitForFunction(() => !document.querySelector('#liste tr'));
    assert.equal(await page.isChecked('#hepsiSec'), false);
    assert.doesNotMatch(await page.textContent('#ekran-urunler'), /Henüz ürün yok/);
    await context.close();
  });

  it('draws the rows in view of the first 600 of 601 matches, with a note, and select-all takes every match', async () => {
    const urunler = [urun({ ad: 'Elma' })];
    for (let i = 0; i < 601; i++) urunler.push(urun({ ad: 'SÜT ' + i }));
    const { page, context } = await peltaAc(browser, { clock: true, urunler });
    const not = () => page.textContent('#listeNotu');
    assert.equal(await not(), 'İlk 600 ürün gösteriliyor — aramayı daraltın (602 sonuç).');
    await page.fill('#ara', 'süt');
    await page.clock.runFor(120);
    assert.equal(await not(), 'İlk 600 ürün gösteriliyor — aramayı daraltın (601 sonuç).');
    const ilkler = await satirAdlari(page);
    assert.equal(ilkler[0], 'SÜT 0');
    assert.ok(ilkler.length < 60, `${ilkler.length} rows drawn`);
    // the scroll bar stands for all 600 rows; at its end the 600th match is the last row
    const tablo = () => page.evaluate(() => {
      const satir = document.querySelector('#liste tr').offsetHeight;
      const govdeler = [...document.querySelectorAll('.tablo tbody')].reduce((t, g) => t + g.offsetHeight, 0);
      return { satir, govdeler, son: [...document.querySelectorAll('#liste .ad-metin')].at(-1).textContent };
    });
    const { satir, govdeler } = await tablo();
    assert.equal(govdeler, 600 * satir);
    await page.$eval('#tabloKaydir', (k) => { k.scrollTop = k.scrollHeight; });
    await page.waitForFunction(() => [...document.querySelectorAll('#liste .ad-metin')].at(-1).textContent === 'SÜT 599');
    assert.equal((await tablo()).govdeler, 600 * satir);

    await page.check('#hepsiSec');
    assert.equal(await page.textContent('#saySecili'), '601');
    assert.equal(await page.isEnabled('#btnToplu'), true);
    assert.deepEqual([...new Set(await page.$$eval('#liste .sec', (k) => k.map((x) => x.checked)))], [true]);
    await page.fill('#ara', '');
    await page.selectOption('#durumSuz', 'secili');
    await page.clock.runFor(120);
    assert.match(await not(), /\(601 sonuç\)/);
    assert.equal(await page.isChecked('#hepsiSec'), true);
    await page.selectOption('#durumSuz', '');
    await page.clock.runFor(120);
    await page.$eval('#tabloKaydir', (k) => { k.scrollTop = 0; });
    await page.waitForFunction(() => document.querySelector('#liste .ad-metin').textContent === 'Elma');
    assert.equal(await page.isChecked('#hepsiSec'), false, 'Elma is not selected');
    await context.close();
  });

  it('Tab goes on through the quantity fields past the rows first drawn, and a typed quantity lands on its product', async () => {
    const urunler = Array.from({ length: 200 }, (_, i) => urun({ ad: 'Ürün ' + i }));
    const { page, host, context } = await peltaAc(browser, { urunler });
    const ilkCizilen = (await satirAdlari(page)).length;
    await page.focus('#liste tr:first-child .adet');
    // each row: quantity, "Düzenle", the next row's box, its quantity; a frame lets the scroll redraw
    for (let i = 0; i < ilkCizilen + 5; i++) {
      for (let t = 0; t < 3; t++) await page.keyboard.press('Tab');
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
    }
    const odak = await page.evaluate(() => document.activeElement.closest('tr').querySelector('.ad-metin').textContent);
    assert.equal(odak, 'Ürün ' + (ilkCizilen + 5));
    const liste = await yazilani(host, 'urunler', async () => {
      await page.keyboard.type('7');
      await page.keyboard.press('Tab');
    });
    assert.deepEqual(liste.filter((u) => u.adet !== 1).map((u) => [u.ad, u.adet]), [['Ürün ' + (ilkCizilen + 5), 7]]);
    await context.close();
  });

  it('redraws the search 120 ms after the last keystroke', async () => {
    const { page, context } = await peltaAc(browser, { clock: true, urunler: [urun({ ad: 'Çay' }), urun({ ad: 'Kahve' })] });
    await page.clock.pauseAt(await page.evaluate(() => Date.now() + 1000));
    await page.type('#ara', 'ÇA');
    await page.clock.runFor(119);
    assert.equal((await satirAdlari(page)).length, 2);
    await page.type('#ara', 'Y');
    await page.clock.runFor(119);
    assert.equal((await satirAdlari(page)).length, 2);
    await page.clock.runFor(1);
    assert.deepEqual(await satirAdlari(page), ['Çay']);
    await context.close();
  });

  it('filters by state and by category, with categories in Turkish order', async () => {
    const { page, context } = await peltaAc(browser, {
      clock: true,
      urunler: [
        urun({ ad: 'basılmamış', kategori: 'Şeker', basildi: 0, barkod: '4006381333931' }),
        urun({ ad: 'indirimli', kategori: 'İçecek', fiyat: 8, eski: 10, barkod: '96385074' }),
        urun({ ad: 'fiyatı sonra değişen', kategori: 'Içki', fiyatTarih: 3, basildi: 2, barkod: 'ABC-1' }),
        urun({ ad: 'hatalı barkodlu', kategori: 'Çay', barkod: 'ŞEKER1' }),
        urun({ ad: 'zeytin', kategori: 'Zeytin', barkod: '4006381333931x' }),
      ],
    });
    assert.deepEqual(await page.$$eval('#katSuz option', (o) => o.map((x) => x.textContent)),
      ['Tüm kategoriler', 'Çay', 'Içki', 'İçecek', 'Şeker', 'Zeytin']);
    const durumlar = [
      ['degisen', ['basılmamış', 'fiyatı sonra değişen']],
      ['indirim', ['indirimli']],
      ['hatali', ['hatalı barkodlu']],
      ['secili', []],
    ];
    for (const [durum, beklenen] of durumlar) {
      await page.selectOption('#durumSuz', durum);
      await page.clock.runFor(120);
      assert.deepEqual(await satirAdlari(page), beklenen, durum);
    }
    await page.selectOption('#durumSuz', '');
    await page.selectOption('#katSuz', 'Içki');
    await page.clock.runFor(120);
    assert.deepEqual(await satirAdlari(page), ['fiyatı sonra değişen']);
    assert.equal(await page.textContent('#liste tr[data-id] td:nth-child(2)'), 'ABC-1', 'Code 128 is not flagged');
    await context.close();
  });

  it('stores a typed quantity as a whole number from 1 to 99', async () => {
    const { page, host, context } = await peltaAc(browser, { urunler: [urun()] });
    for (const [yazilan, beklenen] of [['0', 1], ['150', 99], ['', 1], ['7', 7], ['-3', 1]]) {
      const liste = await yazilani(host, 'urunler', () => page.fill('#liste .adet', yazilan).then(() => page.press('#liste .adet', 'Tab')));
      assert.equal(liste[0].adet, beklenen, yazilan);
      assert.equal(await page.inputValue('#liste .adet'), String(beklenen));
    }
    await context.close();
  });

  it('Delete removes the selection only when nothing is being typed', async () => {
    const { page, host, context } = await peltaAc(browser, { urunler: [urun({ ad: 'A' }), urun({ ad: 'B' })] });
    await page.check('#liste tr:first-child .sec');
    await page.focus('#ara');
    await page.keyboard.press('Delete');
    assert.equal(await page.getByRole('alertdialog').count(), 0);
    assert.equal(await page.evaluate(() => urunler.length), 2);
    assert.equal((await satirAdlari(page)).length, 2);
    let soru;
    const liste = await yazilani(host, 'urunler', async () => {
      await page.click('h1');
      await page.keyboard.press('Delete');
      soru = await soruyuCevapla(page, true);
    });
    assert.equal(soru, '1 seçili ürün silinsin mi?');
    assert.deepEqual(liste.map((u) => u.ad), ['B']);
    assert.equal(await page.textContent('#saySecili'), '0');
    await context.close();
  });

  it('the question before a deletion is answered by keys alone, and no key of the page reaches behind it', async () => {
    const { page, host, context } = await peltaAc(browser, { urunler: [urun({ ad: 'A' }), urun({ ad: 'B' })] });
    const odakta = () => page.evaluate(() => document.activeElement.dataset.cevap || document.activeElement.id || document.activeElement.className);
    await page.check('#liste tr:first-child .sec');
    await page.focus('#liste tr:first-child .duzenle');
    await page.keyboard.press('Delete');
    await page.getByRole('alertdialog', { name: '1 seçili ürün silinsin mi?' }).waitFor();
    assert.equal(await odakta(), 'hayir', 'no has the focus first');
    assert.equal(await page.evaluate(() => document.querySelector('#ana').inert), true);
    const gezilen = [];
    for (const tus of ['Tab', 'Tab', 'Shift+Tab', 'ArrowLeft']) {
      await page.keyboard.press(tus);
      gezilen.push(await odakta());
    }
    assert.deepEqual(gezilen, ['evet', 'hayir', 'evet', 'hayir']);
    await page.keyboard.press('Control+n');
    await page.keyboard.press('Escape');
    assert.equal(await page.getByRole('alertdialog').count(), 0);
    assert.equal(await page.isHidden('#dlgUrun'), true, 'Ctrl+N did not reach the page');
    assert.match(await odakta(), /duzenle/, 'the focus is back on the row\'s button');
    assert.equal(await page.evaluate(() => urunler.length), 2);

    const liste = await yazilani(host, 'urunler', async () => {
      await page.keyboard.press('Delete');
      await page.keyboard.press('Tab');
      await page.keyboard.press('Enter');
    });
    assert.deepEqual(liste.map((u) => u.ad), ['B']);
    await context.close();
  });

  it('"Tüm ürünleri sil" asks first and empties the list only on yes', async () => {
    const { page, host, context } = await peltaAc(browser, { urunler: [urun(), urun()] });
    const sorular = [];
    await page.click('.gir[data-ekran="ayarlar"]');
    await page.click('#btnHepsiniSil');
    sorular.push(await soruyuCevapla(page, false));
    assert.equal(await page.textContent('#rozetUrun'), '2');
    const liste = await yazilani(host, 'urunler', async () => {
      await page.click('#btnHepsiniSil');
      sorular.push(await soruyuCevapla(page, true));
    });
    assert.deepEqual(liste, []);
    assert.deepEqual(sorular, Array(2).fill('Tüm ürünler (2) silinsin mi? Bu işlem geri alınamaz.'));
    await context.close();
  });

  it('keys open the dialog, the search and the print screen, and Escape closes dialogs', async () => {
    let tamEkran = 0;
    const { page, context } = await peltaAc(browser, { functions: { kvTamEkran: () => { tamEkran++; } } });
    await page.keyboard.press('Control+n');
    assert.equal(await page.isVisible('#dlgUrun'), true);
    assert.equal(await page.textContent('#uBaslik'), 'Yeni ürün');
    await page.keyboard.press('Escape');
    assert.equal(await page.isHidden('#dlgUrun'), true);
    await page.keyboard.press('Control+p');
    assert.equal(await page.isVisible('#ekran-yazdir'), true);
    assert.equal(await page.getAttribute('.gir.aktif', 'data-ekran'), 'yazdir');
    await page.keyboard.press('/');
    assert.equal(await page.isVisible('#ekran-urunler'), true);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'ara');
    assert.equal(await page.inputValue('#ara'), '', 'the slash is not typed');
    await page.keyboard.press('F11');
    await hostSettled(page);
    assert.equal(tamEkran, 1);
    await context.close();
  });

  it('works in browser mode, keeping the list in local storage', async () => {
    const { page, context } = await peltaAc(browser, { host: false });
    await page.click('#btnYeni');
    await page.fill('#uAd', 'Tarayıcıda');
    await page.fill('#uFiyat', '12,5');
    await page.click('#uKaydet');
    await page.waitForFunction(() => (localStorage.getItem('kv.urunler') || '').includes('Tarayıcıda'));
    await page.reload();
    await page.waitForSelector('body[data-hazir]');
    assert.deepEqual(await satirAdlari(page), ['Tarayıcıda']);
    assert.equal(await page.textContent('#surum'), '');
    await context.close();
  });
});

describe('label page: texts from data stay text', () => {
  const KOTU = '<img src=x onerror=alert(1)>';
  let browser;
  before(async () => {
    browser = await startBrowser();
  });
  after(() => browser.close());

  it('shows a product named like markup as text in every place', async () => {
    const { page, context } = await peltaAc(browser, {
      urunler: [urun({ ad: KOTU, barkod: '<b>1</b>', raf: KOTU, kategori: KOTU, fiyat: 8, eski: 10, basildi: 0 }),
        urun({ ad: 'İkinci', barkod: '4006381333931' })],
    });
    const uyarilar = [];
    page.on('dialog', (d) => {
      uyarilar.push(d.type() + ': ' + d.message());
      d.dismiss();
    });
    assert.equal(await page.textContent('#liste tr:first-child td.ad'), KOTU + 'yeni fiyat%20 indirim');
    assert.equal(await page.textContent('#liste tr:first-child td:nth-child(2)'), '<b>1</b>');
    assert.equal(await page.textContent('#liste tr:first-child td:nth-child(6)'), KOTU + ' · ' + KOTU);
    assert.deepEqual(await page.$$eval('#katSuz option', (o) => o.map((x) => x.textContent)), ['Tüm kategoriler', KOTU]);

    await page.check('#hepsiSec');
    await page.click('#btnToplu');
    assert.match(await page.textContent('#tOnizleme'), new RegExp('^' + KOTU.replace(/[()]/g, '\\$&') + ': '));
    await page.keyboard.press('Escape');

    await page.click('#btnIceAktar');
    await page.fill('#iMetin', 'Barkod;Ürün adı;Fiyat\n1;' + KOTU + ';5');
    assert.match(await page.textContent('#iOnizleme'), /İlk satır: <img src=x onerror=alert\(1\)> · ₺5,00$/);
    await page.keyboard.press('Escape');

    await page.click('#liste tr:nth-child(2) .duzenle');
    await page.fill('#uBarkod', '<b>1</b>');
    await page.click('#uKaydet');
    assert.equal((await sonBildirim(page)).metin, 'Bu barkod zaten kayıtlı: ' + KOTU);
    await page.keyboard.press('Escape');
    await page.click('#liste tr:first-child .duzenle');
    assert.equal(await page.inputValue('#uAd'), KOTU);
    await page.click('#uSil');
    assert.equal(await soruyuCevapla(page, false), '“' + KOTU + '” silinsin mi?');

    assert.deepEqual(uyarilar, [], 'no script of the data ran');
    assert.equal(await page.$$eval('img', (e) => e.length), 0);
    await context.close();
  });
});
