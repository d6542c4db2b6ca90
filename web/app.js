// The window's handlers on the page. The rules live in field.wasm, built
// from the same C++ sources as the desktop program; this module wires the
// form's controls to them, runs the dialogue of "Gleiche Elemente", and says
// what each command did. What runs before it, or without it, is in fit.js
// and failure.js.
import { Announcer } from "./announcer.js";
import { firstCharacter } from "./character.js";
import { fetchField } from "./fetch_field.js";
import { pressAccessKeys } from "./keys.js";
import { ListBox } from "./list.js";
import { keepForOffline } from "./offline.js";

const control = (id) => document.getElementById(id);
const [panel, button3, box] = [control("Panel1"), control("Button3"), control("Edit1")];
// The form's words, as its form file gives them: "%1" and on stand for
// what is filled in.
const words = { ...document.body.dataset, ...control("ListBox1").dataset, ...button3.dataset };
const say = (sentence, ...filledIn) => sentence.replace(/%(\d)/g, (_, n) => filledIn[n - 1]);

let field;
try {
  field = await fetchField();
} catch (error) {
  document.dispatchEvent(new CustomEvent("programfailure",
    { detail: { sentence: error.message, fatal: true } }));
  throw error;
}

// A line that shows nothing is heard by a name, not as nothing: a space by
// its own, any other by its code points.
function spoken(line) {
  if (line === " ") return words.spaceWord;
  if (!field.showsNothing(line)) return line;
  const codePoints = Array.from(line, (c) => `U+${c.codePointAt(0).toString(16).toUpperCase().padStart(4, "0")}`);
  return say(words.blankWord, codePoints.join(" "));
}
const list = new ListBox(control("ListBox1"), field.high + 1, spoken);
const announcer = new Announcer(control("Announcement"));

// Lists a fill: the cells from the first it shows.
function listFill(firstShown) {
  list.fill(Array.from({ length: field.high + 1 - firstShown }, (_, i) => field.cell(firstShown + i)), firstShown);
}

function announceFill(rule) {
  const lines = list.texts();
  announcer.say(say(words.fillSentence, rule, lines.length, spoken(lines[0]), spoken(lines[lines.length - 1])));
}

const captionNews = () => ` ${say(words.captionNewsSentence, button3.textContent)}`;

let askForChar = true;

// The four commands that fill by a rule; a screen reader hears the rule
// named by its button's caption.
const fills = {
  Button1: () => field.fillRandom(),
  Button2: () => field.fillAscending(),
  Button4: () => field.fillDescending(),
  BitBtn2: () => field.fillConstant(words.startLetter),
};

const handlers = {
  ...Object.fromEntries(Object.entries(fills).map(([id, fill]) =>
    [id, () => { listFill(fill()); announceFill(control(id).textContent); }])),
  Button3() {
    if (askForChar) {
      box.hidden = false;
      button3.textContent = words.fillCaption;
      askForChar = false;
      announcer.say(words.boxOpenedSentence + captionNews());
      return;
    }
    const firstShown = field.fillSame(firstCharacter(field, box.value));
    if (firstShown < 0) {
      box.focus();
      announcer.say(words.nothingTypedSentence);
      return;
    }
    const rule = button3.textContent;
    listFill(firstShown);
    box.hidden = true;
    button3.textContent = words.againCaption;
    askForChar = true;
    announcer.say(say(words.sameFillSentence, rule, list.lines().length, spoken(list.texts()[0])) + captionNews());
  },
  // An installed app's window closes; a browser tab may not close itself, so
  // the page says that the program has ended, where the focus goes, so that
  // a screen reader says it. The hidden form takes no clicks, focus or keys.
  BitBtn1() {
    if (matchMedia("(display-mode: standalone)").matches) window.close();
    panel.hidden = true;
    control("Ended").hidden = false;
    document.title = `${document.title} – beendet`;
    control("Ended").querySelector("h1").focus();
  },
};

for (const [id, handler] of Object.entries(handlers)) control(id).addEventListener("click", handler);
pressAccessKeys({ form: panel, box, buttons: Array.from(panel.querySelectorAll("button[aria-keyshortcuts]")) });

// FormCreate: seed, arm the dialogue, fill with the start letter; the page's
// lines show that fill before this runs.
const seed = crypto.getRandomValues(new Uint32Array(2));
field.seed(seed[0], seed[1]);
listFill(field.fillConstant(words.startLetter));
document.documentElement.dataset.ready = "";
document.dispatchEvent(new Event("programready"));

keepForOffline();
