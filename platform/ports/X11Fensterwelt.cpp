/*
 * Answers questions about desktop windows over an xcb connection of its own, with the EWMH atoms
 * interned once in the constructor. Verbindung holds the connection, the atoms, the screen index
 * and its root window; steht() gates every query, and fenster() turns an id into an X window or
 * nothing. fensterLesen and atomeLesen turn an ewmh reply into an optional and free its error.
 * Where two requests are needed, both are sent before either reply is read, so they share one
 * round trip. Any failure gives an empty title, false or nothing.
 */
#include "platform/ports/X11Fensterwelt.h"

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

namespace tarimon {

// Owns the connection and its ewmh atom tables; the destructor releases only what was set up.
struct X11Fensterwelt::Verbindung {
    xcb_connection_t* c = nullptr;
    xcb_ewmh_connection_t ewmh{};
    bool atomeBereit = false;
    int bildschirm = 0;
    xcb_window_t wurzel = XCB_WINDOW_NONE;

    // The atom tables are wiped before the connection they belong to is closed.
    ~Verbindung()
    {
        if (atomeBereit)
            xcb_ewmh_connection_wipe(&ewmh);
        if (c)
            xcb_disconnect(c);
    }

    // An xcb connection that has failed stays failed, so after a lost display every query answers
    // with nothing.
    bool steht() const { return c && atomeBereit && !xcb_connection_has_error(c); }

