// still_cube_test.mjs: the play timer ticking over a still cube, on a phone and on a desktop: each second
// changes only the timer's pixels, is composed over the kept cube without drawing it again, and after a
// turn, a zoom, a theme change, a resize or a lost WebGL context the cube on the screen is the new one.
// Keeps the screenshots of every pair of seconds. Needs HEXALUME_URL and CHROMIUM (scripts/test-browser.sh).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { PNG } from 'pngjs';
import { after, before, test } from 'node:test';
import { launchChromium, openGamePage, repoRoot } from './game_page.mjs';

const url = process.env.HEXALUME_URL || 'http://127.0.0.1:8080/';
const shots = process.env.HEXALUME_SCREENSHOTS || path.join(repoRoot, 'build/web/screenshots');
fs.mkdirSync(shots, { recursive: true });

let browser;

before(async () => {
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
});

// "iterations drawn refreshes timers recomposed": the loop's drawings and those composed over the kept cube.
async function drawings(game) {
  const answer = await game.page.evaluate(() => Module.ccall('hexalume_loop_counts', 'string', [], []));
  const [, drawn, , , recomposed] = answer.split(' ').map(Number);
  return { drawn, recomposed };
}

// The page's pixels at device resolution.
async function picture(game, file) {
  const buffer = await game.page.screenshot({ path: file });
  return PNG.sync.read(buffer);
}

// Device pixels that differ, inside and outside a rectangle given in CSS pixels (grown by a margin).
function differing(a, b, rect, dpr) {
  assert.equal(a.width, b.width);
  const margin = 2;
  const x0 = (rect.x - margin) * dpr, x1 = (rect.x + rect.w + margin) * dpr;
  const y0 = (rect.y - margin) * dpr, y1 = (rect.y + rect.h + margin) * dpr;
  let inside = 0, outside = 0;
  for (let y = 0; y < a.height; ++y) {
    for (let x = 0; x < a.width; ++x) {
      const i = (y * a.width + x) * 4;
      if (a.data[i] === b.data[i] && a.data[i + 1] === b.data[i + 1] && a.data[i + 2] === b.data[i + 2]) continue;
      if (x >= x0 && x < x1 && y >= y0 && y < y1) ++inside; else ++outside;
    }
  }
  return { inside, outside };
}

// Share of sampled points in the middle of the screen that differ between two pictures (the cube moved).
function cubeChanged(a, b) {
  let changed = 0, samples = 0;
  for (let y = Math.floor(a.height * 0.3); y < a.height * 0.7; y += 9) {
    for (let x = Math.floor(a.width * 0.25); x < a.width * 0.75; x += 9) {
      const i = (y * a.width + x) * 4;
      ++samples;
      if (Math.abs(a.data[i] - b.data[i]) + Math.abs(a.data[i + 1] - b.data[i + 1]) + Math.abs(a.data[i + 2] - b.data[i + 2]) > 24) ++changed;
    }
  }
  return changed / samples;
}

// Waits for the timer's next second and for its drawing (at rest the loop draws every tenth iteration).
async function nextSecond(game) {
  const was = await game.text('TimerText');
  await game.waitForText('TimerText', (t) => t !== was, 3000);
  const { drawn } = await drawings(game);
  for (let i = 0; i < 40 && (await drawings(game)).drawn === drawn; ++i) await game.page.waitForTimeout(25);
  await game.page.waitForTimeout(50);  // on the screen
}

// Past the last input's full-rate window, two seconds of the timer in a row: only the timer's pixels
// change, and neither second draws the cube again. The second picture.
async function tickingOverStillCube(game, label) {
  await game.page.waitForTimeout(3500);
  await nextSecond(game);
  const first = await picture(game, path.join(shots, `still-${label}-a.png`));
  const counts = await drawings(game);
  await nextSecond(game);
  const second = await picture(game, path.join(shots, `still-${label}-b.png`));
  const later = await drawings(game);
  const timer = await game.rect('TimerText');
  const d = differing(first, second, timer, game.dpr);
  assert.ok(d.inside > 0, `${label}: the timer's second changed its digits`);
  assert.equal(d.outside, 0, `${label}: ${d.outside} pixels outside the timer changed between two seconds`);
  assert.ok(later.drawn > counts.drawn, `${label}: the second was drawn`);
  assert.equal(later.drawn - counts.drawn, later.recomposed - counts.recomposed,
               `${label}: every drawing of the still cube composed the timer over the kept picture`);
  return second;
}

async function startPuzzle(game) {
  await game.tap('NewGameButton');
  await game.waitFor('StartPuzzleButton');
  await game.tap('StartPuzzleButton');
  await game.waitFor('InstructionsCloseButton', 15000);
  await game.tap('InstructionsCloseButton');
  await game.waitForText('TitleText', (t) => /complete/.test(t));
}

async function changeTheme(game) {
  await game.tap('MenuButton');
  await game.waitFor('SettingsMenuButton');
  await game.tap('SettingsMenuButton');
  await game.waitFor('ThemeButton');
  await game.tap('ThemeButton');
  await game.tap('SettingsCloseButton');
  await game.waitFor('InGameMenuCloseButton');
  await game.tap('InGameMenuCloseButton');
}

async function loseAndRestoreContext(game) {
  await game.page.evaluate(() => {
    window.hexalumeLoseContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.hexalumeLoseContext.loseContext();
  });
  await game.page.waitForTimeout(300);
  await game.page.evaluate(() => window.hexalumeLoseContext.restoreContext());
}

for (const device of ['phone', 'desktop']) {
  test(`${device}: the timer ticks over the still cube, which is drawn again only when it changed`, async () => {
    const phone = device === 'phone';
    const { context, page, game, problems } = await openGamePage(
      browser,
      phone ? { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true }
            : { viewport: { width: 1280, height: 800 } },
      phone);
    await game.open(url);
    await startPuzzle(game);
    let shown = await tickingOverStillCube(game, `${device}-puzzle`);

    // A turn: by a drag on the phone, by the arrow key on the desktop.
    if (phone) {
      const session = await context.newCDPSession(page);
      const touch = (type, x) => session.send('Input.dispatchTouchEvent',
        { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y: 422 }] });
      await touch('touchStart', 120);
      for (let x = 130; x <= 260; x += 10) await touch('touchMove', x);
      await touch('touchEnd', 260);
    } else {
      await page.keyboard.down('ArrowLeft');
      await page.waitForTimeout(500);
      await page.keyboard.up('ArrowLeft');
    }
    let next = await tickingOverStillCube(game, `${device}-turned`);
    assert.ok(cubeChanged(shown, next) > 0.05, 'the turned cube is on the screen');
    shown = next;

    if (!phone) {
      await page.keyboard.press('+');
      next = await tickingOverStillCube(game, `${device}-zoomed`);
      assert.ok(cubeChanged(shown, next) > 0.05, 'the zoomed cube is on the screen');
      shown = next;
    }

    await changeTheme(game);
    next = await tickingOverStillCube(game, `${device}-theme`);
    assert.ok(cubeChanged(shown, next) > 0.05, 'the cube in the new theme is on the screen');
    shown = next;

    // A lost context comes back with the same cube, drawn anew (its glyphs made again, in another order).
    await loseAndRestoreContext(game);
    next = await tickingOverStillCube(game, `${device}-restored`);
    assert.ok(cubeChanged(shown, next) < 0.01, 'the restored picture is the one before the loss');

    if (!phone) {
      await page.setViewportSize({ width: 1000, height: 760 });
      await tickingOverStillCube(game, `${device}-resized`);
    }
    assert.deepEqual(problems, []);
    await context.close();
  });
}
