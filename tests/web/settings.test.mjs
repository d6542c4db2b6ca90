// The page in the settings that pupils' devices and schools have: one row
// for each, the device's size and pointer and the user's preferences, as
// the web platform lists them (media queries of level 5: prefers-color-
// scheme, forced-colors, prefers-reduced-motion, prefers-contrast; pointer;
// a desktop's zoom as the smaller viewport in CSS pixels it makes), each in
// a browser context of its own, with what is drawn checked under each: what
// is hidden is not drawn, every target is large enough for its pointer, no
// text is smaller than 12 pixels where the form reflows for a finger, nothing
// scrolls sideways, the selected line and the focus are seen, and a
// sentence that comes while the form loads stands in view
// (WEB_ENGINE: chromium or firefox; WebKit's driver sets none of these).
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { touchScreenAvailable } from "./drivers.mjs";
import { engine, site, start, withBrowser, withServer } from "./harness.mjs";

const settings = [
  { name: "a phone upright", viewport: [390, 844], touch: true },
  { name: "a phone sideways", viewport: [844, 390], touch: true },
  { name: "a small phone sideways", viewport: [667, 375], touch: true },
  { name: "a tablet sideways", viewport: [1180, 820], touch: true },
  { name: "a tablet upright", viewport: [820, 1180], touch: true },
  { name: "a large touch screen", viewport: [1440, 1000], touch: true },
  // As Firefox ESR 115, which knows no CSS zoom: the style's zoom is not
  // taken, and the engine says so.
  { name: "a large touch screen, in an engine without CSS zoom", viewport: [1440, 1000], touch: true,
    before: `const supports = CSS.supports.bind(CSS);
      CSS.supports = (property, ...rest) => property !== "zoom" && supports(property, ...rest);
      document.addEventListener("DOMContentLoaded", () => document.head.append(Object.assign(
        document.createElement("style"), { textContent: "* { zoom: 1 !important; }" })));` },
  { name: "a desktop", viewport: [1280, 800] },
  { name: "a desktop, dark", viewport: [1280, 800], dark: true },
  { name: "a desktop, forced colours", viewport: [1280, 800], media: { forcedColors: "active" } },
  { name: "a desktop, more contrast", viewport: [1280, 800], media: { contrast: "more" } },
  { name: "a desktop, reduced motion", viewport: [1280, 800], media: { reducedMotion: "reduce" } },
  { name: "a desktop zoomed to 200 %", viewport: [640, 400] },
  { name: "a desktop zoomed to 400 %", viewport: [320, 200] },
];

// What the page draws, with the box open and the fourth line selected.
function drawn() {
  const shown = (element) => element.getClientRects().length > 0;
  const size = (id) => {
    const { width, height } = document.getElementById(id).getBoundingClientRect();
    return [id, Math.round(width), Math.round(height)];
  };
  const texts = Array.from(document.querySelectorAll("body *")).filter(shown)
    .filter((element) => Array.from(element.childNodes).some((node) => node.nodeType === 3 && node.data.trim()));
  const screen = document.documentElement;
  // A target smaller than the least is still fine with a mouse where a
  // circle of the least's diameter round its centre touches no other (WCAG
  // 2.5.8's spacing).
  const ids = ["Button1", "BitBtn1", "BitBtn2", "Button2", "Button3", "Button4", "Edit1"];
  const rects = ids.map((id) => document.getElementById(id).getBoundingClientRect());
  const spaced = (rect, least) => rects.every((other) => other === rect || Math.hypot(
    Math.max(other.left - (rect.left + rect.width / 2), 0, rect.left + rect.width / 2 - other.right),
    Math.max(other.top - (rect.top + rect.height / 2), 0, rect.top + rect.height / 2 - other.bottom)) >= least / 2);
  return {
    hiddenDrawn: Array.from(document.querySelectorAll("[hidden], [hidden] *")).filter(shown).map((element) => element.id),
    buttons: ids.map(size),
    spaced: ids.filter((id, i) => spaced(rects[i], 24)),
    line: size("Zeile0"),
    textSizes: texts.map((element) => parseFloat(getComputedStyle(element).fontSize)),
    scrollsSideways: screen.scrollWidth > screen.clientWidth,
  };
}

// A server of the options given, and a device of the setting: its size, its
// pointer, its palette and preferences, and its engine's script first.
const inSetting = (setting, serverOptions, check) => withServer(site, serverOptions, (own) => withBrowser(
  { touch: setting.touch, dark: setting.dark, before: setting.before }, async (device) => {
    await device.resize(...setting.viewport);
    if (setting.media) await device.page.emulateMedia(setting.media);
    return check(device, own);
  }));

describe("the page in every setting", { skip: engine === "webkit" && "WebKit's driver sets no size nor preference" },
  () => {
    for (const setting of settings) {
      test(setting.name, { skip: setting.touch && !touchScreenAvailable(engine) && "only Chromium's driver makes a touch screen" },
        async () => {
          await inSetting(setting, {}, async (device, own) => {
            await start(device, own.url);
            await device.click("Button3");
            const line = device.page.locator("#Zeile3");
            const unselected = await line.screenshot();
            await device.click("Zeile3");
            assert.ok(!(await line.screenshot()).equals(unselected), "the selected line looks as before");
            // The focus, moved by the keyboard from the list to the first button.
            const button = device.page.locator("#Button1");
            await device.page.locator("#ListBox1").focus();
            const unfocused = await button.screenshot();
            await device.press("Tab");
            assert.equal(await device.evaluate(() => document.activeElement.id), "Button1");
            assert.ok(!(await button.screenshot()).equals(unfocused), "the focused button looks unfocused");

            const shown = await device.evaluate(drawn);
            assert.deepEqual(shown.hiddenDrawn, [], "hidden, yet drawn");
            assert.equal(shown.scrollsSideways, false, "scrolls sideways");
            // A finger's targets, and a mouse's; the form's 13-pixel lines
            // are the desktop form's own.
            const least = setting.touch ? 44 : 24;
            const targets = setting.touch ? [...shown.buttons, shown.line] : shown.buttons;
            const small = targets.filter(([id, width, height]) => (width < least || height < least)
              && (setting.touch || !shown.spaced.includes(id)));
            assert.deepEqual(small, [], "small targets");
            if (setting.touch) assert.deepEqual(shown.textSizes.filter((pixels) => pixels < 12), [], "small text");
          });
          // Where field.wasm does not come, the longest sentence while the
          // form is shown, the network's failure, stands in view; the
          // page's clock is run on to it.
          await inSetting(setting, { stalled: ["field.wasm"] }, async (device, own) => {
            await device.context.clock.install();
            await device.open(own.url);
            await device.context.clock.runFor(30000);
            const inView = await device.evaluate(() => {
              const { top, bottom, left, right } = document.getElementById("Failure").getBoundingClientRect();
              return bottom > top && top >= 0 && left >= 0 && bottom <= innerHeight && right <= innerWidth
                || [top, bottom, left, right, innerWidth, innerHeight];
            });
            assert.equal(inView, true, "the sentence out of view");
            await own.release();
          });
        });
    }
  });
