// The page as a school would serve it: a static server (Python's own) that
// lets browsers keep what it sends for an hour, or as told, with the page in a
// sub-folder of its root or at the root itself, the school's own pages
// beside it, and maybe a second release in a folder beside.
import { spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, readdirSync, rmSync, symlinkSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";

export const subPath = "/schule/buchstabenfeld/";

// atRoot: the page's files at the server's root; pages: the school's own
// pages, by their paths from the root; types: a content type for a file of
// the page's, as a server set up otherwise would send it; headers: what the
// server sends with every file besides, a security policy of its own say;
// stalled: files of the page's that a slow network brings only once the
// server is told to let them go (release); dropped: files whose connection
// is cut when half of them has come, as Wi-Fi drops; kept: what the server
// tells browsers of keeping its files.
export function startServer(site, { atRoot = false, pages = {}, types = {}, headers = {}, stalled = [], dropped = [],
  kept = "max-age=3600" } = {}) {
  const root = mkdtempSync(join(tmpdir(), "buchstabenfeld-web-"));
  // The folder holds the page's files, and may hold the school's pages too.
  const folder = atRoot ? root : join(root, subPath);
  // Linked by absolute paths, as the folders may be given from anywhere.
  const place = (served) => {
    for (const file of readdirSync(served)) symlinkSync(resolve(served, file), join(folder, file));
  };
  mkdirSync(folder, { recursive: true });
  place(site);
  for (const [path, text] of Object.entries(pages)) {
    mkdirSync(dirname(join(root, path)), { recursive: true });
    writeFileSync(join(root, path), text);
  }
  const server = spawn("python3", ["-u", "-c", `
import http.server, json, os, socket, struct, sys, threading
types, headers, stalled, dropped, kept = (json.loads(argument) for argument in sys.argv[1:6])
released = threading.Event()
class School(http.server.SimpleHTTPRequestHandler):
    def do_POST(self):
        released.set()
        self.send_response(204)
        self.end_headers()
    def do_GET(self):
        name = os.path.basename(self.path.split("?")[0])
        if name in stalled:
            released.wait()
        if name in dropped:
            body = open(self.translate_path(self.path), "rb").read()
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            # Reset, not closed: the connection is gone, as a dropped one is.
            self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            self.close_connection = True
            return
        super().do_GET()
    def guess_type(self, path):
        return types.get(os.path.basename(path)) or super().guess_type(path)
    def end_headers(self):
        self.send_header("Cache-Control", kept)
        for name, value in headers.items():
            self.send_header(name, value)
        super().end_headers()
http.server.test(HandlerClass=School, bind="127.0.0.1", port=0)`, JSON.stringify(types), JSON.stringify(headers),
  JSON.stringify(stalled), JSON.stringify(dropped), JSON.stringify(kept)],
  { cwd: root, stdio: ["ignore", "pipe", "pipe"] });
  const requests = [];
  server.stderr.on("data", (data) => requests.push(...String(data).trim().split("\n")));
  return new Promise((started, reject) => {
    server.once("exit", (code) => reject(new Error(`the server ended with ${code}`)));
    server.stdout.on("data", function listen(data) {
      const port = /port (\d+)/.exec(String(data))?.[1];
      if (!port) return;
      server.stdout.off("data", listen);
      const origin = `http://127.0.0.1:${port}`;
      started({
        origin,
        url: `${origin}${atRoot ? "/" : subPath}`,
        requests,
        // The stalled files come.
        release: () => fetch(origin, { method: "POST" }),
        // What a school does to publish a new version: the folder's files
        // replaced, at the same address; all of them, or those named, as an
        // upload file by file is half done.
        publish: (newSite, files = readdirSync(newSite)) => {
          for (const file of files) {
            rmSync(join(folder, file), { force: true });
            symlinkSync(resolve(newSite, file), join(folder, file));
          }
        },
        // Another release in a folder of its own beside the first: its address.
        publishBeside: (name, otherSite) => {
          symlinkSync(resolve(otherSite), join(root, "schule", name));
          return `${origin}/schule/${name}/`;
        },
        // The server ended and its folder removed; the page's own files,
        // linked from there, stay.
        stop: () => new Promise((stopped) => {
          const removed = () => stopped(rmSync(root, { recursive: true, force: true }));
          if (server.exitCode !== null || server.signalCode !== null) return removed();
          server.removeAllListeners("exit");
          server.once("exit", removed);
          server.kill();
        }),
      });
    });
  });
}
