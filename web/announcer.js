// A polite live region says what a command did. The region is emptied at
// once, so that a repeated sentence is told again, and the sentence put in
// once the presses have stopped: a quick second press replaces the first's
// sentence rather than talking over it. The pause is a hand's, not a
// machine's: 250 ms, longer than two presses of a quick finger.
const quietAfterPress = 250;

export class Announcer {
  constructor(region) {
    this.region = region;
    this.pending = undefined;
  }

  say(sentence) {
    clearTimeout(this.pending);
    this.region.textContent = "";
    this.pending = setTimeout(() => { this.region.textContent = sentence; }, quietAfterPress);
  }
}
