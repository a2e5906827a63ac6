// fit_test.mjs: the game in a player's hand: a phone turned both ways in the middle of a game, a desktop
// page resized, the smallest phone both ways up, the last two at the usual text size and with larger text,
// a pinch on the cube and the mouse wheel, and the system's reduced motion, each checked on what the page
// reports it shows and kept as a screenshot. Needs HEXALUME_URL and CHROMIUM; scripts/test-browser.sh sets both.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { GamePage, repoRoot, launchChromium, openGamePage } from './game_page.mjs';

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

const newGamePage = (options, touch) => openGamePage(browser, options, touch);

// What the game says the screen shows (app/view_report.h), in CSS pixels.
async function view(page) {
  return JSON.parse(await page.evaluate(() => Module.ccall('hexalume_view_report', 'string', [], [])));
}

async function startPuzzle(game) {
  await game.tap('NewGameButton');
  await game.waitFor('StartPuzzleButton');
  await game.tap('StartPuzzleButton');
  await game.waitFor('InstructionsCloseButton', 20000);
  await game.tap('InstructionsCloseButton');
  await game.waitForText('TitleText', (t) => /complete/.test(t));
}

// Waits until the game has laid itself out for the page's new size.
async function settle(page, width, height) {
  const end = Date.now() + 5000;
  for (;;) {
    const v = await view(page);
    if (v.screen[0] === width && v.screen[1] === height) {
      await page.waitForTimeout(300);  // the frames that show the new layout
      return view(page);
    }
    if (Date.now() > end) throw new Error(`the game still lays out for ${v.screen}`);
    await page.waitForTimeout(50);
  }
}

// Every button a press reaches is on the screen and (during play) clear of the cube; the cube is on the
// screen; the upright or sideways button set follows the shape.
function expectLaidOut(v, width, height, label) {
  assert.deepEqual(v.screen, [width, height], label);
  assert.equal(v.buttonSet, width >= height ? 'PuzzleCanvasButtons_LS' : 'PuzzleCanvasButtons', `${label}: button set`);
  const [left, top, right, bottom] = v.cube;
  assert.ok(left >= 0 && top >= 0 && right <= width && bottom <= height, `${label}: the cube ${v.cube} is on the screen`);
  assert.ok(v.buttons.length > 0, `${label}: buttons`);
  for (const [name, x, y, w, h, clear] of v.buttons) {
    if (width < 1000) assert.ok(Math.min(w, h) >= 44, `${label}: ${name} is ${w}x${h} CSS px`);
    assert.ok(x >= -0.5 && y >= -0.5 && x + w <= width + 0.5 && y + h <= height + 0.5, `${label}: ${name} on the screen`);
    if (v.panels.length === 0) assert.equal(clear, 1, `${label}: ${name} clear of the cube`);
  }
}

// Taps a cell and waits until the game has selected it (a launch selects face 0's first cell).
async function selectAt(page, game, x, y) {
  const before = (await view(page)).selected;
  await game.tapAt(x, y);
  const end = Date.now() + 5000;
  while (Date.now() < end) {
    const v = await view(page);
    if (v.selected !== before && v.selected !== '') return v;
    await page.waitForTimeout(50);
  }
  throw new Error(`the tap at ${x}, ${y} selected no other cell than ${before}`);
}

// Waits until the report meets the condition and the cube has stopped turning (two reports alike).
async function atRest(page, condition) {
  const end = Date.now() + 10000;
  let last = null;
  for (;;) {
    const v = await view(page);
    if (condition(v) && last && JSON.stringify(last.rotation) === JSON.stringify(v.rotation)) return v;
    if (Date.now() > end) throw new Error(`no rest: ${JSON.stringify(v)}`);
    last = condition(v) ? v : null;
    await page.waitForTimeout(200);
  }
}

