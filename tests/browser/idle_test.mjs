// idle_test.mjs: a still game in the browser: the loop goes on, woken by timers, draws nothing and takes no
// animation frames; the shown play timer is drawn once for each of its seconds; a change is drawn again.
// Prints the loop's figures at rest and the CPU share of the page's renderer process (and of the GPU
// process), on the main menu and in a puzzle.
// Needs HEXALUME_URL (the served game) and CHROMIUM (the browser); scripts/test-browser.sh sets both.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { GamePage, launchChromium } from './game_page.mjs';

const url = process.env.HEXALUME_URL || 'http://127.0.0.1:8080/';
const restSeconds = 15;

let browser;

before(async () => {
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
});

// CPU seconds so far: the page's renderer process and its main thread (the page's own metrics), and the GPU
// process (the browser's process list).
async function cpuTimes(pageSession, browserSession) {
  const { metrics } = await pageSession.send('Performance.getMetrics');
  const metric = (name) => metrics.find((m) => m.name === name)?.value ?? NaN;
  let gpu = NaN;
  try {
    const { processInfo } = await browserSession.send('SystemInfo.getProcessInfo');
    gpu = processInfo.filter((p) => p.type === 'GPU').reduce((sum, p) => sum + p.cpuTime, 0);
  } catch {
    // Not every build lists its processes; the renderer's figure does not depend on it.
  }
  return { renderer: metric('ProcessTime'), mainThread: metric('ThreadTime'), gpu };
}

// The timer line's "m:ss" (its last part, after the grade and hint level) as seconds; an empty text as none.
function timerSeconds(text) {
  const clock = text ? text.split(' \u00b7 ').pop() : '';
  return /^\d+:\d\d$/.test(clock) ? clock.split(':').map(Number).reduce((total, part) => total * 60 + part, 0) : null;
}

// The loop's counts over a rest, with the play timer's seconds at both ends (read with the counts); the
// rates and CPU shares are printed as figures.
async function restFigures(game, sessions, label) {
  const percent = (a, b, s) => (Number.isFinite(a) && Number.isFinite(b) ? `${((100 * (b - a)) / s).toFixed(2)}%` : 'n/a');
  const c0 = await game.loopCounts('TimerText');
  const t0 = await cpuTimes(...sessions);
  const w0 = Date.now();
  await game.page.waitForTimeout(restSeconds * 1000);
  const c1 = await game.loopCounts('TimerText');
  const t1 = await cpuTimes(...sessions);
  const s = (Date.now() - w0) / 1000;
  const rate = (k) => (c1[k] - c0[k]) / s;
  console.log(`${label}: ${rate('iterations').toFixed(1)} iterations/s, ${rate('drawn').toFixed(1)} frames drawn/s, ` +
              `${rate('refreshes').toFixed(1)} animation frames/s, ${rate('timers').toFixed(1)} timer wake-ups/s; ` +
              `renderer process ${percent(t0.renderer, t1.renderer, s)} of a core ` +
              `(main thread ${percent(t0.mainThread, t1.mainThread, s)}), GPU process ${percent(t0.gpu, t1.gpu, s)}, ` +
              `over ${s.toFixed(1)} s`);
  const counted = (k) => c1[k] - c0[k];
  const timer = c0.text && c1.text ? timerSeconds(c1.text) - timerSeconds(c0.text) : null;
  return { iterations: counted('iterations'), drawn: counted('drawn'), refreshes: counted('refreshes'),
           timers: counted('timers'), timerSeconds: timer };
}

test('at rest the loop runs on timers and draws only the shown timer\'s seconds; a change is drawn', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  const game = new GamePage(page, { touch: false });
  await game.open(url);
  const sessions = [await context.newCDPSession(page), await browser.newBrowserCDPSession()];
  await sessions[0].send('Performance.enable');

  await page.waitForTimeout(11000);  // past the start-up's full-rate window
  const menu = await restFigures(game, sessions, 'at rest on the main menu');

  await game.tap('NewGameButton');
  await game.waitFor('StartPuzzleButton');
  await game.tap('StartPuzzleButton');
  await game.waitFor('InstructionsCloseButton', 15000);
  await game.tap('InstructionsCloseButton');
  await game.waitForText('TitleText', (t) => /complete/.test(t));
  await page.waitForTimeout(4000);  // past the last press's window
  // The play timer under the title changes the picture once a second: that second is drawn, and nothing
  // between. With the timer switched off in the settings, nothing is drawn at all.
  // Each second the timer shows is drawn once: a change is drawn at the next iteration due to draw, so at
  // either end of the rest one second may be shown but not yet drawn.
  const ticking = await restFigures(game, sessions, 'at rest in a puzzle, the timer shown');
  assert.ok(ticking.timerSeconds > 0, `the timer counts at rest in a puzzle (${ticking.timerSeconds} s)`);
  assert.ok(Math.abs(ticking.drawn - ticking.timerSeconds) <= 1,
            `with the timer shown one drawing a second of the timer (${ticking.drawn} for ${ticking.timerSeconds} s)`);
  await game.tap('MenuButton');
  await game.waitFor('SettingsMenuButton');
  await game.tap('SettingsMenuButton');
  await game.waitFor('TimerButton');
  await game.tap('TimerButton');
  await game.tap('SettingsCloseButton');
  await game.waitFor('InGameMenuCloseButton');
  await game.tap('InGameMenuCloseButton');
  await page.waitForTimeout(4000);  // past the last press's window
  const puzzle = await restFigures(game, sessions, 'at rest in a puzzle, the timer hidden');

  // At rest the loop goes on, every iteration woken by a timer (the rate itself is printed above).
  for (const [where, f] of [['main menu', menu], ['puzzle, the timer shown', ticking], ['puzzle', puzzle]]) {
    assert.ok(f.iterations > 0, `${where}: the loop goes on at rest`);
    assert.equal(f.refreshes, 0, `${where}: no animation frames while the picture rests`);
    assert.ok(f.timers >= f.iterations, `${where}: timers pace the loop (${f.timers} wake-ups, ${f.iterations} iterations)`);
  }
  for (const [where, f] of [['main menu', menu], ['puzzle', puzzle]]) {
    assert.equal(f.drawn, 0, `${where}: an unchanged picture is not drawn again`);
  }

  // The first press after the rest is answered and drawn.
  const still = await game.loopCounts();
  await game.tap('MenuButton');
  await game.waitFor('SaveAndExitButton');
  const answered = await game.loopCounts();
  assert.ok(answered.drawn > still.drawn, 'the menu opened over the puzzle is drawn');
  await context.close();
});
