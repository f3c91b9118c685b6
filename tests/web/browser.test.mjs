// The browser build, played in Debian's Chromium as a player would: a landscape phone (touch,
// pixel density 3) from the tap screen through the menu, level select and a level, a reload,
// a second phone with a motion sensor for tilt aiming, and a desktop with a gamepad alone. One
// table of steps, in order: each step starts where the one before left the game.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { GamePage, colourCount, difference, drawnAtAThird, launch, redCombs, root, serve, sharpEdgeShare } from "./support.mjs";

const shots = path.join(root, "build/web-test");
fs.mkdirSync(shots, { recursive: true });
const shot = (name) => path.join(shots, name);

// A landscape phone, in CSS pixels; where its buttons are at that size.
const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const at = {
  play: [421, 148], card: [421, 167], start: [656, 329],
  smg: [360, 133], pistol: [168, 133], minigun: [168, 224], language: [641, 349], french: [212, 245],
  settings: [421, 255], tiltChoice: [435, 224], settingsBack: [421, 320],
  minigunSlot: [681, 30],  // the heads-up weapon slots along the top, in the order chosen
};
// The ground the chickens walk on, away from the heads-up buttons along the edges.
const field = [];
for (let y = 255; y <= 345; y += 45) for (let x = 250; x <= 830; x += 45) field.push([x, y]);

let browser, server, ctx, game, tiltPhone;

const openLevelOne = async () => {
  const from = game.lines.length;
  await game.tap(...at.card);
  await game.waitLine(/^Level loaded: Plain Crazy/, 20000, from);
  await game.page.waitForTimeout(800);
  // An automatic weapon first, so a held finger keeps firing.
  for (const w of [at.smg, at.pistol, at.minigun]) {
    await game.tap(...w);
    await game.page.waitForTimeout(400);
  }
  await game.tap(...at.start);
};

const toMenu = async () => {
  const from = game.lines.length;
  await game.start(server.url + "?dev", { touch: true });
  // The intro cartoon gives way to the menu on a tap, as a player would skip it.
  await game.page.waitForTimeout(600);
  await game.tap(422, 300);
  await game.waitLine(/^Current scene is MainMenu$/, 30000, from);
  await game.page.waitForTimeout(1200);
};

