// daily_test.mjs: puzzles made in the browser: the same as the native build's, how long they take, and
// daily and seed links played through a reload. Needs HEXALUME_URL and CHROMIUM (scripts/test-browser.sh).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { GamePage, findEmptyCell, repoRoot, launchChromium, openGamePage } from './game_page.mjs';

const url = (process.env.HEXALUME_URL || 'http://127.0.0.1:8080/').replace(/#.*$/, '');
const shots = process.env.HEXALUME_SCREENSHOTS || path.join(repoRoot, 'build/web/screenshots');
fs.mkdirSync(shots, { recursive: true });

const grades = ['Easy', 'Medium', 'Hard', 'Fiendish', 'Diabolical'];
let browser;

before(async () => {
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
});

const newGamePage = (options, touch) => openGamePage(browser, options, touch);

// Makes a puzzle in the page's puzzle worker, as the game does: {puzzle, rating, attempts, ms}.
function makeInPage(page, seed, grade) {
  return page.evaluate(([s, g]) => window.hexalumePuzzleWorker.order(s, g), [seed, grade]);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

test('the browser makes the same puzzles as the native build, and how long each grade takes', async () => {
  const { context, game, problems } = await newGamePage({ viewport: { width: 800, height: 600 } }, false);
  await game.open(url);
  // The native tool's output (hexalume-puzzlegen --made daily=2026-12-24 --days 100, checked by the native
  // suite): the daily puzzles of 100 days from 2026-12-24.
  const recorded = fs.readFileSync(path.join(repoRoot, 'tests/browser/made_puzzles.txt'), 'utf8')
    .trim().split('\n').map((line) => line.split(' '));
  assert.equal(recorded.length, 100);
  let same = 0;
  for (const [seed, grade, want] of recorded) {
    const made = await makeInPage(game.page, Number(seed), Number(grade));
    // The maker stops before its last run only at a puzzle graded as asked.
    assert.ok(made.attempts < 64, `seed ${seed} reached its grade (${made.attempts} runs)`);
    const match = made.puzzle === want;
    console.log(`seed ${seed} ${grades[Number(grade)].padEnd(10)} native ${want.slice(0, 24)}... ` +
                `browser ${String(made.puzzle).slice(0, 24)}... ${match ? 'same' : 'DIFFERENT'}`);
    if (match) ++same;
  }
  console.log(`browser and native build made the same puzzle for ${same} of ${recorded.length} seeds`);
  assert.equal(same, recorded.length);

  // The making alone, timed inside the worker; 50 seeds a grade.
  for (let grade = 0; grade < grades.length; ++grade) {
    const times = [];
    const attempts = [];
    for (let seed = 1; seed <= 50; ++seed) {
      const made = await makeInPage(game.page, 1000 * (grade + 1) + seed, grade);
      assert.ok(!made.error && made.puzzle.length === 486, `a puzzle for seed ${seed}: ${made.error || ''}`);
      assert.ok(made.attempts < 64, `seed ${seed} reached ${grades[grade]} (${made.attempts} runs)`);
      times.push(made.ms);
      attempts.push(made.attempts);
    }
    console.log(`time to make a ${grades[grade]} puzzle in the browser over 50 seeds: median ` +
                `${median(times).toFixed(1)} ms, worst ${Math.max(...times).toFixed(1)} ms ` +
                `(generator runs per puzzle: median ${median(attempts)}, most ${Math.max(...attempts)})`);
  }
  assert.deepEqual(problems, []);
  await context.close();
});

// Taps an empty cell and enters a 5; the title's percentage moves. Returns the new title.
async function playAMove(game, file) {
  const shot = await game.screenshot(file);
  const cell = findEmptyCell(shot);
  assert.ok(cell, `an empty cell is in view (${file})`);
  await game.tapAt(cell.x, cell.y);
  const title = await game.text('TitleText');
  await game.tap('NumberButton5');
  return game.waitForText('TitleText', (t) => t !== title);
}

// Opens the page at an address afresh (a change of the '#' alone would not load the page again).
async function openAt(game, address) {
  await game.page.goto('about:blank');
  return game.open(address);
}

async function reloadAndContinue(game, title, shot) {
  await game.open();  // the page is hidden first: the game saves
  await game.waitFor('ContinuePuzzle');
  assert.equal(await game.rect('SharedPuzzleButton'), null, 'the link names the game in progress: not offered');
  await game.tap('ContinuePuzzle');
  assert.equal(await game.waitForText('TitleText', (t) => /complete/.test(t)), title, 'the continued game');
  await game.screenshot(shot);
}

test('phone: a daily link and a seed link, each started, played, reloaded and continued', async () => {
  const { context, game, problems } = await newGamePage(
    { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true }, true);
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(url).origin });

  // A hostile address is ignored with a notice.
  await openAt(game, url + '#daily=<script>alert(1)</script>');
  assert.match(await game.waitForText('MessageBoxText', (t) => t.length > 0), /does not name a puzzle/);
  await game.tap('MessageBoxOkButton');
  assert.equal(await game.rect('SharedPuzzleButton'), null);

  // The daily puzzle of a date, offered first in the main menu.
  await openAt(game, url + '#daily=2026-12-24');
  await game.waitFor('SharedPuzzleButton');
  const shared = await game.rect('SharedPuzzleButton');
  assert.ok(shared.y < (await game.rect('DailyPuzzleButton')).y, 'the shared puzzle comes first');
  await game.screenshot(path.join(shots, 'daily-link-menu.png'));
  const t0 = Date.now();
  await game.tap('SharedPuzzleButton');
  await game.waitFor('InstructionsCloseButton', 30000);
  console.log(`phone: tap on the daily link's puzzle to the puzzle on the screen ${Date.now() - t0} ms`);
  await game.tap('InstructionsCloseButton');
  assert.match(await game.waitForText('TitleText', (t) => /complete/.test(t)), /^Daily 2026-12-24\n/);
  const dailyTitle = await playAMove(game, path.join(shots, 'daily-game.png'));
  await reloadAndContinue(game, dailyTitle, path.join(shots, 'daily-continued.png'));

  // A seed link while the daily game is in progress: asked first; "Cancel" keeps the daily game, move
  // included, through a reload; asked again, "OK" makes the seed's puzzle.
  await openAt(game, url + '#seed=48213307-hard');
  await game.waitFor('SharedPuzzleButton');
  await game.tap('SharedPuzzleButton');
  await game.waitFor('OkCancelCancelButton');
  assert.match(await game.text('OkCancelDialogMessageText'), /game in progress/);
  await game.tap('OkCancelCancelButton');
  await game.waitFor('SharedPuzzleButton');
  await game.open();
  await game.waitFor('ContinuePuzzle');
  await game.tap('ContinuePuzzle');
  assert.equal(await game.waitForText('TitleText', (t) => /complete/.test(t)), dailyTitle, 'kept after Cancel');
  await game.tap('MenuButton');
  await game.waitFor('SaveAndExitButton');
  await game.tap('SaveAndExitButton');
  await game.waitFor('SharedPuzzleButton');
  await game.tap('SharedPuzzleButton');
  await game.waitFor('OkCancelOkButton');
  await game.tap('OkCancelOkButton');
  // The title still holds the daily game's until the seed's puzzle is on the cube.
  await game.waitForText('TitleText', (t) => /^Hard #48213307\n.*complete/.test(t), 30000);
  const seedTitle = await playAMove(game, path.join(shots, 'seed-game.png'));

  // "Share" puts the link into the address bar (and the clipboard where the page may write to it).
  await game.tap('MenuButton');
  await game.tap('SharePuzzleButton');
  assert.match(await game.waitForText('MessageBoxText', (t) => t.length > 0), /\n#seed=48213307-hard$/);
  assert.equal(await game.page.evaluate(() => location.hash), '#seed=48213307-hard');
  assert.equal(await game.page.evaluate(() => navigator.clipboard.readText()), url + '#seed=48213307-hard');
  await game.tap('MessageBoxOkButton');
  await reloadAndContinue(game, seedTitle, path.join(shots, 'seed-continued.png'));
  assert.deepEqual(problems, []);
  await context.close();
});
