// The toolkit's message boxes: German buttons, default button, icon,
// caption, plain text, and the answer for the button pressed.
#include "platform/ports/QtDialoge.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tarimon;

namespace {

struct Gesehen {
    QString titel, text;
    QStringList knoepfe;
    QString vorgabe;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
};

// Once the box is up, records what it shows and presses the button with the
// text `druecke`, or Escape when that is empty.
void beantworteNaechsteBox(Gesehen& gesehen, const QString& druecke)
{
    QTimer::singleShot(0, [&gesehen, druecke]() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "keine Meldungsbox offen";
            return;
        }
        gesehen.titel = box->windowTitle();
        gesehen.text = box->text();
        gesehen.icon = box->icon();
        gesehen.format = box->textFormat();
        if (box->defaultButton())
            gesehen.vorgabe = box->defaultButton()->text();
        QAbstractButton* ziel = nullptr;
        for (QAbstractButton* k : box->buttons()) {
            gesehen.knoepfe << k->text();
            if (k->text() == druecke)
                ziel = k;
        }
        gesehen.knoepfe.sort();
        if (druecke.isEmpty())
            box->reject(); // Escape or the window's close button
        else if (ziel)
            ziel->click();
        else
            box->done(0);
    });
}

} // namespace

TEST(QtDialoge, KnoepfeVorgabeUndAntwort)
{
    struct Fall {
        Meldung meldung;
        const char* druecke;
        QStringList knoepfe; // sorted
        const char* vorgabe;
        QMessageBox::Icon icon;
        Antwort erwartet;
    };
    const QString ja = QStringLiteral("Ja"), nein = QStringLiteral("Nein"), ok = QStringLiteral("OK"),
                  abbrechen = QStringLiteral("Abbrechen");
    const Fall faelle[] = {
        {{QStringLiteral("Trennen?"), QStringLiteral("Vantor Tarimon"), Knoepfe::JaNein, Meldungssymbol::Frage,
          Antwort::Nein},
         "Ja",
         {ja, nein},
         "Nein",
         QMessageBox::Question,
         Antwort::Ja},
        {{QStringLiteral("Trennen?"), QStringLiteral("Vantor Tarimon"), Knoepfe::JaNein, Meldungssymbol::Frage,
          std::nullopt},
         "",
         {ja, nein},
         "Ja",
         QMessageBox::Question,
         Antwort::Nein},
        {{QStringLiteral("Reparieren?"), QStringLiteral("Vantor Tarimon"), Knoepfe::OkAbbrechen,
          Meldungssymbol::Warnung, std::nullopt},
         "Abbrechen",
         {abbrechen, ok},
         "OK",
         QMessageBox::Warning,
         Antwort::Abbrechen},
        {{QStringLiteral("Speichern?"), QStringLiteral("Titel"), Knoepfe::JaNeinAbbrechen, Meldungssymbol::Keins,
          Antwort::Abbrechen},
         "",
         {abbrechen, ja, nein},
         "Abbrechen",
         QMessageBox::NoIcon,
         Antwort::Abbrechen},
        {{QStringLiteral("Kaputt"), QStringLiteral("Vantor Tarimon"), Knoepfe::Ok, Meldungssymbol::Fehler,
          std::nullopt},
         "OK",
         {ok},
         "OK",
         QMessageBox::Critical,
         Antwort::Ok},
        {{QStringLiteral("Info"), QStringLiteral("Vantor Tarimon"), Knoepfe::Ok, Meldungssymbol::Information,
          Antwort::Ja}, // a default that is not a button of the box is ignored
         "",
         {ok},
         "OK",
         QMessageBox::Information,
         Antwort::Ok},
    };
    for (const Fall& f : faelle) {
        QtDialoge dialoge;
        Gesehen gesehen;
        beantworteNaechsteBox(gesehen, QString::fromLatin1(f.druecke));
        EXPECT_EQ(dialoge.zeige(f.meldung), f.erwartet) << f.meldung.text.toStdString();
        EXPECT_EQ(gesehen.titel, f.meldung.titel);
        EXPECT_EQ(gesehen.text, f.meldung.text);
        EXPECT_EQ(gesehen.knoepfe, f.knoepfe) << f.meldung.text.toStdString();
        EXPECT_EQ(gesehen.vorgabe, QString::fromLatin1(f.vorgabe)) << f.meldung.text.toStdString();
        EXPECT_EQ(gesehen.icon, f.icon) << f.meldung.text.toStdString();
    }
}

TEST(QtDialoge, TextIstNieMarkup)
{
    // A connection name from outside may look like markup; it is shown as
    // written.
    QtDialoge dialoge;
    Gesehen gesehen;
    beantworteNaechsteBox(gesehen, QStringLiteral("OK"));
    dialoge.hinweis(QStringLiteral("Verbindung <b>T-Online</b>\nzweite Zeile"));
    EXPECT_EQ(gesehen.format, Qt::PlainText);
    EXPECT_EQ(gesehen.text, QStringLiteral("Verbindung <b>T-Online</b>\nzweite Zeile"));
}

TEST(QtDialoge, UnbeaufsichtigtAntwortetDieVorgabe)
{
    // Nobody to answer: no box may block; the default button answers.
    QtDialoge dialoge(nullptr, true);
    EXPECT_EQ(dialoge.frage(QStringLiteral("Haben Sie einen ISDN-Anschluss?"), Antwort::Nein), Antwort::Nein);
    EXPECT_EQ(dialoge.okAbbrechen(QStringLiteral("Reparieren?")), Antwort::Ok);
    EXPECT_FALSE(dialoge.ordnerWaehlen(QStringLiteral("Ordner"), QStringLiteral("/")).has_value());
}

TEST(QtDialoge, HinweisBietetDasAbwaehlenNurMitSchluesselAn)
{
    // The box stays on top of the counter window it interrupts; only a hint
    // that can be turned off offers the choice, and the answer is whether
    // the user ticked it.
    for (const bool abwaehlbar : {false, true}) {
        for (const bool ankreuzen : {false, true}) {
            SCOPED_TRACE(std::string(abwaehlbar ? "abwählbar" : "fest") + (ankreuzen ? ", angekreuzt" : ""));
            QtDialoge dialoge;
            QString gesehen;
            bool angeboten = false;
            bool obenauf = false;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box) {
                    ADD_FAILURE() << "keine Meldungsbox offen";
                    return;
                }
                gesehen = box->text();
                obenauf = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                if (QCheckBox* wahl = box->checkBox()) {
                    angeboten = wahl->text() == QStringLiteral("Diesen Hinweis nicht mehr anzeigen");
                    wahl->setChecked(ankreuzen);
                }
                box->button(QMessageBox::Ok)->click();
            });
            Meldung hinweis{QStringLiteral("Sie haben noch keine DFÜ-Netzwerk-Vorlaufzeit angegeben!")};
            hinweis.abwaehlbar = abwaehlbar;
            EXPECT_EQ(dialoge.hinweisZeigen(hinweis), abwaehlbar && ankreuzen);
            EXPECT_EQ(gesehen, hinweis.text);
            EXPECT_EQ(angeboten, abwaehlbar);
            EXPECT_TRUE(obenauf);
        }
    }
    // Nobody to see it: it goes to the terminal and blocks nothing.
    QtDialoge unbeaufsichtigt(nullptr, true);
    Meldung hinweis{QStringLiteral("Hinweis")};
    hinweis.abwaehlbar = true;
    EXPECT_FALSE(unbeaufsichtigt.hinweisZeigen(hinweis));
    EXPECT_TRUE(unbeaufsichtigt.unbeaufsichtigt());
}
