// tarimon-sim: drives the simulated dial-up networking from a terminal or a
// script; the commands are in SimWerkzeug. Ctrl+C during "demo" hangs up
// before the program ends.
#include "tools/tarimon-sim/SimWerkzeug.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {

volatile std::sig_atomic_t unterbrochen = 0;

void unterbrechen(int)
{
    unterbrochen = 1;
}

// One second in short steps, so Ctrl+C ends the wait at once.
bool warteEineSekunde()
{
    for (int i = 0; i < 10 && !unterbrochen; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return !unterbrochen;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication anwendung(argc, argv);
    std::signal(SIGINT, unterbrechen);
    std::signal(SIGTERM, unterbrechen);

    QTextStream aus(stdout);
    QTextStream fehler(stderr);
    aus.setEncoding(QStringConverter::Utf8);
    fehler.setEncoding(QStringConverter::Utf8);

    tarimon::SimWerkzeug werkzeug(aus, fehler, &warteEineSekunde);
    return werkzeug.ausfuehren(QCoreApplication::arguments().mid(1));
}
