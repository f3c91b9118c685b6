// The page around the game: loading progress, the first tap (which starts sound and, where the
// browser asks for it, the motion sensor), full screen, the hint to turn a phone, and the
// command line the game starts with.
(function () {
  "use strict";
  var texts = {
    en: { tap: "Tap to play", click: "Click to play", rotate: "Turn your phone sideways to play", loading: "Loading…",
          full: "Full screen", problem: "Coop Shot could not start", ended: "Thanks for playing! Tap to play again." },
    fr: { tap: "Touchez pour jouer", click: "Cliquez pour jouer", rotate: "Tournez votre téléphone pour jouer",
          loading: "Chargement…", full: "Plein écran", problem: "Coop Shot n’a pas pu démarrer",
          ended: "Merci d’avoir joué ! Touchez pour rejouer." },
    de: { tap: "Tippen zum Spielen", click: "Klicken zum Spielen", rotate: "Dreh dein Handy quer, um zu spielen",
          loading: "Wird geladen…", full: "Vollbild", problem: "Coop Shot konnte nicht starten",
          ended: "Danke fürs Spielen! Tippen, um noch einmal zu spielen." },
    es: { tap: "Toca para jugar", click: "Haz clic para jugar", rotate: "Gira el móvil para jugar", loading: "Cargando…",
          full: "Pantalla completa", problem: "Coop Shot no ha podido arrancar",
          ended: "¡Gracias por jugar! Toca para volver a jugar." },
    it: { tap: "Tocca per giocare", click: "Fai clic per giocare", rotate: "Ruota il telefono per giocare",
          loading: "Caricamento…", full: "Schermo intero", problem: "Coop Shot non è riuscito ad avviarsi",
          ended: "Grazie per aver giocato! Tocca per giocare ancora." },
    pt: { tap: "Toque para jogar", click: "Clique para jogar", rotate: "Vire o telemóvel para jogar",
          loading: "A carregar…", full: "Ecrã inteiro", problem: "Não foi possível iniciar o Coop Shot",
          ended: "Obrigado por jogar! Toque para jogar de novo." },
    nl: { tap: "Tik om te spelen", click: "Klik om te spelen", rotate: "Draai je telefoon om te spelen",
          loading: "Laden…", full: "Volledig scherm", problem: "Coop Shot kon niet starten",
          ended: "Bedankt voor het spelen! Tik om opnieuw te spelen." }
  };
  var lang = ((navigator.languages && navigator.languages[0]) || navigator.language || "en").slice(0, 2).toLowerCase();
  var t = texts[lang] || texts.en;
  var $ = function (id) { return document.getElementById(id); };
  var touch = !!(window.matchMedia && matchMedia("(pointer: coarse)").matches && (navigator.maxTouchPoints || 0) > 0);
  if (touch) document.body.classList.add("touch");
  $("tap-text").textContent = touch ? t.tap : t.click;
  $("rotate-text").textContent = t.rotate;
  $("status").textContent = t.loading;
  $("fullscreen").title = t.full;
  $("fullscreen-text").textContent = t.full;
  $("fullscreen").setAttribute("aria-label", t.full);
  $("problem-title").textContent = t.problem;

  // The command line: the game's data, and what the address adds (?dev, ?args=--scene%20X).
  var query = new URLSearchParams(location.search);
  var args = ["--resources", "/resources"];
  if (query.has("dev")) args.push("--dev");
  if (query.get("args")) args = args.concat(query.get("args").split(/\s+/).filter(Boolean));

  var started = false, tapped = false, shown = false;
  var showProblem = function (text) {
    $("loading").style.display = "none";
    $("tap").style.display = "none";
    $("problem-text").textContent = text;
    $("problem").style.display = "flex";
  };
  var showTapScreen = function () {
    shown = true;
    $("bar-fill").style.width = "100%";
    $("loading").style.display = "none";
    if (!tapped) $("tap").style.display = "flex";
  };

  var Module = (window.Module = {
    arguments: args,
    canvas: $("canvas"),
    page: {},
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      // "Downloading data... (done/total)" while the data comes in.
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (m) $("bar-fill").style.width = Math.min(100, (100 * Number(m[1])) / Math.max(1, Number(m[2]))) + "%";
    },
    // The game starts on the first tap: its sound may play from the start, and by then the
    // page knows whether the device has a motion sensor to aim with.
    noInitialRun: true,
    onRuntimeInitialized: function () { showTapScreen(); },
    onAbort: function (what) { showProblem(String(what)); },
    onExit: function (status) { if (status !== 0) showProblem("exit status " + status); }
  });
  Module.page.firstFrame = function () { window.coopshotFirstFrame = performance.now(); };
  // A motion sensor is there once it has reported gravity (desktop browsers know the event but
  // never send it).
  var motionSeen = false;
  window.addEventListener("devicemotion", function (e) {
    var g = e.accelerationIncludingGravity;
    if (g && (typeof g.x === "number" || typeof g.y === "number" || typeof g.z === "number")) motionSeen = true;
  });
  Object.defineProperty(Module.page, "motion", { get: function () { return motionSeen; } });
  Module.page.ended = function () {
    $("tap-text").textContent = t.ended;
    tapped = false;
    $("tap").style.display = "flex";
    $("tap").onclick = function () { location.reload(); };
  };
  Module.page.setFullScreen = function (on) { setFullScreen(on); };

  // The first tap: sound may start now, and the motion sensor asks for leave where it must.
  var firstTap = function (e) {
    e.stopPropagation();
    if (tapped || !shown) return;
    tapped = true;
    e.preventDefault();
    $("tap").style.display = "none";
    $("canvas").focus();
    var start = function () {
      if (started) return;
      started = true;
      window.coopshotStarted = performance.now();
      Module.callMain(args);
      if (Module.page.unlockSound) Module.page.unlockSound();
    };
    // Where the browser asks before it reports motion (it must be asked from a tap), the game
    // waits for the answer; a sensor reports within a few frames of being allowed.
    var waitForMotion = function () {
      if (motionSeen || typeof DeviceMotionEvent === "undefined" || !touch) return start();
      var waited = 0;
      var poll = setInterval(function () {
        waited += 50;
        if (motionSeen || waited >= 400) { clearInterval(poll); start(); }
      }, 50);
    };
    if (typeof DeviceMotionEvent !== "undefined" && typeof DeviceMotionEvent.requestPermission === "function")
      DeviceMotionEvent.requestPermission().then(waitForMotion, start);
    else waitForMotion();
  };
  // The tap screen keeps its tap: the game under it sees none of it.
  ["touchstart", "touchmove", "touchend", "mousedown", "mouseup", "pointerdown"].forEach(function (type) {
    $("tap").addEventListener(type, function (e) { e.stopPropagation(); if (type !== "pointerdown") e.preventDefault(); });
  });
  $("tap").addEventListener("pointerup", firstTap);
  $("tap").addEventListener("click", firstTap);
  // A key press counts as the first tap too (a desktop player reaching for the keyboard), and
  // so does a gamepad button (a player on the sofa with nothing else to hand).
  window.addEventListener("keydown", function (e) { if (!tapped && shown) firstTap(e); });
  var noEvent = { stopPropagation: function () {}, preventDefault: function () {} };
  var watchPads = function () {
    if (tapped) return;
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    for (var i = 0; i < pads.length; ++i) {
      var pad = pads[i];
      if (pad && pad.buttons && pad.buttons.some(function (b) { return b && (b.pressed || b === 1); })) {
        if (shown) return firstTap(noEvent);
      }
    }
    requestAnimationFrame(watchPads);
  };
  requestAnimationFrame(watchPads);

  // Full screen: the button, and the game's own setting through Module.page.setFullScreen.
  var root = document.documentElement;
  var canFull = !!(root.requestFullscreen || root.webkitRequestFullscreen);
  var setFullScreen = function (on) {
    try {
      if (on && !document.fullscreenElement) {
        var p = (root.requestFullscreen || root.webkitRequestFullscreen).call(root, { navigationUI: "hide" });
        if (p && p.then) {
          p.then(function () {
            if (touch && screen.orientation && screen.orientation.lock) screen.orientation.lock("landscape").catch(function () {});
          }).catch(function () {});
        }
      } else if (!on && document.fullscreenElement) {
        document.exitFullscreen().catch(function () {});
      }
    } catch (e) { /* the browser said no; the page stays as it is */ }
  };
  // On the tap screen: play in full screen (later the game's display settings switch it).
  if (canFull) $("fullscreen").style.display = "flex";
  $("fullscreen").addEventListener("pointerup", function (e) {
    if (tapped || !shown) return;
    setFullScreen(true);
    firstTap(e);
  });

  // A phone held upright gets the hint to turn it (the game is drawn for landscape).
  var checkRotation = function () {
    var upright = window.innerHeight > window.innerWidth * 1.1;
    $("rotate").classList.toggle("show", touch && upright);
  };
  window.addEventListener("resize", checkRotation);
  window.addEventListener("orientationchange", checkRotation);
  checkRotation();

  window.addEventListener("error", function (e) { if (!shown) showProblem(String(e.message || e)); });
  if (typeof WebAssembly !== "object") showProblem("This browser does not run WebAssembly.");
})();
