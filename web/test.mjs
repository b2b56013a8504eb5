// The web page in a real browser: node web/test.mjs --page DIR --build DIR
//
// Serves the built page on 127.0.0.1, opens it in Debian's chromium (headless, driven by
// playwright-core) and gives it a run of several files, good, tall and bad, through its file
// input, then another by dropping them, then a menu with clickable menus asked for. Every file
// it offers, one by one and in its zip, must equal byte for byte what the native programs
// write for the same input: ansiflat's pages (flattened art and RIP file) and zux's RIP file
// alone; the RIP panels must equal rip2png's PNGs of those files (read with pngjs); the list,
// the notes, the console text and the flattener's messages must say what the programs say.
// The panels are labelled, the equal pixels are those of the art's panel and the RIP file's,
// art whose colours a RIP screen cannot show reads less than 100%, and the pointer over a
// field outlines the field that rip2png --fields lists and says what a click sends. Any error
// on the browser's console fails the run.
// --screenshot FILE also saves a picture of the page, and --time FILE prints how long the
// page took for FILE.
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.dirname(here);
const FILE_TIMEOUT_MS = 120000;

// The command line whose outputs the page's files and zip must equal, and with clickable
// menus asked for.
const FLAT_ARGS = ["--pages", "--rip"];
const MENU_ARGS = ["--pages", "--menu"];
const ZIP_FILE = "ansiflat.zip";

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

async function loadPackage(name) {
  try {
    return await import(name);
  } catch {
    fail(name + " is not installed: run npm ci in web/");
  }
}

// The page's folder over HTTP, on a free port of 127.0.0.1.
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

let PNG = null;
let fflate = null;

// rip2png's picture of a RIP file, as RGBA pixels.
function picture(tools, rip, work) {
  const png = path.join(fs.mkdtempSync(path.join(work, "png-")), "preview.png");
  execFileSync(tools.rip2png, [rip, png], { stdio: "ignore" });
  return PNG.sync.read(fs.readFileSync(png));
}

// A copy of the file alone in a new folder, and the program run on it there.
function runAlone(program, args, art, work) {
  const dir = fs.mkdtempSync(path.join(work, "native-"));
  const name = path.basename(art);
  fs.copyFileSync(art, path.join(dir, name));
  const result = spawnSync(program, [...args, name], { cwd: dir });
  return { dir, name, result, text: (bytes) => new TextDecoder().decode(bytes) };
}

// zux on the file: the exit status, the RIP bytes (what was written before the error, for a
// failed run), the console text after the banner and rip2png's picture of the RIP file.
function nativeZux(tools, art, work) {
  const run = runAlone(tools.zux, [], art, work);
  const stdout = run.text(run.result.stdout);
  const rip = path.join(run.dir, run.name.split(".")[0] + ".RIP");
  return {
    status: run.result.status,
    ripName: path.basename(rip),
    rip: fs.readFileSync(rip),
    console: stdout.slice(stdout.indexOf("Output Filename")),
    picture: picture(tools, rip, work),
  };
}

// What ansiflat writes for the file, by name, and the lines it prints about it.
function nativeFlat(tools, art, work, args) {
  const run = runAlone(tools.ansiflat, args, art, work);
  if (run.result.status !== 0) {
    fail("ansiflat " + args.join(" ") + " " + run.name + " ended with " + run.result.status);
  }
  const outputs = new Map();
  for (const name of fs.readdirSync(run.dir).filter((n) => n !== run.name).sort()) {
    outputs.set(name, { file: path.join(run.dir, name),
      bytes: fs.readFileSync(path.join(run.dir, name)) });
  }
  const lines = run.text(run.result.stderr).split("\n")
    .filter((line) => line.startsWith("ansiflat: " + run.name + ": "));
  return { outputs, messages: lines.map((line) => line + "\n").join("") };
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
  const at = firstDifference(got, expected.data);
  check(at < 0, what + " differs at pixel " + (Math.floor(at / 4) % expected.width) + "," +
    Math.floor(at / 4 / expected.width));
}

