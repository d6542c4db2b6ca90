// One way to drive the page in every engine: Chromium, Chromium 90 and
// Firefox through playwright-core, WebKit through its own WebDriver. Clicks and keys are
// real input events in all three; scripts only read what the page shows.
import { execFileSync, spawn } from "node:child_process";
import { chromium, firefox } from "playwright-core";

export const onPath = (name) => execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();

// What is typed with each key name of the tests, for WebDriver.
const webDriverKeys = {
  Alt: "\uE00A", Control: "\uE009", Meta: "\uE03D", Shift: "\uE008", Tab: "\uE004", Enter: "\uE007", Escape: "\uE00C",
  ArrowDown: "\uE015", ArrowUp: "\uE013", End: "\uE010", Home: "\uE011", Backspace: "\uE003",
};

// A dark palette is the browser's from its start: Firefox over WebDriver
// BiDi cannot switch it afterwards.
const chromiumArguments = ["--disable-gpu", "--disable-background-networking", "--disable-component-update",
  "--disable-sync", "--no-first-run"];
// Chromium 90 is the floor's Chrome, as the tests' build unpacks it.
const isChromium = (engine) => engine.startsWith("chromium");
const chromiumExecutable = (engine) => (engine === "chromium-90"
  ? new URL("chromium-90/chromium", import.meta.url).pathname : onPath("chromium"));
const launchBrowser = (engine, dark) => (isChromium(engine)
  ? chromium.launch({ executablePath: chromiumExecutable(engine), args: chromiumArguments })
  : firefox.launch({
    channel: "moz-firefox",
    executablePath: onPath("firefox-esr"),
    firefoxUserPrefs: { "layout.css.prefers-color-scheme.content-override": dark ? 0 : 1 },
  }));

// A test file's checks share one browser of each palette, each check in a
// context of its own, whose storage, caches and workers no other sees: the
// browser's start is most of a check's time on a slow machine.
const browsers = new Map();
function sharedBrowser(engine, dark) {
  const key = `${engine} ${dark}`;
  if (!browsers.has(key)) browsers.set(key, launchBrowser(engine, dark));
  return browsers.get(key);
}
export async function closeBrowsers() {
  const started = [...browsers.values()];
  browsers.clear();
  await Promise.all(started.map(async (browser) => (await browser).close()));
}

// A script given runs in each page before the page's own, as an older engine
// or another server would have it. A touch screen is an iPad's, held
// sideways; a width given is a phone's. An extension, unpacked in the folder
// given, is a Chromium's of its own, as a managed Chromebook has a school's.
async function playwright(engine, { dark, before, touch, width, extension }) {
  const settings = {
    viewport: touch ? { width: 1180, height: 820 } : { width: width ?? 800, height: width ? 700 : 600 },
    hasTouch: touch, isMobile: touch,
    locale: "de-DE", ...(isChromium(engine) && { colorScheme: dark ? "dark" : "light" }),
  };
  const context = extension
    ? await chromium.launchPersistentContext("", { ...settings, executablePath: onPath("chromium"),
      args: [...chromiumArguments, `--disable-extensions-except=${extension}`, `--load-extension=${extension}`] })
    : await (await sharedBrowser(engine, dark)).newContext(settings);
  if (before) await context.addInitScript(before);
  const page = await context.newPage();
  const problems = [];
  page.on("console", (message) => { if (message.type() === "error") problems.push(message.text()); });
  page.on("pageerror", (error) => problems.push(String(error)));
  page.on("response", (response) => {
    if (response.status() >= 400) problems.push(`${response.status()} ${response.url()}`);
  });
  // Chromium 90 knows nothing of what playwright asks of a control before it
  // acts on it (checkVisibility, Chrome 105); there it acts at once.
  const acting = { force: engine === "chromium-90" };
  return {
    engine,
    problems,
    page,
    context,
    open: (url) => page.goto(url),
    evaluate: (source, ...args) => page.evaluate(({ source, args }) => (0, eval)(`(${source})`)(...args),
      { source: String(source), args }),
    click: (id) => page.click(`#${id}`, acting),
    press: (keys) => page.keyboard.press(keys),
    fill: (id, text) => page.fill(`#${id}`, text, acting),
    resize: (width, height) => page.setViewportSize({ width, height }),
    close: () => context.close(),
  };
}

