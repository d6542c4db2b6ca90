// The letter field of field.wasm, built from the desktop program's own C++
// sources, behind a few plain methods. Cells and typed characters pass
// through the module's memory as UTF-32 code points.

// The few system calls that the C++ runtime may make: the fills use none
// of them, but a failure message would be written to the console.
function systemInterface(memory) {
  const unsupported = () => 52; // ENOSYS
  return {
    clock_time_get(clock, precision, result) {
      new DataView(memory().buffer).setBigUint64(result, BigInt(Date.now()) * 1000000n, true);
      return 0;
    },
    fd_write(fd, iovs, count, written) {
      const view = new DataView(memory().buffer);
      const decoder = new TextDecoder();
      let text = "";
      let total = 0;
      for (let i = 0; i < count; ++i) {
        const start = view.getUint32(iovs + 8 * i, true);
        const length = view.getUint32(iovs + 8 * i + 4, true);
        text += decoder.decode(new Uint8Array(memory().buffer, start, length));
        total += length;
      }
      console.error(text);
      view.setUint32(written, total, true);
      return 0;
    },
    fd_close: unsupported,
    fd_seek: unsupported,
  };
}

export async function loadField(bytes) {
  let exports;
  const { instance } = await WebAssembly.instantiate(bytes,
    { wasi_snapshot_preview1: systemInterface(() => exports.memory) });
  ({ exports } = instance);
  return fieldOf(exports);
}

// The same field from field.asm.js, which wasm2js made of field.wasm: it
// hands each 64-bit argument over as two 32-bit halves, and takes the
// imports by their names (binaryen 108, Debian 12's) or by module and name
// (binaryen 120, Debian 13's).
export function loadFieldScript(instantiate) {
  let exports;
  const calls = systemInterface(() => exports.memory);
  const halved = {
    ...calls,
    clock_time_get: (clock, precisionLow, precisionHigh, result) => calls.clock_time_get(clock, 0n, result),
  };
  exports = instantiate({ ...halved, abort: () => { throw new Error("field.asm.js: abort"); },
    wasi_snapshot_preview1: halved });
  return fieldOf(exports);
}

function fieldOf(exports) {
  exports._initialize();
  const typedCapacity = exports.typed_capacity();
  const write = (codePoints) => {
    const kept = codePoints.slice(0, typedCapacity);
    new Uint32Array(exports.memory.buffer, exports.typed(), kept.length).set(kept);
    return kept.length;
  };
  const unitsCapacity = exports.typed_units_capacity();
  const writeUnits = (text) => {
    const units = new Uint16Array(exports.memory.buffer, exports.typed_units(), unitsCapacity);
    const kept = Math.min(text.length, unitsCapacity);
    for (let i = 0; i < kept; ++i) units[i] = text.charCodeAt(i);
    return kept;
  };
  const codePointsOf = (text) => Array.from(text, (c) => c.codePointAt(0));
  return {
    high: exports.field_high(),
    seed: (high, low) => exports.seed(high, low),
    // Each fill returns the index of the first cell to be listed.
    fillConstant: (character) => exports.fill_constant(character.codePointAt(0)),
    fillRandom: () => exports.fill_random(),
    fillAscending: () => exports.fill_ascending(),
    fillDescending: () => exports.fill_descending(),
    // The code points of the text's first character as a reader sees it,
    // by the letter field's rule, before it is composed.
    firstCluster: (text) =>
      Array.from(new Uint32Array(exports.memory.buffer, exports.typed(), exports.first_cluster(writeUnits(text)))),
    // -1: no code points, nothing filled.
    fillSame: (codePoints) => exports.fill_same(write(codePoints)),
    // Whether the character shows nothing, so that it is named in words.
    showsNothing: (text) => exports.shows_nothing(write(codePointsOf(text))) === 1,
    cell: (index) =>
      String.fromCodePoint(...new Uint32Array(exports.memory.buffer, exports.cell(index), exports.cell_length(index))),
  };
}
