// Lighthouse on the page as a school serves it, as a phone and as a
// desktop: 100 in accessibility, best practices and search, and no layout
// shift. Its performance score weighs times that depend on the machine it
// runs on, so it is a benchmark's (bench/lighthouse.mjs).
import assert from "node:assert/strict";
import { test } from "node:test";
import { audit, devices } from "./audit.mjs";
import { site, withServer } from "./harness.mjs";

for (const [device, config] of devices) {
  test(`as ${device}, Lighthouse gives 100 in every category but speed`, () => withServer(site, {}, async (server) => {
    const { scores, shortfalls, audits } = await audit(server.url, config);
    const { performance, ...rest } = scores;
    assert.ok(performance !== undefined, "Lighthouse scored no performance");
    assert.deepEqual(rest, { "accessibility": 100, "best-practices": 100, "seo": 100 }, shortfalls.join("; "));
    assert.equal(audits["cumulative-layout-shift"].numericValue, 0);
  }));
}
