// damaged_files_test.mjs: files beside the saved game nested thousands of levels deep, as a damaged or
// crafted folder could hold them: the page still starts, tells the player what it set aside and keeps
// the files. Needs HEXALUME_URL and CHROMIUM, as play_test.mjs does.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launchChromium, openGamePage } from './game_page.mjs';

const url = process.env.HEXALUME_URL || 'http://127.0.0.1:8080/';

let browser;

before(async () => {
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
});

// 5,000 levels (10 KB) as a member followed by another, the form whose copy recurses once per level.
const nested = `{"a":${'['.repeat(5000)}${']'.repeat(5000)},"b":1}`;

test('deeply nested settings and statistics are set aside and told, and the page starts', async () => {
  const { context, page, game, problems } = await openGamePage(browser, { viewport: { width: 540, height: 960 } }, false);
  await game.open(url);
  await game.waitFor('NewGameButton');
  await page.evaluate(async (text) => {
    for (const name of ['settings.json', 'gamerecord.json', 'puzzletimer.json', 'puzzleorigin.json']) {
      FS.writeFile(`/userdata/${name}`, text);
    }
    await new Promise((resolve, reject) => FS.syncfs(false, (e) => (e ? reject(e) : resolve())));
  }, nested);

  await game.open();
  const notice = await game.waitForText('MessageBoxText', (t) => t.length > 0, 20000);
  assert.match(notice, /Your settings could not be read/);
  assert.match(notice, /Your statistics could not be read/);
  assert.match(notice, /The time of your saved puzzle could not be read/);
  const kept = await page.evaluate(() =>
    ['settings.json', 'gamerecord.json', 'puzzletimer.json'].map((n) => FS.readFile(`/userdata/${n}.unreadable`, { encoding: 'utf8' })));
  for (const text of kept) assert.equal(text, nested);
  await game.tap('MessageBoxOkButton');
  await game.waitFor('NewGameButton');
  assert.deepEqual(problems, []);
  await context.close();
});
