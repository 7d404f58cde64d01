// Runs before the game starts (emscripten --pre-js). The data folder, where
// the publisher reports and the game-service profile are written, is kept
// in IndexedDB: read back before main runs, written back when the game asks
// (Module.knifelinePersistFiles: when the page goes hidden, and now and
// then while playing). The player record itself is in localStorage, written
// whole at each save. Without IndexedDB (some private modes) the folder
// lives only as long as the page, and play goes on.
var KNIFELINE_DATA_FOLDER = '/home/web_user/.local/share/knifeline';

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  FS.mkdirTree(KNIFELINE_DATA_FOLDER);
  try {
    FS.mount(IDBFS, {}, KNIFELINE_DATA_FOLDER);
  } catch (e) {
    console.log('[WebPage] The data folder stays in memory: ' + e);
    return;
  }
  addRunDependency('knifeline-data-folder');
  FS.syncfs(true, function(error) {
    if (error) console.log('[WebPage] The data folder could not be read back: ' + error);
    removeRunDependency('knifeline-data-folder');
  });
});

(function() {
  var writing = false, again = false;
  Module['knifelinePersistFiles'] = function persist() {
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function(error) {
      writing = false;
      if (error) console.log('[WebPage] The data folder could not be written: ' + error);
      if (again) {
        again = false;
        persist();
      }
    });
  };
})();
