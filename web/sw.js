// sw.js: keeps the game playable offline once it has been loaded: every file it needs, from a cache.
'use strict';

// The build stamps a digest of the game's files here, so a new build brings a new cache.
const VERSION = '__BUILD_VERSION__';
const CACHE = 'hexalume-' + VERSION;
// What the page needs to start, fetched afresh so that one build's files never mix with another's.
const CORE = [
  './',
  'index.html',
  'access_mirror.js',
  'hexalume.js',
  'hexalume.wasm',
  'hexalume.data',
  'hexalume_puzzle_worker.js',
  'hexalume_puzzle_worker.wasm',
  'manifest.webmanifest',
  'icon.svg',
  'icon-180.png',
  'icon-192.png',
  'icon-512.png',
];
// The puzzle library's parts (the build stamps their names here), which the page fetches after start:
// the browser's HTTP cache may already hold them, and any build reads any library.
const LIBRARY = ['__LIBRARY_PARTS__'];

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(CORE.map((url) => new Request(url, {cache: 'reload'})))
        .then(() => cache.addAll(LIBRARY)))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names
        .filter((name) => name.startsWith('hexalume-') && name !== CACHE)
        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

// Cache first: the files of one build never change, and a new build comes with a new cache.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, {ignoreSearch: request.mode === 'navigate'}).then((hit) => {
        if (hit) return hit;
        return fetch(request).then((response) => {
          if (response.ok && response.type === 'basic') cache.put(request, response.clone());
          return response;
        });
      })));
});
