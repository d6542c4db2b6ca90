// Alt+W and Alt+C press their buttons wherever the focus is, and the letter
// alone does while a button has the focus. The letter is the one the key
// types, on every keyboard layout. Only with Alt, where Alt changes the
// letter into another character (Option on a Mac) or the layout types no
// Latin letters (Russian, Greek), does the key tell the letter by what it
// types without Alt, but in the entry box, where that character is typed.
// Ctrl, Meta and AltGr with a letter press nothing.

// A button's letter is its access key's, as the form file gives it
// (aria-keyshortcuts "Alt+W"), and its place the key that types it on a
// Latin layout ("KeyW").
const accessLetter = (button) => button.getAttribute("aria-keyshortcuts").replace(/^Alt\+/, "").toLowerCase();

// AltGraph alone is AltGr, which types a character; AltGraph with Alt is a
// Mac's Option key as Firefox reports it, which is Alt.
const isAltGr = (event) => event.getModifierState("AltGraph") && !event.altKey;
const isLatin = (key) => /^[a-z]$/i.test(key);

// The Latin letter a key types without Alt on the user's layout, by its
// place ("KeyZ" types "w" on a French keyboard): as the browser's keyboard
// map tells it (Chromium), or as the key typed it on this page before;
// where neither knows, as a US keyboard has it, the only place that a
// layout without Latin letters has.
const typedAt = new Map();
navigator.keyboard?.getLayoutMap?.().then((layout) => layout.forEach((key, place) => {
  if (isLatin(key) && !typedAt.has(place)) typedAt.set(place, key.toLowerCase());
}), () => {});
const letterAt = (place) => typedAt.get(place) ?? (/^Key[A-Z]$/.test(place) ? place.slice(3).toLowerCase() : undefined);

export function pressAccessKeys({ form, box, buttons }) {
  const byLetter = Object.fromEntries(buttons.map((button) => [accessLetter(button), button]));
  document.addEventListener("keydown", (event) => {
    const latin = isLatin(event.key);
    if (latin && !event.altKey && !event.ctrlKey && !event.metaKey) typedAt.set(event.code, event.key.toLowerCase());
    if (!latin && (event.target === box || !event.altKey)) return;
    const button = byLetter[latin ? event.key.toLowerCase() : letterAt(event.code)];
    if (!button || form.hidden) return;
    if (event.ctrlKey || event.metaKey || isAltGr(event)) return;
    if (!event.altKey && !(document.activeElement instanceof HTMLButtonElement)) return;
    event.preventDefault();
    button.click();
  });
}
