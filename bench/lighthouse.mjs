// Lighthouse's performance score of the page, as a phone and as a desktop,
// with the times it weighs: the median of a few runs, since each depends on
// what else the machine is doing.
//
//   WEB_SITE=build/web/site WEB_MODULES=build/tests/web node bench/lighthouse.mjs [ROUNDS]
import { join } from "node:path";
import { pathToFileURL } from "node:url";

const modules = process.env.WEB_MODULES;
const { audit, devices } = await import(pathToFileURL(join(modules, "audit.mjs")));
const { startServer } = await import(pathToFileURL(join(modules, "server.mjs")));
const rounds = Number(process.argv[2] ?? 5);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const metrics = ["first-contentful-paint", "largest-contentful-paint", "total-blocking-time", "speed-index"];

const server = await startServer(process.env.WEB_SITE, {});
try {
  for (const [device, config] of devices) {
    const runs = [];
    for (let round = 0; round < rounds; ++round)
      runs.push(await audit(server.url, config));
    const times = metrics.map((id) => `${id} ${Math.round(median(runs.map((run) => run.audits[id].numericValue)))} ms`);
    console.log(`as ${device}: performance ${median(runs.map((run) => run.scores.performance))} ` +
      `(of ${runs.map((run) => run.scores.performance).join(", ")}); ${times.join(", ")}`);
  }
} finally {
  await server.stop();
}
