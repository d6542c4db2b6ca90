// The window's handlers on the page. The rules live in field.wasm, built
// from the same C++ sources as the desktop program; this script only lists
// what a fill wrote, runs the dialogue of "Gleiche Elemente" and the keys,
// and tells a screen reader what happened.
import { loadField } from "./field.js";

const controls = Object.fromEntries(
  ["Panel1", "ListBox1", "Button1", "Button2", "Button3", "Button4", "BitBtn1", "BitBtn2", "Edit1",
   "Announcement", "CellNames", "Ended", "Failure"].map((id) => [id, document.getElementById(id)]));

// What keeps the page from working is said on it, and to a screen reader
// as an alert; where the program cannot run at all, the form is hidden.
function sayFailure(sentence, { fatal }) {
  controls.Failure.textContent = sentence;
  controls.Failure.hidden = false;
  if (fatal) controls.Panel1.hidden = true;
}

// Read whole rather than streamed, so that a server that does not know the
// type of .wasm files serves it all the same.
async function loadModule() {
  if (typeof WebAssembly !== "object") throw new Error("Dieser Browser kann kein WebAssembly ausführen.");
  const response = await fetch("field.wasm");
  if (!response.ok) throw new Error(`Die Datei field.wasm fehlt auf dem Server (${response.status}).`);
  return loadField(await response.arrayBuffer()).catch(() => {
    throw new Error("Die Datei field.wasm ist beschädigt oder kein WebAssembly-Modul.");
  });
}
let field;
try {
  field = await loadModule();
} catch (error) {
  sayFailure(`Das Programm kann nicht starten. ${error.message} Bitte die Seite neu laden; hilft das nicht, `
    + "bitte der Lehrkraft Bescheid geben.", { fatal: true });
  throw error;
}

// "Zelle 0" to "Zelle 100": what each line tells of its cell.
controls.CellNames.append(...Array.from({ length: field.high + 1 }, (_, i) => {
  const name = document.createElement("span");
  name.id = `Zelle${i}`;
  name.textContent = `Zelle ${i}`;
  return name;
}));

// The list: one line for each cell from the first shown, read from its top.
// Its lines are kept from fill to fill and only given their new text, and
// their cells' names when the first cell shown changes.
const list = {
  current: 0,
  selected: null,
  firstShown: null,
  lines() { return controls.ListBox1.children; },
  fill(firstShown) {
    const box = controls.ListBox1;
    // Read before the lines change, while the layout is still clean.
    const scrolled = box.scrollTop !== 0;
    const count = field.high + 1 - firstShown;
    while (box.children.length > count) box.lastChild.remove();
    while (box.children.length < count) {
      const line = document.createElement("li");
      line.setAttribute("role", "option");
      line.id = `Zeile${box.children.length}`;
      line.append("");
      box.append(line);
    }
    const lines = this.lines();
    for (let row = 0; row < count; ++row) {
      const text = field.cell(firstShown + row);
      const line = lines[row];
      // A space is heard by its name, not as nothing.
      if (text === " ") line.setAttribute("aria-label", spoken(text));
      else if (line.firstChild.data === " ") line.removeAttribute("aria-label");
      line.firstChild.data = text;
      if (firstShown !== this.firstShown) line.setAttribute("aria-describedby", `Zelle${firstShown + row}`);
    }
    this.firstShown = firstShown;
    if (scrolled) box.scrollTop = 0;
    this.selected?.removeAttribute("aria-selected");
    this.selected = null;
    this.moveTo(0, false);
  },
  moveTo(row, select) {
    const lines = this.lines();
    row = Math.max(0, Math.min(lines.length - 1, row));
    lines[this.current]?.classList.remove("current");
    if (select) {
      this.selected?.removeAttribute("aria-selected");
      this.selected = lines[row];
      this.selected.setAttribute("aria-selected", "true");
    }
    this.current = row;
    lines[row].classList.add("current");
    controls.ListBox1.setAttribute("aria-activedescendant", lines[row].id);
    if (select) lines[row].scrollIntoView({ block: "nearest" });
  },
};

