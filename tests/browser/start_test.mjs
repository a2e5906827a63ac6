// start_test.mjs: the page's start and a puzzle's start on a phone: what is downloaded, what the main
// menu waits for, and what Start costs. Prints the download sizes, the Start-to-drawn times, the long
// tasks during Start and the wasm heap after Start and after 20 launches; asserts what the player sees,
// never a timing. Needs HEXALUME_URL and CHROMIUM (scripts/test-browser.sh sets both).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { chromium } from 'playwright-core';
import { GamePage, repoRoot } from './game_page.mjs';

const url = process.env.HEXALUME_URL || 'http://127.0.0.1:8080/';
const launches = 20;

// The puzzle strings of the XML library, the source the library's parts are made from.
const xmlPuzzles = [...fs.readFileSync(path.join(repoRoot, 'resources/tarnwickpuzzles.xml'), 'utf8')
  .matchAll(/<puzzle\b[^>]*>([^<]*)<\/puzzle>/g)].map((m) => m[1].replace(/\s+/g, ''));

let browser;

before(async () => {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  // Without a GPU the compositor reads every WebGL frame back on the page's main thread, waiting there for
  // the software GL to finish drawing: a long task a phone's GPU compositing does not have. With
  // HEXALUME_GPU_COMPOSITING=1 the compositor uses the software GL too, and the long tasks are the page's.
  if (process.env.HEXALUME_GPU_COMPOSITING === '1') args.splice(args.indexOf('--disable-gpu'), 1, '--ignore-gpu-blocklist');
  browser = await chromium.launch({ executablePath: process.env.CHROMIUM || 'chromium', args });
});

after(async () => {
  await browser?.close();
});

// Runs in the page before its scripts: collects long tasks, and after each task that drew (the tap's own
// event, whose handler runs the loop's iteration, or a later loop callback: requestAnimationFrame or a timer,
// whichever paces the loop) notes when it ended, so that the test can find the first frame drawn with the
// puzzle on the cube after a tap.
function instrumentPage() {
  window.startProbe = { longTasks: [], tapAt: 0, drawnAt: 0, drawnAtTap: 0, armed: false };
  const probe = window.startProbe;
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) probe.longTasks.push({ start: e.startTime, duration: e.duration });
  }).observe({ type: 'longtask', buffered: true });
  const drawnCount = () => {
    if (!window.Module || !Module.ccall) return -1;
    const counts = Module.ccall('hexalume_loop_counts', 'string', [], []);
    return counts ? Number(counts.split(' ')[1]) : -1;
  };
  // The launch hides the selection panel in the iteration that puts the puzzle on the cube.
  const noteIfLaunchDrawn = (before) => {
    if (probe.armed && probe.tapAt && drawnCount() > before &&
        !Module.ccall('hexalume_element_rect', 'string', ['string'], ['StartPuzzleButton'])) {
      probe.drawnAt = performance.now();
      probe.armed = false;
    }
  };
  const watch = (callback) => function(...args) {
    if (!probe.armed) return callback.apply(this, args);
    const before = drawnCount();
    const result = callback.apply(this, args);
    noteIfLaunchDrawn(before);
    return result;
  };
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf(watch(callback));
  const timeout = window.setTimeout.bind(window);
  window.setTimeout = (callback, ...rest) => (typeof callback === 'function' ? timeout(watch(callback), ...rest)
                                                                             : timeout(callback, ...rest));
  // The tap that starts the puzzle: the game answers when the finger lifts.
  for (const type of ['pointerup', 'touchend', 'mouseup']) {
    window.addEventListener(type, () => {
      if (probe.armed && !probe.tapAt) {
        probe.tapAt = performance.now();
        probe.drawnAtTap = drawnCount();
      }
    }, true);
    // Bubbling to the window, after the game's own handlers of the event.
    window.addEventListener(type, () => {
      if (probe.tapAt) noteIfLaunchDrawn(probe.drawnAtTap);
    }, false);
  }
}