function equalPixels(a, b) {
  let equal = 0;
  for (let i = 0; i < a.length; i += 4) equal += a.readUInt32BE(i) === b.readUInt32BE(i);
  return equal;
}

function percent(part, whole) {
  return (100 * part / whole).toFixed(2) + "%";
}

// Does `step` and waits until the page has handled the run it started.
async function whenDone(page, step) {
  const before = Number(await page.getAttribute("body", "data-done"));
  await step();
  await page.waitForFunction((n) => Number(document.body.dataset.done) > n, before,
    { timeout: FILE_TIMEOUT_MS });
  const text = await page.textContent("#message");
  return { text, kind: await page.getAttribute("#message", "class") };
}

async function giveFiles(page, files) {
  return whenDone(page, () => page.setInputFiles("#fileInput", files));
}

// The files dropped on the page together, as a file manager drops them.
async function dropFiles(page, files) {
  const given = files.map((file) => [fs.readFileSync(file).toString("base64"),
    path.basename(file)]);
  return whenDone(page, async () => {
    const dataTransfer = await page.evaluateHandle((given) => {
      const transfer = new DataTransfer();
      for (const [base64, name] of given) {
        const data = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        transfer.items.add(new File([data], name));
      }
      return transfer;
    }, given);
    await page.dispatchEvent("body", "drop", { dataTransfer });
  });
}

// Chromium drops, without a word, a download that a page starts within a second of the one
// BURST_DOWNLOADS before it (its limit on bursts of downloads). The test takes more than that
// many files from one page, as fast as the machine goes: it waits out the second where
// another download would fall within it, or the click would start no download at all.
const BURST_DOWNLOADS = 10;
const BURST_MS = 1000;
const BURST_MARGIN_MS = 50;
const downloadTimes = new WeakMap(); // page -> when each download it started had begun

async function outsideBurst(page) {
  if (!downloadTimes.has(page)) downloadTimes.set(page, []);
  const times = downloadTimes.get(page);
  if (times.length >= BURST_DOWNLOADS) {
    const wait = times[times.length - BURST_DOWNLOADS] + BURST_MS + BURST_MARGIN_MS -
      performance.now();
    if (wait > 0) await new Promise((resolve) => setTimeout(resolve, wait));
  }
  return times;
}

// What a click on the button (a selector or an element) downloads.
async function downloaded(page, button) {
  const times = await outsideBurst(page);
  const click = typeof button === "string" ? page.click(button) : button.click();
  const [download] = await Promise.all([page.waitForEvent("download"), click]);
  times.push(performance.now());
  return { name: download.suggestedFilename(), bytes: fs.readFileSync(await download.path()) };
}

async function canvasPixels(page, selector) {
  const base64 = await page.$eval(selector, (canvas) => {
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let text = "";
    for (let i = 0; i < data.length; i += 8192) {
      text += String.fromCharCode(...data.subarray(i, i + 8192));
    }
    return btoa(text);
  });
  return Buffer.from(base64, "base64");
}

// What the list shows, row by row.
async function listed(page) {
  return page.$$eval("#files tr", (rows) => rows.map((row) => ({
    state: row.className.replace(/\s*chosen\s*/, ""),
    cells: Array.from(row.cells, (cell) => cell.textContent),
    notes: Array.from(row.querySelectorAll("li"), (item) => item.textContent),
  })));
}

