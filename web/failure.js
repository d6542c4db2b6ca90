// Says on the page, and to a screen reader as an alert, what keeps the
// program from working: a classic script, so that it speaks even where the
// program's module cannot run at all, because a file is missing, cut short
// or blocked, or the browser knows no modules. Where the program cannot run,
// the form is hidden. The module tells of its own failures by the event
// "programfailure".
"use strict";
(function () {
  const page = document.documentElement;
  // The page's own sentence for scripts that never ran is not needed: hidden
  // by the style before the first paint, and by its own attribute where the
  // style never comes.
  page.classList.add("scripts-run");
  const help = " Bitte die Seite neu laden; hilft das nicht, bitte der Lehrkraft Bescheid geben.";
  let fatalSaid = false;
  // The first reason the program cannot start is the one said.
  function say(sentence, fatal) {
    if (fatalSaid) return;
    fatalSaid = fatal;
    const failure = document.getElementById("Failure");
    failure.textContent = sentence;
    failure.hidden = false;
    if (fatal) document.getElementById("Panel1").hidden = true;
  }
  // Before the body exists, a sentence waits for it.
  const whenParsed = (action) => (document.readyState === "loading"
    ? document.addEventListener("DOMContentLoaded", action) : action());
  whenParsed(() => { document.getElementById("ScriptsBlocked").hidden = true; });
  const cannotStart = (reason) => whenParsed(() => say(`Das Programm kann nicht starten. ${reason}${help}`, true));
  // Only the page's own files count: another script in the page, as a
  // school's filter or reading aid puts there, may fail or break the policy
  // without stopping the program. The page has no script of its own inline.
  const folder = new URL(".", location.href).href;
  const ownFile = (url) => typeof url === "string" && url.startsWith(folder);
  // WebKit names no file for a module it cannot link; an error of another
  // origin's script is muted, and named by no file either.
  const ownError = ({ filename, message }) => (filename === "" ? message !== "Script error."
    : ownFile(filename) && /\.js$/.test(new URL(filename).pathname));

  // A school's server may forbid what the program needs by its security
  // policy: that is the reason, whatever failed of it, and is said with what
  // the server must allow.
  function forbidden(allow) {
    fatalSaid = false;
    cannotStart(`Die Sicherheitsrichtlinie des Servers (Content-Security-Policy) verbietet, was es braucht: Der Server muss „${allow}“ erlauben.`);
  }
  // WebAssembly that the policy forbids is none of these: the program runs
  // without it.
  const needed = /^(script-src|script-src-elem|style-src|style-src-elem|connect-src)$/;
  document.addEventListener("securitypolicyviolation", (event) => {
    if (page.hasAttribute("data-ready") || !needed.test(event.effectiveDirective)) return;
    if (!ownFile(event.blockedURI)) return;
    forbidden(`${event.effectiveDirective.replace(/-elem$/, "")} 'self'`);
  });

  document.addEventListener("programfailure", (event) => {
    const { sentence, fatal } = event.detail;
    say(fatal ? `Das Programm kann nicht starten. ${sentence}${help}` : sentence, fatal);
  });
  // On a slow network the program may still be loading when the form is
  // long shown: after a few seconds that is said; a press of a button before
  // it is ready, which it does not take, is asked again; and after half a
  // minute, that the network fails. Once it is ready, the sentence goes.
  const loading = "Das Programm lädt noch. Bitte einen Augenblick warten.";
  const pressAgain = "Das Programm lädt noch. Bitte einen Augenblick warten und dann noch einmal drücken.";
  const failing = "Das Programm lädt seit einer halben Minute und ist noch nicht da: Das Netz ist sehr langsam"
    + " oder unterbrochen. Bitte die Verbindung prüfen und die Seite neu laden.";
  let late = false;
  const stillLoading = (sentence) => { if (!page.hasAttribute("data-ready")) say(sentence, false); };
  setTimeout(() => stillLoading(loading), 3000);
  setTimeout(() => { late = true; stillLoading(failing); }, 30000);
  whenParsed(() => document.getElementById("Panel1").addEventListener("click", (event) => {
    if (event.target.closest("button")) stillLoading(late ? failing : pressAgain);
  }, true));
  // Once the program runs, whatever was said before of its start is untrue.
  document.addEventListener("programready", () => {
    fatalSaid = false;
    document.getElementById("Failure").hidden = true;
    document.getElementById("Panel1").hidden = false;
  });
  if (!("noModule" in HTMLScriptElement.prototype)) {
    cannotStart("Dieser Browser ist zu alt dafür.");
    return;
  }
  // A module that cannot be fetched, or whose hash is not the one the page
  // names, tells its element, which does not pass it on; a script that
  // cannot be read or run tells the window. Either, once the program is
  // running, is none of the start's business.
  addEventListener("error", (event) => {
    if (page.hasAttribute("data-ready")) return;
    if (event.target instanceof HTMLScriptElement) {
      if (ownFile(event.target.src)) {
        cannotStart("Eine Datei des Programms fehlt auf dem Server, ist unvollständig oder wurde blockiert.");
      }
    } else if (event instanceof ErrorEvent && ownError(event)) {
      cannotStart("Eine Datei des Programms ist fehlerhaft, oder dieser Browser ist zu alt dafür.");
    }
  }, true);
}());
