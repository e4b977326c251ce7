#!/usr/bin/env node
// Draws the product artwork: ui/logo.png (256 px, shown by the installer page)
// and icons/icon.ico (16 to 256 px, the executable's main icon, whose 256 px
// image is logo.png itself).
//
//   node tools/draw-artwork.mjs [root]
//
// writes both files under root (default: this repository). The picture is a
// white letter K on an accent-violet rounded square with transparent corners.
// Every size is rasterised from the same shapes rather than scaled down, so
// small icons stay sharp. Only Node's own modules are used; for the same Node
// build the output is the same bytes on every run.

import { deflateSync } from 'node:zlib';
import { mkdirSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const ICON_SIZES = [16, 24, 32, 48, 64, 256];
const LOGO_SIZE = 256;

const VIOLET = [0x7c, 0x3a, 0xed];
const WHITE = [0xff, 0xff, 0xff];

// Shapes in unit coordinates (0..1 across the picture, y downwards).
const CORNER = 0.22; // matches the page's 12 px rounding of the 56 px logo
const TOP = 0.235;
const BOTTOM = 0.765;
const STEM = { x0: 0.25, x1: 0.38 };
const UPPER_ARM = { ax: 0.32, ay: 0.57, bx: 0.66, by: TOP, half: 0.068 };
const LOWER_ARM = { ax: 0.43, ay: 0.45, bx: 0.705, by: BOTTOM, half: 0.07 };

function insideRoundedSquare(x, y) {
  const cx = Math.min(Math.max(x, CORNER), 1 - CORNER);
  const cy = Math.min(Math.max(y, CORNER), 1 - CORNER);
  const dx = x - cx;
  const dy = y - cy;
  return x >= 0 && x <= 1 && y >= 0 && y <= 1 && dx * dx + dy * dy <= CORNER * CORNER;
}

// A stroke of the letter: a band around the line through a and b.
function nearLine(x, y, { ax, ay, bx, by, half }) {
  const vx = bx - ax;
  const vy = by - ay;
  const cross = (x - ax) * vy - (y - ay) * vx;
  return Math.abs(cross) <= half * Math.hypot(vx, vy);
}

// The arms are cut flat by the letter's top and bottom lines; where they run
// into the stem or into each other the overlap is hidden by the union.
function insideK(x, y) {
  if (y < TOP || y > BOTTOM) return false;
  if (x >= STEM.x0 && x <= STEM.x1) return true;
  if (x >= UPPER_ARM.ax && nearLine(x, y, UPPER_ARM)) return true;
  return y >= 0.42 && x >= STEM.x0 && nearLine(x, y, LOWER_ARM);
}

// Straight (not premultiplied) RGBA, rows top first. Each pixel is the
// average of a grid of samples; fully transparent pixels keep the violet so
// that any scaler that ignores alpha does not bleed a dark fringe.
function rasterise(size, samples = 16) {
  const rgba = Buffer.alloc(size * size * 4);
  const n = samples * samples;
  for (let py = 0; py < size; py++) {
    for (let px = 0; px < size; px++) {
      let square = 0;
      let letter = 0;
      for (let sy = 0; sy < samples; sy++) {
        const y = (py + (sy + 0.5) / samples) / size;
        for (let sx = 0; sx < samples; sx++) {
          const x = (px + (sx + 0.5) / samples) / size;
          if (!insideRoundedSquare(x, y)) continue;
          square++;
          if (insideK(x, y)) letter++;
        }
      }
      const mix = square ? letter / square : 0;
      const o = (py * size + px) * 4;
      for (let c = 0; c < 3; c++) {
        rgba[o + c] = Math.round(VIOLET[c] + (WHITE[c] - VIOLET[c]) * mix);
      }
      rgba[o + 3] = Math.round((255 * square) / n);
    }
  }
  return rgba;
}

const CRC_TABLE = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

// 8-bit RGBA, not interlaced. Every row uses the "Sub" filter: the flat
// colour areas then turn into runs of zeros, which deflate well.
export function encodePng(size, rgba) {
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(size, 0);
  ihdr.writeUInt32BE(size, 4);
  ihdr[8] = 8; // bit depth
  ihdr[9] = 6; // colour type: RGBA
  // compression, filter method and interlace all 0

  const stride = size * 4;
  const raw = Buffer.alloc(size * (stride + 1));
  for (let y = 0; y < size; y++) {
    const row = y * (stride + 1);
    raw[row] = 1;
    for (let i = 0; i < stride; i++) {
      const left = i >= 4 ? rgba[y * stride + i - 4] : 0;
      raw[row + 1 + i] = (rgba[y * stride + i] - left) & 0xff;
    }
  }

  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', ihdr),
    chunk('IDAT', deflateSync(raw, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

// ICO with PNG-compressed images: a 6-byte header, one 16-byte directory
// entry per image, then the PNG files one after another.
function encodeIco(images) {
  const header = Buffer.alloc(6);
  header.writeUInt16LE(0, 0);
  header.writeUInt16LE(1, 2); // type: icon
  header.writeUInt16LE(images.length, 4);

  let offset = header.length + 16 * images.length;
  const entries = images.map(({ size, png }) => {
    const e = Buffer.alloc(16);
    e[0] = size >= 256 ? 0 : size; // 0 stands for 256
    e[1] = size >= 256 ? 0 : size;
    e[2] = 0; // no palette
    e[3] = 0;
    e.writeUInt16LE(1, 4); // planes
    e.writeUInt16LE(32, 6); // bits per pixel
    e.writeUInt32LE(png.length, 8);
    e.writeUInt32LE(offset, 12);
    offset += png.length;
    return e;
  });
  return Buffer.concat([header, ...entries, ...images.map((i) => i.png)]);
}

export function drawArtwork() {
  const images = ICON_SIZES.map((size) => ({ size, png: encodePng(size, rasterise(size)) }));
  const logo = images.find((i) => i.size === LOGO_SIZE).png;
  return { logo, ico: encodeIco(images) };
}

function main() {
  const here = dirname(fileURLToPath(import.meta.url));
  const root = resolve(process.argv[2] ?? join(here, '..'));
  const { logo, ico } = drawArtwork();
  mkdirSync(join(root, 'ui'), { recursive: true });
  mkdirSync(join(root, 'icons'), { recursive: true });
  writeFileSync(join(root, 'ui', 'logo.png'), logo);
  writeFileSync(join(root, 'icons', 'icon.ico'), ico);
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) main();