// Page `number` (from 1) of the file open in the panels, against the command line's files:
// its downloads, its place under the page before it, and its RIP panel beside rip2png's PNG.
async function checkPage(page, tools, art, work, number, count, expected) {
  const figure = "#pages figure.page[data-page=\"" + number + "\"]";
  const label = path.basename(art) + ", page " + number;
  const heading = await page.textContent(figure + " h2");
  check(heading.startsWith("Page " + number + " of " + count + ","),
    label + ": the heading is " + JSON.stringify(heading));
  const names = [];
  for (const button of await page.$$(figure + " button[data-download]")) {
    const got = await downloaded(page, button);
    names.push(got.name);
    const native = expected.outputs.get(got.name);
    if (check(native, label + ": " + got.name + " is not a file of the command line")) {
      checkBytes(got.bytes, native.bytes, label + ": " + got.name);
    }
  }
  const rip = names.find((name) => name.endsWith(".RIP"));
  const flat = names.find((name) => name.endsWith(".FLAT.ANS"));
  check(names.length === 2 && rip && flat, label + ": the page offers " + names.join(", "));
  if (rip) {
    checkPixels(await canvasPixels(page, figure + " canvas.rip"),
      picture(tools, expected.outputs.get(rip).file, work),
      label + ", " + rip + " beside rip2png,");
  }
  const captions = await page.$$eval(figure + " figcaption", (all) => all.map((c) => c.textContent));
  check(captions.length === 2 && captions[0].startsWith("The art as ansiflat reads it") &&
    captions[1].startsWith("The RIP file " + rip + " as a RIP terminal draws it"),
    label + ": the panels are labelled " + JSON.stringify(captions));
  const box = await page.$eval(figure + " canvas.rip", (c) => {
    const rect = c.getBoundingClientRect();
    return { x: rect.x + scrollX, y: rect.y + scrollY, height: rect.height };
  });
  const equal = equalPixels(await canvasPixels(page, figure + " canvas.art"),
    await canvasPixels(page, figure + " canvas.rip"));
  return { names, rip, flat, box, equal };
}

// A RIP file handed in: listed as drawn, and opened, its picture as the native rip2png draws
// it, with rip2png's summary under it.
async function checkDrawn(page, tools, file, work, row, i) {
  const label = path.basename(file);
  check(row.state === "drawn", label + ": the list shows it as " + row.state);
  await page.click("#files tr:nth-child(" + (i + 1) + ") button.open");
  check(await page.isVisible("#drawn") && !(await page.isVisible("#chosen")),
    label + ": opening it shows the drawn RIP file alone");
  checkPixels(await canvasPixels(page, "#drawnPanel canvas.rip"), picture(tools, file, work),
    label + " beside rip2png,");
  const summary = await page.textContent("#drawnSummary");
  check(summary.startsWith("rip2png: 9 commands"), label + ": the summary is " + summary);
}

// The pages follow each other in the order of their names, each under the one before.
function checkPageOrder(label, pages) {
  for (let i = 1; i < pages.length; ++i) {
    const [above, below] = [pages[i - 1], pages[i]];
    check(below.box.x === above.box.x && below.box.y >= above.box.y + above.box.height,
      label + ": page " + (i + 1) + " is not under page " + i);
    check(above.rip < below.rip && above.flat < below.flat,
      label + ": the names of page " + (i + 1) + " do not sort after those of page " + i);
  }
}

// ansiflat's notes as it prints them, without its name and the file's.
function notesOf(messages, name) {
  const prefix = "ansiflat: " + name + ": ";
  return messages.split("\n").filter((line) => line).map((line) => line.slice(prefix.length));
}

// The notes beside the open file and in its row of the list.
async function checkNotes(page, label, expected, entry) {
  const shown = await page.$$eval("#notes li", (items) => items.map((i) => i.textContent));
  const wanted = notesOf(expected.messages, label);
  check(shown.join("\n") === wanted.join("\n"), label + ": the notes beside it are " +
    JSON.stringify(shown) + ", ansiflat says " + JSON.stringify(wanted));
  check(entry.notes.join("\n") === wanted.join("\n"),
    label + ": the notes in the list are " + JSON.stringify(entry.notes));
}

