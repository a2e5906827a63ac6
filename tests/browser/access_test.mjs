// access_test.mjs: the game for a player who cannot see the screen or use a pointer, in Chromium: the
// accessibility tree the browser builds from the page's mirror (every button named, the panels dialogs),
// axe-core's audit in the menu, in play and with each panel open, the live region, a whole puzzle played
// with the keyboard alone, and the focus ring on the canvas.
// Needs HEXALUME_URL (the served game) and CHROMIUM (the browser); scripts/test-browser.sh sets both.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launchChromium, near, openGamePage, repoRoot } from './game_page.mjs';

const url = process.env.HEXALUME_URL || 'http://127.0.0.1:8080/';
const shots = process.env.HEXALUME_SCREENSHOTS || path.join(repoRoot, 'build/web/screenshots');
const ringShots = '/tmp/access_shots';
fs.mkdirSync(shots, { recursive: true });
fs.mkdirSync(ringShots, { recursive: true });
const axeSource = path.join(repoRoot, 'tests/browser/node_modules/axe-core/axe.min.js');

// The puzzle strings of the XML library: a letter is a given (A for 1), a digit an open cell's solution.
const xmlPuzzles = [...fs.readFileSync(path.join(repoRoot, 'resources/tarnwickpuzzles.xml'), 'utf8')
  .matchAll(/<puzzle\b[^>]*>([^<]*)<\/puzzle>/g)].map((m) => m[1].replace(/\s+/g, ''));
const solutionDigit = (puzzle, face, x, y) => {
  const c = puzzle[face * 81 + y * 9 + x];
  return c >= 'A' ? c.charCodeAt(0) - 64 : Number(c);
};

// The focus ring's inner colour (game/access/focus_ring.cpp).
const ringColour = [255, 217, 51];

let browser;
before(async () => {
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
});

// Counts every pointer event the page sees, so that a test can show it used none.
function countPointerEvents() {
  window.pointerEventsSeen = 0;
  for (const type of ['pointerdown', 'pointerup', 'mousedown', 'mouseup', 'touchstart', 'touchend']) {
    window.addEventListener(type, (e) => {
      if (e.isTrusted) window.pointerEventsSeen += 1;
    }, true);
  }
}

async function desktopPage() {
  const opened = await openGamePage(browser, { viewport: { width: 1280, height: 800 } }, false);
  await opened.context.addInitScript(countPointerEvents);
  await opened.game.open(url);
  await opened.game.waitFor('NewGameButton');
  return opened;
}

// The element the keyboard is on, as the page has it.
const activeName = (page) => page.evaluate(() => {
  const a = document.activeElement;
  return a && a.closest('#access-mirror') ? a.textContent : '';
});

const liveText = (page) => page.evaluate(() => document.getElementById('access-live').textContent);

async function waitForPage(page, predicate, arg, what, timeout = 10000) {
  try {
    await page.waitForFunction(predicate, arg, { timeout, polling: 25 });
  } catch (e) {
    throw new Error(`${what}: ${e.message}`);
  }
}

// Tabs until the keyboard is on the button called `name`.
async function tabTo(page, name) {
  for (let i = 0; i < 80; ++i) {
    if (await activeName(page) === name) return;
    const before = await activeName(page);
    await page.keyboard.press('Tab');
    await page.waitForFunction((b) => {
      const a = document.activeElement;
      return a && a.closest('#access-mirror') && a.textContent !== b;
    }, before, { timeout: 3000, polling: 20 }).catch(() => {});
  }
  throw new Error(`Tab never reached ${name} (on ${await activeName(page)})`);
}

// Presses Enter on the focused button and waits until the dialog named `dialog` (or play: '') is on top.
async function enterInto(page, dialog) {
  await page.keyboard.press('Enter');
  await waitForPage(page, (d) => {
    const dialogs = [...document.querySelectorAll('#access-mirror [role=dialog][aria-modal=true]')];
    return d ? dialogs.some((e) => e.getAttribute('aria-label') === d) : dialogs.length === 0;
  }, dialog, `the ${dialog || 'puzzle'} after Enter`);
}

// Chromium's own accessibility tree: each node's role and name as a reader gets them.
async function axTree(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  return nodes.filter((n) => !n.ignored).map((n) => ({ role: n.role?.value, name: n.name?.value ?? '' }));
}

