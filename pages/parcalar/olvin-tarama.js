'use strict';

// ---- scanner keys ------------------------------------------------------------------------
// A scanner types a code as keys a few milliseconds apart and ends it with Enter or with silence.
// The gap between two keys is measured by the keys' own time, the time the system gave each key
// event, not by when the page got to handle it: a busy machine hands keys typed 10 ms apart to
// the page up to several hundred milliseconds apart, and they are still one code.
//
// The page can only hear silence by waiting. A code ended that way is looked up once nothing has
// come for the gap; a key that arrives later but was typed within the gap of the code's last key
// belongs to that code after all: the code goes on, its lookup is taken back, and the whole code
// is looked up when it ends.

// The key's own time in milliseconds; the time of handling where the engine gives none.
function tusZamani(olay) {
  return olay.timeStamp > 0 ? olay.timeStamp : performance.now();
}

// `bak(kod)` looks a code up and gives a function that takes the lookup back, or nothing.
function taramaTamponu(bosluk, enKisa, bak) {
  let metin = '';
  let sonTus = 0;
  let zamanlayici = 0;
  let sessizlikleBiten = null; // { metin, sonTus, geriAl }

  function sessizlikleBitti() {
    clearTimeout(zamanlayici);
    const kod = metin;
    metin = '';
    sessizlikleBiten = { metin: kod, sonTus, geriAl: kod.length >= enKisa ? bak(kod) : null };
  }

  // Before a key typed at `zaman`: the code in the buffer ends if the key came the gap or more
  // after its last key, and a code that silence ended goes on if the key came within the gap.
  function tusOncesi(zaman) {
    if (metin && zaman - sonTus >= bosluk) sessizlikleBitti();
    const onceki = sessizlikleBiten;
    sessizlikleBiten = null;
    if (metin || !onceki || zaman - onceki.sonTus >= bosluk) return;
    metin = onceki.metin;
    if (onceki.geriAl) onceki.geriAl();
  }

  return {
    karakter(k, zaman) {
      tusOncesi(zaman);
      metin += k;
      sonTus = zaman;
      clearTimeout(zamanlayici);
      zamanlayici = setTimeout(sessizlikleBitti, bosluk);
    },
    enter(zaman) {
      clearTimeout(zamanlayici);
      tusOncesi(zaman);
      const kod = metin;
      metin = '';
      bak(kod);
    },
  };
}
