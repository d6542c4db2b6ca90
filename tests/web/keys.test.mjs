// The keys on the page as in the window: the access keys, on every
// keyboard layout, and the Tab order (WEB_ENGINE: chromium, firefox or
// webkit).
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { codes, engine, form, repeated, pageFilesAreSound, usePage, view } from "./harness.mjs";

const page = usePage();

describe("keys", () => {
  // After a random fill, so that a press of Wiederholen shows.
  async function randomFill() {
    await page.browser.click("Button1");
    return (await view(page.browser)).lines;
  }

  for (const [where, focus] of [["the list", "ListBox1"], ["the box", "Edit1"], ["a button", "Button2"]]) {
    test(`Alt+W presses Wiederholen from ${where}`, async () => {
      await page.browser.click("Button3");
      await randomFill();
      await page.browser.click(focus);
      await page.browser.press("Alt+w");
      assert.deepEqual((await view(page.browser)).lines, repeated(101, "A"));
      assert.equal((await view(page.browser)).box, "A");
    });
  }

  // A key as the page receives it from a layout that no driver has: the
  // character it types, at the place on the keyboard it has.
  const sendKey = (id, key, code, altKey, altGraph = false) => page.browser.evaluate((target, typed, place, alt, graph) => {
    const event = new KeyboardEvent("keydown", { key: typed, code: place, altKey: alt, modifierAltGraph: graph,
                                                 bubbles: true, cancelable: true });
    document.getElementById(target).dispatchEvent(event);
    return event.defaultPrevented;
  }, id, key, code, altKey, altGraph);

  // Firefox on a Mac reports every press of Option with AltGraph beside
  // Alt: that is Alt. AltGraph alone is AltGr, which types a character.
  test("Option reported with AltGraph presses Wiederholen, AltGr alone does not", {
    skip: engine === "webkit" && "WebKit builds no AltGraph into a key event of a script's",
  }, async () => {
    const before = await randomFill();
    assert.equal(await sendKey("Button1", "w", "KeyW", false, true), false, "AltGr and W");
    assert.deepEqual((await view(page.browser)).lines, before);
    assert.equal(await sendKey("Button1", "∑", "KeyW", true, true), true, "Option and W");
    assert.deepEqual((await view(page.browser)).lines, repeated(101, "A"));
  });

  // What Option+C sends on a Mac: the key of C, typing "ç".
  test("Option+C types its character in the box, and ends the program from a button", async () => {
    await page.browser.click("Button3");
    await page.browser.click("Edit1");
    assert.equal(await sendKey("Edit1", "ç", "KeyC", true), false, "the character is left to the box");
    assert.equal((await view(page.browser)).ended, false);
    await page.browser.click("Button2");
    assert.equal(await sendKey("Button2", "ç", "KeyC", true), true);
    assert.equal((await view(page.browser)).ended, true);
  });

  // Option on a Mac keyboard of another layout: the letter is the one its
  // key types without Option, as the page saw it typed, not the key's US
  // place. On a French keyboard the key at US Z types "w", the key at US W
  // "z"; on a German one, the keys at Y and Z swap, and W stays.
  const macLayouts = [
    ["French (AZERTY)", [["w", "KeyZ"], ["z", "KeyW"]], ["‹", "KeyZ"], ["Â", "KeyW"]],
    ["German (QWERTZ)", [["z", "KeyY"], ["y", "KeyZ"], ["w", "KeyW"]], ["∑", "KeyW"], ["Ω", "KeyZ"]],
  ];
  for (const [layout, typed, [optionW, atW], [optionOther, atOther]] of macLayouts) {
    test(`Option+W on a ${layout} Mac keyboard presses Wiederholen, Option at US W's place does not`, async () => {
      await page.browser.click("Button3");
      await page.browser.click("Edit1");
      for (const [letter, place] of typed) assert.equal(await sendKey("Edit1", letter, place, false), false);
      const before = await randomFill();
      assert.equal(await sendKey("Button1", optionOther, atOther, true), false, "Option at another letter");
      assert.deepEqual((await view(page.browser)).lines, before);
      assert.equal(await sendKey("Button1", optionW, atW, true), true, "Option and W");
      assert.deepEqual((await view(page.browser)).lines, repeated(101, "A"));
    });
  }

  // A pupil's own layout types other letters at W and C: only the letter
  // typed counts, and the key's place only with Alt.
  const layouts = [
    ["Russian", "ц", "KeyW", "с", "KeyC"],
    ["Greek", "ς", "KeyW", "ψ", "KeyC"],
  ];
  for (const [layout, atW, w, atC, c] of layouts) {
    test(`on a ${layout} keyboard the keys at W and C type, and press only with Alt`, async () => {
      const before = await randomFill();
      assert.equal(await sendKey("Button1", atW, w, false), false);
      assert.equal(await sendKey("Button1", atC, c, false), false);
      let shown = await view(page.browser);
      assert.deepEqual([shown.lines, shown.ended], [before, false]);
      assert.equal(await sendKey("Button1", atW, w, true), true);
      assert.deepEqual((await view(page.browser)).lines, repeated(101, "A"));
      assert.equal(await sendKey("Button1", atC, c, true), true);
      shown = await view(page.browser);
      assert.equal(shown.ended, true);
    });
  }

  test("W alone presses Wiederholen while a button has the focus, and types a W in the box", async () => {
    await randomFill();
    await page.browser.press("w");
    assert.deepEqual((await view(page.browser)).lines, repeated(101, "A"), "with the focus on Zufallszeichen");
    await page.browser.click("Button3");
    const before = await randomFill();
    await page.browser.click("Edit1");
    await page.browser.press("End");
    await page.browser.press("w");
    const shown = await view(page.browser);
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
      await page.browser.click("Button3");
      await randomFill();
      await page.browser.click(focus);
      const { lines: before } = await view(page.browser);
      await page.browser.press(keys);
      const shown = await view(page.browser);
      assert.deepEqual(shown.lines, before);
      assert.deepEqual([shown.caption, shown.boxShown, shown.ended], ["Füllen", true, false]);
    });
  }

  test("Enter presses the focused button", async () => {
    await page.browser.evaluate(() => document.getElementById("Button4").focus());
    await page.browser.press("Enter");
    const { lines } = await view(page.browser);
    assert.equal(lines.length, 100);
    assert.ok(codes(lines).every((c, i, all) => i === 0 || c <= all[i - 1]), lines.join(""));
  });

  test("Tab follows the form's order, and reaches the box only while it is shown", async () => {
    const order = async (steps) => {
      const ids = [];
      for (let i = 0; i < steps; ++i) {
        await page.browser.press("Tab");
        ids.push(await page.browser.evaluate(() => document.activeElement?.id ?? ""));
      }
      return ids;
    };
    // The box is last in the form's order.
    const withBox = form.tabOrder;
    assert.deepEqual(await order(withBox.length - 1), withBox.slice(0, -1));
    await page.browser.click("Button3");
    await page.browser.click("Label1");
    assert.deepEqual(await order(withBox.length), withBox);
  });

  test("Alt+C ends the program, and then nothing else answers", async () => {
    await page.browser.click("ListBox1");
    await page.browser.press("Alt+c");
    assert.equal((await view(page.browser)).ended, true);
    await page.browser.press("Alt+w");
    assert.equal((await view(page.browser)).ended, true);
  });
});

pageFilesAreSound(page);