// The buttons the game has on the screen, by the mirror's elements, and what the browser's tree says of them:
// each a button with a name; the open panel a dialog named by its title.
async function checkTree(page, where, dialogName) {
  const nodes = await axTree(page);
  const buttons = nodes.filter((n) => n.role === 'button');
  const mirrored = await page.evaluate(() => document.querySelectorAll('#access-mirror button').length);
  assert.ok(mirrored > 0, `${where}: buttons in the mirror`);
  assert.equal(buttons.length, mirrored, `${where}: every button of the mirror is a button in the tree`);
  for (const b of buttons) assert.ok(b.name.trim().length > 0, `${where}: a button without a name`);
  const dialogs = nodes.filter((n) => n.role === 'dialog').map((n) => n.name);
  if (dialogName) assert.ok(dialogs.includes(dialogName), `${where}: dialog "${dialogName}" in ${JSON.stringify(dialogs)}`);
  assert.ok(nodes.some((n) => n.role === 'status'), `${where}: the live region`);
  return buttons.map((b) => b.name);
}

async function checkAxe(page, where) {
  if (!(await page.evaluate(() => typeof window.axe !== 'undefined'))) await page.addScriptTag({ path: axeSource });
  const result = await page.evaluate(() => axe.run(document));
  const found = result.violations.map((v) => `${v.id} (${v.nodes.length}): ${v.nodes[0].html.slice(0, 120)}`);
  assert.deepEqual(found, [], `${where}: axe finds no violations`);
  return result.passes.length;
}

// Where the keyboard is on the cube, from the mirror's grid cell.
const cellHere = (page) => page.evaluate(() => {
  const c = document.querySelector('#access-mirror [role=gridcell]');
  if (!c || !c.dataset.place) return null;
  const [face, x, y] = c.dataset.place.split(' ').map(Number);
  const r = c.closest('[role=grid]').getBoundingClientRect();
  return { face, x, y, label: c.textContent, rect: [r.x, r.y, r.width, r.height].map(Math.round).join() };
});

