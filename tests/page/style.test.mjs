// What the style sheet decides: which parts are displayed in each state, and
// the looks where a slip would go unnoticed by the behaviour tests.

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { INFO, useBrowser, withPage } from './harness.mjs';
import { decode } from './png.mjs';

const suite = useBrowser();

const waitForState = (kit, state) =>
  kit.page.waitForFunction((s) => document.querySelector('.card').dataset.state === s, state);

describe('displayed per state', () => {
  const cases = [
    { state: 'welcome', panels: ['panel--welcome'], buttons: ['Cancelar', 'Instalar'] },
    { state: 'working', to: (kit) => kit.click('install'), panels: ['panel--progress'], buttons: [] },
    { state: 'done', to: (kit) => kit.reachDone(), panels: ['panel--done'], buttons: ['Fechar', 'Abrir o KELMO'] },
    {
      state: 'error',
      to: async (kit) => {
        await kit.click('install');
        await kit.settle('install', 'reject', 'x');
        await waitForState(kit, 'error');
      },
      panels: ['panel--error'],
      buttons: ['Fechar', 'Tentar de novo'],
    },
    {
      state: 'error',
      name: 'error without payload',
      bridge: { setup_info: { resolve: { ...INFO, payloadOk: false } } },
      panels: ['panel--error'],
      buttons: ['Fechar'],
    },
    {
      state: 'bogus',
      name: 'an unknown state',
      to: (kit) => kit.page.$eval('.card', (c) => c.setAttribute('data-state', 'bogus')),
      panels: [],
      buttons: [],
    },
  ];

  for (const c of cases) {
    test(c.name ?? c.state, async () => {
      await withPage(suite, { bridge: c.bridge ?? {} }, async (kit) => {
        await c.to?.(kit);
        assert.equal(await kit.state(), c.state);
        assert.deepEqual(await kit.shown(), { panels: c.panels, buttons: c.buttons });
        const always = await kit.page.$$eval('.bar, .bar__btns button, .head, .foot__where, .foot', (els) =>
          els.map((e) => e.checkVisibility()));
        assert.ok(always.every(Boolean), 'title bar, head and folder line are always displayed');
        // The step list stays out of sight whatever happens.
        assert.equal(await kit.page.$eval('.steps', (e) => e.checkVisibility()), false);
      });
    });
  }
});

