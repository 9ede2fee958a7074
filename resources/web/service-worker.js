// Keeps the page's files, so that Dravomat starts and calculates without a
// network once it has been visited. The cache is named after the version and
// the files' contents (scripts/package-web fills both in): an update makes a
// new cache and removes the old one.
"use strict";

const CACHE = "dravomat-@DRAVOMAT_VERSION@-@CONTENT_HASH@";
const FILES = [@FILES@];

self.addEventListener("install", function (event) {
    event.waitUntil(caches.open(CACHE)
                        .then(function (cache) { return cache.addAll(FILES); })
                        .then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
    event.waitUntil(caches.keys()
                        .then(function (names) {
                            return Promise.all(names.filter(function (name) {
                                return name.startsWith("dravomat-") && name !== CACHE;
                            }).map(function (name) { return caches.delete(name); }));
                        })
                        .then(function () { return self.clients.claim(); }));
});

// The kept copy first, the network for anything else.
self.addEventListener("fetch", function (event) {
    if (event.request.method !== "GET") return;
    event.respondWith(caches.open(CACHE)
                          .then(function (cache) {
                              return cache.match(event.request, {ignoreSearch: true});
                          })
                          .then(function (kept) { return kept || fetch(event.request); }));
});
