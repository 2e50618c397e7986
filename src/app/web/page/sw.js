// Keeps the page for playing offline: every file it plays with is stored at install, and
// served from that store first; a new build (a new version) replaces it whole.
const VERSION = "eggspin-__VERSION__";
const FILES = [__FILES__];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(VERSION).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("eggspin-") && n !== VERSION).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  // The page's own files only; its query (?speed=) does not make another page.
  event.respondWith(
    caches.open(VERSION).then((cache) =>
      cache.match(event.request, {ignoreSearch: true}).then((hit) => hit || fetch(event.request))));
});
