// What the browser test and the web benchmark share: Debian's Chromium found on the PATH, the
// built site served on 127.0.0.1, a page of the game with its console lines, touches through
// the DevTools protocol, and screenshots read back as pixels.
import { spawn, execFileSync } from "node:child_process";
import { inflateSync } from "node:zlib";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

export function findChromium() {
  if (process.env.COOPSHOT_CHROMIUM) return process.env.COOPSHOT_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch { /* next */ }
  }
  throw new Error("Chromium not found on the PATH (Debian package chromium; scripts/install-deps installs it)");
}

// This machine's network is closed: Chromium's own background traffic is switched off.
export async function launch() {
  return chromium.launch({
    executablePath: findChromium(),
    args: ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
           "--disable-quic", "--disable-default-apps", "--disable-extensions", "--mute-audio",
           "--autoplay-policy=no-user-gesture-required"],
  });
}

// Serves build/web/ (or `site`) on a free port; resolves to { url, stop }.
export function serve(site = path.join(root, "build/web")) {
  return new Promise((resolve, reject) => {
    const child = spawn("python3", [path.join(root, "web/serve.py"), site, String(18000 + (process.pid % 2000))],
                        { stdio: ["ignore", "pipe", "inherit"] });
    let text = "";
    child.stdout.on("data", (d) => {
      text += d;
      const m = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(text);
      if (m) resolve({ url: m[1], stop: () => child.kill() });
    });
    child.on("exit", (code) => reject(new Error(`serve.py ended (${code}): ${text}`)));
  });
}

// One page of the game: every console line kept, errors apart.
export class GamePage {
  constructor(page) {
    this.page = page;
    this.lines = [];
    this.errors = [];
    page.on("console", (m) => {
      this.lines.push(m.text());
      if (m.type() === "error") this.errors.push(m.text());
    });
    page.on("pageerror", (e) => this.errors.push(String(e)));
  }

  static async open(context) {
    const g = new GamePage(await context.newPage());
    g.cdp = await context.newCDPSession(g.page);
    return g;
  }

  // Loads the page, waits for the tap screen, taps it and waits for the game's first frame.
  async start(url, { touch = false } = {}) {
    const from = this.lines.length;
    await this.page.goto(url);
    await this.page.waitForSelector("#tap", { state: "visible", timeout: 60000 });
    const box = await this.page.locator("#tap").boundingBox();
    if (touch) await this.page.touchscreen.tap(box.width / 2, box.height / 2);
    else await this.page.mouse.click(box.width / 2, box.height / 2);
    await this.waitLine(/^coopshot: first frame$/, 30000, from);
  }

  count(re, from = 0) { return this.lines.slice(from).filter((l) => re.test(l)).length; }

  async waitLine(re, timeout = 20000, from = 0) {
    const end = Date.now() + timeout;
    for (;;) {
      const hit = this.lines.slice(from).find((l) => re.test(l));
      if (hit) return hit;
      if (Date.now() > end)
        throw new Error(`no console line matching ${re} within ${timeout} ms; the last lines:\n  ` +
                        this.lines.slice(-12).join("\n  "));
      await this.page.waitForTimeout(50);
    }
  }

  async tap(x, y) { await this.page.touchscreen.tap(x, y); }

  async touch(type, x, y) {
    await this.cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x, y }] });
  }

  // A finger drawn from one point to another over `ms`; `during` runs halfway.
  async swipe(x0, y0, x1, y1, ms = 400, during = null) {
    const steps = 12;
    await this.touch("touchStart", x0, y0);
    for (let i = 1; i <= steps; ++i) {
      await this.touch("touchMove", x0 + ((x1 - x0) * i) / steps, y0 + ((y1 - y0) * i) / steps);
      await this.page.waitForTimeout(ms / steps);
      if (i === steps / 2 && during) await during();
    }
    await this.touch("touchEnd");
  }

  async pixels(file) { return decodePng(await this.page.screenshot(file ? { path: file } : {})); }
}

// ---- PNG screenshots read back (8-bit RGB or RGBA, as Chromium writes them) -----------------
export function decodePng(buf) {
  let pos = 8, width = 0, height = 0, channels = 4;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), type = buf.toString("ascii", pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[data[9]];
      if (data[8] !== 8 || !channels) throw new Error("unexpected PNG format");
    } else if (type === "IDAT") idat.push(data);
    pos += 12 + len;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels, out = Buffer.alloc(width * height * 3);
  let prev = Buffer.alloc(stride), at = 0;
  for (let y = 0; y < height; ++y) {
    const filter = raw[at++], line = Buffer.from(raw.subarray(at, at + stride));
    at += stride;
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const pred = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      line[i] = (line[i] + pred) & 255;
    }
    for (let x = 0; x < width; ++x) line.copy(out, (y * width + x) * 3, x * channels, x * channels + 3);
    prev = line;
  }
  return { width, height, rgb: out };
}

