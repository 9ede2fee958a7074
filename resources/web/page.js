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
    const progress = document.getElementById("progress");
    const progressBar = document.getElementById("progress-bar");

    // The progress bar goes once the program runs or cannot.
    function endProgress() {
        if (progress.isConnected) progress.remove();
    }

    // On a first visit, the bytes of the program's files (dravomat.js and
    // dravomat.wasm, which Qt's loader fetches) as they arrive, out of their
    // sizes that the page was put together with (aria-valuemax): the body
    // the page reads is decoded, so a compressed transfer's Content-Length
    // would not do. The count only grows and stops at the total. A visit
    // that the service worker serves from its kept copy shows none.
    function showProgress() {
        const total = Number(progress.getAttribute("aria-valuemax"));
        if ((navigator.serviceWorker && navigator.serviceWorker.controller) || !(total > 0) ||
            typeof ReadableStream === "undefined") {
            endProgress();
            return;
        }
        const pending = new Set(["dravomat.js", "dravomat.wasm"]);
        let received = 0;
        let shown = -1;
        function count(bytes) {
            received = Math.min(total, received + bytes);
            const percent = Math.floor(received * 100 / total);
            progress.setAttribute("aria-valuenow", String(received));
            if (percent === shown) return;
            shown = percent;
            progress.setAttribute("aria-valuetext", percent + " % geladen");
            progressBar.style.width = percent + "%";
        }
        const fetchFromNetwork = window.fetch;
        window.fetch = function (resource) {
            const answer = fetchFromNetwork.apply(this, arguments);
            const name = String(resource && resource.url || resource).split(/[?#]/)[0]
                             .split("/").pop();
            if (!pending.delete(name)) return answer;
            if (pending.size === 0) window.fetch = fetchFromNetwork;
            return answer.then(function (response) {
                if (!response.ok || !response.body) return response;
                const reader = response.body.getReader();
                const body = new ReadableStream({
                    pull(controller) {
                        return reader.read().then(function (chunk) {
                            if (chunk.done) {
                                controller.close();
                                return;
                            }
                            count(chunk.value.byteLength);
                            controller.enqueue(chunk.value);
                        });
                    },
                    cancel(reason) {
                        return reader.cancel(reason);
                    },
                });
                // The same answer, its body counted on the way.
                return new Response(body, {status: response.status,
                                           statusText: response.statusText,
                                           headers: response.headers});
            });
        };
        progress.hidden = false;
    }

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
        endProgress();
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

    // On a phone the page is laid out as large as the program's largest
    // window needs to be whole on the screen, and the browser shows it
    // scaled to the screen (platform/wasm/PageFit.h); desktop browsers
    // ignore the viewport. The screen's shape is the page's: the browser
    // scales the page's width to the screen's.
    const viewport = document.querySelector('meta[name="viewport"]');
    let largestFrame = null;
    function fitPage() {
        if (!largestFrame || !innerWidth || !innerHeight) return;
        const shape = innerWidth / innerHeight;
        const width = Math.ceil(Math.max(largestFrame.width, largestFrame.height * shape));
        const laidOut = Number((/width=(\d+)/.exec(viewport.content) || [])[1]);
        // Within a pixel is the same layout: rounding must not make it swing.
        if (Math.abs(width - laidOut) > 1) viewport.content = "width=" + width;
    }
    addEventListener("resize", fitPage);

    function reloadHint() {
        return "Neu laden startet Dravomat wieder.";
    }

    window.dravomatPage = {
        running() {
            root.dataset.state = "running";
            endProgress();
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
        largestFrame(width, height) {
            largestFrame = {width: width, height: height};
            fitPage();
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
    showProgress();
    loader.loadEmscriptenModule("dravomat");
    // The browser's first number format costs it some 40 ms (it loads its
    // locale data), and the program asks for one as it starts (the decimal
    // symbol, platform/wasm/System.cpp). Asked here, once the program's
    // files are on their way, it costs that time while they arrive.
    setTimeout(function () {
        new Intl.NumberFormat(navigator.language).formatToParts(1.5);
    }, 0);
})();
