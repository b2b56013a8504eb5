// The page's own script, bundled ahead of the compiled converter in zux.js. It reads a file,
// hands its bytes to the converter and the flattener built from the command line's sources,
// and shows what comes back: it moves bytes and pixels, and decides nothing about them.

const WASM_FILE = "zux.wasm";
const MAX_INPUT_BYTES = 8 * 1024 * 1024;
const WIDTH = 640;
const HEIGHT = 350;
const MAX_SCALE = 4;
const PAGE_MARGIN = 16;
const PANEL_GAP = 16;
const WASM_MAGIC = [0x00, 0x61, 0x73, 0x6d];

// Outputs of the compiled side, by the numbers glue.cpp gives them.
const OUT_RIP = 0;
const OUT_CONSOLE = 1;
const OUT_RIP_NAME = 2;
const OUT_PREVIEW_SUMMARY = 3;
const OUT_FLAT_ANSI = 4;
const OUT_FLAT_RIP = 5;
const OUT_FLAT_MESSAGES = 6;
const OUT_FLAT_NAME = 7;
const OUT_FLAT_CONSOLE = 8;

// The panels by the numbers glue.cpp gives them, with their canvases.
const PANELS = [
  { number: 0, canvas: "artPanel" },
  { number: 1, canvas: "ripPanel" },
  { number: 2, canvas: "flatPanel" },
];

// The download buttons: which output each offers, under which name.
const DOWNLOADS = [
  { button: "downloadRip", data: OUT_RIP, name: OUT_RIP_NAME, label: "(zux alone)" },
  { button: "downloadFlatRip", data: OUT_FLAT_RIP, name: OUT_RIP_NAME, label: "(flattened)" },
  { button: "downloadFlat", data: OUT_FLAT_ANSI, name: OUT_FLAT_NAME, label: "" },
];

// Files that are plainly something else; the converter would read them as text.
const NOT_ART = [
  { what: "a PNG image", magic: [0x89, 0x50, 0x4e, 0x47] },
  { what: "a GIF image", magic: [0x47, 0x49, 0x46, 0x38] },
  { what: "a JPEG image", magic: [0xff, 0xd8, 0xff] },
  { what: "a ZIP archive", magic: [0x50, 0x4b, 0x03, 0x04] },
  { what: "a gzip file", magic: [0x1f, 0x8b] },
  { what: "a PDF document", magic: [0x25, 0x50, 0x44, 0x46] },
  { what: "a WebAssembly module", magic: WASM_MAGIC },
];

const ui = {};
const offered = new Map();
let current = null;
let runtimeReady = false;
let wasmFromUser = null;

function $(id) {
  return document.getElementById(id);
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

// A reason not to convert, or "" when the file should go to the converter.
function refusal(name, size, head) {
  if (size === 0) return name + " is empty: there is nothing to convert.";
  if (size > MAX_INPUT_BYTES) {
    return name + " is " + sizeText(size) + "; the page takes files of up to " +
      sizeText(MAX_INPUT_BYTES) + ". The command-line zux converts it.";
  }
  const other = NOT_ART.find((kind) => startsWith(head, kind.magic));
  return other ? name + " is " + other.what + ", not ANSI art." : "";
}

function output(which) {
  const at = Module._zw_output_data(which);
  return HEAPU8.slice(at, at + Module._zw_output_size(which));
}

// Text as a terminal that reads UTF-8 shows the programs' output: file names come in UTF-8,
// and bytes of the art that are not UTF-8 show as replacement characters.
function outputText(which) {
  return new TextDecoder().decode(output(which));
}

function drawPanel(canvas, rgbaAt) {
  const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgbaAt, WIDTH * HEIGHT * 4),
    WIDTH, HEIGHT);
  canvas.getContext("2d").putImageData(image, 0, 0);
}

function clearResults() {
  for (const canvas of document.querySelectorAll("canvas")) {
    canvas.getContext("2d").clearRect(0, 0, WIDTH, HEIGHT);
  }
  for (const id of ["console", "summary", "flatMessages", "share", "rows"]) ui[id].textContent = "";
  offered.clear();
  for (const d of DOWNLOADS) ui[d.button].disabled = true;
}

function offer(download) {
  const name = outputText(download.name);
  offered.set(download.button, { bytes: output(download.data), name });
  ui[download.button].disabled = false;
  ui[download.button].textContent = "Download " + name + " " + download.label;
}

// Copies the bytes into the module's memory, converts, flattens and draws; returns zux's
// exit status for the file.
function convert(bytes, name, start) {
  const nameBytes = new TextEncoder().encode(name + "\0");
  const at = Module._malloc(bytes.length + nameBytes.length);
  HEAPU8.set(bytes, at);
  HEAPU8.set(nameBytes, at + bytes.length);
  try {
    return Module._zw_convert(at, bytes.length, at + bytes.length, start);
  } finally {
    Module._free(at);
  }
}

