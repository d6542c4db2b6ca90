// Says on the page, and to a screen reader as an alert, what keeps the
// program from working: a classic script, so that it speaks even where the
// program's module cannot run at all, because a file is missing, cut short
// or blocked, or the browser knows no modules. Where the program cannot run,
// the form is hidden. The module tells of its own failures by the event
// "programfailure". Four parts, one job each: what is shown, the page's own
// errors, the server's policy, and a start that takes long.
"use strict";
(function () {
  const page = document.documentElement;
  const ready = () => page.hasAttribute("data-ready");
  // Before the body exists, a sentence waits for it.
  const whenParsed = (action) => (document.readyState === "loading"
    ? document.addEventListener("DOMContentLoaded", action) : action());
  // Only the page's own files count: another script in the page, as a
  // school's filter or reading aid puts there, may fail or break the policy
  // without stopping the program. The page has no script of its own inline.
  const folder = new URL(".", location.href).href;
  const ownFile = (url) => typeof url === "string" && url.startsWith(folder);

  // What is shown: one sentence at a time, the first reason the program
  // cannot start above all, which hides the form; once the program runs,
  // whatever was said before of its start is untrue, and goes.
  function shownFailure() {
    const help = " Bitte die Seite neu laden; hilft das nicht, bitte der Lehrkraft Bescheid geben.";
    let fatalSaid = false;
    // A sentence already shown is not written again, which a screen reader
    // would say again.
    function say(sentence, fatal) {
      if (fatalSaid) return;
      fatalSaid = fatal;
      const failure = document.getElementById("Failure");
      if (!failure.hidden && failure.textContent === sentence) return;
      failure.textContent = sentence;
      failure.hidden = false;
      if (fatal) document.getElementById("Panel1").hidden = true;
    }
    // The page's own sentence for scripts that never ran is not needed:
    // hidden by the style before the first paint, and by its own attribute
    // where the style never comes.
    page.classList.add("scripts-run");
    whenParsed(() => { document.getElementById("ScriptsBlocked").hidden = true; });
    document.addEventListener("programready", () => {
      fatalSaid = false;
      document.getElementById("Failure").hidden = true;
      document.getElementById("Panel1").hidden = false;
    });
    const cannotStart = (reason) => whenParsed(() => say(`Das Programm kann nicht starten. ${reason}${help}`, true));
    return {
      say: (sentence) => whenParsed(() => say(sentence, false)),
      cannotStart,
      // A reason that outweighs one said before.
      cannotStartRather: (reason) => {
        fatalSaid = false;
        cannotStart(reason);
      },
    };
  }

  // The page's own errors before it is ready: a module that cannot be
  // fetched, or whose hash is not the one the page names, tells its
  // element, which does not pass it on; a script that cannot be read or run
  // tells the window. The module tells its own by "programfailure".
  function watchErrors(shown) {
    document.addEventListener("programfailure", (event) => {
      const { sentence, fatal } = event.detail;
      if (fatal) shown.cannotStart(sentence);
      else shown.say(sentence);
    });
    if (!("noModule" in HTMLScriptElement.prototype)) {
      shown.cannotStart("Dieser Browser ist zu alt dafür.");
      return;
    }
    // WebKit names no file for a module it cannot link; an error of another
    // origin's script is muted, and named by no file either.
    const ownError = ({ filename, message }) => (filename === "" ? message !== "Script error."
      : ownFile(filename) && /\.js$/.test(new URL(filename).pathname));
    addEventListener("error", (event) => {
      if (ready()) return;
      if (event.target instanceof HTMLScriptElement) {
        if (ownFile(event.target.src)) {
          shown.cannotStart("Eine Datei des Programms fehlt auf dem Server, ist unvollständig oder wurde blockiert.");
        }
      } else if (event instanceof ErrorEvent && ownError(event)) {
        shown.cannotStart("Eine Datei des Programms ist fehlerhaft, oder dieser Browser ist zu alt dafür.");
      }
    }, true);
  }

  // A school's server may forbid the page's own files by its security
  // policy: that is the reason, whatever failed of it, and is said with what
  // the server must allow. WebAssembly that the policy forbids is none of
  // them: the program runs without it.
  function watchPolicy(shown) {
    const needed = /^(script-src|script-src-elem|style-src|style-src-elem|connect-src)$/;
    document.addEventListener("securitypolicyviolation", (event) => {
      if (ready() || !needed.test(event.effectiveDirective) || !ownFile(event.blockedURI)) return;
      shown.cannotStartRather("Die Sicherheitsrichtlinie des Servers (Content-Security-Policy) verbietet, was es "
        + `braucht: Der Server muss „${event.effectiveDirective.replace(/-elem$/, "")} 'self'“ erlauben.`);
    });
  }

  // On a slow network the program may still be loading when the form is
  // long shown: after a few seconds that is said; a press of a button before
  // it is ready, which it does not take, is asked again; and after half a
  // minute, that the network fails.
  function watchLoading(shown) {
    const loading = "Das Programm lädt noch. Bitte einen Augenblick warten";
    const failing = "Das Programm lädt seit einer halben Minute und ist noch nicht da: Das Netz ist sehr langsam"
      + " oder unterbrochen. Bitte die Verbindung prüfen und die Seite neu laden.";
    let late = false;
    const stillLoading = (sentence) => { if (!ready()) shown.say(sentence); };
    setTimeout(() => stillLoading(`${loading}.`), 3000);
    setTimeout(() => { late = true; stillLoading(failing); }, 30000);
    whenParsed(() => document.getElementById("Panel1").addEventListener("click", (event) => {
      if (event.target.closest("button")) stillLoading(late ? failing : `${loading} und dann noch einmal drücken.`);
    }, true));
  }

  const shown = shownFailure();
  watchErrors(shown);
  watchPolicy(shown);
  watchLoading(shown);
}());
