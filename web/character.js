// The first character as the user sees it: the first grapheme cluster, by
// the letter field's own rule, as the window takes it, in composed form. A
// lone surrogate is no character: it comes out as U+FFFD, as in the window.
// Only as many code points as the field looks at are read.
export function firstCharacter(field, text) {
  const head = Array.from(text.slice(0, 2 * field.typedCapacity), (c) => {
    const code = c.codePointAt(0);
    return code >= 0xd800 && code <= 0xdfff ? 0xfffd : code;
  }).slice(0, field.typedCapacity);
  const cluster = String.fromCodePoint(...head.slice(0, field.firstCluster(head)));
  return Array.from(cluster.normalize("NFC"), (c) => c.codePointAt(0));
}
