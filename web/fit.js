// On a touch screen as wide as the form or wider, the form fills the screen,
// scaled up as well as down, as a window scales from 96 dpi: a finger needs
// larger buttons than a mouse. A classic script, run before the first
// paint, so that nothing moves once the page is shown. A narrower screen
// gets the form reflowed by the style, unscaled.
"use strict";
(function () {
  const page = document.documentElement;
  const panel = (side) => Number(getComputedStyle(page).getPropertyValue(`--panel-${side}`));
  const touch = matchMedia("(pointer: coarse)");
  function fitToScreen() {
    const [width, height] = [panel("width"), panel("height")];
    const { clientWidth, clientHeight } = page;
    const fit = touch.matches && clientWidth >= width ? Math.min(clientWidth / width, clientHeight / height) : 1;
    page.style.setProperty("--fit", String(fit));
  }
  addEventListener("resize", fitToScreen);
  touch.addEventListener("change", fitToScreen);
  fitToScreen();
}());
