// Shared fixture of the page tests: a loopback server that serves ui/ the way
// the shell does (with its content-security policy), Chromium driven by
// playwright-core, and a scriptable stand-in for the shell's bridge.

import { createHash } from 'node:crypto';
import { readFile } from 'node:fs/promises';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { fileURLToPath } from 'node:url';
import { after, before } from 'node:test';
import assert from 'node:assert/strict';
import { chromium } from 'playwright-core';

export const REPO = fileURLToPath(new URL('../../', import.meta.url));
export const UI = fileURLToPath(new URL('../../ui/', import.meta.url));

const CHROMIUM = process.env.CHROMIUM ?? '/usr/bin/chromium';

export function contentSecurityPolicy() {
  const hash = createHash('sha256').update(readFileSync(UI + 'app.js')).digest('base64');
  return [
    "default-src 'self'",
    "img-src 'self' data:",
    "style-src 'self' 'unsafe-inline'",
    "font-src 'self' data:",
    'connect-src ipc: http://ipc.localhost',
    `script-src 'self' 'sha256-${hash}'`,
  ].join('; ');
}

const TYPES = {
  '/index.html': 'text/html; charset=utf-8',
  '/app.js': 'text/javascript; charset=utf-8',
  '/style.css': 'text/css; charset=utf-8',
  '/logo.png': 'image/png',
};

function startServer() {
  const policy = contentSecurityPolicy();
  const server = createServer(async (req, res) => {
    const path = new URL(req.url, 'http://x').pathname;
    const file = path === '/' ? '/index.html' : path;
    if (!TYPES[file]) {
      res.writeHead(404).end();
      return;
    }
    const headers = { 'content-type': TYPES[file], 'cache-control': 'no-store' };
    if (file.endsWith('.html')) headers['content-security-policy'] = policy;
    res.writeHead(200, headers).end(await readFile(UI + file.slice(1)));
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

// One server, one browser and one reused page per test file: a new page
// costs a new renderer process, several times the cost of a navigation.
export function useBrowser() {
  const suite = { runs: 0, problems: [] };
  before(async () => {
    suite.server = await startServer();
    suite.url = `http://127.0.0.1:${suite.server.address().port}/index.html`;
    suite.browser = await chromium.launch({
      executablePath: CHROMIUM,
      headless: true,
      args: [
        '--no-sandbox',
        '--disable-gpu',
        '--disable-quic',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
      ],
    });
    suite.context = await newContext(suite, 1);
    suite.page = await newPage(suite.context, suite.problems);
  });
  after(async () => {
    await suite.browser?.close();
    await new Promise((resolve) => suite.server?.close(resolve) ?? resolve());
  });
  return suite;
}

async function newContext(suite, scale) {
  const context = await suite.browser.newContext({
    viewport: { width: 600, height: 420 },
    deviceScaleFactor: scale,
  });
  context.setDefaultTimeout(5000);
  return context;
}

async function newPage(context, problems) {
  const page = await context.newPage();
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console error: ${m.text()}`);
  });
  await page.addInitScript(installStandIn);
  return page;
}

export const INFO = Object.freeze({
  version: '1.0.0',
  installedVersion: null,
  installDir: 'C:\\Users\\joão\\AppData\\Local\\KELMO',
  payloadOk: true,
});

// Runs in the page before any of its scripts, configured by the JSON in the
// address's fragment (the page itself never looks at it). `bridge` maps a
// command to how the stand-in answers it: { resolve: value }, { reject: value }
// or { hold: true } (the test settles it later); null means no bridge at all.
function installStandIn() {
  const config = JSON.parse(decodeURIComponent(location.hash.slice(1)) || '{}');
  const rec = {
    calls: [],
    listens: [],
    windowOps: [],
    problems: [],
    pending: [],
    handlers: [],
  };
  document.addEventListener('securitypolicyviolation', (e) => {
    rec.problems.push(`CSP violation: ${e.violatedDirective} ${e.blockedURI}`);
  });

  rec.settle = (command, outcome, value) => {
    const i = rec.pending.findIndex((p) => p.command === command);
    if (i < 0) throw new Error(`no pending ${command} call`);
    const [p] = rec.pending.splice(i, 1);
    p[outcome](value);
  };
  rec.emit = (event, payload) => {
    for (const h of rec.handlers) if (h.event === event) h.handler({ event, payload });
  };
  rec.sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

  if (config.bridge) {
    const answers = config.bridge;
    const answer = (command) => {
      const how = answers[command] ?? { hold: true };
      if (how.hold) {
        return new Promise((resolve, reject) => rec.pending.push({ command, resolve, reject }));
      }
      return 'reject' in how ? Promise.reject(how.reject) : Promise.resolve(how.resolve);
    };
    const windowOp = (name) => () => {
      rec.windowOps.push(name);
      return answer(`window.${name}`);
    };
    window.__bridge__ = {
      invoke(command, args) {
        rec.calls.push({ command, args });
        return answer(command);
      },
      listen(event, handler) {
        rec.listens.push(event);
        const entry = { event, handler };
        rec.handlers.push(entry);
        return Promise.resolve(() => rec.handlers.splice(rec.handlers.indexOf(entry), 1));
      },
      window: { minimize: windowOp('minimize'), close: windowOp('close') },
    };
  }
  Object.defineProperty(window, '__test__', { value: rec });
  rec.globalsBeforePage = Object.getOwnPropertyNames(window);
}

// Loads the page afresh and hands it to `body` with some shortcuts. After the
// body it fails on any console error, uncaught error or policy violation.
// A scale other than 1 gets a context of its own.
export async function withPage(suite, options, body) {
  const {
    bridge = {},
    scale = 1,
    colorScheme = 'light',
    reducedMotion = 'no-preference',
  } = options;
  const answers = bridge && {
    setup_info: { resolve: INFO },
    'window.minimize': { resolve: null },
    'window.close': { resolve: null },
    ...bridge,
  };
  const own = scale !== 1 ? await newContext(suite, scale) : null;
  try {
    const problems = own ? [] : suite.problems;
    const page = own ? await newPage(own, problems) : suite.page;
    problems.length = 0;
    await page.emulateMedia({ colorScheme, reducedMotion });
    // Park the pointer where it hovers nothing interactive.
    await page.mouse.move(300, 250);
    const address = `${suite.url}?run=${++suite.runs}#${encodeURIComponent(JSON.stringify({ bridge: answers }))}`;
    const response = await page.goto(address);
    // The stand-in answers from resolved promises, so one task after load the
    // boot sequence has run as far as its answers let it.
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));

    await body(new Kit(page, response, problems));

    problems.push(...(await page.evaluate(() => __test__.problems)));
    assert.deepEqual(problems, [], 'the page ran into errors');
  } finally {
    await own?.close();
  }
}

