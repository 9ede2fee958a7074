// Runs Dravomat's page: checks what the browser offers, loads the program
// through Qt's loader, and shows in German what the program cannot show
// itself. The program calls the functions on window.dravomatPage
// (platform/wasm/Page.h).
"use strict";

(function () {
    const root = document.documentElement;
    const canvas = document.getElementById("screen");
    const headline = document.getElementById("headline");
    const text = document.getElementById("text");
    const details = document.getElementById("details");
    const accessible = document.getElementById("accessible");

    // The program mirrors its controls into #accessible for screen readers
    // and gives the focused one the browser's focus (platform/wasm/
    // PageAccessibility.h). Qt hears keys on the canvas only: keys typed
    // there go on to it (not bubbling: nothing else hears a key twice), and
    // what the program takes the browser does not do as well.
    for (const type of ["keydown", "keyup"]) {
        accessible.addEventListener(type, function (event) {
            const copy = new KeyboardEvent(type, {
                key: event.key, code: event.code, location: event.location,
                repeat: event.repeat, ctrlKey: event.ctrlKey, shiftKey: event.shiftKey,
                altKey: event.altKey, metaKey: event.metaKey, keyCode: event.keyCode,
                charCode: event.charCode, which: event.which, cancelable: true,
            });
            if (!canvas.dispatchEvent(copy)) event.preventDefault();
        });
    }

    // The page instead of the program's windows: never a frozen picture.
    function showMessage(state, title, body, more) {
        root.dataset.state = state;
        root.dataset.activeWindow = "";
        headline.textContent = title;
        text.textContent = body;
        details.textContent = more || "";
        details.hidden = !more;
    }

    // Once visited, the page starts without a network (service-worker.js).
    // Registered once the program runs: the worker fetches the same files,
    // which would otherwise compete with the page's own first load.
    function keepForOffline() {
        if (!("serviceWorker" in navigator)) return;
        navigator.serviceWorker.register("service-worker.js").catch(function (error) {
            console.warn("Dravomat: no offline copy:", error);
        });
    }

    function reloadHint() {
        return "Neu laden startet Dravomat wieder.";
    }

    window.dravomatPage = {
        running() {
            root.dataset.state = "running";
            // Keys go to the program's active window from the start.
            canvas.focus();
            keepForOffline();
        },
        ended() {
            showMessage("ended", "Dravomat wurde beendet.", reloadHint());
        },
        failed(failure) {
            showMessage("failed", "Dravomat konnte nicht gestartet werden.",
                        "Beim Start ist ein Fehler aufgetreten. " + reloadHint(), failure);
        },
        activeWindow(caption) {
            root.dataset.activeWindow = caption;
        },
    };

    const loader = QtLoader({
        canvasElements: [canvas],
        showLoader: function () {
            root.dataset.state = "loading";
        },
        showError: function (error) {
            showMessage("failed", "Dravomat konnte nicht geladen werden.",
                        "Die Dateien des Programms kamen nicht an. Prüfen Sie die Verbindung; " +
                        reloadHint(), String(error));
        },
        showExit: function () {
            // The program never ends by itself; this is a crash, unless the
            // program has already said why it stopped.
            if (root.dataset.state === "failed" || root.dataset.state === "ended") return;
            showMessage("failed", "Dravomat ist abgebrochen.",
                        "Das Programm wurde durch einen Fehler beendet. " + reloadHint(),
                        loader.exitText !== undefined ? String(loader.exitText) : "");
        },
        // The program shows the canvas itself once its main window is up.
        showCanvas: function () {},
    });
    // Qt's loader has looked at what the browser offers (one WebGL context).
    if (!loader.webAssemblySupported) {
        showMessage("failed", "Dravomat kann in diesem Browser nicht laufen.",
                    "Dravomat braucht WebAssembly. Dieser Browser bietet es nicht, oder es ist " +
                    "abgeschaltet. Mit einem aktuellen Browser (Chrome, Edge, Firefox, Safari) " +
                    "läuft Dravomat.");
        return;
    }
    if (!loader.webGLSupported) {
        showMessage("failed", "Dravomat kann in diesem Browser nicht laufen.",
                    "Dravomat zeichnet seine Fenster mit WebGL. Dieser Browser bietet es nicht, " +
                    "oder es ist abgeschaltet (in den Einstellungen oft als " +
                    "„Hardwarebeschleunigung“).");
        return;
    }
    loader.loadEmscriptenModule("dravomat");
})();
