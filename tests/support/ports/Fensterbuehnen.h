// The desktop as a stage for tests of what works with the window list:
// the test plays the window manager on an X server of its own (XBuehne), or
// the same script on the fake (FalscheBuehne), so logic meets one contract.
#pragma once

#include "platform/ports/X11Fensterwelt.h"

#include "tests/support/EigenerXServer.h"
#include "tests/support/ports/FalscheFensterwelt.h"

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include <poll.h>
#include <unistd.h>

namespace tarimon::test {

// One server per test program; CTest runs every test in a process of its own.
inline EigenerXServer& xServer()
{
    static EigenerXServer server;
    return server;
}

inline long eigenePid()
{
    return static_cast<long>(::getpid());
}

// The test as window manager: a connection of its own that creates the
// programs' windows and keeps the root's properties. Starts from a root
// without EWMH properties, whatever the test before left there.
class SpielVerwalter {
public:
    explicit SpielVerwalter(const QByteArray& anzeige)
    {
        m_c = xcb_connect(anzeige.constData(), &m_bildschirm);
        if (xcb_connection_has_error(m_c))
            return;
        m_bereit = xcb_ewmh_init_atoms_replies(&m_ewmh, xcb_ewmh_init_atoms(m_c, &m_ewmh), nullptr) != 0;
        if (!m_bereit)
            return;
        m_wurzel = m_ewmh.screens[m_bildschirm]->root;
        for (const xcb_atom_t atom : {m_ewmh._NET_SUPPORTING_WM_CHECK, m_ewmh._NET_SUPPORTED, m_ewmh._NET_CLIENT_LIST,
                                      m_ewmh._NET_ACTIVE_WINDOW})
            xcb_delete_property(m_c, m_wurzel, atom);
        // Requests to the window manager are sent to the root window.
        const std::uint32_t maske = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_wurzel, XCB_CW_EVENT_MASK, &maske);
        abgleichen();
    }
    ~SpielVerwalter()
    {
        if (m_bereit)
            xcb_ewmh_connection_wipe(&m_ewmh);
        xcb_disconnect(m_c);
    }
    SpielVerwalter(const SpielVerwalter&) = delete;
    SpielVerwalter& operator=(const SpielVerwalter&) = delete;

    bool bereit() const { return m_bereit; }
    xcb_ewmh_connection_t& ewmh() { return m_ewmh; }
    xcb_connection_t* verbindung() { return m_c; }
    xcb_window_t wurzel() const { return m_wurzel; }

    std::vector<xcb_atom_t> alleDrei() const
    {
        return {m_ewmh._NET_SUPPORTING_WM_CHECK, m_ewmh._NET_ACTIVE_WINDOW, m_ewmh._NET_CLIENT_LIST};
    }

    // The check window, named on the root and by itself, and _NET_SUPPORTED.
    xcb_window_t ankuendigen(std::vector<xcb_atom_t> unterstuetzt)
    {
        const xcb_window_t pruef = neuesFenster();
        xcb_ewmh_set_supporting_wm_check(&m_ewmh, m_wurzel, pruef);
        xcb_ewmh_set_supporting_wm_check(&m_ewmh, pruef, pruef);
        xcb_ewmh_set_supported(&m_ewmh, m_bildschirm, static_cast<std::uint32_t>(unterstuetzt.size()),
                               unterstuetzt.data());
        abgleichen();
        return pruef;
    }

    // A window that nobody manages yet: not mapped, not listed, no name.
    xcb_window_t neuesFenster()
    {
        const xcb_window_t w = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, w, m_wurzel, 0, 0, 64, 48, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        return w;
    }

    // A program's window as the window manager manages it: named, mapped
    // and listed in _NET_CLIENT_LIST.
    xcb_window_t oeffnen(const QString& titel)
    {
        const xcb_window_t w = neuesFenster();
        const QByteArray name = titel.toUtf8();
        xcb_ewmh_set_wm_name(&m_ewmh, w, static_cast<std::uint32_t>(name.size()), name.constData());
        xcb_map_window(m_c, w);
        m_liste.push_back(w);
        listeSchreiben();
        return w;
    }

