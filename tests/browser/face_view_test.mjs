// face_view_test.mjs: the face view on two phones, upright and turned sideways: the selected cell's face
// square to the player and zoomed in, the neighbouring faces' next lines in strips beside its four edges, and
// back to the whole cube. Each state kept as a screenshot. Needs HEXALUME_URL and CHROMIUM;
// scripts/test-browser.sh sets both.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { repoRoot, launchChromium, openGamePage, sceneColours, near } from './game_page.mjs';

const url = process.env.HEXALUME_URL || 'http://127.0.0.1:8080/';
const shots = process.env.HEXALUME_SCREENSHOTS || path.join(repoRoot, 'build/web/screenshots');
fs.mkdirSync(shots, { recursive: true });
const colours = sceneColours();

let browser;

before(async () => {
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
});

async function view(page) {
  return JSON.parse(await page.evaluate(() => Module.ccall('hexalume_view_report', 'string', [], [])));
}

// Waits until the report meets the condition and the cube has stopped turning (two reports alike).
async function atRest(page, condition) {
  const end = Date.now() + 15000;
  let last = null;
  for (;;) {
    const v = await view(page);
    if (condition(v) && last && JSON.stringify(last.rotation) === JSON.stringify(v.rotation) && last.zoom === v.zoom) {
      await page.waitForTimeout(300);  // the frames that show it
      return v;
    }
    if (Date.now() > end) throw new Error(`no rest: ${JSON.stringify(v)}`);
    last = condition(v) ? v : null;
    await page.waitForTimeout(200);
  }
}

// The tile colours of the faces, plain and given (the strips wear their cells' own).
const tileColours = Object.entries(colours.materials).filter(([k]) => /^(Face|Hint)\d$/.test(k)).map(([, v]) => v);
const isTile = (rgb) => tileColours.some((c) => near(rgb, c, 10));

// In the middle of each of the nine cells of each strip (away from its digit, near the cell's end), a tile's
// colour: the strips stand beside the face's edges, (gap + half a strip) = 0.29 cells out.
function stripsShown(shot, cube) {
  const [left, top, right, bottom] = cube;
  const cell = (right - left) / 9;
  const out = cell * 0.29;
  let shown = 0, all = 0;
  for (let k = 0; k < 9; ++k) {
    const along = k * cell + cell * 0.12;  // near a cell's end, clear of its centred digit
    for (const [x, y] of [[left + along, top - out], [left + along, bottom + out], [left - out, top + along], [right + out, top + along]]) {
      ++all;
      if (isTile(shot.at(x, y))) ++shown;
    }
  }
  return shown / all;
}

for (const phone of [{ name: '390x844', w: 390, h: 844, dpr: 3 }, { name: '360x640', w: 360, h: 640, dpr: 2 }]) {
  test(`face view on a ${phone.name} phone, upright and sideways, with the neighbours' strips`, async () => {
    const { context, page, game, problems } = await openGamePage(browser,
      { viewport: { width: phone.w, height: phone.h }, deviceScaleFactor: phone.dpr, hasTouch: true, isMobile: true }, true);
    await game.open(url);
    await game.tap('NewGameButton');
    await game.waitFor('StartPuzzleButton');
    await game.tap('StartPuzzleButton');
    await game.waitFor('InstructionsCloseButton', 20000);
    await game.tap('InstructionsCloseButton');
    await game.waitForText('TitleText', (t) => /complete/.test(t));
    const whole = await view(page);
    await game.tapAt(phone.w / 2, phone.h / 2);  // the middle of the screen lies on the front face
    await game.tap('FaceViewButton');
    const upright = await atRest(page, (v) => v.zoom > 1.5);
    for (const [w, h, label] of [[phone.w, phone.h, 'upright'], [phone.h, phone.w, 'sideways'], [phone.w, phone.h, 'upright-again']]) {
      if (label !== 'upright') await page.setViewportSize({ width: w, height: h });
      const v = await atRest(page, (r) => r.screen[0] === w && r.screen[1] === h);
      const [left, top, right, bottom] = v.cube;
      const side = right - left;
      console.log(`face view on ${phone.name} ${label}: face ${side.toFixed(1)} CSS px (cells ${(side / 9).toFixed(1)}), zoom ${v.zoom}`);
      assert.ok(Math.abs(side - (bottom - top)) < 2, `${label}: the face is square to the player (${v.cube})`);
      assert.ok(side / 9 >= (phone.w === 390 ? 38 : 35), `${label}: cells of ${side / 9} CSS px`);
      assert.equal(v.selected, upright.selected, `${label}: the selection is kept`);
      const file = path.join(shots, `face-view-${phone.name}-${label}.png`);
      const shot = await game.screenshot(file);
      console.log(`screenshot ${file}`);
      const share = stripsShown(shot, v.cube);
      assert.ok(share > 0.9, `${label}: the strips show beside the face's edges (${share})`);
    }
    // The Face button again: the whole cube as before, no strips.
    await game.tap('FaceViewButton');
    const back = await atRest(page, (v) => v.zoom < 1.5);
    assert.equal(back.zoom, whole.zoom);
    await game.screenshot(path.join(shots, `face-view-${phone.name}-left.png`));
    assert.deepEqual(problems, []);
    await context.close();
  });
}
