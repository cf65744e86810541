#include "service/budgets/DatenbankKategorien.h"

#include "common/datenbank/Datenbank.h"

namespace tarimon {

DatenbankKategorien::DatenbankKategorien(QString pfad, QString verbindung, Datenbankoptionen optionen)
    : m_pfad(std::move(pfad)), m_verbindung(std::move(verbindung)), m_optionen(std::move(optionen))
{
}

Ergebnis<QStringList> DatenbankKategorien::kategorien()
{
    auto db = Datenbank::oeffnen(m_pfad, Oeffnungsart::NurLesen, m_verbindung, m_optionen);
    if (!db.ok())
        return db.fehler();
    auto zeilen = db->abfrage(QStringLiteral("SELECT * FROM Kategorien ORDER BY Kategorie;"));
    if (!zeilen.ok())
        return zeilen.fehler();
    QStringList namen;
    // The rows are read already: a move fails only past the last one, where
    // eof() ends the loop.
    for (; !zeilen->eof(); (void)zeilen->naechsterDatensatz()) {
        const auto name = zeilen->feld(QStringLiteral("Kategorie"));
        if (name.ok() && !name->istNull())
            namen << name->text();
    }
    return namen;
}

Ergebnis<QStringList> DatenbankKategorien::kategorienDerLetztenTage(const QString& verbindung)
{
    auto db = Datenbank::oeffnen(m_pfad, Oeffnungsart::NurLesen, m_verbindung, m_optionen);
    if (!db.ok())
        return db.fehler();
    // The categories are matched by whole names afterwards; a pattern made
    // of a category name would also find names that merely contain it.
    auto zeilen = db->abfrage(QStringLiteral("SELECT Verbindungen.Kategorien FROM Verbindungen "
                                             "WHERE (Verbindungen.Verbindung = ?) AND (Verbindungen.Ende>Date()-14);"),
                              {verbindung});
    if (!zeilen.ok())
        return zeilen.fehler();
    QStringList liste;
    // The rows are read already: a move fails only past the last one, where
    // eof() ends the loop.
    for (; !zeilen->eof(); (void)zeilen->naechsterDatensatz()) {
        const auto k = zeilen->feld(QStringLiteral("Kategorien"));
        liste << (k.ok() && !k->istNull() ? k->text() : QString());
    }
    return liste;
}

} // namespace tarimon