class Kit {
  constructor(page, response, problems) {
    this.page = page;
    this.response = response;
    this.problems = problems;
  }

  // What the page has run into so far (and forget it): errors on the console
  // and policy violations reported to the document.
  async takeProblems() {
    const inPage = await this.page.evaluate(() => __test__.problems.splice(0));
    return [...this.problems.splice(0), ...inPage];
  }

  state() {
    return this.page.$eval('.card', (c) => c.dataset.state);
  }

  text(id) {
    return this.page.$eval(`#${id}`, (e) => e.textContent);
  }

  progress() {
    return this.page.$eval('.card', (c) => c.style.getPropertyValue('--progress'));
  }

  marks() {
    return this.page.$$eval('.steps li', (items) => ({
      done: items.filter((li) => li.classList.contains('is-done')).map((li) => li.dataset.step),
      active: items.filter((li) => li.classList.contains('is-active')).map((li) => li.dataset.step),
    }));
  }

  calls() {
    return this.page.evaluate(() => __test__.calls);
  }

  windowOps() {
    return this.page.evaluate(() => __test__.windowOps);
  }

  settle(command, outcome, value) {
    return this.page.evaluate(([c, o, v]) => __test__.settle(c, o, v), [command, outcome, value]);
  }

  emit(payload) {
    return this.page.evaluate((p) => __test__.emit('setup://phase', p), payload);
  }

  click(id) {
    return this.page.click(`#${id}`);
  }

  // Panels and footer buttons as the user sees them, in document order.
  shown() {
    return this.page.evaluate(() => ({
      panels: [...document.querySelectorAll('.panel')]
        .filter((p) => p.checkVisibility())
        .map((p) => [...p.classList].find((c) => c.startsWith('panel--'))),
      buttons: [...document.querySelectorAll('.foot__btns button')]
        .filter((b) => b.checkVisibility())
        .map((b) => b.textContent),
    }));
  }

  // From welcome to the done panel, through a successful install.
  async reachDone() {
    await this.click('install');
    await this.settle('install', 'resolve', null);
    await this.page.waitForFunction(() => document.querySelector('.card').dataset.state === 'done');
  }
}