const steps = [
  ["the page loads and the game starts with no console error", async () => {
    await toMenu();
    assert.deepEqual(game.errors, []);
  }],
  ["the menu appears with its art, not a blank canvas", async () => {
    const img = await game.pixels(shot("phone-menu.png"));
    assert.ok(colourCount(img) > 400, `only ${colourCount(img)} colours on screen`);
  }],
  ["a phone at pixel density 3 draws its art at the device's pixels", async () => {
    const size = await game.page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
    assert.deepEqual(size, [844 * 3, 390 * 3]);
    const img = await game.pixels();
    const sharp = sharpEdgeShare(img), stretched = sharpEdgeShare(drawnAtAThird(img));
    assert.ok(sharp > 2 * stretched, `edges: ${sharp.toFixed(4)} drawn, ${stretched.toFixed(4)} if drawn at a third`);
  }],
  ["a tap on Play opens level select", async () => {
    const from = game.lines.length;
    await game.tap(...at.play);
    await game.waitLine(/^Checking Level 1$/, 15000, from);
    await game.page.waitForTimeout(1500);
  }],
  ["a swipe moves level select to the next level and back", async () => {
    const before = await game.pixels();
    await game.swipe(640, 200, 200, 200, 500, () => game.page.screenshot({ path: shot("phone-level-select-mid-swipe.png") }));
    await game.page.waitForTimeout(1500);
    const after = await game.pixels();
    assert.ok(difference(before, after) > 8, `the screen hardly changed (${difference(before, after).toFixed(1)})`);
    await game.swipe(200, 200, 640, 200, 500);
    await game.page.waitForTimeout(1500);
    const back = await game.pixels();
    assert.ok(difference(before, back) < difference(before, after) / 2, "the swipe back did not return to the first level");
  }],
  ["a level starts and taps on chickens score", async () => {
    await openLevelOne();
    await game.page.waitForTimeout(7000);  // the countdown
    const from = game.lines.length;
    // Aimed as a player aims: at the chickens on screen (a little below their combs).
    for (let round = 0; round < 6 && game.count(/^Damaging\.\.\.$/, from) === 0; ++round) {
      const combs = redCombs(await game.pixels(), 3, 200).filter(([x, y]) => x > 130 && !(x < 240 && y > 320));
      for (const [x, y] of [...combs.slice(0, 8), ...field]) {
        if (game.count(/^Damaging\.\.\.$/, from) > 0) break;
        await game.tap(x, Math.min(380, y + 14));
        await game.page.waitForTimeout(60);
      }
    }
    await game.page.screenshot({ path: shot("phone-level-taps.png") });
    assert.ok(game.count(/^Damaging\.\.\.$/, from) > 0, "no tap hit a chicken");
  }],
  ["an automatic weapon keeps firing while a finger is held", async () => {
    // The minigun, picked from its slot as a player picks it: the taps before may have emptied
    // the submachine gun, and an empty weapon hands over to the pistol, which fires once a tap.
    const picked = game.lines.length;
    await game.tap(...at.minigunSlot);
    await game.waitLine(/^Refreshing Ammo for weapon index: 4$/, 5000, picked);
    const from = game.lines.length;
    const shotTimes = () =>
      new Set(game.lines.slice(from).map((l) => /^Last shot time: ([\d.]+)/.exec(l)?.[1]).filter(Boolean));
    await game.touch("touchStart", 430, 200);
    await game.page.waitForTimeout(900);
    await game.page.screenshot({ path: shot("phone-level-finger-down.png") });
    // One finger, never lifted: the shots must keep coming however slowly a loaded machine runs
    // the page's frames.
    for (let waited = 0; shotTimes().size < 3 && waited < 10000; waited += 100) await game.page.waitForTimeout(100);
    await game.touch("touchEnd");
    assert.ok(shotTimes().size >= 3, `only ${shotTimes().size} shots while the finger was down`);
  }],
  ["a hidden page pauses the level and shows the pause screen on return", async () => {
    const from = game.lines.length;
    const setHidden = (hidden) => game.page.evaluate((h) => {
      Object.defineProperty(document, "hidden", { value: h, configurable: true });
      Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    await setHidden(true);
    await game.page.waitForTimeout(300);
    await setHidden(false);
    await game.waitLine(/^Pause$/, 10000, from);
    await game.page.waitForTimeout(800);
    await game.page.screenshot({ path: shot("phone-pause-after-hidden.png") });
  }],
  ["after a reload the level unlocked before is still unlocked and a changed setting is kept", async () => {
    // The language, chosen on the menu.
    await toMenu();
    await game.tap(...at.language);
    await game.page.waitForTimeout(1200);
    let from = game.lines.length;
    await game.tap(...at.french);
    await game.waitLine(/^Saved PlayerPrefs$/, 10000, from);
    await game.page.waitForTimeout(800);
    // The bot finishes level 1, which unlocks level 2, prints its result and ends the game.
    from = game.lines.length;
    // (A bot that misses half its shots runs out of ammunition in under two minutes, with an egg.)
    await game.start(server.url + "?args=--scene LevelScene --level 0 --autoplay 0.5 --seed 3", { touch: true });
    const result = JSON.parse(await game.waitLine(/^\{.*\}$/, 240000, from));
    assert.ok(result.eggs > 0, `the bot earned no egg on level 1: ${JSON.stringify(result)}`);
    await game.page.waitForTimeout(1000);
    from = game.lines.length;
    await toMenu();
    await game.waitLine(/^Language French loaded/, 1000, from);
    from = game.lines.length;
    await game.tap(...at.play);
    await game.waitLine(/^Checking Level 1$/, 15000, from);
    await game.page.waitForTimeout(1500);
    // Level select opens on the newest level the player may play: level 2.
    await game.page.screenshot({ path: shot("phone-level-select-after-reload.png") });
    from = game.lines.length;
    await game.tap(...at.card);
    await game.waitLine(/^Level loaded: Shooting Gallery/, 15000, from);
  }],
  ["with a motion sensor a phone offers Tilt aiming, and tilting moves the crosshair in a level", async () => {
    // A second phone whose sensor reports gravity. It lies on its side with its top to the left
    // (the browser reports the screen turned 90 degrees), so lowering the screen's right side
    // moves the reading along the device's own long edge, its y.
    const tilted = await browser.newContext(phone);
    await tilted.addInitScript(() => {
      window.tilt = 0;
      setInterval(() => window.dispatchEvent(new DeviceMotionEvent("devicemotion",
        { accelerationIncludingGravity: { x: 0, y: window.tilt, z: 9.5 }, interval: 16 })), 30);
    });
    const turned = await tilted.newPage();
    assert.equal(await turned.evaluate(() => screen.orientation.angle), 90, "the phone is not held on its side");
    await turned.close();
    tiltPhone = await GamePage.open(tilted);
    const tap = async (x, y, wait = 1200) => { await tiltPhone.tap(x, y); await tiltPhone.page.waitForTimeout(wait); };
    await tiltPhone.start(server.url + "?dev", { touch: true });
    await tiltPhone.page.waitForTimeout(600);
    await tap(422, 300, 0);
    await tiltPhone.waitLine(/^Current scene is MainMenu$/, 30000);
    await tiltPhone.page.waitForTimeout(1200);
    await tap(...at.settings, 2500);
    await tap(...at.tiltChoice, 800);  // the aiming slider's first choice: offered only with a sensor
    await tiltPhone.page.screenshot({ path: shot("phone-settings-tilt.png") });
    await tap(...at.settingsBack, 2000);
    let from = tiltPhone.lines.length;
    await tap(...at.play, 0);
    await tiltPhone.waitLine(/^Checking Level 1$/, 15000, from);
    await tiltPhone.page.waitForTimeout(1500);
    from = tiltPhone.lines.length;
    await tap(...at.card, 0);
    await tiltPhone.waitLine(/^Crosshair 1: targeting 0,/, 20000, from);  // Tilt
    await tiltPhone.page.waitForTimeout(800);
    for (const w of [at.smg, at.pistol, at.minigun]) await tap(...w, 400);
    await tap(...at.start, 8500);  // and the countdown
    // Held level, the crosshair rests mid-screen; with either side lowered it goes that way.
    const aims = () => tiltPhone.lines.slice(from).map((l) => /^Crosshair 1 tilted to \((-?\d+), (-?\d+)\)$/.exec(l))
      .filter(Boolean).map((m) => [Number(m[1]), Number(m[2])]);
    const rest = aims().at(-1);
    assert.ok(rest, "the crosshair never said where tilt aimed it");
    for (const [g, side] of [[2.5, 1], [-2.5, -1]]) {
      from = tiltPhone.lines.length;
      await tiltPhone.page.evaluate((v) => { window.tilt = v; }, g);
      await tiltPhone.waitLine(/^Crosshair 1 tilted to /, 5000, from);
      await tiltPhone.page.waitForTimeout(600);
      const now = aims().at(-1);
      assert.ok((now[0] - rest[0]) * side > 844 * 3 * 0.2,
                `tilted ${g}, the crosshair went from (${rest}) to (${now}) across a ${844 * 3} px wide screen`);
      await tiltPhone.page.screenshot({ path: shot(`phone-level-tilted-${side > 0 ? "right" : "left"}.png`) });
    }
    assert.deepEqual(tiltPhone.errors, []);
    await tilted.close();
  }],
  ["a gamepad alone starts the page, skips the intro, sets stick aiming and aims in a level", async () => {
    // A desktop browser with one standard gamepad, through the Gamepad API: the page reads the
    // pad the browser reports, and the test presses its buttons and moves its stick.
    const desk = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    await desk.addInitScript(() => {
      const pad = { id: "Test Pad (STANDARD GAMEPAD)", index: 0, connected: true, mapping: "standard", timestamp: 1,
                    axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
      navigator.getGamepads = () => [pad];
      window.pad = {
        button(i, down) { pad.buttons[i] = { pressed: down, value: down ? 1 : 0 }; pad.timestamp = performance.now(); },
        axis(i, v) { pad.axes[i] = v; pad.timestamp = performance.now(); },
      };
    });
    const player = await GamePage.open(desk);
    const [A, B, down, right] = [0, 1, 13, 15];
    const press = async (button, wait = 500) => {
      await player.page.evaluate((b) => window.pad.button(b, true), button);
      await player.page.waitForTimeout(150);
      await player.page.evaluate((b) => window.pad.button(b, false), button);
      await player.page.waitForTimeout(wait);
    };
    const pressUntil = async (button, line, timeout = 15000) => {
      const from = player.lines.length;
      await press(button, 0);
      return player.waitLine(line, timeout, from);
    };
    await player.page.goto(server.url + "?dev");
    await player.page.waitForSelector("#tap", { state: "visible", timeout: 60000 });
    await pressUntil(A, /^coopshot: first frame$/, 30000);
    await player.page.waitForTimeout(1000);
    await pressUntil(A, /^Current scene is MainMenu$/);  // the intro skipped
    await player.page.waitForTimeout(1000);
    // Play, Two Players, Bonus, Settings: aiming (two rows down) goes to the left stick.
    for (let i = 0; i < 3; ++i) await press(down);
    await pressUntil(A, /^SELECTING GO: SettingsButton$/);
    await player.page.waitForTimeout(2000);
    await press(down);
    await press(down);
    await press(right);
    await pressUntil(B, /^Saved PlayerPrefs$/);
    await player.page.waitForTimeout(2000);
    await pressUntil(A, /^Checking Level 1$/);
    await player.page.waitForTimeout(2000);
    await pressUntil(A, /^Crosshair 1: targeting 2,/);  // the level, aimed by the stick
    await player.page.waitForTimeout(1000);
    for (const b of [A, right, A, right, A, down, down]) await press(b);
    await pressUntil(A, /^Refreshing Ammo for weapon index: 0$/);  // Start: the pistol in hand
    await player.page.waitForTimeout(7500);  // the countdown
    const from = player.lines.length;
    // Pushed over a few frames as a thumb pushes it (the first reading of an axis is its rest).
    for (const v of [0.05, 0.3, 0.55, 0.8]) {
      await player.page.evaluate((x) => window.pad.axis(0, x), v);
      await player.page.waitForTimeout(40);
    }
    const moved = await player.waitLine(/^Crosshair 1 steered to /, 5000, from);
    await player.page.waitForTimeout(500);
    await player.page.evaluate(() => window.pad.axis(0, 0));
    await player.page.screenshot({ path: shot("desktop-gamepad-level.png") });
    const [x] = /\((-?\d+), (-?\d+)\)/.exec(moved).slice(1).map(Number);
    assert.ok(x > 640 + 128, `the stick pushed right took the crosshair from the middle (640) only to ${x}`);
    assert.deepEqual(player.errors, []);
    await desk.close();
  }],
];

test("the game in a browser", { timeout: 600000 }, async (t) => {
  server = await serve();
  browser = await launch();
  ctx = await browser.newContext(phone);
  game = await GamePage.open(ctx);
  try {
    for (const [name, run] of steps) await t.test(name, run);
    assert.deepEqual(game.errors, [], "console errors on the phone");
  } finally {
    await browser.close();
    server.stop();
  }
});
