// The help window ("Hilfe"), declared in Unit3.ui. It is created hidden at start-up and
// only ever shown and hidden again.

#ifndef DRAVOMAT_UI_UNIT3_H_
#define DRAVOMAT_UI_UNIT3_H_

#include "platform/widgets/Form.h"
#include "ui_Unit3.h"

class TForm3 : public TForm, public Ui::TForm3 {
    Q_OBJECT

public:
    explicit TForm3(QWidget* owner);
};

extern TForm3* Form3;

#endif  // DRAVOMAT_UI_UNIT3_H_
