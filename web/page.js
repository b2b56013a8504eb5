// The page's own script, bundled ahead of the compiled converter in zux.js, after fflate. It
// reads the files of a run, hands their bytes to the converter and the flattener built from
// the command line's sources, and shows what comes back: it moves bytes and pixels, and
// outlines the mouse field under the pointer. What it decides itself is which files to leave
// to the command line, and that no two files of a run put the same name in the zip.

const WASM_FILE = "zux.wasm";
const ZIP_FILE = "ansiflat.zip";
const MAX_INPUT_BYTES = 8 * 1024 * 1024;
const MAX_SCALE = 4;
const PAGE_MARGIN = 16;
const PANEL_GAP = 16;
// The one signature the page checks itself: zux.wasm's, when the user hands the module over,
// before there is a module to ask (zw_other_format knows every other format).
const WASM_MAGIC = [0x00, 0x61, 0x73, 0x6d];

// Outputs of a file, and from FLAT_CONSOLE on of one of its pages, by glue.cpp's numbers.
const OUT = {
  RIP: 0, CONSOLE: 1, RIP_NAME: 2, PREVIEW_SUMMARY: 3, FLAT_MESSAGES: 4,
  FLAT_CONSOLE: 5, FLAT_ANSI: 6, FLAT_RIP: 7, FLAT_NAME: 8, FLAT_RIP_NAME: 9, NOTES: 10,
};
const FACT = {
  ZUX_STATUS: 0, FLAT_STATUS: 1, FLAT_RIP_STATUS: 2, ART_ROWS: 3, PAGE_COUNT: 4, EQUAL_PIXELS: 5,
  DRAWN_RIP: 6,
};
// What zw_other_format calls a RIP file: the page draws it as it is instead of converting it.
const RIP_FORMAT = "a RIP file";
const PAGE_FACT = { FIRST_ROW: 0, EQUAL_PIXELS: 1, FIELD_COUNT: 2 };
const FIELD_FACT = { X0: 0, Y0: 1, X1: 2, Y1: 3 };
const PANEL = { ART: 0, DIRECT: 1, FLATTENED: 2 };
// What the run asks of ansiflat, by glue.cpp's bits: --menu, and --menu-enter.
const RUN_FLAG = { MENU: 1, MENU_ENTER: 2 };

// A page's files, as the command line writes them: the RIP file first, the one to use.
const PAGE_FILES = [
  { data: OUT.FLAT_RIP, name: OUT.FLAT_RIP_NAME, recommended: true },
  { data: OUT.FLAT_ANSI, name: OUT.FLAT_NAME, recommended: false },
];

const ui = {};
const screen = { width: 0, height: 0 };
let runtimeReady = false;
let wasmFromUser = null;

// The run shown: its files in the order given, and its zip's entries: name -> the file, the
// page and the output that give the bytes.
let current = { files: [], zipped: new Map() };

function $(id) {
  return document.getElementById(id);
}

function element(tag, text, className) {
  const made = document.createElement(tag);
  if (text) made.textContent = text;
  if (className) made.className = className;
  return made;
}

function showMessage(text, kind) {
  ui.message.textContent = text;
  ui.message.className = kind;
}

function startsWith(bytes, magic) {
  return bytes.length >= magic.length && magic.every((b, i) => bytes[i] === b);
}

function sizeText(bytes) {
  return (bytes / (1024 * 1024)).toFixed(1) + " MB";
}

// A reason not to read the file, by its size, or "".
function sizeRefusal(name, size) {
  if (size > MAX_INPUT_BYTES) {
    return name + " is " + sizeText(size) + "; the page takes files of up to " +
      sizeText(MAX_INPUT_BYTES) + ". ansiflat --rip converts it on the command line.";
  }
  return "";
}

// What the bytes plainly are instead of ANSI art, as ansiflat tells it ("a PNG image"), or "".
function otherFormat(bytes) {
  return inModule(bytes, "", (at, size) => textAt(Module._zw_other_format(at, size)));
}

function output(file, page, which) {
  const size = Module._zw_output_size(file, page, which);
  const at = Module._zw_output_data(file, page, which);
  return HEAPU8.slice(at, at + size);
}