const heapMiB = (page) => page.evaluate(() => HEAPU8.buffer.byteLength / (1024 * 1024));
const readSave = (page) => page.evaluate(() => JSON.parse(FS.readFile('/userdata/puzzledata.json', { encoding: 'utf8' })));

// Taps Start on the selection panel and waits for the puzzle; the milliseconds from the finger lifting to
// the end of the first frame that drew it, and the long tasks in between.
async function timedStart(game) {
  const { page } = game;
  await game.waitFor('StartPuzzleButton');
  const start = await game.rect('StartPuzzleButton');
  await page.evaluate(() => Object.assign(window.startProbe, { tapAt: 0, drawnAt: 0, armed: true }));
  await game.press(start.cx, start.cy);
  await page.waitForFunction(() => window.startProbe.drawnAt > 0, null, { timeout: 10000 });
  await game.waitFor('MenuButton', 10000);  // the cube has turned to its starting face
  await page.waitForTimeout(100);  // a long task is reported once it has ended
  return page.evaluate(() => {
    const p = window.startProbe;
    const tasks = p.longTasks.filter((t) => t.start + t.duration >= p.tapAt && t.start <= p.drawnAt);
    return { ms: p.drawnAt - p.tapAt, longest: Math.max(0, ...tasks.map((t) => t.duration)), longTasks: tasks.length };
  });
}

// In a puzzle: the instructions (first play only) closed, then Save and Exit back to the main menu.
async function leavePuzzle(game) {
  if (await game.rect('InstructionsCloseButton')) await game.tap('InstructionsCloseButton');
  await game.waitFor('MenuButton');
  await game.tap('MenuButton');
  await game.waitFor('SaveAndExitButton');
  await game.tap('SaveAndExitButton');
  await game.waitFor('NewGameButton');
}

// A puzzle string's value in each cell (a digit, or a letter A to I for 1 to 9 where the cell's state is
// marked), layout dropped: the saved game and the library agree on it cell by cell for the same puzzle.
const cellValues = (text) => text.replace(/\s+/g, '').replace(/[A-I]/g, (c) => String(c.charCodeAt(0) - 64));

// The saved game after Save and Exit names the launched puzzle: its number as the panel showed it, and on
// the cube the values the XML library has for that number (the library's parts agree with the XML).
async function checkLaunchedPuzzle(game, shownNumber) {
  const saved = await readSave(game.page);
  assert.equal(saved.currentPuzzle, shownNumber - 1, 'the saved game names the puzzle the panel showed');
  assert.equal(cellValues(saved.puzzleString), cellValues(xmlPuzzles[saved.currentPuzzle]),
               `puzzle ${shownNumber} on the cube is the XML library's`);
}

