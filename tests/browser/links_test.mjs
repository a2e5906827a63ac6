// links_test.mjs: a link names one cube for everyone: two fresh browsers (contexts of their own, nothing
// stored) open the same seed link, daily link and library link and get the same puzzle, extra hints and
// all. Needs HEXALUME_URL and CHROMIUM (scripts/test-browser.sh).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launchChromium, openGamePage } from './game_page.mjs';

const url = (process.env.HEXALUME_URL || 'http://127.0.0.1:8080/').replace(/#.*$/, '');
let browser;

before(async () => {
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
});

// The cube a fresh browser gets from a link: the linked puzzle started from the main menu, then saved by
// Save and Exit; the saved game's puzzle string (givens and extra hints as letters) and the title.
async function cubeOfLink(link) {
  const { context, game, problems } = await openGamePage(browser, { viewport: { width: 800, height: 600 } }, false);
  await game.open(url + link);
  await game.waitFor('SharedPuzzleButton', 30000);
  await game.tap('SharedPuzzleButton');
  await game.waitFor('InstructionsCloseButton', 60000);
  await game.tap('InstructionsCloseButton');
  const title = await game.waitForText('TitleText', (t) => /complete/.test(t));
  const line = await game.text('TimerText');
  await game.tap('MenuButton');
  await game.waitFor('SaveAndExitButton');
  await game.tap('SaveAndExitButton');
  await game.waitFor('NewGameButton');
  const saved = JSON.parse(await game.page.evaluate(() => FS.readFile('/userdata/puzzledata.json', { encoding: 'utf8' })));
  assert.deepEqual(problems, []);
  await context.close();
  return { puzzle: saved.puzzleString, title, line };
}

const givens = (puzzle) => [...puzzle].filter((c) => c >= 'A' && c <= 'I').length;

for (const [link, what] of [
  ['#seed=438980341-diabolical', 'a seed link as handed out before links named a hint level'],
  ['#seed=48213307-hard-fastplay', 'a seed link naming the Fast Play hints'],
  ['#daily=2026-12-24', 'a daily link'],
  ['#puzzle=12-easy', 'a library link with the Easy hints'],
]) {
  test(`two fresh browsers open ${link} (${what}) and see the same cube`, async () => {
    const first = await cubeOfLink(link);
    const second = await cubeOfLink(link);
    assert.equal(first.puzzle.length, 486, 'an untouched cube is 486 characters');
    assert.equal(second.puzzle, first.puzzle, `the same givens and extra hints (${givens(first.puzzle)} and ` +
                 `${givens(second.puzzle)} given cells)`);
    assert.equal(second.title, first.title);
    console.log(`${link}: ${givens(first.puzzle)} given cells in both browsers; title ` +
                `${JSON.stringify(first.title)}, line under it ${JSON.stringify(first.line)}`);
    // The grade is shown beside the hint level, whichever scale the link names.
    assert.match(first.line, /^(Easy|Medium|Hard|Fiendish|Diabolical)( · (Fast Play!|Easy|Medium) hints)? · \d+:\d\d$/);
  });
}