async function waitForPanels(page, panels) {
  const end = Date.now() + 5000;
  let shown;
  while (Date.now() < end) {
    shown = (await view(page)).panels;
    if (JSON.stringify(shown) === JSON.stringify(panels)) return;
    await page.waitForTimeout(50);
  }
  assert.deepEqual(shown, panels);
}

async function shoot(game, name) {
  const file = path.join(shots, name);
  const shot = await game.screenshot(file);
  console.log(`screenshot ${file}`);
  return shot;
}

test('phone turned both ways mid-game, with the menu open and with a cell selected', async () => {
  const { context, page, game, problems } = await newGamePage(
    { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true }, true);
  await game.open(url);
  await startPuzzle(game);
  const start = await selectAt(page, game, 195, 422);  // the middle of the screen lies on the front face
  expectLaidOut(start, 390, 844, 'upright');
  await shoot(game, 'fit-phone-upright.png');

  await game.tap('MenuButton');
  await waitForPanels(page, ['InGameMenuPanel']);
  await page.setViewportSize({ width: 844, height: 390 });
  const sidewaysMenu = await settle(page, 844, 390);
  expectLaidOut(sidewaysMenu, 844, 390, 'sideways, menu open');
  assert.deepEqual(sidewaysMenu.panels, ['InGameMenuPanel_LS'], 'the menu stays open, in its sideways variant');
  assert.equal(sidewaysMenu.selected, start.selected);
  assert.deepEqual(sidewaysMenu.rotation, start.rotation, 'the cube keeps its orientation');
  await shoot(game, 'fit-phone-sideways-menu.png');

  await page.setViewportSize({ width: 390, height: 844 });
  const uprightMenu = await settle(page, 390, 844);
  expectLaidOut(uprightMenu, 390, 844, 'upright again, menu open');
  assert.deepEqual(uprightMenu.panels, ['InGameMenuPanel']);
  await shoot(game, 'fit-phone-upright-menu.png');

  await game.tap('InGameMenuCloseButton');
  await waitForPanels(page, []);
  await page.setViewportSize({ width: 844, height: 390 });
  const sideways = await settle(page, 844, 390);
  expectLaidOut(sideways, 844, 390, 'sideways, playing');
  assert.equal(sideways.selected, start.selected, 'the selection is kept');
  assert.deepEqual(sideways.panels, []);
  assert.equal(sideways.buttons.length, 16);  // the digits, clear, pencil, menu, undo, redo, face view and Explain
  for (const [name, , , w, h] of sideways.buttons) assert.ok(Math.min(w, h) >= 44, `${name} is ${w}x${h} CSS px`);
  await shoot(game, 'fit-phone-sideways.png');

  // The buttons of the new layout work: the menu button opens the sideways menu, which closes again.
  await game.tap('MenuButton');
  await waitForPanels(page, ['InGameMenuPanel_LS']);
  await game.tap('InGameMenuCloseButton');
  await waitForPanels(page, []);

  await page.setViewportSize({ width: 390, height: 844 });
  const back = await settle(page, 390, 844);
  expectLaidOut(back, 390, 844, 'upright, playing');
  assert.equal(back.selected, start.selected);
  await shoot(game, 'fit-phone-upright-again.png');

  // An explained step on show, on the game's canvas beside the turned face: turned sideways and back, the
  // step goes to the other shape's panel, its buttons and the keypad finger-sized and clear of the cube.
  await game.tap('ExplainStepButton');
  const explained = await atRest(page, (v) => v.stepPanel === 'StepPanel');
  expectLaidOut(explained, 390, 844, 'upright, a step explained');
  for (const [w, h, panel, shot] of [[844, 390, 'StepPanel_LS', 'fit-phone-sideways-step.png'],
                                     [390, 844, 'StepPanel', 'fit-phone-upright-step.png']]) {
    await page.setViewportSize({ width: w, height: h });
    await settle(page, w, h);
    const v = await atRest(page, (r) => r.stepPanel === panel);
    expectLaidOut(v, w, h, `${w}x${h}, a step explained`);
    assert.equal(v.selected, explained.selected, 'the selection is kept');
    assert.deepEqual(v.rotation, explained.rotation, 'the cube keeps its orientation');
    const names = v.buttons.map((b) => b[0]);
    for (const name of ['StepCloseButton', 'StepNextButton']) assert.ok(names.includes(name), `${name} shows`);
    for (const [name, , , bw, bh] of v.buttons) assert.ok(Math.min(bw, bh) >= 44, `${name} is ${bw}x${bh} CSS px`);
    await shoot(game, shot);
  }
  assert.deepEqual(problems, []);
  await context.close();
});

