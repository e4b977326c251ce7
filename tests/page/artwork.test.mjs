// The committed artwork: the executable's icon and the page's logo, and that
// both are what tools/draw-artwork.mjs draws.

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { REPO } from './harness.mjs';
import { PNG_SIGNATURE, decode, readHeader } from './png.mjs';

const ICON_SIZES = [16, 24, 32, 48, 64, 256];

function readIco(ico) {
  assert.deepEqual([ico.readUInt16LE(0), ico.readUInt16LE(2)], [0, 1], 'ICO header (reserved, type)');
  const count = ico.readUInt16LE(4);
  return Array.from({ length: count }, (_, i) => {
    const e = 6 + 16 * i;
    const size = ico.readUInt32LE(e + 8);
    const offset = ico.readUInt32LE(e + 12);
    assert.ok(offset >= 6 + 16 * count && offset + size <= ico.length, `image ${i} lies inside the file`);
    return {
      width: ico[e],
      height: ico[e + 1],
      colours: ico[e + 2],
      reserved: ico[e + 3],
      planes: ico.readUInt16LE(e + 4),
      bitCount: ico.readUInt16LE(e + 6),
      png: ico.subarray(offset, offset + size),
    };
  });
}

function drawInto(dir) {
  execFileSync(process.execPath, [join(REPO, 'tools', 'draw-artwork.mjs'), dir]);
  return {
    logo: readFileSync(join(dir, 'ui', 'logo.png')),
    ico: readFileSync(join(dir, 'icons', 'icon.ico')),
  };
}

describe('artwork', () => {
  const logo = readFileSync(join(REPO, 'ui', 'logo.png'));
  const ico = readFileSync(join(REPO, 'icons', 'icon.ico'));

  test('icon.ico holds six 32-bit PNG images, the largest being logo.png', () => {
    const images = readIco(ico);
    assert.deepEqual(
      images.map(({ png, ...entry }) => entry),
      ICON_SIZES.map((s) => ({ width: s % 256, height: s % 256, colours: 0, reserved: 0, planes: 1, bitCount: 32 })),
    );
    images.forEach((image, i) => {
      assert.ok(image.png.subarray(0, 8).equals(PNG_SIGNATURE), `image ${i} is a PNG`);
      assert.deepEqual(readHeader(image.png), {
        width: ICON_SIZES[i],
        height: ICON_SIZES[i],
        bitDepth: 8,
        colourType: 6,
        interlace: 0,
      });
    });
    assert.ok(images[5].png.equals(logo), 'the 256 image is byte for byte ui/logo.png');
  });

  test('logo.png is a rounded square with transparent corners', () => {
    const picture = decode(logo);
    assert.deepEqual([picture.width, picture.height, picture.bitDepth, picture.colourType, picture.interlace], [256, 256, 8, 6, 0]);
    for (const [x, y] of [[0, 0], [255, 0], [0, 255], [255, 255]]) {
      assert.equal(picture.pixel(x, y)[3], 0, `corner ${x},${y} is transparent`);
    }
    // Opaque along the middle of every edge: a rounded square, not a circle.
    for (const [x, y] of [[128, 0], [0, 128], [255, 128], [128, 255]]) {
      assert.equal(picture.pixel(x, y)[3], 255, `edge ${x},${y} is opaque`);
    }
    // Anti-aliased: the rounding leaves partly transparent pixels.
    const alphas = new Set();
    for (let p = 3; p < picture.rgba.length; p += 4) alphas.add(picture.rgba[p]);
    assert.ok(alphas.size > 8, 'the edge is anti-aliased');
  });

  test('the generator redraws the committed files, the same on every run', (t) => {
    const dirs = [0, 1].map(() => mkdtempSync(join(tmpdir(), 'kelmo-artwork-')));
    t.after(() => dirs.forEach((d) => rmSync(d, { recursive: true, force: true })));
    const [first, second] = dirs.map(drawInto);
    assert.ok(first.logo.equals(second.logo) && first.ico.equals(second.ico), 'two runs differ');
    // Compared as pixels: another zlib build may pack the same picture differently.
    const images = readIco(ico);
    readIco(first.ico).forEach((image, i) => {
      assert.ok(decode(image.png).rgba.equals(decode(images[i].png).rgba), `icon image ${ICON_SIZES[i]} is stale`);
    });
  });
});