// How many distinct colours (to 4 bits a channel) a picture has: a blank canvas has a handful.
export function colourCount(img) {
  const seen = new Set();
  for (let i = 0; i < img.rgb.length; i += 3) seen.add(((img.rgb[i] >> 4) << 8) | ((img.rgb[i + 1] >> 4) << 4) | (img.rgb[i + 2] >> 4));
  return seen.size;
}

// Mean absolute difference of two pictures of the same size (0 to 255), within a box if given.
export function difference(a, b, box = { x: 0, y: 0, w: a.width, h: a.height }) {
  let sum = 0, n = 0;
  for (let y = box.y; y < box.y + box.h; ++y)
    for (let x = box.x; x < box.x + box.w; ++x) {
      const i = (y * a.width + x) * 3;
      sum += Math.abs(a.rgb[i] - b.rgb[i]) + Math.abs(a.rgb[i + 1] - b.rgb[i + 1]) + Math.abs(a.rgb[i + 2] - b.rgb[i + 2]);
      n += 3;
    }
  return sum / n;
}

// Sharpness: the share of neighbouring pixel pairs whose brightness jumps by more than 96 in one
// step. Art drawn at the device's density has such edges; art drawn at a third of it and
// stretched spreads every edge over three pixels and has almost none.
export function sharpEdgeShare(img) {
  let sharp = 0, n = 0;
  const lum = (i) => (img.rgb[i] * 3 + img.rgb[i + 1] * 6 + img.rgb[i + 2]) / 10;
  for (let y = 0; y < img.height; y += 2)
    for (let x = 0; x + 1 < img.width; ++x) {
      const i = (y * img.width + x) * 3;
      if (Math.abs(lum(i) - lum(i + 3)) > 96) ++sharp;
      ++n;
    }
  return sharp / n;
}

// The same picture as it would look drawn at a third of its density and stretched back (box
// down, linear up): the yardstick sharpEdgeShare is held against.
export function drawnAtAThird(img) {
  const w = Math.floor(img.width / 3), h = Math.floor(img.height / 3);
  const small = new Float32Array(w * h * 3);
  for (let y = 0; y < h; ++y)
    for (let x = 0; x < w; ++x)
      for (let c = 0; c < 3; ++c) {
        let s = 0;
        for (let dy = 0; dy < 3; ++dy) for (let dx = 0; dx < 3; ++dx) s += img.rgb[((y * 3 + dy) * img.width + x * 3 + dx) * 3 + c];
        small[(y * w + x) * 3 + c] = s / 9;
      }
  const out = Buffer.alloc(w * 3 * h * 3 * 3);
  for (let y = 0; y < h * 3; ++y)
    for (let x = 0; x < w * 3; ++x) {
      const fx = Math.min(w - 1.001, Math.max(0, (x - 1) / 3)), fy = Math.min(h - 1.001, Math.max(0, (y - 1) / 3));
      const x0 = Math.floor(fx), y0 = Math.floor(fy), tx = fx - x0, ty = fy - y0;
      for (let c = 0; c < 3; ++c) {
        const p = (xx, yy) => small[(yy * w + xx) * 3 + c];
        const v = (p(x0, y0) * (1 - tx) + p(x0 + 1, y0) * tx) * (1 - ty) + (p(x0, y0 + 1) * (1 - tx) + p(x0 + 1, y0 + 1) * tx) * ty;
        out[(y * w * 3 + x) * 3 + c] = Math.round(v);
      }
    }
  return { width: w * 3, height: h * 3, rgb: out };
}

// Where the chickens' red combs are, in CSS pixels (`scale` device pixels each), below `fromY`:
// small red patches, one point each, the big red areas of the scenery left out.
export function redCombs(img, scale, fromY) {
  const cell = Math.round(20 * scale), cells = new Map();
  for (let y = Math.round(fromY * scale); y < img.height; y += 2)
    for (let x = 0; x < img.width; x += 2) {
      const i = (y * img.width + x) * 3, r = img.rgb[i], g = img.rgb[i + 1], b = img.rgb[i + 2];
      if (r > 190 && g < 80 && b < 80) {
        const key = Math.floor(x / cell) + "," + Math.floor(y / cell);
        const c = cells.get(key) || { n: 0, x: 0, y: 0 };
        c.n += 1; c.x += x; c.y += y;
        cells.set(key, c);
      }
    }
  return [...cells.values()].filter((c) => c.n >= 4 && c.n <= 60).map((c) => [c.x / c.n / scale, c.y / c.n / scale]);
}
