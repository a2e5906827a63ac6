// stats_test.mjs: the play timer and the statistics in the browser: a game is played, the page reloads, and
// the timer and the statistics are where they were; the statistics panel with its chart on a phone held
// upright and on a desktop in landscape. Needs HEXALUME_URL and CHROMIUM, as play_test.mjs does.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { GamePage, near, repoRoot, sceneColours, launchChromium } from './game_page.mjs';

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

// The time on the line under the title: its last part, after the puzzle's grade and hint level.
const clock = (line) => line.split(' \u00b7 ').pop();

// The line's "m:ss" or "h:mm:ss" as seconds.
function seconds(line) {
  const text = clock(line);
  assert.match(text, /^\d+(:\d\d){1,2}$/, `a play time: ${JSON.stringify(line)}`);
  return text.split(':').map(Number).reduce((total, part) => total * 60 + part, 0);
}

// The local date `daysAgo` days before today, as the game writes it.
function localDay(daysAgo) {
  const d = new Date();
  d.setDate(d.getDate() - daysAgo);
  const pad = (n) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`;
}

// Medium puzzles without extra hints: 24 solves over the last eight days (three a day), one of them much
// faster; every one a game started the same day.
function sampleRecord() {
  const games = [];
  for (let i = 0; i < 24; ++i) {
    const day = localDay(8 - Math.floor(i / 3));
    const playSeconds = i === 17 ? 311 : 540 + ((i * 7) % 11) * 61;
    games.push({ id: i + 1, origin: 'library', puzzle: 100 + i, grade: 1, difficulty: 3, started: day, playSeconds,
                 hints: i % 3, mistakeChecks: i % 2, solved: true, solvedAt: `${day}T20:15:00` });
  }
  return { version: 2, nextId: 25, games, earlier: [] };
}

function medianOfSample() {
  const times = sampleRecord().games.map((g) => g.playSeconds).sort((a, b) => a - b);
  const m = (times[times.length / 2 - 1] + times[times.length / 2]) / 2;
  return `${Math.floor(m / 60)}:${String(Math.floor(m % 60)).padStart(2, '0')}`;
}

// Writes the record into the page's persistent folder, as a previous visit would have left it.
async function plantRecord(page, record) {
  await page.evaluate(async (text) => {
    FS.writeFile('/userdata/gamerecord.json', text);
    await new Promise((resolve, reject) => FS.syncfs(false, (e) => (e ? reject(e) : resolve())));
  }, JSON.stringify(record));
}

// The play time the page's persistent folder holds for the saved game, in seconds.
async function savedPlaySeconds(page) {
  const text = await page.evaluate(() => FS.readFile('/userdata/puzzletimer.json', { encoding: 'utf8' }));
  return JSON.parse(text).seconds;
}

async function openStatistics(game) {
  await game.tap('StatisticsButton');
  await game.waitFor('StatisticsCloseButton');
}

// Steps the panel's pages (grade and hint level) until it shows `name`.
async function showDifficulty(game, name) {
  for (let i = 0; i < 8; ++i) {
    const shown = await game.text('StatisticsDifficultyText');
    if (shown === name) break;
    await game.tap('StatisticsLeftButton');
    // The panel shows the next difficulty a frame or two later; a busy machine may take longer.
    await game.waitForText('StatisticsDifficultyText', (t) => t !== shown);
  }
  assert.equal(await game.text('StatisticsDifficultyText'), name);
}

// The panel's chart as a player sees it: bars of the bar colour, the best one in the best bar colour.
function checkChart(shot, chart, file) {
  const bar = colours.images['MenuCanvas/StatisticsPanel/StatisticsChart/ChartBar'];
  const best = colours.images['MenuCanvas/StatisticsPanel/StatisticsChart/ChartBestBar'];
  let barPixels = 0, bestPixels = 0;
  for (let y = chart.y; y < chart.y + chart.h; y += 2) {
    for (let x = chart.x; x < chart.x + chart.w; x += 1) {
      const c = shot.at(x, y);
      if (near(c, bar, 10)) ++barPixels;
      if (near(c, best, 10)) ++bestPixels;
    }
  }
  assert.ok(barPixels > 200, `the chart's bars are drawn (${barPixels} samples, ${file})`);
  assert.ok(bestPixels > 10, `the best bar is drawn in its own colour (${bestPixels} samples, ${file})`);
}

