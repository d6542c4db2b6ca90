// Lighthouse, the web's own auditor, on a page in Debian's Chromium, as a
// phone (its default) or as a desktop: each category's score out of 100,
// the audits that fell short, and the page's layout shift.
import * as chromeLauncher from "chrome-launcher";
import lighthouse from "lighthouse";
import desktop from "lighthouse/core/config/desktop-config.js";
import { onPath } from "./drivers.mjs";

export const devices = [["a phone", undefined], ["a desktop", desktop]];

export async function audit(url, config) {
  const chrome = await chromeLauncher.launch({
    chromePath: onPath("chromium"),
    chromeFlags: ["--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", ...(process.getuid?.() === 0 ? ["--no-sandbox"] : [])],
  });
  try {
    const { lhr } = await lighthouse(url, { port: chrome.port, logLevel: "error", locale: "de" }, config);
    return {
      scores: Object.fromEntries(Object.values(lhr.categories).map(({ id, score }) => [id, Math.round(score * 100)])),
      shortfalls: Object.values(lhr.audits)
        .filter(({ score, scoreDisplayMode }) => scoreDisplayMode !== "informative" && score !== null && score < 1)
        .map(({ id, displayValue = "" }) => `${id} ${displayValue}`),
      audits: lhr.audits,
    };
  } finally {
    await chrome.kill();
  }
}
