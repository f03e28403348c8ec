// Merging the product list and the records of the local programs: what this page changed, what
// another program saved meanwhile, and the version both started from.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { loadLibrary } from '../harness/index.mjs';

const KV = loadLibrary();

const u = (id, alanlar = {}) => ({ id, ad: 'Ürün ' + id, fiyat: 10, eklendi: 1000, fiyatTarih: 1000, ...alanlar });
const ids = (liste) => liste.map((x) => x.id);

describe('KV.listeBirlestir', () => {
  const taban = [u('a'), u('b'), u('c')];
  const durumlar = [
    {
      ne: 'nothing changed anywhere',
      bizim: [u('a'), u('b'), u('c')], onlarin: [u('a'), u('b'), u('c')],
      liste: [u('a'), u('b'), u('c')],
    },
    {
      ne: 'a change on one side only takes that change',
      bizim: [u('a', { fiyat: 12, guncellendi: 5000 }), u('b'), u('c')],
      onlarin: [u('a'), u('b', { ad: 'Çay', guncellendi: 4000 }), u('c')],
      liste: [u('a', { fiyat: 12, guncellendi: 5000 }), u('b', { ad: 'Çay', guncellendi: 4000 }), u('c')],
    },
    {
      ne: 'different fields changed on both sides are both kept',
      bizim: [u('a', { fiyat: 12, guncellendi: 5000 }), u('b'), u('c')],
      onlarin: [u('a', { basildi: 4500, guncellendi: 4500 }), u('b'), u('c')],
      liste: [u('a', { fiyat: 12, guncellendi: 5000, basildi: 4500 }), u('b'), u('c')],
    },
    {
      ne: 'a field changed on both sides takes the later change: theirs',
      bizim: [u('a', { fiyat: 12, guncellendi: 5000 }), u('b'), u('c')],
      onlarin: [u('a', { fiyat: 14, guncellendi: 6000 }), u('b'), u('c')],
      liste: [u('a', { fiyat: 14, guncellendi: 6000 }), u('b'), u('c')],
      cakisanlar: [{ id: 'a', ad: 'Ürün a', baskaYerde: true }],
    },
    {
      ne: 'a field changed on both sides takes the later change: ours',
      bizim: [u('a', { fiyat: 12, guncellendi: 7000 }), u('b'), u('c')],
      onlarin: [u('a', { fiyat: 14, ad: 'Süt', guncellendi: 6000 }), u('b'), u('c')],
      liste: [u('a', { fiyat: 12, ad: 'Süt', guncellendi: 7000 }), u('b'), u('c')],
      cakisanlar: [{ id: 'a', ad: 'Süt', baskaYerde: false }],
    },
    {
      ne: 'records saved without a change time are timed by their own times',
      bizim: [u('a', { fiyat: 12, fiyatTarih: 3000 }), u('b'), u('c')],
      onlarin: [u('a', { fiyat: 14, fiyatTarih: 2000 }), u('b'), u('c')],
      liste: [u('a', { fiyat: 12, fiyatTarih: 3000 }), u('b'), u('c')],
      cakisanlar: [{ id: 'a', ad: 'Ürün a', baskaYerde: false }],
    },
    {
      ne: 'the same change on both sides is no conflict',
      bizim: [u('a', { fiyat: 12 }), u('b'), u('c')], onlarin: [u('a', { fiyat: 12 }), u('b'), u('c')],
      liste: [u('a', { fiyat: 12 }), u('b'), u('c')],
    },
    {
      ne: 'deleted on one side and unchanged on the other: gone',
      bizim: [u('a'), u('c')], onlarin: [u('a'), u('b')],
      liste: [u('a')],
    },
    {
      ne: 'deleted here and changed there: stays, changed, at the end',
      bizim: [u('a'), u('c')], onlarin: [u('a'), u('b', { fiyat: 9 }), u('c')],
      liste: [u('a'), u('c'), u('b', { fiyat: 9 })],
    },
    {
      ne: 'deleted there and changed here: stays, changed',
      bizim: [u('a'), u('b', { fiyat: 9 }), u('c')], onlarin: [u('a'), u('c')],
      liste: [u('a'), u('b', { fiyat: 9 }), u('c')],
    },
    {
      ne: 'additions of both sides are all kept: the front ones at the front, the imported ones at the end',
      bizim: [u('y1'), u('a'), u('b'), u('c'), u('i1')],
      onlarin: [u('x1'), u('x2'), u('a'), u('b'), u('c'), u('i2')],
      liste: [u('x1'), u('x2'), u('y1'), u('a'), u('b'), u('c'), u('i1'), u('i2')],
    },
    {
      ne: 'everything deleted here while they added one: their new one stays',
      bizim: [], onlarin: [u('a'), u('b'), u('c'), u('n')],
      liste: [u('n')],
    },
    {
      ne: 'records without an id stay as this page has them',
      bizim: [u('a'), { ad: 'kimliksiz' }, u('b'), u('c')], onlarin: [u('a'), u('b'), u('c'), { ad: 'başka' }],
      liste: [u('a'), { ad: 'kimliksiz' }, u('b'), u('c')],
    },
  ];
  for (const d of durumlar) {
    it(d.ne, () => {
      const girdiler = JSON.stringify([taban, d.bizim, d.onlarin]);
      const sonuc = KV.listeBirlestir(taban, d.bizim, d.onlarin);
      assert.deepEqual(sonuc.liste, d.liste);
      assert.deepEqual(sonuc.cakisanlar, d.cakisanlar || []);
      assert.equal(JSON.stringify([taban, d.bizim, d.onlarin]), girdiler, 'an input was changed');
    });
  }

  it('takes what is there when a side is not a list, and starts from no list', () => {
    assert.deepEqual(KV.listeBirlestir(taban, [u('a')], null).liste, [u('a')]);
    assert.deepEqual(KV.listeBirlestir(taban, null, [u('a')]).liste, [u('a')]);
    assert.deepEqual(ids(KV.listeBirlestir(null, [u('a')], [u('b')]).liste), ['b', 'a']);
  });

  it('merges 100 000 products with one change on each side', () => {
    const n = 100000;
    const liste = Array.from({ length: n }, (_, i) => u('p' + i, { barkod: String(8690000000000 + i), birim: 'adet', raf: 'R' + (i % 40) }));
    const metin = JSON.stringify(liste);
    const bizim = JSON.parse(metin), onlarin = JSON.parse(metin);
    bizim[10].fiyat = 11;
    onlarin[90000].ad = 'Yeni ad';
    onlarin.push(u('yeni'));
    const sonuc = KV.listeBirlestir(JSON.parse(metin), bizim, onlarin);
    assert.equal(sonuc.liste.length, n + 1);
    assert.equal(sonuc.liste[10].fiyat, 11);
    assert.equal(sonuc.liste[90000].ad, 'Yeni ad');
    assert.equal(sonuc.liste[n].id, 'yeni');
    assert.deepEqual(sonuc.cakisanlar, []);
  });
});

