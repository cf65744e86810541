// The programs' pictures come from the SVG drawings compiled in: every tray
// state and every command has one, drawn at the sizes trays and toolbars ask
// for, and a name without a drawing gives nothing rather than a wrong one.
#include "platform/ports/Programmsymbol.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

using namespace tarimon;

namespace {

// Drawn at this size, with at least one pixel not transparent.
bool gemalt(const QIcon& symbol, int groesse)
{
    const QImage bild = symbol.pixmap(groesse, groesse).toImage();
    if (bild.isNull() || bild.width() != groesse)
        return false;
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            if (qAlpha(bild.pixel(x, y)) != 0)
                return true;
        }
    }
    return false;
}

} // namespace

TEST(Programmsymbol, JederZustandUndJederBefehlIstGemalt)
{
    for (const Symbolzustand z :
         {Symbolzustand::Ueberwachen, Symbolzustand::Erkannt, Symbolzustand::Verbunden, Symbolzustand::Einheitenwarnung,
          Symbolzustand::Stumm, Symbolzustand::RechtzeitigTrennen}) {
        SCOPED_TRACE(static_cast<int>(z));
        EXPECT_TRUE(gemalt(programmsymbol(z), 16));
        EXPECT_TRUE(gemalt(programmsymbol(z), 48));
    }
    for (const char* name :
         {"infobar", "festmachen", "eigenschaften", "meintarimon", "autotrennen", "voreinheitsende", "trennen",
          "ausblenden", "stumm", "updates", "systemuhrzeit", "aufrechterhalten", "tarifgrafik", "downloadrechner"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(gemalt(aktionssymbol(QString::fromLatin1(name)), 16));
    }
    EXPECT_FALSE(gemalt(aktionssymbol(QStringLiteral("gibt-es-nicht")), 16));
}

TEST(Programmsymbol, DieZustaendeSindVerschieden)
{
    const QImage ueberwachen = programmsymbol(Symbolzustand::Ueberwachen).pixmap(16, 16).toImage();
    const QImage verbunden = programmsymbol(Symbolzustand::Verbunden).pixmap(16, 16).toImage();
    const QImage warnung = programmsymbol(Symbolzustand::Einheitenwarnung).pixmap(16, 16).toImage();
    EXPECT_NE(ueberwachen, verbunden);
    EXPECT_NE(verbunden, warnung);
}
