// storage_test.mjs: a browser whose storage fails: IndexedDB that cannot be opened, a start that cannot
// mark it, write-backs that abort, a put() that throws, damaged and stray entries, Web Locks that refuse.
// The page always loads and plays on; where moves cannot be kept the player is told once, in the game's
// message box; a bad entry is set aside and saving goes on.
// Needs HEXALUME_URL (the served game) and CHROMIUM (the browser); scripts/test-browser.sh sets both.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { GamePage, findEmptyCell, launchChromium } from './game_page.mjs';

const url = process.env.HEXALUME_URL || 'http://127.0.0.1:8080/';
const savePath = '/userdata/puzzledata.json';
const refusedNotice =
  'Your browser is not letting this page store your game; moves made now will be lost when the page closes.';

let browser;

before(async () => {
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
});

// A page of a context of its own; `failures` collects the page's uncaught exceptions.
async function newPage() {
  const context = await browser.newContext({ viewport: { width: 1000, height: 760 } });
  const page = await context.newPage();
  const failures = [];
  page.on('pageerror', (e) => failures.push(e.message));
  return { context, page, game: new GamePage(page, { touch: false }), failures };
}

// The message box's text while it shows, else null.
async function message(game) {
  return (await game.rect('MessageBoxOkButton')) ? game.text('MessageBoxText') : null;
}

async function waitForMessage(game, timeout = 10000) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    const text = await message(game);
    if (text) return text;
    await game.page.waitForTimeout(50);
  }
  throw new Error('no message shows');
}

// Reads the message, closes it and checks that it is gone.
async function readMessage(game) {
  const text = await waitForMessage(game);
  await game.tap('MessageBoxOkButton');
  assert.equal(await message(game), null, 'the message closes');
  return text;
}

// Watches the screen for a while: no message may show.
async function expectNoMessage(game, ms, why) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    const text = await message(game);
    assert.equal(text, null, why);
    await game.page.waitForTimeout(100);
  }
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

// Fills an empty cell with its digit (tried in turn: the share complete counts right digits only); the
// title after it.
async function enterDigit(game) {
  const cell = findEmptyCell(await game.screenshot(`/tmp/hexalume-storage-${process.pid}.png`));
  assert.ok(cell, 'an empty cell is in view');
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

// A pause and a return, as when the player switches away: the game saves and writes back.
async function switchAwayAndBack(game) {
  await game.setHidden(true);
  await game.page.waitForTimeout(400);
  await game.setHidden(false);
}

// Every entry of the page's IndexedDB as [key, value] (file contents as text), read as another script of
// the origin would.
function storedEntries(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/userdata');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) {
        db.close();
        resolve([]);
        return;
      }
      const entries = [];
      const cursor = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').openCursor();
      cursor.onerror = () => reject(cursor.error);
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) {
          db.close();
          resolve(entries);
          return;
        }
        const value = at.value;
        const text = value && ArrayBuffer.isView(value.contents) ? new TextDecoder().decode(value.contents) : null;
        entries.push([at.key, text !== null ? text : JSON.stringify(value)]);
        at.continue();
      };
    };
  }));
}

async function storedSave(page) {
  const found = (await storedEntries(page)).find(([key]) => key === savePath);
  return found ? found[1] : null;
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

// Writes entries into the page's IndexedDB, as another script of the origin (or a damaged disk) might.
function plantEntries(page, entries) {
  return page.evaluate((planted) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/userdata');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const transaction = db.transaction('FILE_DATA', 'readwrite');
      const files = transaction.objectStore('FILE_DATA');
      for (const [key, value] of planted) {
        files.put({ ...value, timestamp: new Date(), contents: value.bytes ? new Uint8Array(value.bytes) : value.contents },
                  key);
      }
      transaction.oncomplete = () => {
        db.close();
        resolve();
      };
      transaction.onabort = () => reject(transaction.error);
    };
  }), entries);
}

