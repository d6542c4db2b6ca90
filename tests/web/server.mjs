// The page as a school would serve it: a static server (Python's own) that
// lets browsers keep what it sends for an hour, with the page in a
// sub-folder of its root, and maybe a second release in a folder beside.
import { spawn } from "node:child_process";
import { mkdtempSync, mkdirSync, rmSync, symlinkSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export const subPath = "/schule/buchstabenfeld/";

export function startServer(site) {
  const root = mkdtempSync(join(tmpdir(), "buchstabenfeld-web-"));
  mkdirSync(join(root, "schule"));
  const folder = join(root, "schule", "buchstabenfeld");
  symlinkSync(site, folder);
  const server = spawn("python3", ["-u", "-c", `
import http.server
class School(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        self.send_header("Cache-Control", "max-age=3600")
        super().end_headers()
http.server.test(HandlerClass=School, bind="127.0.0.1", port=0)`], { cwd: root, stdio: ["ignore", "pipe", "pipe"] });
  const requests = [];
  server.stderr.on("data", (data) => requests.push(...String(data).trim().split("\n")));
  return new Promise((resolve, reject) => {
    server.once("exit", (code) => reject(new Error(`the server ended with ${code}`)));
    server.stdout.on("data", function listen(data) {
      const port = /port (\d+)/.exec(String(data))?.[1];
      if (!port) return;
      server.stdout.off("data", listen);
      resolve({
        url: `http://127.0.0.1:${port}${subPath}`,
        requests,
        // What a school does to publish a new version: the folder's files
        // replaced, at the same address.
        publish: (newSite) => {
          rmSync(folder);
          symlinkSync(newSite, folder);
        },
        // Another release in a folder of its own beside the first: its address.
        publishBeside: (name, otherSite) => {
          symlinkSync(otherSite, join(root, "schule", name));
          return `http://127.0.0.1:${port}/schule/${name}/`;
        },
        stop: () => new Promise((stopped) => {
          if (server.exitCode !== null || server.signalCode !== null) return stopped();
          server.removeAllListeners("exit");
          server.once("exit", stopped);
          server.kill();
        }),
      });
    });
  });
}
