import { after, before, beforeEach, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser } from '../harness/index.mjs';
import { callsOf, hostSettled, openShellPage } from './kabuk-sayfasi.mjs';

const zoomState = (page) =>
  page.evaluate(() => [document.documentElement.style.zoom, localStorage.getItem('kv.zoom')]);
const keysSeen = (page) => page.evaluate(() => window.tuslar.splice(0));

// A wheel event as the window receives it; answers whether it was cancelled.
const wheel = (page, init) =>
  page.evaluate((i) => !window.dispatchEvent(new WheelEvent('wheel', { cancelable: true, ...i })), init);

describe('shortcuts and zoom of a shell page', () => {
  let browser;
  before(async () => {
    browser = await startBrowser();
  });
  after(async () => {
    await browser.close();
  });

  describe('with every host function', () => {
    let page, host, context, navigations;
    before(async () => {
      ({ page, host, context, navigations } = await openShellPage(browser));
    });
    after(async () => {
      await context.close();
    });
    beforeEach(async () => {
      await page.evaluate(() => localStorage.clear());
      await page.reload();
      host.calls.length = 0;
      navigations.length = 0;
    });

    it('reloads with F5 and Ctrl+R', async () => {
      for (const keys of ['F5', 'Control+KeyR', 'Control+Shift+KeyR', 'Meta+KeyR']) {
        await Promise.all([page.waitForEvent('load'), page.keyboard.press(keys)]);
      }
      assert.equal(navigations.length, 4);
    });

    it('F11 toggles fullscreen, Ctrl+M minimises, Ctrl+P prints', async () => {
      for (const keys of ['F11', 'Control+KeyM', 'Control+Shift+KeyM', 'Control+KeyP', 'Meta+Shift+KeyP']) {
        await page.keyboard.press(keys);
      }
      await hostSettled(page);
      assert.deepEqual(callsOf(host, 'kvTamEkran'), [[]]);
      assert.deepEqual(callsOf(host, 'kvKucult'), [[], []]);
      assert.equal(await page.evaluate(() => window.yazdirmalar), 2);
      assert.deepEqual(await keysSeen(page), [['F11', true], ['m', true], ['M', true], ['p', true], ['P', true]]);
    });

    it('Alt with the arrow keys goes back and forward in the history', async () => {
      await page.evaluate(() => history.pushState(null, '', '#ikinci'));
      await page.keyboard.press('Alt+ArrowLeft');
      await page.waitForFunction(() => location.hash === '');
      await page.keyboard.press('Alt+ArrowRight');
      await page.waitForFunction(() => location.hash === '#ikinci');
      assert.deepEqual(await keysSeen(page), [['ArrowLeft', true], ['ArrowRight', true]]);
    });

    it('leaves other keys to the page', async () => {
      for (const keys of ['ArrowLeft', 'KeyR', 'Equal', 'Alt+KeyP', 'Control+KeyA']) await page.keyboard.press(keys);
      assert.deepEqual(await keysSeen(page), [['ArrowLeft', false], ['r', false], ['=', false], ['p', false], ['a', false]]);
      assert.deepEqual(await zoomState(page), ['', null]);
    });

    it('zooms with Ctrl and +, =, - and 0 in steps of 0.1 and stores the factor', async () => {
      const steps = [
        ['Control+Equal', '1.1'],
        ['Control+Shift+Equal', '1.2'],
        ['Meta+Equal', '1.3'],
        ['Control+Minus', '1.2'],
        ['Control+Digit0', null],
        ['Control+Minus', '0.9'],
      ];
      for (const [keys, factor] of steps) {
        await page.keyboard.press(keys);
        assert.deepEqual(await zoomState(page), [factor ?? '', factor ?? '1'], keys);
      }
    });

    it('keeps the factor between 0.67 and 1.75', async () => {
      for (const [stored, keys, expected] of [
        ['1.7', 'Control+Equal', '1.75'],
        ['1.75', 'Control+Equal', '1.75'],
        ['0.7', 'Control+Minus', '0.67'],
        ['0.67', 'Control+Minus', '0.67'],
      ]) {
        await page.evaluate((s) => localStorage.setItem('kv.zoom', s), stored);
        await page.reload();
        assert.equal(await page.evaluate(() => document.documentElement.style.zoom), stored);
        await page.keyboard.press(keys);
        assert.deepEqual(await zoomState(page), [expected, expected], `${stored} ${keys}`);
      }
    });

    it('starts from the number at the beginning of the stored text, else from 1', async () => {
      // [stored text, zoom at load, zoom after Ctrl+=]
      for (const [stored, atLoad, afterStep] of [
        ['1.5', '1.5', '1.6'],
        ['1.25 eski', '1.25', '1.35'],
        ['büyük', '', '1.1'],
        ['0', '', '1.1'],
        ['', '', '1.1'],
      ]) {
        await page.evaluate((s) => localStorage.setItem('kv.zoom', s), stored);
        await page.reload();
        assert.equal(await page.evaluate(() => document.documentElement.style.zoom), atLoad, stored);
        await page.keyboard.press('Control+Equal');
        assert.equal(await page.evaluate(() => document.documentElement.style.zoom), afterStep, stored);
      }
    });

    it('zooms with Ctrl and the wheel: away from the user in, otherwise out', async () => {
      await page.mouse.move(200, 200);
      await page.keyboard.down('Control');
      await page.mouse.wheel(0, -120);
      await page.waitForFunction(() => document.documentElement.style.zoom === '1.1');
      await page.mouse.wheel(0, 120);
      await page.waitForFunction(() => document.documentElement.style.zoom === '');
      await page.keyboard.up('Control');
      assert.equal(await wheel(page, { ctrlKey: true, deltaY: 0 }), true);
      assert.deepEqual(await zoomState(page), ['0.9', '0.9']);
      assert.equal(await wheel(page, { metaKey: true, deltaY: -120 }), false);
      assert.equal(await wheel(page, { deltaY: -120 }), false);
      assert.deepEqual(await zoomState(page), ['0.9', '0.9']);
    });

    it('leaves a key alone that the page has already cancelled', async () => {
      await page.evaluate(() =>
        window.addEventListener('keydown', (e) => e.preventDefault(), { capture: true, once: true }));
      await page.keyboard.press('F11');
      await hostSettled(page);
      assert.deepEqual(callsOf(host, 'kvTamEkran'), []);
    });

    it('remembers the factor when storage cannot be written, for this document only', async () => {
      await page.evaluate(() => {
        Storage.prototype.setItem = () => {
          throw new Error('kota');
        };
      });
      await page.keyboard.press('Control+Equal');
      assert.deepEqual(await zoomState(page), ['1.1', null]);
    });
  });

  it('leaves Ctrl+M to the page when it has no kvKucult', async () => {
    const { page, host, context } = await openShellPage(browser, { without: ['kvKucult'] });
    await page.keyboard.press('Control+KeyM');
    assert.deepEqual(await keysSeen(page), [['m', false]]);
    await hostSettled(page);
    assert.deepEqual(callsOf(host, 'kvKucult'), []);
    await context.close();
  });

  it('starts at 1 when storage cannot be read', async () => {
    const unreadable = "Object.defineProperty(window, 'localStorage', {get() { throw new Error('kapalı'); }});";
    const { page, context } = await openShellPage(browser, { beforeShell: unreadable });
    await page.keyboard.press('Control+Equal');
    assert.equal(await page.evaluate(() => document.documentElement.style.zoom), '1.1');
    await context.close();
  });

  it('with window.__msKabuk, keys and the wheel stay with the page but outside links still leave', async () => {
    const { page, host, context } = await openShellPage(browser);
    await page.evaluate(() => {
      window.__msKabuk = true;
    });
    for (const keys of ['F11', 'F5', 'Control+KeyM', 'Control+KeyP', 'Control+Equal', 'Alt+ArrowLeft']) {
      await page.keyboard.press(keys);
    }
    assert.deepEqual(await keysSeen(page), [
      ['F11', false], ['F5', false], ['m', false], ['p', false], ['=', false], ['ArrowLeft', false],
    ]);
    assert.equal(await wheel(page, { ctrlKey: true, deltaY: -120 }), false);
    assert.deepEqual(await zoomState(page), ['', null]);
    await page.click('#disari');
    await hostSettled(page);
    assert.deepEqual(callsOf(host, 'kvTamEkran'), []);
    assert.deepEqual(callsOf(host, 'kvKucult'), []);
    assert.deepEqual(callsOf(host, 'kvDisAc'), [['https://baska.example.org/yol?a=1']]);
    assert.equal(await page.evaluate(() => window.yazdirmalar), 0);
    await context.close();
  });
});
