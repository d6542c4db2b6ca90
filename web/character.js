// The first character as the user sees it: the first grapheme cluster, by
// the letter field's own rule, as the window takes it, in composed form.
export function firstCharacter(field, text) {
  const cluster = String.fromCodePoint(...field.firstCluster(text));
  return Array.from(cluster.normalize("NFC"), (c) => c.codePointAt(0));
}
