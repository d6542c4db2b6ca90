// The Unicode Consortium's own cases of "a character as the user sees it",
// read from Debian's unicode-data (WEB_UNICODE_DATA): each line of
// GraphemeBreakTest.txt and each fully-qualified emoji sequence of
// emoji-test.txt, as a text and its first cluster. Cases with a surrogate
// are left out: in a text a lone surrogate is no character, and the page
// takes it as U+FFFD.
import { readFileSync } from "node:fs";
import { join } from "node:path";

const lines = (file) => readFileSync(join(process.env.WEB_UNICODE_DATA, file), "utf8").split("\n");
const text = (hexes) => String.fromCodePoint(...hexes.map((hex) => parseInt(hex, 16)));

export function unicodeClusterCases() {
  const cases = [];
  for (const line of lines("auxiliary/GraphemeBreakTest.txt")) {
    const rule = line.split("#")[0].trim();
    if (!rule) continue;
    const [first] = rule.slice(1).split("÷");
    cases.push({ name: rule, text: text(rule.match(/[0-9A-F]+/g)), first: text(first.match(/[0-9A-F]+/g)) });
  }
  for (const line of lines("emoji/emoji-test.txt")) {
    const match = /^([0-9A-F ]+);\s*fully-qualified\s*#\s*(.*)$/.exec(line);
    if (match) {
      const sequence = text(match[1].trim().split(/ +/));
      cases.push({ name: match[2], text: sequence, first: sequence });
    }
  }
  return cases.filter((unicodeCase) => !/[\uD800-\uDFFF]/.test(unicodeCase.text.replace(/[\uD800-\uDBFF][\uDC00-\uDFFF]/g, "")));
}

// Conjuncts of four Indic scripts, each typed before more of its word:
// consonants joined by a virama are one character (rule GB9c of Unicode
// 15.1), whatever the data the page's field was built with.
export const conjuncts = [
  ["Devanagari", "क्षमा", "क्ष"],
  ["Bengali", "ক্ষমা", "ক্ষ"],
  ["Telugu", "స్త్రీలు", "స్త్రీ"],
  ["Malayalam", "ന്റെx", "ന്റെ"],
];
