// Fetches the program's module once the form is painted, so that the first
// paint, the start-up lines among it, waits for no module on a slow line;
// its modules all at once, each by the hash the page names for it, and
// field.wasm beside them.
"use strict";
requestAnimationFrame(() => setTimeout(() => {
  const integrity = JSON.parse(document.getElementById("ModuleHashes").textContent);
  const element = (name, properties) => document.head.appendChild(Object.assign(document.createElement(name), properties));
  for (const [module, hash] of Object.entries(integrity)) {
    if (module !== "./app.js") element("link", { rel: "modulepreload", href: module, integrity: hash });
  }
  element("link", { rel: "preload", href: "field.wasm", as: "fetch", type: "application/wasm", crossOrigin: "anonymous" });
  element("script", { type: "module", src: "app.js", integrity: integrity["./app.js"] });
}));
