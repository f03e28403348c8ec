// Runs at the start of every document of every window: marks the page as running in the desktop
// shell, keeps the suite's links inside the window, sends other web, mail and telephone addresses
// to the default browser and lets no other address anywhere, and adds a remembered zoom, desktop
// shortcuts and title reporting.
(function () {
  window.KORVEL_MASAUSTU = true;

  // The suite's domain, written in by the build.
  var alanAdi = '{{ALAN_ADI}}'.toLowerCase();

  // Where an address may go from a window of the suite: the host's own rule, inserted by the build.
  var judgeAddress = /*@parca "parcalar/adres_kurali.js"*/;

  var ZOOM_KEY = 'kv.zoom';
  var ZOOM_STEP = 0.1;
  var ZOOM_MIN = 0.67;
  var ZOOM_MAX = 1.75;

  function hostFunction(name) {
    return typeof window[name] === 'function' ? window[name] : null;
  }

  // Calls a host function when the page has it; its answer is not needed.
  function callHost(name, args) {
    var fn = hostFunction(name);
    if (!fn) return;
    var answer = fn.apply(window, args || []);
    if (answer && typeof answer.catch === 'function') answer.catch(function () {});
  }

  // The address resolved against the page's address, or null when it cannot be resolved.
  function resolve(address) {
    try {
      return new URL(address, location.href);
    } catch (e) {
      return null;
    }
  }

  // Where a resolved address may go; one that could not be resolved (null) goes nowhere.
  function judge(url) {
    return url ? judgeAddress(url.href, alanAdi) : { kind: 'nowhere', address: '' };
  }

  // Suite addresses load in this window (http ones as https), outside ones go to the default
  // handler, and nothing else goes anywhere.
  function follow(verdict) {
    if (verdict.kind === 'outside') callHost('kvDisAc', [verdict.address]);
    else if (verdict.kind !== 'nowhere') location.assign(verdict.address);
  }

  document.addEventListener('click', function (event) {
    var link = event.target instanceof Element ? event.target.closest('a[href]') : null;
    if (!link || link.hasAttribute('download')) return;
    var href = link.getAttribute('href');
    if (href === '' || href.charAt(0) === '#') return;
    var newWindow = link.getAttribute('target') === '_blank';
    var url = resolve(href);
    // a javascript: link runs the page's own script in this page; in a new window it runs nowhere
    if (!newWindow && url && url.protocol === 'javascript:') return;
    var verdict = judge(url);
    if (verdict.kind === 'suite' && !newWindow) return;
    event.preventDefault();
    follow(verdict);
  }, true);

  var pageOpen = window.open;
  window.open = function (u) {
    if (u === undefined || u === null || String(u) === '') return pageOpen.apply(window, arguments);
    var verdict = judge(resolve(String(u)));
    follow(verdict);
    return verdict.kind === 'suite' || verdict.kind === 'suiteHttp' ? window : null;
  };

  function storedZoom() {
    var value;
    try {
      value = parseFloat(localStorage.getItem(ZOOM_KEY));
    } catch (e) {
      return 1;
    }
    return isNaN(value) || value === 0 ? 1 : value;
  }

  var factor = storedZoom();

  function applyZoom() {
    var root = document.documentElement;
    if (!root) return;
    if (factor === 1) root.style.removeProperty('zoom');
    else root.style.zoom = String(factor);
  }

  function zoom(value) {
    factor = Math.min(ZOOM_MAX, Math.max(ZOOM_MIN, Math.round(value * 100) / 100));
    applyZoom();
    try {
      localStorage.setItem(ZOOM_KEY, String(factor));
    } catch (e) {
      // the factor stays for this document only
    }
  }

  // The action of a key press, or null when the shell leaves the key to the page.
  function keyAction(event) {
    var key = event.key;
    var ctrl = event.ctrlKey || event.metaKey;
    if (key === 'F5' || (ctrl && (key === 'r' || key === 'R'))) return function () { location.reload(); };
    if (key === 'F11') return function () { callHost('kvTamEkran'); };
    if (event.altKey && key === 'ArrowLeft') return function () { history.back(); };
    if (event.altKey && key === 'ArrowRight') return function () { history.forward(); };
    if (!ctrl) return null;
    if (key === 'p' || key === 'P') return function () { window.print(); };
    if (key === '+' || key === '=') return function () { zoom(factor + ZOOM_STEP); };
    if (key === '-') return function () { zoom(factor - ZOOM_STEP); };
    if (key === '0') return function () { zoom(1); };
    if ((key === 'm' || key === 'M') && hostFunction('kvKucult')) return function () { callHost('kvKucult'); };
    return null;
  }

  document.addEventListener('keydown', function (event) {
    if (window.__msKabuk || event.defaultPrevented) return;
    var action = keyAction(event);
    if (!action) return;
    event.preventDefault();
    action();
  }, true);

  window.addEventListener('wheel', function (event) {
    if (!event.ctrlKey || window.__msKabuk) return;
    event.preventDefault();
    zoom(factor + (event.deltaY < 0 ? ZOOM_STEP : -ZOOM_STEP));
  }, { passive: false });

  document.addEventListener('DOMContentLoaded', function () {
    if (factor !== 1) applyZoom();
    function bas() {
      callHost('kvBaslik', [document.title || '']);
    }
    bas();
    var title = document.querySelector('title');
    if (title && typeof MutationObserver === 'function') {
      new MutationObserver(bas).observe(title, { childList: true });
    }
  });
})();
