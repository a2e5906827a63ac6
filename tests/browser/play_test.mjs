// play_test.mjs: plays the browser game in Chromium as a person would, on a phone and on a desktop.
// Needs HEXALUME_URL (the served game) and CHROMIUM (the browser); scripts/test-browser.sh sets both.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { chromium } from 'playwright-core';
import { GamePage, findEmptyCell, near, repoRoot, sceneColours, openGamePage } from './game_page.mjs';

const url = process.env.HEXALUME_URL || 'http://127.0.0.1:8080/';
const shots = process.env.HEXALUME_SCREENSHOTS || path.join(repoRoot, 'build/web/screenshots');
const colours = sceneColours();
fs.mkdirSync(shots, { recursive: true });

let browser;  // each launch gets a new, empty profile from playwright

function launch(extraArgs = []) {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                ...extraArgs];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: process.env.CHROMIUM || 'chromium', args });
}

before(async () => {
  browser = await launch();
});

after(async () => {
  await browser?.close();
});

const newGamePage = (options, touch) => openGamePage(browser, options, touch);

// Share of sample points in the middle of the screen that show one of the cube's tile colours.
function cubeCoverage(shot) {
  const tiles = Object.entries(colours.materials).filter(([k]) => /^(Face|Hint)\d$/.test(k)).map(([, v]) => v);
  let hits = 0, all = 0;
  for (let y = shot.height * 0.25; y < shot.height * 0.75; y += 8) {
    for (let x = shot.width * 0.2; x < shot.width * 0.8; x += 8) {
      ++all;
      if (tiles.some((c) => near(shot.at(x, y), c, 4))) ++hits;
    }
  }
  return hits / all;
}

async function checkMainMenu(game, file, { continueShown }) {
  await game.waitFor('NewGameButton');
  const shot = await game.screenshot(file);
  const button = await game.rect('NewGameButton');
  // Beside the label, inside the rounded button.
  assert.ok(near(shot.at(button.x + 14, button.cy), colours.images['MenuCanvas/MainMenuPanel/NewGameButton']),
            `New Game button colour at ${file}: ${shot.at(button.x + 14, button.cy)}`);
  const box = await game.rect('Box');
  assert.ok(near(shot.at(box.x + box.w * 0.04, box.cy), colours.images['MenuCanvas/MainMenuPanel/Box']),
            `menu panel colour at ${file}: ${shot.at(box.x + box.w * 0.04, box.cy)}`);
  assert.equal(Boolean(await game.rect('ContinuePuzzle')), continueShown, 'the Continue button');
  return shot;
}

// From the main menu to a puzzle on the cube, as on a first visit (the instructions follow the launch).
async function startNewGame(game, label) {
  await game.tap('NewGameButton');
  await game.waitFor('StartPuzzleButton');
  await game.waitForPuzzles();
  const start = await game.rect('StartPuzzleButton');
  const t0 = Date.now();
  await game.press(start.cx, start.cy);
  await game.waitFor('InstructionsCloseButton');
  // The launch reads and parses the whole puzzle library.
  console.log(`${label}: tap on Start to the puzzle on the screen ${Date.now() - t0} ms (polled every 50 ms)`);
  await game.tap('InstructionsCloseButton');
  await game.waitForText('TitleText', (t) => /complete/.test(t));
}

// Taps an empty cell, checks that it lights up as selected, enters a digit and checks that the digit is
// drawn and the title changes. Returns the new title.
// The automatic turn that brings a puzzle to its start orientation runs in game time, which a busy
// machine stretches: the cube is looked at once two pictures in a row show it alike.
async function stillCube(game, file) {
  let last = null;
  for (let attempt = 0; attempt < 25; ++attempt) {
    const shot = await game.screenshot(file);
    const samples = [];
    for (let y = shot.height * 0.2; y < shot.height * 0.8; y += 7) {
      for (let x = shot.width * 0.2; x < shot.width * 0.8; x += 7) samples.push(shot.at(x, y).join());
    }
    const key = samples.join(';');
    if (key === last) return shot;
    last = key;
    await game.page.waitForTimeout(100);
  }
  throw new Error(`the cube did not come to rest (${file})`);
}