async function playReloadAndFind(options, touch, label) {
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
  await plantRecord(page, sampleRecord());
  await game.open();
  await game.waitFor('StatisticsButton');

  // A game: the timer under the title counts the seconds of play.
  await game.tap('NewGameButton');
  await game.waitFor('StartPuzzleButton');
  await game.tap('StartPuzzleButton');
  await game.waitFor('InstructionsCloseButton');
  assert.equal(seconds(await game.text('TimerText')), 0, 'the instructions are over the puzzle');
  await game.tap('InstructionsCloseButton');
  await game.waitForText('TimerText', (t) => /^\d+:\d\d$/.test(clock(t)) && seconds(t) >= 3, 8000);
  // The first library puzzle is a Hard one, played at the chooser's first hint level.
  assert.match(await game.text('TimerText'), /^Hard \u00b7 Fast Play! hints \u00b7 \d+:\d\d$/);
  await game.tap('NumberButton5');
  const playShot = await game.screenshot(path.join(shots, `${label}-timer.png`));
  const timerRect = await game.rect('TimerText');
  const titleRect = await game.rect('TitleText');
  assert.ok(timerRect.y >= titleRect.y + titleRect.h - 12, 'the timer is under the title');
  assert.ok(playShot.width > 0);
  // The game menu stops the timer, so what it shows is what the game keeps.
  await game.tap('MenuButton');
  await game.waitFor('SaveAndExitButton');
  const played = seconds(await game.text('TimerText'));

  // Reloading hides the page (the game saves) and starts it afresh: the timer file holds the time shown,
  // and the continued game goes on from it.
  await game.open();
  await game.waitFor('ContinuePuzzle');
  const saved = await savedPlaySeconds(page);
  // The file keeps the time to the millisecond, so it may round up to the next whole second.
  assert.ok(saved >= played && saved <= played + 1, `the timer file holds the ${played} s shown: ${saved} s`);
  await game.tap('ContinuePuzzle');
  const continued = seconds(await game.waitForText('TimerText', (t) => t !== ''));
  assert.ok(continued >= played, `the timer goes on from ${played} s: ${continued} s`);
  console.log(`${label}: play timer ${played} s before the reload, ${saved.toFixed(3)} s in its file, ` +
              `${continued} s shown on continuing`);

  // The game is in the statistics once, however often it was continued.
  await game.tap('MenuButton');
  await game.waitFor('SaveAndExitButton');
  await game.tap('SaveAndExitButton');
  await game.waitFor('StatisticsButton');
  await openStatistics(game);
  assert.equal(await game.text('StatisticsDifficultyText'), 'Hard \u00b7 Fast Play! hints');
  assert.equal(await game.text('StartedValue'), '1');
  assert.equal(await game.text('SolvedValue'), '0');
  await showDifficulty(game, 'Medium');
  const medium = {
    started: await game.text('StartedValue'), solved: await game.text('SolvedValue'), best: await game.text('BestValue'),
    median: await game.text('MedianValue'), current: await game.text('CurrentStreakValue'),
    longest: await game.text('LongestStreakValue'),
  };
  // Solves on each of the last eight days up to yesterday: the streak still stands today.
  assert.deepEqual(medium, { started: '24', solved: '24', best: '5:11', median: medianOfSample(), current: '8 days',
                             longest: '8 days' });
  assert.equal(await game.text('ChartBestText'), 'Best 5:11');
  const file = path.join(shots, `${label}-statistics.png`);
  checkChart(await game.screenshot(file), await game.rect('StatisticsChart'), file);

  // Another reload: the statistics are where they were.
  await game.open();
  await game.waitFor('StatisticsButton');
  await openStatistics(game);
  assert.equal(await game.text('StartedValue'), '1');
  await showDifficulty(game, 'Medium');
  assert.equal(await game.text('SolvedValue'), '24');
  assert.equal(await game.text('LongestStreakValue'), '8 days');
  await game.tap('StatisticsCloseButton');
  await game.waitFor('ContinuePuzzle');
  await game.tap('ContinuePuzzle');
  const again = seconds(await game.waitForText('TimerText', (t) => t !== ''));
  assert.ok(again >= continued, `the timer still holds its time: ${again} s`);
  assert.deepEqual(problems, []);
  await context.close();
}

test('phone, portrait, touch: play, reload, the timer and the statistics are where they were', async () => {
  await playReloadAndFind({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
                          true, 'phone');
});

test('desktop, landscape, mouse: play, reload, the timer and the statistics are where they were', async () => {
  await playReloadAndFind({ viewport: { width: 1280, height: 800 } }, false, 'desktop');
});
