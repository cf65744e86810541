// fensterfoto <datei.png> <Titelteil> [--warten <Sekunden>]
// fensterfoto <datei.png> --bereich <x>,<y>,<Breite>,<Höhe>
//
// Saves a picture of the first top-level window of $DISPLAY whose title
// contains <Titelteil> (a window manager is not needed: the root's children
// are searched), or of a part of the screen (a menu with the tray icon it
// belongs to). Waits up to the given seconds (default 10) for the window to
// appear. Exit code 0 when the picture was written, 1 when no window was
// found or the file could not be written, 2 on a wrong command line.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

struct Fund {
    xcb_window_t fenster;
    int x, y, breite, hoehe;
};

QString titel(xcb_connection_t* c, xcb_ewmh_connection_t* ewmh, xcb_window_t w)
{
    xcb_ewmh_get_utf8_strings_reply_t name{};
    if (xcb_ewmh_get_wm_name_reply(ewmh, xcb_ewmh_get_wm_name(ewmh, w), &name, nullptr)) {
        const QString text = QString::fromUtf8(name.strings, static_cast<qsizetype>(name.strings_len));
        xcb_ewmh_get_utf8_strings_reply_wipe(&name);
        return text;
    }
    xcb_get_property_reply_t* antwort = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
    QString text;
    if (antwort && antwort->format == 8)
        text = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(antwort)),
                                 xcb_get_property_value_length(antwort));
    std::free(antwort);
    return text;
}

std::optional<Fund> suchen(const QString& teil)
{
    int bildschirm = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &bildschirm);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return std::nullopt;
    }
    xcb_ewmh_connection_t ewmh{};
    if (!xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(c, &ewmh), nullptr)) {
        xcb_disconnect(c);
        return std::nullopt;
    }
    const xcb_window_t wurzel = ewmh.screens[bildschirm]->root;
    std::optional<Fund> fund;
    xcb_query_tree_reply_t* baum = xcb_query_tree_reply(c, xcb_query_tree(c, wurzel), nullptr);
    if (baum) {
        const xcb_window_t* kinder = xcb_query_tree_children(baum);
        for (int i = xcb_query_tree_children_length(baum) - 1; i >= 0 && !fund; --i) {
            xcb_get_window_attributes_reply_t* a =
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, kinder[i]), nullptr);
            const bool sichtbar = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(a);
            if (!sichtbar || !titel(c, &ewmh, kinder[i]).contains(teil))
                continue;
            xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, kinder[i]), nullptr);
            if (g)
                fund = Fund{kinder[i], g->x, g->y, g->width, g->height};
            std::free(g);
        }
        std::free(baum);
    }
    xcb_ewmh_connection_wipe(&ewmh);
    xcb_disconnect(c);
    return fund;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QStringList argumente = app.arguments().mid(1);
    int warten = 10;
    if (const qsizetype i = argumente.indexOf(QStringLiteral("--warten")); i >= 0 && i + 1 < argumente.size()) {
        warten = argumente.at(i + 1).toInt();
        argumente.remove(i, 2);
    }
    const auto aufruf = [] {
        std::fputs("Aufruf: fensterfoto <datei.png> <Titelteil> [--warten <Sekunden>]\n"
                   "       fensterfoto <datei.png> --bereich <x>,<y>,<Breite>,<Höhe>\n",
                   stderr);
        return 2;
    };
    if (const qsizetype i = argumente.indexOf(QStringLiteral("--bereich")); i >= 0) {
        const QStringList zahlen = argumente.value(i + 1).split(u',');
        QList<int> werte;
        for (const QString& z : zahlen) {
            bool ok = false;
            werte << z.toInt(&ok);
            if (!ok)
                return aufruf();
        }
        if (argumente.size() != 3 || i != 1 || werte.size() != 4 || werte[2] <= 0 || werte[3] <= 0)
            return aufruf();
        const QPixmap bild = QGuiApplication::primaryScreen()->grabWindow(0, werte[0], werte[1], werte[2], werte[3]);
        if (bild.isNull() || !bild.save(argumente.at(0))) {
            std::fprintf(stderr, "fensterfoto: %s konnte nicht geschrieben werden\n", qPrintable(argumente.at(0)));
            return 1;
        }
        return 0;
    }
    if (argumente.size() != 2)
        return aufruf();
    std::optional<Fund> fund;
    for (int versuch = 0; versuch <= warten * 4 && !fund; ++versuch) {
        fund = suchen(argumente.at(1));
        if (!fund)
            QThread::msleep(250);
    }
    if (!fund) {
        std::fprintf(stderr, "fensterfoto: kein Fenster mit „%s“ im Titel\n", qPrintable(argumente.at(1)));
        return 1;
    }
    // Give the window a moment to draw and place itself after it appeared,
    // then take it where it stands now.
    QThread::msleep(800);
    if (const std::optional<Fund> jetzt = suchen(argumente.at(1)))
        fund = jetzt;
    const QPixmap bild = QGuiApplication::primaryScreen()->grabWindow(0, fund->x, fund->y, fund->breite, fund->hoehe);
    if (bild.isNull() || !bild.save(argumente.at(0))) {
        std::fprintf(stderr, "fensterfoto: %s konnte nicht geschrieben werden\n", qPrintable(argumente.at(0)));
        return 1;
    }
    return 0;
}
