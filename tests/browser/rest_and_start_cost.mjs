// rest_and_start_cost.mjs: what the page costs at rest and at start, for one or more builds side by side in
// one browser and one run, with a blank page as the reference: CPU seconds a minute (the page's renderer
// process and the GPU process) at rest in a puzzle with the play timer shown and with it switched off, at
// 1280x800; and for a phone (390x844 at three device pixels per CSS pixel), the page load to the main
// menu's first frame and the long tasks before it; and the time from a click's lift on a cell to the end of
// the task that drew it, the lift's own or a later loop callback (median of HEXALUME_TAPS, default 50).
// HEXALUME_URLS="new=http://127.0.0.1:8080/ old=http://127.0.0.1:8081/" names the builds (default: one,
// HEXALUME_URL); CHROMIUM the browser; HEXALUME_REST_SECONDS (default 30) and HEXALUME_START_RUNS
// (default 5) the lengths. HEXALUME_FLOOR_URL names the served floor page (bench/web_floor: the same
// toolchain's least WebGL 2 page, built by the web preset into build/web/bench/web_floor/floor), loaded by
// turns with the builds; each build's page load is then also given as a ratio to the floor page's, and the
// floor's long tasks beside it. HEXALUME_GPU_COMPOSITING=1 composites with the software GL, as a phone's GPU
// does, so that the long tasks are the page's own (see the README).
import { chromium } from 'playwright-core';
import { GamePage } from './game_page.mjs';

const builds = (process.env.HEXALUME_URLS || `build=${process.env.HEXALUME_URL || 'http://127.0.0.1:8080/'}`)
  .split(/\s+/).filter(Boolean).map((entry) => {
    const at = entry.indexOf('=');
    return { label: entry.slice(0, at), url: entry.slice(at + 1) };
  });
const restSeconds = Number(process.env.HEXALUME_REST_SECONDS || 30);
const startRuns = Number(process.env.HEXALUME_START_RUNS || 5);
const tapCount = Number(process.env.HEXALUME_TAPS || 50);
const floorUrl = process.env.HEXALUME_FLOOR_URL || '';
// HEXALUME_PARTS="start" or "rest" measures only that half (default both).
const parts = (process.env.HEXALUME_PARTS || 'start rest').split(/\s+/);

function launch() {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  if (process.env.HEXALUME_GPU_COMPOSITING === '1') args.splice(args.indexOf('--disable-gpu'), 1, '--ignore-gpu-blocklist');
  return chromium.launch({ executablePath: process.env.CHROMIUM || 'chromium', args });
}

// CPU seconds so far of the page's renderer process and of the GPU process.
async function cpuSeconds(pageSession, browserSession) {
  const { metrics } = await pageSession.send('Performance.getMetrics');
  const renderer = metrics.find((m) => m.name === 'ProcessTime')?.value ?? NaN;
  const { processInfo } = await browserSession.send('SystemInfo.getProcessInfo');
  const gpu = processInfo.filter((p) => p.type === 'GPU').reduce((sum, p) => sum + p.cpuTime, 0);
  return { renderer, gpu };
}

// Runs in the page before its scripts: notes when the finger (mouse button) lifted or the key went down, and
// when the first task after it that drew ended: the event's own dispatch (the game may draw in its
// handler; this page's bubbling listener runs after the game's) or a later loop callback (animation frame
// or timer).
function watchTaps() {
  window.tapProbe = { liftAt: 0, drawnAt: 0, before: 0 };
  const probe = window.tapProbe;
  const drawn = () => (window.Module && Module.ccall ? Number(Module.ccall('hexalume_loop_counts', 'string', [], []).split(' ')[1]) : -1);
  const watch = (callback) => function(...args) {
    const waiting = probe.liftAt && !probe.drawnAt;
    const before = waiting ? drawn() : 0;
    const result = callback.apply(this, args);
    if (waiting && drawn() > before) probe.drawnAt = performance.now();
    return result;
  };
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf(watch(callback));
  const timeout = window.setTimeout.bind(window);
  window.setTimeout = (callback, ...rest) => (typeof callback === 'function' ? timeout(watch(callback), ...rest) : timeout(callback, ...rest));
  for (const type of ['mouseup', 'keydown']) {
    window.addEventListener(type, () => {
      probe.liftAt = performance.now();
      probe.drawnAt = 0;
      probe.before = drawn();
    }, true);
    window.addEventListener(type, () => {
      if (probe.liftAt && !probe.drawnAt && drawn() > probe.before) probe.drawnAt = performance.now();
    }, false);
  }
}

// Milliseconds from an input (a click's lift, a key's press) to the end of the task that drew next,
// for `count` inputs at rest between them (the timer off, so that only the input changes the picture).
async function inputToDrawn(game, count, give) {
  const { page } = game;
  const times = [];
  for (let i = 0; i < count; ++i) {
    await give(i);
    await page.waitForFunction(() => window.tapProbe.drawnAt > 0, null, { timeout: 3000 }).catch(() => {});
    const t = await page.evaluate(() => (window.tapProbe.drawnAt ? window.tapProbe.drawnAt - window.tapProbe.liftAt : NaN));
    if (Number.isFinite(t)) times.push(t);
    await page.waitForTimeout(400);
  }
  return times;
}

// CPU seconds a minute while the page is left alone for restSeconds.
async function restCost(page, sessions) {
  const a = await cpuSeconds(...sessions);
  const t0 = Date.now();
  await page.waitForTimeout(restSeconds * 1000);
  const b = await cpuSeconds(...sessions);
  const perMinute = 60 / ((Date.now() - t0) / 1000);
  const renderer = (b.renderer - a.renderer) * perMinute, gpu = (b.gpu - a.gpu) * perMinute;
  return { renderer, gpu, all: renderer + gpu };
}

