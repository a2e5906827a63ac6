// aids_test.mjs: the play aids in the browser game: undo kept across a page reload, conflicts shown, the
// three themes on a phone in portrait and on a desktop in landscape (screenshots of each).
// Needs HEXALUME_URL (the served game) and CHROMIUM (the browser), as scripts/test-browser.sh sets them.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { GamePage, findEmptyCell, near, repoRoot, sceneColours, launchChromium, openGamePage } from './game_page.mjs';

const url = process.env.HEXALUME_URL || 'http://127.0.0.1:8080/';
const shots = process.env.HEXALUME_SCREENSHOTS || path.join(repoRoot, 'build/web/screenshots');
const colours = sceneColours();
fs.mkdirSync(shots, { recursive: true });

let browser;

before(async () => {
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
});

const newGamePage = (options, touch) => openGamePage(browser, options, touch);

// Pixels of the error colours (strong red in every theme) in the square of half-size `r` around a point.
function redPixels(shot, x, y, r) {
  let n = 0;
  for (let dy = -r; dy <= r; dy += 1) {
    for (let dx = -r; dx <= r; dx += 1) {
      const [cr, cg, cb] = shot.at(x + dx, y + dy);
      if (cr > 150 && cg < 110 && cb < 110) ++n;
    }
  }
  return n;
}

async function openSettings(game, fromGame) {
  if (fromGame) {
    await game.tap('MenuButton');
    await game.waitFor('SettingsMenuButton');
    await game.tap('SettingsMenuButton');
  } else {
    await game.tap('SettingsButton');
  }
  await game.waitFor('ThemeButton');
}

async function closeSettings(game, fromGame) {
  await game.tap('SettingsCloseButton');
  if (fromGame) {
    await game.waitFor('InGameMenuCloseButton');
    await game.tap('InGameMenuCloseButton');
  }
  await game.page.waitForTimeout(200);
}

async function startNewGame(game) {
  await game.tap('NewGameButton');
  await game.waitFor('StartPuzzleButton');
  await game.tap('StartPuzzleButton');
  await game.waitFor('InstructionsCloseButton');
  await game.tap('InstructionsCloseButton');
  return game.waitForText('TitleText', (t) => /complete/.test(t));
}

// Enters 5 in an empty cell and 5 again in a neighbour of the same row or column: a clash. Returns the
// first cell and the titles before, after the first digit and after the second.
async function makeConflict(game, enter, label) {
  const start = await game.text('TitleText');
  const shot = await game.screenshot(path.join(shots, `aids-${label}-before.png`));
  const cell = findEmptyCell(shot);
  assert.ok(cell, 'an empty cell is in view');
  await game.tapAt(cell.x, cell.y);
  await enter();
  const first = await game.waitForText('TitleText', (t) => t !== start);
  // A neighbour across one grid line; a given there takes no digit, so the next one is tried.
  const step = Math.max(cell.w, cell.h) * 1.12;
  for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1], [2, 0], [-2, 0], [0, 2], [0, -2]]) {
    // Far enough apart in time not to count as a double tap, which would turn the cube.
    await game.page.waitForTimeout(600);
    await game.tapAt(cell.x + dx * step, cell.y + dy * step);
    await enter();
    await game.page.waitForTimeout(150);
    const now = await game.text('TitleText');
    if (now !== first) return { cell, start, first, second: now };
  }
  assert.fail('no open neighbour took the second digit');
  return null;
}

async function cycleThemesWithScreenshots(game, cell, label) {
  const shotsTaken = [];
  for (const theme of ['light', 'dark', 'contrast']) {
    if (theme !== 'light') {
      await openSettings(game, true);
      await game.tap('ThemeButton');
      await closeSettings(game, true);
    }
    const file = path.join(shots, `aids-${label}-${theme}.png`);
    const shot = await game.screenshot(file);
    const red = redPixels(shot, cell.x, cell.y, Math.round(cell.w / 2));
    assert.ok(red > 8, `the conflicting digit at ${cell.x},${cell.y} shows in the error colour with its corner marks ` +
                       `(${red} pixels in ${file})`);
    shotsTaken.push(shot);
  }
  // Back to light for the rest of the test; the canvas colour followed each theme.
  await openSettings(game, true);
  const settingsShot = await game.screenshot(path.join(shots, `aids-${label}-settings.png`));
  await game.tap('ThemeButton');
  await closeSettings(game, true);
  const corner = (s) => s.at(3, s.height * 0.45);
  assert.ok(near(corner(shotsTaken[0]), colours.background, 6), `light canvas: ${corner(shotsTaken[0])}`);
  assert.ok(!near(corner(shotsTaken[1]), colours.background, 6), 'the dark theme changes the canvas');
  return settingsShot;
}

test('phone, portrait, touch: conflicts in three themes; undo survives a reload of the page', async () => {
  const { context, game, problems } = await newGamePage(
    { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true }, true);
  await game.open(url);
  await game.waitFor('SettingsButton');
  await openSettings(game, false);
  await game.tap('ConflictsButton');
  await closeSettings(game, false);
  await startNewGame(game);
  const { cell, start, first, second } = await makeConflict(game, () => game.tap('NumberButton5'), 'phone');
  await cycleThemesWithScreenshots(game, cell, 'phone');

  // Undo takes the second digit back; a reload keeps what is left of the history.
  await game.tap('UndoButton');
  assert.equal(await game.waitForText('TitleText', (t) => t === first), first);
  await game.tap('RedoButton');
  assert.equal(await game.waitForText('TitleText', (t) => t === second), second);
  await game.tap('UndoButton');
  await game.waitForText('TitleText', (t) => t === first);

  await game.open();
  await game.waitFor('ContinuePuzzle');
  await game.tap('ContinuePuzzle');
  assert.equal(await game.waitForText('TitleText', (t) => /complete/.test(t)), first, 'the continued game');
  await game.tap('UndoButton');
  assert.equal(await game.waitForText('TitleText', (t) => t === start), start, 'undo after the reload');
  await game.tap('RedoButton');
  assert.equal(await game.waitForText('TitleText', (t) => t === first), first, 'redo after the reload');
  await game.screenshot(path.join(shots, 'aids-phone-after-reload.png'));
  assert.deepEqual(problems, []);
  await context.close();
});

test('desktop, landscape, mouse: conflicts in three themes, undo and redo', async () => {
  const { context, game, problems } = await newGamePage({ viewport: { width: 1280, height: 800 } }, false);
  await game.open(url);
  await game.waitFor('SettingsButton');
  await openSettings(game, false);
  await game.tap('ConflictsButton');
  await closeSettings(game, false);
  await startNewGame(game);
  const { cell, first } = await makeConflict(game, () => game.page.keyboard.press('5'), 'desktop');
  await cycleThemesWithScreenshots(game, cell, 'desktop');
  await game.tap('UndoButton');
  assert.equal(await game.waitForText('TitleText', (t) => t === first), first);
  assert.deepEqual(problems, []);
  await context.close();
});
