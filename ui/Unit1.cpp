#include "ui/Unit1.h"

#include <array>

#include "calc/calc.h"
#include "platform/System.h"
#include "platform/kernel/Application.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Guard.h"
#include "platform/widgets/Edit.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Website.h"

TForm1* Form1 = nullptr;

namespace {

// The six fields and the message dialog, as the calculation sees them.
class MainWindowFields final : public CalculationFields {
public:
    // In the order of the field numbers.
    explicit MainWindowFields(TForm1& form)
        : edits_{form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5, form.Edit6} {}

    std::u16string Text(CalculationField field) const override {
        return Edit(field).Text().toStdU16String();
    }
    void SetText(CalculationField field, const std::u16string& text) override {
        Edit(field).SetText(QString::fromStdU16String(text));
    }
    void ShowMessage(const std::u16string& message) override {
        Application->ShowMessageAt(QString::fromStdU16String(message), -1, -1);
    }

private:
    TEdit& Edit(CalculationField field) const {
        return *edits_.at(static_cast<std::size_t>(field - kKilometres));
    }

    std::array<TEdit*, 6> edits_;
};

const TEdit& AsEdit(QObject* sender) {
    auto* edit = qobject_cast<TEdit*>(sender);
    if (edit == nullptr) throw EInvalidCast();
    return *edit;
}

// The sender as the key filter asks for it: taken as an edit field (a
// type-tested conversion) only when the filter asks for its text or caret.
class SenderField final : public KeyFilterField {
public:
    explicit SenderField(QObject* sender) : sender_(sender) {}
    std::u16string FieldText() const override { return AsEdit(sender_).Text().toStdU16String(); }
    int SelStart() const override { return AsEdit(sender_).SelStart(); }

private:
    QObject* sender_;
};

}  // namespace

TForm1::TForm1(QWidget* owner) : TForm(owner) {
    setupUi(this);
    Loaded();

    GuardedConnect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    GuardedConnect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    GuardedConnect(ProgrammInfo1, &QAction::triggered, this, &TForm1::ProgrammInfo1Click);
    GuardedConnect(Hilfe1, &QAction::triggered, this, &TForm1::Hilfe1Click);
    GuardedConnect(Beenden1, &QAction::triggered, this, &TForm1::Beenden1Click);
    GuardedConnect(web, &QAction::triggered, this, &TForm1::webClick);
    for (TEdit* edit : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}) {
        edit->OnKeyPress = [this](QObject* Sender, char16_t& Key) { Edit1KeyPress(Sender, Key); };
    }
}

void TForm1::Button1Click(QObject*) {
    MainWindowFields fields(*this);
    CalculateConsumption(fields, Application->FormatSettings());
}

// A reset button that resets: all six fields back to their initial "0".
void TForm1::Button2Click(QObject*) {
    for (TEdit* edit : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6})
        edit->SetText(QStringLiteral("0"));
    Edit1->setFocus(Qt::OtherFocusReason);
    Edit1->selectAll();
}

// Which keys need the field's text or caret is the filter's business: it asks.
void TForm1::Edit1KeyPress(QObject* Sender, char16_t& Key) {
    if (!AcceptNumericKey(Key, SenderField(Sender))) Key = 0;
}

void TForm1::ProgrammInfo1Click(QObject*) {
    Form2->Show();
}

void TForm1::Hilfe1Click(QObject*) {
    Form3->Show();
}

void TForm1::Beenden1Click(QObject*) {
    Application->Terminate();
}

void TForm1::webClick(QObject*) {
    ShellOpen(*this, QString::fromLatin1(kWebsiteAddress));
}
