import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { loadLibrary } from '../harness/index.mjs';

const KV = loadLibrary();

describe('sayi', () => {
  const rows = [
    ['₺2.345,60', 2345.6],
    ['2,345.60', 2345.6],
    ['12,5 TL', 12.5],
    ['12,5 tl', 12.5],
    ['1,5', 1.5],
    ['2,345', 2345],
    ['3,500', 3500],
    ['2.345', 2.345],
    ['-2.345,60', -2345.6],
    ['9.876.543,21', 9876543.21],
    ['1,234,567.5', 1234567.5],
    ['-2,345.60', -2345.6],
    ['12abc', 12],
    ['abc', 0],
    [' 1 234,5 ', 1234.5],
    ['7,25E+12', 7250000000000],
    ['', 0],
    ['TL', 0],
    [null, 0],
    [undefined, 0],
    [NaN, 0],
    [Infinity, 0],
    ['1e999', 0],
    [42.5, 42.5],
  ];
  for (const [input, expected] of rows) {
    it(`${JSON.stringify(input) ?? String(input)} → ${expected}`, () => assert.equal(KV.sayi(input), expected));
  }
});

// The reading rules written out step by step with regular expressions, to check the library's
// faster reading against on many generated texts.
function sayiByTheRules(text) {
  let t = text.trim().replace(/₺/g, '').replace(/\s/g, '').replace(/tl/gi, '');
  if (t === '') return 0;
  if (/,\d{1,3}$/.test(t) && t.includes('.')) t = t.replace(/\./g, '').replace(',', '.');
  else if (/^[-+]?\d{1,3}(,\d{3})+(\.\d+)?$/.test(t)) t = t.replace(/,/g, '');
  else t = t.replace(',', '.');
  const n = parseFloat(t);
  return Number.isFinite(n) ? n : 0;
}

describe('sayi on generated texts', () => {
  it('reads every text as the step-by-step rules do', () => {
    const alphabets = ['0123456789.,-', '0123456789.,', '0123456789.,- ₺TLe+', '9,.'];
    let state = 7;
    const random = (n) => {
      state = (Math.imul(state, 1103515245) + 12345) >>> 0;
      return state % n;
    };
    const mismatches = [];
    for (let k = 0; k < 40000; k++) {
      const alphabet = alphabets[k % alphabets.length];
      let text = '';
      for (let length = random(14); length > 0; length--) text += alphabet[random(alphabet.length)];
      if (!Object.is(KV.sayi(text), sayiByTheRules(text))) mismatches.push([text, KV.sayi(text), sayiByTheRules(text)]);
    }
    for (const text of ['12345678901234567890,5', '1.000.000.000.000.000.000,25', '0,1234567890123456789012345']) {
      if (!Object.is(KV.sayi(text), sayiByTheRules(text))) mismatches.push([text, KV.sayi(text), sayiByTheRules(text)]);
    }
    assert.deepEqual(mismatches.slice(0, 10), []);
  });
});

describe('para', () => {
  const rows = [
    [[2345.6], '₺2.345,60'],
    [[0], '₺0,00'],
    [[-5], '₺-5,00'],
    [[2345.678, true], '2.345,68'],
    [['abc'], '₺0,00'],
    [['1.234.567,891'], '₺1.234.567,89'],
    [[0.125], '₺0,13'],
    [[-0.001], '₺0,00'],
    [[999.999, 1], '1.000,00'],
    // kuruş halves go up, though in binary fractions these values times 100 fall just below the half
    [[1.005], '₺1,01'],
    [[1.015], '₺1,02'],
    [[0.145], '₺0,15'],
    [['1.005'], '₺1,01'],
    [[1234567.005], '₺1.234.567,01'],
    // and where they fall just above it
    [[2.675], '₺2,68'],
    [[1234.565], '₺1.234,57'],
    // negative halves go up too, towards zero
    [[-1.005], '₺-1,00'],
    [[-0.035], '₺-0,03'],
    [[-1.215], '₺-1,21'],
    [[-0.005], '₺0,00'],
    // near a half but not on it
    [[1.0049999], '₺1,00'],
    [[1.0050001], '₺1,01'],
    [[-1.0050001], '₺-1,01'],
    // large amounts keep every digit
    [[98765432109.875], '₺98.765.432.109,88'],
    [[12345678901234.56], '₺12.345.678.901.234,56'],
    [[1e20, true], '100.000.000.000.000.000.000,00'],
  ];
  for (const [args, expected] of rows) {
    it(`${JSON.stringify(args)} → ${expected}`, () => assert.equal(KV.para(...args), expected));
  }
});

describe('kurus', () => {
  // Half up of d / 10, for the whole number of thousandths d.
  const referans = (d) => Math.floor((d + 5) / 10);

  it('takes every value of three decimals to its half-up kuruş', () => {
    const yanlis = [];
    const dene = (d) => {
      if (KV.kurus(d / 1000) !== referans(d)) yanlis.push([d / 1000, KV.kurus(d / 1000), referans(d)]);
    };
    for (let d = -2000000; d <= 2000000; d++) dene(d);
    for (const merkez of [1234567000, 98765432109000]) for (let d = merkez - 20000; d <= merkez + 20000; d++) dene(d);
    assert.deepEqual(yanlis.slice(0, 10), []);
  });

  it('reads its value as sayi does and gives no negative zero', () => {
    assert.equal(KV.kurus('₺2.345,605'), 234561);
    assert.equal(KV.kurus('abc'), 0);
    assert.ok(Object.is(KV.kurus(-0.004), 0));
  });
});

describe('fiyatParcalari', () => {
  const rows = [
    [2345.5, '2.345', ',50 ₺'],
    [0.81, '0', ',81 ₺'],
    [1234567.891, '1.234.567', ',89 ₺'],
    [999.999, '1.000', ',00 ₺'],
    ['12,5 TL', '12', ',50 ₺'],
    [-5, '-5', ',00 ₺'],
    [null, '0', ',00 ₺'],
  ];
  for (const [fiyat, tam, kusurat] of rows) {
    it(`${JSON.stringify(fiyat)} → ${tam} ${kusurat}`, () => assert.deepEqual(KV.fiyatParcalari(fiyat), { tam, kusurat }));
  }
});

describe('esc and kucuk', () => {
  it('escapes the five HTML characters and nothing else', () => {
    assert.equal(KV.esc(`<a href="x">Tom & Jerry's</a> ş`), '&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry&#39;s&lt;/a&gt; ş');
    assert.equal(KV.esc(null), '');
    assert.equal(KV.esc(undefined), '');
    assert.equal(KV.esc(0), '0');
  });

  it('lower-cases the Turkish way', () => {
    assert.equal(KV.kucuk('IŞIK İSTANBUL Çay'), 'ışık istanbul çay');
    assert.equal(KV.kucuk(0), '');
    assert.equal(KV.kucuk(''), '');
    assert.equal(KV.kucuk(null), '');
  });
});
