// The web page in a real browser: node web/test.mjs --page DIR --build DIR
//
// Serves the built page on 127.0.0.1, opens it in Debian's chromium (headless, driven by
// playwright-core) and gives it files through its file input. Every file it offers must equal,
// byte for byte, what the native programs write for the same input: zux's RIP file, ansiflat's
// flattened art and zux's RIP file of that; the two RIP panels must equal rip2png's PNGs of
// those files; the console text and the flattener's messages must be what the programs print.
// Bad inputs must give their message and leave the page working. Any error on the browser's
// console fails the run. --screenshot FILE also saves a picture of the page, and --time FILE
// prints how long the page took for FILE.
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.dirname(here);
const WIDTH = 640;
const HEIGHT = 350;
const FILE_TIMEOUT_MS = 60000;

function fail(message) {
  console.error("web test: " + message);
  process.exit(1);
}

function options() {
  const given = { page: path.join(here, "build", "page"), build: path.join(root, "build") };
  const args = process.argv.slice(2);
  for (let i = 0; i < args.length; i += 2) {
    const name = args[i].replace(/^--/, "");
    if (!["page", "build", "screenshot", "time"].includes(name) || i + 1 >= args.length) {
      fail("usage: node web/test.mjs [--page DIR] [--build DIR] [--screenshot FILE] " +
        "[--time ART.ANS]");
    }
    given[name] = path.resolve(args[i + 1]);
  }
  return given;
}

function onPath(names) {
  for (const dir of (process.env.PATH || "").split(":")) {
    for (const name of names) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch {}
    }
  }
  return null;
}

function requireFile(file, hint) {
  if (!fs.existsSync(file)) fail(file + " not found: " + hint);
  return file;
}

async function loadPlaywright() {
  try {
    return await import("playwright-core");
  } catch {
    fail("playwright-core is not installed: run npm ci in web/");
  }
}

// A static file server for the page's folder, on a free port of 127.0.0.1.
function serve(dir) {
  const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = path.join(dir, name === "/" ? "index.html" : name);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": types[path.extname(file)] || "text/plain" });
    response.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// The PNG's pixels as RGBA; enough of the format for rip2png's palette pictures.
function decodePng(bytes) {
  let at = 8;
  let width = 0, height = 0, depth = 0, type = 0, palette = null;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const kind = bytes.toString("latin1", at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (kind === "IHDR") {
      [width, height, depth, type] = [body.readUInt32BE(0), body.readUInt32BE(4), body[8], body[9]];
      if (type !== 3 || body[12] !== 0) fail("rip2png wrote a PNG this test does not read");
    }
    if (kind === "PLTE") palette = body;
    if (kind === "IDAT") data.push(body);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = Math.ceil((width * depth) / 8);
  const rows = [];
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const row = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    const bpp = Math.max(1, depth / 8);
    for (let i = 0; i < stride; ++i) {
      const left = i >= bpp ? row[i - bpp] : 0;
      const up = previous[i];
      const corner = i >= bpp ? previous[i - bpp] : 0;
      const paeth = () => {
        const p = left + up - corner;
        const [pa, pb, pc] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - corner)];
        return pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      };
      const add = [0, left, up, (left + up) >> 1, filter === 4 ? paeth() : 0][filter];
      row[i] = (row[i] + add) & 0xff;
    }
    rows.push(row);
    previous = row;
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const bit = x * depth;
      const index = (rows[y][bit >> 3] >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
      palette.copy(rgba, (y * width + x) * 4, index * 3, index * 3 + 3);
      rgba[(y * width + x) * 4 + 3] = 0xff;
    }
  }
  return { width, height, rgba };
}

function stderrOf(program, args, cwd) {
  const result = spawnSync(program, args, { cwd });
  if (result.status !== 0) fail(program + " " + args.join(" ") + " ended with " + result.status);
  return new TextDecoder().decode(result.stderr);
}

