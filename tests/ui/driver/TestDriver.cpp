// A Qt plugin that drives a running program from inside, for tests that must
// run the real executable on the offscreen platform, where no outside input
// exists. Loaded through the environment:
//
//   QT_PLUGIN_PATH=<dir holding generic/>  QT_QPA_GENERIC_PLUGINS=dravomatdriver:<action>
//
// Actions, taken once the main window (TForm1) is shown:
//   beenden        choose "Beenden"
//   close          close the main window as its close box does
//   info-beenden   show "Programm Info", then choose "Beenden"
//   dismiss-box    when a message box shows, write its caption and text to
//                  stderr and press its OK

#include <QAction>
#include <QApplication>
#include <QGenericPlugin>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>

namespace {

QWidget* ShownMainWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == u"TForm1" && window->isVisible() &&
            window->windowHandle() != nullptr && window->windowHandle()->isExposed()) {
            return window;
        }
    }
    return nullptr;
}

void Trigger(QWidget& window, const char* action) {
    if (auto* item = window.findChild<QAction*>(QString::fromLatin1(action))) item->trigger();
}

class Driver : public QObject {
public:
    explicit Driver(QString action) : action_(std::move(action)) {
        QObject::connect(&poll_, &QTimer::timeout, this, [this] { Step(); });
        poll_.start(20);
    }

private:
    void Step() {
        if (action_ == u"dismiss-box") {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) return;
            poll_.stop();
            const QByteArray seen = (box->windowTitle() + u'\n' + box->text()).toUtf8();
            std::fputs(seen.constData(), stderr);
            std::fflush(stderr);
            box->button(QMessageBox::Ok)->click();
            return;
        }
        QWidget* main = ShownMainWindow();
        if (main == nullptr) return;
        poll_.stop();
        if (action_ == u"beenden") {
            Trigger(*main, "Beenden1");
        } else if (action_ == u"close") {
            main->close();
        } else if (action_ == u"info-beenden") {
            Trigger(*main, "ProgrammInfo1");
            Trigger(*main, "Beenden1");
        }
    }

    QString action_;
    QTimer poll_;
};

}  // namespace

class TestDriverPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "dravomat_driver.json")

public:
    QObject* create(const QString& key, const QString& parameters) override {
        if (key != u"dravomatdriver") return nullptr;
        return new Driver(parameters);
    }
};

#include "TestDriver.moc"
