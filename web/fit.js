// The form as it is, where it fits: on a touch screen scaled to fill the
// screen, as a window scales from 96 dpi, where its smallest target then is
// large enough for a finger (the style's --finger). Elsewhere, a phone
// upright or sideways, a tablet too small for that, a window narrower than
// the form, the style reflows the form, unscaled ("reflowed"), and so it
// does on a touch screen of an engine that cannot scale it (CSS zoom came
// to Firefox in version 126, after Firefox ESR 115). A classic script, run
// before the first paint, so that nothing moves once the page is shown.
"use strict";
(function () {
  const page = document.documentElement;
  const length = (property) => parseFloat(getComputedStyle(page).getPropertyValue(property));
  const panel = (side) => length(`--panel-${side}`);
  const touch = matchMedia("(pointer: coarse)");
  const scales = CSS.supports("zoom", "2");
  function fitToScreen() {
    const [width, height, target] = [panel("width"), panel("height"), panel("target-height")];
    const { clientWidth, clientHeight } = page;
    const scale = Math.min(clientWidth / width, clientHeight / height);
    const scaled = touch.matches && scales && scale * target >= length("--finger");
    page.classList.toggle("reflowed", clientWidth < width || (touch.matches && !scaled));
    page.style.setProperty("--fit", String(scaled ? scale : 1));
  }
  addEventListener("resize", fitToScreen);
  touch.addEventListener("change", fitToScreen);
  fitToScreen();
}());
