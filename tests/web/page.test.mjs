// The page in one engine (WEB_ENGINE: chromium, firefox or webkit), served
// from WEB_SITE as a school's server would serve it.
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, utimesSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createRequire } from "node:module";
import { pathToFileURL } from "node:url";
import { after, before, beforeEach, describe, test } from "node:test";
import { darkPaletteAvailable, launch, scriptsBeforeThePage, touchScreenAvailable } from "./drivers.mjs";
import { startServer } from "./server.mjs";

const engine = process.env.WEB_ENGINE;
const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

let server;
let browser;

async function waitFor(driver, condition, what, ...args) {
  const deadline = Date.now() + 10000;
  for (;;) {
    // A page that is being loaded anew cannot answer yet.
    const value = await driver.evaluate(condition, ...args).catch(() => undefined);
    if (value) return value;
    if (Date.now() > deadline) assert.fail(`waited in vain for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}

// A fresh start of the program, with every sentence for a screen reader
// recorded as it is put into the live region.
async function start(driver = browser, url = server.url) {
  await driver.open(url);
  await waitFor(driver, () => document.documentElement.hasAttribute("data-ready"), "the first fill");
  await driver.evaluate(() => {
    window.heard = [];
    const region = document.getElementById("Announcement");
    new MutationObserver(() => { if (region.textContent) window.heard.push(region.textContent); })
      .observe(region, { childList: true, characterData: true, subtree: true });
  });
}

const view = () => browser.evaluate(() => {
  const id = (name) => document.getElementById(name);
  return {
    lines: Array.from(id("ListBox1").children, (line) => line.textContent),
    caption: id("Button3").textContent,
    boxShown: !id("Edit1").hidden && id("Edit1").getBoundingClientRect().width > 0,
    box: id("Edit1").value,
    focus: document.activeElement?.id ?? "",
    ended: !id("Ended").hidden && id("Panel1").hidden,
  };
});

const letters = (lines) => lines.every((line) => /^[A-Z]$/.test(line));
const codes = (lines) => lines.map((line) => line.codePointAt(0));
const repeated = (count, line) => Array(count).fill(line);

before(async () => {
  server = await startServer(process.env.WEB_SITE);
  browser = await launch(engine);
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

beforeEach(() => start());

describe("start-up", () => {
  test("opens as the window does", async () => {
    const shown = await view();
    assert.deepEqual(shown.lines, repeated(101, "A"));
    assert.equal(shown.caption, "Gleiche Elemente");
    assert.equal(shown.boxShown, false);
    assert.equal(shown.box, "A");
    const texts = await browser.evaluate(() => ({
      title: document.title,
      lang: document.documentElement.lang,
      heading: document.getElementById("Label1").textContent,
      group: document.querySelector("#GroupBox1 legend").textContent,
      buttons: Array.from(document.querySelectorAll("#GroupBox1 button"), (button) => button.textContent),
    }));
    assert.deepEqual(texts, {
      title: "Feld mit Buchstaben füllen",
      lang: "de",
      heading: "Füllen eines Feldes der Mächtigkeit n mit Buchstaben",
      group: "Programmsteuerung",
      buttons: ["Zufallszeichen", "Schließen", "Wiederholen", "Aufsteigend", "Gleiche Elemente", "Absteigend"],
    });
  });

  // Positions are relative to the panel's outer edge, as the form gives them.
  test("every control has the form's place and size", async () => {
    await browser.click("Button3");
    const places = await browser.evaluate(() => {
      const panel = document.getElementById("Panel1").getBoundingClientRect();
      const group = document.getElementById("GroupBox1").getBoundingClientRect();
      const place = (id, origin) => {
        const box = document.getElementById(id).getBoundingClientRect();
        return [box.left - origin.left, box.top - origin.top, box.width, box.height].map(Math.round);
      };
      return {
        Panel1: place("Panel1", panel),
        ListBox1: place("ListBox1", panel),
        GroupBox1: place("GroupBox1", panel),
        Edit1: place("Edit1", panel),
        Label1: place("Label1", panel),
        ...Object.fromEntries(["Button1", "BitBtn1", "BitBtn2", "Button2", "Button3", "Button4"]
          .map((id) => [id, place(id, group)])),
        lineHeight: document.querySelector("#ListBox1 li").getBoundingClientRect().height,
      };
    });
    const { Label1: [labelLeft, labelTop, labelWidth, labelHeight], ...rest } = places;
    assert.deepEqual(rest, {
      Panel1: [0, 0, 601, 457],
      ListBox1: [16, 80, 121, 265],
      GroupBox1: [368, 80, 185, 249],
      Edit1: [280, 224, 49, 21],
      Button1: [24, 24, 137, 25],
      BitBtn1: [24, 216, 137, 25],
      BitBtn2: [24, 184, 137, 25],
      Button2: [24, 56, 137, 25],
      Button3: [24, 144, 137, 25],
      Button4: [24, 88, 137, 25],
      lineHeight: 13,
    });
    assert.deepEqual([labelLeft, labelTop, labelHeight], [88, 32, 22]);
    // Sized to its text, in a stand-in of the form's font's metrics.
    assert.ok(Math.abs(labelWidth - 433) <= 8, `the heading is ${labelWidth} pixels wide`);
  });

  // A phone's width; WebKit's MiniBrowser keeps a window at least 447 wide.
  test("on an iPad held sideways the form fills the screen, with buttons for a finger", {
    skip: !touchScreenAvailable(engine) && "only Chromium's driver makes a touch screen",
  }, async () => {
    const tablet = await launch(engine, { touch: true });
    try {
      await start(tablet);
      const shown = await tablet.evaluate(() => {
        const rect = (id) => document.getElementById(id).getBoundingClientRect();
        return { coarse: matchMedia("(pointer: coarse)").matches, button: rect("Button1").height,
          panel: rect("Panel1"), screen: [innerWidth, innerHeight],
          touchAction: getComputedStyle(document.getElementById("Button1")).touchAction };
      });
      assert.equal(shown.coarse, true);
      assert.ok(shown.button > 42 && shown.button < 48, `buttons ${shown.button} pixels tall`);
      assert.ok(shown.panel.bottom <= shown.screen[1] + 1 && shown.panel.right <= shown.screen[0] + 1,
        `the form reaches ${shown.panel.right}, ${shown.panel.bottom} on ${shown.screen}`);
      assert.equal(shown.touchAction, "manipulation");
    } finally {
      await tablet.close();
    }
  });

  test("an iPad's home screen gets an opaque icon of 180 pixels and the program's short name", async () => {
    const icon = await browser.evaluate(async () => {
      const link = document.querySelector('link[rel="apple-touch-icon"]');
      const image = new Image();
      image.src = link.href;
      await image.decode();
      const canvas = document.createElement("canvas");
      [canvas.width, canvas.height] = [image.naturalWidth, image.naturalHeight];
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      const { data } = context.getImageData(0, 0, canvas.width, canvas.height);
      return { size: [image.naturalWidth, image.naturalHeight], opaque: data.every((value, i) => i % 4 !== 3 || value === 255),
        title: document.querySelector('meta[name="apple-mobile-web-app-title"]')?.content };
    });
    assert.deepEqual(icon, { size: [180, 180], opaque: true, title: "Buchstabenfeld" });
  });

  test("a screen narrower than the form scales it down, with nothing to scroll sideways", async () => {
    await browser.resize(390, 700);
    try {
      // The form's right edge is looked for where it is drawn: WebKit gives
      // a zoomed element's rectangle unzoomed.
      const fit = await waitFor(browser, () => {
        const page = document.documentElement;
        const edge = document.elementFromPoint(page.clientWidth - 2, 20);
        return page.clientWidth < 601 && page.scrollWidth <= page.clientWidth && edge?.id === "Panel1"
          && { width: page.clientWidth, scrolls: page.scrollWidth };
      }, "the form scaled to the narrow window");
      assert.ok(fit.scrolls <= fit.width, `the page is ${fit.scrolls} pixels wide in ${fit.width}`);
    } finally {
      await browser.resize(800, 600);
    }
  });
});

describe("commands", () => {
  const rules = [
    { button: "Button1", count: 101, holds: (lines) => letters(lines) },
    {
      button: "Button2", count: 100,
      holds: (lines) => letters(lines) && codes(lines).every((c, i, all) => i === 0 || (c >= all[i - 1] && c - all[i - 1] <= 24)),
    },
    {
      button: "Button4", count: 100,
      holds: (lines) => letters(lines) && codes(lines).every((c, i, all) => i === 0 || (c <= all[i - 1] && all[i - 1] - c <= 24)),
    },
    { button: "BitBtn2", count: 101, holds: (lines) => lines.every((line) => line === "A") },
  ];
  for (const { button, count, holds } of rules) {
    test(`${button} lists ${count} lines by its rule, again and again`, async () => {
      for (let round = 0; round < 5; ++round) {
        await browser.click(button);
        const { lines, caption, boxShown } = await view();
        assert.equal(lines.length, count);
        assert.ok(holds(lines), lines.join(""));
        assert.deepEqual([caption, boxShown], ["Gleiche Elemente", false]);
      }
    });
  }

  // The page seeded as the field here is, so that each fill's lines can be
  // told from its cells: a walk listed from cell 0 would show its start
  // letter and lose its last.
  test("each fill lists its own cells, from the first it shows", {
    skip: !scriptsBeforeThePage(engine) && "WebKit's driver runs no script before the page's own",
  }, async () => {
    const seed = [0x12345678, 0x9abcdef0];
    const { loadField } = await import(pathToFileURL(join(process.env.WEB_SITE, "field.js")));
    const field = await loadField(readFileSync(join(process.env.WEB_SITE, "field.wasm")));
    field.seed(...seed);
    field.fillConstant("A");
    const seeded = await launch(engine, {
      before: `crypto.getRandomValues = (array) => { array.set(${JSON.stringify(seed)}); return array; };`,
    });
    try {
      await start(seeded);
      const fills = [["Button1", () => field.fillRandom()], ["Button2", () => field.fillAscending()],
        ["Button4", () => field.fillDescending()], ["BitBtn2", () => field.fillConstant("A")]];
      for (const [button, fill] of [...fills, ...fills]) {
        await seeded.click(button);
        const firstShown = fill();
        const cells = Array.from({ length: field.high + 1 - firstShown }, (_, i) => field.cell(firstShown + i));
        const lines = await seeded.evaluate(() => Array.from(document.getElementById("ListBox1").children,
          (line) => line.textContent));
        assert.deepEqual(lines, cells, button);
      }
    } finally {
      await seeded.close();
    }
  });

  test("random letters differ from one click to the next", async () => {
    await browser.click("Button1");
    const first = (await view()).lines.join("");
    await browser.click("Button1");
    assert.notEqual((await view()).lines.join(""), first);
  });

  test("a refill shows the list from its first line", async () => {
    await browser.click("ListBox1");
    await browser.press("End");
    await waitFor(browser, () => document.getElementById("ListBox1").scrollTop > 0, "the list scrolled down");
    await browser.click("Button2");
    assert.equal(await browser.evaluate(() => document.getElementById("ListBox1").scrollTop), 0);
  });
});

describe("Gleiche Elemente", () => {
  test("opens the box, fills from it, and opens it again with what was typed", async () => {
    await browser.click("Button1");
    const before = (await view()).lines;
    await browser.click("Button3");
    let shown = await view();
    assert.deepEqual(shown.lines, before);
    assert.deepEqual([shown.caption, shown.boxShown, shown.box], ["Füllen", true, "A"]);
    assert.notEqual(shown.focus, "Edit1");
    await browser.click("Button3");
    shown = await view();
    assert.deepEqual(shown.lines, repeated(101, "A"));
    assert.deepEqual([shown.caption, shown.boxShown], ["Gleiche Zeichen", false]);
    await browser.click("Button3");
    await browser.fill("Edit1", "xyz");
    await browser.click("Button3");
    await browser.click("Button3");
    shown = await view();
    assert.deepEqual([shown.caption, shown.boxShown, shown.box], ["Füllen", true, "xyz"]);
  });

  const texts = [
    ["a word", "Wort", "W"],
    ["a small letter", "klein", "k"],
    ["a digit", "7 Zwerge", "7"],
    ["a space", " leer", " "],
    ["an umlaut", "Übung", "Ü"],
    ["a letter and its combining mark, composed", "e\u0301tude", "é"],
    ["a flag", "🇩🇪 Flagge", "🇩🇪"],
    ["an emoji sequence", "👩‍👩‍👧 Familie", "👩‍👩‍👧"],
    ["marks beyond what a cell holds", `a${"\u0301".repeat(40)}`, `á${"\u0301".repeat(30)}`],
  ];
  for (const [what, typed, line] of texts) {
    test(`fills with the first character of ${what}`, async () => {
      await browser.click("Button3");
      await browser.fill("Edit1", typed);
      await browser.click("Button3");
      const shown = await view();
      assert.deepEqual(shown.lines, repeated(101, line));
      assert.deepEqual([shown.caption, shown.boxShown], ["Gleiche Zeichen", false]);
    });
  }

  // Put in as a paste would: no driver types half a character.
  test("a lone surrogate fills as U+FFFD, as in the window", async () => {
    await browser.click("Button3");
    await browser.evaluate(() => {
      const box = document.getElementById("Edit1");
      box.value = "\uD800x";
      box.dispatchEvent(new InputEvent("input", { inputType: "insertFromPaste" }));
    });
    await browser.click("Button3");
    assert.deepEqual((await view()).lines, repeated(101, "\uFFFD"));
  });

  test("the box takes what is typed as it is: an on-screen keyboard makes no capital and corrects nothing", async () => {
    const box = await browser.evaluate(() => {
      const edit = document.getElementById("Edit1");
      return [edit.getAttribute("autocapitalize"), edit.getAttribute("autocorrect"), edit.spellcheck];
    });
    assert.deepEqual(box, ["off", "off", false]);
  });

  test("an empty box keeps the list, stays open and takes the focus", async () => {
    await browser.click("Button4");
    const before = (await view()).lines;
    await browser.click("Button3");
    await browser.fill("Edit1", "");
    await browser.click("Button3");
    const shown = await view();
    assert.deepEqual(shown.lines, before);
    assert.deepEqual([shown.caption, shown.boxShown, shown.focus], ["Füllen", true, "Edit1"]);
    await browser.fill("Edit1", "q");
    await browser.click("Button3");
    assert.deepEqual((await view()).lines, repeated(101, "q"));
  });

  test("another command while the box is open leaves it open", async () => {
    await browser.click("Button3");
    await browser.fill("Edit1", "Z");
    await browser.click("Button1");
    let shown = await view();
    assert.ok(letters(shown.lines) && shown.lines.length === 101);
    assert.deepEqual([shown.caption, shown.boxShown], ["Füllen", true]);
    await browser.click("Button3");
    shown = await view();
    assert.deepEqual(shown.lines, repeated(101, "Z"));
    assert.deepEqual([shown.caption, shown.boxShown], ["Gleiche Zeichen", false]);
  });
});

describe("keys", () => {
  // After a random fill, so that a press of Wiederholen shows.
  async function randomFill() {
    await browser.click("Button1");
    return (await view()).lines;
  }

  for (const [where, focus] of [["the list", "ListBox1"], ["the box", "Edit1"], ["a button", "Button2"]]) {
    test(`Alt+W presses Wiederholen from ${where}`, async () => {
      await browser.click("Button3");
      await randomFill();
      await browser.click(focus);
      await browser.press("Alt+w");
      assert.deepEqual((await view()).lines, repeated(101, "A"));
      assert.equal((await view()).box, "A");
    });
  }

  // What Option+C sends on a Mac: the key of C, typing "ç". No driver has
  // that keyboard, so the key is sent as the page receives it.
  test("Option+C types its character in the box, and ends the program from a button", async () => {
    const optionC = (id) => browser.evaluate((target) => {
      const key = new KeyboardEvent("keydown", { key: "ç", code: "KeyC", altKey: true, bubbles: true, cancelable: true });
      document.getElementById(target).dispatchEvent(key);
      return key.defaultPrevented;
    }, id);
    await browser.click("Button3");
    await browser.click("Edit1");
    assert.equal(await optionC("Edit1"), false, "the character is left to the box");
    assert.equal((await view()).ended, false);
    await browser.click("Button2");
    assert.equal(await optionC("Button2"), true);
    assert.equal((await view()).ended, true);
  });

  test("W alone presses Wiederholen while a button has the focus, and types a W in the box", async () => {
    await randomFill();
    await browser.press("w");
    assert.deepEqual((await view()).lines, repeated(101, "A"), "with the focus on Zufallszeichen");
    await browser.click("Button3");
    const before = await randomFill();
    await browser.click("Edit1");
    await browser.press("End");
    await browser.press("w");
    const shown = await view();
    assert.deepEqual(shown.lines, before);
    assert.equal(shown.box, "Aw");
  });

  const nothing = [
    ["Enter on the list", "ListBox1", "Enter"],
    ["Enter in the box", "Edit1", "Enter"],
    ["Escape on a button", "Button2", "Escape"],
    ["Ctrl+Alt+W, the AltGr of Windows", "ListBox1", "Control+Alt+w"],
    ["Ctrl+Alt+C", "ListBox1", "Control+Alt+c"],
    ["Ctrl+W on a button", "Button2", "Control+w"],
    ["Meta+C on a button", "Button2", "Meta+c"],
  ];
  for (const [what, focus, keys] of nothing) {
    test(`${what} presses nothing`, async () => {
      await browser.click("Button3");
      await randomFill();
      await browser.click(focus);
      const { lines: before } = await view();
      await browser.press(keys);
      const shown = await view();
      assert.deepEqual(shown.lines, before);
      assert.deepEqual([shown.caption, shown.boxShown, shown.ended], ["Füllen", true, false]);
    });
  }

  test("Enter presses the focused button", async () => {
    await browser.evaluate(() => document.getElementById("Button4").focus());
    await browser.press("Enter");
    const { lines } = await view();
    assert.equal(lines.length, 100);
    assert.ok(codes(lines).every((c, i, all) => i === 0 || c <= all[i - 1]), lines.join(""));
  });

  test("Tab follows the form's order, and reaches the box only while it is shown", async () => {
    const order = async (steps) => {
      const ids = [];
      for (let i = 0; i < steps; ++i) {
        await browser.press("Tab");
        ids.push(await browser.evaluate(() => document.activeElement?.id ?? ""));
      }
      return ids;
    };
    const form = ["ListBox1", "Button1", "BitBtn1", "BitBtn2", "Button2", "Button3", "Button4"];
    assert.deepEqual(await order(7), form);
    await browser.click("Button3");
    await browser.click("Label1");
    assert.deepEqual(await order(8), [...form, "Edit1"]);
  });

  test("Alt+C ends the program, and then nothing else answers", async () => {
    await browser.click("ListBox1");
    await browser.press("Alt+c");
    assert.equal((await view()).ended, true);
    await browser.press("Alt+w");
    assert.equal((await view()).ended, true);
  });
});

test("Schließen ends the program, says so where the focus goes, and offers to start it again", async () => {
  await browser.click("BitBtn1");
  assert.equal((await view()).ended, true);
  assert.equal(await browser.evaluate(() => document.activeElement.textContent), "Das Programm ist beendet.");
  await browser.click("Restart");
  await waitFor(browser, () => document.documentElement.hasAttribute("data-ready")
    && document.getElementById("ListBox1").children.length === 101, "the program started again");
  assert.equal((await view()).ended, false);
});

describe("what a screen reader is told", () => {
  const sentences = [
    ["Button1", /^Zufallszeichen: 101 Zeilen, von [A-Z] bis [A-Z]$/],
    ["Button2", /^Aufsteigend: 100 Zeilen, von [A-Z] bis [A-Z]$/],
    ["Button4", /^Absteigend: 100 Zeilen, von [A-Z] bis [A-Z]$/],
    ["BitBtn2", /^Wiederholen: 101 Zeilen, von A bis A$/],
    ["Button3", /^Eingabefeld für das Zeichen geöffnet\. Die Schaltfläche heißt jetzt Füllen\.$/],
  ];
  for (const [button, sentence] of sentences) {
    test(`${button} is told, and told again when repeated`, async () => {
      const clicks = button === "Button3" ? 3 : 2;
      for (let click = 1; click <= clicks; ++click) {
        await browser.click(button);
        await waitFor(browser, (count) => window.heard.length >= count, `sentence ${click}`, click);
      }
      const heard = await browser.evaluate(() => window.heard);
      assert.equal(heard.filter((line) => sentence.test(line)).length, 2, heard.join(" | "));
    });
  }

  test("Füllen tells the lines and the new caption; an empty box tells where the focus is", async () => {
    const steps = [() => browser.fill("Edit1", " "), () => browser.click("Button3"), () => browser.click("Button3"),
      () => browser.fill("Edit1", ""), () => browser.click("Button3")];
    await browser.click("Button3");
    for (const [step, act] of steps.entries()) {
      await act();
      await waitFor(browser, (count) => window.heard.length >= count, `sentence ${step}`, [1, 2, 3, 3, 4][step]);
    }
    const heard = await browser.evaluate(() => window.heard);
    assert.deepEqual(heard.slice(1), [
      "Füllen: 101 Zeilen mit Leerzeichen. Die Schaltfläche heißt jetzt Gleiche Zeichen.",
      "Eingabefeld für das Zeichen geöffnet. Die Schaltfläche heißt jetzt Füllen.",
      "Bitte zuerst ein Zeichen eingeben. Der Fokus steht im Eingabefeld.",
    ]);
  });

  test("lines of a space are named Leerzeichen, and lose the name with their space", async () => {
    const names = () => browser.evaluate(() => Array.from(document.getElementById("ListBox1").children,
      (line) => line.getAttribute("aria-label")));
    await browser.click("Button3");
    await browser.fill("Edit1", " ");
    await browser.click("Button3");
    assert.deepEqual(await names(), repeated(101, "Leerzeichen"));
    await browser.click("BitBtn2");
    assert.deepEqual(await names(), repeated(101, null));
  });

  test("Space selects the current line, and a letter typed moves to the next line that holds it", async () => {
    const selected = () => browser.evaluate(() => {
      const lines = Array.from(document.getElementById("ListBox1").children);
      return [lines.findIndex((line) => line.classList.contains("current")),
        lines.findIndex((line) => line.getAttribute("aria-selected") === "true")];
    });
    // A fill leaves its first line current and none selected; the list
    // takes the focus as the Tab key gives it, without a click.
    const focusList = () => browser.evaluate(() => document.getElementById("ListBox1").focus());
    await browser.click("Button2");
    await focusList();
    assert.deepEqual(await selected(), [0, -1]);
    await browser.press(" ");
    assert.deepEqual(await selected(), [0, 0]);
    assert.equal(await browser.evaluate(() => document.getElementById("ListBox1").scrollTop), 0);
    await browser.click("BitBtn2");
    await focusList();
    await browser.press("a");
    assert.deepEqual(await selected(), [1, 1]);
    await browser.press("b");
    assert.deepEqual(await selected(), [1, 1], "no line holds a B");
  });

  test("the list, its lines and the box are named", async () => {
    await browser.click("Button2");
    const named = await browser.evaluate(() => {
      const list = document.getElementById("ListBox1");
      const description = (line) => document.getElementById(line.getAttribute("aria-describedby")).textContent;
      return {
        role: list.getAttribute("role"),
        name: list.getAttribute("aria-label"),
        lines: Array.from(list.children, (line) => [line.getAttribute("role"), description(line)]),
        box: document.getElementById("Edit1").getAttribute("aria-label"),
        live: document.getElementById("Announcement").getAttribute("role"),
      };
    });
    assert.deepEqual(named, {
      role: "listbox",
      name: "Feldelemente",
      lines: Array.from({ length: 100 }, (_, i) => ["option", `Zelle ${i + 1}`]),
      box: "Zeichen für gleiche Elemente",
      live: "status",
    });
  });

  test("axe-core finds nothing, with the box closed and open", async () => {
    for (const open of [false, true]) {
      if (open) await browser.click("Button3");
      const violations = await browser.evaluate(async (source) => {
        if (!window.axe) (0, eval)(source);
        const { violations } = await window.axe.run(document);
        return violations.map(({ id, nodes }) => `${id}: ${nodes.map((node) => node.target).join(", ")}`);
      }, axeSource);
      assert.deepEqual(violations, [], `with the box ${open ? "open" : "closed"}`);
    }
  });
});

test("Chromium finds the manifest sound and the page installable", {
  skip: engine !== "chromium" && "only Chromium tells why a page cannot be installed",
}, async () => {
  await waitFor(browser, () => navigator.serviceWorker.controller !== null, "the service worker in control");
  const devtools = await browser.context.newCDPSession(browser.page);
  const { errors, data } = await devtools.send("Page.getAppManifest");
  assert.deepEqual(errors, []);
  assert.equal(JSON.parse(data).name, "Feld mit Buchstaben füllen");
  // The tests' browser profile is a private one, where nothing installs.
  const { installabilityErrors } = await devtools.send("Page.getInstallabilityErrors");
  assert.deepEqual(installabilityErrors.map(({ errorId }) => errorId).filter((id) => id !== "in-incognito"), []);
  await devtools.detach();
});

// Chromium's own accessibility tree, as a screen reader gets it.
test("the accessibility tree holds the named list with all its lines", {
  skip: engine !== "chromium" && "only Chromium's tree is read, over its DevTools protocol",
}, async () => {
  await browser.click("Button3");
  const tree = await browser.context.newCDPSession(browser.page);
  const { nodes } = await tree.send("Accessibility.getFullAXTree");
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const named = (role, name) => nodes.find((node) => node.role?.value === role && node.name?.value === name);
  const list = named("listbox", "Feldelemente");
  assert.ok(list, "a list box named Feldelemente");
  const lines = list.childIds.map((id) => byId.get(id)).filter((node) => node.role?.value === "option");
  assert.equal(lines.length, 101);
  assert.deepEqual([lines[37].name?.value, lines[37].description?.value], ["A", "Zelle 37"]);
  assert.ok(named("textbox", "Zeichen für gleiche Elemente"), "the box, named");
  assert.ok(nodes.some((node) => node.role?.value === "status"), "a live region");
  await tree.detach();
});

test("a dark palette keeps the heading readable and the edges seen, and axe-core finds nothing", {
  skip: !darkPaletteAvailable(engine) && "WebKit's driver cannot choose a palette",
}, async () => {
  const dark = await launch(engine, { dark: true });
  try {
    await start(dark);
    const colours = await dark.evaluate(() => {
      const rgb = (colour) => colour.match(/[\d.]+/g).slice(0, 3).map(Number);
      const luminance = (colour) => {
        const [r, g, b] = rgb(colour).map((c) => c / 255).map((c) => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4));
        return 0.2126 * r + 0.7152 * g + 0.0722 * b;
      };
      const face = getComputedStyle(document.documentElement).backgroundColor;
      const contrast = (colour) => {
        const [light, darker] = [luminance(colour), luminance(face)].sort((a, b) => b - a);
        return (light + 0.05) / (darker + 0.05);
      };
      const style = (id) => getComputedStyle(document.getElementById(id));
      const edges = ["Top", "Right", "Bottom", "Left"].flatMap((side) =>
        ["ListBox1", "Button1", "Edit1"].map((id) => contrast(style(id)[`border${side}Color`])));
      return { dark: matchMedia("(prefers-color-scheme: dark)").matches, faceLuminance: luminance(face),
        contrast: contrast(style("Label1").color), edges: Math.min(...edges) };
    });
    assert.equal(colours.dark, true);
    assert.ok(colours.faceLuminance < 0.1, "a dark face");
    assert.ok(colours.contrast >= 4.5, `the heading's contrast is ${colours.contrast}`);
    assert.ok(colours.edges >= 3, `the controls' edges stand at ${colours.edges}:1 against the face`);
    const violations = await dark.evaluate(async (source) => {
      (0, eval)(source);
      const { violations } = await window.axe.run(document);
      return violations.map(({ id }) => id);
    }, axeSource);
    assert.deepEqual(violations, []);
    assert.deepEqual(dark.problems, []);
  } finally {
    await dark.close();
  }
});

