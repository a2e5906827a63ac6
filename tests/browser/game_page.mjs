// game_page.mjs: a player's view of the game page: where things are, what they say, what the screen shows.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { PNG } from 'pngjs';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repoRoot = path.resolve(here, '../..');

// The colours the scene data gives the things the test looks for, as 0..255 RGB.
// Headless Chromium as every browser test runs it: software WebGL, no background traffic.
export function launchChromium() {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: process.env.CHROMIUM || 'chromium', args });
}

// A page of its own browser context, collecting the page's errors for the test to check.
export async function openGamePage(browser, options, touch) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  page.on('console', (m) => {
    // A glyph missing from the page's cut fonts is drawn as '?': the font atlas says so in the log.
    if (m.type() === 'error' || /has no glyph for/.test(m.text())) problems.push(m.text());
  });
  return { context, page, game: new GamePage(page, { touch }), problems };
}

export function sceneColours() {
  const scene = JSON.parse(fs.readFileSync(path.join(repoRoot, 'resources/scene.json'), 'utf8'));
  const rgb = (c) => c.slice(0, 3).map((v) => Math.round(v * 255));
  const found = {};
  const visit = (node, parents) => {
    const name = [...parents, node.name].join('/');
    for (const c of node.components || []) {
      if (c.type === 'UIImage' && c.color) found[name] = rgb(c.color);
      if (c.type === 'Camera') found.background = rgb(c.background);
    }
    for (const child of node.children || []) visit(child, [...parents, node.name]);
  };
  for (const node of scene.nodes) visit(node, []);
  const materials = Object.fromEntries(Object.entries(scene.materials).map(([k, v]) => [k, rgb(v)]));
  return { images: found, materials, background: found.background };
}

export function near(a, b, tolerance = 12) {
  return a.every((v, i) => Math.abs(v - b[i]) <= tolerance);
}

// The middle of an empty cell of the face that looks at the player (face 0 at the start) in a screenshot:
// a spot of the face's own colour, wide enough to hold no digit, nearest the middle of the screen; null
// when none is in view. Its size comes with it, as w and h.
let faceColour = null;
export function findEmptyCell(shot) {
  faceColour ??= sceneColours().materials.Face0;
  const face = faceColour;
  const isFace = (x, y) => near(shot.at(x, y), face, 6);
  let best = null;
  for (let y = shot.height * 0.12; y < shot.height * 0.88; y += 3) {
    for (let x = shot.width * 0.08; x < shot.width * 0.92; x += 3) {
      if (!isFace(x, y)) continue;
      let left = x, right = x, top = y, bottom = y;
      while (left > x - 80 && isFace(left - 1, y)) --left;
      while (right < x + 80 && isFace(right + 1, y)) ++right;
      while (top > y - 80 && isFace(x, top - 1)) --top;
      while (bottom < y + 80 && isFace(x, bottom + 1)) ++bottom;
      const w = right - left, h = bottom - top;
      // A cell seen from the front is about as tall as it is wide; a flatter patch is part of a cell whose
      // rest has another colour (the highlighted row or box of the selection), too small to hold a digit.
      if (w < 12 || h < 12 || w > 2 * h || h > 2 * w) continue;
      const cx = (left + right) / 2, cy = (top + bottom) / 2;
      // An empty cell is of the face colour all round its middle; a digit would break that.
      let plain = true;
      for (let dy = -h / 4; dy <= h / 4 && plain; dy += 2) {
        for (let dx = -w / 4; dx <= w / 4 && plain; dx += 2) plain = isFace(cx + dx, cy + dy);
      }
      if (!plain) continue;
      const d = Math.hypot(cx - shot.width / 2, cy - shot.height / 2);
      if (!best || d < best.d) best = { x: cx, y: cy, w, h, d };
    }
  }
  return best;
}

export class GamePage {
  constructor(page, { touch }) {
    this.page = page;
    this.touch = touch;
    this.dpr = 1;
  }