// zux in a folder of its own on a copy of the file: the exit status, the RIP bytes (what was
// written before the error, for a failed run), the console text after the banner and the RGBA
// pixels of rip2png's picture of the RIP file.
function nativeZux(tools, art, work) {
  const dir = fs.mkdtempSync(path.join(work, "native-"));
  const name = path.basename(art);
  fs.copyFileSync(art, path.join(dir, name));
  const zux = spawnSync(tools.zux, [name], { cwd: dir });
  const stdout = new TextDecoder().decode(zux.stdout);
  const rip = name.split(".")[0] + ".RIP";
  execFileSync(tools.rip2png, [rip, "preview.png"], { cwd: dir, stdio: "ignore" });
  return {
    status: zux.status,
    rip: fs.readFileSync(path.join(dir, rip)),
    console: stdout.slice(stdout.indexOf("Output Filename")),
    picture: decodePng(fs.readFileSync(path.join(dir, "preview.png"))),
  };
}

// What the native programs make of an ANSI file: zux's conversion, ansiflat's flattened art
// and messages, and zux's conversion of the flattened art.
function native(tools, art, work, start) {
  const dir = fs.mkdtempSync(path.join(work, "flat-"));
  const name = path.basename(art);
  fs.copyFileSync(art, path.join(dir, name));
  const messages = stderrOf(tools.ansiflat, ["--start", String(start), name], dir);
  const flat = path.join(dir, name.split(".")[0] + ".FLAT.ANS");
  return {
    direct: nativeZux(tools, art, work),
    flat: fs.readFileSync(flat),
    messages,
    flattened: nativeZux(tools, flat, work),
  };
}

async function giveFile(page, file) {
  return whenDone(page, () => page.setInputFiles("#fileInput", file));
}

// Does `step` and waits until the page has handled what it started.
async function whenDone(page, step) {
  const before = Number(await page.getAttribute("body", "data-done"));
  await step();
  await page.waitForFunction((n) => Number(document.body.dataset.done) > n, before,
    { timeout: FILE_TIMEOUT_MS });
  const text = await page.textContent("#message");
  return { text, kind: await page.getAttribute("#message", "class") };
}

// The file dropped on the page, as a file manager drops it.
async function dropFile(page, file) {
  const bytes = fs.readFileSync(file).toString("base64");
  return whenDone(page, async () => {
    const dataTransfer = await page.evaluateHandle(([base64, name]) => {
      const transfer = new DataTransfer();
      const data = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      transfer.items.add(new File([data], name));
      return transfer;
    }, [bytes, path.basename(file)]);
    await page.dispatchEvent("body", "drop", { dataTransfer });
  });
}

async function setStart(page, row) {
  return whenDone(page, async () => {
    await page.fill("#start", String(row));
    await page.press("#start", "Tab");
  });
}

async function downloaded(page, button) {
  const [download] = await Promise.all([page.waitForEvent("download"), page.click(button)]);
  return { name: download.suggestedFilename(), bytes: fs.readFileSync(await download.path()) };
}

async function panelPixels(page, id) {
  const base64 = await page.evaluate((id) => {
    const canvas = document.getElementById(id);
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let text = "";
    for (let i = 0; i < data.length; i += 8192) {
      text += String.fromCharCode(...data.subarray(i, i + 8192));
    }
    return btoa(text);
  }, id);
  return Buffer.from(base64, "base64");
}

function firstDifference(a, b) {
  const n = Math.min(a.length, b.length);
  for (let i = 0; i < n; ++i) if (a[i] !== b[i]) return i;
  return a.length === b.length ? -1 : n;
}

const failures = [];
function check(ok, what) {
  if (!ok) failures.push(what);
  return ok;
}

function checkBytes(got, expected, what) {
  const at = firstDifference(got, expected);
  check(at < 0, what + " differs from byte " + at);
}

function checkPixels(got, expected, what) {
  const at = firstDifference(got, expected.rgba);
  check(at < 0, what + " differs at pixel " + (Math.floor(at / 4) % WIDTH) + "," +
    Math.floor(at / 4 / WIDTH));
}

function equalPixels(a, b) {
  let equal = 0;
  for (let i = 0; i < a.length; i += 4) equal += a.readUInt32BE(i) === b.readUInt32BE(i);
  return equal;
}

