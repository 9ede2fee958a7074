// Pasting from the browser's clipboard into an edit field.
//
// A page gets the browser's clipboard only through the browser's own paste
// event, which Ctrl+V starts: Qt then takes the text into its clipboard and
// passes Ctrl+V on as a key (the key itself never reaches the program). The
// fields drop Ctrl+V as a typed character, so here it pastes, as Shift+Insert
// does on the desktop: the text goes in unfiltered. Shift+Insert and the
// field's menu paste what is in Qt's clipboard: what the program copied last
// or what the last Ctrl+V brought in.

#ifndef DRAVOMAT_PLATFORM_WASM_BROWSER_PASTE_H_
#define DRAVOMAT_PLATFORM_WASM_BROWSER_PASTE_H_

// Call once, after the application object exists.
void PasteOnBrowserPaste();

#endif  // DRAVOMAT_PLATFORM_WASM_BROWSER_PASTE_H_
