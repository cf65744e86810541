// The sign-up of a new user.
#include "service/users/Neuanmeldung.h"

#include "common/datenbank/Datenbank.h"
#include "platform/ports/Dialoge.h"
#include "platform/ports/Uhr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>
#include <utility>

using namespace Qt::StringLiterals;

namespace tarimon::benutzer {

const QString Neuanmeldung::Titel = u"Als neuer Benutzer bei Vantor Tarimon anmelden"_s;
const QString Neuanmeldung::OrdnerUnbestimmt = u"(Noch nicht festgelegt)"_s;
const QString Neuanmeldung::Kennworthinweis =
    u"Die Angabe eines Kennworts verhindert, dass sich andere Benutzer einfach unter Ihrem Namen bei Vantor Tarimon "
    u"anmelden und z. B. Ihre Verbindungen einsehen.\nDie Anmeldung unter Ihrem Benutzernamen ist dann nämlich nur "
    u"noch möglich, wenn das richtige Kennwort angegeben wird."_s;
const QString Neuanmeldung::Bestaetigungstext =
    u"Sie haben ein persönliches Kennwort festgelegt. Geben Sie nun als Bestätigung Ihr Kennwort nochmals an."_s;
const QString Neuanmeldung::Ordnertitel =
    u"Wählen Sie den Ordner, in dem Ihre Vantor Tarimon-Daten gespeichert werden sollen."_s;

namespace {

// Name of the connection database inside a user's folder. If a folder already holds this file,
// ordnerWaehlen rejects that folder, and datenbankVorbereiten reuses the file instead of building
// a new one.
const QString Datenbankdatei = u"Tarimon530.mdb"_s;
constexpr int KennwortLoeschen = 6; // index of "KennwortLöschen" in Rechteliste

// Appends a trailing "/" so that file names can be joined directly, for example "/home/a" becomes
// "/home/a/". An empty path stays empty, so "no folder" is still recognisable.
QString mitSchraegstrich(QString pfad)
{
    if (!pfad.isEmpty() && !pfad.endsWith(u'/'))
        pfad += u'/';
    return pfad;
}

// The folder and its parents, readable by the owner only.
std::optional<QString> ordnerAnlegen(const QString& ordner)
{
    // Returns nothing on success and the system's error text on failure. The std::error_code
    // overloads report errors through fehler instead of throwing.
    std::error_code fehler;
    const std::filesystem::path pfad(ordner.toStdString());
    // An existing folder is accepted as it is and its permissions are left untouched.
    if (std::filesystem::is_directory(pfad, fehler))
        return std::nullopt;
    // create_directories can return false without setting an error, so only a set error counts as
    // a failure.
    if (!std::filesystem::create_directories(pfad, fehler) && fehler)
        return QString::fromLocal8Bit(fehler.message());
    std::filesystem::permissions(pfad, std::filesystem::perms::owner_all, fehler);
    return std::nullopt;
}

} // namespace

// The existing rows serve only the name check. The template and options decide the rights, the
// empty-password rule and the base folder.
Neuanmeldung::Neuanmeldung(Umgebung umgebung, QList<datenbank::Benutzerzeile> vorhandene, Rechtevorlage vorlage,
                           Anmeldeoptionen optionen)
    : m_umgebung(std::move(umgebung)), m_vorhandene(std::move(vorhandene)), m_vorlage(vorlage),
      m_optionen(std::move(optionen))
{
}

std::optional<QString> Neuanmeldung::namensfehler(const QString& eingabe) const
{
    // Surrounding blanks are dropped first, so an input of only spaces counts as empty. A name
    // such as " Anna " is checked as "Anna".
    const QString name = eingabe.trimmed();
    if (name.isEmpty())
        return u"Geben Sie den Namen an, unter dem Sie sich bei Vantor Tarimon anmelden möchten."_s;
    // The keys of the user file and the settings sections ignore case, so
    // "anna" beside "Anna" would fail on writing or share her settings.
    const auto gleich = [&name](const QString& anderer) { return anderer.compare(name, Qt::CaseInsensitive) == 0; };
    // The administrator's name is reserved even when no row for it is among the existing users.
    // For each row, both the current name and the original name are compared.
    bool vergeben = gleich(QString::fromLatin1(datenbank::Benutzerverzeichnis::Administrator));
    for (const auto& z : m_vorhandene)
        vergeben = vergeben || gleich(z.Benutzername) || gleich(z.Ursprungsbenutzername);
    if (vergeben)
        return u"Ein Benutzer mit Namen '"_s + name +
               u"' ist bereits in Vantor Tarimon eingerichtet!\nWählen Sie einen anderen Namen für den Benutzer."_s;
    // The name becomes the name of his folder below the base folder; "..",
    // "." or a "/" would put it somewhere else (the administrator's folder,
    // for one).
    if (name == u"."_s || name == u".."_s || name.contains(u'/') || name.contains(QChar(0)))
        return u"Der Name '"_s + name +
               u"' kann nicht als Name eines Speicherordners verwendet werden.\nWählen Sie einen anderen Namen "
               u"für den Benutzer."_s;
    // The name passed every check.
    return std::nullopt;
}

bool Neuanmeldung::namePruefen(const QString& name)
{
    // Both the name-box handler and bestaetigen use this check. The warning is shown here, and the
    // result only tells whether to go on.
    const auto fehler = namensfehler(name);
    if (fehler)
        m_umgebung.dialoge.warnung(*fehler);
    return !fehler;
}

bool Neuanmeldung::kennwortBestaetigen(const QString& kennwort, const QString& bestaetigung)
{
    // Case is ignored, so "Geheim" and "GEHEIM" confirm each other.
    if (kennwort.toUpper() == bestaetigung.toUpper())
        return true;
    m_umgebung.dialoge.warnung(
        u"Das zur Bestätigung angegebene Kennwort stimmt nicht mit dem neu festgelegten Kennwort überein!\n\nGeben "
        u"Sie das neue Kennwort zur Bestätigung nochmals an, oder klicken Sie auf \"Abbrechen\", um die "
        u"Kennwortänderung rückgängig zu machen."_s);
    return false;
}

void Neuanmeldung::kennwortZurueckgenommen()
{
    m_umgebung.dialoge.information(
        u"Die Kennwortänderung wurde rückgängig gemacht. Das Kennwort wurde nicht geändert."_s);
}

void Neuanmeldung::ordnerWaehlen()
{
    // The chooser opens at the home folder the first time and at the last chosen folder
    // afterwards.
    QString start = m_ordner.isEmpty() ? QDir::homePath() : m_ordner;
    for (;;) {
        const auto gewaehlt = m_umgebung.dialoge.ordnerWaehlen(Ordnertitel, start);
        // Cancelling leaves m_ordner unchanged.
        if (!gewaehlt)
            return;
        const QString ordner = mitSchraegstrich(*gewaehlt);
        // A folder that already holds a connection database is refused. The loop then reopens the
        // chooser at that same folder, as set at the end of the loop.
        if (!QFileInfo::exists(ordner + Datenbankdatei)) {
            m_ordner = ordner;
            return;
        }
        m_umgebung.dialoge.warnung(u"Im gewählten Ordner "_s + ordner +
                                   u" befindet sich bereits eine Vantor Tarimon-Verbindungsdatenbank! Möglicherweise "
                                   u"gehört diese einem anderen Vantor Tarimon-Benutzer.\n\nWählen Sie daher einen "
                                   u"anderen Ordner als Speicherordner aus."_s);
        start = ordner;
    }
}

Neuanmeldung::Schritt Neuanmeldung::bestaetigen(const QString& nameEingabe, const QString& notizen,
                                                const QString& kennwortEingabe)
{
    Dialoge& dialoge = m_umgebung.dialoge;
    // Checks run in this order: folder, name, password, folder creation, database, user rows. The
    // first failure returns the step the dialog should show. In this first case the chooser opens
    // at once, but OK must still be pressed again.
    if (m_ordner.isEmpty() && !basisordnerVerwenden()) {
        dialoge.warnung(u"Sie müssen noch einen Ordner auswählen, in dem Ihre Vantor Tarimon-Daten gespeichert "
                        u"werden sollen."_s);
        ordnerWaehlen();
        return Schritt::OrdnerAendern;
    }
    // The untrimmed input is passed, because namensfehler trims it itself.
    if (!namePruefen(nameEingabe))
        return Schritt::NameAendern;
    const QString name = nameEingabe.trimmed();
    const QString kennwort = kennwortEingabe.trimmed();
    // An empty password is allowed only when the rights template grants the right at index
    // KennwortLoeschen.
    if (kennwort.isEmpty() && !m_vorlage[KennwortLoeschen]) {
        dialoge.warnung(u"Sie müssen ein Kennwort angeben, mit dem Sie sich in Zukunft bei\nVantor Tarimon anmelden "
                        u"werden.\n\nSchließen Sie diese Meldung und geben Sie danach ein Kennwort an."_s);
        return Schritt::KennwortAngeben;
    }
    // Without a chosen folder, the name is appended to the base folder as given. For example,
    // "/daten/" and "Anna" give "/daten/Anna/".
    const QString ordner = m_ordner.isEmpty() ? m_optionen.basisordner + name + u'/' : m_ordner;
    // The folder must exist before a database can be built in it or opened there.
    if (const auto fehler = ordnerAnlegen(ordner)) {
        dialoge.fehlermeldung(u"Beim Erstellen des Speicherordners des Benutzers ist folgender Fehler "
                              u"aufgetreten:\n"_s +
                              *fehler +
                              u"\n\nLegen Sie einen anderen Ordner als Speicherordner für den Benutzer fest."_s);
        return Schritt::OrdnerAendern;
    }
    bool gebaut = false;
    // gebaut records whether the database file was created by this call. The cleanup below uses it
    // to decide between removing the file and resetting its password.
    if (const Schritt s = datenbankVorbereiten(ordner, kennwort, gebaut); s != Schritt::Fertig)
        return s;

    // The sign-up time comes from the injected clock, not from the system clock directly.
    NeuerBenutzer neu{name, kennwort, ordner, notizen, m_umgebung.uhr.jetzt(), m_vorlage};
    if (auto e = m_umgebung.konten.benutzerAnlegen(neu); !e) {
        // Nothing of the user is left: a database built for him goes, an
        // existing one gets its old (empty) password back.
        const QString datei = ordner + Datenbankdatei;
        if (gebaut) {
            QFile::remove(datei);
        } else if (!kennwort.isEmpty()) {
            if (auto db = Datenbank::oeffnen(datei, Oeffnungsart::Schreiben, u";pwd="_s + kennwort))
                (void)db->kennwortAendern(kennwort, QString());
        }
        // The database can still refuse a name that passed namensfehler. It then gets the same
        // message and the same step as the up-front check.
        if (e.fehler().nummer == fehlernr::DoppelterSchluessel) {
            dialoge.warnung(u"Ein Benutzer mit Namen '"_s + name +
                            u"' ist bereits in Vantor Tarimon eingerichtet!\nWählen Sie einen anderen Namen für den "
                            u"Benutzer."_s);
            return Schritt::NameAendern;
        }
        // Every other failure is shown as a program error and also leads back to the name tab.
        dialoge.programmfehler(e.fehler());
        return Schritt::NameAendern;
    }
    // The connection string is, for example, ";pwd=geheim" for the password "geheim", and empty
    // without a password. Once this is set, the dialog may report the user through ergebnis().
    m_ergebnis = Ergebnis{name, ordner, kennwort.isEmpty() ? QString() : u";pwd="_s + kennwort};
    return Schritt::Fertig;
}

Neuanmeldung::Schritt Neuanmeldung::datenbankVorbereiten(const QString& ordner, const QString& kennwort, bool& gebaut)
{
    Dialoge& dialoge = m_umgebung.dialoge;
    const QString datei = ordner + Datenbankdatei;
    // An existing file is reused and only gets the password; a missing one is built first.
    if (!QFileInfo::exists(datei)) {
        // datenbankBauen reports its own failure. This message adds only the hint to choose
        // another folder.
        if (!m_umgebung.datenbankBauen(datei)) {
            dialoge.zeige({u"Beim Anlegen der Verbindungsdatenbank für den neuen Benutzer ist ein Fehler "
                           u"aufgetreten!\n\nVermutlich ist der gewählte Speicherordner für die "
                           u"Verbindungsdatenbank ungültig. Geben Sie einen anderen Ordner als Speicherordner für die "
                           u"Verbindungsdatenbank des Benutzers an."_s});
            return Schritt::OrdnerAendern;
        }
        gebaut = true;
    }
    // The user's password is also his database's: it is set before the user
    // exists, so that a database that cannot take it (one that has a
    // password of its own) leaves no user behind whose password does not
    // open his data.
    Erfolg e = [&]() -> Erfolg {
        // The database is opened without a password. A database that already has one fails here,
        // with the error number tested below.
        auto db = Datenbank::oeffnen(datei, Oeffnungsart::Schreiben, QString());
        if (!db)
            return db.fehler();
        // Without a password, a successful open is the whole test.
        if (kennwort.isEmpty())
            return {};
        return db->kennwortAendern(QString(), kennwort);
    }();
    if (e)
        return Schritt::Fertig;
    // Only a file built by this call is deleted; an existing database is left in place.
    if (gebaut)
        QFile::remove(datei);
    if (e.fehler().nummer == fehlernr::UngueltigesKennwort)
        dialoge.fehlermeldung(u"Die Verbindungsdatenbank im Ordner "_s + ordner +
                              u" ist bereits durch ein Kennwort geschützt und kann daher nicht für den neuen Benutzer "
                              u"verwendet werden.\n\nLegen Sie einen anderen Ordner als Speicherordner für den "
                              u"Benutzer fest."_s);
    else
        dialoge.programmfehler(e.fehler());
    // Every failure sends the user back to the folder button.
    return Schritt::OrdnerAendern;
}

} // namespace tarimon::benutzer
