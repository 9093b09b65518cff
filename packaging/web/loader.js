// Starts the program in the page: compiles its WebAssembly while the script that runs it loads,
// then gives it the page's canvas for its screen. Where the browser cannot run it, or it stops,
// the canvas gives way to a short notice, with a way to start again.
"use strict";

// The single-file page carries the WebAssembly in itself, in base64, as VOLUNDE_WASM; the folder
// serves it beside the page. A server that does not give .wasm its type stops the browser from
// compiling it as it downloads, not from compiling it.
const volundeWasm = (function () {
  if (typeof WebAssembly !== "object")
    return Promise.reject(new Error("WebAssembly"));
  const source = typeof VOLUNDE_WASM === "string" ?
    "data:application/wasm;base64," + VOLUNDE_WASM : "volunde.wasm";
  return fetch(source).then((response) => {
    if (!response.ok)
      throw new Error(response.statusText);
    return WebAssembly.compileStreaming(response.clone())
      .catch(() => response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes)));
  });
})();

function volundeNotice(text) {
  document.getElementById("screen").hidden = true;
  document.getElementById("message").textContent = text;
  const again = document.getElementById("again");
  again.hidden = false;
  again.onclick = () => location.reload();
  document.getElementById("notice").hidden = false;
}

// Centres the canvas in the page, on whole pixels so that the browser shows each of the window's
// pixels as it is. On a screen narrower or lower than the window, a phone's, it lays the page out
// wide enough for the window to fit whole, which the browser then shows zoomed out, drawn at the
// screen's density all the same; browsers on a computer lay a page out as wide as their window.
function volundePlace() {
  const canvas = document.getElementById("screen");
  const margin = 16, bars = 0.85; // what of the screen's height the browser's own bars leave
  let width = screen.width, height = screen.height;
  if ((innerWidth > innerHeight) !== (width > height))
    [width, height] = [height, width]; // a turned screen that tells its upright size
  const layout = Math.max(width, canvas.offsetWidth + margin,
                          (canvas.offsetHeight + margin) * width / (height * bars));
  document.querySelector("meta[name=viewport]").content =
    "width=" + Math.ceil(layout) + ", initial-scale=" + width / Math.ceil(layout);
  canvas.style.left = Math.max(0, Math.floor((innerWidth - canvas.offsetWidth) / 2)) + "px";
  canvas.style.top = Math.max(0, Math.floor((innerHeight - canvas.offsetHeight) / 2)) + "px";
}

function volundeStart() {
  const canvas = document.getElementById("screen");
  if (!document.createElement("canvas").getContext("webgl")) {
    volundeNotice("Този браузър не може да покаже програмата: изключено е WebGL.");
    return;
  }
  const stopped = (why) => {
    console.error("volunde stopped:", why);
    volundeNotice("Програмата спря поради грешка. Начертаното не е запазено.");
  };
  createQtAppInstance({
    qtContainerElements: [canvas],
    qtFontDpi: 96,
    instantiateWasm(imports, done) {
      volundeWasm.then((module) => WebAssembly.instantiate(module, imports)
        .then((instance) => done(instance, module))).catch(stopped);
      return {};
    },
    onRuntimeInitialized() {
      document.getElementById("notice").hidden = true;
      canvas.focus();
    },
    onAbort: stopped,
    quit: stopped,
  }).catch(stopped);
  volundePlace();
  addEventListener("resize", volundePlace);
}

volundeWasm.catch(() => volundeNotice(
  "Този браузър не може да изпълни програмата: нужен е браузър с WebAssembly."));