// The two text sizes the layout is checked at: as the game starts, and with the player's larger text.
const textSizes = [{ name: 'usual', larger: false }, { name: 'larger', larger: true }];

// Larger text, switched on in the settings panel from the main menu as a player does.
async function chooseTextSize(page, game, size) {
  if (!size.larger) return;
  await game.tap('SettingsButton');
  await game.waitFor('LargerTextButton');
  await game.tap('LargerTextButton');
  assert.equal((await view(page)).textScale, 1.3, 'the canvases draw their texts larger');
  await game.tap('SettingsCloseButton');
  const [w, h] = (await view(page)).screen;
  await waitForPanels(page, [w >= h ? 'MainMenuPanel_LS' : 'MainMenuPanel']);
}

// How wide the light ink of a button's caption runs across the middle of the button, in CSS pixels.
function captionInkWidth(shot, r) {
  let first = Infinity, last = -Infinity;
  for (let x = r.x + 2; x < r.x + r.w - 2; x += 0.5) {
    for (let y = r.cy - r.h * 0.3; y <= r.cy + r.h * 0.3; y += 0.5) {
      if (Math.min(...shot.at(x, y)) > 200) {
        first = Math.min(first, x);
        last = Math.max(last, x);
        break;
      }
    }
  }
  return last - first;
}

for (const size of textSizes) {
  test(`desktop page resized mid-game, narrow and wide, ${size.name} text`, async () => {
    const { context, page, game, problems } = await newGamePage({ viewport: { width: 1280, height: 800 } }, false);
    await game.open(url);
    await chooseTextSize(page, game, size);
    await startPuzzle(game);
    const start = await selectAt(page, game, 640, 400);
    expectLaidOut(start, 1280, 800, 'desktop');
    for (const [w, h] of [[700, 1000], [1700, 600], [1280, 800]]) {
      await page.setViewportSize({ width: w, height: h });
      const v = await settle(page, w, h);
      expectLaidOut(v, w, h, `${w}x${h}`);
      assert.equal(v.selected, start.selected);
      await shoot(game, `fit-desktop-${w}x${h}${size.larger ? '-larger-text' : ''}.png`);
    }
    assert.deepEqual(problems, []);
    await context.close();
  });
}

// The smallest phone, upright and sideways, at either text size: the main menu, the settings panel and
// play laid out on the screen with finger-sized buttons; larger text draws a caption clearly wider.
test('the smallest phone both ways up at either text size', async () => {
  const captions = {};
  for (const [w, h, way] of [[360, 640, 'upright'], [640, 360, 'sideways']]) {
    for (const size of textSizes) {
      const label = `${w}x${h} ${size.name} text`;
      const { context, page, game, problems } = await newGamePage(
        { viewport: { width: w, height: h }, deviceScaleFactor: 2, hasTouch: true, isMobile: true }, true);
      await game.open(url);
      await game.waitFor('DailyPuzzleButton');
      await chooseTextSize(page, game, size);
      expectLaidOut(await view(page), w, h, `${label}, main menu`);
      const menu = await shoot(game, `fit-360x640-${way}-${size.name}-text-menu.png`);
      captions[label] = captionInkWidth(menu, await game.rect('DailyPuzzleButton'));
      await game.tap('SettingsButton');
      await game.waitFor('LargerTextButton');
      expectLaidOut(await view(page), w, h, `${label}, settings`);
      await shoot(game, `fit-360x640-${way}-${size.name}-text-settings.png`);
      await game.tap('SettingsCloseButton');
      await startPuzzle(game);
      expectLaidOut(await view(page), w, h, `${label}, play`);
      await shoot(game, `fit-360x640-${way}-${size.name}-text-play.png`);
      assert.deepEqual(problems, []);
      await context.close();
    }
    const usual = captions[`${w}x${h} usual text`], larger = captions[`${w}x${h} larger text`];
    console.log(`${w}x${h}: the Daily Puzzle caption ${usual.toFixed(1)} CSS px wide, ${larger.toFixed(1)} with larger text`);
    assert.ok(larger > usual * 1.15, `${w}x${h}: larger text draws the caption wider (${usual} -> ${larger})`);
  }
});

