// The program's three windows, created as the start-up sequence creates them,
// with the main window shown and active, in a German locale.

#ifndef DRAVOMAT_TESTS_UI_WINDOW_FIXTURE_H_
#define DRAVOMAT_TESTS_UI_WINDOW_FIXTURE_H_

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QTest>

#if defined(Q_OS_WIN)
#include <windows.h>

#include <string>
#endif

#include "platform/kernel/Application.h"
#include "platform/widgets/Edit.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"

// Sets the user's locale as the program sees it and announces the change. On
// Windows that is the decimal symbol of the user's regional settings, which
// the program asks Windows for (under Wine, in the test's own prefix).
inline void ChangeLocale(const QLocale& locale) {
    QLocale::setDefault(locale);
#if defined(Q_OS_WIN)
    const std::wstring symbol = locale.decimalPoint().toStdWString();
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol.c_str());
#endif
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(Application, &change);
}

// Returns false when the main window did not become active.
inline bool StartWindows() {
    ChangeLocale(QLocale(QLocale::German, QLocale::Germany));
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    Form1->show();
    return QTest::qWaitForWindowActive(Form1);
}

inline QList<TEdit*> AllFields() {
    return {Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4, Form1->Edit5, Form1->Edit6};
}

inline TEdit* Field(int number) {
    return AllFields().at(number - 1);
}

inline void SetFields(const QStringList& texts) {
    for (int i = 0; i < texts.size(); ++i) Field(i + 1)->SetText(texts[i]);
}

inline QStringList FieldTexts() {
    QStringList texts;
    for (TEdit* edit : AllFields()) texts << edit->Text();
    return texts;
}

#endif  // DRAVOMAT_TESTS_UI_WINDOW_FIXTURE_H_
