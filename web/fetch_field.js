// The letter field from the server: field.wasm, or where WebAssembly may
// not run, field.asm.js, each by the address and hash that the page's table
// names for it. Whatever keeps it from coming is said in the page's words,
// never the browser's.
import { loadField, loadFieldScript } from "./field.js";

const table = document.getElementById("FetchedFiles");
const files = JSON.parse(table.textContent);

// Read whole rather than streamed, so that a server that does not know the
// type of .wasm files serves it all the same.
const dropped = () => { throw new Error("Die Verbindung zum Server ist abgebrochen, vielleicht ist das Netz weg."); };
async function whole(response) {
  const bytes = await response.arrayBuffer().catch(dropped);
  // Firefox hands on what came before the connection dropped; a compressed
  // file is longer than its length as sent, never shorter.
  if (bytes.byteLength < Number(response.headers.get("Content-Length"))) dropped();
  return bytes;
}
// Fetched by the address and hash the page names, as load.js began it. A
// file whose hash is not that one fails as a dropped connection does:
// fetched again unchecked, it tells which it was.
async function fetchModule() {
  const checked = await table.begun;
  const response = checked ?? await fetch(files["./field.wasm"].address).catch(dropped);
  if (!response.ok) throw new Error(`Die Datei field.wasm fehlt auf dem Server (${response.status}).`);
  const bytes = await whole(response);
  if (!checked) {
    throw new Error("Die Datei field.wasm auf dem Server gehört nicht zu dieser Seite: Sie ist von einer anderen "
      + "Fassung, unvollständig oder verändert.");
  }
  return bytes;
}
// Where WebAssembly may not run, as under a school's policy that forbids
// it, in an engine that knows no 'wasm-unsafe-eval' (Chrome before 97,
// Safari before 16) or on an iPad in Lockdown Mode, the same field comes as
// JavaScript: the smallest module tells.
const mayRunWebAssembly = () => typeof WebAssembly === "object"
  && WebAssembly.instantiate(new Uint8Array([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0])).then(() => true, () => false);
// Preloaded by its hash where the browser can, so that the import takes the
// checked module.
async function importFieldScript() {
  const { address, integrity } = files["./field.asm.js"];
  const link = Object.assign(document.createElement("link"), { rel: "modulepreload", href: address, integrity });
  const missing = new Error("Die Datei field.asm.js fehlt auf dem Server, ist unvollständig oder gehört nicht zu "
    + "dieser Seite.");
  if (link.relList.supports("modulepreload")) {
    await new Promise((loaded, failed) => {
      Object.assign(link, { onload: loaded, onerror: () => failed(missing) });
      document.head.appendChild(link);
    });
  }
  return import(address).catch(() => { throw missing; });
}
export async function fetchField() {
  if (!await mayRunWebAssembly()) return loadFieldScript((await importFieldScript()).instantiate);
  const bytes = await fetchModule();
  return loadField(bytes).catch(() => {
    throw new Error("Die Datei field.wasm ist beschädigt oder kein WebAssembly-Modul.");
  });
}
