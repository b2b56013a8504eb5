// The web page in a real browser: node web/test.mjs --page DIR --build DIR
//
// Serves the built page on 127.0.0.1, opens it in Debian's chromium (headless, driven by
// playwright-core) and gives it files through its file input. Every RIP file it offers must
// equal, byte for byte, what the native zux writes for the same input; the drawn panel must
// equal rip2png's PNG of that file; the console text must be what zux prints after its
// banner. Bad inputs must give their message and leave the page working. Any error on the
// browser's console fails the run. --screenshot FILE also saves a picture of the page.
import { execFileSync } from "node:child_process";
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

// What the native programs make of an ANSI file: the RIP bytes, the console text after the
// banner and the RGBA pixels of rip2png's picture.
function native(tools, art, work) {
  const dir = fs.mkdtempSync(path.join(work, "native-"));
  const copy = path.join(dir, path.basename(art));
  fs.copyFileSync(art, copy);
  let stdout;
  try {
    stdout = execFileSync(tools.zux, [path.basename(copy)], { cwd: dir }).toString("latin1");
  } catch (error) {
    stdout = error.stdout.toString("latin1");
  }
  const name = path.basename(copy).split(".")[0] + ".RIP";
  const rip = fs.readFileSync(path.join(dir, name));
  const png = path.join(dir, "preview.png");
  execFileSync(tools.rip2png, [name, png], { cwd: dir, stdio: "ignore" });
  const console = stdout.slice(stdout.indexOf("Output Filename"));
  return { rip, console, picture: decodePng(fs.readFileSync(png)) };
}

async function giveFile(page, file) {
  const before = Number(await page.getAttribute("body", "data-files"));
  await page.setInputFiles("#fileInput", file);
  await page.waitForFunction((n) => Number(document.body.dataset.files) > n, before,
    { timeout: FILE_TIMEOUT_MS });
  return { text: await page.textContent("#message"), kind: await page.getAttribute("#message", "class") };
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

async function checkGoodFile(page, tools, art, work) {
  const name = path.basename(art);
  const expected = native(tools, art, work);
  const message = await giveFile(page, art);
  if (!check(message.kind === "done", name + ": the page says \"" + message.text + "\"")) return;
  const rip = await downloaded(page, "#downloadRip");
  check(rip.name === name.split(".")[0] + ".RIP", name + ": the RIP file is offered as " + rip.name);
  const at = firstDifference(rip.bytes, expected.rip);
  check(at < 0, name + ": the RIP file differs from the native zux's from byte " + at);
  const pixels = await panelPixels(page, "ripPanel");
  check(expected.picture.width === WIDTH && expected.picture.height === HEIGHT,
    name + ": rip2png drew " + expected.picture.width + "x" + expected.picture.height);
  const pixel = firstDifference(pixels, expected.picture.rgba);
  check(pixel < 0, name + ": the RIP panel differs from rip2png's PNG at pixel " +
    Math.floor(pixel / 4) % WIDTH + "," + Math.floor(pixel / 4 / WIDTH));
  const shown = await page.textContent("#console");
  check(shown === expected.console && shown.length > 0,
    name + ": the console text shown is " + JSON.stringify(shown) + ", zux printed " +
    JSON.stringify(expected.console));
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
      says: /NOISE\.ANS could not be converted \(exit status 3\): ERROR: A parsing error/ },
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
    const goodFiles = [welcome, path.join(here, "fixtures", "HARBOUR.ANS")];
    for (const art of goodFiles) await checkGoodFile(page, tools, art, work);
    for (const bad of badInputs(work, tools)) {
      const message = await giveFile(page, bad.file);
      check(message.kind === "error" && bad.says.test(message.text),
        path.basename(bad.file) + ": the page says \"" + message.text + "\"");
      check(await page.isDisabled("#downloadRip"),
        path.basename(bad.file) + ": a RIP file is still offered");
      await checkGoodFile(page, tools, welcome, work);
    }
    await checkFromFile(context, given.page, tools, welcome, work);
    if (given.time) {
      const message = await giveFile(page, given.time);
      console.log("web test: " + message.text);
    }
    if (given.screenshot) {
      await giveFile(page, goodFiles[1]);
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
