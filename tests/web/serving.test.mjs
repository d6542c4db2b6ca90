// The page as a school serves it (WEB_ENGINE: chromium, firefox or webkit):
// installable, kept for use offline and replaced by a new release, two
// releases in two folders, a guest beside the school's own pages that
// touches nothing but its own files, and every failure to start said.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, utimesSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { after, test } from "node:test";
import { fileURLToPath } from "node:url";
import { scriptsBeforeThePage } from "./drivers.mjs";
import { engine, form, pageFilesAreSound, repeated, site, start, usePage, waitFor, withBrowser, withServer } from "./harness.mjs";
import { conjuncts } from "./unicode.mjs";

const page = usePage();

test("Chromium finds the manifest sound and the page installable", {
  skip: engine !== "chromium" && "only Chromium tells why a page cannot be installed",
}, async () => {
  await waitFor(page.browser, () => navigator.serviceWorker.controller !== null, "the service worker in control");
  const devtools = await page.browser.context.newCDPSession(page.browser.page);
  const { errors, data } = await devtools.send("Page.getAppManifest");
  assert.deepEqual(errors, []);
  assert.equal(JSON.parse(data).name, form.title);
  // The tests' browser profile is a private one, where nothing installs.
  const { installabilityErrors } = await devtools.send("Page.getInstallabilityErrors");
  assert.deepEqual(installabilityErrors.map(({ errorId }) => errorId).filter((id) => id !== "in-incognito"), []);
  await devtools.detach();
});

// The releases and changed copies made here, removed when the file's tests end.
const scratch = mkdtempSync(join(tmpdir(), "buchstabenfeld-serving-"));
after(() => rmSync(scratch, { recursive: true, force: true }));

