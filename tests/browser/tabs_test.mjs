// tabs_test.mjs: the saved game with the page open in two tabs (two pages of one browser context, which
// share IndexedDB, localStorage, Web Locks and BroadcastChannel as tabs of one profile do), and the save
// of a page that dies without being hidden first.
// Needs HEXALUME_URL (the served game) and CHROMIUM (the browser); scripts/test-browser.sh sets both.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { GamePage, findEmptyCell, launchChromium } from './game_page.mjs';

const url = process.env.HEXALUME_URL || 'http://127.0.0.1:8080/';
const savePath = '/userdata/puzzledata.json';

let browser;

before(async () => {
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
});

async function newTab(context) {
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(m.text());
  });
  return { game: new GamePage(page, { touch: false }), problems };
}

const noticeShown = () => {
  const notice = document.getElementById('elsewhere');
  return Boolean(notice && !notice.hidden);
};

// Loads the page until it shows the game, a failure or the notice that the game is open elsewhere.
async function load(game) {
  await game.page.goto(url);
  await game.page.waitForFunction(() => {
    const elsewhere = document.getElementById('elsewhere');
    return window.hexalumePage && (window.hexalumePage.firstFrameMs || !document.getElementById('failure').hidden ||
                                   (elsewhere && !elsewhere.hidden));
  }, null, { timeout: 60000 });
}

async function notice(game) {
  const shown = await game.page.evaluate(noticeShown);
  return shown ? game.page.textContent('#elsewhere-text') : null;
}

async function waitForNotice(game, pattern) {
  const end = Date.now() + 15000;
  let last = null;
  while (Date.now() < end) {
    last = await notice(game);
    if (last && pattern.test(last)) return last;
    await game.page.waitForTimeout(50);
  }
  throw new Error(`the page does not say ${pattern}: ${JSON.stringify(last)}`);
}

async function playHere(game) {
  await game.page.bringToFront();  // the tab the player is looking at
  await game.page.click('#play-here');
}

async function waitForGame(game) {
  await game.page.waitForFunction(() => window.hexalumePage && window.hexalumePage.firstFrameMs, null, { timeout: 60000 });
  assert.equal(await notice(game), null, 'no notice covers the game');
}

// What IndexedDB holds for the saved game, read as another script of the origin would.
function savedInIndexedDb(page) {
  return page.evaluate((file) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/userdata');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) {
        db.close();
        resolve(null);
        return;
      }
      const get = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get(file);
      get.onerror = () => reject(get.error);
      get.onsuccess = () => {
        db.close();
        resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
      };
    };
  }), savePath);
}

const inMemory = (game) => game.page.evaluate((file) => FS.readFile(file, { encoding: 'utf8' }), savePath);

async function settlesAt(what, value) {
  let now = await what();
  for (let i = 0; i < 100 && now !== value; ++i) {
    await new Promise((r) => setTimeout(r, 50));
    now = await what();
  }
  return now;
}

async function startNewGame(game) {
  await game.waitFor('NewGameButton');
  await game.tap('NewGameButton');
  await game.waitFor('StartPuzzleButton');
  await game.tap('StartPuzzleButton');
  await game.waitFor('InstructionsCloseButton', 30000);
  await game.tap('InstructionsCloseButton');
  await game.waitForText('TitleText', (t) => /complete/.test(t));
}

// The middle of an empty cell near the middle of the screen, on a screenshot taken now.
async function emptyCell(game) {
  const cell = findEmptyCell(await game.screenshot(`/tmp/hexalume-tabs-${process.pid}.png`));
  assert.ok(cell, 'an empty cell is in view');
  return cell;
}

// Fills an empty cell with its digit (tried in turn: the share complete counts right digits only); the
// title (its percentage complete) after it.
async function enterDigit(game) {
  await game.page.bringToFront();  // the tab the player types in
  const cell = await emptyCell(game);
  await game.tapAt(cell.x, cell.y);
  const title = await game.text('TitleText');
  for (let digit = 1; digit <= 9; ++digit) {
    await game.page.keyboard.press(String(digit));
    try {
      return await game.waitForText('TitleText', (t) => t !== title, 1000);
    } catch {
      // not this cell's digit
    }
  }
  throw new Error(`no digit changes ${JSON.stringify(title)}`);
}

async function saveAndExit(game) {
  await game.tap('MenuButton');
  await game.waitFor('SaveAndExitButton');
  await game.tap('SaveAndExitButton');
  await game.waitFor('NewGameButton');
}

async function continueGame(game) {
  await game.waitFor('ContinuePuzzle');
  await game.tap('ContinuePuzzle');
  return game.waitForText('TitleText', (t) => /complete/.test(t));
}

