import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { loadLibrary } from '../harness/index.mjs';

const KV = loadLibrary();

function urun(fields) {
  return { barkod: '', ad: '', fiyat: 0, eski: 0, birim: 'adet', miktar: 0, mensei: '', raf: '', kategori: '', ...fields };
}

describe('urunleriCoz reading the cells', () => {
  // Headerless rows: barcode, name, price, old price.
  const rows = [
    ['semicolons', '1;Çay;12,5;15', [urun({ barkod: '1', ad: 'Çay', fiyat: 12.5, eski: 15 })]],
    ['commas', '1,Çay,12.5', [urun({ barkod: '1', ad: 'Çay', fiyat: 12.5 })]],
    ['tabs win over commas in the cells', '1\tÇay, siyah\t1,5\n2\tSu\t3', [urun({ barkod: '1', ad: 'Çay, siyah', fiyat: 1.5 }), urun({ barkod: '2', ad: 'Su', fiyat: 3 })]],
    ['a line without separators splits on tabs', 'Çay\n1\tSu', [urun({ barkod: 'Çay' }), urun({ barkod: '1', ad: 'Su' })]],
    ['a tie of semicolon and comma goes to semicolon', '1;Çay,Su\n2;Ayran', [urun({ barkod: '1', ad: 'Çay,Su' }), urun({ barkod: '2', ad: 'Ayran' })]],
    ['doubled quotes, separators and line breaks inside quotes', '1;"Çay ""Rize""; 1 kg\r\nsiyah";"2,5"', [urun({ barkod: '1', ad: 'Çay "Rize"; 1 kg\r\nsiyah', fiyat: 2.5 })]],
    ['a quote inside a cell starts quoting there', '1;Ç"a;y"x;3', [urun({ barkod: '1', ad: 'Ça;yx', fiyat: 3 })]],
    ['CR, LF and CRLF end rows; blank rows dropped', '\uFEFF1;A\r\r\n ; \t\n2;B\r3;C\r\n', [urun({ barkod: '1', ad: 'A' }), urun({ barkod: '2', ad: 'B' }), urun({ barkod: '3', ad: 'C' })]],
    ['an unterminated quote keeps the rest', '1;"Çay\n2;Su', [urun({ barkod: '1', ad: 'Çay\n2;Su' })]],
    ['cells are trimmed, barcode spaces removed', ' 869 0504 ; Çay ;  3 ', [urun({ barkod: '8690504', ad: 'Çay', fiyat: 3 })]],
    ['scientific-notation barcodes', '7,25E+12;Su;1\n8.69E+12;Ayran;2', [urun({ barkod: '7250000000000', ad: 'Su', fiyat: 1 }), urun({ barkod: '8690000000000', ad: 'Ayran', fiyat: 2 })]],
    ['rows with neither name nor barcode are skipped', ';;5\n1', [urun({ barkod: '1' })]],
    ['nothing', '', []],
    ['only blanks', '\uFEFF \r\n\t\n', []],
  ];
  for (const [name, text, expected] of rows) {
    it(name, () => assert.deepEqual(KV.urunleriCoz(text), expected));
  }
});

describe('urunleriCoz finding the columns', () => {
  it('reads every field from its synonyms, in any column order', () => {
    const text = 'Kategori;RAF_KODU;Menşei;İçerik;ÖLÇÜ;Liste.Fiyatı;Satış Fiyatı;Stok Adı;Barkod No\n' +
      'İçecek;A-3;Türkiye;500;gr;30;25;Çay;8690504000017';
    assert.deepEqual(KV.urunleriCoz(text), [
      { barkod: '8690504000017', ad: 'Çay', fiyat: 25, eski: 30, birim: 'g', miktar: 500, mensei: 'Türkiye', raf: 'A-3', kategori: 'İçecek' },
    ]);
  });

  it('lower-cases headers the Turkish way: a plain capital I is a dotless ı', () => {
    const miktar = (header) => KV.urunleriCoz(`ad;${header}\nÇay;2`)[0].miktar;
    assert.equal(miktar('MIKTAR'), 0);
    assert.equal(miktar('Miktar'), 2);
    assert.equal(miktar('MİKTAR'), 2);
  });

  it('takes the first matching column and leaves missing cells empty', () => {
    assert.deepEqual(KV.urunleriCoz('fiyat;ad;price;raf\n5;Su;9\nx'), [urun({ ad: 'Su', fiyat: 5 })]);
  });

  it('treats a first row naming only a barcode column as data', () => {
    assert.deepEqual(KV.urunleriCoz('barkod;miktar\n1;Su;2;3;x'), [
      urun({ barkod: 'barkod', ad: 'miktar' }),
      urun({ barkod: '1', ad: 'Su', fiyat: 2, eski: 3 }),
    ]);
  });

  it('normalises units', () => {
    const units = ['KG', 'Kilogram', 'kilo', 'gr', 'G', 'gram', 'gramaj', 'Lt', 'L', 'litre', 'LİTRE', 'ml', 'mililitre', 'm', 'Metre', 'metrekare', 'adet', 'koli', ''];
    const text = 'ad;birim\n' + units.map((u) => `x;${u}`).join('\n');
    assert.deepEqual(KV.urunleriCoz(text).map((u) => u.birim), [
      'kg', 'kg', 'kg', 'g', 'g', 'g', 'adet', 'lt', 'lt', 'lt', 'lt', 'ml', 'ml', 'm', 'm', 'adet', 'adet', 'adet', 'adet',
    ]);
  });
});

