// The page's figures in Chromium and Firefox: the bytes of a first load,
// the time from navigation to the first frame with 101 lines, and each
// command from its click to the next painted frame, against a bare page,
// served the same way, that shows and replaces the same 101 lines in a
// plain list. A first load is also timed for the page's HTML with its style
// and without its head's scripts, whose cost to the first frame has the
// goal of a quarter more at most, and without each of them alone, which
// names what each costs.
//
//   WEB_SITE=build/web/site WEB_MODULES=build/tests/web node bench/web.mjs [ROUNDS]
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

// The tests' packages, server and browser look-up, from the folder given,
// however it is given.
const modules = resolve(process.env.WEB_MODULES);
const { chromium, firefox } = createRequire(join(modules, "package.json"))("playwright-core");
const { onPath } = await import(pathToFileURL(join(modules, "drivers.mjs")));
const { startServer } = await import(pathToFileURL(join(modules, "server.mjs")));
const site = process.env.WEB_SITE;
const rounds = Number(process.argv[2] ?? 101);
// As many first loads, up to 15: each is a new profile's.
const loadRounds = Math.min(rounds, 15);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Times the first frame that shows 101 lines, counted from navigation.
const firstLines = () => {
  new MutationObserver((_, observer) => {
    if (document.getElementById("ListBox1")?.children.length !== 101) return;
    observer.disconnect();
    requestAnimationFrame(() => setTimeout(() => { window.firstLines = performance.now(); }));
  }).observe(document, { childList: true, subtree: true });
};

// From the click to the next painted frame: a task queued from the frame's
// animation callback runs once that frame has been painted. The browsers
// paint as fast as they can, not at the display's rate, so that a frame's
// deadline does not round the time up. Each timed click follows an untimed
// one of another (changing) command: a click that changes nothing on the
// screen, Wiederholen after Wiederholen, waits for no frame of its own.
const timeClick = async ([id, before]) => {
  const nextFrame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
  document.getElementById(before).click();
  await nextFrame();
  const start = performance.now();
  document.getElementById(id).click();
  await nextFrame();
  return performance.now() - start;
};

const floorPage = `<!DOCTYPE html><html lang="de"><title>Boden</title>
<ul id="ListBox1" style="height:265px;width:121px;overflow-y:auto;margin:0;padding:0;list-style:none;font:11px Arial"></ul>
<button id="Refill">Neu</button>
<script>
  const list = document.getElementById("ListBox1");
  const refill = () => list.replaceChildren(...Array.from({ length: 101 }, () => {
    const line = document.createElement("li");
    line.style.height = "13px";
    line.textContent = String.fromCharCode(65 + Math.floor(Math.random() * 26));
    return line;
  }));
  document.getElementById("Refill").addEventListener("click", refill);
  refill();
</script>`;

const server = await startServer(site);
const { url } = server;
const floorFolder = mkdtempSync(join(tmpdir(), "buchstabenfeld-floor-"));
writeFileSync(join(floorFolder, "index.html"), floorPage);
const floorUrl = server.publishBeside("boden", floorFolder);
// The page without the head's scripts named, in a folder of its own with
// the files it still names, the form shown as the scripts would show it.
const headScripts = ["failure.js", "fit.js", "load.js"];
const pageFolders = [];
function pageWithout(scripts) {
  const folder = mkdtempSync(join(tmpdir(), "buchstabenfeld-without-"));
  pageFolders.push(folder);
  const dropped = new RegExp(`<script src="(?:${scripts.join("|").replaceAll(".", "\\.")})\\?[^>]*><\\/script>`, "g");
  writeFileSync(join(folder, "index.html"), readFileSync(join(site, "index.html"), "utf8").replace(dropped, "")
    .replace("<html ", '<html class="scripts-run" '));
  for (const file of ["style.css", ...headScripts]) copyFileSync(join(site, file), join(folder, file));
  return server.publishBeside(`ohne-${pageFolders.length}`, folder);
}
const variants = [["with its HTML and style alone", pageWithout(headScripts)],
  ...headScripts.map((script) => [`without ${script}`, pageWithout([script])])];

