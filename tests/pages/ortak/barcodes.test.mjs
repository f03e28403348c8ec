import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { loadLibrary } from '../harness/index.mjs';

const KV = loadLibrary();

// Module patterns typed from the published symbol tables, one symbol character per entry.
const EAN13_4006381333931 = [
  '101', // start guard
  '0001101', // 0, L (first digit 4: parity L G L L G G)
  '0100111', // 0, G
  '0101111', // 6, L
  '0111101', // 3, L
  '0001001', // 8, G
  '0110011', // 1, G
  '01010', // centre guard
  '1000010', // 3, R
  '1000010', // 3, R
  '1000010', // 3, R
  '1110100', // 9, R
  '1000010', // 3, R
  '1100110', // 1, R
  '101', // end guard
].join('');

const EAN8_96385074 = [
  '101',
  '0001011', // 9, L
  '0101111', // 6, L
  '0111101', // 3, L
  '0110111', // 8, L
  '01010',
  '1001110', // 5, R
  '1110010', // 0, R
  '1000100', // 7, R
  '1011100', // 4, R
  '101',
].join('');

const CODE128_B_Ab1 = [
  '11010010000', // start B (104)
  '10100011000', // A (33)
  '10010000110', // b (66)
  '10011100110', // 1 (17)
  '11000100100', // check: (104 + 33 + 2·66 + 3·17) mod 103 = 11
  '1100011101011', // stop
].join('');

const CODE128_C_123456 = [
  '11010011100', // start C (105)
  '10110011100', // 12
  '10001011000', // 34
  '11100010110', // 56
  '10001101110', // check: (105 + 12 + 2·34 + 3·56) mod 103 = 44
  '1100011101011', // stop
].join('');

describe('eanKontrol', () => {
  const rows = [['400638133393', 1], ['9638507', 4], ['869050400001', 3], ['0000000', 0], ['', 0]];
  for (const [digits, check] of rows) it(`${digits} → ${check}`, () => assert.equal(KV.eanKontrol(digits), check));
});

describe('barkodCoz', () => {
  it('draws the modules of the published tables', () => {
    assert.deepEqual(KV.barkodCoz('4006381333931'), { bit: EAN13_4006381333931, yazi: '4006381333931', tur: 'ean13' });
    assert.deepEqual(KV.barkodCoz('9638507'), { bit: EAN8_96385074, yazi: '96385074', tur: 'ean8' });
    assert.deepEqual(KV.barkodCoz('Ab1'), { bit: CODE128_B_Ab1, yazi: 'Ab1', tur: 'code128' });
    assert.deepEqual(KV.barkodCoz(' 123456 '), { bit: CODE128_C_123456, yazi: '123456', tur: 'code128' });
  });

  // Start character of the symbol: Start B or Start C.
  const START_B = '11010010000';
  const START_C = '11010011100';
  const rows = [
    ['400638133393', 'ean13', '4006381333931'],
    ['4006381333931', 'ean13', '4006381333931'],
    ['4006381333932', 'code128', '4006381333932', START_B],
    ['ABCDEFGHIJKLM', 'code128', 'ABCDEFGHIJKLM', START_B],
    ['96385074', 'ean8', '96385074'],
    ['96385075', 'code128', '96385075', START_C],
    ['9638507', 'ean8', '96385074'],
    ['567890', 'code128', '567890', START_C],
    ['56789', 'code128', '56789', START_B],
    ['12', 'code128', '12', START_B],
    ['ürün', null],
    ['', null],
    [null, null],
    [0, null],
  ];
  for (const [code, tur, yazi, start] of rows) {
    it(`${JSON.stringify(code)} → ${tur}`, () => {
      const result = KV.barkodCoz(code);
      if (tur === null) return assert.equal(result, null);
      assert.equal(result.tur, tur);
      assert.equal(result.yazi, yazi);
      if (start) assert.equal(result.bit.slice(0, 11), start);
    });
  }
});