const show = (f) => `${f.all.toFixed(2)} s (renderer ${f.renderer.toFixed(2)}, GPU ${f.gpu.toFixed(2)})`;

async function sessionsOf(browser, context, page) {
  const pageSession = await context.newCDPSession(page);
  await pageSession.send('Performance.enable');
  return [pageSession, await browser.newBrowserCDPSession()];
}

async function blankCost(browser) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  await page.goto('about:blank');
  const cost = await restCost(page, await sessionsOf(browser, context, page));
  await context.close();
  return cost;
}

async function puzzleCost(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, serviceWorkers: 'block' });
  await context.addInitScript(watchTaps);
  const page = await context.newPage();
  const game = new GamePage(page, { touch: false });
  await game.open(url);
  const sessions = await sessionsOf(browser, context, page);
  await game.tap('NewGameButton');
  await game.waitFor('StartPuzzleButton');
  await game.tap('StartPuzzleButton');
  await game.waitFor('InstructionsCloseButton', 15000);
  await game.tap('InstructionsCloseButton');
  await game.waitForText('TitleText', (t) => /complete/.test(t));
  await page.waitForTimeout(4000);  // past the last press's full-rate window
  const shown = await restCost(page, sessions);
  await game.tap('MenuButton');
  await game.waitFor('SettingsMenuButton');
  await game.tap('SettingsMenuButton');
  await game.waitFor('TimerButton');
  await game.tap('TimerButton');
  await game.tap('SettingsCloseButton');
  await game.waitFor('InGameMenuCloseButton');
  await game.tap('InGameMenuCloseButton');
  await page.waitForTimeout(4000);
  const hidden = await restCost(page, sessions);
  // Clicks on two cells of the face toward the player, taking turns; the pencil key, on and off.
  const clicks = await inputToDrawn(game, tapCount, async (i) => {
    await page.mouse.move(640 + (i % 2 === 0 ? -40 : 40), 400);
    await page.mouse.down();
    await page.mouse.up();
  });
  const keys = await inputToDrawn(game, tapCount, () => page.keyboard.press('p'));
  await context.close();
  return { shown, hidden, clicks, keys };
}

// Long tasks seen before the page's first frame, and when that frame came (ms since navigation).
function watchLongTasks() {
  window.startLongTasks = [];
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) window.startLongTasks.push({ start: e.startTime, duration: e.duration });
  }).observe({ type: 'longtask', buffered: true });
}

async function startCost(browser, url) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true,
                                             isMobile: true, serviceWorkers: 'block' });
  await context.addInitScript(watchLongTasks);
  const page = await context.newPage();
  const game = new GamePage(page, { touch: true });
  const firstFrame = await game.open(url);
  await page.waitForTimeout(300);  // a long task is reported once it has ended
  const tasks = await page.evaluate((end) => window.startLongTasks.filter((t) => t.start < end), firstFrame);
  await context.close();
  return { firstFrame, total: tasks.reduce((s, t) => s + t.duration, 0), longest: Math.max(0, ...tasks.map((t) => t.duration)),
           count: tasks.length, tasks: tasks.map((t) => `${t.start.toFixed(0)}+${t.duration.toFixed(0)}`).join(' ') };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const browser = await launch();
try {
  // Start-up first, the builds taking turns so that the machine's load falls on each alike.
  if (parts.includes('start')) await startFigures();
  if (parts.includes('rest')) await restFigures();
} finally {
  await browser.close();
}

async function startFigures() {
  const starters = floorUrl ? [{ label: 'floor page', url: floorUrl }, ...builds] : builds;
  const starts = Object.fromEntries(starters.map((b) => [b.label, []]));
  for (let run = 0; run < startRuns; ++run) {
    for (const b of starters) starts[b.label].push(await startCost(browser, b.url));
  }
  const floorFrame = floorUrl ? median(starts['floor page'].map((x) => x.firstFrame)) : 0;
  for (const b of starters) {
    const s = starts[b.label];
    const frame = median(s.map((x) => x.firstFrame));
    const ratio = floorUrl && b.url !== floorUrl ? ` (${(frame / floorFrame).toFixed(2)}x the floor page's)` : '';
    console.log(`${b.label}: phone page load to the menu's first frame, median of ${s.length}: ` +
                `${frame.toFixed(0)} ms${ratio}; long tasks before it ` +
                `${median(s.map((x) => x.total)).toFixed(0)} ms in all (median), longest ` +
                `${median(s.map((x) => x.longest)).toFixed(0)} ms (median), ${median(s.map((x) => x.count))} tasks ` +
                `(start+duration ms of each, by run: ${s.map((x) => x.tasks || '-').join('; ')})`);
  }
}

async function restFigures() {
  console.log(`blank page: CPU a minute ${show(await blankCost(browser))}`);
  for (const b of builds) {
    const p = await puzzleCost(browser, b.url);
    console.log(`${b.label}: at rest in a puzzle, 1280x800, CPU a minute: timer shown ${show(p.shown)}; ` +
                `timer off ${show(p.hidden)}`);
    for (const [what, list] of [['click on a cell, lift', p.clicks], ['pencil key, press', p.keys]]) {
      const t = [...list].sort((x, y) => x - y);
      console.log(`${b.label}: ${what} to the end of the task that drew it: median ` +
                  `${t.length ? median(t).toFixed(1) : 'n/a'} ms of ${t.length}, slowest ${t.length ? t[t.length - 1].toFixed(1) : 'n/a'} ms`);
    }
  }
  console.log(`blank page again: CPU a minute ${show(await blankCost(browser))}`);
}
