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
      .then((registration) => {
        sayWhenNeverKept(registration);
        return registration.update().catch(() => {});
      })
      .catch((error) => console.warn("Offline-Nutzung nicht verfügbar:", error));
  }
}

// A worker whose install fails, as it does where a filter changes a file on
// the way, keeps nothing. Where no release is kept either, that is said,
// once, and the form goes on working online.
function sayWhenNeverKept(registration) {
  let said = false;
  const watch = (worker) => worker?.addEventListener("statechange", () => {
    if (said || worker.state !== "redundant" || registration.active) return;
    said = true;
    document.dispatchEvent(new CustomEvent("programfailure", { detail: {
      sentence: "Das Programm lässt sich in diesem Browser nicht für die Nutzung ohne Netz speichern; mit "
        + "Verbindung zum Server funktioniert es.",
      fatal: false,
    } }));
  });
  watch(registration.installing);
  registration.addEventListener("updatefound", () => watch(registration.installing));
}
