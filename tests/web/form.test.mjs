// The form on the page as the window shows it, on a tablet and on a phone,
// in a light and a dark palette (WEB_ENGINE: chromium, firefox or webkit).
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { darkPaletteAvailable, touchScreenAvailable } from "./drivers.mjs";
import { axeSource, caption, engine, form, panelWidth, repeated, start, pageFilesAreSound, usePage, view, waitFor, withBrowser } from "./harness.mjs";

const page = usePage();

describe("start-up", () => {
  test("opens as the window does", async () => {
    const shown = await view(page.browser);
    assert.deepEqual(shown.lines, repeated(101, "A"));
    assert.equal(shown.caption, "Gleiche Elemente");
    assert.equal(shown.boxShown, false);
    assert.equal(shown.box, "A");
    const texts = await page.browser.evaluate(() => ({
      title: document.title,
      lang: document.documentElement.lang,
      heading: document.getElementById("Label1").textContent,
      group: document.querySelector("#GroupBox1 legend").textContent,
      buttons: Array.from(document.querySelectorAll("#GroupBox1 button"), (button) => button.textContent),
    }));
    assert.deepEqual(texts, {
      title: form.title,
      lang: "de",
      heading: caption("Label1"),
      group: caption("GroupBox1"),
      buttons: ["Button1", "BitBtn1", "BitBtn2", "Button2", "Button3", "Button4"].map(caption),
    });
  });

  // Positions are relative to the panel's outer edge, as the form gives them.
  test("every control has the form's place and size", async () => {
    await page.browser.click("Button3");
    const places = await page.browser.evaluate((controls) => {
      const rect = (id) => document.getElementById(id).getBoundingClientRect();
      return Object.fromEntries(controls.map(({ name, parent }) => {
        const [box, origin] = [rect(name), rect(parent === "Form1" ? "Panel1" : parent)];
        return [name, [box.left - origin.left, box.top - origin.top, box.width, box.height].map(Math.round)];
      }).concat([["lineHeight", rect("Zeile0").height]]));
    }, form.controls);
    const expected = Object.fromEntries(form.controls.map(({ name, rect }) => [name, rect])
      .concat([["lineHeight", form.lineHeight]]));
    // Sized to its text, in a stand-in of the form's font's metrics.
    for (const { name, sizedToText, rect: [, , width] } of form.controls.filter((control) => control.sizedToText)) {
      assert.ok(Math.abs(places[name][2] - width) <= 8, `${name} is ${places[name][2]} pixels wide`);
      places[name][2] = width;
    }
    assert.deepEqual(places, expected);
  });

  // A phone's width; WebKit's MiniBrowser keeps a window at least 447 wide.
  test("on an iPad held sideways the form fills the screen, with buttons for a finger", {
    skip: !touchScreenAvailable(engine) && "only Chromium's driver makes a touch screen",
  }, async () => {
    await withBrowser({ touch: true }, async (tablet) => {
      await start(tablet, page.server.url);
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
    });
  });

  test("an iPad's home screen gets an opaque icon of 180 pixels and the program's short name", async () => {
    const icon = await page.browser.evaluate(async () => {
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

});

// What a phone shows: the form reflowed below its width, every target large
// enough for a finger and every text legible, nothing to scroll sideways.
// WebKit's MiniBrowser keeps a window at least 447 pixels wide.
describe("on a phone", () => {
  const reflowed = () => {
    const rect = (id) => document.getElementById(id).getBoundingClientRect();
    const targets = ["Button1", "BitBtn1", "BitBtn2", "Button2", "Button3", "Button4", "Edit1", "Zeile0"]
      .map((id) => [id, Math.round(rect(id).width), Math.round(rect(id).height)]);
    const texts = Array.from(document.querySelectorAll("#Panel1 *"))
      .filter((element) => Array.from(element.childNodes).some((node) => node.nodeType === 3 && node.data.trim()))
      .filter((element) => element.getClientRects().length > 0);
    const [list, group] = [rect("ListBox1"), rect("GroupBox1")];
    const screen = document.documentElement;
    return {
      width: screen.clientWidth,
      scrollsSideways: screen.scrollWidth > screen.clientWidth,
      small: targets.filter(([, width, height]) => width < 44 || height < 44),
      smallText: texts.map((element) => [element.id || element.localName, parseFloat(getComputedStyle(element).fontSize)])
        .filter(([, size]) => size < 12),
      listAbove: list.bottom <= group.top,
      listBeside: list.right <= group.left && list.top < group.bottom,
    };
  };
  // Held sideways, a phone is wider than the form but lower.
  for (const [width, height] of [[844, 390], [667, 375]]) {
    test(`held sideways at ${width} × ${height}, the form reflows as upright, not scaled down`, {
      skip: !touchScreenAvailable(engine) && "only Chromium's driver makes a touch screen",
    }, async () => {
      await withBrowser({ touch: true }, async (phone) => {
        await phone.resize(width, height);
        await start(phone, page.server.url);
        await phone.click("Button3");
        const shown = await phone.evaluate(reflowed);
        assert.equal(shown.scrollsSideways, false, `sideways at ${shown.width}`);
        assert.deepEqual(shown.small, []);
        assert.deepEqual(shown.smallText, []);
        assert.ok(shown.listAbove || shown.listBeside, "the list overlaps the buttons");
        assert.equal(await phone.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue("--fit")), "1");
      });
    });
  }

  test("at 390 pixels, nothing of the form is drawn once the program has ended", async () => {
    await page.browser.resize(390, 844);
    try {
      await waitFor(page.browser, (wanted) => document.documentElement.clientWidth < wanted, "the narrow window",
        panelWidth);
      await page.browser.click("BitBtn1");
      const drawn = await page.browser.evaluate(() => Array.from(document.querySelectorAll("#Panel1, #Panel1 *"))
        .filter((element) => element.getClientRects().length > 0).map((element) => element.id || element.localName));
      assert.deepEqual(drawn, []);
    } finally {
      await page.browser.resize(800, 600);
    }
  });

  for (const width of [320, 390]) {
    test(`at ${width} pixels the form reflows, with targets for a finger and legible text`, async () => {
      await page.browser.resize(width, 700);
      try {
        await page.browser.click("Button3");
        await waitFor(page.browser, (wanted) => document.documentElement.clientWidth < wanted, "the narrow window",
          panelWidth);
        const shown = await page.browser.evaluate(reflowed);
        assert.equal(shown.scrollsSideways, false, `sideways at ${shown.width}`);
        assert.deepEqual(shown.small, []);
        assert.deepEqual(shown.smallText, []);
        assert.ok(shown.listAbove || shown.listBeside, "the list overlaps the buttons");
        if (shown.width <= 330) assert.ok(shown.listAbove, "at 320 pixels the list stands above the buttons");
        if (shown.width >= 380) assert.ok(shown.listBeside, "where they fit, the list stands beside the buttons");
        await page.browser.click("Button2");
        assert.equal((await view(page.browser)).lines.length, 100);
      } finally {
        await page.browser.resize(800, 600);
      }
    });
  }
});

test("in forced colours, as Windows' high contrast has them, the selected line stands out", {
  skip: engine !== "chromium" && "only Chromium's driver emulates forced colours",
}, async () => {
  const tab = page.browser.page;
  await tab.emulateMedia({ forcedColors: "active" });
  await page.browser.click("Zeile3");
  assert.equal(await page.browser.evaluate(() => document.getElementById("Zeile3").getAttribute("aria-selected")), "true");
  const [selected, other] = [await tab.locator("#Zeile3").screenshot(), await tab.locator("#Zeile4").screenshot()];
  assert.ok(!selected.equals(other), "the selected line is drawn as the others");
});

test("a dark palette keeps the heading readable and the edges seen, and axe-core finds nothing", {
  skip: !darkPaletteAvailable(engine) && "WebKit's driver cannot choose a palette",
}, async () => {
  await withBrowser({ dark: true }, async (dark) => {
    await start(dark, page.server.url);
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
  });
});

// What Chromium reports of layout shifts since the page's start, on a
// desktop, a phone and a tablet: the first paint is the form's own.
test("nothing moves once the page is shown, on any screen", {
  skip: engine !== "chromium" && "only Chromium reports layout shifts",
}, async () => {
  for (const [screen, options] of [["desktop", {}], ["phone", { width: 390 }], ["tablet", { touch: true }]]) {
    await withBrowser(options, async (browser) => {
      await start(browser, page.server.url);
      // The buffered entries are the observer's as soon as it observes.
      const shifts = await browser.evaluate(() => {
        const observer = new PerformanceObserver(() => {});
        observer.observe({ type: "layout-shift", buffered: true });
        return observer.takeRecords().map((entry) => entry.value);
      });
      assert.deepEqual(shifts, [], screen);
    });
  }
});

pageFilesAreSound(page);
