// Runs inside the game's script before it starts: the saves' storage, the page's answers to the
// game (Module.page, read by engine/device/sdl/WebPage.cpp) and sound that waits for a gesture.
(function () {
  "use strict";
  var page = (Module["page"] = Module["page"] || {});
  // The save file's folder, as the game finds it from its home folder.
  var saveDir = "/home/web_user/.local/share/coopshot";
  page["storage"] = false;
  page["touch"] = !!(window.matchMedia && matchMedia("(pointer: coarse)").matches && (navigator.maxTouchPoints || 0) > 0);
  Object.defineProperty(page, "fullScreen", { get: function () { return !!document.fullscreenElement; } });

  page["insets"] = function () {
    var probe = document.getElementById("safe-area");
    if (!probe) return [0, 0, 0, 0];
    var st = getComputedStyle(probe);
    return [st.paddingLeft, st.paddingTop, st.paddingRight, st.paddingBottom].map(function (v) {
      var n = parseFloat(v);
      return isFinite(n) && n > 0 ? n : 0;
    });
  };

  // Saves: the folder lives in IndexedDB; it is read in before the game starts and written
  // out after every committed save (one write at a time; a save during a write follows it).
  Module["preRun"] = Module["preRun"] || [];
  Module["preRun"].push(function () {
    FS.mkdirTree(saveDir);
    var refused = function (why) {
      page["storage"] = false;
      console.warn("coopshot: the browser's storage is not available (" + why + "); progress will not be kept");
    };
    try {
      if (typeof indexedDB === "undefined" || !indexedDB) return refused("no IndexedDB");
      FS.mount(IDBFS, {}, saveDir);
    } catch (e) {
      return refused(String(e));
    }
    addRunDependency("coopshot-saves");
    var settled = false;
    var settle = function (err) {
      if (settled) return;
      settled = true;
      if (err) refused(err && err.message ? err.message : String(err));
      else page["storage"] = true;
      removeRunDependency("coopshot-saves");
    };
    // A browser that never answers (storage stuck) does not keep the game from starting.
    setTimeout(function () { settle("no answer from IndexedDB"); }, 8000);
    try {
      FS.syncfs(true, settle);
    } catch (e) {
      settle(e);
    }
  });

  var syncing = false, again = false;
  page["saved"] = function () {
    if (!page["storage"]) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn("coopshot: the save could not be written to the browser's storage: " + err);
      else if (page["onSaved"]) page["onSaved"]();
      if (again) { again = false; page["saved"](); }
    });
  };

  // Sound: browsers start audio only from a gesture, and a hidden page goes silent.
  var unlocked = false;
  var eachAudio = function (fn) {
    if (typeof AL === "undefined" || !AL.contexts) return;
    for (var k in AL.contexts) {
      var c = AL.contexts[k];
      if (c && c.audioCtx) fn(c.audioCtx);
    }
  };
  page["unlockSound"] = function () {
    unlocked = true;
    if (!document.hidden) eachAudio(function (a) { if (a.state !== "running") a.resume(); });
  };
  // A gamepad's press may not count as a gesture; the player's next click, tap or key does.
  ["pointerdown", "keydown", "touchend"].forEach(function (type) {
    window.addEventListener(type, function () { if (unlocked) page["unlockSound"](); }, true);
  });
  document.addEventListener("visibilitychange", function () {
    if (document.hidden) eachAudio(function (a) { a.suspend(); });
    else if (unlocked) eachAudio(function (a) { a.resume(); });
  });
})();