describe('barkodSvg', () => {
  it('frames EAN symbols in a 9-module quiet zone, with guard bars 5 longer', () => {
    const svg = KV.barkodSvg('4006381333931');
    assert.match(svg, /^<svg class="bk" viewBox="0 0 113 58" preserveAspectRatio="none" xmlns="http:\/\/www\.w3\.org\/2000\/svg"><path d="M9 0h1v51h-1zM11 0h1v51h-1zM15 0h2v46h-2z/);
    // centre guard bars at modules 46 and 48, end guard at modules 92 and 94
    assert.match(svg, /M55 0h1v51h-1zM57 0h1v51h-1zM/);
    assert.match(svg, /M101 0h1v51h-1zM103 0h1v51h-1z" fill="#000"\/>/);
    assert.match(svg, /<text x="4" y="56" font-family="monospace" font-size="9.5" text-anchor="start">4<\/text>/);
    assert.match(svg, /<text x="33" y="56" font-family="monospace" font-size="9.5" text-anchor="middle" letter-spacing="1.6">006381<\/text>/);
    assert.match(svg, /<text x="79" y="56" font-family="monospace" font-size="9.5" text-anchor="middle" letter-spacing="1.6">333931<\/text><\/svg>$/);
  });

  it('sizes the view box by symbol and text', () => {
    const viewBox = (...args) => KV.barkodSvg(...args).match(/viewBox="([^"]*)"/)[1];
    assert.equal(viewBox('4006381333931', false), '0 0 113 51');
    assert.equal(viewBox('4006381333931', 0), '0 0 113 58');
    assert.equal(viewBox('96385074'), '0 0 85 58');
    assert.equal(viewBox('Ab1', false), '0 0 86 51');
    assert.equal(KV.barkodSvg('4006381333931', false).includes('<text'), false);
  });

  it('draws Code 128 bars 46 high with the escaped text centred', () => {
    const svg = KV.barkodSvg('<&>');
    assert.match(svg, /<path d="M9 0h2v46h-2zM12 0h1v46h-1zM/);
    assert.doesNotMatch(svg, /v51/);
    assert.match(svg, /<text x="43" y="56" font-family="monospace" font-size="9" text-anchor="middle">&lt;&amp;&gt;<\/text><\/svg>$/);
  });

  it('centres EAN-8 text and keeps its centre guard long', () => {
    const svg = KV.barkodSvg('96385074');
    assert.match(svg, /M41 0h1v51h-1zM43 0h1v51h-1z/);
    assert.match(svg, /<text x="42.5" y="56" font-family="monospace" font-size="9" text-anchor="middle">96385074<\/text>/);
  });

  it('gives nothing for what it cannot draw', () => {
    assert.equal(KV.barkodSvg(''), '');
    assert.equal(KV.barkodSvg('şğ'), '');
  });
});

describe('baskiBarkodu', () => {
  // the view box's width in modules and the first bar's x: the symbol's own quiet zones
  const kutu = (svg) => [Number(/viewBox="0 0 (\d+)/.exec(svg)[1]), Number(/d="M(\d+) /.exec(svg)[1])];
  // code, dpi, room, fallback room → dots per module, modules with quiet zones, room used (or null: fits none)
  const rows = [
    ['4006381333931', 203, 50, 50, 3, 113, 0], // 0,264 mm is more than 2 dots (0,250): 3 dots, 42,4 mm
    ['4006381333931', 300, 40, 40, 4, 113, 0], // 3 dots (0,254 mm) are below the minimum: 4 dots, 0,339 mm
    ['4006381333931', 600, 40, 40, 7, 113, 0], // 7 dots 0,296 mm: the widest not above nominal
    ['4006381333931', 600, 30, 40, 7, 113, 1], // 33,5 mm: not in 30 mm, so in the second room
    ['4006381333931', 203, 30, 36, 3, 113, null], // 42,4 mm fits neither
    ['96385074', 203, 31, 31, 3, 81, 0], // 7 + 67 + 7 modules
    ['RAF-07', 203, 31, 31, 2, 121, 0], // 10 + 101 + 10 modules; 2 dots are 0,250 mm, the least allowed
    ['RAF-07', 600, 50, 50, 7, 121, 0],
  ];
  for (const [kod, dpi, yer, yedek, nokta, moduller, kullanilan] of rows) {
    it(`${kod} at ${dpi} dpi in ${yer} (else ${yedek}) mm`, () => {
      const b = KV.baskiBarkodu(kod, dpi, yer, yedek);
      const genislik = (moduller * nokta * 25.4) / dpi;
      if (kullanilan === null) {
        assert.deepEqual(b, { svg: '', enAz: genislik });
        return;
      }
      assert.equal(b.yer, kullanilan);
      assert.ok(Math.abs(b.genislik - genislik) < 1e-9, `${b.genislik} mm, not ${genislik}`);
      const sessiz = { 113: 11, 81: 7, 121: 10 }[moduller];
      assert.deepEqual(kutu(b.svg), [moduller, sessiz]);
    });
  }

  it('gives null for what it cannot draw, and leaves barkodSvg as it was', () => {
    assert.equal(KV.baskiBarkodu('ŞEKER', 203, 50, 50), null);
    assert.equal(KV.baskiBarkodu('', 203, 50, 50), null);
    assert.match(KV.barkodSvg('4006381333931'), /viewBox="0 0 113 58".*d="M9 0h1v51h-1z/);
  });
});
