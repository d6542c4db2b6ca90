// The web's own auditor, Lighthouse, on the page as a school serves it, in
// Debian's Chromium: as a phone (its default) and as a desktop, 100 in
// performance, accessibility, best practices and search.
import assert from "node:assert/strict";
import { test } from "node:test";
import * as chromeLauncher from "chrome-launcher";
import lighthouse from "lighthouse";
import desktop from "lighthouse/core/config/desktop-config.js";
import { onPath } from "./drivers.mjs";
import { site, withServer } from "./harness.mjs";

const presets = [["a phone", undefined], ["a desktop", desktop]];

for (const [device, config] of presets) {
  test(`as ${device}, Lighthouse gives 100 in every category`, () => withServer(site, {}, async (server) => {
    const chrome = await chromeLauncher.launch({
      chromePath: onPath("chromium"),
      chromeFlags: ["--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
        "--disable-component-update", "--disable-sync", ...(process.getuid?.() === 0 ? ["--no-sandbox"] : [])],
    });
    try {
      const { lhr } = await lighthouse(server.url, { port: chrome.port, logLevel: "error", locale: "de" }, config);
      const scores = Object.fromEntries(Object.values(lhr.categories).map(({ id, score }) => [id, Math.round(score * 100)]));
      const failed = Object.values(lhr.audits)
        .filter(({ score, scoreDisplayMode }) => scoreDisplayMode !== "informative" && score !== null && score < 1)
        .map(({ id, displayValue = "" }) => `${id} ${displayValue}`);
      assert.deepEqual(scores, { "performance": 100, "accessibility": 100, "best-practices": 100, "seo": 100 },
        failed.join("; "));
    } finally {
      await chrome.kill();
    }
  }));
}
