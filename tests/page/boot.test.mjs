// Opening the page: the markup as served, and what the setup information
// changes on it.

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { INFO, contentSecurityPolicy, useBrowser, withPage } from './harness.mjs';

const suite = useBrowser();

const DEFAULTS = {
  state: 'welcome',
  version: '1.0.0',
  ctaLabel: 'Instalar',
  tagline: 'A Nimbela para o Windows.',
  where: '',
  error: '',
  stepLabel: 'Preparando…',
};

async function snapshot(kit) {
  const texts = {};
  for (const id of ['version', 'ctaLabel', 'tagline', 'where', 'error', 'stepLabel']) {
    texts[id] = await kit.text(id);
  }
  return { state: await kit.state(), ...texts };
}

describe('page as served', () => {
  test('is served under the policy and breaks none of it', async () => {
    await withPage(suite, {}, async (kit) => {
      assert.equal(kit.response.headers()['content-security-policy'], contentSecurityPolicy());
      // The fixture must notice a violation, or the other tests prove nothing.
      const ran = await kit.page.evaluate(async () => {
        const s = document.createElement('script');
        s.textContent = 'window.inlineRan = true';
        document.body.append(s);
        await __test__.sleep(50);
        return 'inlineRan' in window;
      });
      assert.equal(ran, false);
      const problems = await kit.takeProblems();
      assert.match(problems.find((p) => p.startsWith('CSP violation')) ?? '', /script-src/);
      assert.match(problems.find((p) => p.startsWith('console error')) ?? '', /Content Security Policy/);
    });
  });

  test('before the setup information arrives it shows the markup defaults', async () => {
    await withPage(suite, { bridge: { setup_info: { hold: true } } }, async (kit) => {
      assert.deepEqual(await snapshot(kit), DEFAULTS);
      const page = await kit.page.evaluate(() => ({
        title: document.title,
        lang: document.documentElement.lang,
        body: [...document.body.children].map((e) => e.tagName + (e.className ? '.' + e.className : '')),
        lastScriptIsClassic: !document.body.lastElementChild.type && !document.body.lastElementChild.defer,
        ticks: [optAutostart.checked, optDesktop.checked],
        stepsHidden: document.querySelector('.steps').hidden,
        inlineHandlers: [...document.querySelectorAll('*')].flatMap((e) =>
          [...e.attributes].filter((a) => a.name.startsWith('on') || a.name === 'style').map((a) => a.name)),
        styleElements: document.querySelectorAll('style').length,
      }));
      assert.deepEqual(page, {
        title: 'Instalação do KELMO',
        lang: 'pt-BR',
        body: ['MAIN.card', 'SCRIPT'],
        lastScriptIsClassic: true,
        ticks: [true, true],
        stepsHidden: true,
        inlineHandlers: [],
        styleElements: 0,
      });
      assert.deepEqual(await kit.page.evaluate(() => __test__.listens), []);
    });
  });

  test('the script leaves no global names behind', async () => {
    await withPage(suite, {}, async (kit) => {
      const added = await kit.page.evaluate(() =>
        Object.getOwnPropertyNames(window).filter((n) => !__test__.globalsBeforePage.includes(n)));
      assert.deepEqual(added, []);
    });
  });
});

describe('setup information', () => {
  const cases = [
    {
      name: 'not installed',
      info: { installedVersion: null },
      expect: { ctaLabel: 'Instalar', tagline: 'A Nimbela para o Windows.' },
    },
    {
      name: 'same version installed',
      info: { version: '2.4.0', installedVersion: '2.4.0' },
      expect: { version: '2.4.0', ctaLabel: 'Reinstalar', tagline: 'O KELMO já está neste computador.' },
    },
    {
      name: 'other version installed',
      info: { version: '2.4.0', installedVersion: '2.3.9' },
      expect: { version: '2.4.0', ctaLabel: 'Atualizar', tagline: 'Atualizar da versão 2.3.9 para a 2.4.0.' },
    },
    {
      name: 'installed without a recorded version',
      info: { installedVersion: '' },
      expect: { ctaLabel: 'Atualizar', tagline: 'O KELMO já está neste computador.' },
    },
    {
      name: 'versions that look like markup stay text',
      info: { version: '<i>2</i>', installedVersion: '<b>1</b>' },
      expect: { version: '<i>2</i>', ctaLabel: 'Atualizar', tagline: 'Atualizar da versão <b>1</b> para a <i>2</i>.' },
    },
    {
      name: 'built without the payload',
      info: { payloadOk: false },
      expect: { state: 'error', error: 'Este instalador foi gerado sem o pacote do KELMO.' },
      retryHidden: true,
    },
  ];

  for (const c of cases) {
    test(c.name, async () => {
      const info = { ...INFO, ...c.info };
      await withPage(suite, { bridge: { setup_info: { resolve: info } } }, async (kit) => {
        assert.deepEqual(await snapshot(kit), {
          ...DEFAULTS,
          version: info.version,
          where: 'Pasta: ' + info.installDir,
          ...c.expect,
        });
        assert.equal(await kit.page.$eval('#retry', (b) => b.hidden), Boolean(c.retryHidden));
        assert.equal(await kit.page.locator('.head b, .head i').count(), 0);
        // Subscribed in every case, the payload-less one included.
        assert.deepEqual(await kit.page.evaluate(() => __test__.listens), ['setup://phase']);
        assert.deepEqual(await kit.calls(), [{ command: 'setup_info', args: undefined }]);
      });
    });
  }

  test('a refused request changes nothing and subscribes to nothing', async () => {
    await withPage(suite, { bridge: { setup_info: { reject: 'falhou' } } }, async (kit) => {
      assert.deepEqual(await snapshot(kit), DEFAULTS);
      assert.deepEqual(await kit.page.evaluate(() => __test__.listens), []);
    });
  });

  test('a late answer still applies, even during an install', async () => {
    await withPage(suite, { bridge: { setup_info: { hold: true } } }, async (kit) => {
      await kit.click('install');
      assert.equal(await kit.state(), 'working');
      await kit.settle('setup_info', 'resolve', { ...INFO, payloadOk: false });
      await kit.page.waitForFunction(() => __test__.listens.length === 1);
      assert.equal(await kit.state(), 'error');
      assert.equal(await kit.text('error'), 'Este instalador foi gerado sem o pacote do KELMO.');
      assert.deepEqual((await kit.shown()).buttons, ['Fechar']);
    });
  });
});