    // The window to ask the server about; nothing without a connection. An
    // X window id is 32 bits wide, anything else names no window.
    std::optional<xcb_window_t> fenster(Fensterkennung kennung) const
    {
        // For example, 4294967296 (one past the 32-bit range) is rejected instead of being
        // truncated to window 0.
        if (!steht() || kennung == XCB_WINDOW_NONE || kennung > std::numeric_limits<xcb_window_t>::max())
            return std::nullopt;
        return static_cast<xcb_window_t>(kennung);
    }
};

namespace {

// The replies of xcb-ewmh: the error of a checked request is handed back
// with the reply and must be freed here, the list replies wiped.
void verwerfen(xcb_generic_error_t* fehler)
{
    // free accepts null, so a successful request without an error can be passed here too.
    std::free(fehler);
}

std::optional<xcb_window_t> fensterLesen(xcb_ewmh_connection_t* ewmh, xcb_get_property_cookie_t anfrage)
{
    xcb_window_t fenster = XCB_WINDOW_NONE;
    xcb_generic_error_t* fehler = nullptr;
    // The reply function returns nonzero on success; a property that reads None counts as no
    // window as well.
    const bool gelesen = xcb_ewmh_get_window_reply(ewmh, anfrage, &fenster, &fehler) != 0;
    verwerfen(fehler);
    if (!gelesen || fenster == XCB_WINDOW_NONE)
        return std::nullopt;
    return fenster;
}

std::optional<std::vector<xcb_atom_t>> atomeLesen(xcb_ewmh_connection_t* ewmh, xcb_get_property_cookie_t anfrage)
{
    // The atom array belongs to the reply; it is copied into the vector, and only then is the
    // reply wiped.
    xcb_ewmh_get_atoms_reply_t atome{};
    xcb_generic_error_t* fehler = nullptr;
    const bool gelesen = xcb_ewmh_get_atoms_reply(ewmh, anfrage, &atome, &fehler) != 0;
    verwerfen(fehler);
    if (!gelesen)
        return std::nullopt;
    std::vector<xcb_atom_t> liste(atome.atoms, atome.atoms + atome.atoms_len);
    xcb_ewmh_get_atoms_reply_wipe(&atome);
    return liste;
}

bool enthaelt(const std::vector<xcb_atom_t>& liste, xcb_atom_t atom)
{
    return std::find(liste.begin(), liste.end(), atom) != liste.end();
}

} // namespace

X11Fensterwelt::X11Fensterwelt(const QByteArray& anzeige, long eigenePid)
    : m_x(std::make_unique<Verbindung>()), m_eigenePid(eigenePid)
{
    if (anzeige.isEmpty())
        return;
    // xcb_connect returns a connection object even when it fails; it is kept in `c` so the
    // destructor still disconnects it.
    m_x->c = xcb_connect(anzeige.constData(), &m_x->bildschirm);
    if (xcb_connection_has_error(m_x->c))
        return;
    xcb_intern_atom_cookie_t* anfragen = xcb_ewmh_init_atoms(m_x->c, &m_x->ewmh);
    // Interns all EWMH atoms in one batch and waits for the replies; without them no query can
    // name a property.
    m_x->atomeBereit = xcb_ewmh_init_atoms_replies(&m_x->ewmh, anfragen, nullptr) != 0;
    // The screen number taken from the display name must name an existing screen, else the object
    // stays unconnected.
    if (!m_x->atomeBereit || m_x->bildschirm < 0 || m_x->bildschirm >= m_x->ewmh.nb_screens) {
        m_x->atomeBereit = false;
        return;
    }
    // The root is where the window manager publishes its lists and where state messages are sent.
    m_x->wurzel = m_x->ewmh.screens[m_x->bildschirm]->root;
}

X11Fensterwelt::~X11Fensterwelt() = default;

bool X11Fensterwelt::verbunden() const
{
    return m_x->steht();
}

bool X11Fensterwelt::verfuegbar() const
{
    if (!m_x->steht())
        return false;
    xcb_ewmh_connection_t* ewmh = &m_x->ewmh;
    // Both requests are sent before either reply is read.
    const xcb_get_property_cookie_t pruefAnfrage = xcb_ewmh_get_supporting_wm_check(ewmh, m_x->wurzel);
    const xcb_get_property_cookie_t listenAnfrage = xcb_ewmh_get_supported(ewmh, m_x->bildschirm);
    const std::optional<xcb_window_t> pruefFenster = fensterLesen(ewmh, pruefAnfrage);
    const std::optional<std::vector<xcb_atom_t>> unterstuetzt = atomeLesen(ewmh, listenAnfrage);
    if (!pruefFenster || !unterstuetzt)
        return false;
    // A window manager that ended leaves its root properties behind; its
    // check window is gone with it, or names another window by now.
    if (fensterLesen(ewmh, xcb_ewmh_get_supporting_wm_check(ewmh, *pruefFenster)) != pruefFenster)
        return false;
    return enthaelt(*unterstuetzt, ewmh->_NET_SUPPORTING_WM_CHECK) &&
           enthaelt(*unterstuetzt, ewmh->_NET_ACTIVE_WINDOW) && enthaelt(*unterstuetzt, ewmh->_NET_CLIENT_LIST);
}

std::optional<Fensterkennung> X11Fensterwelt::aktivesFenster()
{
    if (!m_x->steht())
        return std::nullopt;
    // An active window of None gives nothing.
    return fensterLesen(&m_x->ewmh, xcb_ewmh_get_active_window(&m_x->ewmh, m_x->bildschirm));
}

QString X11Fensterwelt::titel(Fensterkennung fenster)
{
    const std::optional<xcb_window_t> w = m_x->fenster(fenster);
    if (!w)
        return {};
    xcb_ewmh_get_utf8_strings_reply_t name{};
    xcb_generic_error_t* fehler = nullptr;
    // _NET_WM_NAME comes first; when it is missing, the reply fails and the legacy WM_NAME is
    // tried.
    if (xcb_ewmh_get_wm_name_reply(&m_x->ewmh, xcb_ewmh_get_wm_name(&m_x->ewmh, *w), &name, &fehler)) {
        QString text = QString::fromUtf8(name.strings, static_cast<qsizetype>(name.strings_len));
        xcb_ewmh_get_utf8_strings_reply_wipe(&name);
        return text;
    }
    verwerfen(fehler);

    // The legacy name: Latin-1 as STRING, some programs put UTF-8 there. A
    // COMPOUND_TEXT name is read as Latin-1 too; its ASCII part is right.
    const xcb_get_property_cookie_t anfrage =
        xcb_get_property(m_x->c, 0, *w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096);
    xcb_get_property_reply_t* antwort = xcb_get_property_reply(m_x->c, anfrage, &fehler);
    verwerfen(fehler);
    if (!antwort)
        return {};
    QString text;
    // Only an 8-bit property is text; any other format leaves the title empty.
    if (antwort->format == 8) {
        const char* daten = static_cast<const char*>(xcb_get_property_value(antwort));
        const auto laenge = static_cast<qsizetype>(xcb_get_property_value_length(antwort));
        text = antwort->type == m_x->ewmh.UTF8_STRING ? QString::fromUtf8(daten, laenge)
                                                      : QString::fromLatin1(daten, laenge);
    }
    std::free(antwort);
    return text;
}

bool X11Fensterwelt::existiert(Fensterkennung fenster)
{
    const std::optional<xcb_window_t> w = m_x->fenster(fenster);
    if (!w)
        return false;
    xcb_ewmh_get_windows_reply_t liste{};
    xcb_generic_error_t* fehler = nullptr;
    // The window must appear in the window manager's client list.
    if (xcb_ewmh_get_client_list_reply(&m_x->ewmh, xcb_ewmh_get_client_list(&m_x->ewmh, m_x->bildschirm), &liste,
                                       &fehler)) {
        const bool gelistet =
            std::find(liste.windows, liste.windows + liste.windows_len, *w) != liste.windows + liste.windows_len;
        xcb_ewmh_get_windows_reply_wipe(&liste);
        return gelistet;
    }
    verwerfen(fehler);
    // Without a client list, a reply to the attribute request shows that the server still knows
    // the window; an unknown window yields an error and a null reply.
    xcb_get_window_attributes_reply_t* attribute =
        xcb_get_window_attributes_reply(m_x->c, xcb_get_window_attributes(m_x->c, *w), &fehler);
    verwerfen(fehler);
    const bool bekannt = attribute != nullptr;
    std::free(attribute);
    return bekannt;
}

bool X11Fensterwelt::eigenesOderDesktop(Fensterkennung fenster)
{
    const std::optional<xcb_window_t> w = m_x->fenster(fenster);
    if (!w)
        return false;
    // The root window counts as desktop.
    if (*w == m_x->wurzel)
        return true;
    xcb_ewmh_connection_t* ewmh = &m_x->ewmh;
    const xcb_get_property_cookie_t pidAnfrage = xcb_ewmh_get_wm_pid(ewmh, *w);
    const xcb_get_property_cookie_t artAnfrage = xcb_ewmh_get_wm_window_type(ewmh, *w);
    std::uint32_t pid = 0;
    xcb_generic_error_t* fehler = nullptr;
    const bool pidGelesen = xcb_ewmh_get_wm_pid_reply(ewmh, pidAnfrage, &pid, &fehler) != 0;
    verwerfen(fehler);
    // The window-type reply is read before the pid decides, so no reply is left waiting on the
    // connection.
    const std::optional<std::vector<xcb_atom_t>> arten = atomeLesen(ewmh, artAnfrage);
    // `pid` is compared only if it was read, so its initial 0 never matches.
    if (pidGelesen && static_cast<long>(pid) == m_eigenePid)
        return true;
    // Desktop and dock windows (panels, taskbars) count like the desktop itself.
    return arten &&
           (enthaelt(*arten, ewmh->_NET_WM_WINDOW_TYPE_DESKTOP) || enthaelt(*arten, ewmh->_NET_WM_WINDOW_TYPE_DOCK));
}

void X11Fensterwelt::aufmerksamkeit(Fensterkennung fenster, bool an)
{
    const std::optional<xcb_window_t> w = m_x->fenster(fenster);
    if (!w)
        return;
    // Built by hand rather than with xcb_ewmh_request_change_wm_state, which
    // sends unchecked: its error would wait in the event queue that this
    // connection never reads.
    xcb_client_message_event_t nachricht{};
    nachricht.response_type = XCB_CLIENT_MESSAGE;
    nachricht.format = 32;
    nachricht.window = *w;
    nachricht.type = m_x->ewmh._NET_WM_STATE;
    // The EWMH layout of a _NET_WM_STATE message: action, first property, no second property, and
    // the source marked as a normal application.
    nachricht.data.data32[0] = an ? XCB_EWMH_WM_STATE_ADD : XCB_EWMH_WM_STATE_REMOVE;
    nachricht.data.data32[1] = m_x->ewmh._NET_WM_STATE_DEMANDS_ATTENTION;
    nachricht.data.data32[2] = 0;
    nachricht.data.data32[3] = XCB_EWMH_CLIENT_SOURCE_TYPE_NORMAL;
    // Sent to the root with the substructure masks so that the window manager, not the window,
    // receives it; the check waits for the server, and any error is freed.
    const xcb_void_cookie_t anfrage = xcb_send_event_checked(
        m_x->c, 0, m_x->wurzel, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
        reinterpret_cast<const char*>(&nachricht));
    verwerfen(xcb_request_check(m_x->c, anfrage));
}

bool X11Fensterwelt::titelSetzen(Fensterkennung fenster, const QString& titel)
{
    const std::optional<xcb_window_t> w = m_x->fenster(fenster);
    if (!w)
        return false;
    const QByteArray utf8 = titel.toUtf8();
    // Format 8 counts the length in bytes, the UTF-8 size of the title.
    const auto laenge = static_cast<std::uint32_t>(utf8.size());
    const xcb_void_cookie_t neu = xcb_change_property_checked(m_x->c, XCB_PROP_MODE_REPLACE, *w, m_x->ewmh._NET_WM_NAME,
                                                              m_x->ewmh.UTF8_STRING, 8, laenge, utf8.constData());
    // The legacy name as UTF8_STRING too: Latin-1 could not hold every title,
    // and the readers of today take either.
    const xcb_void_cookie_t alt = xcb_change_property_checked(m_x->c, XCB_PROP_MODE_REPLACE, *w, XCB_ATOM_WM_NAME,
                                                              m_x->ewmh.UTF8_STRING, 8, laenge, utf8.constData());
    // Both changes are sent before either is checked; the title counts as set only if neither
    // failed.
    xcb_generic_error_t* fehlerNeu = xcb_request_check(m_x->c, neu);
    xcb_generic_error_t* fehlerAlt = xcb_request_check(m_x->c, alt);
    const bool gesetzt = fehlerNeu == nullptr && fehlerAlt == nullptr;
    verwerfen(fehlerNeu);
    verwerfen(fehlerAlt);
    return gesetzt;
}

bool X11Fensterwelt::istDialog(Fensterkennung fenster)
{
    const std::optional<xcb_window_t> w = m_x->fenster(fenster);
    if (!w)
        return false;
    xcb_ewmh_connection_t* ewmh = &m_x->ewmh;
    const xcb_get_property_cookie_t artAnfrage = xcb_ewmh_get_wm_window_type(ewmh, *w);
    const xcb_get_property_cookie_t eignerAnfrage =
        xcb_get_property(m_x->c, 0, *w, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1);
    const std::optional<std::vector<xcb_atom_t>> arten = atomeLesen(ewmh, artAnfrage);
    xcb_generic_error_t* fehler = nullptr;
    xcb_get_property_reply_t* eigner = xcb_get_property_reply(m_x->c, eignerAnfrage, &fehler);
    verwerfen(fehler);
    // Any window that names an owner window counts as a dialog, whether or not its type says so.
    const bool voruebergehend = eigner && eigner->type == XCB_ATOM_WINDOW && xcb_get_property_value_length(eigner) >= 4;
    std::free(eigner);
    return voruebergehend || (arten && enthaelt(*arten, ewmh->_NET_WM_WINDOW_TYPE_DIALOG));
}

bool X11Fensterwelt::vollbild(Fensterkennung fenster)
{
    const std::optional<xcb_window_t> w = m_x->fenster(fenster);
    if (!w)
        return false;
    const std::optional<std::vector<xcb_atom_t>> zustand =
        atomeLesen(&m_x->ewmh, xcb_ewmh_get_wm_state(&m_x->ewmh, *w));
    // A window whose state cannot be read is not full screen.
    return zustand && enthaelt(*zustand, m_x->ewmh._NET_WM_STATE_FULLSCREEN);
}

} // namespace tarimon
