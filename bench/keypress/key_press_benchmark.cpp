// The cost of one typed character in a field of the main window: the key-press
// handler alone, and the whole key event through the edit. The main window
// runs on Qt's offscreen platform, so no display is needed.

#include <benchmark/benchmark.h>

#include <QKeyEvent>
#include <QString>
#include <QtGlobal>

#include "platform/kernel/Application.h"
#include "platform/widgets/Edit.h"
#include "ui/Unit1.h"

namespace {

// A field text of a usual length, with the caret at its end.
void PrepareField(TEdit& edit) {
    edit.SetText(QStringLiteral("1234,5"));
    edit.setCursorPosition(static_cast<int>(edit.Text().size()));
}

// The handler on its own, for a key it accepts or drops. Only the handler's
// decision is measured: the text is not changed.
void BM_KeyPressHandler(benchmark::State& state, char16_t key) {
    TEdit& edit = *Form1->Edit1;
    PrepareField(edit);
    for (auto _ : state) {
        char16_t typed = key;
        Form1->Edit1KeyPress(&edit, typed);
        benchmark::DoNotOptimize(typed);
    }
}
BENCHMARK_CAPTURE(BM_KeyPressHandler, digit, u'3');
BENCHMARK_CAPTURE(BM_KeyPressHandler, second_comma, u',');
BENCHMARK_CAPTURE(BM_KeyPressHandler, minus_at_end, u'-');
BENCHMARK_CAPTURE(BM_KeyPressHandler, point, u'.');

// A whole key event for a character the filter drops, so the field stays the
// same from one press to the next.
void BM_DroppedKeyEvent(benchmark::State& state) {
    TEdit& edit = *Form1->Edit1;
    PrepareField(edit);
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, QStringLiteral("."));
        QCoreApplication::sendEvent(&edit, &press);
    }
    if (edit.Text() != QStringLiteral("1234,5")) state.SkipWithError("the key was not dropped");
}
BENCHMARK(BM_DroppedKeyEvent);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    application.Initialize();
    Application->CreateForm(Form1);
    Form1->show();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
