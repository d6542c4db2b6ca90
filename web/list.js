// The list box: one line for each cell from the first shown, read from its
// top, with a current line and at most one selected, moved by the keys and
// the pointer as the window's list is. The page's own lines are the
// start-up fill's, which the first fill takes over. A fill that changes the lines puts a
// new list in the old one's place: a screen reader is told of one list gone
// and one come, where lines changed one by one would each tell of their
// change, two hundred events that a screen reader falls behind on.

export class ListBox {
  // spoken(text): what a screen reader hears for a line's text.
  constructor(box, cells, spoken) {
    this.box = box;
    this.spoken = spoken;
    this.current = 0;
    this.selected = null;
    this.firstShown = 0;
    // "Zelle 0" to "Zelle 100": what each line tells of its cell, named
    // by its aria-describedby.
    box.ownerDocument.getElementById("CellNames").append(...Array.from({ length: cells }, (_, i) => {
      const name = document.createElement("span");
      name.id = `Zelle${i}`;
      name.textContent = box.dataset.cellWord.replace("%1", i);
      return name;
    }));
    // Asked of the list's parent, which keeps its place while lists come
    // and go.
    const parent = box.parentElement;
    parent.addEventListener("keydown", (event) => { if (event.target === this.box) this.keyPressed(event); });
    parent.addEventListener("mousedown", (event) => {
      const line = event.target.closest("li");
      if (line && this.box.contains(line)) this.moveTo(Array.prototype.indexOf.call(this.lines(), line), true);
    });
  }

  lines() { return this.box.children; }

  texts() { return Array.from(this.lines(), (line) => line.textContent); }

  // The lines' texts, those of the cells from firstShown on.
  fill(texts, firstShown) {
    const unchanged = firstShown === this.firstShown && texts.length === this.lines().length
      && texts.every((text, row) => this.lines()[row].textContent === text);
    if (unchanged) {
      this.box.scrollTop = 0;
      Array.from(this.lines(), (line, row) => line.setAttribute("aria-describedby", `Zelle${firstShown + row}`));
    } else {
      const fresh = this.box.cloneNode(false);
      fresh.append(...texts.map((text, row) => {
        const line = document.createElement("li");
        line.setAttribute("role", "option");
        line.id = `Zeile${row}`;
        line.setAttribute("aria-describedby", `Zelle${firstShown + row}`);
        const name = this.spoken(text);
        if (name !== text) line.setAttribute("aria-label", name);
        line.textContent = text;
        return line;
      }));
      const focused = document.activeElement === this.box;
      this.box.replaceWith(fresh);
      this.box = fresh;
      if (focused) fresh.focus();
    }
    this.firstShown = firstShown;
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
