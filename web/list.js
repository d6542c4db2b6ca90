// The list box: one line for each cell from the first shown, read from its
// top, with a current line and at most one selected, moved by the keys and
// the pointer as the window's list is. Its lines are kept from fill to fill
// and only given their new text, and their cells' names when the first
// cell shown changes.

// A space is heard by its name, not as nothing.
export const spoken = (line) => (line === " " ? "Leerzeichen" : line);

export class ListBox {
  constructor(box) {
    this.box = box;
    this.current = 0;
    this.selected = null;
    this.firstShown = 0;
    box.addEventListener("keydown", (event) => this.keyPressed(event));
    box.addEventListener("mousedown", (event) => {
      const line = event.target.closest("li");
      if (line) this.moveTo(Array.prototype.indexOf.call(this.lines(), line), true);
    });
  }

  lines() { return this.box.children; }

  texts() { return Array.from(this.lines(), (line) => line.textContent); }

  // The lines' texts, those of the cells from firstShown on.
  fill(texts, firstShown) {
    const { box } = this;
    // Read before the lines change, while the layout is still clean.
    const scrolled = box.scrollTop !== 0;
    while (box.children.length > texts.length) box.lastChild.remove();
    while (box.children.length < texts.length) {
      const line = document.createElement("li");
      line.setAttribute("role", "option");
      line.id = `Zeile${box.children.length}`;
      line.append("");
      box.append(line);
    }
    texts.forEach((text, row) => {
      const line = this.lines()[row];
      if (text === " ") line.setAttribute("aria-label", spoken(text));
      else if (line.firstChild.data === " ") line.removeAttribute("aria-label");
      line.firstChild.data = text;
      if (firstShown !== this.firstShown || !line.hasAttribute("aria-describedby")) {
        line.setAttribute("aria-describedby", `Zelle${firstShown + row}`);
      }
    });
    this.firstShown = firstShown;
    if (scrolled) box.scrollTop = 0;
    this.selected?.removeAttribute("aria-selected");
    this.selected = null;
    this.moveTo(0, false);
  }

  moveTo(row, select) {
    const lines = this.lines();
    row = Math.max(0, Math.min(lines.length - 1, row));
    lines[this.current]?.classList.remove("current");
    if (select) {
      this.selected?.removeAttribute("aria-selected");
      this.selected = lines[row];
      this.selected.setAttribute("aria-selected", "true");
    }
    this.current = row;
    lines[row].classList.add("current");
    this.box.setAttribute("aria-activedescendant", lines[row].id);
    if (select) lines[row].scrollIntoView({ block: "nearest" });
  }

  // As many lines as the list shows, each as high as the style makes it.
  linesPerPage() { return Math.max(1, Math.floor(this.box.clientHeight / this.lines()[0].offsetHeight)); }

  // The next line after the current one, round to the top, that shows the
  // character typed, as the window's list finds it; -1 where none does.
  lineTyped(character) {
    const lines = this.lines();
    const wanted = character.toLocaleLowerCase("de");
    for (let step = 1; step <= lines.length; ++step) {
      const row = (this.current + step) % lines.length;
      if (lines[row].textContent.toLocaleLowerCase("de") === wanted) return row;
    }
    return -1;
  }

  keyPressed(event) {
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    const last = this.lines().length - 1;
    const moves = {
      ArrowDown: this.current + 1, ArrowUp: this.current - 1, Home: 0, End: last,
      PageDown: this.current + this.linesPerPage() - 1, PageUp: this.current - this.linesPerPage() + 1,
      " ": this.current,
    };
    const single = Array.from(event.key).length === 1;
    const row = event.key in moves ? moves[event.key] : single ? this.lineTyped(event.key) : -1;
    if (row < 0) return;
    event.preventDefault();
    this.moveTo(row, true);
  }
}