// A release as a school makes one: the same files but for one line more in
// app.js, which marks the page as the release named, and the worker's
// version with it; its files last changed at the time given, which the
// server tells as their Last-Modified.
const moduleHash = (bytes) => `sha384-${createHash("sha384").update(bytes).digest("base64")}`;
const fileHash = (bytes) => createHash("sha256").update(bytes).digest("hex");
function release(name, modified = new Date()) {
  const site = mkdtempSync(join(scratch, `${name}-`));
  cpSync(process.env.WEB_SITE, site, { recursive: true, dereference: true });
  const script = join(site, "app.js");
  const original = readFileSync(script);
  writeFileSync(script, `${original}\ndocument.documentElement.dataset.release = "${name}";\n`);
  // The page names each module by an address and a hash of its own, and
  // the worker each file by its hash, which the build writes.
  const page = join(site, "index.html");
  const originalPage = readFileSync(page, "utf8");
  const { address } = JSON.parse(/id="FetchedFiles">([^<]*)</.exec(originalPage)[1])["./app.js"];
  writeFileSync(page, originalPage.replaceAll(moduleHash(original), moduleHash(readFileSync(script)))
    .replaceAll(address, `${address}-${name}`));
  const worker = join(site, "sw.js");
  writeFileSync(worker, readFileSync(worker, "utf8").replace(/^(const cacheName = `\$\{prefix\}).*`;$/m, `$1${name}\`;`)
    .replaceAll(fileHash(original), fileHash(readFileSync(script)))
    .replaceAll(fileHash(originalPage), fileHash(readFileSync(page))));
  for (const file of readdirSync(site)) utimesSync(join(site, file), modified, modified);
  return site;
}
const lastYear = new Date(Date.now() - 365 * 24 * 3600 * 1000);

const keptReleases = () => caches.keys().then((names) => names.filter((name) => name.startsWith("buchstabenfeld ")));
const releaseShown = () => document.documentElement.dataset.release ?? "";

// The offline copy, and its replacement by a new release at the same place,
// on a server that lets the browser keep its files for an hour.
test("after the first visit the page works offline, and a new release replaces the old one", async () => {
  await withServer(release("old", lastYear), {}, (own) => withBrowser({}, async (offline) => {
    await offline.open(own.url);
    await waitFor(offline, () => navigator.serviceWorker.controller !== null, "the service worker in control");
    await waitFor(offline, async (source) => (0, eval)(`(${source})`)().then((names) => names.length === 1),
      "the kept files", String(keptReleases));
    own.publish(release("new"));
    await offline.open(own.url);
    await waitFor(offline, async (source) => (0, eval)(`(${source})`)()
      .then((names) => names.length === 1 && names[0].endsWith(" new")), "the new release's files alone",
    String(keptReleases));
    await own.stop();
    await start(offline, own.url);
    assert.equal(await offline.evaluate(releaseShown), "new");
    await offline.click("Button2");
    assert.equal((await offline.evaluate(() => document.getElementById("ListBox1").children.length)), 100);
    // The folder's own address for the page, with a query a link may add.
    await start(offline, `${own.url}index.html?klasse=5b`);
  }));
});

// A school uploads a release file by file: the worker first, as unpacking
// the ZIP over the old release did while it listed sw.js second. A pupil who
// starts in between keeps the old release, whole; once the upload is whole,
// the new one, whole.
test("a release uploaded in parts, the worker first, is shown once it is whole, and the old one till then", async () => {
  await withServer(release("old", lastYear), {}, (own) => withBrowser({}, async (pupil) => {
    await pupil.open(own.url);
    await waitFor(pupil, () => navigator.serviceWorker.controller !== null, "the service worker in control");
    const fresh = release("new");
    own.publish(fresh, ["sw.js"]);
    for (let visit = 1; visit <= 2; ++visit) {
      await start(pupil, own.url);
      assert.equal(await pupil.evaluate(releaseShown), "old", `start ${visit} in the upload`);
      // The half upload's worker fails its install before the next start:
      // WebKit, left by its page before the install had fetched anything,
      // kept it installing for longer than a check waits, 1 start in 8
      // under load, and took no update behind it.
      await waitFor(pupil, () => navigator.serviceWorker.getRegistration()
        .then((registration) => registration.installing === null), "the half upload's install ended");
    }
    own.publish(fresh);
    await pupil.open(own.url);
    await waitFor(pupil, async (source) => (0, eval)(`(${source})`)()
      .then((names) => names.length === 1 && names[0].endsWith(" new")), "the new release's files alone",
    String(keptReleases));
    await start(pupil, own.url);
    assert.equal(await pupil.evaluate(releaseShown), "new");
    await pupil.click("Button2");
    assert.equal(await pupil.evaluate(() => document.getElementById("ListBox1").children.length), 100);
  }));
});

// The ZIP, unpacked over a release, brings the worker last.
test("the ZIP lists the service worker last", () => {
  const [zip] = readdirSync(join(site, "..")).filter((file) => file.endsWith("-web.zip"));
  const names = execFileSync("python3", ["-c", "import sys, zipfile; print(*zipfile.ZipFile(sys.argv[1]).namelist())",
    join(site, "..", zip)], { encoding: "utf8" }).trim().split(" ");
  assert.match(names.at(-1), /\/sw\.js$/);
  assert.ok(names.length > 20, names.join(" "));
});

// A class's folder and a teacher's trial of the next release, on one server
// that lets the browser keep nothing itself, so that offline only the worker
// answers.
test("two releases in two folders of one server each keep their files", async () => {
  await withServer(release("class", lastYear), { kept: "no-cache" }, (own) => withBrowser({}, async (offline) => {
    const trial = own.publishBeside("probe", release("trial", lastYear));
    for (const url of [own.url, trial]) {
      await offline.open(url);
      await waitFor(offline, () => navigator.serviceWorker.controller !== null, `the service worker of ${url}`);
    }
    await waitFor(offline, async (source) => (0, eval)(`(${source})`)().then((names) => names.length === 2),
      "both folders' files", String(keptReleases));
    await own.stop();
    for (const [url, name] of [[own.url, "class"], [trial, "trial"]]) {
      await start(offline, url);
      assert.equal(await offline.evaluate(releaseShown), name);
    }
  }));
});

const schoolPage = (title) => `<!DOCTYPE html><html lang="de"><title>${title}</title><h1>${title}</h1>`;
const titleShown = (driver) => driver.evaluate(() => document.title).catch(() => "");
const programShown = (driver) => driver.evaluate(() => document.documentElement.hasAttribute("data-ready"))
  .catch(() => false);

// Once the worker is in control and has kept the files.
async function visitOnce(driver, url) {
  await start(driver, url);
  await waitFor(driver, () => navigator.serviceWorker.controller !== null, "the service worker in control");
  await waitFor(driver, async (source) => (0, eval)(`(${source})`)().then((names) => names.length === 1),
    "the kept files", String(keptReleases));
}

// The page at a server's root, and in a folder with a teacher's trial page
// below it: after a pupil's visit, the school's pages are the school's,
// online and offline, where the browser says that they cannot be reached.
for (const [where, options, pages] of [
  ["at a server's root", { atRoot: true }, { "arbeitsblatt.html": "Arbeitsblatt", "klasse5/index.html": "Klasse 5" }],
  ["in a folder", {}, { "schule/buchstabenfeld/probe/index.html": "Probe", "schule/index.html": "Schule" }],
]) {
  test(`${where}, the worker answers for its own files alone`, async () => {
    const served = Object.fromEntries(Object.entries(pages).map(([path, title]) => [path, schoolPage(title)]));
    await withServer(site, { ...options, pages: served }, (own) => withBrowser({}, async (pupil) => {
      await visitOnce(pupil, own.url);
      const addresses = Object.entries(pages).map(([path, title]) => [`${own.origin}/${path.replace(/index\.html$/, "")}`, title]);
      for (const [address, title] of addresses) {
        await pupil.open(address);
        assert.equal(await titleShown(pupil), title, address);
      }
      await own.stop();
      await start(pupil, own.url);
      for (const [address] of addresses) {
        await pupil.open(address).catch(() => {});
        assert.equal(await programShown(pupil), false, `offline, ${address} shows the program`);
      }
    }));
  });
}

// The caches of earlier releases, named so for the whole server, go; the
// school's own stay.
test("the worker deletes the caches of earlier releases and no other", async () => {
  const pages = { "arbeitsblatt.html": schoolPage("Arbeitsblatt") };
  await withServer(site, { pages }, (own) => withBrowser({}, async (pupil) => {
    await pupil.open(`${own.origin}/arbeitsblatt.html`);
    await pupil.evaluate(() => Promise.all(["buchstabenfeld-1.0.0-0123456789ab", "schule-arbeitsblaetter"]
      .map((name) => caches.open(name))));
    await visitOnce(pupil, own.url);
    const names = await waitFor(pupil, () => caches.keys()
      .then((kept) => !kept.includes("buchstabenfeld-1.0.0-0123456789ab") && kept), "the earlier cache deleted");
    assert.deepEqual(names.filter((name) => !name.startsWith("buchstabenfeld ")), ["schule-arbeitsblaetter"]);
  }));
});

// A browser short of space evicts what a page keeps, and may keep its
// worker: at the next start online the files are kept again, and the page
// works offline once more, from the worker alone.
const keptFiles = () => caches.keys().then(async (names) => {
  const own = names.filter((name) => name.startsWith("buchstabenfeld "));
  return own.length === 1 ? (await (await caches.open(own[0])).keys()).length : 0;
});
test("files that the browser evicted are kept again at the next start online", async () => {
  await withServer(site, { kept: "no-cache" }, (own) => withBrowser({}, async (pupil) => {
    await visitOnce(pupil, own.url);
    const whole = await pupil.evaluate(keptFiles);
    await pupil.evaluate(() => caches.keys().then((names) => Promise.all(names.map((name) => caches.delete(name)))));
    await start(pupil, own.url);
    await waitFor(pupil, async (source, count) => (await (0, eval)(`(${source})`)()) === count, "the files kept again",
      String(keptFiles), whole);
    await own.stop();
    await start(pupil, own.url);
    await pupil.click("Button2");
    assert.equal(await pupil.evaluate(() => document.getElementById("ListBox1").children.length), 100);
  }));
});

// A school's filter that changes a file on the way fails every install:
// nothing is kept, which is said, and the form goes on working online.
test("an offline copy that cannot be kept is said, and the form works", async () => {
  const filtered = changedSite("index.html", (bytes) => `${bytes}<!-- Jugendschutzfilter -->\n`);
  await withServer(filtered, {}, (own) => withBrowser({}, async (pupil) => {
    await start(pupil, own.url);
    const said = await waitFor(pupil, () => !document.getElementById("Failure").hidden
      && document.getElementById("Failure").textContent, "the sentence that nothing is kept");
    assert.equal(said, "Das Programm lässt sich in diesem Browser nicht für die Nutzung ohne Netz speichern; "
      + "mit Verbindung zum Server funktioniert es.");
    assert.equal(await pupil.evaluate(keptFiles), 0);
    await pupil.click("Button2");
    assert.equal(await pupil.evaluate(() => document.getElementById("Panel1").hidden), false);
    assert.equal(await pupil.evaluate(() => document.getElementById("ListBox1").children.length), 100);
  }));
});

// A copy of the page with one file changed as given, or removed.
function changedSite(file, change) {
  const changed = mkdtempSync(join(scratch, "changed-"));
  cpSync(site, changed, { recursive: true, dereference: true });
  if (change) writeFileSync(join(changed, file), change(readFileSync(join(changed, file))));
  else rmSync(join(changed, file));
  return changed;
}

// Whatever keeps the program from starting is said on the page, and to a
// screen reader as an alert, and the form is hidden.
const unfetched = /Eine Datei des Programms fehlt auf dem Server, ist unvollständig oder wurde blockiert\./;
const failures = [
  ["a missing field.wasm", () => changedSite("field.wasm"), {},
    /^Das Programm kann nicht starten\. Die Datei field\.wasm fehlt auf dem Server \(404\)\./],
  ["a missing app.js", () => changedSite("app.js"), {}, unfetched],
  ["a module that app.js needs, missing", () => changedSite("list.js"), {}, unfetched],
  // Cut where a statement ends, it would still run, and never finish.
  ["app.js cut short", () => changedSite("app.js", (bytes) => String(bytes).split("// The four commands")[0]), {},
    unfetched],
  // WebKit checks no hash of a module it preloads, which only an import map
  // could give it, and a school's policy may forbid one: there the module
  // is refused for what it is, cut short.
  ["a module that app.js needs, cut short", () => changedSite("keys.js", (bytes) => bytes.subarray(0, bytes.length / 2)), {},
    engine === "webkit" ? /Eine Datei des Programms ist fehlerhaft/ : unfetched],
  ["app.js blocked, sent as plain text", () => site, { types: { "app.js": "text/plain" } }, unfetched],
  // A file of another release, as a half-done upload leaves one: a classic
  // script, and a field.wasm that runs as well, with a section of its own.
  ["a load.js of another release", () => changedSite("load.js", (bytes) => `${bytes}\n// 1.1.0\n`), {}, unfetched],
  ["a field.wasm of another release", () => changedSite("field.wasm",
    (bytes) => Buffer.concat([bytes, Buffer.from([0, 6, 5, ...Buffer.from("1.1.0")])])), {},
  /Die Datei field\.wasm auf dem Server gehört nicht zu dieser Seite: Sie ist von einer anderen Fassung, unvollständig oder verändert\./],
];
for (const [what, served, options, sentence] of failures) {
  test(`${what} is said on the page, and to a screen reader as an alert`, async () => {
    await withServer(served(), options, (own) => withBrowser({}, async (broken) => {
      await broken.open(own.url);
      const failure = await waitFor(broken, () => {
        const said = document.getElementById("Failure");
        return !said.hidden && { role: said.getAttribute("role"), text: said.textContent,
          formHidden: document.getElementById("Panel1").hidden };
      }, "the failure said");
      assert.equal(failure.role, "alert");
      assert.match(failure.text, /^Das Programm kann nicht starten\. /);
      assert.match(failure.text, sentence);
      assert.match(failure.text, /Bitte die Seite neu laden; hilft das nicht, bitte der Lehrkraft Bescheid geben\.$/);
      assert.equal(failure.formHidden, true);
    }));
  });
}

// On a slow network, where field.wasm comes late, the form is shown: the
// page says that the program is still loading, asks for a press again,
// which it does not take, and once the program is ready says nothing more
// and runs nothing of the press.
const said = () => !document.getElementById("Failure").hidden && document.getElementById("Failure").textContent;
const startLines = () => Array.from(document.getElementById("ListBox1").children, (line) => line.textContent);
test("a program still loading says so, and a press before it is ready is told, not taken", async () => {
  await withServer(site, { stalled: ["field.wasm"] }, (own) => withBrowser({}, async (pupil) => {
    await pupil.open(own.url);
    assert.equal(await waitFor(pupil, said, "the loading said"), "Das Programm lädt noch. Bitte einen Augenblick warten.");
    await pupil.click("Button1");
    const pressTold = () => document.getElementById("Failure").textContent.includes("noch einmal drücken")
      && document.getElementById("Failure").textContent;
    assert.equal(await waitFor(pupil, pressTold, "the press told"),
      "Das Programm lädt noch. Bitte einen Augenblick warten und dann noch einmal drücken.");
    assert.equal(await pupil.evaluate(() => document.documentElement.hasAttribute("data-ready")), false);
    await own.release();
    await waitFor(pupil, () => document.documentElement.hasAttribute("data-ready"), "the program ready");
    assert.equal(await pupil.evaluate(said), false);
    assert.deepEqual(await pupil.evaluate(startLines), repeated(101, form.startLetter));
    assert.equal(await pupil.evaluate(() => document.getElementById("Announcement").textContent), "");
  }));
});

// After half a minute the page says that the network fails, on its own and
// for a press; the page's clock is run on here, not waited for.
test("a program that does not come in half a minute says that the network fails", {
  skip: engine === "webkit" && "WebKit's driver cannot run the page's clock on",
}, async () => {
  await withServer(site, { stalled: ["field.wasm"] }, (own) => withBrowser({}, async (pupil) => {
    await pupil.context.clock.install();
    await pupil.open(own.url);
    await pupil.context.clock.runFor(30000);
    const failing = /^Das Programm lädt seit einer halben Minute und ist noch nicht da: Das Netz ist sehr langsam oder unterbrochen\./;
    assert.match(await waitFor(pupil, said, "the network's failure said"), failing);
    await pupil.click("Button1");
    assert.match(await pupil.evaluate(said), failing);
    await own.release();
  }));
});

// A school's filter runs its script in the page, with no policy and under
// web/README.md's: its style, its call home and its error are none of the
// program's, which starts and fills.
for (const [what, headers] of [["with no policy", {}],
  ["under web/README.md's policy", { "Content-Security-Policy": "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'" }]]) {
  test(`a school's extension in the page stops nothing, ${what}`, { skip: engine !== "chromium"
    && "only Chromium loads an unpacked extension here" }, async () => {
    const extension = join(dirname(fileURLToPath(import.meta.url)), "extension");
    await withServer(site, { headers }, (own) => withBrowser({ extension }, async (pupil) => {
      await pupil.open(own.url);
      await waitFor(pupil, () => document.documentElement.hasAttribute("data-ready"), "the first fill");
      await pupil.click("Button2");
      const shown = await pupil.evaluate(() => ({ failure: document.getElementById("Failure").hidden,
        form: document.getElementById("Panel1").hidden, lines: document.getElementById("ListBox1").children.length }));
      assert.deepEqual(shown, { failure: true, form: false, lines: 100 });
      assert.ok(pupil.problems.some((problem) => problem.includes("the filter failed")), pupil.problems.join("; "));
    }));
  });
}

// Wi-Fi that drops while field.wasm comes: the page says so in its own
// words, in German, never in the browser's.
test("a connection that drops while the program loads is said in German", async () => {
  await withServer(site, { dropped: ["field.wasm"] }, (own) => withBrowser({}, async (pupil) => {
    await pupil.open(own.url);
    const said = () => !document.getElementById("Failure").hidden && document.getElementById("Failure").textContent;
    assert.match(await waitFor(pupil, said, "the failure said"),
      /^Das Programm kann nicht starten\. Die Verbindung zum Server ist abgebrochen, vielleicht ist das Netz weg\. Bitte die Seite neu laden; hilft das nicht, bitte der Lehrkraft Bescheid geben\.$/);
  }));
});

// A school's server may send a security policy of its own: the strictest
// that lets the program run, web/README.md's, and two that keep it from
// running, which the page says, with what the server must allow.
const policies = [
  ["the policy web/README.md names", "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'", null],
  ["a policy that forbids WebAssembly", "default-src 'self'", null],
  ["a policy that forbids the page's scripts", "default-src 'self'; script-src 'none'",
    /^Das Programm kann nicht starten: .*Content-Security-Policy.*„script-src 'self' 'wasm-unsafe-eval'“ erlauben\./],
];
for (const [what, policy, sentence] of policies) {
  test(`under ${what}, the program ${sentence ? "says why it cannot start" : "runs"}`, async () => {
    await withServer(site, { headers: { "Content-Security-Policy": policy } }, (own) => withBrowser({}, async (pupil) => {
      await pupil.open(own.url);
      if (!sentence) {
        await waitFor(pupil, () => document.documentElement.hasAttribute("data-ready"), "the first fill");
        await pupil.click("Button1");
        const shown = await pupil.evaluate(() => ({ failure: document.getElementById("Failure").hidden,
          blocked: document.getElementById("ScriptsBlocked").getClientRects().length,
          lines: document.getElementById("ListBox1").children.length,
          asJavaScript: performance.getEntriesByType("resource").some(({ name }) => /\/field\.asm\.js\?/.test(name)) }));
        // Where the policy forbids WebAssembly, the field runs as JavaScript,
        // and so it does in Chrome 90, which knows no 'wasm-unsafe-eval'.
        const asJavaScript = !policy.includes("wasm-unsafe-eval") || engine === "chromium-90";
        assert.deepEqual(shown, { failure: true, blocked: 0, lines: 101, asJavaScript });
        return;
      }
      const said = await waitFor(pupil, () => [document.getElementById("Failure"), document.getElementById("ScriptsBlocked")]
        .find((element) => element.getClientRects().length > 0)?.textContent.replace(/\s+/g, " "), "the failure said");
      assert.match(said, sentence);
      assert.equal(await pupil.evaluate(() => document.getElementById("Panel1").getClientRects().length), 0,
        "the form is drawn");
    }));
  });
}

// As an older engine or another server would have the page, by a script
// run before the page's own.
const olderEngines = [
  // Such an engine runs no module, and so never the program.
  ["an engine without modules says that it is too old", `delete HTMLScriptElement.prototype.noModule;
    const append = Node.prototype.appendChild;
    Node.prototype.appendChild = function (node) { return node.type === "module" ? node : append.call(this, node); };`,
  async (older) => {
    const said = await waitFor(older, () => !document.getElementById("Failure").hidden
      && document.getElementById("Failure").textContent, "the failure said");
    assert.match(said, /^Das Programm kann nicht starten\. Dieser Browser ist zu alt dafür\./);
  }],
  ["without Intl.Segmenter, a letter keeps its combining mark, and a flag and a conjunct are whole", "delete Intl.Segmenter;",
    async (older) => {
      await waitFor(older, () => document.documentElement.hasAttribute("data-ready"), "the first fill");
      const typedAndShown = [["e\u0301tude", "é"], ["🇩🇪 Flagge", "🇩🇪"], ["👩‍👩‍👧 Familie", "👩‍👩‍👧"],
        ...conjuncts.map(([, typed, line]) => [typed, line])];
      for (const [typed, line] of typedAndShown) {
        await older.click("Button3");
        await older.fill("Edit1", typed);
        await older.click("Button3");
        const lines = await older.evaluate(() => Array.from(document.getElementById("ListBox1").children,
          (shown) => shown.textContent));
        assert.deepEqual(lines, repeated(101, line));
      }
    }],
  ["on plain http from a school's server, the page says that it works only online",
    "Object.defineProperty(window, 'isSecureContext', { value: false });", async (older) => {
      await waitFor(older, () => document.documentElement.hasAttribute("data-ready"), "the first fill");
      const said = await older.evaluate(() => {
        const failure = document.getElementById("Failure");
        return [failure.hidden, failure.getAttribute("role"), failure.textContent, document.getElementById("Panel1").hidden];
      });
      assert.deepEqual(said, [false, "alert", "Diese Seite kommt ohne HTTPS: Sie funktioniert nur mit Verbindung "
        + "zum Server und lässt sich nicht installieren.", false]);
    }],
];
for (const [what, before, check] of olderEngines) {
  test(what, { skip: !scriptsBeforeThePage(engine) && "WebKit's driver runs no script before the page's own" },
    () => withBrowser({ before }, async (older) => {
      await older.open(page.server.url);
      await check(older);
    }));
}

pageFilesAreSound(page);