// The file as it stands open in the panels.
async function checkOpened(page, tools, art, work, entry, args = FLAT_ARGS) {
  const label = path.basename(art);
  const expected = nativeFlat(tools, art, work, args);
  const direct = nativeZux(tools, art, work);
  const count = expected.outputs.size / 2;
  const figures = await page.$$("#pages figure.page");
  check(figures.length === count,
    label + ": " + figures.length + " pages shown, the command line writes " + count);
  const pages = [];
  for (let number = 1; number <= figures.length; ++number) {
    pages.push(await checkPage(page, tools, art, work, number, count, expected));
  }
  const stem = label.split(".")[0];
  check(pages.length > 0 && pages[0].names.includes(stem + ".RIP"),
    label + ": the first page is not " + stem + ".RIP");
  checkPageOrder(label, pages);
  const shown = pages.flatMap((p) => p.names).sort();
  check(shown.join() === [...expected.outputs.keys()].join(),
    label + ": the pages offer " + shown.join(", ") + "; the command line writes " +
    [...expected.outputs.keys()].join(", "));
  const equal = pages.reduce((sum, p) => sum + p.equal, 0);
  const pixels = count * direct.picture.width * direct.picture.height;
  check(entry.cells[3] === percent(equal, pixels),
    label + ": the list shows " + entry.cells[3] + ", the panels share " + equal + " pixels");
  const share = await page.textContent("#share");
  check(share.includes("(" + equal + " of " + pixels + ")"),
    label + ": the share shown is " + JSON.stringify(share) + ", the panels share " + equal);
  await checkNotes(page, label, expected, entry);
  await checkDirect(page, label, direct, expected);
  const messages = await page.textContent("#flatMessages");
  check(messages === (expected.messages || "(none)"), label + ": the flattener's messages are " +
    JSON.stringify(messages) + ", ansiflat printed " + JSON.stringify(expected.messages));
  return { expected, equal, pixels };
}

