// Pictures of the page in Chromium, Firefox and WebKit, after Aufsteigend
// and a first click of Gleiche Elemente: docs/page-ENGINE.png; and the same
// on a phone in Chromium, in the light and the dark palette:
// docs/page-phone-PALETTE.png. Run by docs/screenshot.sh web, with the
// tests' drivers and packages.
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

const tests = (file) => import(pathToFileURL(join(process.env.WEB_MODULES, file)));
const { launch } = await tests("drivers.mjs");
const { startServer } = await tests("server.mjs");

const server = await startServer(process.env.WEB_SITE);
try {
  for (const engine of ["chromium", "firefox", "webkit"]) {
    const browser = await launch(engine);
    await browser.resize(640, 500);
    await browser.open(server.url);
    while (!(await browser.evaluate(() => document.documentElement.hasAttribute("data-ready"))))
      await new Promise((resolve) => setTimeout(resolve, 50));
    await browser.click("Button2");
    await browser.click("Button3");
    // WebKit's driver hands over the last frame it kept, which lags behind.
    if (engine === "webkit") await new Promise((resolve) => setTimeout(resolve, 1500));
    const png = engine === "webkit" ? Buffer.from(await browser.screenshot(), "base64") : await browser.page.screenshot();
    writeFileSync(`docs/page-${engine}.png`, png);
    await browser.close();
  }
  for (const palette of ["light", "dark"]) {
    const phone = await launch("chromium", { width: 390, dark: palette === "dark" });
    await phone.open(server.url);
    await phone.page.waitForSelector("html[data-ready]");
    await phone.click("Button2");
    await phone.click("Button3");
    writeFileSync(`docs/page-phone-${palette}.png`, await phone.page.screenshot({ fullPage: true }));
    await phone.close();
  }
} finally {
  await server.stop();
}
