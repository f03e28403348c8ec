// The question asked before something is deleted or closed, in the page's own dialog rather than the
// engine's: assistive technology reads it as an alert dialog, the page behind it is inert and hears none
// of its keys, Tab and the arrow keys move between its two buttons, Escape answers no, and the focus goes
// back to where it was. "Vazgeç" has the focus first, so that a stray Enter (a barcode scanner's) deletes
// nothing. Resolves to true when the user chooses `evet`.
function onayla(soru, evet) {
  return new Promise((coz) => {
    const onceki = document.activeElement;
    const arkadakiler = [...document.body.children].filter((el) => !el.inert);

    const perde = document.createElement('div');
    perde.className = 'onay-perde';
    const kutu = document.createElement('div');
    kutu.className = 'onay';
    kutu.setAttribute('role', 'alertdialog');
    kutu.setAttribute('aria-modal', 'true');
    kutu.setAttribute('aria-labelledby', 'onaySoru');
    const metin = document.createElement('p');
    metin.id = 'onaySoru';
    metin.textContent = soru;
    const hayir = dugme('Vazgeç', 'hayir');
    const tamam = dugme(evet, 'evet');
    const ayak = document.createElement('div');
    ayak.className = 'onay-ayak';
    ayak.append(hayir, tamam);
    kutu.append(metin, ayak);
    perde.append(kutu);

    function dugme(yazi, cevap) {
      const b = document.createElement('button');
      b.type = 'button';
      b.className = 'dugme';
      b.dataset.cevap = cevap;
      b.textContent = yazi;
      b.addEventListener('click', () => bitir(cevap === 'evet'));
      return b;
    }

    function tuslar(olay) {
      olay.stopPropagation();
      if (olay.key === 'Escape') {
        olay.preventDefault();
        bitir(false);
      } else if (['Tab', 'ArrowLeft', 'ArrowRight'].includes(olay.key)) {
        olay.preventDefault();
        (document.activeElement === hayir ? tamam : hayir).focus();
      } else if (olay.key !== 'Enter' && olay.key !== ' ') {
        olay.preventDefault();
      }
    }

    function bitir(cevap) {
      window.removeEventListener('keydown', tuslar, true);
      perde.remove();
      for (const el of arkadakiler) el.inert = false;
      if (onceki && onceki.isConnected) onceki.focus();
      coz(cevap);
    }

    for (const el of arkadakiler) el.inert = true;
    document.body.append(perde);
    window.addEventListener('keydown', tuslar, true);
    hayir.focus();
  });
}
