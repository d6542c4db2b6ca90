// The page's scripts and style use nothing that the oldest engines schools
// still have lack (web/README.md): the scripts' syntax by the language's
// version those engines all know and their interfaces by eslint-plugin-compat,
// the style by stylelint's check of what each engine supports.
import assert from "node:assert/strict";
import { basename, join } from "node:path";
import { test } from "node:test";
import compat from "eslint-plugin-compat";
import { ESLint } from "eslint";
import stylelint from "stylelint";
import { site } from "./harness.mjs";

// iPads on iPadOS 15, Chromebooks on Chrome 90, Firefox ESR 115.
const floor = ["safari >= 15", "ios_saf >= 15", "chrome >= 90", "firefox >= 115"];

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
          // object's type, at() and Object.hasOwn() (15.4).
          "no-restricted-syntax": ["error", { selector: "StaticBlock", message: "Safari before 16.4 has no static blocks" }],
          "no-restricted-properties": ["error", { property: "at", message: "Safari before 15.4 has no at()" },
            { object: "Object", property: "hasOwn", message: "Safari before 15.4 has no Object.hasOwn()" }],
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