// WebKitGTK's MiniBrowser under WebKitWebDriver, spoken to in W3C WebDriver,
// which has no way to hand out the page's console messages.
let webDriverPort = 20000 + (process.pid % 1000) * 8;
async function webkit() {
  const port = webDriverPort++;
  const driver = spawn("WebKitWebDriver", [`--port=${port}`], { stdio: "ignore" });
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, path, body) => {
    const response = await fetch(`${base}${path}`, {
      method, headers: { "Content-Type": "application/json" }, body: body && JSON.stringify(body),
    });
    const { value } = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${path}: ${value.error}: ${value.message}`);
    return value;
  };
  for (let tries = 0; ; ++tries) {
    try { await call("GET", "/status"); break; } catch (error) {
      if (tries > 100) throw error;
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
  const { sessionId } = await call("POST", "/session", {
    capabilities: {
      alwaysMatch: {
        "webkitgtk:browserOptions": {
          binary: "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser", args: ["--automation"],
        },
      },
    },
  });
  const session = (path) => `/session/${sessionId}${path}`;
  const element = async (id) =>
    Object.values(await call("POST", session("/element"), { using: "css selector", value: `#${id}` }))[0];
  const evaluate = (source, ...args) => call("POST", session("/execute/sync"),
    { script: `return (${source})(...arguments);`, args });
  const keyActions = (keys) => {
    const names = keys.split("+");
    const values = names.map((name) => webDriverKeys[name] ?? name);
    return [...values.map((value) => ({ type: "keyDown", value })),
      ...values.reverse().map((value) => ({ type: "keyUp", value }))];
  };
  return {
    engine: "webkit",
    open: (url) => call("POST", session("/url"), { url }),
    evaluate,
    click: async (id) => call("POST", session(`/element/${await element(id)}/click`), {}),
    press: async (keys) => {
      await call("POST", session("/actions"), { actions: [{ type: "key", id: "keyboard", actions: keyActions(keys) }] });
      await call("DELETE", session("/actions"));
    },
    // The driver types no character beyond the Basic Multilingual Plane:
    // such a text is put in as a paste would put it.
    fill: async (id, text) => {
      const target = await element(id);
      await call("POST", session(`/element/${target}/clear`), {});
      if (/[\u{10000}-\u{10FFFF}]/u.test(text)) {
        await evaluate((box, pasted) => {
          box.value = pasted;
          box.dispatchEvent(new InputEvent("input", { inputType: "insertFromPaste", data: pasted }));
        }, { "element-6066-11e4-a52e-4f735466cecf": target }, text);
      } else if (text) {
        await call("POST", session(`/element/${target}/value`), { text });
      }
    },
    resize: (width, height) => call("POST", session("/window/rect"), { width, height }),
    screenshot: () => call("GET", session("/screenshot")),
    close: async () => {
      await call("DELETE", session("")).catch(() => {});
      driver.kill();
    },
  };
}

// WebKit's driver cannot choose a palette: it has the desktop's light one;
// nor can it run a script before the page's own. Only Chromium's can be a
// touch screen.
export const darkPaletteAvailable = (engine) => engine !== "webkit";
export const scriptsBeforeThePage = (engine) => engine !== "webkit";
export const touchScreenAvailable = (engine) => engine === "chromium";

export const launch = (engine, { dark = false, before, touch = false, width, extension } = {}) =>
  (engine === "webkit" ? webkit() : playwright(engine, { dark, before, touch, width, extension }));
