// The oldest engines that schools still have (web/README.md): iPads on
// iPadOS 15, Chromebooks on Chrome 90, Firefox ESR 115; and what they lack,
// by MDN's compatibility data.
import { createRequire } from "node:module";

const bcd = createRequire(import.meta.url)("@mdn/browser-compat-data");

const versions = { chrome: "90", safari: "15", safari_ios: "15", firefox: "115" };
// The same engines as browserslist names them, for the linters.
const browserslistNames = { chrome: "chrome", safari: "safari", safari_ios: "ios_saf", firefox: "firefox" };
export const floor = Object.entries(versions).map(([browser, version]) => `${browserslistNames[browser]} >= ${version}`);

const numbers = (version) => version.replace(/^≤/, "").split(".").map(Number);
const atMost = (version, limit) => {
  const [a, b] = [numbers(version), numbers(limit)];
  for (let i = 0; i < Math.max(a.length, b.length); ++i) {
    if ((a[i] ?? 0) !== (b[i] ?? 0)) return (a[i] ?? 0) < (b[i] ?? 0);
  }
  return true;
};
// Whether every engine of the floor has the feature, unflagged and whole.
export function floorHas({ support }) {
  return Object.entries(versions).every(([browser, floorVersion]) => [support[browser]].flat().some((statement) =>
    statement && typeof statement.version_added === "string" && !statement.flags && !statement.prefix
    && !statement.alternative_name && !statement.partial_implementation
    && atMost(statement.version_added, floorVersion)
    && (typeof statement.version_removed !== "string" || !atMost(statement.version_removed, floorVersion))));
}

// The names of the methods and properties that the floor lacks of the
// builtins it has, which a linter cannot tell by their object's type: those
// that no builtin of the floor's has under the same name. (A builtin it
// lacks, eslint-plugin-compat finds by its own name.)
export function membersLacked() {
  const members = Object.values(bcd.javascript.builtins).filter((builtin) => floorHas(builtin.__compat))
    .flatMap((builtin) => Object.entries(builtin).filter(([name, feature]) => /^[a-z]/.test(name) && feature.__compat));
  const had = new Set(members.filter(([, feature]) => floorHas(feature.__compat)).map(([name]) => name));
  return [...new Set(members.filter(([name]) => !had.has(name)).map(([name]) => name))].sort();
}

// WebAssembly's features beyond its first version, by their names in MDN's
// data and in wabt's validator.
const wabtNames = {
  "bulk-memory-operations": "bulk-memory", "exception-handling": "exceptions", "exceptionsFinal": "exceptions",
  "extended-constant-expressions": "extended-const", "fixed-width-SIMD": "simd", "garbage-collection": "gc",
  "memory64": "memory64", "multi-value": "multi-value", "multiMemory": "multi-memory",
  "mutable-globals": "mutable-globals", "non-trapping-float-to-int-conversions": "saturating-float-to-int",
  "reference-types": "reference-types", "relaxed-SIMD": "relaxed-simd", "sign-extension-operations": "sign-extension",
  "tail-calls": "tail-call", "threads-and-atomics": "threads", "typedFunctionReferences": "function-references",
};
// Features of the JavaScript interface, which no validator sees.
const interfaceFeatures = new Set(["api", "BigInt-to-i64-integration", "jsStringBuiltins", "jspi"]);
// wabt's names of the features that some engine of the floor lacks; a
// feature that MDN names and this table does not is an error, so that none
// goes unchecked.
export function webAssemblyLacked() {
  return Object.entries(bcd.webassembly).filter(([name, feature]) => !interfaceFeatures.has(name)
    && feature.__compat && !floorHas(feature.__compat)).map(([name]) => {
    if (!(name in wabtNames)) throw new Error(`MDN names a WebAssembly feature that wabt's table lacks: ${name}`);
    return wabtNames[name];
  });
}
