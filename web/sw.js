'use strict';
// Keeps a copy of the page, the game and its data, so that the installed game starts offline.
// Network first: online, every start gets the newest build (and refreshes the copy); offline,
// the copy answers. scripts/web writes the build's id into CACHE.
const CACHE = 'vorn-@BUILD_ID@';
const SHELL = ['./', 'index.html', 'page.js', 'vorn.js', 'vorn.wasm', 'vorn.data',
               'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(SHELL)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('vorn-') && name !== CACHE)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    try {
      const response = await fetch(request);
      if (response.ok) cache.put(request, response.clone());
      return response;
    } catch (error) {
      // The page itself is asked for with its query (?level=..., ?test): any copy of it will do.
      const copy = await cache.match(request, { ignoreSearch: request.mode === 'navigate' });
      if (copy) return copy;
      throw error;
    }
  })());
});