    void aktivieren(xcb_window_t w)
    {
        m_aktiv = w;
        xcb_ewmh_set_active_window(&m_ewmh, m_bildschirm, w);
        abgleichen();
    }

    // Iconified: unmapped, but still managed and listed.
    void minimieren(xcb_window_t w)
    {
        xcb_unmap_window(m_c, w);
        if (m_aktiv == w)
            aktivieren(XCB_WINDOW_NONE);
        abgleichen();
    }

    // No longer managed. The window itself stays on the server, so only the
    // list can tell that it is gone.
    void ausDerListe(xcb_window_t w)
    {
        m_liste.erase(std::remove(m_liste.begin(), m_liste.end(), w), m_liste.end());
        listeSchreiben();
        if (m_aktiv == w)
            aktivieren(XCB_WINDOW_NONE);
    }

    void zerstoeren(xcb_window_t w)
    {
        xcb_destroy_window(m_c, w);
        abgleichen();
    }

    void eigenschaftLoeschen(xcb_window_t w, xcb_atom_t eigenschaft)
    {
        xcb_delete_property(m_c, w, eigenschaft);
        abgleichen();
    }

    void eigenschaft8(xcb_window_t w, xcb_atom_t eigenschaft, xcb_atom_t typ, const QByteArray& wert)
    {
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, eigenschaft, typ, 8, static_cast<std::uint32_t>(wert.size()),
                            wert.constData());
        abgleichen();
    }

    // The _NET_WM_STATE attention requests that reached the root window, in
    // order; waits until `anzahl` have come or a few seconds have passed.
    std::vector<Aufmerksamkeitsruf> rufe(std::size_t anzahl)
    {
        const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (m_rufe.size() < anzahl) {
            if (xcb_generic_event_t* ereignis = xcb_poll_for_event(m_c)) {
                aufnehmen(ereignis);
                std::free(ereignis);
                continue;
            }
            const auto rest =
                std::chrono::duration_cast<std::chrono::milliseconds>(frist - std::chrono::steady_clock::now());
            pollfd warten{xcb_get_file_descriptor(m_c), POLLIN, 0};
            if (rest.count() <= 0 || ::poll(&warten, 1, static_cast<int>(rest.count())) <= 0)
                break;
        }
        return m_rufe;
    }

    // Every request of this connection has been carried out by the server,
    // so the backend's own connection sees its effects.
    void abgleichen() { std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

private:
    void listeSchreiben()
    {
        xcb_ewmh_set_client_list(&m_ewmh, m_bildschirm, static_cast<std::uint32_t>(m_liste.size()), m_liste.data());
        abgleichen();
    }

    void aufnehmen(const xcb_generic_event_t* ereignis)
    {
        if ((ereignis->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return;
        const auto* nachricht = reinterpret_cast<const xcb_client_message_event_t*>(ereignis);
        if (nachricht->type != m_ewmh._NET_WM_STATE || nachricht->format != 32 ||
            nachricht->data.data32[1] != m_ewmh._NET_WM_STATE_DEMANDS_ATTENTION)
            return;
        const std::uint32_t aktion = nachricht->data.data32[0];
        EXPECT_TRUE(aktion == XCB_EWMH_WM_STATE_ADD || aktion == XCB_EWMH_WM_STATE_REMOVE) << aktion;
        m_rufe.push_back({nachricht->window, aktion == XCB_EWMH_WM_STATE_ADD});
    }

    xcb_connection_t* m_c = nullptr;
    xcb_ewmh_connection_t m_ewmh{};
    bool m_bereit = false;
    int m_bildschirm = 0;
    xcb_window_t m_wurzel = XCB_WINDOW_NONE;
    xcb_window_t m_aktiv = XCB_WINDOW_NONE;
    std::vector<xcb_window_t> m_liste;
    std::vector<Aufmerksamkeitsruf> m_rufe;
};

// The two desktops of the contract: the same script, played on the X
// server through the window manager's properties, or on the fake.
class XBuehne {
public:
    static std::optional<QString> auslassen()
    {
        if (!xServer().laeuft())
            return xServer().grund();
        return std::nullopt;
    }

    XBuehne() : m_wm(xServer().anzeige()), m_welt(xServer().anzeige(), eigenePid())
    {
        if (m_wm.bereit())
            m_wm.ankuendigen(m_wm.alleDrei());
    }

    bool bereit() const { return m_wm.bereit(); }
    Fensterwelt& welt() { return m_welt; }

    Fensterkennung oeffnen(const QString& titel, Fensterart art = Fensterart::Fremd)
    {
        const xcb_window_t w = m_wm.oeffnen(titel);
        if (art == Fensterart::Eigen)
            xcb_ewmh_set_wm_pid(&m_wm.ewmh(), w, static_cast<std::uint32_t>(eigenePid()));
        if (art == Fensterart::Desktop) {
            xcb_atom_t desktop = m_wm.ewmh()._NET_WM_WINDOW_TYPE_DESKTOP;
            xcb_ewmh_set_wm_window_type(&m_wm.ewmh(), w, 1, &desktop);
        }
        if (art == Fensterart::Dialog) {
            xcb_atom_t dialog = m_wm.ewmh()._NET_WM_WINDOW_TYPE_DIALOG;
            xcb_ewmh_set_wm_window_type(&m_wm.ewmh(), w, 1, &dialog);
        }
        m_wm.abgleichen();
        return w;
    }
    // The program names its window anew.
    void setzeTitel(Fensterkennung fenster, const QString& titel)
    {
        const QByteArray name = titel.toUtf8();
        xcb_ewmh_set_wm_name(&m_wm.ewmh(), static_cast<xcb_window_t>(fenster), static_cast<std::uint32_t>(name.size()),
                             name.constData());
        m_wm.abgleichen();
    }
    void setzeVollbild(Fensterkennung fenster, bool an)
    {
        xcb_atom_t vollbild = m_wm.ewmh()._NET_WM_STATE_FULLSCREEN;
        xcb_ewmh_set_wm_state(&m_wm.ewmh(), static_cast<xcb_window_t>(fenster), an ? 1 : 0, &vollbild);
        m_wm.abgleichen();
    }
    void aktivieren(std::optional<Fensterkennung> fenster)
    {
        m_wm.aktivieren(static_cast<xcb_window_t>(fenster.value_or(XCB_WINDOW_NONE)));
    }
    void minimieren(Fensterkennung fenster) { m_wm.minimieren(static_cast<xcb_window_t>(fenster)); }
    void schliessen(Fensterkennung fenster) { m_wm.ausDerListe(static_cast<xcb_window_t>(fenster)); }
    std::vector<Aufmerksamkeitsruf> rufe(std::size_t anzahl) { return m_wm.rufe(anzahl); }

private:
    SpielVerwalter m_wm;
    X11Fensterwelt m_welt;
};

class FalscheBuehne {
public:
    static std::optional<QString> auslassen() { return std::nullopt; }

    bool bereit() const { return true; }
    Fensterwelt& welt() { return m_welt; }
    Fensterkennung oeffnen(const QString& titel, Fensterart art = Fensterart::Fremd)
    {
        return m_welt.oeffnen(titel, art);
    }
    void aktivieren(std::optional<Fensterkennung> fenster) { m_welt.aktivieren(fenster); }
    void setzeTitel(Fensterkennung fenster, const QString& titel) { m_welt.setzeTitel(fenster, titel); }
    void setzeVollbild(Fensterkennung fenster, bool an) { m_welt.setzeVollbild(fenster, an); }
    void minimieren(Fensterkennung fenster) { m_welt.minimieren(fenster); }
    void schliessen(Fensterkennung fenster) { m_welt.schliessen(fenster); }
    std::vector<Aufmerksamkeitsruf> rufe(std::size_t) { return m_welt.aufmerksamkeitsrufe(); }

private:
    FalscheFensterwelt m_welt;
};

} // namespace tarimon::test
