// Qt's own texts in German: the entries of an edit field's context menu and
// the buttons of Qt's boxes, from Qt's translations (qt6-translations-l10n).
//
// The translation is read when Qt first needs one of its texts, not at
// start-up, where it would cost about 0.2 MB and a millisecond for texts
// that most runs never show: at the first context-menu request anywhere in
// the program, or when the program asks for it before a box.

#ifndef DRAVOMAT_PLATFORM_QTTEXTS_H_
#define DRAVOMAT_PLATFORM_QTTEXTS_H_

#include <QObject>
#include <QTranslator>

class QEvent;

class QtGermanTexts : public QObject {
public:
    QtGermanTexts() = default;

    // From now on, the first context-menu request loads the texts.
    void LoadOnFirstContextMenu();
    // Loads and installs the texts now, unless that was done or tried.
    void Load();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTranslator translator_;
    bool done_ = false;
};

#endif  // DRAVOMAT_PLATFORM_QTTEXTS_H_