// A release as a school makes one: the same files but for one line more in
// app.js, which marks the page as the release named, and the worker's
// version with it; its files last changed at the time given, which the
// server tells as their Last-Modified.
function release(name, modified = new Date()) {
  const site = mkdtempSync(join(tmpdir(), `buchstabenfeld-${name}-`));
  cpSync(process.env.WEB_SITE, site, { recursive: true });
  const script = join(site, "app.js");
  writeFileSync(script, `${readFileSync(script, "utf8")}\ndocument.documentElement.dataset.release = "${name}";\n`);
  const worker = join(site, "sw.js");
  writeFileSync(worker, readFileSync(worker, "utf8").replace(/^(const cacheName = `\$\{prefix\}).*`;$/m, `$1${name}\`;`));
  for (const file of readdirSync(site)) utimesSync(join(site, file), modified, modified);
  return site;
}
const lastYear = new Date(Date.now() - 365 * 24 * 3600 * 1000);

const keptReleases = () => caches.keys().then((names) => names.filter((name) => name.startsWith("buchstabenfeld ")));
const releaseShown = () => document.documentElement.dataset.release ?? "";

// The offline copy, and its replacement by a new release at the same place,
// on a server that lets the browser keep its files for an hour.
test("after the first visit the page works offline, and a new release replaces the old one", async () => {
  const own = await startServer(release("old", lastYear));
  const offline = await launch(engine);
  try {
    await offline.open(own.url);
    await waitFor(offline, () => navigator.serviceWorker.controller !== null, "the service worker in control");
    await waitFor(offline, async (source) => (0, eval)(`(${source})`)().then((names) => names.length === 1),
      "the kept files", String(keptReleases));
    own.publish(release("new"));
    await offline.open(own.url);
    await waitFor(offline, async (source) => (0, eval)(`(${source})`)()
      .then((names) => names.length === 1 && names[0].endsWith(" new")), "the new release's files alone",
    String(keptReleases));
    await own.stop();
    await start(offline, own.url);
    assert.equal(await offline.evaluate(releaseShown), "new");
    await offline.click("Button2");
    assert.equal((await offline.evaluate(() => document.getElementById("ListBox1").children.length)), 100);
    // Any address in the folder is the page.
    await offline.open(`${own.url}klasse-5b`);
    await waitFor(offline, () => document.documentElement.hasAttribute("data-ready"), "the page at another address");
  } finally {
    await offline.close();
    await own.stop();
  }
});

// A class's folder and a teacher's trial of the next release, on one server.
test("two releases in two folders of one server each keep their files", async () => {
  const own = await startServer(release("class", lastYear));
  const trial = own.publishBeside("probe", release("trial", lastYear));
  const offline = await launch(engine);
  try {
    for (const url of [own.url, trial]) {
      await offline.open(url);
      await waitFor(offline, () => navigator.serviceWorker.controller !== null, `the service worker of ${url}`);
    }
    await waitFor(offline, async (source) => (0, eval)(`(${source})`)().then((names) => names.length === 2),
      "both folders' files", String(keptReleases));
    await own.stop();
    for (const [url, name] of [[own.url, "class"], [trial, "trial"]]) {
      await start(offline, url);
      assert.equal(await offline.evaluate(releaseShown), name);
    }
  } finally {
    await offline.close();
    await own.stop();
  }
});

test("a missing field.wasm is said on the page, and to a screen reader as an alert", async () => {
  const site = mkdtempSync(join(tmpdir(), "buchstabenfeld-broken-"));
  cpSync(process.env.WEB_SITE, site, { recursive: true });
  rmSync(join(site, "field.wasm"));
  const own = await startServer(site);
  const broken = await launch(engine);
  try {
    await broken.open(own.url);
    const failure = await waitFor(broken, () => {
      const said = document.getElementById("Failure");
      return !said.hidden && { role: said.getAttribute("role"), text: said.textContent,
        formHidden: document.getElementById("Panel1").hidden };
    }, "the failure said");
    assert.equal(failure.role, "alert");
    assert.match(failure.text, /^Das Programm kann nicht starten\. Die Datei field\.wasm fehlt auf dem Server \(404\)\./);
    assert.equal(failure.formHidden, true);
  } finally {
    await broken.close();
    await own.stop();
  }
});

const olderEngines = [
  ["without Intl.Segmenter, a letter keeps its combining mark and a flag its second half",
    "delete Intl.Segmenter;", async (older) => {
      for (const [typed, line] of [["e\u0301tude", "é"], ["🇩🇪 Flagge", "🇩"]]) {
        await older.click("Button3");
        await older.fill("Edit1", typed);
        await older.click("Button3");
        const lines = await older.evaluate(() => Array.from(document.getElementById("ListBox1").children,
          (shown) => shown.textContent));
        assert.deepEqual(lines, repeated(101, line));
      }
    }],
  ["on plain http from a school's server, the page says that it works only online",
    "Object.defineProperty(window, 'isSecureContext', { value: false });", async (older) => {
      const said = await older.evaluate(() => {
        const failure = document.getElementById("Failure");
        return [failure.hidden, failure.getAttribute("role"), failure.textContent, document.getElementById("Panel1").hidden];
      });
      assert.deepEqual(said, [false, "alert", "Diese Seite kommt ohne HTTPS: Sie funktioniert nur mit Verbindung "
        + "zum Server und lässt sich nicht installieren.", false]);
    }],
];
for (const [what, before, check] of olderEngines) {
  test(what, { skip: !scriptsBeforeThePage(engine) && "WebKit's driver runs no script before the page's own" },
    async () => {
      const older = await launch(engine, { before });
      try {
        await start(older);
        await check(older);
      } finally {
        await older.close();
      }
    });
}

describe("the page's files", () => {
  test("no error in the console", {
    skip: engine === "webkit" && "WebKit's driver hands out no console messages",
  }, () => {
    assert.deepEqual(browser.problems, []);
  });

  test("no file missing", () => {
    assert.deepEqual(server.requests.filter((line) => /" [45]\d\d /.test(line)), []);
  });
});
