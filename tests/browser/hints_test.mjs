// hints_test.mjs: explained steps in the browser game: the three stages on a phone held upright and on a
// desktop screen, a screenshot of each, and the time to find one step over 200 library puzzles.
// Needs HEXALUME_URL and CHROMIUM; scripts/test-browser.sh sets both.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { GamePage, repoRoot, launchChromium } from './game_page.mjs';

const url = process.env.HEXALUME_URL || 'http://127.0.0.1:8080/';
const shots = process.env.HEXALUME_SCREENSHOTS || path.join(repoRoot, 'build/web/screenshots');
fs.mkdirSync(shots, { recursive: true });

const techniques = ['Full house', 'Hidden single', 'Naked single', 'Pointing', 'Claiming', 'Naked pair', 'X-wing',
                    'Hidden pair', 'Naked triple', 'Swordfish', 'Hidden triple', 'XY-wing', 'XYZ-wing'];

// A house named by number and face ("row 3 of the face in front"), or an edge line by both its faces.
const houseWords = /(rows?|columns?|box(es)?) \d[\d, and]* of the (\w+ face|face (in front|on the \w+|at the back|on top|underneath))|the edge line of/;

let browser;

before(async () => {
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
});

async function startGame(options, touch) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(m.text());
  });
  const game = new GamePage(page, { touch });
  await game.open(url);
  await game.waitFor('NewGameButton');
  await game.tap('NewGameButton');
  await game.waitFor('StartPuzzleButton');
  await game.tap('StartPuzzleButton');
  await game.waitFor('InstructionsCloseButton', 20000);
  await game.tap('InstructionsCloseButton');
  await game.waitForText('TitleText', (t) => /complete/.test(t));
  return { context, game, problems };
}

// The three stages, each on a tap, with a screenshot of each; the panel lies clear of the cube's middle.
async function playThreeStages(game, device) {
  await game.tap('ExplainStepButton');
  const first = await game.waitForText('StepText', (t) => t.length > 0);
  assert.ok(techniques.some((name) => first.startsWith(name + ':')), `the first stage names its technique: ${first}`);
  await game.page.waitForTimeout(1500);  // the automatic turn brings the house round
  // The words follow the turn: the house by its number and its face as the player now sees it.
  const look = await game.text('StepText');
  assert.match(look, houseWords, `and its house: ${look}`);
  await game.screenshot(path.join(shots, `hints-${device}-1-where.png`));
  const panel = await game.rect('StepPanel') || await game.rect('StepPanel_LS');
  assert.ok(panel, 'the step panel shows');

  await game.tap('StepNextButton');
  const why = await game.waitForText('StepText', (t) => t !== look);
  await game.screenshot(path.join(shots, `hints-${device}-2-why.png`));

  const title = await game.text('TitleText');
  await game.tap('StepNextButton');
  const result = await game.waitForText('StepText', (t) => t !== why);
  assert.match(result, /goes (here|in the last empty cell)\./, 'a fresh puzzle starts with a single');
  await game.waitForText('TitleText', (t) => t !== title);  // the digit counts toward completion
  await game.screenshot(path.join(shots, `hints-${device}-3-result.png`));
  console.log(`${device}: "${look}" / "${why}" / "${result}"`);
  return { look, why, result };
}

test('phone, portrait, touch: an explained step in three stages', async () => {
  const { context, game, problems } = await startGame(
    { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true }, true);
  await playThreeStages(game, 'phone');
  // Undo takes the entered digit back and closes the explanation.
  await game.tap('UndoButton');
  assert.equal(await game.rect('StepPanel'), null, 'the panel closes when the cube changes');
  // Steps on until a single whose reasons, the digits that rule its other cells out, are marked at its
  // second stage: a picture of them on the phone.
  await game.tap('ExplainStepButton');
  let why = '';
  for (let i = 0; i < 60 && !/the marked/.test(why); ++i) {
    const look = await game.waitForText('StepText', (t) => t.length > 0);
    await game.page.waitForTimeout(1200);
    const settled = await game.text('StepText');
    await game.tap('StepNextButton');
    why = await game.waitForText('StepText', (t) => t !== settled && t !== look);
    if (/the marked/.test(why)) break;
    await game.tap('StepNextButton');
    const result = await game.waitForText('StepText', (t) => t !== why);
    await game.tap('StepNextButton');
    await game.waitForText('StepText', (t) => t !== result);
  }
  assert.match(why, /the marked/, 'a single with its reasons marked');
  await game.page.waitForTimeout(300);
  await game.screenshot(path.join(shots, 'hints-phone-2-reasons.png'));
  console.log(`phone, reasons: "${why}"`);
  assert.deepEqual(problems, []);
  await context.close();
});

test('desktop, landscape, mouse: an explained step in three stages, and the time to find a step', async () => {
  const { context, game, problems } = await startGame({ viewport: { width: 1280, height: 800 } }, false);
  await playThreeStages(game, 'desktop');
  // The menu's entry starts the next explanation.
  await game.tap('MenuButton');
  await game.waitFor('ExplainStepMenuButton');
  await game.tap('ExplainStepMenuButton');
  await game.waitForText('StepText', (t) => techniques.some((name) => t.startsWith(name + ':')));
  await game.tap('StepCloseButton');
  assert.equal(await game.rect('StepPanel_LS'), null, 'the close button ends the explanation');

  // 40 puzzles of each of the five grades, replayed from their start by explained steps alone.
  const t0 = Date.now();
  const report = await game.page.evaluate(() => Module.ccall('hexalume_step_benchmark', 'string', ['number'], [40]));
  console.log(`browser, explained steps: ${report} (${Date.now() - t0} ms in all)`);
  const figures = Object.fromEntries(report.match(/\w+ [\d.]+/g).map((p) => p.split(' ')).map(([k, v]) => [k, Number(v)]));
  assert.equal(figures.puzzles, 200);
  assert.equal(figures.solved, 200, 'every puzzle solved with every digit and removal right');
  assert.deepEqual(problems, []);
  await context.close();
});
