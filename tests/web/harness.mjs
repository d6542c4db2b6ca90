// What the page's tests share: the engine and the built page they are run
// with, a browser opened and always closed, waiting for a condition, a
// fresh start of the program, and what the form shows.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { after, before, beforeEach, describe, test } from "node:test";
import { closeBrowsers, launch } from "./drivers.mjs";
import { startServer } from "./server.mjs";

export const engine = process.env.WEB_ENGINE;
export const site = process.env.WEB_SITE;
// The tests' own statement of the form, which the program's form file must
// match.
export const form = JSON.parse(readFileSync(process.env.WEB_FORM, "utf8"));
// What the user reads and a screen reader says, from form.json: a control's
// caption without its access key's mark, and a sentence with what is filled
// in for its "%1" and on, as a text or as a pattern's source, in which each
// part filled in is a text or a pattern of its own.
export const caption = (id) => form.controls.find((control) => control.name === id).text.replace("&", "");
export const sentence = (name, ...filledIn) => form.sentences[name].replace(/%(\d)/g, (_, n) => filledIn[n - 1]);
const escaped = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
export const sentenceSource = (name, ...filledIn) => form.sentences[name].split(/(%\d)/).map((piece) => {
  const marker = /^%(\d)$/.exec(piece);
  const part = marker ? filledIn[marker[1] - 1] : piece;
  return part instanceof RegExp ? part.source : escaped(String(part));
}).join("");
export const panelWidth = form.controls.find(({ name }) => name === "Panel1").rect[2];
export const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

export const letters = (lines) => lines.every((line) => /^[A-Z]$/.test(line));
export const codes = (lines) => lines.map((line) => line.codePointAt(0));
export const repeated = (count, line) => Array(count).fill(line);

// The browsers the file's checks shared, closed once they have all run.
after(closeBrowsers);

// A browser of this engine with the options given, for one check, closed
// whatever the check does.
export async function withBrowser(options, check) {
  const browser = await launch(engine, options);
  try {
    return await check(browser);
  } finally {
    await browser.close();
  }
}

// A server of its own for one check, stopped whatever the check does.
export async function withServer(served, options, check) {
  const server = await startServer(served, options);
  try {
    return await check(server);
  } finally {
    await server.stop();
  }
}

export async function waitFor(driver, condition, what, ...args) {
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
export async function start(driver, url) {
  await driver.open(url);
  await waitFor(driver, () => document.documentElement.hasAttribute("data-ready"), "the first fill");
  await driver.evaluate(() => {
    window.heard = [];
    const region = document.getElementById("Announcement");
    new MutationObserver(() => { if (region.textContent) window.heard.push(region.textContent); })
      .observe(region, { childList: true, characterData: true, subtree: true });
  });
}

export const view = (driver) => driver.evaluate(() => {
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

// One server and one browser for a file's tests, and a fresh start of the
// program before each; `page.browser` and `page.server` once they run.
export function usePage() {
  const page = {};
  before(async () => {
    page.server = await startServer(site);
    page.browser = await launch(engine);
  });
  after(async () => {
    await page.browser?.close();
    await page.server?.stop();
  });
  beforeEach(() => start(page.browser, page.server.url));
  return page;
}

// What the browser and the server saw of the file's tests: no error in the
// console, no file missing.
export function pageFilesAreSound(page) {
  describe("the page's files", () => {
    test("no error in the console", {
      skip: engine === "webkit" && "WebKit's driver hands out no console messages",
    }, () => {
      assert.deepEqual(page.browser.problems, []);
    });

    test("no file missing", () => {
      assert.deepEqual(page.server.requests.filter((line) => /" [45]\d\d /.test(line)), []);
    });
  });
}
