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
  exports._initialize();
  const typedCapacity = exports.typed_capacity();
  const write = (codePoints) => {
    const kept = codePoints.slice(0, typedCapacity);
    new Uint32Array(exports.memory.buffer, exports.typed(), kept.length).set(kept);
    return kept.length;
  };
  return {
    high: exports.field_high(),
    // The code points that are looked at for the first character.
    typedCapacity,
    seed: (high, low) => exports.seed(high, low),
    // Each fill returns the index of the first cell to be listed.
    fillConstant: (character) => exports.fill_constant(character.codePointAt(0)),
    fillRandom: () => exports.fill_random(),
    fillAscending: () => exports.fill_ascending(),
    fillDescending: () => exports.fill_descending(),
    // How many of the code points the first character as a reader sees it
    // takes.
    firstCluster: (codePoints) => exports.first_cluster(write(codePoints)),
    // -1: no code points, nothing filled.
    fillSame: (codePoints) => exports.fill_same(write(codePoints)),
    cell: (index) =>
      String.fromCodePoint(...new Uint32Array(exports.memory.buffer, exports.cell(index), exports.cell_length(index))),
  };
}
