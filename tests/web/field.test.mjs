// field.wasm, the letter field compiled for the page, over many real draws:
// the same rules as the desktop's, on a 32-bit machine with its own C++
// runtime; or, where WEB_FIELD is field.asm.js, the same field as
// JavaScript, which wasm2js made of it. WEB_SITE is the built page's folder.
import assert from "node:assert/strict";
import { getRandomValues } from "node:crypto";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { test } from "node:test";
import { pathToFileURL } from "node:url";
import { unicodeClusterCases } from "./unicode.mjs";

const built = (file) => join(process.env.WEB_SITE, file);
const { loadField, loadFieldScript } = await import(pathToFileURL(built("field.js")));

const field = process.env.WEB_FIELD === "field.asm.js"
  ? loadFieldScript((await import(pathToFileURL(built("field.asm.js")))).instantiate)
  : await loadField(readFileSync(built("field.wasm")));
field.seed(...getRandomValues(new Uint32Array(2)));

const A = 65;
const Z = 90;
const rounds = 4000;
const cells = (from = 0) => Array.from({ length: field.high + 1 - from }, (_, i) => field.cell(from + i));
const codes = (from = 0) => cells(from).map((cell) => cell.codePointAt(0));

// Pearson's statistic against equal counts. With 25 degrees of freedom it
// exceeds 80 by chance once in ten million runs.
function chiSquare(counts) {
  const total = counts.reduce((sum, count) => sum + count, 0);
  const expected = total / counts.length;
  return counts.reduce((sum, count) => sum + (count - expected) ** 2 / expected, 0);
}

test("random letters: all 101 cells drawn, every letter equally likely in every cell", () => {
  const byCell = Array.from({ length: field.high + 1 }, () => Array(26).fill(0));
  for (let round = 0; round < rounds; ++round) {
    assert.equal(field.fillRandom(), 0);
    const letters = codes();
    assert.ok(letters.every((code) => code >= A && code <= Z), cells().join(""));
    letters.forEach((code, cell) => { byCell[cell][code - A] += 1; });
  }
  const all = byCell.reduce((sum, counts) => sum.map((count, i) => count + counts[i]));
  assert.ok(chiSquare(all) < 80, `letters over all cells: ${all}`);
  for (const cell of [0, 50, 100])
    assert.ok(chiSquare(byCell[cell]) < 80, `cell ${cell}: ${byCell[cell]}`);
});

for (const [name, fill, direction, end] of [
  ["ascending", () => field.fillAscending(), +1, Z],
  ["descending", () => field.fillDescending(), -1, A],
]) {
  test(`the ${name} walk: steps of 0 to 24 towards ${String.fromCodePoint(end)}, from a uniform start`, () => {
    const starts = Array(26).fill(0);
    for (let round = 0; round < rounds; ++round) {
      assert.equal(fill(), 1);
      const walk = codes();
      starts[walk[0] - A] += 1;
      const wrong = walk.findIndex((code, i) => code < A || code > Z || (i > 0
        && ((code - walk[i - 1]) * direction < 0 || (code - walk[i - 1]) * direction > 24
          || (walk[i - 1] === end && code !== end))));
      assert.equal(wrong, -1, `a wrong step at cell ${wrong} of ${cells().join("")}`);
    }
    assert.ok(chiSquare(starts) < 80, `start letters: ${starts}`);
  });
}

// A cell holds at most 31 code points, the most that text in Unicode's
// stream-safe form puts into one character.
test("the same character fills all cells, whole, and nothing fills none", () => {
  const cases = [[..."W"], [..."🇩🇪"], [..."e\u0301"], Array(40).fill(0x301)];
  for (const text of cases) {
    const codePoints = text.map((c) => (typeof c === "number" ? c : c.codePointAt(0)));
    assert.equal(field.fillSame(codePoints), 0);
    const expected = String.fromCodePoint(...codePoints.slice(0, 31));
    assert.deepEqual(cells(), Array(101).fill(expected));
  }
  field.fillConstant("Q");
  assert.equal(field.fillSame([]), -1);
  assert.deepEqual(cells(), Array(101).fill("Q"));
});

test("the first character ends where Unicode's own cases say", () => {
  const wrong = unicodeClusterCases().filter(({ text, first }) =>
    field.firstCluster(text).length !== Array.from(first).length);
  assert.deepEqual(wrong.map(({ name }) => name), []);
});

// The rule reads the text as the box holds it, in UTF-16, and only its head.
test("the first character of a text: a lone surrogate, and no more than a cell can hold", () => {
  const cases = [
    ["\ud83d" + "a", [0xfffd]],
    ["\ude00", [0xfffd]],
    ["😀😀", [0x1f600]],
    ["x".repeat(1 << 20), [0x78]],
    ["a" + "\u0301".repeat(1000), [0x61, ...Array(31).fill(0x301)]],
  ];
  for (const [text, expected] of cases) assert.deepEqual(field.firstCluster(text), expected, text.slice(0, 8));
});

test("a character that shows nothing is told apart from one that shows", () => {
  const blank = ["\u0020", "\u00a0", "\u2003", "\u200b", "\u00ad", "\u3000", "\u200b\u200d"];
  const shown = ["A", "ä", "A\u200b", "\u0301", "😀"];
  assert.deepEqual(blank.filter((text) => !field.showsNothing(text)), []);
  assert.deepEqual(shown.filter((text) => field.showsNothing(text)), []);
});
