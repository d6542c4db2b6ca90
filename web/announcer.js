// A polite live region says each sentence, a repeated one too: the region is
// emptied first, and the sentence put in a moment later. After a fill, the
// moment is long enough for a screen reader to take in the changes of all
// the lines first: Firefox tells of two for each line, and Orca drops what
// comes while it is that far behind, a sentence among them.
export class Announcer {
  constructor(region) {
    this.region = region;
    this.pending = undefined;
  }

  say(sentence, { afterTheLines = false } = {}) {
    clearTimeout(this.pending);
    this.region.textContent = "";
    this.pending = setTimeout(() => { this.region.textContent = sentence; }, afterTheLines ? 500 : 50);
  }
}
