// The main window: the six fields, "Berechnen", "Zurücksetzen" and the menu.
// Its layout, texts, fonts and pictures are declared in Unit1.ui.

#ifndef DRAVOMAT_UI_UNIT1_H_
#define DRAVOMAT_UI_UNIT1_H_

#include "platform/widgets/Form.h"
#include "ui_Unit1.h"

class TForm1 : public TForm, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* owner);

    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Edit1KeyPress(QObject* Sender, char16_t& Key);
    void ProgrammInfo1Click(QObject* Sender);
    void Hilfe1Click(QObject* Sender);
    void Beenden1Click(QObject* Sender);
    void webClick(QObject* Sender);
};

extern TForm1* Form1;

#endif  // DRAVOMAT_UI_UNIT1_H_
