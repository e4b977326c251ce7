// Pictures of the four states for people to look at, at 100 % and 150 %
// display scale, in build/page-screenshots/ (not committed).

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { REPO, useBrowser, withPage } from './harness.mjs';
import { readHeader } from './png.mjs';

const suite = useBrowser();
const OUT = join(REPO, 'build', 'page-screenshots');

const STATES = {
  welcome: async () => {},
  working: async (kit) => {
    await kit.click('install');
    await kit.emit({ phase: 'install' });
  },
  done: (kit) => kit.reachDone(),
  error: async (kit) => {
    await kit.click('install');
    await kit.settle('install', 'reject', 'O instalador do KELMO terminou com o código 1603.');
    await kit.page.waitForFunction(() => document.querySelector('.card').dataset.state === 'error');
  },
};

const SCALES = [
  { scale: 1, suffix: '', size: [600, 420] },
  { scale: 1.5, suffix: '@1.5x', size: [900, 630] },
];

for (const { scale, suffix, size } of SCALES) {
  test(`the four states at scale ${scale} measure ${size.join(' x ')}`, async () => {
    mkdirSync(OUT, { recursive: true });
    const info = { version: '1.0.0', installedVersion: '0.9.4', installDir: 'C:\\Users\\joão\\AppData\\Local\\KELMO', payloadOk: true };
    for (const [state, reach] of Object.entries(STATES)) {
      // Reduced motion, so the bar is at rest when the picture is taken.
      await withPage(suite, { scale, reducedMotion: 'reduce', bridge: { setup_info: { resolve: info } } }, async (kit) => {
        await reach(kit);
        assert.equal(await kit.state(), state);
        const png = await kit.page.screenshot();
        const { width, height } = readHeader(png);
        assert.deepEqual([width, height], size);
        writeFileSync(join(OUT, `${state}${suffix}.png`), png);
      });
    }
  });
}