test('two tabs: the second never deletes the first one\'s save; "Play here" hands the game over and back', async () => {
  const context = await browser.newContext({ viewport: { width: 1000, height: 760 } });
  const a = await newTab(context);
  const b = await newTab(context);
  await a.game.open(url);
  await load(b.game);  // opened while A is on the main menu, before A has any save

  // A plays and saves; B, left on its main menu, is switched to and away from.
  await startNewGame(a.game);
  const first = await enterDigit(a.game);
  await saveAndExit(a.game);
  const saved = await inMemory(a.game);
  assert.match(saved, /"puzzleString"/);
  assert.equal(await settlesAt(() => savedInIndexedDb(a.game.page), saved), saved, 'A\'s save reaches IndexedDB');
  await b.game.setHidden(true);
  await b.game.page.waitForTimeout(300);
  await b.game.setHidden(false);
  await b.game.setHidden(true);
  await b.game.page.waitForTimeout(500);
  assert.equal(await savedInIndexedDb(a.game.page), saved, 'IndexedDB still holds the game A saved');
  await b.game.setHidden(false);

  // B says where the game is and offers to play here.
  assert.match(await waitForNotice(b.game, /open in another tab/), /open in another tab/);
  assert.equal(await b.game.page.isVisible('#play-here'), true);
  assert.equal(await notice(a.game), null, 'the owning tab plays on undisturbed');

  // A goes on playing: one more digit, not yet saved by any pause or exit.
  assert.equal(await continueGame(a.game), first);
  const latest = await enterDigit(a.game);
  assert.notEqual(latest, first);

  // "Play here" in B: A saves and says so, and B continues the very game A left.
  await playHere(b.game);
  await waitForNotice(a.game, /now open in another tab/);
  const leftInA = await inMemory(a.game);
  assert.equal(await savedInIndexedDb(a.game.page), leftInA, 'A saved its last move before letting go');
  await waitForGame(b.game);
  assert.equal(await continueGame(b.game), latest, 'B continues with A\'s last move');

  // A writes nothing any more, whatever happens to it; B's own save stands.
  const inB = await enterDigit(b.game);
  await saveAndExit(b.game);
  const savedByB = await inMemory(b.game);
  assert.equal(await settlesAt(() => savedInIndexedDb(b.game.page), savedByB), savedByB, 'B\'s save reaches IndexedDB');
  await a.game.setHidden(true);
  await a.game.setHidden(false);
  await a.game.page.bringToFront();
  await a.game.page.keyboard.press('8');  // over the digit in A's selected cell, if keys reached the game
  await a.game.setHidden(true);
  await a.game.page.waitForTimeout(500);
  assert.equal(await inMemory(a.game), leftInA, 'keys do not reach the game behind the notice');
  assert.equal(await savedInIndexedDb(a.game.page), savedByB, 'IndexedDB still holds the game B saved');
  await a.game.setHidden(false);
  // Shown again behind its notice, A's game stays stopped: it neither draws nor keeps the screen awake.
  const stoppedAt = await a.game.loopCounts();
  await a.game.page.waitForTimeout(500);
  assert.equal((await a.game.loopCounts()).iterations, stoppedAt.iterations, 'the game left behind does not run');

  // And back: "Play here" in A, which reloads and reads what B saved.
  await playHere(a.game);
  await waitForNotice(b.game, /now open in another tab/);
  await waitForGame(a.game);
  assert.equal(await continueGame(a.game), inB, 'A continues with B\'s save');
  assert.deepEqual([...a.problems, ...b.problems], []);
  await context.close();
});

test('a page that dies right after "Save and exit", without being hidden, keeps the save', async () => {
  const context = await browser.newContext({ viewport: { width: 1000, height: 760 } });
  const first = await newTab(context);
  await first.game.open(url);
  await startNewGame(first.game);
  const title = await enterDigit(first.game);
  // IndexedDB never finishes a write from here on, as when the page is killed while it writes.
  await first.game.page.evaluate(() => {
    IDBObjectStore.prototype.put = function () {
      throw new DOMException('the page is going away', 'AbortError');
    };
  });
  await saveAndExit(first.game);
  const saved = await inMemory(first.game);
  // Killed, with no hidden event and no unload.
  const cdp = await context.newCDPSession(first.game.page);
  const crashed = new Promise((resolve) => first.game.page.once('crash', resolve));
  cdp.send('Page.crash').catch(() => {});
  await crashed;

  const next = await newTab(context);
  await next.game.open(url);
  assert.equal(await continueGame(next.game), title, 'the next visit continues with the last move');
  assert.equal(await settlesAt(() => savedInIndexedDb(next.game.page), saved), saved, 'and IndexedDB holds it again');
  assert.deepEqual(next.problems, []);
  await context.close();
});

