// The warning window on the offscreen platform: printing the instructions
// into a PDF, with the user's clipboard left as it was, and closing reports
// the "do not warn again" tick once.
#include "service/dialer/gui/frmDialerWarnfenster.h"
#include "tests/support/TemporaeresProfil.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QPrinter>

#include <gtest/gtest.h>

namespace tarimon::test {
namespace {

TEST(DialerWarnfenster, DrucktInEinePdfOhneDieZwischenablage)
{
    TemporaeresProfil profil;
    QApplication::clipboard()->setText(QStringLiteral("Text des Benutzers"));
    auto* fenster = new frmDialerWarnfenster(QStringLiteral("01901234"), false, [](bool) {});
    fenster->show();

    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    const QString datei = profil.pfad(QStringLiteral("anleitung.pdf"));
    drucker.setOutputFileName(datei);
    fenster->anleitungDrucken(drucker);
    fenster->close();

    QFile pdf(datei);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray inhalt = pdf.readAll();
    EXPECT_TRUE(inhalt.startsWith("%PDF"));
    EXPECT_GT(inhalt.size(), 5000); // the window's picture is in it
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Text des Benutzers"));
}

TEST(DialerWarnfenster, SchliessenMeldetDenHakenEinmal)
{
    QList<bool> gemeldet;
    auto* fenster = new frmDialerWarnfenster(QStringLiteral("09001234"), false, [&](bool b) { gemeldet << b; });
    fenster->show();
    fenster->findChild<QCheckBox*>()->setChecked(true);
    fenster->close();
    EXPECT_EQ(gemeldet, QList<bool>{true});
}

} // namespace
} // namespace tarimon::test
