// Alt+W and Alt+C press their buttons wherever the focus is, and the letter
// alone does while a button has the focus. The letter is the one the key
// types, on every keyboard layout. Only with Alt, where Alt changes the
// letter into another character (Option on a Mac) or the layout types no
// Latin letters (Russian, Greek), does the key's place on the keyboard
// tell the letter, but in the entry box, where that character is typed.
// Ctrl, Meta and AltGr with a letter press nothing.

// A button's letter is its access key's, as the form file gives it
// (aria-keyshortcuts "Alt+W"), and its place the key that types it on a
// Latin layout ("KeyW").
const accessLetter = (button) => button.getAttribute("aria-keyshortcuts").replace(/^Alt\+/, "").toLowerCase();

// AltGraph alone is AltGr, which types a character; AltGraph with Alt is a
// Mac's Option key as Firefox reports it, which is Alt.
const isAltGr = (event) => event.getModifierState("AltGraph") && !event.altKey;

export function pressAccessKeys({ form, box, buttons }) {
  const byLetter = Object.fromEntries(buttons.map((button) => [accessLetter(button), button]));
  const byPlace = Object.fromEntries(buttons.map((button) => [`Key${accessLetter(button).toUpperCase()}`, button]));
  document.addEventListener("keydown", (event) => {
    const latin = /^[a-z]$/i.test(event.key);
    if (!latin && (event.target === box || !event.altKey)) return;
    const button = latin ? byLetter[event.key.toLowerCase()] : byPlace[event.code];
    if (!button || form.hidden) return;
    if (event.ctrlKey || event.metaKey || isAltGr(event)) return;
    if (!event.altKey && !(document.activeElement instanceof HTMLButtonElement)) return;
    event.preventDefault();
    button.click();
  });
}
