// What the page does when the user presses its buttons and when the install
// reports its phases.

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { useBrowser, withPage } from './harness.mjs';

const suite = useBrowser();

const ALL_STEPS = ['prepare', 'install', 'configure', 'done'];

async function progressView(kit) {
  return {
    progress: await kit.progress(),
    label: await kit.text('stepLabel'),
    marks: await kit.marks(),
  };
}

describe('install', () => {
  const optionCases = [
    { untick: [], options: { autostart: true, desktop: true } },
    { untick: ['Iniciar o KELMO com o Windows'], options: { autostart: false, desktop: true } },
    { untick: ['Criar atalho na área de trabalho'], options: { autostart: true, desktop: false } },
    {
      untick: ['Iniciar o KELMO com o Windows', 'Criar atalho na área de trabalho'],
      options: { autostart: false, desktop: false },
    },
  ];
  for (const c of optionCases) {
    test(`sends the ticks as options: ${JSON.stringify(c.options)}`, async () => {
      await withPage(suite, {}, async (kit) => {
        // A press on the option's text toggles its box.
        for (const label of c.untick) await kit.page.getByText(label, { exact: true }).click();
        await kit.click('install');
        const calls = await kit.calls();
        assert.deepEqual(calls.at(-1), { command: 'install', args: { options: c.options } });
      });
    });
  }

  test('success: progress to "Concluído", done panel about 450 ms later', async () => {
    await withPage(suite, {}, async (kit) => {
      await kit.click('install');
      assert.equal(await kit.state(), 'working');
      assert.deepEqual(await progressView(kit), {
        progress: '0.18',
        label: 'Preparando…',
        marks: { done: [], active: ['prepare'] },
      });

      const early = await kit.page.evaluate(async () => {
        __test__.settle('install', 'resolve', null);
        await __test__.sleep(0);
        const label = document.getElementById('stepLabel').textContent;
        await __test__.sleep(200);
        return { label, state: document.querySelector('.card').dataset.state };
      });
      assert.deepEqual(early, { label: 'Concluído', state: 'working' });
      assert.deepEqual(await progressView(kit), {
        progress: '1',
        label: 'Concluído',
        marks: { done: ALL_STEPS, active: [] },
      });

      await kit.page.waitForFunction(() => document.querySelector('.card').dataset.state === 'done', null, {
        timeout: 1500,
      });
      assert.deepEqual(await kit.shown(), { panels: ['panel--done'], buttons: ['Fechar', 'Abrir o KELMO'] });
    });
  });

  const failures = [
    { name: 'a message', reason: 'Falha ao executar o instalador (código 1603).', text: 'Falha ao executar o instalador (código 1603).' },
    { name: 'a non-text value', reason: 42, text: '42' },
  ];
  for (const f of failures) {
    test(`failure with ${f.name} shows it; retry starts over with the same options`, async () => {
      await withPage(suite, {}, async (kit) => {
        await kit.page.getByText('Criar atalho na área de trabalho').click();
        await kit.click('install');
        await kit.emit({ phase: 'install' });
        await kit.emit({ phase: 'configure' });
        await kit.settle('install', 'reject', f.reason);
        await kit.page.waitForFunction(() => document.querySelector('.card').dataset.state === 'error');
        assert.equal(await kit.text('error'), f.text);
        assert.deepEqual(await kit.shown(), { panels: ['panel--error'], buttons: ['Fechar', 'Tentar de novo'] });

        await kit.click('retry');
        assert.equal(await kit.state(), 'working');
        assert.deepEqual(await progressView(kit), {
          progress: '0.18',
          label: 'Preparando…',
          marks: { done: [], active: ['prepare'] },
        });
        // The old message waits, hidden, until a new failure replaces it.
        assert.equal(await kit.text('error'), f.text);
        const installs = (await kit.calls()).filter((c) => c.command === 'install');
        assert.deepEqual(installs.map((c) => c.args.options), [
          { autostart: true, desktop: false },
          { autostart: true, desktop: false },
        ]);
      });
    });
  }
});

describe('phase events', () => {
  const cases = [
    { payload: { phase: 'prepare' }, progress: '0.18', label: 'Preparando…', done: [], active: ['prepare'] },
    { payload: { phase: 'install' }, progress: '0.62', label: 'Instalando…', done: ['prepare'], active: ['install'] },
    {
      payload: { phase: 'configure' },
      progress: '0.88',
      label: 'Configurando…',
      done: ['prepare', 'install'],
      active: ['configure'],
    },
    { payload: { phase: 'done' }, progress: '1', label: 'Concluído', done: ALL_STEPS, active: [] },
    { payload: { phase: 'cleanup' }, progress: '0.06', label: 'Preparando…', done: [], active: [] },
    { payload: { phase: 'Install' }, progress: '0.06', label: 'Preparando…', done: [], active: [] },
    { payload: { phase: 'constructor' }, progress: '0.06', label: 'Preparando…', done: [], active: [] },
    { payload: { phase: 1 }, progress: '0.06', label: 'Preparando…', done: [], active: [] },
    { payload: {}, progress: '0.06', label: 'Preparando…', done: [], active: [] },
    { payload: null, progress: '0.06', label: 'Preparando…', done: [], active: [] },
  ];

  test('each phase sets marks, bar and label, and never the state', async () => {
    await withPage(suite, {}, async (kit) => {
      await kit.click('install');
      for (const c of cases) {
        // From a phase that leaves marks on both sides, so stale ones show.
        await kit.emit({ phase: 'configure' });
        await kit.emit(c.payload);
        assert.deepEqual(
          await progressView(kit),
          { progress: c.progress, label: c.label, marks: { done: c.done, active: c.active } },
          JSON.stringify(c.payload),
        );
        assert.equal(await kit.state(), 'working');
      }
    });
  });

  test('outside an install they only touch the hidden progress panel', async () => {
    await withPage(suite, {}, async (kit) => {
      await kit.emit({ phase: 'install' });
      assert.equal(await kit.state(), 'welcome');
      assert.equal(await kit.progress(), '0.62');
      assert.deepEqual((await kit.shown()).panels, ['panel--welcome']);
    });
  });
});