function percent(part, whole) {
  return (100 * part / whole).toFixed(2) + "%";
}

// What went wrong, or "" when all went through.
function trouble(name, status) {
  if (Module._zw_flat_status() !== 0) return outputText(OUT_FLAT_MESSAGES).trim();
  if (Module._zw_flat_rip_status() !== 0) {
    return "zux could not convert the flattened art: " + outputText(OUT_FLAT_CONSOLE).trim();
  }
  if (status === 0) return "";
  const firstError = ui.console.textContent.split("\n").find((line) => line.startsWith("ERROR"));
  return name + " could not be converted by zux alone (exit status " + status + "): " +
    (firstError || "see its console text") + " Its panel shows what was written before.";
}

function showConversion(name, status, started) {
  for (const panel of PANELS) drawPanel(ui[panel.canvas], Module._zw_panel_rgba(panel.number));
  const millis = performance.now() - started;
  ui.console.textContent = outputText(OUT_CONSOLE);
  ui.summary.textContent = "rip2png: " + outputText(OUT_PREVIEW_SUMMARY);
  ui.flatMessages.textContent = outputText(OUT_FLAT_MESSAGES) || "(none)";
  ui.rows.textContent = "the art has " + Module._zw_art_rows() + " rows";
  const flattened = Module._zw_flat_status() === 0 && Module._zw_flat_rip_status() === 0;
  if (flattened) {
    const equal = Module._zw_equal_pixels();
    ui.share.textContent = percent(equal, WIDTH * HEIGHT) + " of the pixels (" + equal + " of " +
      WIDTH * HEIGHT + ")";
    for (const d of DOWNLOADS.slice(1)) offer(d);
  }
  if (status === 0) offer(DOWNLOADS[0]);
  const problem = trouble(name, status);
  const done = name + ": converted, flattened and drawn in " + millis.toFixed(0) + " ms.";
  showMessage(problem || done, problem ? "error" : "done");
}

async function openFile(file) {
  ui.fileInput.value = "";
  current = null;
  clearResults();
  if (!runtimeReady) {
    showMessage("The converter is not loaded yet.", "error");
    return;
  }
  const head = new Uint8Array(await file.slice(0, 8).arrayBuffer());
  const reason = refusal(file.name, file.size, head);
  if (reason) {
    showMessage(reason, "error");
    return;
  }
  current = { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) };
  show(current);
}

function show(art) {
  clearResults();
  const started = performance.now();
  const status = convert(art.bytes, art.name, Number.parseInt(ui.start.value, 10) || 0);
  showConversion(art.name, status, started);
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

function handleFile(file) {
  enqueue(() => openFile(file));
}

function download(bytes, name) {
  const url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
  const link = document.createElement("a");
  link.href = url;
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(url), 0);
}

// Panels grow by whole pixels, as far as two of them side by side fit the window's width.
function fitPanels() {
  const fit = Math.floor((window.innerWidth - 2 * PAGE_MARGIN - PANEL_GAP) / (2 * WIDTH));
  const scale = Math.max(1, Math.min(MAX_SCALE, fit));
  document.documentElement.style.setProperty("--scale", String(scale));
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

function takeFile(file) {
  if (wasmFromUser) takeWasm(file);
  else handleFile(file);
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
  ui.fileInput.disabled = false;
  showMessage("Open an ANSI file, or drop one on the page.", "info");
};

function setUp() {
  for (const id of ["message", "console", "summary", "flatMessages", "share", "rows", "start",
    "fileInput", "wasmPicker", "wasmInput", ...PANELS.map((p) => p.canvas),
    ...DOWNLOADS.map((d) => d.button)]) {
    ui[id] = $(id);
  }
  ui.fileInput.addEventListener("change", () => {
    if (ui.fileInput.files.length) takeFile(ui.fileInput.files[0]);
  });
  ui.wasmInput.addEventListener("change", () => {
    if (ui.wasmInput.files.length) takeWasm(ui.wasmInput.files[0]);
  });
  document.addEventListener("dragover", (event) => event.preventDefault());
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    if (event.dataTransfer.files.length) takeFile(event.dataTransfer.files[0]);
  });
  for (const d of DOWNLOADS) {
    ui[d.button].addEventListener("click", () => {
      const file = offered.get(d.button);
      if (file) download(file.bytes, file.name);
    });
  }
  ui.start.addEventListener("change", () => {
    if (current) enqueue(() => show(current));
  });
  window.addEventListener("resize", fitPanels);
  fitPanels();
}

setUp();
