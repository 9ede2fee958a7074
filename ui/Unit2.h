// The info window ("Programm Info"), declared in Unit2.ui. It is created hidden at start-up and
// only ever shown and hidden again.

#ifndef DRAVOMAT_UI_UNIT2_H_
#define DRAVOMAT_UI_UNIT2_H_

#include "platform/widgets/Form.h"
#include "ui_Unit2.h"

class TForm2 : public TForm, public Ui::TForm2 {
    Q_OBJECT

public:
    explicit TForm2(QWidget* owner);
};

extern TForm2* Form2;

#endif  // DRAVOMAT_UI_UNIT2_H_
