// German comparison and the Like matcher, independent of SQLite: equality only
// up to case, a transitive order, and the engine's wildcards.
#include "common/datenbank/Textvergleich.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>

namespace tarimon::textvergleich {
namespace {

// Reduces a comparison result to -1, 0 or 1, so the cases check only its sign and not the size
// that vergleiche returns.
int vorzeichen(int x)
{
    // Each comparison gives 1 or 0: x = 7 gives 1 - 0 = 1, x = -3 gives 0 - 1 = -1, and 0 gives 0.
    return (x > 0) - (x < 0);
}

TEST(Textvergleich, GleichNurBeiUnterschiedAllenfallsInGrossKlein)
{
    struct Fall {
        const char* a;
        const char* b;
        int erwartet;
    };
    // Only case differences compare equal: "Strasse" sorts before "Straße", and "Müller" after
    // "Mueller", so neither ß nor an umlaut is spelled out. Each pair is checked in both
    // directions, so swapping the arguments must flip the sign.
    for (const Fall& f : {Fall{"Ärger", "ärger", 0}, Fall{"STRASSE", "strasse", 0}, Fall{"Arger", "Ärger", -1},
                          Fall{"Strasse", "Straße", -1}, Fall{"Straße", "Strassen", -1}, Fall{"Bär", "Bar", 1},
                          Fall{"", "a", -1}, Fall{"Müller", "Mueller", 1}, Fall{"Zürich", "zurich", 1}}) {
        SCOPED_TRACE(std::string(f.a) + " / " + f.b);
        const QString a = QString::fromUtf8(f.a), b = QString::fromUtf8(f.b);
        EXPECT_EQ(vorzeichen(vergleiche(a, b)), f.erwartet);
        EXPECT_EQ(vorzeichen(vergleiche(b, a)), -f.erwartet);
        // The UTF-8 entry point takes byte lengths and must give the same sign as the QString one
        // for the same text.
        const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
        EXPECT_EQ(vorzeichen(vergleicheUtf8(ua.constData(), static_cast<int>(ua.size()), ub.constData(),
                                            static_cast<int>(ub.size()))),
                  f.erwartet);
    }
}

TEST(Textvergleich, OrdnungIstTransitiv)
{
    // Umlauts, ß against ss, and case variants sit side by side here, where a mixed rule would
    // most easily break the order.
    QStringList woerter = {QStringLiteral("Ähre"),  QStringLiteral("aehre"), QStringLiteral("Ahre"),
                           QStringLiteral("ahre"),  QStringLiteral("Maße"),  QStringLiteral("Masse"),
                           QStringLiteral("MASSE"), QStringLiteral("Öl"),    QStringLiteral("Ol"),
                           QStringLiteral("o"),     QStringLiteral("ß"),     QStringLiteral("ss")};
    // All 12 × 12 × 12 = 1728 triples are tried; whenever a ≤ b and b ≤ c, a ≤ c must hold too.
    for (const auto& a : woerter)
        for (const auto& b : woerter)
            for (const auto& c : woerter)
                if (vergleiche(a, b) <= 0 && vergleiche(b, c) <= 0) {
                    EXPECT_LE(vergleiche(a, c), 0)
                        << a.toStdString() << " " << b.toStdString() << " " << c.toStdString();
                }
}

TEST(Textvergleich, Like)
{
    struct Fall {
        const char* wert;
        const char* muster;
        bool erwartet;
    };
    // * matches any run, ? exactly one character, # one digit, [A-C] a range, [!A-C] its
    // complement, and [*] a literal star. Matching ignores case ("ärg*" matches "Ärger") but does
    // not fold umlauts ("Arger" fails). "Stra?e" fails on "Strasse" because ? covers one
    // character, not two.
    for (const Fall& f : {
             Fall{"21.08.2003 14:30:15", "21.08.2003*", true},
             Fall{"21.08.2003", "21.08.2003*", true},
             Fall{"20.08.2003 23:59:59", "21.08.2003*", false},
             Fall{"Arbeit, Privat", "*privat*", true},
             Fall{"Ärger GmbH", "ärg*", true},
             Fall{"Arger GmbH", "ärg*", false},
             Fall{"Straße", "Stra?e", true},
             Fall{"Strasse", "Stra?e", false},
             Fall{"0190-123", "0190-###", true},
             Fall{"0190-12x", "0190-###", false},
             Fall{"Tarif B", "Tarif [A-C]", true},
             Fall{"Tarif D", "Tarif [!A-C]", true},
             Fall{"a*b", "a[*]b", true},
             Fall{"axb", "a[*]b", false},
             Fall{"", "*", true},
             Fall{"abc", "*c*c", false},
             Fall{"abcbc", "*b*c", true},
         }) {
        SCOPED_TRACE(std::string(f.wert) + " Like " + f.muster);
        EXPECT_EQ(passt(QString::fromUtf8(f.wert), QString::fromUtf8(f.muster)), f.erwartet);
    }
}

} // namespace
} // namespace tarimon::textvergleich
