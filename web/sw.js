'use strict';
// Keeps a copy of the site's own files, by name, so that the installed game starts offline.
// Network first: online, every start gets the newest build (and refreshes the copy); offline,
// the copy answers. Nothing else is kept: shared levels and every other address go to the
// network only, and the page is kept once whatever its query (?level=..., ?test).
// scripts/web writes the build's id into CACHE.
const CACHE = 'vorn-@BUILD_ID@';
const SHELL = ['./', 'index.html', 'page.js', 'vorn.js', 'vorn.wasm', 'vorn.data',
               'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];
const KEPT = new Set(SHELL.map((name) => new URL(name, self.registration.scope).href));

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(SHELL)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('vorn-') && name !== CACHE)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The address a request's copy is kept under, or null when it is not one of the site's files.
function keptAs(request) {
  if (request.method !== 'GET') return null;
  const url = new URL(request.url);
  url.hash = '';
  if (request.mode === 'navigate') url.search = '';
  return KEPT.has(url.href) ? url.href : null;
}

// Offline: the copy of the same file.
async function offlineCopy(cache, key, error) {
  const copy = await cache.match(key);
  if (copy) return copy;
  throw error;
}

self.addEventListener('fetch', (event) => {
  const key = keptAs(event.request);
  if (!key) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    try {
      const response = await fetch(event.request);
      if (response.ok) event.waitUntil(cache.put(key, response.clone()));
      return response;
    } catch (error) {
      return offlineCopy(cache, key, error);
    }
  })());
});
