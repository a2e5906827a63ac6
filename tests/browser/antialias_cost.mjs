// antialias_cost.mjs: what multisampling costs in the browser: the CPU time of every browser process
// (the page, and the GPU process where SwiftShader draws in software) per frame drawn while the cube
// turns, with the WebGL context's antialias flag on (the default) and off (?antialias=0). Prints figures;
// asserts nothing. Run with HEXALUME_URL and CHROMIUM set, as scripts/test-browser.sh sets them:
//   node tests/browser/antialias_cost.mjs
import fs from 'node:fs';
import { chromium } from 'playwright-core';
import { GamePage } from './game_page.mjs';

const url = process.env.HEXALUME_URL || 'http://127.0.0.1:8080/';
const ticks = 100;  // clock ticks per second of /proc/<pid>/stat

// CPU seconds of this process's descendants (the browser and its helpers).
function browserCpuSeconds() {
  const parents = new Map(), cpu = new Map();
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(pid), Number(fields[1]));
      cpu.set(Number(pid), (Number(fields[11]) + Number(fields[12])) / ticks);
    } catch {
      // the process ended meanwhile
    }
  }
  let total = 0;
  for (const [pid, seconds] of cpu) {
    for (let p = parents.get(pid); p; p = parents.get(p)) {
      if (p === process.pid) {
        total += seconds;
        break;
      }
    }
  }
  return total;
}

const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || 'chromium', args });
for (const [label, query] of [['antialias on', ''], ['antialias off', '?antialias=0'], ['antialias on', ''], ['antialias off', '?antialias=0']]) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  const game = new GamePage(page, { touch: false });
  await game.open(url + query);
  await game.tap('NewGameButton');
  await game.waitFor('StartPuzzleButton');
  await game.tap('StartPuzzleButton');
  await game.waitFor('InstructionsCloseButton', 20000);
  await game.tap('InstructionsCloseButton');
  await page.keyboard.down('ArrowLeft');  // the cube turns every frame while the key is held
  await page.waitForTimeout(1000);
  const cpu0 = browserCpuSeconds(), frames0 = (await game.loopCounts()).drawn, t0 = Date.now();
  await page.waitForTimeout(6000);
  const cpu1 = browserCpuSeconds(), frames1 = (await game.loopCounts()).drawn, t1 = Date.now();
  await page.keyboard.up('ArrowLeft');
  const frames = frames1 - frames0;
  console.log(`${label}: ${frames} frames in ${((t1 - t0) / 1000).toFixed(1)} s, browser CPU ` +
              `${((cpu1 - cpu0) * 1000 / frames).toFixed(1)} ms per frame (1280x800, SwiftShader)`);
  await context.close();
}
await browser.close();