// As many lines as the list shows, each as high as the style makes it.
const linesPerPage = () => Math.max(1, Math.floor(controls.ListBox1.clientHeight / list.lines()[0].offsetHeight));

// The next line after the current one, round to the top, that shows the
// character typed, as the window's list finds it; -1 where none does.
function lineTyped(character) {
  const lines = list.lines();
  const wanted = character.toLocaleLowerCase("de");
  for (let step = 1; step <= lines.length; ++step) {
    const row = (list.current + step) % lines.length;
    if (lines[row].textContent.toLocaleLowerCase("de") === wanted) return row;
  }
  return -1;
}

controls.ListBox1.addEventListener("keydown", (event) => {
  if (event.altKey || event.ctrlKey || event.metaKey) return;
  const moves = {
    ArrowDown: list.current + 1, ArrowUp: list.current - 1, Home: 0, End: list.lines().length - 1,
    PageDown: list.current + linesPerPage() - 1, PageUp: list.current - linesPerPage() + 1,
    " ": list.current,
  };
  const row = event.key in moves ? moves[event.key] : Array.from(event.key).length === 1 ? lineTyped(event.key) : -1;
  if (row < 0) return;
  event.preventDefault();
  list.moveTo(row, true);
});

controls.ListBox1.addEventListener("mousedown", (event) => {
  const line = event.target.closest("li");
  if (line) list.moveTo(Array.prototype.indexOf.call(list.lines(), line), true);
});

// A polite live region says each sentence, a repeated one too: the region is
// emptied first, and the sentence put in a moment later. After a fill, the
// moment is long enough for a screen reader to take in the changes of all
// the lines first: Firefox tells of two for each line, and Orca drops what
// comes while it is that far behind, a sentence among them.
let pendingSentence;
function announce(sentence, { afterTheLines = false } = {}) {
  clearTimeout(pendingSentence);
  controls.Announcement.textContent = "";
  pendingSentence = setTimeout(() => { controls.Announcement.textContent = sentence; }, afterTheLines ? 500 : 50);
}

const spoken = (line) => (line === " " ? "Leerzeichen" : line);

function announceFill(rule) {
  const lines = list.lines();
  announce(`${rule}: ${lines.length} Zeilen, von ${spoken(lines[0].textContent)} bis ${
    spoken(lines[lines.length - 1].textContent)}`, { afterTheLines: true });
}

const captionNews = () => ` Die Schaltfläche heißt jetzt ${controls.Button3.textContent}.`;

// The first character as the user sees it: the first grapheme cluster, in
// composed form, at most the code points that a cell holds. An engine
// without Intl.Segmenter (Firefox before 125, older Safari) takes the first
// code point and the combining marks after it. A lone surrogate is no
// character: it comes out as U+FFFD, as in the window.
const graphemes = "Segmenter" in Intl ? new Intl.Segmenter("de", { granularity: "grapheme" }) : null;
function firstCluster(text) {
  if (!graphemes) return /^[\s\S]\p{M}*/u.exec(text)?.[0] ?? "";
  const [first] = graphemes.segment(text);
  return first?.segment ?? "";
}
function firstCharacter(text) {
  const head = Array.from(text.slice(0, 2 * (field.capacity + 1))).join("");
  return Array.from(firstCluster(head).normalize("NFC"), (c) => c.codePointAt(0))
    .map((code) => (code >= 0xd800 && code <= 0xdfff ? 0xfffd : code));
}

let askForChar = true;

// The four commands that fill by a rule, and the words a screen reader
// hears for each.
const fills = {
  Button1: ["Zufallszeichen", () => field.fillRandom()],
  Button2: ["Aufsteigend", () => field.fillAscending()],
  Button4: ["Absteigend", () => field.fillDescending()],
  BitBtn2: ["Wiederholen", () => field.fillConstant("A")],
};