// Text as a terminal that reads UTF-8 shows the programs' output: file names come in UTF-8,
// and bytes of the art that are not UTF-8 show as replacement characters.
function outputText(file, page, which) {
  return new TextDecoder().decode(output(file, page, which));
}

function fact(entry, which) {
  return Module._zw_fact(entry.index, which);
}

function percent(part, whole) {
  return (100 * part / whole).toFixed(2) + "%";
}

function screenPixels() {
  return screen.width * screen.height;
}

// The text that ends with the NUL at or after `at` in the module's memory.
function textAt(at) {
  return new TextDecoder().decode(HEAPU8.subarray(at, HEAPU8.indexOf(0, at)));
}

// Copies the bytes and the name into the module's memory for use(bytes, size, name) there.
function inModule(bytes, name, use) {
  const nameBytes = new TextEncoder().encode(name + "\0");
  const at = Module._malloc(bytes.length + nameBytes.length);
  HEAPU8.set(bytes, at);
  HEAPU8.set(nameBytes, at + bytes.length);
  try {
    return use(at, bytes.length, at + bytes.length);
  } finally {
    Module._free(at);
  }
}

// The options of the run, as the two boxes stand when it starts.
function runFlags() {
  return (ui.menuOption.checked ? RUN_FLAG.MENU : 0) |
    (ui.menuOption.checked && ui.enterOption.checked ? RUN_FLAG.MENU_ENTER : 0);
}

// Converts, flattens and draws; returns the file's number in the run.
function convert(bytes, name, flags) {
  return inModule(bytes, name, (at, size, nameAt) => Module._zw_convert(at, size, nameAt, flags));
}

// Why the flattened files of a converted file cannot be used, or "".
function flatTrouble(entry) {
  if (fact(entry, FACT.FLAT_STATUS) !== 0) return outputText(entry.index, 0, OUT.FLAT_MESSAGES);
  if (fact(entry, FACT.FLAT_RIP_STATUS) === 0) return "";
  return "zux could not convert the flattened art: " +
    outputText(entry.index, 0, OUT.FLAT_CONSOLE).trim();
}

function pageNames(entry) {
  const names = [];
  for (let page = 0; page < fact(entry, FACT.PAGE_COUNT); ++page) {
    for (const file of PAGE_FILES) names.push({ page, data: file.data,
      name: outputText(entry.index, page, file.name) });
  }
  return names;
}

// Puts the file's pages in the zip, unless a file before it in the run writes one of
// their names; returns the name it meets, or "".
function claimNames(zipped, entry) {
  const names = pageNames(entry);
  const taken = names.find((n) => zipped.has(n.name));
  if (taken) return taken.name;
  for (const n of names) zipped.set(n.name, { entry, page: n.page, data: n.data });
  return "";
}

function convertedStatus(entry) {
  return outputText(entry.index, 0, OUT.FLAT_MESSAGES) ? "converted, with notes" : "converted";
}

// ansiflat's notes on the file, one a line, in its words.
function notes(entry) {
  if (entry.index < 0) return [];
  return outputText(entry.index, 0, OUT.NOTES).split("\n").filter((line) => line);
}

function notesList(lines, id) {
  const list = id ? ui[id] : element("ul");
  list.replaceChildren(...lines.map((line) => element("li", line)));
  return list;
}

// The share of equal pixels over all of the file's pages.
function share(entry) {
  const pages = fact(entry, FACT.PAGE_COUNT);
  return percent(fact(entry, FACT.EQUAL_PIXELS), pages * screenPixels());
}

function judge(zipped, entry) {
  const trouble = flatTrouble(entry).trim();
  if (trouble) return { state: "failed", status: trouble };
  const taken = claimNames(zipped, entry);
  if (!taken) return { state: "converted", status: convertedStatus(entry), share: share(entry) };
  const other = zipped.get(taken).entry.name;
  return { state: "failed", status: entry.name + " would write " + taken + ", as " + other +
    " does: it is left out of the zip." };
}

// A RIP file, drawn by rip2png as it is, with its mouse fields; nothing goes in the zip.
function drawRipEntry(entry, bytes) {
  entry.index = inModule(bytes, entry.name,
    (at, size, nameAt) => Module._zw_draw_rip(at, size, nameAt));
  Object.assign(entry, { state: "drawn", status: "a RIP file, drawn as it is" });
}

