// Alt+W and Alt+C press their buttons wherever the focus is, and the letter
// alone does while a button has the focus. The letter is the one the key
// types, on every keyboard layout. Only with Alt, where Alt changes the
// letter into another character (Option on a Mac) or the layout types no
// Latin letters (Russian, Greek), does the key's place on the keyboard
// tell the letter, but in the entry box, where that character is typed.
// Ctrl, Meta and AltGr with a letter press nothing.
const letterAtPlace = { KeyW: "w", KeyC: "c" };

export function pressAccessKeys({ form, box, buttons }) {
  document.addEventListener("keydown", (event) => {
    const latin = /^[a-z]$/i.test(event.key);
    if (!latin && (event.target === box || !event.altKey)) return;
    const button = buttons[latin ? event.key.toLowerCase() : letterAtPlace[event.code]];
    if (!button || form.hidden) return;
    if (event.ctrlKey || event.metaKey || event.getModifierState("AltGraph")) return;
    if (!event.altKey && !(document.activeElement instanceof HTMLButtonElement)) return;
    event.preventDefault();
    button.click();
  });
}