// A first visit that saves a game; its title and the save's text.
async function saveAGame(game) {
  await game.open(url);
  await startNewGame(game);
  const title = await enterDigit(game);
  await saveAndExit(game);
  const saved = await inMemory(game);
  assert.equal(await settlesAt(() => storedSave(game.page), saved), saved, 'the first visit saves');
  return { title, saved };
}

// IndexedDB that cannot be opened: at once (an exception, as private modes give) or by an error event
// (here a database of a later version than the page's).
const refusedOpens = [
  ['throws on open', async (page) => {
    await page.addInitScript(() => {
      IDBFactory.prototype.open = function () {
        throw new DOMException('The operation is insecure.', 'SecurityError');
      };
    });
  }],
  ['fails to open', async (page) => {
    await page.goto(new URL('manifest.webmanifest', url).href);  // the game's origin, without the game
    await page.evaluate(() => new Promise((resolve, reject) => {
      const later = indexedDB.open('/userdata', 1000);
      later.onsuccess = () => {
        later.result.close();
        resolve();
      };
      later.onerror = () => reject(later.error);
    }));
  }],
];

for (const [how, refuse] of refusedOpens) {
  test(`IndexedDB that ${how}: the page loads, says once that moves are not kept, and plays on`, async () => {
    const { context, page, game, failures } = await newPage();
    await refuse(page, game);
    await game.open(url);
    assert.equal(await readMessage(game), refusedNotice);
    await startNewGame(game);
    const first = await enterDigit(game);
    await switchAwayAndBack(game);
    assert.notEqual(await enterDigit(game), first, 'play goes on');
    await saveAndExit(game);
    await expectNoMessage(game, 1500, 'told once, not at every save');
    assert.deepEqual(failures, []);
    await context.close();
  });
}

test('a start whose transaction aborts, as on a full disk: the saved game continues, the player is told once', async () => {
  const { context, page, game, failures } = await newPage();
  const { title } = await saveAGame(game);
  // From the next load on, every transaction that writes aborts.
  await page.addInitScript(() => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      const request = put.apply(this, args);
      this.transaction.abort();
      return request;
    };
  });
  await game.open();
  assert.equal(await readMessage(game), refusedNotice);
  assert.equal(await continueGame(game), title, 'the saved game is read all the same');
  const next = await enterDigit(game);
  assert.notEqual(next, title);
  await switchAwayAndBack(game);
  await saveAndExit(game);
  await expectNoMessage(game, 1500, 'told once, not at every save');
  assert.equal(await continueGame(game), next, 'the game in memory goes on');
  assert.deepEqual(failures, []);
  await context.close();
});

test('write-backs that abort during play: the player is told once and plays on', async () => {
  const { context, page, game, failures } = await newPage();
  await game.open(url);
  await startNewGame(game);
  const first = await enterDigit(game);
  await switchAwayAndBack(game);
  await expectNoMessage(game, 800, 'a write-back that works says nothing');
  await page.evaluate(() => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      const request = put.apply(this, args);
      this.transaction.abort();
      return request;
    };
  });
  const second = await enterDigit(game);
  assert.notEqual(second, first);
  await switchAwayAndBack(game);
  assert.equal(await readMessage(game), refusedNotice);
  assert.notEqual(await enterDigit(game), second, 'play goes on');
  await switchAwayAndBack(game);
  await saveAndExit(game);
  await expectNoMessage(game, 1500, 'told once, not at every save');
  assert.deepEqual(failures, []);
  await context.close();
});