test('phone: the menu before the library, then Start from the library\'s parts', async () => {
  assert.equal(xmlPuzzles.length, 9999);
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                             hasTouch: true, isMobile: true, serviceWorkers: 'block' });
  await context.addInitScript(instrumentPage);
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(m.text());
  });
  const game = new GamePage(page, { touch: true });
  game.holdsLibrary = true;

  // The library is held back: the menu must not wait for it, and a launch meanwhile says why none starts.
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  const libraryRequests = [];
  await context.route(/tarnwickpuzzles/, async (route) => {
    libraryRequests.push(new URL(route.request().url()).pathname);
    await held;
    await route.continue();
  });
  const firstFrame = await game.open(url);
  await game.waitFor('NewGameButton');
  const heapAtMenu = await heapMiB(page);
  assert.notEqual(await page.evaluate(() => window.hexalumePage.libraryState), 'ready', 'the library was held back');
  await game.tap('NewGameButton');
  await game.waitFor('StartPuzzleButton');
  await game.tap('StartPuzzleButton');
  await game.waitForText('MessageBoxText', (t) => t === 'The puzzles are still downloading. Please try again in a moment.');
  await game.tap('MessageBoxOkButton');
  await game.waitFor('NewGameButton');
  // One part at a time: only the first puzzle's part is asked for while it is held.
  assert.deepEqual(libraryRequests, ['/tarnwickpuzzles-00.hxlp'], 'the first part alone is fetched first');
  release();
  await page.waitForFunction(() => window.hexalumePage.libraryState === 'ready', null, { timeout: 60000 });
  const parts = Array.from({ length: 100 }, (_, i) => `/tarnwickpuzzles-${String(i).padStart(2, '0')}.hxlp`);
  assert.deepEqual(libraryRequests, parts, 'the page fetches every part of the library, in order, once');

  // What came over the wire (bytes as sent, after any content encoding).
  const sizes = await page.evaluate(() => performance.getEntriesByType('navigation').concat(
    performance.getEntriesByType('resource')).map((e) => ({ name: new URL(e.name).pathname, sent: e.encodedBodySize,
                                                            unpacked: e.decodedBodySize })));
  for (const s of sizes) {
    if (s.name.startsWith('/tarnwick') && s.name !== parts[0] && s.name !== parts[99]) continue;
    console.log(`phone: download ${s.name.padEnd(26)} ${String(s.sent).padStart(9)} bytes sent, ${String(s.unpacked).padStart(9)} unpacked`);
  }
  const libraryParts = sizes.filter((s) => s.name.startsWith('/tarnwickpuzzles-'));
  assert.equal(libraryParts.length, 100, 'every part\'s download is seen');
  const firstPart = libraryParts.find((s) => s.name === parts[0]).sent;
  const wholeLibrary = libraryParts.reduce((sum, s) => sum + s.sent, 0);
  const startBytes = sizes.filter((s) => !s.name.startsWith('/tarnwick')).reduce((sum, s) => sum + s.sent, 0);
  // The earlier form, one compact file unpacked whole before any puzzle, as the same build made it.
  const oldLibrary = fs.statSync(path.join(repoRoot, 'build/web/tarnwickpuzzles.hxlc.gz')).size;
  console.log(`phone: page load to main menu ${firstFrame.toFixed(0)} ms; ${startBytes} bytes before the library`);
  console.log(`phone: bytes before the first puzzle is on screen: old ${startBytes + oldLibrary} ` +
              `(${startBytes} + library ${oldLibrary}), new ${startBytes + firstPart} (${startBytes} + part ${firstPart})`);
  console.log(`phone: whole library for offline: old ${oldLibrary} bytes, new ${wholeLibrary} bytes in ${libraryParts.length} parts`);

  // The first Start after the library arrived reads it; later ones find it read.
  await game.tap('NewGameButton');
  await game.waitFor('StartPuzzleButton');
  let shown = Number(await game.text('PuzzleNumberSelectedText'));
  const first = await timedStart(game);
  const heapAfterStart = await heapMiB(page);
  console.log(`phone: Start to the puzzle drawn ${first.ms.toFixed(1)} ms (first Start), long tasks on Start ` +
              `${first.longTasks}, longest ${first.longest.toFixed(0)} ms`);
  console.log(`phone: wasm heap ${heapAtMenu.toFixed(2)} MiB at the menu, ${heapAfterStart.toFixed(2)} MiB after Start`);
  await leavePuzzle(game);
  await checkLaunchedPuzzle(game, shown);

  const times = [];
  let longest = 0;
  for (let i = 0; i < launches; ++i) {
    await game.tap('NewGameButton');
    await game.waitFor('StartPuzzleButton');
    shown = Number(await game.text('PuzzleNumberSelectedText'));
    const launch = await timedStart(game);
    times.push(launch.ms);
    longest = Math.max(longest, launch.longest);
    await leavePuzzle(game);
    await checkLaunchedPuzzle(game, shown);
  }
  times.sort((a, b) => a - b);
  const heapAfterLaunches = await heapMiB(page);
  console.log(`phone: Start to the puzzle drawn over ${launches} more launches: median ` +
              `${times[Math.floor(times.length / 2)].toFixed(1)} ms, worst ${times[times.length - 1].toFixed(1)} ms, ` +
              `longest long task ${longest.toFixed(0)} ms`);
  console.log(`phone: wasm heap ${heapAfterLaunches.toFixed(2)} MiB after ${launches + 1} launches`);
  assert.deepEqual(problems, []);
  await context.close();
});
