// Keeps the game's files, so the game opens and plays with no network once
// it has been opened. The build writes the file list and a version made from
// the files' contents; a new version fills a cache of its own and drops the
// old one. Requests of this site are answered from the cache first (the query
// of the address does not count, so "?bot" finds the page), the network
// second.
'use strict';
var VERSION = '@VERSION@';
var FILES = @FILE_LIST@;
var CACHE = 'knifeline-' + VERSION;

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) {
    return cache.addAll(FILES.map(function(f) { return new Request(f, {cache: 'reload'}); }));
  }).then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(keys) {
    return Promise.all(keys.filter(function(k) { return k.indexOf('knifeline-') === 0 && k !== CACHE; })
      .map(function(k) { return caches.delete(k); }));
  }).then(function() { return self.clients.claim(); }));
});

self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(request, {ignoreSearch: true}).then(function(hit) { return hit || fetch(request); });
  }));
});
