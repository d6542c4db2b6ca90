// The five commands and the dialogue of "Gleiche Elemente" on the page, and
// its end (WEB_ENGINE: chromium, firefox or webkit).
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, test } from "node:test";
import { pathToFileURL } from "node:url";
import { scriptsBeforeThePage } from "./drivers.mjs";
import { codes, engine, form, letters, repeated, site, start, pageFilesAreSound, usePage, view, waitFor, withBrowser }
  from "./harness.mjs";
import { conjuncts, unicodeClusterCases } from "./unicode.mjs";

const page = usePage();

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
        await page.browser.click(button);
        const { lines, caption, boxShown } = await view(page.browser);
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
    const { loadField } = await import(pathToFileURL(join(site, "field.js")));
    const field = await loadField(readFileSync(join(site, "field.wasm")));
    field.seed(...seed);
    field.fillConstant("A");
    await withBrowser({
      before: `crypto.getRandomValues = (array) => { array.set(${JSON.stringify(seed)}); return array; };`,
    }, async (seeded) => {
      await start(seeded, page.server.url);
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
    });
  });

  test("random letters differ from one click to the next", async () => {
    await page.browser.click("Button1");
    const first = (await view(page.browser)).lines.join("");
    await page.browser.click("Button1");
    assert.notEqual((await view(page.browser)).lines.join(""), first);
  });

  test("a refill shows the list from its first line", async () => {
    await page.browser.click("ListBox1");
    await page.browser.press("End");
    await waitFor(page.browser, () => document.getElementById("ListBox1").scrollTop > 0, "the list scrolled down");
    await page.browser.click("Button2");
    assert.equal(await page.browser.evaluate(() => document.getElementById("ListBox1").scrollTop), 0);
  });
});

describe("Gleiche Elemente", () => {
  test("opens the box, fills from it, and opens it again with what was typed", async () => {
    await page.browser.click("Button1");
    const before = (await view(page.browser)).lines;
    await page.browser.click("Button3");
    let shown = await view(page.browser);
    assert.deepEqual(shown.lines, before);
    assert.deepEqual([shown.caption, shown.boxShown, shown.box], [form.boxOpenCaption, true, form.startLetter]);
    assert.notEqual(shown.focus, "Edit1");
    await page.browser.click("Button3");
    shown = await view(page.browser);
    assert.deepEqual(shown.lines, repeated(101, "A"));
    assert.deepEqual([shown.caption, shown.boxShown], [form.filledCaption, false]);
    await page.browser.click("Button3");
    await page.browser.fill("Edit1", "xyz");
    await page.browser.click("Button3");
    await page.browser.click("Button3");
    shown = await view(page.browser);
    assert.deepEqual([shown.caption, shown.boxShown, shown.box], [form.boxOpenCaption, true, "xyz"]);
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
    ...conjuncts.map(([script, typed, line]) => [`a ${script} conjunct`, typed, line]),
    ["marks beyond what a cell holds", `a${"\u0301".repeat(40)}`, `á${"\u0301".repeat(30)}`],
  ];
  for (const [what, typed, line] of texts) {
    test(`fills with the first character of ${what}`, async () => {
      await page.browser.click("Button3");
      await page.browser.fill("Edit1", typed);
      await page.browser.click("Button3");
      const shown = await view(page.browser);
      assert.deepEqual(shown.lines, repeated(101, line));
      assert.deepEqual([shown.caption, shown.boxShown], [form.filledCaption, false]);
    });
  }

  // Put in as a paste would: no driver types half a character.
  test("a lone surrogate fills as U+FFFD, as in the window", async () => {
    await page.browser.click("Button3");
    await page.browser.evaluate(() => {
      const box = document.getElementById("Edit1");
      box.value = "\uD800x";
      box.dispatchEvent(new InputEvent("input", { inputType: "insertFromPaste" }));
    });
    await page.browser.click("Button3");
    assert.deepEqual((await view(page.browser)).lines, repeated(101, "\uFFFD"));
  });

  test("the box takes what is typed as it is: an on-screen keyboard makes no capital and corrects nothing", async () => {
    const box = await page.browser.evaluate(() => {
      const edit = document.getElementById("Edit1");
      return [edit.getAttribute("autocapitalize"), edit.getAttribute("autocorrect"), edit.spellcheck];
    });
    assert.deepEqual(box, ["off", "off", false]);
  });

  test("an empty box keeps the list, stays open and takes the focus", async () => {
    await page.browser.click("Button4");
    const before = (await view(page.browser)).lines;
    await page.browser.click("Button3");
    await page.browser.fill("Edit1", "");
    await page.browser.click("Button3");
    const shown = await view(page.browser);
    assert.deepEqual(shown.lines, before);
    assert.deepEqual([shown.caption, shown.boxShown, shown.focus], [form.boxOpenCaption, true, "Edit1"]);
    await page.browser.fill("Edit1", "q");
    await page.browser.click("Button3");
    assert.deepEqual((await view(page.browser)).lines, repeated(101, "q"));
  });

  test("another command while the box is open leaves it open", async () => {
    await page.browser.click("Button3");
    await page.browser.fill("Edit1", "Z");
    await page.browser.click("Button1");
    let shown = await view(page.browser);
    assert.ok(letters(shown.lines) && shown.lines.length === 101);
    assert.deepEqual([shown.caption, shown.boxShown], [form.boxOpenCaption, true]);
    await page.browser.click("Button3");
    shown = await view(page.browser);
    assert.deepEqual(shown.lines, repeated(101, "Z"));
    assert.deepEqual([shown.caption, shown.boxShown], [form.filledCaption, false]);
  });
});

test("Schließen ends the program, says so where the focus goes, and offers to start it again", async () => {
  await page.browser.click("BitBtn1");
  assert.equal((await view(page.browser)).ended, true);
  assert.equal(await page.browser.evaluate(() => document.activeElement.textContent), "Das Programm ist beendet.");
  await page.browser.click("Restart");
  await waitFor(page.browser, () => document.documentElement.hasAttribute("data-ready")
    && document.getElementById("ListBox1").children.length === 101, "the program started again");
  assert.equal((await view(page.browser)).ended, false);
});

// The letter field's own rule, as the page runs it in this engine, against
// the Unicode Consortium's cases; a few go through the box above.
test("the first character is the one Unicode's own cases give", async () => {
  const cases = unicodeClusterCases();
  assert.ok(cases.length > 1000, `${cases.length} cases`);
  const wrong = await page.browser.evaluate(async (texts) => {
    const [{ loadField }, { firstCharacter }] = await Promise.all([import("./field.js"), import("./character.js")]);
    const field = await loadField(await (await fetch("field.wasm")).arrayBuffer());
    return texts.map((text) => String.fromCodePoint(...firstCharacter(field, text)));
  }, cases.map(({ text }) => text)).then((firsts) => cases
    .map(({ name, first }, i) => firsts[i] !== first.normalize("NFC") && `${name}: ${firsts[i]}`).filter(Boolean));
  assert.deepEqual(wrong, []);
});

pageFilesAreSound(page);
