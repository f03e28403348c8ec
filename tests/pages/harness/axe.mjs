// Accessibility checks of a page with axe-core (pinned in package.json): the WCAG 2.x A and AA rules.

import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const AXE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const KURALLAR = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'];

// The violations on the page as it is now: [{ kural, etki, yerler: [selector...], ozet }].
// axe paces its work with the page's timers: on a page whose clock the test has paused (`saatDurmus`),
// the clock is moved on a millisecond at a time until axe is done.
export async function axeTara(page, { saatDurmus = false } = {}) {
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.addScriptTag({ content: AXE });
  await page.evaluate((etiketler) => {
    window.__axeSonucu = null;
    window.axe.run(document, { runOnly: { type: 'tag', values: etiketler }, resultTypes: ['violations'] })
      .then((sonuc) => { window.__axeSonucu = sonuc; }, (hata) => { window.__axeSonucu = { hata: String(hata) }; });
  }, KURALLAR);
  let sonuc;
  while (!(sonuc = await page.evaluate(() => window.__axeSonucu))) {
    if (saatDurmus) await page.clock.runFor(1);
    else await page.waitForFunction(() => window.__axeSonucu);
  }
  if (sonuc.hata) throw new Error('axe: ' + sonuc.hata);
  return sonuc.violations.map((v) => ({
    kural: v.id,
    etki: v.impact,
    yerler: v.nodes.map((n) => n.target.join(' ')),
    ozet: v.nodes[0]?.failureSummary ?? '',
  }));
}

// axe on each screen of `ekranlar` ([name, prepare(page), ...what `ac` opens the page with]), each on a
// page opened afresh by `ac(...)`: the violations of all, each named by its screen.
export async function ekranlariTara(ekranlar, ac) {
  const bulunan = [];
  for (const [ekran, hazirla, ...acilis] of ekranlar) {
    const { page, context } = await ac(...acilis);
    await hazirla(page);
    for (const v of await axeTara(page)) bulunan.push({ ekran, ...v });
    await context.close();
  }
  return bulunan;
}