  // Loads (or reloads) the page and waits for the first frame; the milliseconds since navigation began.
  async open(url) {
    if (url) {
      await this.page.goto(url);
    } else {
      await this.page.reload();
    }
    await this.page.waitForFunction(
      () => window.hexalumePage && (window.hexalumePage.firstFrameMs || !document.getElementById('failure').hidden),
      null, { timeout: 60000 });
    const failure = await this.page.evaluate(
      () => (document.getElementById('failure').hidden ? '' : document.getElementById('message').textContent));
    if (failure) throw new Error(`the page reports: ${failure}`);
    this.dpr = await this.page.evaluate(() => window.devicePixelRatio);
    return this.page.evaluate(() => window.hexalumePage.firstFrameMs);
  }

  // The on-screen rectangle (CSS pixels) of the active element named `name`, or null when none shows.
  async rect(name) {
    const answer = await this.page.evaluate(
      (n) => Module.ccall('hexalume_element_rect', 'string', ['string'], [n]), name);
    if (!answer) return null;
    const [x, y, w, h] = answer.split(' ').map(Number);
    return { x, y, w, h, cx: x + w / 2, cy: y + h / 2 };
  }

  text(name) {
    return this.page.evaluate((n) => Module.ccall('hexalume_element_text', 'string', ['string'], [n]), name);
  }

  // A finger tap or a mouse click at a point.
  async press(x, y) {
    if (this.touch) {
      await this.page.touchscreen.tap(x, y);
    } else {
      await this.page.mouse.click(x, y);
    }
  }

  // The same, then time for the game to answer and draw.
  async tapAt(x, y) {
    await this.press(x, y);
    await this.page.waitForTimeout(250);
  }

  async tap(name) {
    // A puzzle starts once the library's part of it is in: a test that holds the library back on purpose
    // sets `holdsLibrary`; the others wait for it, as a player on a slow line would see a notice instead.
    if (name === 'StartPuzzleButton' && !this.holdsLibrary) await this.waitForPuzzles();
    const r = await this.rect(name);
    if (!r) throw new Error(`nothing named ${name} is on the screen`);
    await this.tapAt(r.cx, r.cy);
  }

  // Waits until the page has the library's part of the first puzzle (or all of it).
  async waitForPuzzles() {
    await this.page.waitForFunction(
      () => ['playable', 'ready'].includes(window.hexalumePage.libraryState), null, { timeout: 60000 });
  }

  // Waits until the element shows (menus open after a frame or two).
  async waitFor(name, timeout = 20000) {
    const end = Date.now() + timeout;
    while (Date.now() < end) {
      if (await this.rect(name)) return;
      await this.page.waitForTimeout(50);
    }
    throw new Error(`${name} did not appear`);
  }

  async waitForText(name, predicate, timeout = 5000) {
    const end = Date.now() + timeout;
    let last = '';
    while (Date.now() < end) {
      last = await this.text(name);
      if (predicate(last)) return last;
      await this.page.waitForTimeout(50);
    }
    throw new Error(`${name} still says ${JSON.stringify(last)}`);
  }

  // Headless Chromium never hides a page, so the test stands in for the browser: it reports the page
  // hidden (or visible) the way a browser does when the player switches away, and raises the event.
  async setHidden(hidden) {
    await this.page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  }

  // Loop iterations and drawings so far, and the animation-frame and timer callbacks that woke the page;
  // with `name`, also what that element says, read in the same task so that no iteration comes between.
  async loopCounts(name) {
    const [answer, text] = await this.page.evaluate((n) => [
      Module.ccall('hexalume_loop_counts', 'string', [], []),
      n ? Module.ccall('hexalume_element_text', 'string', ['string'], [n]) : '',
    ], name);
    const [iterations, drawn, refreshes, timers] = answer.split(' ').map(Number);
    return { iterations, drawn, refreshes, timers, text };
  }

  // Saves a screenshot to `file` and returns it decoded, sampled in CSS pixels.
  async screenshot(file) {
    await this.page.waitForTimeout(150);  // the frame that answers the last input is on the screen
    const buffer = await this.page.screenshot({ path: file });
    const png = PNG.sync.read(buffer);  // RGBA whatever the file's colour type
    const dpr = this.dpr;
    const pixel = (x, y) => {
      const at = (Math.round(y) * png.width + Math.round(x)) * 4;
      return [png.data[at], png.data[at + 1], png.data[at + 2]];
    };
    return { file, at: (x, y) => pixel(x * dpr, y * dpr), width: png.width / dpr, height: png.height / dpr };
  }
}
