// A Qt plugin for the start-up benchmark, loaded into any Qt program through
// the environment:
//
//   QT_PLUGIN_PATH=<dir holding generic/>  QT_QPA_GENERIC_PLUGINS=dravomatfirstframe
//
// When the first window has been exposed and painted, it writes
// "first-frame <CLOCK_MONOTONIC in ns>" to stderr and ends the event loop
// with exit code 0. With DRAVOMAT_PROBE_SMAPS=<file> set it first copies
// /proc/self/smaps there, to see where the memory of the first frame went.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGenericPlugin>
#include <QWindow>
#include <cstdio>
#include <ctime>

namespace {

class Probe : public QObject {
public:
    Probe() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(watched);
        if (!done_ && event->type() == QEvent::Expose && window != nullptr && window->isExposed()) {
            done_ = true;
            // Queued: it runs once the expose event, and so the paint and the
            // flush to the window, are done.
            QMetaObject::invokeMethod(
                this, [] { Report(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    static void Report() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const long long nanoseconds =
            static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
        std::fprintf(stderr, "first-frame %lld\n", nanoseconds);
        std::fflush(stderr);
        if (const QString target = qEnvironmentVariable("DRAVOMAT_PROBE_SMAPS");
            !target.isEmpty()) {
            QFile smaps(QStringLiteral("/proc/self/smaps"));
            QFile copy(target);
            if (smaps.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly))
                copy.write(smaps.readAll());
        }
        QCoreApplication::exit(0);
    }

    bool done_ = false;
};

}  // namespace

class FirstFrameProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "first_frame_probe.json")

public:
    QObject* create(const QString& key, const QString&) override {
        return key == u"dravomatfirstframe" ? new Probe() : nullptr;
    }
};

#include "FirstFrameProbe.moc"