// The RIP file of zux alone: its panel, its notice, and its download under a name of its own,
// behind a control that opens them.
async function checkDirect(page, label, direct, expected) {
  check(await page.isHidden("#ripPanel"), label + ": zux alone is shown before it is asked for");
  await page.click("#zuxAlone summary");
  checkPixels(await canvasPixels(page, "#ripPanel"), direct.picture,
    label + ": the panel of zux alone, beside rip2png's PNG,");
  const notice = await page.textContent("#zuxNotice");
  if (direct.status === 0) {
    check(notice === "", label + ": zux alone converts it, but the page says " +
      JSON.stringify(notice));
    const got = await downloaded(page, "#downloadRip");
    const name = direct.ripName.replace(/\.RIP$/, ".ZUX.RIP");
    check(got.name === name && !expected.outputs.has(got.name),
      label + ": the RIP file of zux alone is offered as " + got.name);
    checkBytes(got.bytes, direct.rip, label + ": the RIP file of zux alone");
  } else {
    check(await page.isDisabled("#downloadRip"),
      label + ": a RIP file of zux alone is offered though zux stops with " + direct.status);
    check(new RegExp("zux alone stops with exit status " + direct.status + ": ERROR: ")
      .test(notice), label + ": the notice beside zux alone is " + JSON.stringify(notice));
  }
  const shown = await page.textContent("#console");
  check(shown === direct.console && shown.length > 0,
    label + ": the console text shown is " + JSON.stringify(shown) + ", zux printed " +
    JSON.stringify(direct.console));
  await page.click("#zuxAlone summary");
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

// The run given through the picker: what each file must show in the list. A file that
// converts shows its pages; a file the page leaves alone says why.
function firstRun(work, tools) {
  const write = (name, bytes) => {
    const file = path.join(work, name);
    fs.writeFileSync(file, bytes);
    return file;
  };
  const welcome = path.join(root, "examples", "WELCOME.ANS");
  const png = path.join(work, "WELCOME.png");
  const zux = runAlone(tools.zux, [], welcome, work);
  execFileSync(tools.rip2png, ["WELCOME.RIP", png], { cwd: zux.dir, stdio: "ignore" });
  const converted = /^converted(, with notes)?$/;
  // Colours a RIP screen has not: each row a 24-bit background, drawn as the nearest of the
  // sixteen in the RIP file.
  const sunset = [[255, 120, 0], [230, 60, 90], [120, 40, 140], [30, 30, 90]]
    .map(([r, g, b]) => "\x1b[48;2;" + r + ";" + g + ";" + b + "m\x1b[38;2;250;240;200m" +
      " the sun goes down ".padEnd(40) + "\x1b[0m\r\n").join("");
  return [
    { file: welcome, converts: true, whole: true, status: converted },
    { file: write("SUNSET.ANS", sunset), converts: true, short: true, topLeft: [255, 120, 0],
      status: /^converted, with notes$/ },
    // A name with a space, letters beyond ASCII and a second dot, which ends the stem.
    { file: write("Nuit d'été.v2.ans", fs.readFileSync(welcome)), converts: true,
      status: converted },
    // Taller than the screen.
    { file: path.join(here, "fixtures", "HARBOUR.ANS"), converts: true, tall: true,
      status: converted },
    { file: write("NOISE.ANS", randomBytes(65536)), converts: true, status: converted },
    { file: write("EMPTY.ANS", Buffer.alloc(0)),
      status: /^EMPTY\.ANS is an empty file, not ANSI art\.$/ },
    // A RIP file, known by its bytes whatever its name: drawn as it is, circle and field.
    { file: write("MENU.ANS", Buffer.from("!|1K|c0E|C50500K|S0104|F50500E|" +
      "1M000A0A5A2A00000000M|#|#|#\r\n")), drawn: true,
      status: /^a RIP file, drawn as it is$/ },
    { file: write("HUGE.ANS", Buffer.alloc(50 * 1024 * 1024, 0x41)),
      status: /^HUGE\.ANS is 50\.0 MB; the page takes files of up to 8\.0 MB\. ansiflat --rip converts it on the command line\.$/ },
    { file: png, status: /^WELCOME\.png is a PNG image, not ANSI art\.$/ },
    { file: write("HARBOUR.old.ans", fs.readFileSync(welcome)),
      status: /^HARBOUR\.old\.ans would write HARBOUR\.(RIP|FLAT\.ANS), as HARBOUR\.ANS does/ },
  ];
}

// The list, each converted file opened from it, and the zip: the command line's files of
// every converted file, and nothing else.
async function checkRun(page, tools, work, run, message, args = FLAT_ARGS) {
  const rows = await listed(page);
  check(rows.length === run.length, "the list has " + rows.length + " rows for " + run.length);
  const zip = new Map();
  let pages = 0;
  for (const [i, expected] of run.entries()) {
    const row = rows[i] || { state: "", cells: ["", "", "", ""] };
    const label = path.basename(expected.file);
    check(row.cells[0] === label && expected.status.test(row.cells[1]),
      "row " + (i + 1) + " of the list is " + JSON.stringify(row.cells));
    if (expected.drawn) {
      await checkDrawn(page, tools, expected.file, work, row, i);
      continue;
    }
    if (!expected.converts) {
      check(row.state === "failed", label + ": the list shows it as " + row.state);
      continue;
    }
    await page.click("#files tr:nth-child(" + (i + 1) + ") button.open");
    const opened = await checkOpened(page, tools, expected.file, work, row, args);
    const native = opened.expected;
    check(!expected.short || opened.equal < opened.pixels,
      label + ": its colours beyond the sixteen read as " + row.cells[3] + " equal pixels");
    check(!expected.whole || opened.equal === opened.pixels,
      label + ": the RIP file draws it as it is, but the page reads " + row.cells[3]);
    if (expected.topLeft) {
      const art = await canvasPixels(page, "#pages figure.page[data-page=\"1\"] canvas.art");
      check([...art.subarray(0, 3)].join() === expected.topLeft.join(),
        label + ": the art's top left pixel is " + [...art.subarray(0, 3)].join() +
        ", the art gives " + expected.topLeft.join());
    }
    check(row.cells[2] === String(native.outputs.size / 2),
      label + ": the list shows " + row.cells[2] + " pages");
    check(!expected.tall || native.outputs.size > 2, label + ": the command line writes one page");
    pages += native.outputs.size / 2;
    native.outputs.forEach((output, name) => zip.set(name, output.bytes));
  }
  const converted = run.filter((e) => e.converts).length;
  check(message.text.startsWith(converted + " of " + run.length + " files converted, " + pages +
    (pages === 1 ? " page" : " pages")), "after the run, the page says \"" + message.text + "\"");
  await checkZip(page, zip);
}

async function checkZip(page, expected) {
  const got = await downloaded(page, "#downloadZip");
  check(got.name === ZIP_FILE, "the zip is offered as " + got.name);
  const entries = fflate.unzipSync(new Uint8Array(got.bytes));
  const names = Object.keys(entries).sort();
  check(names.join() === [...expected.keys()].sort().join(),
    "the zip holds " + names.join(", ") + "; the command line writes " +
    [...expected.keys()].sort().join(", "));
  for (const name of names) {
    if (expected.has(name)) {
      checkBytes(Buffer.from(entries[name]), expected.get(name), "zip " + name);
    }
  }
}

// The buttons and headings as they stand the moment a new run is given: none may name a
// file of the run before.
async function watchNewRun(page) {
  await page.evaluate(() => {
    const record = () => {
      window.seenAtStart = {
        chosenHidden: document.getElementById("chosen").hidden,
        text: Array.from(document.querySelectorAll("button, h2"), (e) => e.textContent).join("\n"),
      };
    };
    document.getElementById("fileInput").addEventListener("change", record, { once: true });
    document.addEventListener("drop", record, { once: true });
  });
}

async function checkNothingOld(page, oldNames) {
  const seen = await page.evaluate(() => window.seenAtStart);
  const stale = oldNames.filter((name) => seen.text.includes(name.split(".")[0]));
  check(seen.chosenHidden && stale.length === 0,
    "as a new run starts, the page still shows " + stale.join(", "));
}

// The mouse fields of a RIP file as rip2png --fields lists them: corners, text and what a
// click sends in words.
function nativeFields(tools, rip) {
  const listing = execFileSync(tools.rip2png, ["--fields", rip]).toString();
  return listing.split("\n").filter((line) => line).map((line) => {
    const [, x0, y0, x1, y1, text, sends] =
      /^(\d+),(\d+)-(\d+),(\d+) (.*)\tsends (.*)$/.exec(line);
    return { x0: +x0, y0: +y0, x1: +x1, y1: +y1, text, sends };
  });
}

// The pointer over the middle of each field of the open file's first RIP panel: the field is
// outlined where rip2png puts it, and the page says what a click sends; off the fields,
// nothing is outlined.
async function checkFields(page, label, fields, enter) {
  const panel = "#pages figure[data-page=\"1\"] canvas.rip";
  const outline = "#pages figure[data-page=\"1\"] .outline";
  const sends = "#pages figure[data-page=\"1\"] .sends";
  const box = await page.$eval(panel, (c) => c.getBoundingClientRect().toJSON());
  const scale = box.width / 640;
  await page.$eval(panel, (c) => c.scrollIntoView());
  const at = await page.$eval(panel, (c) => c.getBoundingClientRect().toJSON());
  for (const field of fields) {
    await page.mouse.move(at.x + (field.x0 + field.x1 + 1) / 2 * scale,
      at.y + (field.y0 + field.y1 + 1) / 2 * scale);
    const shown = await page.$eval(outline, (o) => ({ hidden: o.hidden,
      box: o.getBoundingClientRect().toJSON() }));
    const near = (a, b) => Math.abs(a - b) <= 1;
    check(!shown.hidden && near(shown.box.x, at.x + field.x0 * scale) &&
      near(shown.box.y, at.y + field.y0 * scale) &&
      near(shown.box.width, (field.x1 - field.x0 + 1) * scale) &&
      near(shown.box.height, (field.y1 - field.y0 + 1) * scale),
      label + ": over the field " + JSON.stringify(field) + " the outline is " +
      JSON.stringify(shown));
    // The carriage return is sent as ^M, and the page says it as rip2png does: "then Enter".
    const ends = field.text.endsWith("^M");
    check(!enter || ends, label + ": the field " + JSON.stringify(field) + " sends no Enter");
    check(!ends || field.sends.endsWith("Enter"),
      label + ": rip2png says the field " + JSON.stringify(field) + " sends no Enter");
    const said = await page.textContent(sends);
    check(said === "A click here sends " + field.sends,
      label + ": over the field " + JSON.stringify(field) + " the page says " +
      JSON.stringify(said));
  }
  await page.mouse.move(at.x + 1, at.y + at.height - 1);
  check(await page.$eval(outline, (o) => o.hidden),
    label + ": a field is outlined with the pointer off every field");
}

const menuFixture = path.join(root, "art", "tests", "fixtures", "menu.ans");

// Clickable menus asked for: the run is given again under --menu, and a menu's files, notes
// and panels are those of ansiflat --pages --menu, its fields outlined under the pointer;
// then with Enter after the key, as --menu-enter.
async function checkMenus(page, tools, work) {
  const menu = menuFixture;
  const label = path.basename(menu);
  const converted = [{ file: menu, converts: true, status: /^converted(, with notes)?$/ }];
  const stem = label.split(".")[0];
  for (const [box, args, enter] of [["#menuOption", MENU_ARGS, false],
    ["#enterOption", ["--pages", "--menu-enter"], true]]) {
    await whenDone(page, () => page.check(box));
    const message = await giveFiles(page, [menu]);
    await checkRun(page, tools, work, converted, message, args);
    const native = runAlone(tools.ansiflat, args, menu, work);
    const fields = nativeFields(tools, path.join(native.dir, stem + ".RIP"));
    check(fields.length > 0, label + ": ansiflat " + args.join(" ") + " writes no mouse field");
    await checkFields(page, label, fields, enter);
  }
}

// Opened from file://, the page cannot read zux.wasm itself and asks for it once.
async function checkFromFile(context, dir, tools, art, work) {
  const page = await context.newPage();
  await page.goto("file://" + path.join(dir, "index.html"));
  await page.waitForSelector("#wasmInput", { state: "visible" });
  check(/choose it below/.test(await page.textContent("#message")),
    "from file://, the page says \"" + (await page.textContent("#message")) + "\"");
  await page.setInputFiles("#wasmInput", path.join(dir, "zux.wasm"));
  await page.waitForSelector("#chooseFiles:not([disabled])");
  const message = await giveFiles(page, [art]);
  check(message.kind === "done", "from file://: the page says \"" + message.text + "\"");
  await checkOpened(page, tools, art, work, (await listed(page))[0]);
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
  const { chromium: launcher } = await loadPackage("playwright-core");
  ({ PNG } = await loadPackage("pngjs"));
  fflate = await loadPackage("fflate");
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
    await page.waitForSelector("#chooseFiles:not([disabled])");
    check(await page.isHidden("#fileInput"), "the browser's own file input is shown");

    const run = firstRun(work, tools);
    const message = await giveFiles(page, run.map((e) => e.file));
    check(message.kind === "error", "a run with failed files ends as " + message.kind);
    await checkRun(page, tools, work, run, message);

    // The run before ends with NOISE.ANS open, a file this one does not hold.
    const dropped = [run[3], run[2], run[0]];
    await watchNewRun(page);
    const droppedMessage = await dropFiles(page, dropped.map((e) => e.file));
    await checkNothingOld(page, ["NOISE.ANS"]);
    check(droppedMessage.kind === "done", "dropped: the page says \"" + droppedMessage.text + "\"");
    await checkRun(page, tools, work, dropped, droppedMessage);

    await checkMenus(page, tools, work);
    await checkFromFile(context, given.page, tools, run[0].file, work);
    if (given.time) {
      console.log("web test: " + (await giveFiles(page, [given.time])).text);
    }
    if (given.screenshot) {
      await whenDone(page, () => page.uncheck("#enterOption"));
      await giveFiles(page, [menuFixture, run[1].file, run[0].file]);
      const field = nativeFields(tools, runAlone(tools.ansiflat, MENU_ARGS, menuFixture, work).dir +
        "/" + path.basename(menuFixture).split(".")[0] + ".RIP")[0];
      const panel = await page.$eval("#pages canvas.rip", (c) => c.getBoundingClientRect().toJSON());
      const scale = panel.width / 640;
      await page.mouse.move(panel.x + (field.x0 + field.x1) / 2 * scale,
        panel.y + (field.y0 + field.y1) / 2 * scale);
      await page.screenshot({ path: given.screenshot });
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