test('desktop: the tree names every button, each panel is a dialog, axe finds nothing, the live region tells', async () => {
  const { context, page, problems } = await desktopPage();
  await page.keyboard.press('Tab');
  await checkTree(page, 'main menu', 'Hexalume');
  let rules = await checkAxe(page, 'main menu');

  // The panels of the main menu, each opened with the keyboard and closed with Escape.
  for (const [button, dialog] of [['Settings', 'Settings'], ['Statistics', 'Statistics'], ['Calendar', 'Daily Puzzles'],
                                  ['New Game', 'Choose a puzzle']]) {
    await tabTo(page, button);
    await enterInto(page, dialog);
    const names = await checkTree(page, dialog, dialog);
    await checkAxe(page, dialog);
    // The focus stays inside: a round of Tab meets only this dialog's buttons.
    const inside = await page.evaluate(() => [...document.querySelectorAll('#access-mirror [aria-modal=true] button')]
      .map((b) => b.textContent));
    assert.deepEqual([...names].sort(), [...inside].sort(), `${dialog}: only its buttons are on the screen`);
    if (dialog === 'Choose a puzzle') break;
    await page.keyboard.press('Escape');
    await waitForPage(page, (b) => document.activeElement && document.activeElement.textContent === b, button,
                      `${dialog} closed: the focus back on ${button}`);
  }

  // Into play: Start, then the instructions' Close.
  await page.evaluate(() => new Promise((r) => {
    const wait = () => (['playable', 'ready'].includes(window.hexalumePage.libraryState) ? r() : setTimeout(wait, 50));
    wait();
  }));
  await tabTo(page, 'Start!');
  await enterInto(page, 'How to play');
  await checkTree(page, 'instructions', 'How to play');
  await checkAxe(page, 'instructions');
  await tabTo(page, 'Close');
  await enterInto(page, '');
  const inPlay = await checkTree(page, 'play');
  for (const name of ['1', '9', 'Undo', 'Redo', 'Clear the cell', 'Pencil marks', 'Menu', 'Explain', 'Face']) {
    assert.ok(inPlay.includes(name), `play: the ${name} button in ${JSON.stringify(inPlay)}`);
  }
  rules = Math.max(rules, await checkAxe(page, 'play'));
  const tree = await axTree(page);
  assert.ok(tree.some((n) => n.role === 'gridcell' && /face, row \d, column \d/.test(n.name)), 'the selected cell in the tree');

  // What the player did, said: a move of the selection, a digit entered.
  await page.keyboard.press('Shift+ArrowDown');
  await waitForPage(page, () => /face, row 2, column 1/.test(document.getElementById('access-live').textContent), null,
                    'the move said');
  let cell = await cellHere(page);
  for (let i = 0; i < 8 && !/; empty$/.test(cell.label); ++i) {
    await page.keyboard.press('Shift+ArrowRight');
    // The cell is named once the cube has stopped turning to it: wait for the next cell's name.
    await waitForPage(page, (before) => document.querySelector('#access-mirror [role=gridcell]')?.textContent !== before,
                      cell.label, 'the next cell named');
    cell = await cellHere(page);
  }
  assert.match(cell.label, /; empty$/, 'an empty cell reached');
  await page.keyboard.press('4');
  await waitForPage(page, () => /^4 entered\./.test(document.getElementById('access-live').textContent), null,
                    'the digit said');
  console.log(`live region after a digit: ${await liveText(page)}`);

  // The game menu's panels: each a dialog, axe clean, Escape back to the puzzle.
  await tabTo(page, 'Menu');
  await enterInto(page, 'Menu');
  await checkTree(page, 'game menu', 'Menu');
  await checkAxe(page, 'game menu');
  for (const [button, dialog] of [['Show Mistakes', 'Mistakes'], ['Restart Puzzle', 'Question'], ['How to Play', 'How to play'],
                                  ['Settings', 'Settings']]) {
    await tabTo(page, button);
    await enterInto(page, dialog);
    await checkTree(page, dialog, dialog);
    await checkAxe(page, dialog);
    await page.keyboard.press('Escape');
    await waitForPage(page, (d) => ![...document.querySelectorAll('#access-mirror [role=dialog]')]
      .some((e) => e.getAttribute('aria-label') === d), dialog, `${dialog} closed`);
    if (await page.evaluate(() => !document.querySelector('#access-mirror [aria-modal=true][aria-label=Menu]'))) {
      await tabTo(page, 'Menu');
      await enterInto(page, 'Menu');
    }
  }
  await tabTo(page, 'Back to the Puzzle');
  await enterInto(page, '');
  // The explained step: a dialog beside the cube, its words said.
  await tabTo(page, 'Explain');
  await page.keyboard.press('Enter');
  await waitForPage(page, () => !!document.querySelector('#access-mirror [role=dialog][aria-label="Explained step"]'), null,
                    'the step panel');
  await waitForPage(page, () => /^Explained step\./.test(document.getElementById('access-live').textContent), null,
                    'the step said');
  await checkTree(page, 'step', 'Explained step');
  await checkAxe(page, 'step');
  console.log(`axe: ${rules} rules passed in play and the menus; the step said: ${(await liveText(page)).slice(0, 100)}`);
  assert.equal(await page.evaluate(() => window.pointerEventsSeen), 0, 'no pointer event');
  assert.deepEqual(problems, []);
  await context.close();
});

test('desktop: the focus ring on a canvas button and on the selected cell, only after keyboard use', async () => {
  const { context, page, game, problems } = await desktopPage();
  const ringAround = async (shot, r) => {
    let hits = 0;
    for (let x = r.x - 10; x <= r.x + r.w + 10; x += 1) {
      for (const y of [r.y - 6, r.y - 5, r.y - 4, r.y - 3, r.y + r.h + 3, r.y + r.h + 4, r.y + r.h + 5]) {
        if (near(shot.at(x, y), ringColour, 30)) ++hits;
      }
    }
    return hits;
  };
  const newGame = await game.rect('NewGameButton');
  const before = await game.screenshot(path.join(ringShots, 'menu-no-ring.png'));
  assert.equal(await ringAround(before, newGame), 0, 'no ring for a player who has not used the keyboard');
  await tabTo(page, 'New Game');
  const ringed = await game.screenshot(path.join(ringShots, 'ring-on-button.png'));
  fs.copyFileSync(ringed.file, path.join(shots, 'access-ring-on-button.png'));
  const onButton = await ringAround(ringed, newGame);
  assert.ok(onButton > newGame.w, `the ring round New Game (${onButton} ring pixels)`);

  await enterInto(page, 'Choose a puzzle');
  await game.waitForPuzzles();
  await tabTo(page, 'Start!');
  await enterInto(page, 'How to play');
  await tabTo(page, 'Close');
  await enterInto(page, '');
  await page.keyboard.press('Shift+ArrowRight');
  await page.keyboard.press('Shift+ArrowDown');
  await page.waitForTimeout(800);
  const cell = await cellHere(page);
  const [x, y, w, h] = cell.rect.split(',').map(Number);
  const onCube = await game.screenshot(path.join(ringShots, 'ring-on-cell.png'));
  fs.copyFileSync(onCube.file, path.join(shots, 'access-ring-on-cell.png'));
  const onCell = await ringAround(onCube, { x, y, w, h });
  assert.ok(onCell > w / 2, `the ring round the selected cell (${onCell} ring pixels)`);
  // On a button of the puzzle's canvas.
  await tabTo(page, '5');
  const five = await game.rect('NumberButton5');
  const onFive = await game.screenshot(path.join(ringShots, 'ring-on-play-button.png'));
  fs.copyFileSync(onFive.file, path.join(shots, 'access-ring-on-play-button.png'));
  assert.ok(await ringAround(onFive, five) > five.w, 'the ring round the 5 button');
  // A tap takes the ring away.
  await game.tapAt(5, 795);
  const tapped = await game.screenshot(path.join(ringShots, 'ring-gone.png'));
  assert.equal(await ringAround(tapped, { x, y, w, h }), 0, 'no ring after a tap');
  assert.deepEqual(problems, []);
  await context.close();
});