// With the system's reduced motion the page turns the double-tapped face to the player at once: the first
// report that shows the cube turned shows it where it stays.
test('the system\'s reduced motion ends a double tap\'s turn at once', async () => {
  const { context, page, game, problems } = await newGamePage(
    { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
      reducedMotion: 'reduce' }, true);
  await game.open(url);
  await startPuzzle(game);
  const before = await selectAt(page, game, 195, 422);
  await page.waitForTimeout(600);  // not a double tap with the selecting tap
  await game.press(195, 422);
  await game.press(195, 422);
  const end = Date.now() + 5000;
  let turned = null;
  while (!turned && Date.now() < end) {
    const v = await view(page);
    if (JSON.stringify(v.rotation) !== JSON.stringify(before.rotation)) turned = v;
  }
  assert.ok(turned, 'the double tap turned the cube');
  await page.waitForTimeout(500);
  assert.deepEqual((await view(page)).rotation, turned.rotation, 'the turn was over when it showed');
  await shoot(game, 'fit-phone-reduced-motion.png');
  assert.deepEqual(problems, []);
  await context.close();
});

// Two fingers on the cube moving apart: the zoom grows, no cell is selected, the cube does not turn.
test('a pinch zooms the phone view and neither selects nor turns', async () => {
  const { context, page, game, problems } = await newGamePage(
    { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true }, true);
  await game.open(url);
  await startPuzzle(game);
  const before = await selectAt(page, game, 195, 422);
  assert.equal(before.zoom, 1);
  const cdp = await context.newCDPSession(page);
  const touches = (spread) => [{ x: 195 - spread, y: 460, id: 1 }, { x: 195 + spread, y: 460, id: 2 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: touches(30) });
  for (let spread = 40; spread <= 150; spread += 10) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: touches(spread) });
    await page.waitForTimeout(20);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForTimeout(400);
  const after = await view(page);
  assert.ok(after.zoom > 1.3, `the zoom grew to ${after.zoom}`);
  assert.equal(after.selected, before.selected, 'no cell was selected');
  assert.deepEqual(after.rotation, before.rotation, 'no face turned');
  await shoot(game, 'fit-phone-pinched.png');
  assert.deepEqual(problems, []);
  await context.close();
});

test('the mouse wheel zooms on the desktop', async () => {
  const { context, page, game, problems } = await newGamePage({ viewport: { width: 1280, height: 800 } }, false);
  await game.open(url);
  await startPuzzle(game);
  await page.mouse.move(640, 400);
  await page.mouse.wheel(0, -300);
  await page.waitForTimeout(400);
  const zoomed = await view(page);
  assert.ok(zoomed.zoom > 1.2, `the wheel zoomed in to ${zoomed.zoom}`);
  await shoot(game, 'fit-desktop-wheel.png');
  await page.mouse.wheel(0, 3000);
  await page.waitForTimeout(400);
  assert.equal((await view(page)).zoom, 1, 'and back out to the fitted view');
  assert.deepEqual(problems, []);
  await context.close();
});
