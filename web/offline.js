// Offline use: the files are kept by a service worker, which is asked at
// each start whether the server has a new version. Offline, it has none.
// Browsers run service workers only for pages served securely: on plain
// http the page says that it works only online.
export function keepForOffline() {
  if (!window.isSecureContext) {
    document.dispatchEvent(new CustomEvent("programfailure", { detail: {
      sentence: "Diese Seite kommt ohne HTTPS: Sie funktioniert nur mit Verbindung zum Server und lässt sich "
        + "nicht installieren.",
      fatal: false,
    } }));
  } else if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("sw.js")
      .then((registration) => registration.update().catch(() => {}))
      .catch((error) => console.warn("Offline-Nutzung nicht verfügbar:", error));
  }
}
