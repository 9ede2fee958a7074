/*
 * Forwards the program's states to the functions the page script puts on window.dravomatPage, and
 * sets the document title. Each call is skipped when the page or that function is missing.
 */
#include "platform/wasm/Page.h"

#include <emscripten/val.h>

namespace {

using emscripten::val;

// The page's own functions, or undefined on a page without them (the
// program then only runs, without the page's messages).
val PageFunctions() {
    return val::global("window")["dravomatPage"];
}

void CallPage(const char* function, const QString& argument = QString()) {
    const val page = PageFunctions();
    if (page.isUndefined() || page[function].isUndefined()) return;
    page.call<void>(function, val(argument.toStdString()));
}

}  // namespace

void AnnounceRunning() {
    CallPage("running");
}

void AnnounceEnded() {
    CallPage("ended");
}

void AnnounceStartupFailure(const QString& details) {
    CallPage("failed", details);
}

void AnnounceActiveWindow(const QString& caption) {
    CallPage("activeWindow", caption);
}

void AnnounceLargestFrame(const QSize& frame) {
    const val page = PageFunctions();
    if (page.isUndefined() || page["largestFrame"].isUndefined()) return;
    page.call<void>("largestFrame", val(frame.width()), val(frame.height()));
}

void SetPageTitle(const QString& caption) {
    QString title;
    title.reserve(caption.size());
    // A blank that follows a blank becomes 0x00A0. For example "a   b" keeps its first blank and
    // gets two 0x00A0 after it, so the browser does not fold the run.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const bool afterBlank = i > 0 && caption[i - 1] == u' ';
        title += caption[i] == u' ' && afterBlank ? QChar(0x00A0) : caption[i];
    }
    val::global("document").set("title", val(title.toStdString()));
}