async function convertEntry(zipped, entry, flags) {
  let reason = sizeRefusal(entry.name, entry.file.size);
  const bytes = reason ? null : new Uint8Array(await entry.file.arrayBuffer());
  const other = reason ? "" : otherFormat(bytes);
  if (other === RIP_FORMAT) {
    drawRipEntry(entry, bytes);
    return;
  }
  reason = reason || (other ? entry.name + " is " + other + ", not ANSI art." : "");
  if (reason) {
    Object.assign(entry, { state: "failed", status: reason });
    return;
  }
  entry.index = convert(bytes, entry.name, flags);
  Object.assign(entry, judge(zipped, entry));
}

function listRow(entry) {
  const row = element("tr", "", entry.state);
  const open = element("button", entry.name, "open");
  open.disabled = entry.index < 0;
  open.addEventListener("click", () => openEntry(entry));
  const cells = [entry.status, entry.index >= 0 ? String(fact(entry, FACT.PAGE_COUNT)) : "",
    entry.share];
  row.append(element("td"), ...cells.map((text) => element("td", text)), element("td"));
  row.firstChild.append(open);
  row.lastChild.append(notesList(notes(entry)));
  return row;
}

function showEntry(entry) {
  const row = listRow(entry);
  entry.row.replaceWith(row);
  entry.row = row;
}

// Lets the browser draw the list between two files; unlike a timer, a message is not slowed
// down in a tab in the background.
function yieldToBrowser() {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(null);
  });
}

function runSummary(files, millis) {
  const converted = files.filter((e) => e.state === "converted");
  const drawn = files.filter((e) => e.state === "drawn").length;
  const pages = converted.reduce((sum, e) => sum + fact(e, FACT.PAGE_COUNT), 0);
  const failed = files.length - converted.length - drawn;
  return converted.length + " of " + files.length + " files converted, " + pages +
    (pages === 1 ? " page" : " pages") +
    (drawn ? ", " + drawn + (drawn === 1 ? " RIP file" : " RIP files") + " drawn" : "") +
    ", in " + millis.toFixed(0) + " ms" +
    (failed ? "; " + failed + " failed: see the list." : ".");
}

// Converts the run's files one by one, showing each as it is done; a newer run ends it.
async function convertRun(run) {
  const started = performance.now();
  Module._zw_new_run();
  for (let number = 0; number < run.files.length; ++number) {
    if (run !== current) return;
    const entry = run.files[number];
    showMessage("Converting " + (number + 1) + " of " + run.files.length + ": " + entry.name,
      "info");
    await convertEntry(run.zipped, entry, run.flags);
    showEntry(entry);
    await yieldToBrowser();
  }
  if (run !== current) return;
  const failed = run.files.some((e) => e.state === "failed");
  showMessage(runSummary(run.files, performance.now() - started), failed ? "error" : "done");
  ui.downloadZip.disabled = run.zipped.size === 0;
  const first = run.files.find((e) => e.state === "converted" || e.state === "drawn");
  if (first) openEntry(first);
}

function clearChosen() {
  ui.chosen.hidden = true;
  ui.drawn.hidden = true;
  ui.drawnPanel.replaceChildren();
  ui.pages.replaceChildren();
  for (const id of ["chosenName", "console", "summary", "flatMessages", "share", "zuxNotice",
    "notes"]) {
    ui[id].textContent = "";
  }
  ui.downloadRip.textContent = "Download";
  ui.downloadRip.onclick = null;
  for (const row of ui.files.children) row.classList.remove("chosen");
}

// A new run: the list of the files given, all waiting, and nothing of the last run shown.
function startRun(given) {
  clearChosen();
  ui.downloadZip.disabled = true;
  const files = given.map((file) => ({ file, name: file.name, index: -1, state: "waiting",
    status: "waiting", share: "" }));
  const run = { files, zipped: new Map(), flags: runFlags() };
  current = run;
  ui.files.replaceChildren(...files.map((entry) => (entry.row = listRow(entry))));
  ui.list.hidden = false;
  enqueue(() => convertRun(run));
}