// An owner that cannot answer "Play here", hung in a long script: the asking tab offers to play anyway and
// takes the lock; what the owner played after its last save is lost (the offer says so).
test('an owning tab that does not answer can be overruled, and then writes nothing over the new owner\'s save', async () => {
  const context = await browser.newContext({ viewport: { width: 1000, height: 760 } });
  const a = await newTab(context);
  const b = await newTab(context);
  await a.game.open(url);
  await startNewGame(a.game);
  await enterDigit(a.game);
  await saveAndExit(a.game);
  const savedByA = await inMemory(a.game);
  assert.equal(await settlesAt(() => savedInIndexedDb(a.game.page), savedByA), savedByA);
  await continueGame(a.game);
  await enterDigit(a.game);  // saved by the game itself two seconds later, before B asks for the game
  let lastByA = await inMemory(a.game);
  for (let i = 0; i < 100 && lastByA === savedByA; ++i) {
    await a.game.page.waitForTimeout(50);
    lastByA = await inMemory(a.game);
  }
  assert.notEqual(lastByA, savedByA, 'the move is saved shortly after it, without Save and exit');
  assert.equal(await settlesAt(() => savedInIndexedDb(a.game.page), lastByA), lastByA);

  await load(b.game);
  await waitForNotice(b.game, /open in another tab/);
  // Longer than B waits for an answer (8 s).
  await a.game.page.evaluate(() => {
    setTimeout(() => {
      const end = Date.now() + 14000;
      while (Date.now() < end) {}
    }, 0);
  });
  await playHere(b.game);
  await waitForNotice(b.game, /does not answer/);
  assert.match(await b.game.page.textContent('#play-here'), /Play here anyway/);
  await playHere(b.game);
  await waitForGame(b.game);

  // A comes back to life after B has read the saved game, answers the requests it missed, and says that
  // it stopped; it has written nothing.
  await a.game.page.waitForFunction(() => true, null, { timeout: 30000 });  // its script has ended
  await waitForNotice(a.game, /opened in another tab/);
  assert.equal(await savedInIndexedDb(a.game.page), lastByA, 'A wrote nothing once B had the game');

  await continueGame(b.game);
  assert.equal(await inMemory(b.game), lastByA, 'B continues from the last save A made');
  await enterDigit(b.game);
  await saveAndExit(b.game);
  const savedByB = await inMemory(b.game);
  assert.notEqual(savedByB, lastByA);
  assert.equal(await settlesAt(() => savedInIndexedDb(b.game.page), savedByB), savedByB);

  // A, hidden (its game saves as it pauses) and shown again, leaves B's save alone.
  await a.game.setHidden(true);
  await a.game.page.waitForTimeout(500);
  await a.game.setHidden(false);
  assert.equal(await savedInIndexedDb(a.game.page), savedByB, 'IndexedDB holds B\'s save');
  assert.deepEqual(b.problems, []);
  await context.close();
});

test('without Web Locks the tab opened last owns the save: the other stops at its first save, says so, and keeps its game', async () => {
  const context = await browser.newContext({ viewport: { width: 1000, height: 760 } });
  await context.addInitScript(() => {
    Object.defineProperty(Navigator.prototype, 'locks', { configurable: true, get: () => undefined });
  });
  const a = await newTab(context);
  const b = await newTab(context);
  await a.game.open(url);
  await b.game.open(url);

  // A saves a game; B, opened since, holds the saved game: A writes nothing and says why.
  await startNewGame(a.game);
  const title = await enterDigit(a.game);
  await saveAndExit(a.game);
  const savedByA = await inMemory(a.game);
  await waitForNotice(a.game, /opened in another tab/);
  assert.equal(await savedInIndexedDb(a.game.page), null, 'A wrote nothing');

  // "Play here" reloads A, which takes the saved game and brings its own save back.
  await playHere(a.game);
  await waitForGame(a.game);
  assert.equal(await settlesAt(() => savedInIndexedDb(a.game.page), savedByA), savedByA, 'A\'s save is in IndexedDB');
  assert.equal(await continueGame(a.game), title);

  // B changed nothing: its write-backs leave A's save alone. Its own save is refused, and it says why.
  await b.game.setHidden(true);
  await b.game.page.waitForTimeout(500);
  await b.game.setHidden(false);
  assert.equal(await savedInIndexedDb(b.game.page), savedByA, 'B\'s write-back keeps A\'s save');
  await startNewGame(b.game);
  await enterDigit(b.game);
  await saveAndExit(b.game);
  await waitForNotice(b.game, /opened in another tab/);
  assert.equal(await savedInIndexedDb(b.game.page), savedByA, 'IndexedDB still holds A\'s save');
  await context.close();
});
