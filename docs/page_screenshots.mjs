// Pictures of the page in Chromium, Firefox and WebKit, after Aufsteigend
// and a first click of Gleiche Elemente: docs/page-ENGINE.png; and the same
// on a phone in Chromium, in the light and the dark palette:
// docs/page-phone-PALETTE.png; a phone held sideways,
// docs/page-phone-sideways.png; and a desktop in forced colours, as
// Windows' high contrast has them, the fourth line selected:
// docs/page-forced-colours.png. Run by docs/screenshot.sh web, with the
// tests' drivers and packages.
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

const tests = (file) => import(pathToFileURL(join(process.env.WEB_MODULES, file)));
const { closeBrowsers, launch } = await tests("drivers.mjs");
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
  const sideways = await launch("chromium", { touch: true });
  await sideways.resize(844, 390);
  await sideways.open(server.url);
  await sideways.page.waitForSelector("html[data-ready]");
  await sideways.click("Button2");
  await sideways.click("Button3");
  writeFileSync("docs/page-phone-sideways.png", await sideways.page.screenshot());
  await sideways.close();
  const contrast = await launch("chromium");
  await contrast.resize(640, 500);
  await contrast.page.emulateMedia({ forcedColors: "active", colorScheme: "dark" });
  await contrast.open(server.url);
  await contrast.page.waitForSelector("html[data-ready]");
  await contrast.click("Button2");
  await contrast.click("Zeile3");
  writeFileSync("docs/page-forced-colours.png", await contrast.page.screenshot());
  await contrast.close();
} finally {
  await closeBrowsers();
  await server.stop();
}
