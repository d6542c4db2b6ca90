// On a touch screen as wide and as high as the form or more, the form fills
// the screen, scaled up, as a window scales from 96 dpi: a finger needs
// larger buttons than a mouse. A classic script, run before the first
// paint, so that nothing moves once the page is shown. A narrower or lower
// screen, a phone upright or sideways, gets the form reflowed by the style,
// unscaled.
"use strict";
(function () {
  const page = document.documentElement;
  const panel = (side) => Number(getComputedStyle(page).getPropertyValue(`--panel-${side}`));
  const touch = matchMedia("(pointer: coarse)");
  function fitToScreen() {
    const [width, height] = [panel("width"), panel("height")];
    const { clientWidth, clientHeight } = page;
    const fits = touch.matches && clientWidth >= width && clientHeight >= height;
    const fit = fits ? Math.min(clientWidth / width, clientHeight / height) : 1;
    page.style.setProperty("--fit", String(fit));
  }
  addEventListener("resize", fitToScreen);
  touch.addEventListener("change", fitToScreen);
  fitToScreen();
}());
