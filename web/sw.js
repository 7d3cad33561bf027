// The service worker: keeps this build's files in a cache named after the build, so the app
// starts without a network after its first visit, and a new build replaces the old cache.
const VERSION = '@CB_WEB_VERSION@';
const CACHE = 'colouring-book-' + VERSION;
const FILES = ['./', 'index.html', 'app.js', 'colouring-book.js', 'colouring-book.wasm', 'colouring-book.data',
               'manifest.webmanifest', 'icon.svg', 'icon-256.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('colouring-book-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The app's own files from the cache (the page's address with any query is the page);
// anything else from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const key = url.pathname.endsWith('/') ? './' : url.pathname.replace(/^.*\//, '');
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(FILES.includes(key) ? key : request).then((hit) => hit || fetch(request))));
});
