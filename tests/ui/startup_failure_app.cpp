// A program whose start-up fails: its second window cannot be created. It
// runs the same frame as dravomat, so the failure box and exit code are the
// program's own.

#include "platform/Program.h"
#include "platform/kernel/Application.h"
#include "platform/widgets/Form.h"

namespace {

class TGoodForm : public TForm {
public:
    using TForm::TForm;
};

class TBrokenForm : public TForm {
public:
    explicit TBrokenForm(QWidget* owner) : TForm(owner) { throw EConvertError(u"kaputt"); }
};

TGoodForm* GoodForm = nullptr;
TBrokenForm* BrokenForm = nullptr;

void StartUp() {
    Application->Initialize();
    Application->CreateForm(GoodForm);
    Application->CreateForm(BrokenForm);
    Application->Run();
}

}  // namespace

int main(int argc, char* argv[]) {
    return RunProgram(argc, argv, StartUp);
}