test('put() that throws at the start\'s claim: the page loads, says so once, and the next save marks and writes', async () => {
  const { context, page, game, failures } = await newPage();
  await page.addInitScript(() => {
    const put = IDBObjectStore.prototype.put;
    let first = true;
    IDBObjectStore.prototype.put = function (...args) {
      if (first) {
        first = false;
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      }
      return put.apply(this, args);
    };
  });
  await game.open(url);
  assert.equal(await readMessage(game), refusedNotice);
  await startNewGame(game);
  const title = await enterDigit(game);
  await saveAndExit(game);
  await expectNoMessage(game, 800, 'told once');
  const saved = await inMemory(game);
  assert.equal(await settlesAt(() => storedSave(page), saved), saved, 'a later write-back keeps the game');
  const mark = (await storedEntries(page)).find(([key]) => key === '/userdata');
  assert.ok(mark && /"owner"/.test(mark[1]), 'and marks IndexedDB as this tab\'s');
  await game.open();  // its claim is refused again: a page of its own, told again
  assert.equal(await readMessage(game), refusedNotice);
  assert.equal(await continueGame(game), title, 'the next visit continues it');
  assert.deepEqual(failures, []);
  await context.close();
});

// Entries planted between two visits; `notice` is what the player is told about them, if anything.
const badEntries = [
  {
    name: 'a damaged entry of a file of the game',
    key: '/userdata/settings.json',
    value: { mode: 33188, contents: { not: 'bytes' } },
    notice: /^Part of your game kept by this browser \(settings\.json\) could not be read and was set aside/,
  },
  {
    name: 'an entry that is no file at all',
    key: '/userdata/gamerecord.json',
    value: { mode: 0, bytes: [123, 125] },
    notice: /\(gamerecord\.json\)/,
  },
  {
    name: 'a stray entry in a folder the game never makes',
    key: '/userdata/leftover/notes.txt',
    value: { mode: 33188, bytes: [104, 105] },
    notice: null,
  },
];

for (const bad of badEntries) {
  test(`${bad.name} is set aside; the saved game continues and saving goes on`, async () => {
    const { context, page, game, failures } = await newPage();
    const { title } = await saveAGame(game);
    await plantEntries(page, [[bad.key, bad.value]]);
    await game.open();
    if (bad.notice) assert.match(await readMessage(game), bad.notice);
    const entries = await storedEntries(page);
    assert.ok(!entries.some(([key]) => key === bad.key), 'the entry has left its name');
    const kept = entries.filter(([key]) => typeof key === 'string' && key.startsWith('/userdata:set-aside:'));
    assert.equal(kept.length, 1, 'and is kept under a name of its own');
    assert.ok(kept[0][0].endsWith(bad.key));

    assert.equal(await continueGame(game), title);
    const next = await enterDigit(game);
    await saveAndExit(game);
    const saved = await inMemory(game);
    assert.equal(await settlesAt(() => storedSave(page), saved), saved, 'the move is saved');
    assert.equal(await message(game), null, 'nothing says that moves are lost');
    await game.open();
    assert.equal(await continueGame(game), next, 'and the next visit continues it');
    assert.equal((await storedEntries(page)).filter(([key]) => String(key).startsWith('/userdata:set-aside:')).length, 1,
                 'the entry set aside stays as it is');
    assert.deepEqual(failures, []);
    await context.close();
  });
}

// Web Locks that refuse the start's claim, as a sandboxed or private context may: the tab owns the game
// without a lock, as where the browser has none.
const refusingLocks = [
  ['throw', () => {
    LockManager.prototype.request = function () {
      throw new DOMException('Locks are not allowed here.', 'SecurityError');
    };
  }],
  ['reject', () => {
    LockManager.prototype.request = function () {
      return Promise.reject(new DOMException('Locks are not allowed here.', 'SecurityError'));
    };
  }],
];

for (const [how, refuse] of refusingLocks) {
  test(`Web Locks that ${how} at the claim: the page loads, plays and saves`, async () => {
    const { context, page, game, failures } = await newPage();
    await page.addInitScript(refuse);
    const { title } = await saveAGame(game);
    assert.equal(await page.isVisible('#elsewhere'), false, 'no notice of another tab');
    await game.open();
    assert.equal(await continueGame(game), title, 'the next visit continues the save');
    assert.equal(await message(game), null);
    assert.deepEqual(failures, []);
    await context.close();
  });
}
