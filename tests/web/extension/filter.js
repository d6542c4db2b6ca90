// A school's filter in the page's own world, as filters and reading aids
// run: once the page is parsed, it adds a style of its own, calls home, and
// throws.
"use strict";
addEventListener("DOMContentLoaded", () => {
  const style = document.createElement("style");
  style.textContent = "body { outline: 0; }";
  document.head.append(style);
  fetch("http://127.0.0.1:9/filter").catch(() => {});
  throw new Error("the filter failed");
});