const commands = [["Zufallszeichen", "Button1", "BitBtn2"], ["Aufsteigend", "Button2", "BitBtn2"],
  ["Absteigend", "Button4", "BitBtn2"], ["Wiederholen", "BitBtn2", "Button1"]];

// A first load in a new profile: the time to the first frame with 101
// lines, and the bytes fetched.
async function firstLoad(browser, address) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.addInitScript(firstLines);
  await page.goto(address);
  const time = await page.waitForFunction(() => window.firstLines).then((handle) => handle.jsonValue());
  const bytes = await page.evaluate(() => performance.getEntriesByType("navigation")
    .concat(performance.getEntriesByType("resource")).reduce((sum, entry) => sum + entry.encodedBodySize, 0));
  await context.close();
  return { time, bytes };
}

async function measure(name, browser) {
  const loads = { program: [], floor: [], bytes: [], variants: variants.map(() => []) };
  for (let round = 0; round < loadRounds; ++round) {
    const program = await firstLoad(browser, url);
    loads.program.push(program.time);
    loads.bytes.push(program.bytes);
    loads.floor.push((await firstLoad(browser, floorUrl)).time);
    for (const [i, [, address]] of variants.entries()) loads.variants[i].push((await firstLoad(browser, address)).time);
  }
  const context = await browser.newContext();
  const program = await context.newPage();
  await program.goto(url);
  await program.waitForFunction(() => document.documentElement.hasAttribute("data-ready"));
  const floor = await context.newPage();
  await floor.setContent(floorPage);
  const rows = [];
  for (const [caption, id, before] of commands) {
    const times = { program: [], floor: [] };
    for (let round = 0; round < rounds; ++round) {
      times.program.push(await program.evaluate(timeClick, [id, before]));
      times.floor.push(await floor.evaluate(timeClick, ["Refill", "Refill"]));
    }
    rows.push([caption, median(times.program), median(times.floor)]);
  }
  await browser.close();
  console.log(`\n${name}, ${rounds} clicks of each command, ${loadRounds} first loads`);
  console.log("| | program | floor | ratio |\n|---|---:|---:|---:|");
  console.log(`| first load, bytes fetched | ${median(loads.bytes)} | | |`);
  const [loadTime, floorLoad] = [median(loads.program), median(loads.floor)];
  console.log(`| navigation to the first frame with 101 lines | ${loadTime.toFixed(1)} ms | ${floorLoad.toFixed(1)} ms | ${
    (loadTime / floorLoad).toFixed(2)} |`);
  // The program's first frame against each: against the first, the goal is
  // 1.25 or less.
  for (const [i, [caption]] of variants.entries()) {
    const time = median(loads.variants[i]);
    console.log(`| the same, the page ${caption} (ratio: the program against it) | ${time.toFixed(1)} ms | | ${
      (loadTime / time).toFixed(2)} |`);
  }
  for (const [caption, program, floor] of rows)
    console.log(`| ${caption}, click to painted frame | ${program.toFixed(2)} ms | ${floor.toFixed(2)} ms | ${(program / floor).toFixed(2)} |`);
}

const folderBytes = readdirSync(site).reduce((sum, file) => sum + statSync(join(site, file)).size, 0);
console.log(`The page's folder: ${folderBytes} bytes in ${readdirSync(site).length} files (goal: 100 KB or less)`);
try {
  await measure(`Chromium ${execFileSync(onPath("chromium"), ["--version"], { encoding: "utf8" }).trim()}`,
    await chromium.launch({
      executablePath: onPath("chromium"),
      args: ["--disable-gpu", "--disable-background-networking", "--disable-frame-rate-limit", "--disable-gpu-vsync"],
    }));
  await measure(execFileSync(onPath("firefox-esr"), ["--version"], { encoding: "utf8" }).trim(),
    await firefox.launch({
      channel: "moz-firefox", executablePath: onPath("firefox-esr"), firefoxUserPrefs: { "layout.frame_rate": 0 },
    }));
} finally {
  await server.stop();
  rmSync(floorFolder, { recursive: true, force: true });
  for (const folder of pageFolders) rmSync(folder, { recursive: true, force: true });
}