function drawPanel(canvas, entry, page, panel) {
  const at = Module._zw_panel_rgba(entry.index, page, panel);
  const pixels = new Uint8ClampedArray(HEAPU8.buffer, at, screenPixels() * 4);
  canvas.getContext("2d").putImageData(new ImageData(pixels, screen.width, screen.height), 0, 0);
}

// The fields of a page's RIP file as rip2png reads them: corners in pixels and the text a
// click sends.
function fields(entry, page) {
  const found = [];
  const count = Module._zw_page_fact(entry.index, page, PAGE_FACT.FIELD_COUNT);
  for (let k = 0; k < count; ++k) {
    const corner = (which) => Module._zw_field_fact(entry.index, page, k, which);
    found.push({ x0: corner(FIELD_FACT.X0), y0: corner(FIELD_FACT.Y0), x1: corner(FIELD_FACT.X1),
      y1: corner(FIELD_FACT.Y1), text: textAt(Module._zw_field_text(entry.index, page, k)),
      sends: textAt(Module._zw_field_sends(entry.index, page, k)) });
  }
  return found;
}

// What a click on a field sends, in words, as rip2png says it.
function sentText(field) {
  return "A click here sends " + field.sends;
}

function pointerHint(count) {
  if (count === 0) return "No mouse fields on this page.";
  return "Point at the RIP file: " + count + (count === 1 ? " mouse field" : " mouse fields") + ".";
}

// The field under the pointer, the first the file defines there, outlined on the panel, and
// what a click on it would send said below.
function followPointer(screenBox, rip, found) {
  const outline = element("div", "", "outline");
  outline.hidden = true;
  const sends = element("p", pointerHint(found.length), "sends");
  screenBox.append(outline);
  const show = (field) => {
    outline.hidden = !field;
    sends.classList.toggle("over", Boolean(field));
    sends.textContent = field ? sentText(field) : pointerHint(found.length);
    if (!field) return;
    const at = (value, whole) => (100 * value / whole) + "%";
    Object.assign(outline.style, { left: at(field.x0, screen.width),
      top: at(field.y0, screen.height), width: at(field.x1 - field.x0 + 1, screen.width),
      height: at(field.y1 - field.y0 + 1, screen.height) });
  };
  rip.addEventListener("mousemove", (event) => {
    const box = rip.getBoundingClientRect();
    const x = Math.floor((event.clientX - box.left) * screen.width / box.width);
    const y = Math.floor((event.clientY - box.top) * screen.height / box.height);
    show(found.find((f) => x >= f.x0 && x <= f.x1 && y >= f.y0 && y <= f.y1));
  });
  rip.addEventListener("mouseleave", () => show(null));
  return sends;
}

// A labelled panel: its caption, and its canvas drawn.
function panelFigure(entry, page, panel, label, caption) {
  const figure = element("figure", "", "panel");
  const title = element("figcaption");
  title.append(element("b", label), " " + caption);
  const drawn = canvas(panel === PANEL.ART ? "art" : "rip");
  drawPanel(drawn, entry, page, panel);
  const screenBox = element("div", "", "screen");
  screenBox.append(drawn);
  figure.append(title, screenBox);
  return { figure, drawn, screenBox };
}

function canvas(className) {
  const made = element("canvas", "", className);
  made.width = screen.width;
  made.height = screen.height;
  return made;
}

function downloadButton(entry, page, file) {
  const name = outputText(entry.index, page, file.name);
  const button = element("button", "Download " + name, file.recommended ? "recommended" : "");
  button.dataset.download = name;
  button.addEventListener("click", () => download(output(entry.index, page, file.data), name));
  return button;
}