describe('csvYaz', () => {
  const urunler = [
    urun({ barkod: '8690504000017', ad: 'Çay; "Rize"', fiyat: 2345.6, eski: 2500, birim: 'g', miktar: 500.5, mensei: 'Türkiye', raf: 'A-3', kategori: 'İçecek' }),
    urun({ barkod: '', ad: 'Satır\nsonu\rve CR', fiyat: 0.5 }),
  ];

  it('writes the header, Turkish prices and quotes only where needed', () => {
    assert.equal(KV.csvYaz(urunler), [
      'Barkod;Ürün adı;Fiyat;Eski fiyat;Birim;Miktar;Menşe;Raf;Kategori',
      '8690504000017;"Çay; ""Rize""";2.345,60;2.500,00;g;500.5;Türkiye;A-3;İçecek',
      ';"Satır\nsonu\rve CR";0,50;;adet;;;;',
    ].join('\r\n'));
    assert.equal(KV.csvYaz([]), 'Barkod;Ürün adı;Fiyat;Eski fiyat;Birim;Miktar;Menşe;Raf;Kategori');
  });

  it('reads back what it writes', () => {
    assert.deepEqual(KV.urunleriCoz(KV.csvYaz(urunler)), urunler);
  });

  it('writes missing fields as empty cells', () => {
    assert.equal(KV.csvYaz([{ ad: 'Su' }]).split('\r\n')[1], ';Su;0,00;;;;;;');
  });
});

describe('csvHucresi', () => {
  const rows = [
    ['8690504000017', '8690504000017'],
    ['a;b', '"a;b"'],
    ['12" ekran', '"12"" ekran"'],
    ['satır\nsonu', '"satır\nsonu"'],
    ['yalnız\rCR', '"yalnız\rCR"'],
    ['virgül, sekme\t', 'virgül, sekme\t'],
    [null, ''],
    [undefined, ''],
    [12.5, '12.5'],
  ];
  for (const [hucre, expected] of rows) {
    it(`${JSON.stringify(hucre) ?? String(hucre)} → ${JSON.stringify(expected)}`, () => assert.equal(KV.csvHucresi(hucre), expected));
  }
});

describe('birimFiyat', () => {
  const rows = [
    [{ fiyat: 25, miktar: 500, birim: 'g' }, '₺50,00 / kg'],
    [{ fiyat: 10, miktar: 330, birim: 'ml' }, '₺30,30 / lt'],
    [{ fiyat: 90, miktar: 2, birim: 'kg' }, '₺45,00 / kg'],
    [{ fiyat: 45, miktar: '1,5', birim: 'lt' }, '₺30,00 / lt'],
    [{ fiyat: 12, miktar: 4, birim: 'm' }, '₺3,00 / m'],
    [{ fiyat: 37.5, miktar: 750, birim: 'ml' }, '₺50,00 / lt'],
    [{ fiyat: 60, miktar: 2, birim: 'm' }, '₺30,00 / m'],
    [{ fiyat: 0.99, miktar: 90, birim: 'g' }, '₺11,00 / kg'],
    // exactly one unit: the sale price already is the unit price
    [{ fiyat: 45, miktar: 1, birim: 'kg' }, ''],
    [{ fiyat: 45, miktar: 1000, birim: 'g' }, ''],
    [{ fiyat: 19.9, miktar: 1000, birim: 'ml' }, ''],
    [{ fiyat: 19.9, miktar: '1', birim: 'lt' }, ''],
    [{ fiyat: 7, miktar: 1, birim: 'm' }, ''],
    // a rounding away from the price still differs from it
    [{ fiyat: 10, miktar: 999, birim: 'g' }, '₺10,01 / kg'],
    [{ fiyat: 12, miktar: 4, birim: 'toString' }, ''],
    [{ fiyat: 12, miktar: 4, birim: 'adet' }, ''],
    [{ fiyat: 12, miktar: 0, birim: 'kg' }, ''],
    [{ fiyat: 0, miktar: 1, birim: 'kg' }, ''],
    [{ miktar: 1, birim: 'kg' }, ''],
  ];
  for (const [u, expected] of rows) {
    it(`${JSON.stringify(u)} → ${JSON.stringify(expected)}`, () => assert.equal(KV.birimFiyat(u), expected));
  }
});

describe('dosyaMetni', () => {
  const bytes = (...b) => Uint8Array.from(b).buffer;
  const rows = [
    ['UTF-8', new TextEncoder().encode('Şeker;1,5').buffer, 'Şeker;1,5'],
    ['UTF-8 with a byte order mark', bytes(0xef, 0xbb, 0xbf, 0x41), 'A'],
    ['windows-1254 Turkish letters', bytes(0xde, 0x65, 0x6b, 0x65, 0x72, 0x20, 0xfd, 0xf0, 0xdd), 'Şeker ığİ'],
    ['no bytes', bytes(), ''],
  ];
  for (const [name, input, expected] of rows) {
    it(name, () => assert.equal(KV.dosyaMetni(input), expected));
  }
});
