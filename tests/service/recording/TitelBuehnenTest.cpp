// The status text in real X11 window titles: a window of another program
// gets the text while it is in front and its own title back when another
// window comes forward or the recording ends. The same script runs on the
// fake desktop the other title tests use.
#include "service/recording/Titelanzeige.h"

#include "tests/support/ports/Fensterbuehnen.h"

#include <gtest/gtest.h>

using namespace tarimon;

namespace {

template <typename Buehne> class TitelBuehne : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const std::optional<QString> grund = Buehne::auslassen())
            GTEST_SKIP() << grund->toStdString();
        buehne = std::make_unique<Buehne>();
        ASSERT_TRUE(buehne->bereit());
    }

    std::unique_ptr<Buehne> buehne;
};

using Buehnen = ::testing::Types<test::XBuehne, test::FalscheBuehne>;
TYPED_TEST_SUITE(TitelBuehne, Buehnen);

} // namespace

TYPED_TEST(TitelBuehne, TextImTitelDesVorderenFenstersUndZurueck)
{
    auto& b = *this->buehne;
    const QString gebuehren = QStringLiteral("Tarimon - Gebühren: 0,42 €");
    const QString browserTitel = QStringLiteral("Wetter in Köln – Mozilla Firefox");
    const Fensterkennung browser = b.oeffnen(browserTitel);
    const Fensterkennung editor = b.oeffnen(QStringLiteral("notizen.txt - Editor"));
    const Fensterkennung zaehler = b.oeffnen(QStringLiteral("Vantor Tarimon - [Verbunden]"), test::Fensterart::Eigen);
    Titelanzeige anzeige(b.welt(), {});

    b.aktivieren(browser);
    EXPECT_EQ(anzeige.anwenden(QStringLiteral("Gebühren: 0,42 € · 7 min"), gebuehren),
              QStringLiteral("Tarimon - Gebühren: 0,42 € · 7 min"));
    EXPECT_EQ(b.welt().titel(browser), browserTitel + QStringLiteral(" - Gebühren: 0,42 € · 7 min"));

    // Our own counter window in front changes nothing.
    b.aktivieren(zaehler);
    EXPECT_EQ(anzeige.anwenden(QStringLiteral("Gebühren: 0,48 € · 8 min"), gebuehren), gebuehren);
    EXPECT_EQ(b.welt().titel(browser), browserTitel + QStringLiteral(" - Gebühren: 0,42 € · 7 min"));

    b.aktivieren(editor);
    anzeige.anwenden(QStringLiteral("Gebühren: 0,54 € · 9 min"), gebuehren);
    EXPECT_EQ(b.welt().titel(browser), browserTitel);
    EXPECT_EQ(b.welt().titel(editor), QStringLiteral("notizen.txt - Editor - Gebühren: 0,54 € · 9 min"));

    anzeige.zuruecksetzen();
    EXPECT_EQ(b.welt().titel(editor), QStringLiteral("notizen.txt - Editor"));
}
