// The page's own yes/no question (before a deletion, a reset or closing the kiosk).

// Waits for the question, answers it by its buttons (yes: the page's word for it; no: "Vazgeç") and
// gives its text.
export async function soruyuCevapla(page, evet) {
  const kutu = page.getByRole('alertdialog');
  await kutu.waitFor();
  const soru = await kutu.locator('#onaySoru').textContent();
  await kutu.locator(`[data-cevap="${evet ? 'evet' : 'hayir'}"]`).click();
  await kutu.waitFor({ state: 'detached' });
  return soru;
}
