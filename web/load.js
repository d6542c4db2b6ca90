// Fetches the program's module once the form is painted, so that the first
// paint, the start-up lines among it, waits for no module on a slow line;
// its modules all at once, each by the address and hash the page names for
// it, and field.wasm beside them, whose fetch app.js takes over as the
// table's "begun" (Firefox's fetch() would take no preload of it).
// field.asm.js, the letter field as JavaScript, is for a browser that may
// run no WebAssembly, which app.js finds out.
"use strict";
requestAnimationFrame(() => setTimeout(() => {
  const table = document.getElementById("FetchedFiles");
  const files = JSON.parse(table.textContent);
  const element = (name, properties) => document.head.appendChild(Object.assign(document.createElement(name), properties));
  for (const [name, { address, integrity }] of Object.entries(files)) {
    if (name.endsWith(".js") && name !== "./app.js" && name !== "./field.asm.js") {
      element("link", { rel: "modulepreload", href: address, integrity });
    }
  }
  const field = files["./field.wasm"];
  table.begun = fetch(field.address, { integrity: field.integrity }).catch(() => null);
  element("script", { type: "module", src: files["./app.js"].address, integrity: files["./app.js"].integrity });
}));
