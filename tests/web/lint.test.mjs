// The page's scripts, style and field.wasm use nothing that the oldest
// engines schools still have lack (web/README.md): the scripts' syntax by
// the language's version those engines all know, their interfaces by
// eslint-plugin-compat and the methods it cannot tell by MDN's data, the
// style by stylelint's check of what each engine supports, field.wasm by
// wabt's validator with what MDN's data says they lack turned off.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { basename, join } from "node:path";
import { test } from "node:test";
import compat from "eslint-plugin-compat";
import { ESLint } from "eslint";
import stylelint from "stylelint";
import { floor, membersLacked, webAssemblyLacked } from "./floor.mjs";
import { site } from "./harness.mjs";

test("MDN's data tells the methods that the oldest engines lack", () => {
  const lacked = membersLacked();
  for (const name of ["at", "hasOwn", "findLast", "toSorted"]) assert.ok(lacked.includes(name), name);
  for (const name of ["includes", "flatMap", "padStart"]) assert.ok(!lacked.includes(name), name);
});

test("the scripts use nothing that the oldest engines lack", async () => {
  const eslint = new ESLint({
    cwd: site,
    overrideConfigFile: true,
    overrideConfig: [
      {
        files: ["**/*.js"],
        plugins: { compat },
        languageOptions: { ecmaVersion: 2022, sourceType: "module" },
        // Chromium's keyboard map is asked for only where it is there
        // (keys.js), and its letters are learned from the typing elsewhere.
        settings: { browsers: floor, polyfills: ["navigator.keyboard"] },
        rules: {
          "compat/compat": "error",
          // Of ECMAScript 2022, what Safari 15 lacks: static blocks (16.4),
          // and the methods that eslint-plugin-compat cannot tell by their
          // object's type.
          "no-restricted-syntax": ["error", { selector: "StaticBlock", message: "Safari before 16.4 has no static blocks" }],
          "no-restricted-properties": ["error", ...membersLacked().map((property) =>
            ({ property, message: "not in every one of the oldest engines, by MDN's data" }))],
        },
      },
      { files: ["failure.js", "fit.js", "load.js", "sw.js"], languageOptions: { sourceType: "script" } },
    ],
  });
  const results = await eslint.lintFiles(["*.js"]);
  assert.ok(results.length >= 10, `${results.length} scripts`);
  const problems = results.flatMap(({ filePath, messages }) =>
    messages.map(({ line, message }) => `${basename(filePath)}:${line}: ${message}`));
  assert.deepEqual(problems, []);
});

// What the style uses of features that some of those engines know in part,
// or not at all, where that leaves the page as it should be.
const degradeGracefully = [
  // Firefox before 126 does not zoom: the form keeps its size, which fits.
  "css-zoom",
  // Safari knows touch-action's one value the page uses, manipulation.
  "css-touch-action",
  // Only clip-path's inset(), which every one of them knows.
  "css-clip-path", "css-masks",
  // Only overflow's values of one word, not clip or two values.
  "css-overflow",
  // Only behind @supports selector(:focus-visible).
  "css-focus-visible",
];

test("field.wasm uses nothing that the oldest engines lack", () => {
  const known = execFileSync("wasm-validate", ["--help"], { encoding: "utf8" });
  // A feature wabt does not know it cannot read either; one it turns on
  // only when asked stays off.
  const off = webAssemblyLacked().map((name) => `--disable-${name}`).filter((flag) => known.includes(flag));
  assert.ok(off.includes("--disable-bulk-memory"), off.join(" "));
  execFileSync("wasm-validate", [...off, join(site, "field.wasm")], { stdio: "inherit" });
});

test("the style uses nothing that the oldest engines lack", async () => {
  const { results } = await stylelint.lint({
    files: join(site, "style.css"),
    config: {
      plugins: ["stylelint-no-unsupported-browser-features"],
      rules: {
        "plugin/no-unsupported-browser-features": [true, { browsers: floor, ignore: degradeGracefully, severity: "error" }],
      },
    },
  });
  assert.deepEqual(results.flatMap(({ warnings }) => warnings.map(({ line, text }) => `style.css:${line}: ${text}`)), []);
});
