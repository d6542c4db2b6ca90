// Unpacks Chromium 90 from the package that carries it, brotli-compressed,
// into the folder's "chromium".
import { readFileSync, writeFileSync } from "node:fs";
import { brotliDecompressSync } from "node:zlib";

const packed = new URL("node_modules/chrome-aws-lambda/bin/chromium.br", import.meta.url);
writeFileSync(new URL("chromium", import.meta.url), brotliDecompressSync(readFileSync(packed)), { mode: 0o755 });
