// The browser side of the web backend (an emscripten JS library): the page's
// address, storage, vibration, tabs, files kept in IndexedDB, the audio
// context's start and pause, and the page events html5.h does not offer.
// Strings cross as UTF-8 in the wasm heap; a function that fills a buffer
// returns the bytes it needs, so the caller can retry with a larger one.

mergeInto(LibraryManager.library, {
  // Copies text into [out, out + capacity) and returns its length in bytes (without the terminator).
  $knifelineCopyOut: function(text, out, capacity) {
    if (capacity > 0) stringToUTF8(text, out, capacity);
    return lengthBytesUTF8(text);
  },

  knifeline_page_query__deps: ['$knifelineCopyOut'],
  knifeline_page_query: function(out, capacity) {
    return knifelineCopyOut(window.location.search || '', out, capacity);
  },

  // Replaces the page with a readable message (the game cannot run here).
  knifeline_page_show_message: function(text) {
    var message = UTF8ToString(text);
    if (typeof window.knifelineShowMessage === 'function') {
      window.knifelineShowMessage(message);
      return;
    }
    document.body.textContent = message;
  },

  // Tells the page that the game drew its first frame (the page's loader then goes).
  knifeline_page_first_frame: function() {
    if (typeof window.knifelineFirstFrame === 'function') window.knifelineFirstFrame();
  },

  // The game's frame costs in milliseconds, the last 1024 kept (for measurements).
  knifeline_page_frame_cost: function(ms) {
    var costs = window.knifelineFrameCosts;
    if (!costs) {
      costs = window.knifelineFrameCosts = {
        data: new Float64Array(1024), count: 0,
        last: function(n) {
          n = Math.max(0, Math.min(n, this.count, this.data.length));
          var out = new Float64Array(n);
          for (var i = 0; i < n; ++i) out[i] = this.data[(this.count - n + i) % this.data.length];
          return out;
        },
      };
    }
    costs.data[costs.count % costs.data.length] = ms;
    costs.count++;
  },

  knifeline_page_canvas_rect: function(out) {
    var canvas = Module['canvas'] || document.getElementById('canvas');
    var r = canvas.getBoundingClientRect();
    HEAPF64[(out >> 3) + 0] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = r.width;
    HEAPF64[(out >> 3) + 3] = r.height;
  },

  // pagehide (the tab closed, the page left or put away whole) calls back into the game.
  knifeline_page_listen_hide: function() {
    window.addEventListener('pagehide', function() {
      if (Module['_knifeline_page_hidden']) Module['_knifeline_page_hidden']();
    });
  },

  // ---- Storage: one whole value per key, written in one call ----
  // Returns the value's length, -1 when there is none, -2 when the storage cannot be used.
  knifeline_storage_get__deps: ['$knifelineCopyOut'],
  knifeline_storage_get: function(key, out, capacity) {
    var value;
    try {
      value = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
      return -2;
    }
    if (value === null) return -1;
    return knifelineCopyOut(value, out, capacity);
  },

  // Returns 0 when stored, else writes the browser's reason to `reason` and returns 1.
  knifeline_storage_set__deps: ['$knifelineCopyOut'],
  knifeline_storage_set: function(key, value, reason, capacity) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
      return 0;
    } catch (e) {
      knifelineCopyOut((e && e.name ? e.name + ': ' : '') + (e && e.message ? e.message : String(e)), reason, capacity);
      return 1;
    }
  },

  // Files of the data folder (reports, the game-service profile) go to IndexedDB; see the pre-js.
  knifeline_files_persist: function() {
    if (typeof Module['knifelinePersistFiles'] === 'function') Module['knifelinePersistFiles']();
  },

  // ---- Device ----
  knifeline_device_language__deps: ['$knifelineCopyOut'],
  knifeline_device_language: function(out, capacity) {
    return knifelineCopyOut(navigator.language || '', out, capacity);
  },

  knifeline_device_processors: function() {
    return navigator.hardwareConcurrency | 0;
  },

  knifeline_device_platform__deps: ['$knifelineCopyOut'],
  knifeline_device_platform: function(out, capacity) {
    var platform = (navigator.userAgentData && navigator.userAgentData.platform) || navigator.platform || '';
    return knifelineCopyOut(platform, out, capacity);
  },

  knifeline_device_memory_mb: function() {
    return navigator.deviceMemory ? Math.round(navigator.deviceMemory * 1024) : 0;
  },

  // Vibrates with a pattern of on/off milliseconds; a browser without vibration, or before the
  // player has touched the page (when browsers refuse it), does nothing.
  knifeline_device_vibrate: function(pattern, count) {
    if (typeof navigator.vibrate !== 'function') return 0;
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return 0;
    var steps = [];
    for (var i = 0; i < count; ++i) steps.push(HEAP32[(pattern >> 2) + i]);
    try {
      return navigator.vibrate(steps) ? 1 : 0;
    } catch (e) {
      return 0;
    }
  },

  // Opens an address in a new tab, without giving that page a handle on this one.
  // With noopener the browser gives no handle back even when the tab opened, so only an error fails.
  knifeline_page_open_tab: function(address) {
    try {
      window.open(UTF8ToString(address), '_blank', 'noopener,noreferrer');
      return 0;
    } catch (e) {
      return 1;
    }
  },

  // ---- Audio (emscripten's OpenAL over Web Audio) ----
  // Web Audio starts only from a gesture: the first touch, click or key resumes every context,
  // unless the page is hidden. While hidden the contexts are suspended, and resumed when it shows.
  knifeline_audio_follow_page__deps: ['$AL'],
  knifeline_audio_follow_page: function() {
    var started = false;
    function contexts(call) {
      for (var id in AL.contexts) {
        var ctx = AL.contexts[id] && AL.contexts[id].audioCtx;
        if (ctx && ctx.state !== 'closed') call(ctx);
      }
    }
    function start() {
      if (document.hidden) return;
      contexts(function(ctx) {
        if (ctx.state === 'suspended') ctx.resume().then(function() { started = true; }, function() {});
        else started = true;
      });
    }
    ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown', 'click'].forEach(function(type) {
      document.addEventListener(type, start, {capture: true, passive: true});
    });
    document.addEventListener('visibilitychange', function() {
      if (document.hidden) contexts(function(ctx) { if (ctx.state === 'running') ctx.suspend(); });
      else if (started) contexts(function(ctx) { if (ctx.state === 'suspended') ctx.resume().catch(function() {}); });
    });
  },
});