async function enterDigit(game, file, typeDigit) {
  const before = await stillCube(game, file);
  assert.ok(cubeCoverage(before) > 0.2, `the cube is drawn (${file})`);
  const cell = findEmptyCell(before);
  assert.ok(cell, `an empty cell is in view (${file})`);
  await game.tapAt(cell.x, cell.y);
  const selected = await game.screenshot(file);
  assert.ok(near(selected.at(cell.x, cell.y), colours.materials.Selected),
            `the tapped cell shows the selection colour: ${selected.at(cell.x, cell.y)}`);
  // The digit is looked for in the selected cell as drawn: the face-coloured spot that was tapped can be
  // only part of its cell (a picture taken while the cube still settled).
  const isSelected = (x, y) => near(selected.at(x, y), colours.materials.Selected);
  let left = cell.x, right = cell.x, top = cell.y, bottom = cell.y;
  while (left > cell.x - 80 && isSelected(left - 1, cell.y)) --left;
  while (right < cell.x + 80 && isSelected(right + 1, cell.y)) ++right;
  const middleX = (left + right) / 2;
  while (top > cell.y - 80 && isSelected(middleX, top - 1)) --top;
  while (bottom < cell.y + 80 && isSelected(middleX, bottom + 1)) ++bottom;
  Object.assign(cell, { x: middleX, y: (top + bottom) / 2, w: right - left, h: bottom - top });
  const title = await game.text('TitleText');
  await typeDigit();
  const changed = await game.waitForText('TitleText', (t) => t !== title);
  // The title changes in the frame that takes the digit; a busy machine may show the drawing of that
  // frame a little later, so the picture is looked at again for a few seconds.
  let digitPixels = 0;
  for (let attempt = 0; attempt < 20 && digitPixels <= 3; ++attempt) {
    const entered = await game.screenshot(file);
    digitPixels = 0;
    for (let dy = -cell.h / 3; dy <= cell.h / 3; dy += 1) {
      for (let dx = -cell.w / 3; dx <= cell.w / 3; dx += 1) {
        if (near(entered.at(cell.x + dx, cell.y + dy), colours.materials.TextNormal, 40)) ++digitPixels;
      }
    }
  }
  assert.ok(digitPixels > 3, `the entered digit is drawn in the cell (${digitPixels} pixels)`);
  return changed;
}

async function continueGame(game, expectedTitle) {
  await game.tap('ContinuePuzzle');
  const title = await game.waitForText('TitleText', (t) => /complete/.test(t));
  assert.equal(title, expectedTitle, 'the continued game is the one left');
}

test('phone, portrait, touch: new game, a digit, reload, continue', async () => {
  const { context, game, problems } = await newGamePage(
    { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true }, true);
  const cold = await game.open(url);
  console.log(`phone: page load to main menu ${cold.toFixed(0)} ms (first visit)`);
  await checkMainMenu(game, path.join(shots, 'phone-menu.png'), { continueShown: false });
  const wakeLockHeld = () => game.page.evaluate(() => Boolean(Module.hexalumeWakeLock && Module.hexalumeWakeLock.lock));
  assert.equal(await wakeLockHeld(), false, 'the screen may sleep on the main menu');
  await startNewGame(game, 'phone');
  // A game keeps the screen on.
  await game.page.waitForFunction(() => Module.hexalumeWakeLock && Module.hexalumeWakeLock.lock, null, { timeout: 5000 });
  const title = await enterDigit(game, path.join(shots, 'phone-game.png'), () => game.tap('NumberButton5'));

  // Reloading hides the page (the game saves) and starts it afresh.
  const warm = await game.open();
  console.log(`phone: page load to main menu ${warm.toFixed(0)} ms (reload)`);
  await checkMainMenu(game, path.join(shots, 'phone-menu-again.png'), { continueShown: true });
  await continueGame(game, title);
  await game.screenshot(path.join(shots, 'phone-continued.png'));
  assert.deepEqual(problems, []);
  await context.close();
});

async function savedInIndexedDb(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/userdata');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) {
        db.close();
        resolve(null);
        return;
      }
      const get = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get('/userdata/puzzledata.json');
      get.onerror = () => reject(get.error);
      get.onsuccess = () => {
        db.close();
        resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
      };
    };
  }));
}

