// The page's save and the one tab that plays it.
//
// One tab plays the profile at a time: it holds a Web Lock for as long as it plays. A tab
// that finds the lock taken says so and offers to play there instead; asking makes the tab
// that plays save, stop and let go (a BroadcastChannel carries the ask).
//
// The save is one text in IndexedDB, written whole in a transaction with strict durability
// (the browser has it on disk when the transaction completes), off the frame: the game hands
// a text over and goes on; a newer text waits for the one being written, and only the newest
// of those waiting is written. Each tab that plays writes its own mark in the database when
// it starts, and every write checks the mark in the same transaction, so a tab that lost the
// lock (a frozen tab woken late) can never write over the one that plays now.
"use strict";

window.eggspinSave = (() => {
  const DB = "eggspin", STORE = "profile", KEY = "eggspin.profile", OWNER = "owner";
  const LOCK = "eggspin-profile", TAKE_OVER = "eggspin.take-over";
  const BUSY = "Eggspin is open in another tab";
  // A tab asked to let go that does not answer (frozen in the background) loses the lock anyway.
  const STEAL_AFTER_MS = 4000;
  const RELOAD_GRACE_MS = 600;
  const channel = "BroadcastChannel" in window ? new BroadcastChannel("eggspin") : null;
  const mark = `${Date.now().toString(36)}-${Math.random().toString(36).slice(2)}`;

  let db = null, claimed = false, initial = null, problem = "", playing = false, letGo = null, started = false;
  let durable = null, landed = 0, persistAsked = false, lastWriteMs = null, handedAt = 0;
  const waiting = new Map();  // key -> newest text not yet being written
  let writing = null;         // the write in flight, a promise
  let onProblem = () => {}, onStop = () => {};

  const log = (text) => console.log(`profile: ${text}`);
  const request = (r) => new Promise((resolve, reject) => { r.onsuccess = () => resolve(r.result); r.onerror = () => reject(r.error); });
  const done = (tx) => new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve();
    // A failed request aborts the whole transaction (its error is left unhandled on purpose).
    tx.onabort = () => reject(tx.error || new DOMException("aborted", "AbortError"));
  });
  const strict = (names) => db.transaction(names, "readwrite", {durability: "strict"});

  function openDb() {
    return new Promise((resolve, reject) => {
      let r;
      try { r = indexedDB.open(DB, 1); } catch (e) { reject(e); return; }
      r.onupgradeneeded = () => r.result.createObjectStore(STORE);
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
      r.onblocked = () => reject(new DOMException("blocked", "InvalidStateError"));
    });
  }

  const reason = (e) => {
    const name = e && e.name;
    if (name === "QuotaExceededError") return "the browser's storage for this page is full";
    if (name === "OwnerError") return "Eggspin is playing in another tab";
    if (name === "SecurityError" || name === "InvalidStateError" || (name === "UnknownError" && !db))
      return "the browser gives this page no storage";
    return `the browser's storage failed (${name || "unknown error"})`;
  };

  // Marks the database as this tab's and reads the save; an old save kept in localStorage is
  // moved into the database once, in the same transaction, and then taken out of localStorage.
  async function claim() {
    let old = null;
    try { old = localStorage.getItem(KEY); } catch (e) { /* storage blocked */ }
    try {
      const tx = await transaction(), store = tx.objectStore(STORE);
      store.put(mark, OWNER);
      let text = await request(store.get(KEY));
      if ((text === undefined || text === null) && old !== null) {
        store.put(old, KEY);
        text = old;
        log("the save kept in localStorage moves to IndexedDB");
      }
      await done(tx);
      claimed = true;
      if (old !== null) try { localStorage.removeItem(KEY); } catch (e) { /* it stays, unused */ }
      durable = text === undefined ? null : text;
      return durable;
    } catch (e) {
      // No database: play on what there is; every save says why it is not kept.
      problem = reason(e);
      console.error(`profile: no IndexedDB (${e && e.name}): ${problem}`);
      return old;
    }
  }

  // A connection the browser closed (storage cleared or full, a version change) is opened again.
  async function transaction() {
    if (!db) db = await openDb();
    try {
      return strict([STORE]);
    } catch (e) {
      if (e.name !== "InvalidStateError") throw e;
      db = await openDb();
      return strict([STORE]);
    }
  }

  // A connection the browser stopped letting write (Firefox, once its storage was full) is
  // opened afresh and the write tried once more.
  async function writeOne(key, text, again = true) {
    try {
      await writeOnce(key, text);
    } catch (e) {
      if (!again || !e || e.name !== "InvalidStateError") throw e;
      try { db.close(); } catch (closing) { /* gone already */ }
      db = null;
      await writeOne(key, text, false);
    }
  }

  async function writeOnce(key, text) {
    const tx = await transaction(), store = tx.objectStore(STORE);
    // A database that could not be opened at the start is this tab's from its first write on.
    if (!claimed) store.put(mark, OWNER);
    const owner = claimed ? await request(store.get(OWNER)) : mark;
    if (owner !== mark) {
      tx.abort();
      throw new DOMException("another tab owns the save", "OwnerError");
    }
    store.put(text, key);
    await done(tx);
    claimed = true;
  }

  function pump() {
    if (writing || !waiting.size) return writing;
    const [key, {text, at}] = waiting.entries().next().value;
    waiting.delete(key);
    writing = writeOne(key, text).then(() => {
      if (key === KEY) {
        durable = text;
        ++landed;
        lastWriteMs = performance.now() - at;
        askToPersist();
      }
      if (problem) log("saving works again");
      problem = "";
      onProblem("");
    }, (e) => {
      const why = reason(e);
      if (why !== problem) console.error(`profile: the save was not stored: ${why} (${e && e.name}: ${e && e.message})`);
      problem = why;
      onProblem(why);
      if (e && e.name === "OwnerError") stop();
    }).finally(() => { writing = null; return pump(); });
    return writing;
  }

  // Once there is something to lose: the first save made while the player is looking.
  function askToPersist() {
    if (persistAsked || document.visibilityState !== "visible") return;
    persistAsked = true;
    const storage = navigator.storage;
    if (!storage || !storage.persist) { log("the browser cannot be asked to keep the save"); return; }
    storage.persisted()
      .then((already) => already || storage.persist())
      .then((kept) => log(kept ? "the browser keeps the save when space runs short" : "the browser may clear the save when space runs short"),
            (e) => log(`asking the browser to keep the save failed (${e && e.name})`));
  }

  // ---- one tab plays ----

  function showBusy() {
    const box = document.getElementById("notice");
    box.textContent = "";
    const text = document.createElement("p");
    text.textContent = BUSY;
    const button = document.createElement("button");
    button.id = "play-here";
    button.textContent = "Play here";
    button.addEventListener("click", () => {
      // A tab that played once starts afresh, on the save the other tab leaves.
      if (started) {
        try { sessionStorage.setItem(TAKE_OVER, "1"); } catch (e) { /* asks again after the reload */ }
        location.reload();
      } else {
        box.style.display = "none";
        takeOver();
      }
    });
    box.append(text, button);
    box.style.display = "flex";
  }

  // Saves what the game has, stops it, lets the lock go once the save is stored, and says so.
  async function stop() {
    if (!playing) return;
    onStop();  // the game hands its last save over and stops its frames
    playing = false;
    const last = waiting.size || writing ? pump() : null;
    try { await last; } catch (e) { /* said already */ }
    while (writing) await writing;
    if (letGo) letGo();
    letGo = null;
    showBusy();
  }

  if (channel) channel.onmessage = (e) => { if (e.data === "take-over" && playing) stop(); };

  // Holds the lock from now until the tab stops; `begin` runs once the save is read.
  function hold(begin) {
    playing = true;
    return new Promise((resolve) => {
      letGo = resolve;
      claim().then((text) => {
        initial = text;
        begin();
      });
    });
  }

  // The lock was taken from this tab (a steal): what it still writes is refused.
  const lost = () => { if (playing) stop(); };

  let beginPlaying = () => {};
  function takeOver() {
    let granted = false;
    if (channel) channel.postMessage("take-over");
    const got = () => {
      if (granted) return undefined;  // the steal came first: this later grant is let go at once
      granted = true;
      return hold(beginPlaying);
    };
    navigator.locks.request(LOCK, got).catch(lost);
    setTimeout(() => {
      if (granted) return;
      log("the other tab does not answer: this one takes the save");
      navigator.locks.request(LOCK, {steal: true}, got).catch(lost);
    }, STEAL_AFTER_MS);
  }

  return {
    // Starts the game (`begin`) once this tab holds the save, or offers to take it over.
    start(begin) {
      beginPlaying = () => { started = true; begin(); };
      if (!navigator.locks) {
        // A browser without Web Locks: one tab cannot be told from two; play as before.
        playing = true;
        claim().then((text) => { initial = text; beginPlaying(); });
        return;
      }
      let asked = false;
      try { asked = sessionStorage.getItem(TAKE_OVER) === "1"; sessionStorage.removeItem(TAKE_OVER); } catch (e) { /* none */ }
      if (asked) { takeOver(); return; }
      navigator.locks.request(LOCK, {ifAvailable: true}, (lock) => {
        if (lock) return hold(beginPlaying);
        // A reload of this very tab: the page going away still holds the lock for a moment.
        const wait = new AbortController();
        setTimeout(() => wait.abort(), RELOAD_GRACE_MS);
        // Refused in time: another tab plays. Granted, the promise ends only if the lock is stolen.
        navigator.locks.request(LOCK, {signal: wait.signal}, () => hold(beginPlaying))
          .catch(() => { if (playing) lost(); else showBusy(); });
        return undefined;
      }).catch(lost);
    },
    // The save read when this tab began to play (null for none).
    read: (key) => (key === KEY ? initial : null),
    // Takes a text to store; false when this tab does not play the save.
    write(key, text) {
      if (!playing) return false;
      waiting.set(key, {text, at: performance.now()});
      if (key === KEY) handedAt = performance.now();
      pump();
      return true;
    },
    problem: () => problem,
    onProblem(callback) { onProblem = callback; },
    onStop(callback) { onStop = callback; },
    // For tests and for looking: what the browser has on disk, and how many saves landed.
    durable: () => durable,
    landed: () => landed,
    // Milliseconds from the game handing the last save over to the browser having it on disk.
    lastWriteMs: () => lastWriteMs,
    // When the game last handed a save over (performance.now()).
    handedAt: () => handedAt,
    playing: () => playing,
    idle: async () => { while (writing) await writing; },
  };
})();