// Page `page` of the file: its heading, its downloads, the art and its RIP file side by side,
// the RIP file with its mouse fields under the pointer.
function pageFigure(entry, page, count) {
  const figure = element("figure", "", "page");
  figure.dataset.page = String(page + 1);
  const equal = Module._zw_page_fact(entry.index, page, PAGE_FACT.EQUAL_PIXELS);
  const heading = element("h2", "Page " + (page + 1) + " of " + count + ", from art row " +
    Module._zw_page_fact(entry.index, page, PAGE_FACT.FIRST_ROW) + ": " +
    percent(equal, screenPixels()) + " equal pixels");
  const panels = element("div", "", "pair");
  const art = panelFigure(entry, page, PANEL.ART, "The art",
    "as ansiflat reads it, before anything is changed for RIP");
  const rip = panelFigure(entry, page, PANEL.FLATTENED, "The RIP file",
    outputText(entry.index, page, OUT.FLAT_RIP_NAME) + " as a RIP terminal draws it (rip2png)");
  rip.figure.append(followPointer(rip.screenBox, rip.drawn, fields(entry, page)));
  panels.append(art.figure, rip.figure);
  figure.append(heading, ...PAGE_FILES.map((f) => downloadButton(entry, page, f)), panels);
  return figure;
}

function showDirect(entry) {
  drawPanel(ui.ripPanel, entry, 0, PANEL.DIRECT);
  ui.summary.textContent = "rip2png: " + outputText(entry.index, 0, OUT.PREVIEW_SUMMARY);
  const status = fact(entry, FACT.ZUX_STATUS);
  const name = outputText(entry.index, 0, OUT.RIP_NAME);
  ui.downloadRip.disabled = status !== 0;
  ui.downloadRip.textContent = "Download " + name;
  ui.downloadRip.onclick = () => download(output(entry.index, 0, OUT.RIP), name);
  if (status === 0) return;
  const error = outputText(entry.index, 0, OUT.CONSOLE).split("\n")
    .find((line) => line.startsWith("ERROR"));
  ui.zuxNotice.textContent = "zux alone stops with exit status " + status + ": " +
    (error || "see its console text") + " Its panel shows what it wrote before; the " +
    "RIP files of ansiflat above are whole.";
}

// A RIP file handed in: its picture, its mouse fields under the pointer, and what rip2png
// met in it.
function openDrawn(entry) {
  ui.drawnName.textContent = entry.name + ": " + entry.status;
  const rip = panelFigure(entry, 0, PANEL.FLATTENED, "The RIP file",
    entry.name + " as a RIP terminal draws it (rip2png)");
  rip.figure.append(followPointer(rip.screenBox, rip.drawn, fields(entry, 0)));
  ui.drawnPanel.append(rip.figure);
  ui.drawnSummary.textContent = "rip2png: " + outputText(entry.index, 0, OUT.PREVIEW_SUMMARY);
  ui.drawn.hidden = false;
}

function openEntry(entry) {
  clearChosen();
  if (fact(entry, FACT.DRAWN_RIP) === 1) {
    entry.row.classList.add("chosen");
    openDrawn(entry);
    return;
  }
  entry.row.classList.add("chosen");
  const count = fact(entry, FACT.PAGE_COUNT);
  ui.chosenName.textContent = entry.name + ": " + entry.status + "; the art has " +
    fact(entry, FACT.ART_ROWS) + " rows";
  notesList(notes(entry), "notes");
  for (let page = 0; page < count; ++page) ui.pages.append(pageFigure(entry, page, count));
  showDirect(entry);
  ui.share.textContent = entry.share ? entry.share + " of the pixels of " + count +
    (count === 1 ? " page" : " pages") + " (" + fact(entry, FACT.EQUAL_PIXELS) + " of " +
    count * screenPixels() + ")" : "";
  ui.console.textContent = outputText(entry.index, 0, OUT.CONSOLE);
  ui.flatMessages.textContent = outputText(entry.index, 0, OUT.FLAT_MESSAGES) || "(none)";
  ui.chosen.hidden = false;
}

// Runs one task at a time and counts them, so that a watcher knows when one is done.
let queue = Promise.resolve();
function enqueue(task) {
  queue = queue.then(task).catch((error) => {
    showMessage("Something went wrong in the page: " + error, "error");
  }).then(() => {
    document.body.dataset.done = String(Number(document.body.dataset.done || 0) + 1);
  });
}

function download(bytes, name) {
  const url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
  const link = document.createElement("a");
  link.href = url;
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(url), 0);
}

