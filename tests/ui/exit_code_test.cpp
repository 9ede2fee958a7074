// The real executables as the system starts them: how they end and with which
// exit code. A test plugin (driver/) does inside the program what a user
// would do, since nothing reaches an offscreen program from outside.

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "platform/linux/Display.h"

namespace {

// The defaults describe a run that never started: not finished, CrashExit, code -1 and empty
// stderr. Run returns them unchanged when the process does not start within 10 seconds.
struct Outcome {
    bool finished = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QString standardError;
};

// The part of QT_QPA_GENERIC_PLUGINS before the colon must match the key TestDriverPlugin::create
// checks. The rest reaches the Driver as its action, and QT_PLUGIN_PATH points at the folder
// holding the plugin.
QProcessEnvironment DrivenEnvironment(const QString& action) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QT_PLUGIN_PATH", DRAVOMAT_DRIVER_PLUGIN_DIR);
    environment.insert("QT_QPA_GENERIC_PLUGINS", "dravomatdriver:" + action);
    return environment;
}

Outcome Run(const QString& program, const QStringList& arguments,
            const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Outcome outcome;
    if (!process.waitForStarted(10000)) return outcome;
    // If the program does not end within 30 seconds, it is killed and reaped so it cannot outlive
    // the test. `finished` stays false, which makes the callers' checks fail.
    outcome.finished = process.waitForFinished(30000);
    if (!outcome.finished) {
        process.kill();
        process.waitForFinished();
    }
    // Status and code are read after the kill as well, but only stderr is kept; stdout is never
    // read.
    outcome.status = process.exitStatus();
    outcome.code = process.exitCode();
    outcome.standardError = QString::fromUtf8(process.readAllStandardError());
    return outcome;
}

}  // namespace

class ExitCodeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void endsWithZero_data();
    void endsWithZero();
    void noDisplayIsOneLineAndCodeOne();
    void unusableDisplayIsOneLineAndCodeOne_data();
    void unusableDisplayIsOneLineAndCodeOne();
    void startupFailureShowsTheBoxAndEndsWithOne();
};

void ExitCodeTest::endsWithZero_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("Beenden") << "beenden" << QStringList();
    QTest::newRow("closing the main window") << "close" << QStringList();
    QTest::newRow("Beenden with the info window open") << "info-beenden" << QStringList();
    // Were Qt to see these, it would try the X11 display and abort.
    QTest::newRow("arguments are ignored")
        << "beenden" << QStringList{"-platform", "xcb", "--help", "x.txt"};
}

void ExitCodeTest::endsWithZero() {
    QFETCH(QString, action);
    QFETCH(QStringList, arguments);
    const Outcome outcome = Run(DRAVOMAT_EXECUTABLE, arguments, DrivenEnvironment(action));
    // On a hang, whatever the program wrote to stderr becomes the failure message.
    QVERIFY2(outcome.finished, qPrintable(outcome.standardError));
    QCOMPARE(outcome.status, QProcess::NormalExit);
    QCOMPARE(outcome.code, 0);
}

void ExitCodeTest::noDisplayIsOneLineAndCodeOne() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With no platform or display variable set, the program has no display to try.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        environment.remove(name);
    }
    const Outcome outcome = Run(DRAVOMAT_EXECUTABLE, {}, environment);
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.status, QProcess::NormalExit);
    QCOMPARE(outcome.code, 1);
    // The check is an exact equality, so the message must be the whole of stderr: one line and
    // nothing else.
    QCOMPARE(outcome.standardError, QString::fromUtf8(kNoDisplayMessage));
}

void ExitCodeTest::unusableDisplayIsOneLineAndCodeOne_data() {
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QString>("line");
    QTest::newRow("no X server at DISPLAY")
        << QStringList{"DISPLAY=:64"}
        << QString::fromUtf8(
               "dravomat: Die X11-Anzeige \u201E:64\u201C kann nicht ge\u00F6ffnet "
               "werden.\n");
    QTest::newRow("a platform Qt does not have")
        << QStringList{"QT_QPA_PLATFORM=doesnotexist", "DISPLAY=:64"}
        << QString::fromUtf8(
               "dravomat: Die Plattform \u201Edoesnotexist\u201C kann nicht "
               "geladen werden (nicht vorhanden).\n");
    QTest::newRow("no Wayland compositor, no DISPLAY")
        << QStringList{"WAYLAND_DISPLAY=wayland-99"}
        << QString::fromUtf8(
               "dravomat: Die Wayland-Anzeige \u201Ewayland-99\u201C kann nicht "
               "ge\u00F6ffnet werden.\n");
    QTest::newRow("each platform of a list fails")
        << QStringList{"QT_QPA_PLATFORM=wayland;xcb", "WAYLAND_DISPLAY=wayland-99", "DISPLAY=:64"}
        << QString::fromUtf8(
               "dravomat: Die Wayland-Anzeige \u201Ewayland-99\u201C kann nicht "
               "ge\u00F6ffnet werden; die X11-Anzeige \u201E:64\u201C kann nicht "
               "ge\u00F6ffnet werden.\n");
}

void ExitCodeTest::unusableDisplayIsOneLineAndCodeOne() {
    QFETCH(QStringList, variables);
    QFETCH(QString, line);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // XDG_SESSION_TYPE is removed too, so that only the variables of each row reach the program.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"})
        environment.remove(name);
    // A runtime folder of its own: the Wayland client library looks there
    // for the display (and complains on its own when there is none).
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    // The temporary folder is deleted when `runtime` goes out of scope, which happens after Run
    // has returned.
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    for (const QString& variable : variables)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    const Outcome outcome = Run(DRAVOMAT_EXECUTABLE, {}, environment);
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.status, QProcess::NormalExit);
    QCOMPARE(outcome.code, 1);
    QCOMPARE(outcome.standardError, line);
}

void ExitCodeTest::startupFailureShowsTheBoxAndEndsWithOne() {
    // A separate executable is used here. The dismiss-box driver writes the box's caption, a
    // newline and its text to stderr, then presses OK.
    const Outcome outcome = Run(DRAVOMAT_STARTUP_FAILURE_APP, {}, DrivenEnvironment("dismiss-box"));
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.status, QProcess::NormalExit);
    QCOMPARE(outcome.code, 1);
    // The pattern may follow earlier stderr output because of (^|\n), but it must end the stream
    // because of $. The caption comes first, then the exception line with a 16-digit hex address
    // in group 2, then the message.
    static const QRegularExpression kBox(QStringLiteral(
        "(^|\n)Anwendungsfehler\n"
        "Exception EConvertError in Modul startup_failure_app bei ([0-9A-F]{16})\\.\n"
        "'kaputt' ist kein gültiger Gleitkommawert\\.\n$"));
    const QRegularExpressionMatch match = kBox.match(outcome.standardError);
    QVERIFY2(match.hasMatch(), qPrintable(outcome.standardError));
    // The captured address, read as base 16, must be nonzero.
    QVERIFY(match.captured(2).toULongLong(nullptr, 16) > 0);
}

// The test itself needs no GUI; only the programs it starts do.
QTEST_GUILESS_MAIN(ExitCodeTest)
#include "exit_code_test.moc"