test('desktop: a whole puzzle with the keyboard alone, from the main menu to the completion message', async () => {
  const { context, page, game, problems } = await desktopPage();
  const t0 = Date.now();
  await tabTo(page, 'New Game');
  await enterInto(page, 'Choose a puzzle');
  await game.waitForPuzzles();
  const number = Number(await game.text('PuzzleNumberSelectedText'));
  const puzzle = xmlPuzzles[number - 1];
  await tabTo(page, 'Start!');
  await enterInto(page, 'How to play');
  await tabTo(page, 'Close');
  await enterInto(page, '');

  let moves = 0, digits = 0;
  // The walk ends where the last digit completes the cube: the message box takes the cell's place.
  let done = false;
  const here = async () => (await cellHere(page)) || (done = true, { face: -1, x: -1, y: -1, label: '', rect: '' });
  // The selection's cell once it has moved off `from`, and the cube once it stands still after a turn.
  const settle = async (from) => {
    let now = await here();
    for (let i = 0; i < 100 && now.face === from.face && now.x === from.x && now.y === from.y; ++i) {
      await page.waitForTimeout(15);
      now = await here();
    }
    if (now.face !== from.face) {
      for (let i = 0; i < 60; ++i) {
        await page.waitForTimeout(60);
        const next = await here();
        if (next.rect === now.rect) break;
        now = next;
      }
    }
    return now;
  };
  const fill = async () => {
    const c = await here();
    if (!/; empty$/.test(c.label)) return;
    ++digits;
    await page.keyboard.press(String(solutionDigit(puzzle, c.face, c.x, c.y)));
    await waitForPage(page, () => {
      const c = document.querySelector('#access-mirror [role=gridcell]');
      return !c || !/; empty$/.test(c.textContent);
    }, null, 'the digit entered');
  };
  const move = async (key) => {
    if (done) return;
    ++moves;
    const from = await here();
    await page.keyboard.press(key);
    await settle(from);
    await fill();
  };
  const opposite = { 'Shift+ArrowLeft': 'Shift+ArrowRight', 'Shift+ArrowRight': 'Shift+ArrowLeft',
                     'Shift+ArrowUp': 'Shift+ArrowDown', 'Shift+ArrowDown': 'Shift+ArrowUp' };
  // Straight on with one key until the selection is on `face`: a line over the top and the bottom meets
  // both within three edges, a line round the belt neither; then the next key, across it.
  const goOnto = async (face) => {
    for (const key of ['Shift+ArrowDown', 'Shift+ArrowRight', 'Shift+ArrowUp', 'Shift+ArrowLeft']) {
      let crossed = 0;
      for (let i = 0; i < 40 && !done && (await here()).face !== face && crossed < 3; ++i) {
        const before = (await here()).face;
        await move(key);
        if ((await here()).face !== before) ++crossed;
      }
      if (done || (await here()).face === face) return;
    }
    throw new Error(`the selection never reached face ${face}`);
  };
  // The step of a key on the face in front, by a press and a press back (the opposite key over an edge).
  const probe = async (key) => {
    const from = await here();
    await move(key);
    const to = await here();
    await move(opposite[key]);
    if (to.face === from.face) return { dx: to.x - from.x, dy: to.y - from.y };
    if ((await here()).face !== from.face) await goOnto(from.face);
    const start = await here();
    await move(opposite[key]);
    const back = await here();
    await move(key);
    return { dx: start.x - back.x, dy: start.y - back.y };
  };
  // The face in front swept row by row.
  const sweep = async () => {
    if (done) return;
    const face = (await here()).face;
    let right = null, down = null;
    for (const key of ['Shift+ArrowRight', 'Shift+ArrowDown']) {
      const d = await probe(key);
      const k = d.dx + d.dy > 0 ? key : opposite[key];
      if (d.dx !== 0) right = k; else down = k;
    }
    if (done) return;
    assert.ok(right && down, 'the keys of the face found');
    while (!done && (await here()).x > 0) await move(opposite[right]);
    while (!done && (await here()).y > 0) await move(opposite[down]);
    for (let y = 0; y < 9 && !done; ++y) {
      for (let i = 0; i < 8; ++i) await move(y % 2 === 0 ? right : opposite[right]);
      if (y < 8) await move(down);
      if (!done) assert.equal((await here()).face, face, 'the sweep stays on its face');
    }
  };

  await fill();
  // Round the four faces of the belt, row by row (32 cells a round), then the bottom and the top.
  for (let row = 0; row < 9; ++row) {
    for (let i = 0; i < 32; ++i) await move('Shift+ArrowRight');
    if (row < 8) await move('Shift+ArrowDown');
  }
  for (const face of [5, 4]) {
    if (done) break;
    await goOnto(face);
    await sweep();
  }
  await waitForPage(page, () => /Congratulations, you have completed the puzzle!/.test(
    document.getElementById('access-live').textContent), null, 'the completion message in the live region', 20000);
  console.log(`keyboard play: puzzle ${number} solved with ${moves} selection moves and ${digits} digits ` +
              `in ${((Date.now() - t0) / 1000).toFixed(0)} s; the live region: "${await liveText(page)}"`);
  // The message box holds the keyboard: its OK.
  assert.equal(await activeName(page), 'OK');
  await checkTree(page, 'completion message', 'Message');
  await checkAxe(page, 'completion message');
  assert.equal(await page.evaluate(() => window.pointerEventsSeen), 0, 'no pointer event');
  await game.screenshot(path.join(shots, 'access-keyboard-solved.png'));
  assert.deepEqual(problems, []);
  await context.close();
});