const handlers = {
  ...Object.fromEntries(Object.entries(fills).map(([id, [rule, fill]]) =>
    [id, () => { list.fill(fill()); announceFill(rule); }])),
  Button3() {
    if (askForChar) {
      controls.Edit1.hidden = false;
      controls.Button3.textContent = "Füllen";
      askForChar = false;
      announce(`Eingabefeld für das Zeichen geöffnet.${captionNews()}`);
      return;
    }
    const firstShown = field.fillSame(firstCharacter(controls.Edit1.value));
    if (firstShown < 0) {
      controls.Edit1.focus();
      announce("Bitte zuerst ein Zeichen eingeben. Der Fokus steht im Eingabefeld.");
      return;
    }
    list.fill(firstShown);
    controls.Edit1.hidden = true;
    controls.Button3.textContent = "Gleiche Zeichen";
    askForChar = true;
    announce(`Füllen: ${list.lines().length} Zeilen mit ${spoken(list.lines()[0].textContent)}.${captionNews()}`,
      { afterTheLines: true });
  },
  // An installed app's window closes; a browser tab may not close itself, so
  // the page says that the program has ended, where the focus goes, so that
  // a screen reader says it. The hidden form takes no clicks, focus or keys.
  BitBtn1() {
    if (matchMedia("(display-mode: standalone)").matches) window.close();
    controls.Panel1.hidden = true;
    controls.Ended.hidden = false;
    document.title = `${document.title} – beendet`;
    controls.Ended.querySelector("h1").focus();
  },
};

for (const [id, handler] of Object.entries(handlers))
  controls[id].addEventListener("click", handler);

// Alt+W and Alt+C press their buttons wherever the focus is, and the letter
// alone does while a button has the focus. The letter is the one the key
// types; where Alt changes that into another character (Option on a Mac),
// the key's place on the keyboard tells it, but in the entry box, where
// that character is typed. Ctrl, Meta and AltGr with a letter press
// nothing.
const accessKeys = { w: controls.BitBtn2, c: controls.BitBtn1 };
const letterOfKey = { KeyW: "w", KeyC: "c" };
document.addEventListener("keydown", (event) => {
  const typed = /^[a-z]$/i.test(event.key);
  if (!typed && event.target === controls.Edit1) return;
  const button = accessKeys[typed ? event.key.toLowerCase() : letterOfKey[event.code]];
  if (!button || controls.Panel1.hidden) return;
  if (event.ctrlKey || event.metaKey || event.getModifierState("AltGraph")) return;
  if (!event.altKey && !(document.activeElement instanceof HTMLButtonElement)) return;
  event.preventDefault();
  button.click();
});

// The whole form fits a screen narrower than itself, scaled down. On a
// touch screen it fills the screen, scaled up as well, as a window scales
// from 96 dpi: a finger needs larger buttons than a mouse.
const touch = matchMedia("(pointer: coarse)");
function fitToScreen() {
  const { clientWidth, clientHeight } = document.documentElement;
  const fit = touch.matches ? Math.min(clientWidth / 601, clientHeight / 457) : Math.min(1, clientWidth / 601);
  document.documentElement.style.setProperty("--fit", String(fit));
}
addEventListener("resize", fitToScreen);
touch.addEventListener("change", fitToScreen);
fitToScreen();

// FormCreate: seed, arm the dialogue, fill with "A".
const seed = crypto.getRandomValues(new Uint32Array(2));
field.seed(seed[0], seed[1]);
list.fill(field.fillConstant("A"));
document.documentElement.dataset.ready = "";

// Offline use: the files are kept by a service worker, which is asked at
// each start whether the server has a new version. Offline, it has none.
// Browsers run service workers only for pages served securely.
if (!window.isSecureContext) {
  sayFailure("Diese Seite kommt ohne HTTPS: Sie funktioniert nur mit Verbindung zum Server und lässt sich "
    + "nicht installieren.", { fatal: false });
} else if ("serviceWorker" in navigator) {
  navigator.serviceWorker.register("sw.js")
    .then((registration) => registration.update().catch(() => {}))
    .catch((error) => console.warn("Offline-Nutzung nicht verfügbar:", error));
}