// The file as it stands in the page, with the --start row the page is set to.
async function checkShown(page, tools, art, work, start) {
  const name = path.basename(art) + (start > 1 ? " from row " + start : "");
  const expected = native(tools, art, work, start);
  const ripName = path.basename(art).split(".")[0] + ".RIP";
  const downloads = [
    ["#downloadRip", ripName, expected.direct.rip, "the RIP file of zux alone"],
    ["#downloadFlatRip", ripName, expected.flattened.rip, "the RIP file of the flattened art"],
    ["#downloadFlat", ripName.replace(/RIP$/, "FLAT.ANS"), expected.flat, "the flattened art"],
  ];
  check(expected.flattened.status === 0, name + ": the native zux fails on the flattened art");
  if (expected.direct.status !== 0) {
    check(await page.isDisabled("#downloadRip"),
      name + ": a RIP file is offered though zux alone stops with " + expected.direct.status);
    downloads.shift();
  }
  for (const [button, fileName, bytes, what] of downloads) {
    const got = await downloaded(page, button);
    check(got.name === fileName, name + ": " + what + " is offered as " + got.name);
    checkBytes(got.bytes, bytes, name + ": " + what);
  }
  const art0 = await panelPixels(page, "artPanel");
  const flat = await panelPixels(page, "flatPanel");
  checkPixels(await panelPixels(page, "ripPanel"), expected.direct.picture,
    name + ": the panel of zux alone, beside rip2png's PNG,");
  checkPixels(flat, expected.flattened.picture,
    name + ": the panel of the flattened art, beside rip2png's PNG,");
  const share = await page.textContent("#share");
  const equal = equalPixels(art0, flat);
  check(share.includes("(" + equal + " of " + WIDTH * HEIGHT + ")"),
    name + ": the share shown is " + JSON.stringify(share) + ", the panels share " + equal);
  const shown = await page.textContent("#console");
  check(shown === expected.direct.console && shown.length > 0,
    name + ": the console text shown is " + JSON.stringify(shown) + ", zux printed " +
    JSON.stringify(expected.direct.console));
  const messages = await page.textContent("#flatMessages");
  check(messages === (expected.messages || "(none)"), name + ": the flattener's messages are " +
    JSON.stringify(messages) + ", ansiflat printed " + JSON.stringify(expected.messages));
}

async function checkGoodFile(page, tools, art, work) {
  const message = await giveFile(page, art);
  const name = path.basename(art);
  if (check(message.kind === "done", name + ": the page says \"" + message.text + "\"")) {
    await checkShown(page, tools, art, work, 1);
  }
}

// Art taller than the screen, shown from a later row, and then from the top again.
async function checkStart(page, tools, art, work) {
  const row = 3;
  const message = await setStart(page, row);
  check(message.kind === "done", "--start " + row + ": the page says \"" + message.text + "\"");
  await checkShown(page, tools, art, work, row);
  const bad = await setStart(page, 0);
  check(bad.kind === "error" && /start row must lie in 1\.\./.test(bad.text),
    "--start 0: the page says \"" + bad.text + "\"");
  await setStart(page, 1);
  await checkShown(page, tools, art, work, 1);
}

// Bytes from a fixed seed, so that every run sees the same "random" file.
function randomBytes(size) {
  const bytes = Buffer.alloc(size);
  let state = 12345;
  for (let i = 0; i < size; ++i) {
    state = (Math.imul(state, 1103515245) + 12345) >>> 0;
    bytes[i] = state >>> 24;
  }
  return bytes;
}

function badInputs(work, tools) {
  const write = (name, bytes) => {
    const file = path.join(work, name);
    fs.writeFileSync(file, bytes);
    return file;
  };
  const png = path.join(work, "native-png");
  fs.mkdirSync(png);
  fs.copyFileSync(path.join(root, "examples", "WELCOME.ANS"), path.join(png, "WELCOME.ANS"));
  execFileSync(tools.zux, ["WELCOME.ANS"], { cwd: png, stdio: "ignore" });
  execFileSync(tools.rip2png, ["WELCOME.RIP", "WELCOME.png"], { cwd: png, stdio: "ignore" });
  return [
    { file: write("EMPTY.ANS", Buffer.alloc(0)), says: /EMPTY\.ANS is empty/ },
    { file: write("NOISE.ANS", randomBytes(65536)),
      says: /NOISE\.ANS could not be converted by zux alone \(exit status 3\): ERROR: A parsing/,
      converts: true },
    { file: write("HUGE.ANS", Buffer.alloc(50 * 1024 * 1024, 0x41)),
      says: /HUGE\.ANS is 50\.0 MB; the page takes files of up to 8\.0 MB/ },
    { file: path.join(png, "WELCOME.png"), says: /WELCOME\.png is a PNG image, not ANSI art/ },
  ];
}

