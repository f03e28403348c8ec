import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { loadLibrary } from '../harness/index.mjs';

const KV = loadLibrary();

// Round half up of 100 × (old − new) / old on whole kuruş, in exact big integers.
function referans(yeniKurus, eskiKurus) {
  const fark = 100n * BigInt(eskiKurus - yeniKurus);
  const eski = BigInt(eskiKurus);
  const tam = fark / eski;
  return Number(2n * (fark - tam * eski) >= eski ? tam + 1n : tam);
}

describe('indirim', () => {
  it('gives the half-up percent of every price pair of the 0,01 grid up to 20,00', () => {
    const UST = 2000;
    const yanlis = [];
    for (let eski = 1; eski <= UST; eski++) {
      for (let yeni = 1; yeni < eski; yeni++) {
        const beklenen = referans(yeni, eski);
        if (KV.indirim(yeni / 100, eski / 100) !== beklenen) yanlis.push([yeni / 100, eski / 100, beklenen]);
      }
    }
    assert.deepEqual(yanlis.slice(0, 10), []);
  });

  const rows = [
    ['1,20 → 0,81 is exactly 32.5 %', 0.81, 1.2, 33],
    ['the same as texts', '0,81', '1,20', 33],
    ['80 of 100', 80, 100, 20],
    ['a cent off a large price rounds to 0 and is still a discount', 99999.98, 99999.99, 0],
    ['a cent of a large price', 0.01, 99999.99, 100],
    ['amounts beyond kuruş count as para shows them', 0.814, 1.2049, 33],
    ['a kuruş half counts as para shows it (0,285 is 0,29)', 0.01, 0.285, 97],
    ['equal prices', 5, 5, null],
    ['a higher price', 6, 5, null],
    ['no old price', 5, 0, null],
    ['no price', 0, 5, null],
    ['a negative price', -1, 5, null],
    ['fields that are no numbers', { a: 1 }, null, null],
  ];
  for (const [name, fiyat, eski, expected] of rows) {
    it(name, () => assert.equal(KV.indirim(fiyat, eski), expected));
  }
});

describe('indirimde', () => {
  const rows = [
    [{ fiyat: 0.81, eski: 1.2 }, true],
    [{ fiyat: '80', eski: '100,00' }, true],
    [{ fiyat: 0.001, eski: 0.002 }, true],
    [{ fiyat: 5, eski: 5 }, false],
    [{ fiyat: 0, eski: 5 }, false],
    [{ fiyat: 5 }, false],
    [{ fiyat: 5, eski: Infinity }, false],
  ];
  for (const [u, expected] of rows) {
    it(`${JSON.stringify(u)} → ${expected}`, () => assert.equal(KV.indirimde(u), expected));
  }
});