test('phone, portrait, touch: the same tree and no axe violation in the menu, the chooser and play', async () => {
  const { context, page, game, problems } = await openGamePage(
    browser, { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true }, true);
  await game.open(url);
  await game.waitFor('NewGameButton');
  await page.waitForTimeout(300);
  await checkTree(page, 'phone menu', 'Hexalume');
  await checkAxe(page, 'phone menu');
  await game.tap('NewGameButton');
  await game.waitFor('StartPuzzleButton');
  await page.waitForTimeout(300);
  await checkTree(page, 'phone chooser', 'Choose a puzzle');
  await checkAxe(page, 'phone chooser');
  await game.tap('StartPuzzleButton');
  await game.waitFor('InstructionsCloseButton');
  await game.tap('InstructionsCloseButton');
  await game.waitForText('TitleText', (t) => /complete/.test(t));
  await page.waitForTimeout(300);
  const names = await checkTree(page, 'phone play');
  for (const name of ['1', '9', 'Menu', 'Pencil marks']) assert.ok(names.includes(name), `phone play: ${name}`);
  await checkAxe(page, 'phone play');
  // The mirror's buttons lie where the canvas draws them.
  const mirrored = await page.evaluate(() => {
    const b = [...document.querySelectorAll('#access-mirror button')].find((e) => e.textContent === 'Menu');
    const r = b.getBoundingClientRect();
    return { x: r.x, y: r.y, w: r.width, h: r.height };
  });
  const drawn = await game.rect('MenuButton');
  for (const k of ['x', 'y', 'w', 'h']) assert.ok(Math.abs(mirrored[k] - drawn[k]) < 1.5, `Menu ${k}: ${mirrored[k]} vs ${drawn[k]}`);
  assert.deepEqual(problems, []);
  await context.close();
});