// Opened from file://, the page cannot read zux.wasm itself and asks for it once.
async function checkFromFile(context, dir, tools, art, work) {
  const page = await context.newPage();
  await page.goto("file://" + path.join(dir, "index.html"));
  await page.waitForSelector("#wasmInput", { state: "visible" });
  check(/choose it below/.test(await page.textContent("#message")),
    "from file://, the page says \"" + (await page.textContent("#message")) + "\"");
  await page.setInputFiles("#wasmInput", path.join(dir, "zux.wasm"));
  await page.waitForSelector("#fileInput:not([disabled])");
  await checkGoodFile(page, tools, art, work);
  await page.close();
}

async function main() {
  const given = options();
  const chromium = onPath(["chromium", "chromium-browser"]);
  if (!chromium) fail("chromium not found on PATH: install Debian's chromium package");
  requireFile(path.join(given.page, "zux.wasm"), "build the page with web/build.sh");
  const tools = {
    zux: requireFile(path.join(given.build, "zux"), "build the command line first"),
    rip2png: requireFile(path.join(given.build, "rip2png", "rip2png"), "build rip2png first"),
    ansiflat: requireFile(path.join(given.build, "ansiflat", "ansiflat"), "build ansiflat first"),
  };
  const { chromium: launcher } = await loadPlaywright();
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "zux-web-"));
  const server = await serve(given.page);
  const browser = await launcher.launch({
    executablePath: chromium,
    args: ["--disable-background-networking", "--disable-component-update", "--disable-sync",
      "--no-first-run", "--disable-quic"],
  });
  const consoleErrors = [];
  try {
    const context = await browser.newContext({ acceptDownloads: true,
      viewport: { width: 1400, height: 900 } });
    context.on("console", (m) => m.type() === "error" && consoleErrors.push(m.text()));
    context.on("weberror", (e) => consoleErrors.push(String(e.error())));
    const page = await context.newPage();
    await page.goto("http://127.0.0.1:" + server.address().port + "/");
    await page.waitForSelector("#fileInput:not([disabled])");

    const welcome = path.join(root, "examples", "WELCOME.ANS");
    // A name with a space, letters beyond ASCII and a second dot, which ends the stem.
    const renamed = path.join(work, "Nuit d'été.v2.ans");
    fs.copyFileSync(welcome, renamed);
    const goodFiles = [welcome, renamed, path.join(here, "fixtures", "HARBOUR.ANS")];
    for (const art of goodFiles) await checkGoodFile(page, tools, art, work);
    await checkStart(page, tools, goodFiles[2], work);
    const dropped = await dropFile(page, welcome);
    check(dropped.kind === "done", "WELCOME.ANS dropped: the page says \"" + dropped.text + "\"");
    await checkShown(page, tools, welcome, work, 1);
    for (const bad of badInputs(work, tools)) {
      const message = await giveFile(page, bad.file);
      check(message.kind === "error" && bad.says.test(message.text),
        path.basename(bad.file) + ": the page says \"" + message.text + "\"");
      if (bad.converts) await checkShown(page, tools, bad.file, work, 1);
      else check(await page.isDisabled("#downloadFlat"), path.basename(bad.file) + ": art offered");
      await checkGoodFile(page, tools, welcome, work);
    }
    await checkFromFile(context, given.page, tools, welcome, work);
    if (given.time) {
      const message = await giveFile(page, given.time);
      console.log("web test: " + message.text);
    }
    if (given.screenshot) {
      await giveFile(page, goodFiles[2]);
      await page.screenshot({ path: given.screenshot, fullPage: true });
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
  for (const error of consoleErrors) failures.push("browser console: " + error);
  if (failures.length) fail("\n  " + failures.join("\n  "));
  console.log("web test: the page gives the native programs' bytes and pixels");
}

main().catch((error) => fail(error.stack || String(error)));