test('desktop, landscape, mouse and keys: save and exit, reload, continue, offline', async () => {
  const { context, game, problems } = await newGamePage({ viewport: { width: 1280, height: 800 } }, false);
  const page = game.page;
  const cold = await game.open(url);
  console.log(`desktop: page load to main menu ${cold.toFixed(0)} ms (first visit)`);
  await checkMainMenu(game, path.join(shots, 'desktop-menu.png'), { continueShown: false });

  // The page can be added to a home screen: its manifest reads cleanly and the browser finds nothing
  // missing (but that the test's profile is a private one).
  const cdp = await context.newCDPSession(page);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, [], 'the manifest reads cleanly');
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito'), []);
  await startNewGame(game, 'desktop');
  const title = await enterDigit(game, path.join(shots, 'desktop-game.png'), () => page.keyboard.press('5'));

  // The arrow keys turn the cube.
  const still = await game.screenshot(path.join(shots, 'desktop-game.png'));
  await page.keyboard.down('ArrowLeft');
  await page.waitForTimeout(600);
  await page.keyboard.up('ArrowLeft');
  const turned = await game.screenshot(path.join(shots, 'desktop-turned.png'));
  let differing = 0, samples = 0;
  for (let y = still.height * 0.2; y < still.height * 0.8; y += 10) {
    for (let x = still.width * 0.3; x < still.width * 0.7; x += 10) {
      ++samples;
      if (!near(still.at(x, y), turned.at(x, y), 8)) ++differing;
    }
  }
  assert.ok(differing / samples > 0.1, `the cube turned (${differing} of ${samples} points changed)`);

  // Switching away pauses the game, which saves; the save reaches IndexedDB while the page lives on, and
  // the closing-page copy is dropped once it has.
  const readSave = () => page.evaluate(() => FS.readFile('/userdata/puzzledata.json', { encoding: 'utf8' }));
  const stays = async (what, value) => {
    let now = await what();
    for (let i = 0; i < 100 && now !== value; ++i) {
      await page.waitForTimeout(50);
      now = await what();
    }
    return now;
  };
  const journal = () => page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('hexalume-journal')).length);
  await game.setHidden(true);
  const savedOnPause = await readSave();
  assert.match(savedOnPause, /"puzzleString"/, 'the game saved as the page was hidden');
  assert.equal(await stays(() => savedInIndexedDb(page), savedOnPause), savedOnPause, 'the pause save is in IndexedDB');
  assert.equal(await stays(journal, 0), 0, 'the closing-page copy is gone once IndexedDB has the save');
  const paused = await game.loopCounts();
  await game.setHidden(false);
  await page.waitForTimeout(300);
  assert.ok((await game.loopCounts()).iterations > paused.iterations, 'the game runs again once shown');
  assert.equal(await game.text('TitleText'), title, 'the game goes on where it was');

  // Save and Exit writes the saved game; the write reaches IndexedDB, not just the page's memory.
  await game.tap('MenuButton');
  await game.waitFor('SaveAndExitButton');
  await game.tap('SaveAndExitButton');
  await game.waitFor('NewGameButton');
  const inMemory = await readSave();
  assert.equal(await stays(() => savedInIndexedDb(page), inMemory), inMemory, 'the saved game is in IndexedDB');

  // Without the page's closing copy, the reload finds the game in IndexedDB alone.
  // (The game keeps that copy as the page is hidden; this listener runs after the game's.)
  await page.evaluate(() => document.addEventListener('visibilitychange', () => localStorage.clear()));
  const warm = await game.open();
  console.log(`desktop: page load to main menu ${warm.toFixed(0)} ms (reload)`);
  await checkMainMenu(game, path.join(shots, 'desktop-menu-again.png'), { continueShown: true });
  await continueGame(game, title);

  // Offline: once the worker holds every file (every part of the puzzle library too, stored together), the game loads without a network.
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    for (;;) {
      for (const name of await caches.keys()) {
        if (await (await caches.open(name)).match('tarnwickpuzzles-99.hxlp')) return;
      }
      await new Promise((r) => setTimeout(r, 100));
    }
  });
  await context.setOffline(true);
  const offline = await game.open();
  console.log(`desktop: page load to main menu ${offline.toFixed(0)} ms (offline, from the worker's cache)`);
  await checkMainMenu(game, path.join(shots, 'desktop-offline-menu.png'), { continueShown: true });
  await page.waitForFunction(() => window.hexalumePage.libraryState === 'ready', null, { timeout: 30000 });
  await continueGame(game, title);
  const shot = await game.screenshot(path.join(shots, 'desktop-offline-game.png'));
  assert.ok(cubeCoverage(shot) > 0.2, 'the cube is drawn while offline');
  assert.deepEqual(problems, []);
  await context.close();
});