describe('launch', () => {
  test('success closes the window about 500 ms after the answer', async () => {
    await withPage(suite, {}, async (kit) => {
      await kit.reachDone();
      await kit.click('launch');
      assert.deepEqual((await kit.calls()).at(-1), { command: 'launch', args: undefined });
      const early = await kit.page.evaluate(async () => {
        __test__.settle('launch', 'resolve', null);
        await __test__.sleep(200);
        return { ops: [...__test__.windowOps], state: document.querySelector('.card').dataset.state };
      });
      assert.deepEqual(early, { ops: [], state: 'done' });
      await kit.page.waitForFunction(() => __test__.windowOps.length > 0, null, { timeout: 1500 });
      assert.deepEqual(await kit.windowOps(), ['close']);
      assert.equal(await kit.state(), 'done');
    });
  });

  test('failure shows the error; retry then installs again', async () => {
    await withPage(suite, {}, async (kit) => {
      await kit.reachDone();
      await kit.click('launch');
      await kit.settle('launch', 'reject', 'O sistema não pode encontrar o arquivo especificado. (os error 2)');
      await kit.page.waitForFunction(() => document.querySelector('.card').dataset.state === 'error');
      assert.equal(await kit.text('error'), 'O sistema não pode encontrar o arquivo especificado. (os error 2)');
      assert.deepEqual((await kit.shown()).buttons, ['Fechar', 'Tentar de novo']);
      await kit.click('retry');
      assert.equal((await kit.calls()).at(-1).command, 'install');
      assert.equal(await kit.state(), 'working');
      assert.deepEqual(await kit.windowOps(), []);
    });
  });
});

describe('window buttons', () => {
  const toWorking = (kit) => kit.click('install');
  const toError = async (kit) => {
    await kit.click('install');
    await kit.settle('install', 'reject', 'x');
    await kit.page.waitForFunction(() => document.querySelector('.card').dataset.state === 'error');
  };
  const titleBar = (name) => (page) => page.locator('.bar').getByRole('button', { name, exact: true });
  const footer = (name) => (page) => page.locator('.foot').getByRole('button', { name, exact: true });

  const cases = [
    { press: 'title-bar close', button: titleBar('Fechar'), state: 'welcome', op: 'close' },
    { press: 'title-bar close', button: titleBar('Fechar'), state: 'working', to: toWorking, op: 'close' },
    { press: 'title-bar minimise', button: titleBar('Minimizar'), state: 'welcome', op: 'minimize' },
    { press: 'title-bar minimise', button: titleBar('Minimizar'), state: 'working', to: toWorking, op: 'minimize' },
    { press: '"Cancelar"', button: footer('Cancelar'), state: 'welcome', op: 'close' },
    { press: '"Fechar"', button: footer('Fechar'), state: 'done', to: (kit) => kit.reachDone(), op: 'close' },
    { press: '"Fechar"', button: footer('Fechar'), state: 'error', to: toError, op: 'close' },
    {
      press: 'a refused title-bar close',
      button: titleBar('Fechar'),
      state: 'welcome',
      op: 'close',
      bridge: { 'window.close': { reject: 'not allowed' } },
    },
  ];

  for (const c of cases) {
    test(`${c.press} in "${c.state}" asks for ${c.op} at once`, async () => {
      await withPage(suite, { bridge: c.bridge ?? {} }, async (kit) => {
        await c.to?.(kit);
        await c.button(kit.page).click();
        assert.deepEqual(await kit.windowOps(), [c.op]);
        assert.equal(await kit.state(), c.state);
      });
    });
  }
});

describe('without a bridge', () => {
  test('window buttons do nothing and "Instalar" fails straight into the error panel', async () => {
    await withPage(suite, { bridge: null }, async (kit) => {
      for (const id of ['min', 'close', 'cancel']) await kit.click(id);
      assert.equal(await kit.state(), 'welcome');
      assert.equal(await kit.text('where'), '');

      // Read back in the same task as the press: the page never gets to
      // draw "working".
      const first = await kit.page.evaluate(() => {
        document.getElementById('install').click();
        return {
          state: document.querySelector('.card').dataset.state,
          error: document.getElementById('error').textContent,
        };
      });
      assert.equal(first.state, 'error');
      assert.match(first.error, /^TypeError: .*invoke/);
      assert.deepEqual((await kit.shown()).buttons, ['Fechar', 'Tentar de novo']);

      await kit.click('retry');
      assert.equal(await kit.state(), 'error');
      assert.equal(await kit.text('error'), first.error);
    });
  });
});
