// The fixture of the end-to-end tests: the real Tarimon on the simulated
// dial-up backend in a temporary profile, driven only from outside: through
// its endpoints, tarimon-sim, its stderr and the files it writes, as the
// other programs and the user see it.
#pragma once

#include "common/einstellungen/Einstellungsspeicher.h"
#include "tests/support/TemporaeresProfil.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace tarimon::test {

// Polls every 20 ms until the condition holds or `ms` have passed; the
// condition is asked no more after it held.
bool warteBis(const std::function<bool()>& bedingung, int ms = 10000);

// How a companion program started by a test ended: its exit code (-1 when it
// crashed or did not end within a minute and was killed) and its output.
struct Programmlauf {
    int code = -1;
    QString ausgabe;
    QString fehler;
};

class Dienstprozess : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // `fehlerausgabeLesen`: the test reads the program's stderr itself.
    QProcess& starte(const QStringList& argumente = {}, bool fehlerausgabeLesen = false);
    // Starts the service watching ("/UEW", stderr read by the test) and
    // waits until its first start has written the defaults; then switches
    // the summary off: nobody could press "Verbindung speichern" here, so a
    // connection's row is stored as soon as it ends.
    QProcess& dienstOhneZusammenfassung();
    // Runs `programm` to its end in `env`.
    static Programmlauf programmLaufen(const QString& programm, const QStringList& argumente,
                                       const QProcessEnvironment& env);
    // The dial-up entry "Testnetz" (0804001) with its target on the PTA
    // online tariff, as a user would have set them up.
    void testnetzAnlegen();
    // The service started watching ("/UEW", stderr read by the test), once
    // it has its endpoint.
    QProcess& dienstBereit();
    // Runs tarimon-sim on the same simulation file as the service.
    void sim(const QStringList& argumente);
    // The lines the service wrote to stderr that contain `teil`, collected
    // for up to `ms` milliseconds or until `anzahl` are there.
    int zeilenMit(QProcess& dienst, QString& puffer, const QString& teil, int anzahl, int ms);
    QStringList trAppAufrufe() const;

    QString einstellungsdatei() const;
    QString verbindungsdatenbank() const;
    // Rows of `Verbindungen` with this connection name; -1 while the file
    // cannot be read. Every look opens the file as the programs do.
    long long gespeicherteVerbindungen(const QString& verbindung) const;
    // Waits up to `ms` until that many rows are there. Looked at twice a
    // second only: every look opens the file as every program does and must
    // not keep the service from writing.
    bool verbindungenGespeichert(const QString& verbindung, long long anzahl, int ms = 20000) const;

    TemporaeresProfil profil;
    QString laufzeit = profil.pfad("runtime/tarimon");
    QString protokoll = profil.pfad("trapp-aufrufe.txt");
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    std::vector<std::unique_ptr<QProcess>> prozesse;
};

} // namespace tarimon::test
