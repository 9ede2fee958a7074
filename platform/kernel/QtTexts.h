// Qt's own texts in German: the entries of an edit field's context menu and
// the buttons of Qt's boxes, from Qt's translations (qt6-translations-l10n).
// Read once, by TApplication::Initialize: reading them later, at the first
// menu or box, saved about 0.1 MB of 30 MB and no measurable time.

#ifndef DRAVOMAT_PLATFORM_QTTEXTS_H_
#define DRAVOMAT_PLATFORM_QTTEXTS_H_

#include <QTranslator>

class QtGermanTexts {
public:
    // Loads and installs the texts, unless that was done or tried.
    void Load();

private:
    QTranslator translator_;
    bool done_ = false;
};

#endif  // DRAVOMAT_PLATFORM_QTTEXTS_H_
