// Katalog: changes of layout (tables, fields, indexes) and database properties
// on an open file. SQLite tables, indexes and check triggers follow from the
// layer's catalogue; each change happens whole or not at all.
#pragma once

#include "common/Ergebnis.h"
#include "common/datenbank/Tabellendefinition.h"
#include "common/datenbank/Wert.h"

#include <QString>
#include <QStringList>

namespace tarimon {

class Verbindung;

class Katalog {
public:
    static Erfolg tabelleAnlegen(Verbindung& v, const Tabellendefinition& definition);
    static Erfolg tabelleLoeschen(Verbindung& v, const QString& tabelle);
    static Erfolg feldAnfuegen(Verbindung& v, const QString& tabelle, const Felddefinition& feld);
    static Erfolg feldLoeschen(Verbindung& v, const QString& tabelle, const QString& feld);
    static Erfolg feldUmbenennen(Verbindung& v, const QString& tabelle, const QString& alt, const QString& neu);
    static Erfolg indexAnlegen(Verbindung& v, const QString& tabelle, const Indexdefinition& index);
    static Erfolg indexLoeschen(Verbindung& v, const QString& tabelle, const QString& index);

    static Erfolg eigenschaftAnlegen(Verbindung& v, const QString& name, Feldtyp typ, const Wert& wert);
    static Ergebnis<Wert> eigenschaft(Verbindung& v, const QString& name);
    static Erfolg eigenschaftSetzen(Verbindung& v, const QString& name, const Wert& wert);
    static Ergebnis<QStringList> eigenschaften(Verbindung& v);

    // The SQL that builds a table with its indexes and checks, for a file
    // that is being rebuilt (repair); without the catalogue rows.
    static QStringList aufbauSql(const Tabellendefinition& definition);
    static QStringList pruefungSql(const Tabellendefinition& definition);
};

} // namespace tarimon
