// What a screen reader is told on the page: the sentences of each command,
// the names of the list, its lines and the box, and the accessibility tree
// (WEB_ENGINE: chromium, firefox or webkit).
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { axeSource, caption, engine, form, repeated, pageFilesAreSound, sentence, sentenceSource, usePage, waitFor }
  from "./harness.mjs";

const page = usePage();

describe("what a screen reader is told", () => {
  const letter = /[A-Z]/;
  const start = form.startLetter;
  const sentences = [
    ["Button1", sentenceSource("fill", caption("Button1"), 101, letter, letter)],
    ["Button2", sentenceSource("fill", caption("Button2"), 100, letter, letter)],
    ["Button4", sentenceSource("fill", caption("Button4"), 100, letter, letter)],
    ["BitBtn2", sentenceSource("fill", caption("BitBtn2"), 101, start, start)],
    ["Button3", `${sentenceSource("boxOpened")} ${sentenceSource("captionNews", form.boxOpenCaption)}`],
  ].map(([button, source]) => [button, new RegExp(`^${source}$`)]);
  for (const [button, told] of sentences) {
    test(`${button} is told, and told again when repeated`, async () => {
      const clicks = button === "Button3" ? 3 : 2;
      for (let click = 1; click <= clicks; ++click) {
        await page.browser.click(button);
        await waitFor(page.browser, (count) => window.heard.length >= count, `sentence ${click}`, click);
      }
      const heard = await page.browser.evaluate(() => window.heard);
      assert.equal(heard.filter((line) => told.test(line)).length, 2, heard.join(" | "));
    });
  }

  test("Füllen tells the lines and the new caption; an empty box tells where the focus is", async () => {
    const steps = [() => page.browser.fill("Edit1", " "), () => page.browser.click("Button3"), () => page.browser.click("Button3"),
      () => page.browser.fill("Edit1", ""), () => page.browser.click("Button3")];
    await page.browser.click("Button3");
    for (const [step, act] of steps.entries()) {
      await act();
      await waitFor(page.browser, (count) => window.heard.length >= count, `sentence ${step}`, [1, 2, 3, 3, 4][step]);
    }
    const heard = await page.browser.evaluate(() => window.heard);
    assert.deepEqual(heard.slice(1), [
      `${sentence("sameFill", form.boxOpenCaption, 101, form.spaceWord)} ${sentence("captionNews", form.filledCaption)}`,
      `${sentence("boxOpened")} ${sentence("captionNews", form.boxOpenCaption)}`,
      sentence("nothingTyped"),
    ]);
  });

  // Every character that shows nothing: a space by its own name, others by
  // their code points.
  const blanks = [
    ["a space", " ", form.spaceWord],
    ["a no-break space", "\u00a0", form.blankWord.replace("%1", "U+00A0")],
    ["an em space", "\u2003", form.blankWord.replace("%1", "U+2003")],
    ["a zero-width space", "\u200b", form.blankWord.replace("%1", "U+200B")],
  ];
  for (const [name, typed, spokenName] of blanks) {
    test(`lines of ${name} are named, in the lines and the sentence, and lose the name with it`, async () => {
      const names = () => page.browser.evaluate(() => Array.from(document.getElementById("ListBox1").children,
        (line) => line.getAttribute("aria-label")));
      await page.browser.click("Button3");
      await waitFor(page.browser, () => window.heard.length >= 1, "the box's sentence");
      await page.browser.fill("Edit1", typed);
      await page.browser.click("Button3");
      await waitFor(page.browser, () => window.heard.length >= 2, "the fill's sentence");
      assert.equal((await page.browser.evaluate(() => window.heard))[1],
        `${sentence("sameFill", form.boxOpenCaption, 101, spokenName)} ${sentence("captionNews", form.filledCaption)}`);
      assert.deepEqual(await names(), repeated(101, spokenName));
      await page.browser.click("BitBtn2");
      assert.deepEqual(await names(), repeated(101, null));
    });
  }

  test("Space selects the current line, and a letter typed moves to the next line that holds it", async () => {
    const selected = () => page.browser.evaluate(() => {
      const lines = Array.from(document.getElementById("ListBox1").children);
      return [lines.findIndex((line) => line.classList.contains("current")),
        lines.findIndex((line) => line.getAttribute("aria-selected") === "true")];
    });
    // A fill leaves its first line current and none selected; the list
    // takes the focus as the Tab key gives it, without a click.
    const focusList = () => page.browser.evaluate(() => document.getElementById("ListBox1").focus());
    await page.browser.click("Button2");
    await focusList();
    assert.deepEqual(await selected(), [0, -1]);
    await page.browser.press(" ");
    assert.deepEqual(await selected(), [0, 0]);
    assert.equal(await page.browser.evaluate(() => document.getElementById("ListBox1").scrollTop), 0);
    await page.browser.click("BitBtn2");
    await focusList();
    await page.browser.press("a");
    assert.deepEqual(await selected(), [1, 1]);
    await page.browser.press("b");
    assert.deepEqual(await selected(), [1, 1], "no line holds a B");
  });

  test("the list, its lines and the box are named", async () => {
    await page.browser.click("Button2");
    const named = await page.browser.evaluate(() => {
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
      name: form.accessibleNames.ListBox1,
      lines: Array.from({ length: 100 }, (_, i) => ["option", form.cellWord.replace("%1", i + 1)]),
      box: form.accessibleNames.Edit1,
      live: "status",
    });
  });

  test("axe-core finds nothing, with the box closed and open", async () => {
    for (const open of [false, true]) {
      if (open) await page.browser.click("Button3");
      const violations = await page.browser.evaluate(async (source) => {
        if (!window.axe) (0, eval)(source);
        const { violations } = await window.axe.run(document);
        return violations.map(({ id, nodes }) => `${id}: ${nodes.map((node) => node.target).join(", ")}`);
      }, axeSource);
      assert.deepEqual(violations, [], `with the box ${open ? "open" : "closed"}`);
    }
  });
});

test("the accessibility tree holds the named list with all its lines", {
  skip: engine !== "chromium" && "only Chromium's tree is read, over its DevTools protocol",
}, async () => {
  await page.browser.click("Button3");
  const tree = await page.browser.context.newCDPSession(page.browser.page);
  const { nodes } = await tree.send("Accessibility.getFullAXTree");
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const named = (role, name) => nodes.find((node) => node.role?.value === role && node.name?.value === name);
  const list = named("listbox", form.accessibleNames.ListBox1);
  assert.ok(list, "a list box, named");
  const lines = list.childIds.map((id) => byId.get(id)).filter((node) => node.role?.value === "option");
  assert.equal(lines.length, 101);
  assert.deepEqual([lines[37].name?.value, lines[37].description?.value], [form.startLetter, form.cellWord.replace("%1", 37)]);
  assert.ok(named("textbox", form.accessibleNames.Edit1), "the box, named");
  assert.ok(nodes.some((node) => node.role?.value === "status"), "a live region");
  await tree.detach();
});

pageFilesAreSound(page);