// The insets a notched phone reports through CSS env(safe-area-inset-*), stood in for by the probe's padding.
async function layoutWithInsets(insets) {
  const { context, game } = await newGamePage(
    { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true }, true);
  if (insets) {
    await context.addInitScript((css) => {
      document.addEventListener('DOMContentLoaded', () => {
        const style = document.createElement('style');
        style.textContent = css;
        document.head.appendChild(style);
      });
    }, `#safe-area-probe { padding: ${insets.top}px 0 ${insets.bottom}px 0 !important; }`);
  }
  await game.open(url);
  await game.waitFor('NewGameButton');
  await game.page.waitForTimeout(300);
  const layout = { title: await game.rect('TitleText'), digit: await game.rect('NumberButton6') };
  return { context, game, layout };
}

test('phone with a notch: the title and buttons stay inside the safe area; quitting ends the page', async () => {
  const plain = await layoutWithInsets(null);
  await plain.context.close();
  const insets = { top: 47, bottom: 34 };
  const notched = await layoutWithInsets(insets);
  const { game, layout } = notched;
  await game.screenshot(path.join(shots, 'phone-notch-menu.png'));
  assert.ok(Math.abs(layout.title.y - plain.layout.title.y - insets.top) < 1,
            `the title moves down by the top inset: ${plain.layout.title.y} -> ${layout.title.y}`);
  const bottom = (r) => r.y + r.h;
  assert.ok(Math.abs(bottom(plain.layout.digit) - bottom(layout.digit) - insets.bottom) < 1,
            `the buttons move up by the bottom inset: ${bottom(plain.layout.digit)} -> ${bottom(layout.digit)}`);

  // Quit: a page cannot close its tab, so it says so and offers another game.
  await game.tap('QuitGameButton');
  await game.page.waitForSelector('#ended:not([hidden])', { timeout: 5000 });
  const { iterations } = await game.loopCounts();
  await game.page.waitForTimeout(300);
  assert.equal((await game.loopCounts()).iterations, iterations, 'the game has stopped');
  await game.screenshot(path.join(shots, 'phone-quit.png'));
  await game.page.click('#again');
  await game.page.waitForFunction(() => window.hexalumePage && window.hexalumePage.firstFrameMs, null, { timeout: 30000 });
  await game.waitFor('NewGameButton');
  await notched.context.close();
});

test('loop rate: iterations and drawn frames per second, at start and at rest; a resize at rest; a lost context', async () => {
  const { context, game } = await newGamePage({ viewport: { width: 1280, height: 800 } }, false);
  await game.open(url);
  const rate = async (label) => {
    const a = await game.loopCounts();
    const t0 = Date.now();
    await game.page.waitForTimeout(2000);
    const b = await game.loopCounts();
    const s = (Date.now() - t0) / 1000;
    console.log(`${label}: ${((b.iterations - a.iterations) / s).toFixed(1)} iterations/s, ` +
                `${((b.drawn - a.drawn) / s).toFixed(1)} frames drawn/s`);
  };
  await rate('loop rate in the first seconds (full-rate window)');
  await game.page.waitForTimeout(9000);
  await rate('loop rate on the main menu at rest');

  // A resize clears the canvas; the game draws again at once, even at rest.
  await game.page.setViewportSize({ width: 900, height: 700 });
  await game.page.waitForTimeout(100);
  await checkMainMenu(game, path.join(shots, 'desktop-resized-menu.png'), { continueShown: false });

  // A lost WebGL context (phones drop it for pages long in the background) comes back drawn.
  await game.page.evaluate(() => {
    window.hexalumeLoseContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.hexalumeLoseContext.loseContext();
  });
  await game.page.waitForTimeout(200);
  await game.page.evaluate(() => window.hexalumeLoseContext.restoreContext());
  await game.page.waitForTimeout(500);
  await checkMainMenu(game, path.join(shots, 'desktop-restored-menu.png'), { continueShown: false });
  await context.close();
});

test('a browser without WebGL 2 gets a plain message instead of a blank page', async () => {
  const plain = await launch(['--disable-webgl2']);
  try {
    const page = await plain.newPage();
    await page.goto(url);
    await page.waitForSelector('#failure:not([hidden])', { timeout: 10000 });
    assert.match(await page.textContent('#message'), /WebGL 2/);
    assert.equal(await page.isVisible('#loading'), false, 'the loading indicator is gone');
  } finally {
    await plain.close();
  }
});
