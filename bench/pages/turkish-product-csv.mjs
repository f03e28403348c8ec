// A reproducible product list in Turkish spreadsheet style: semicolons, decimal commas with
// thousands dots, Turkish letters, and some quoted cells holding separators and quotes.

const NAMES = ['Çaykur Rize Turist Çayı', 'Sütaş Yoğurt', 'Ülker Çikolatalı Gofret', 'Eti Burçak', 'Pınar Süt',
  'Öz Kayseri Pastırması', 'Şölen Bisküvi', 'İçim Ayran', 'Tukaş Domates Salçası', 'Beypazarı Maden Suyu'];
const UNITS = ['adet', 'gr', 'kg', 'lt', 'ml', 'm'];
const ORIGINS = ['Türkiye', 'İtalya', 'Almanya', 'Güney Kore'];
const CATEGORIES = ['İçecek', 'Süt Ürünleri', 'Atıştırmalık', 'Şarküteri', 'Temel Gıda'];

// Small linear congruential generator, so every run measures the same text.
function random(seed) {
  let state = seed >>> 0;
  return () => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state / 2 ** 32;
  };
}

function turkishPrice(value) {
  const [whole, decimals] = value.toFixed(2).split('.');
  return whole.replace(/\B(?=(\d{3})+$)/g, '.') + ',' + decimals;
}

export function productCsv(rows, seed = 1) {
  const next = random(seed);
  const pick = (list) => list[Math.floor(next() * list.length)];
  const lines = ['Barkod;Ürün adı;Satış Fiyatı;Eski fiyat;Birim;Miktar;Menşe;Raf;Kategori'];
  for (let i = 0; i < rows; i++) {
    const barcode = String(8690000000000 + Math.floor(next() * 9999999));
    let name = `${pick(NAMES)} ${100 + Math.floor(next() * 900)} g`;
    if (next() < 0.2) name = `"${name}; ""kampanyalı"""`;
    const price = 1 + next() * 2400;
    const old = next() < 0.3 ? turkishPrice(price * 1.2) : '';
    lines.push([barcode, name, turkishPrice(price), old, pick(UNITS), Math.floor(next() * 1000), pick(ORIGINS),
      `${String.fromCharCode(65 + Math.floor(next() * 26))}-${Math.floor(next() * 40)}`, pick(CATEGORIES)].join(';'));
  }
  return lines.join('\r\n');
}