describe('looks', () => {
  const colours = (selector) => (page) =>
    page.$eval(selector, (e) => {
      const s = getComputedStyle(e);
      const icon = e.querySelector('svg');
      return {
        background: s.backgroundColor,
        border: s.borderTopColor,
        color: s.color,
        ...(icon && { stroke: getComputedStyle(icon).stroke }),
      };
    });

  const cases = [
    {
      name: 'primary button',
      selector: '#install',
      rest: { background: 'rgb(124, 58, 237)', border: 'rgb(124, 58, 237)', color: 'rgb(255, 255, 255)' },
      hover: { background: 'rgb(109, 40, 217)', border: 'rgb(109, 40, 217)', color: 'rgb(255, 255, 255)' },
    },
    {
      name: 'plain button',
      selector: '#cancel',
      rest: { background: 'rgb(255, 255, 255)', border: 'rgb(209, 209, 209)', color: 'rgb(27, 27, 27)' },
      hover: { background: 'rgb(246, 246, 246)', border: 'rgb(209, 209, 209)', color: 'rgb(27, 27, 27)' },
    },
    {
      name: 'title-bar close',
      selector: '#close',
      rest: { background: 'rgba(0, 0, 0, 0)', color: 'rgb(27, 27, 27)', stroke: 'rgb(27, 27, 27)' },
      hover: { background: 'rgb(196, 43, 28)', color: 'rgb(255, 255, 255)', stroke: 'rgb(255, 255, 255)' },
    },
    {
      name: 'title-bar minimise',
      selector: '#min',
      rest: { background: 'rgba(0, 0, 0, 0)', color: 'rgb(27, 27, 27)', stroke: 'rgb(27, 27, 27)' },
      hover: { background: 'rgba(0, 0, 0, 0.06)', color: 'rgb(27, 27, 27)', stroke: 'rgb(27, 27, 27)' },
    },
  ];

  test('button colours at rest and under the pointer', async () => {
    await withPage(suite, {}, async (kit) => {
      for (const c of cases) {
        await kit.page.mouse.move(300, 250);
        const rest = await colours(c.selector)(kit.page);
        await kit.page.hover(c.selector);
        const hover = await colours(c.selector)(kit.page);
        const pick = (got, want) => Object.fromEntries(Object.keys(want).map((k) => [k, got[k]]));
        assert.deepEqual(
          { rest: pick(rest, c.rest), hover: pick(hover, c.hover) },
          { rest: c.rest, hover: c.hover },
          c.name,
        );
      }
    });
  });

  const motion = [
    { reducedMotion: 'no-preference', animated: true },
    { reducedMotion: 'reduce', animated: false },
  ];
  for (const m of motion) {
    test(`the bar fills from its left edge, ${m.animated ? 'over 400 ms' : 'at once with reduced motion'}`, async () => {
      await withPage(suite, { reducedMotion: m.reducedMotion }, async (kit) => {
        await kit.click('install');
        const fill = await kit.page.$eval('.progress span', (e) => {
          const s = getComputedStyle(e);
          return { origin: s.transformOrigin, duration: s.transitionDuration, easing: s.transitionTimingFunction };
        });
        assert.equal(fill.origin, '0px 2px');
        if (m.animated) assert.deepEqual([fill.duration, fill.easing], ['0.4s', 'ease-out']);

        const moved = await kit.page.evaluate(async () => {
          const span = document.querySelector('.progress span');
          const track = document.querySelector('.progress').getBoundingClientRect();
          const share = () => {
            const r = span.getBoundingClientRect();
            return { left: r.left - track.left, share: Math.round((r.width / track.width) * 100) / 100 };
          };
          __test__.emit('setup://phase', { phase: 'done' });
          const animations = span.getAnimations();
          const now = share();
          await Promise.all(animations.map((a) => a.finished));
          return { animations: animations.length, now, end: share() };
        });
        assert.equal(moved.animations, m.animated ? 1 : 0);
        if (!m.animated) assert.deepEqual(moved.now, { left: 0, share: 1 });
        assert.deepEqual(moved.end, { left: 0, share: 1 });
      });
    });
  }

  test('before any phase the fill covers 6 % of the track', async () => {
    await withPage(suite, {}, async (kit) => {
      const share = await kit.page.evaluate(() => {
        document.querySelector('.card').dataset.state = 'working';
        const track = document.querySelector('.progress').getBoundingClientRect();
        const fill = document.querySelector('.progress span').getBoundingClientRect();
        return { left: fill.left - track.left, share: Math.round((fill.width / track.width) * 100) / 100 };
      });
      assert.deepEqual(share, { left: 0, share: 0.06 });
    });
  });

  test('a long folder is cut with an ellipsis and the buttons keep their size', async () => {
    const installDir = 'C:\\Users\\' + 'um-nome-de-usuário-muito-comprido\\'.repeat(8) + 'KELMO';
    await withPage(suite, { bridge: { setup_info: { resolve: { ...INFO, installDir } } } }, async (kit) => {
      for (const state of ['welcome', 'done']) {
        if (state === 'done') await kit.reachDone();
        const box = await kit.page.evaluate(() => {
          const where = document.getElementById('where');
          const s = getComputedStyle(where);
          const card = document.querySelector('.card').getBoundingClientRect();
          const buttons = [...document.querySelectorAll('.foot__btns button')].filter((b) => b.checkVisibility());
          return {
            overflowing: where.scrollWidth > where.clientWidth,
            cut: [s.whiteSpace, s.overflow, s.textOverflow],
            oneLine: where.getBoundingClientRect().height < 2 * parseFloat(s.fontSize),
            widths: buttons.map((b) => b.getBoundingClientRect().width >= 96),
            inside: buttons.every((b) => b.getBoundingClientRect().right <= card.right - 16),
          };
        });
        assert.deepEqual(
          box,
          { overflowing: true, cut: ['nowrap', 'hidden', 'ellipsis'], oneLine: true, widths: [true, true], inside: true },
          state,
        );
      }
    });
  });

  test('only the error message can be selected', async () => {
    const message = 'Falha ao gravar o pacote (os error 112)';
    await withPage(suite, {}, async (kit) => {
      await kit.click('install');
      await kit.settle('install', 'reject', message);
      await waitForState(kit, 'error');
      const selected = {};
      for (const selector of ['.bar__title', 'h1', '#tagline', '#where', '#finish', '#error']) {
        await kit.page.evaluate(() => getSelection().removeAllRanges());
        await kit.page.click(selector, { clickCount: 3 });
        selected[selector] = await kit.page.evaluate(() => getSelection().toString().trim());
      }
      assert.deepEqual(selected, {
        '.bar__title': '',
        h1: '',
        '#tagline': '',
        '#where': '',
        '#finish': '',
        '#error': message,
      });
    });
  });

  test('a dark system theme does not change the page', async () => {
    const looks = {};
    for (const colorScheme of ['light', 'dark']) {
      await withPage(suite, { colorScheme }, async (kit) => {
        looks[colorScheme] = {
          picture: await kit.page.screenshot(),
          colours: await kit.page.evaluate(() =>
            ['.card', '.foot', '#tagline', '#cancel', '#optAutostart'].map((sel) => {
              const s = getComputedStyle(document.querySelector(sel));
              return [sel, s.backgroundColor, s.color, s.colorScheme];
            })),
        };
      });
    }
    assert.deepEqual(looks.dark.colours, looks.light.colours);
    assert.deepEqual(looks.light.colours[0], ['.card', 'rgb(255, 255, 255)', 'rgb(27, 27, 27)', 'light']);
    assert.ok(looks.dark.picture.equals(looks.light.picture), 'the dark-theme rendering differs');
  });

  test('the card has rounded corners with nothing painted outside them', async () => {
    await withPage(suite, {}, async (kit) => {
      const shot = decode(await kit.page.screenshot({ omitBackground: true }));
      assert.deepEqual([shot.width, shot.height], [600, 420]);
      for (const [x, y] of [[0, 0], [599, 0], [0, 419], [599, 419]]) {
        assert.equal(shot.pixel(x, y)[3], 0, `corner pixel ${x},${y}`);
      }
      assert.deepEqual(shot.pixel(300, 250), [255, 255, 255, 255]);
      assert.equal(shot.pixel(8, 8)[3], 255);
    });
  });

  test('every press on the title bar outside its buttons lands on a drag region', async () => {
    await withPage(suite, {}, async (kit) => {
      const wrong = await kit.page.evaluate(() => {
        const found = [];
        // Clear of the card's rounded corners, where the press misses the card.
        for (let y = 1; y < 32; y += 5) {
          for (let x = 8; x < 592; x += 3) {
            const hit = document.elementFromPoint(x, y);
            const button = hit.closest('button');
            const marked = hit.hasAttribute('data-drag-region');
            // The shell looks at the pressed element itself, not its ancestors.
            if (button ? marked : !marked) found.push(`${x},${y} ${hit.tagName}`);
          }
        }
        return found;
      });
      assert.deepEqual(wrong, []);
      // The two buttons sit in the card's top right corner, full bar height.
      const boxes = await kit.page.$$eval('.bar__btns button', (bs) =>
        bs.map((b) => {
          const r = b.getBoundingClientRect();
          return [r.left, r.top, r.width, r.height];
        }));
      assert.deepEqual(boxes, [[508, 0, 46, 32], [554, 0, 46, 32]]);
    });
  });
});
