// Keyboard-only steps for journeys through a page: every key press is followed by a check that the focus,
// when some element holds it, is drawn (an outline or a ring around the element or around the label it lies
// in) and can be seen: some of the element lies in the window, under no bar drawn
// over it and under no toast.

import assert from 'node:assert/strict';

const TOSTLAR = '#bildirim > *';

export function odakDurumu(page) {
  return page.evaluate((tostSecici) => {
    const el = document.activeElement;
    if (!el || el === document.body) return null;
    const ad = el.id ? '#' + el.id : el.tagName.toLowerCase() + (el.className ? '.' + String(el.className).split(' ').join('.') : '');
    const cizili = (e) => {
      const s = getComputedStyle(e);
      const cizgi = s.outlineStyle !== 'none' && parseFloat(s.outlineWidth) > 0 && s.outlineColor !== 'rgba(0, 0, 0, 0)';
      return cizgi || s.boxShadow !== 'none';
    };
    const etiket = el.closest('label');
    const gorunen = getComputedStyle(el).opacity === '0' && etiket ? etiket : el;
    const r = gorunen.getBoundingClientRect();
    const tostlar = [...document.querySelectorAll(tostSecici)].map((t) => t.getBoundingClientRect());
    let gorunur = false;
    for (let i = 1; i < 6 && !gorunur; i++) {
      for (let j = 1; j < 6 && !gorunur; j++) {
        const x = r.left + (r.width * i) / 6;
        const y = r.top + (r.height * j) / 6;
        if (x < 0 || y < 0 || x >= innerWidth || y >= innerHeight) continue;
        const ust = document.elementFromPoint(x, y);
        const bizim = ust && (gorunen.contains(ust) || ust.contains(gorunen));
        const tostAltinda = tostlar.some((t) => x >= t.left && x <= t.right && y >= t.top && y <= t.bottom);
        gorunur = bizim && !tostAltinda;
      }
    }
    return { ad, cizili: cizili(el) || (!!etiket && cizili(etiket)), gorunur };
  }, TOSTLAR);
}

// Presses `tus` and checks the focus that follows.
export async function bas(page, tus) {
  await page.keyboard.press(tus);
  const odak = await odakDurumu(page);
  if (!odak) return null;
  assert.ok(odak.cizili, `after ${tus} the focus on ${odak.ad} is not drawn`);
  assert.ok(odak.gorunur, `after ${tus} the focus on ${odak.ad} is out of sight or covered`);
  return odak;
}

// Presses Tab (Shift+Tab with `geri`) until the element matching `secici` has the focus.
export async function tabIle(page, secici, { geri = false, enCok = 80 } = {}) {
  for (let i = 0; i < enCok; i++) {
    if (await page.evaluate((s) => document.activeElement?.matches(s), secici)) return;
    await bas(page, geri ? 'Shift+Tab' : 'Tab');
  }
  throw new Error(`${secici} not reached with ${enCok} presses of ${geri ? 'Shift+Tab' : 'Tab'}`);
}