// Every page's files of every file converted, under the command line's names.
function downloadZip() {
  const entries = {};
  current.zipped.forEach((from, name) => {
    entries[name] = output(from.entry.index, from.page, from.data);
  });
  download(fflate.zipSync(entries), ZIP_FILE);
}

// Panels grow by whole pixels, as far as two of them side by side fit the window's width;
// they have no size until the converter has given the screen's.
function fitPanels() {
  if (!screen.width) return;
  const fit = Math.floor((window.innerWidth - 2 * PAGE_MARGIN - PANEL_GAP) / (2 * screen.width));
  const scale = Math.max(1, Math.min(MAX_SCALE, fit));
  const style = document.documentElement.style;
  style.setProperty("--panel-width", screen.width * scale + "px");
  style.setProperty("--panel-height", screen.height * scale + "px");
}

// Browsers do not let a page opened from a file read other files, so there the user hands
// over zux.wasm, from the same folder, once.
function wasmBytes() {
  if (location.protocol !== "file:") {
    return fetch(WASM_FILE).then((response) => {
      if (!response.ok) throw new Error(WASM_FILE + ": HTTP " + response.status);
      return response.arrayBuffer();
    });
  }
  ui.wasmPicker.hidden = false;
  showMessage("Opened from a file, the page may not read " + WASM_FILE +
    " itself: choose it below (it is in the same folder as this page).", "info");
  return new Promise((resolve) => {
    wasmFromUser = resolve;
  });
}

function takeWasm(file) {
  file.arrayBuffer().then((buffer) => {
    if (!startsWith(new Uint8Array(buffer), WASM_MAGIC)) {
      showMessage(file.name + " is not " + WASM_FILE + ": choose " + WASM_FILE + ".", "error");
      return;
    }
    ui.wasmPicker.hidden = true;
    wasmFromUser(buffer);
    wasmFromUser = null;
  });
}

function takeFiles(list) {
  const given = Array.from(list);
  if (!given.length) return;
  if (wasmFromUser) takeWasm(given[0]);
  else if (!runtimeReady) showMessage("The converter is not loaded yet.", "error");
  else startRun(given);
}

Module.instantiateWasm = (imports, receive) => {
  wasmBytes()
    .then((bytes) => WebAssembly.instantiate(bytes, imports))
    .then((result) => receive(result.instance), (error) => {
      showMessage("The converter could not be loaded: " + error, "error");
    });
  return {};
};

Module.onRuntimeInitialized = () => {
  runtimeReady = true;
  screen.width = Module._zw_screen_width();
  screen.height = Module._zw_screen_height();
  ui.ripPanel.width = screen.width;
  ui.ripPanel.height = screen.height;
  fitPanels();
  ui.chooseFiles.disabled = false;
  showMessage("Choose ANSI files, or drop them on the page.", "info");
};

function setUp() {
  for (const id of ["message", "console", "summary", "flatMessages", "share", "chooseFiles",
    "fileInput", "wasmPicker", "wasmInput", "list", "files", "downloadZip", "chosen",
    "chosenName", "pages", "ripPanel", "zuxNotice", "downloadRip", "notes", "menuOption",
    "enterOption", "drawn", "drawnName", "drawnPanel", "drawnSummary"]) {
    ui[id] = $(id);
  }
  ui.chooseFiles.addEventListener("click", () => ui.fileInput.click());
  // The run given converted again under the options as they now stand.
  const again = () => {
    ui.enterOption.disabled = !ui.menuOption.checked;
    if (runtimeReady && current.files.length) startRun(current.files.map((e) => e.file));
  };
  ui.menuOption.addEventListener("change", again);
  ui.enterOption.addEventListener("change", again);
  ui.enterOption.disabled = !ui.menuOption.checked;
  ui.fileInput.addEventListener("change", () => {
    takeFiles(ui.fileInput.files);
    ui.fileInput.value = "";
  });
  ui.wasmInput.addEventListener("change", () => {
    if (ui.wasmInput.files.length) takeWasm(ui.wasmInput.files[0]);
  });
  document.addEventListener("dragover", (event) => event.preventDefault());
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    takeFiles(event.dataTransfer.files);
  });
  ui.downloadZip.addEventListener("click", downloadZip);
  window.addEventListener("resize", fitPanels);
  fitPanels();
}

setUp();