describe('KV.kayitBirlestir', () => {
  const durumlar = [
    {
      ne: 'settings: a key changed on one side takes that change, a removed key stays removed',
      taban: { magaza: 'A', renk: '#e11d2e', eski: 1 },
      bizim: { magaza: 'B', renk: '#e11d2e', eski: 1 },
      onlarin: { magaza: 'A', renk: '#000000' },
      sonuc: { magaza: 'B', renk: '#000000' },
    },
    {
      ne: 'settings: a key changed on both sides keeps this page\'s change',
      taban: { sure: 8 }, bizim: { sure: 10 }, onlarin: { sure: 12, yeni: true },
      sonuc: { sure: 10, yeni: true },
    },
    {
      ne: 'statistics: counts of both sides add up, key by key, inside nested records',
      sayac: true,
      taban: { o: { 111: 5, 222: 1 }, y: {} },
      bizim: { o: { 111: 7, 222: 1, 333: 1 }, y: { 999: 2 } },
      onlarin: { o: { 111: 6, 222: 3 }, y: { 999: 1, 888: 1 } },
      sonuc: { o: { 111: 8, 222: 3, 333: 1 }, y: { 999: 3, 888: 1 } },
    },
    {
      ne: 'statistics: a code named like a member of every object is a code like any other',
      sayac: true,
      taban: { o: {} }, bizim: JSON.parse('{"o":{"__proto__":2}}'), onlarin: { o: { constructor: 1 } },
      sonuc: JSON.parse('{"o":{"__proto__":2,"constructor":1}}'),
    },
    {
      ne: 'a record that is not one on the other side: this page\'s',
      taban: null, bizim: { a: 1 }, onlarin: [1, 2],
      sonuc: { a: 1 },
    },
  ];
  for (const d of durumlar) {
    it(d.ne, () => {
      const sonuc = KV.kayitBirlestir(d.taban, d.bizim, d.onlarin, d.sayac);
      assert.equal(JSON.stringify(sonuc), JSON.stringify(d.sonuc));
      assert.deepEqual(sonuc, d.sonuc);
    });
  }
});
