// libcapi20 through dlopen: the nine functions resolved by name, the calls
// serialised except the wait, every buffer zeroed and larger than filled.
#include "capi-monitor/Capi20Bibliothek.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include <dlfcn.h>
#include <sys/time.h>

namespace tarimon::capi {

namespace {

template <typename Funktion> bool aufloesen(void* handle, const char* name, Funktion& ziel)
{
    ziel = reinterpret_cast<Funktion>(dlsym(handle, name));
    return ziel != nullptr;
}

} // namespace

Ergebnis<std::unique_ptr<Capi20Bibliothek>> Capi20Bibliothek::laden(const QString& pfad)
{
    std::unique_ptr<Capi20Bibliothek> b(new Capi20Bibliothek);
    b->m_handle = dlopen(pfad.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!b->m_handle) {
        const char* grund = dlerror();
        return Fehler{fehlernr::DateiNichtGefunden,
                      QStringLiteral("Die CAPI-Bibliothek \"%1\" kann nicht geladen werden: %2")
                          .arg(pfad, QString::fromLocal8Bit(grund ? grund : ""))};
    }
    void* h = b->m_handle;
    const bool vollstaendig =
        aufloesen(h, "capi20_register", b->m_register) && aufloesen(h, "capi20_release", b->m_release) &&
        aufloesen(h, "capi20_put_message", b->m_putMessage) && aufloesen(h, "capi20_get_message", b->m_getMessage) &&
        aufloesen(h, "capi20_waitformessage", b->m_waitForMessage) &&
        aufloesen(h, "capi20_get_manufacturer", b->m_getManufacturer) &&
        aufloesen(h, "capi20_get_version", b->m_getVersion) && aufloesen(h, "capi20_get_profile", b->m_getProfile) &&
        aufloesen(h, "capi20_isinstalled", b->m_isInstalled);
    if (!vollstaendig)
        return Fehler{fehlernr::DateiNichtGefunden,
                      QStringLiteral("Der CAPI-Bibliothek \"%1\" fehlen Funktionen von CAPI 2.0.").arg(pfad)};
    return b;
}

Capi20Bibliothek::~Capi20Bibliothek()
{
    if (m_handle)
        dlclose(m_handle);
}

unsigned Capi20Bibliothek::installiert()
{
    std::lock_guard sperre(m_aufruf);
    return m_isInstalled();
}

std::optional<CapiVersion> Capi20Bibliothek::version()
{
    // Four 32-bit words in the machine's order; the buffer is larger than
    // that and zeroed, so a library that writes less leaves zeros.
    std::array<unsigned char, 64> puffer{};
    {
        std::lock_guard sperre(m_aufruf);
        if (!m_getVersion(0, puffer.data()))
            return std::nullopt;
    }
    std::array<std::uint32_t, 4> w{};
    std::memcpy(w.data(), puffer.data(), sizeof(w));
    return CapiVersion{w[0], w[1], w[2], w[3]};
}

std::optional<QByteArray> Capi20Bibliothek::hersteller()
{
    // The standard's field is 64 bytes; the zeroed spare behind it ends a
    // string that fills the field without a terminating zero.
    std::array<unsigned char, 128> puffer{};
    {
        std::lock_guard sperre(m_aufruf);
        if (!m_getManufacturer(0, puffer.data()))
            return std::nullopt;
    }
    const auto ende = std::find(puffer.begin(), puffer.begin() + 100, 0);
    return QByteArray(reinterpret_cast<const char*>(puffer.data()), ende - puffer.begin());
}

std::optional<int> Capi20Bibliothek::controllerAnzahl()
{
    std::array<unsigned char, 128> puffer{};
    {
        std::lock_guard sperre(m_aufruf);
        if (m_getProfile(0, puffer.data()) != capifehler::KeinFehler)
            return std::nullopt;
    }
    return puffer[0] | (puffer[1] << 8);
}

unsigned Capi20Bibliothek::registrieren(unsigned maxVerbindungen, unsigned maxDatenbloecke, unsigned maxBlocklaenge,
                                        unsigned& applId)
{
    std::lock_guard sperre(m_aufruf);
    unsigned id = 0;
    const unsigned ergebnis = m_register(maxVerbindungen, maxDatenbloecke, maxBlocklaenge, &id);
    if (ergebnis == capifehler::KeinFehler)
        applId = id;
    return ergebnis;
}

unsigned Capi20Bibliothek::freigeben(unsigned applId)
{
    std::lock_guard sperre(m_aufruf);
    return m_release(applId);
}

unsigned Capi20Bibliothek::senden(unsigned applId, const QByteArray& nachricht)
{
    // The library takes a non-const pointer but only reads the message.
    QByteArray kopie = nachricht;
    std::lock_guard sperre(m_aufruf);
    return m_putMessage(applId, reinterpret_cast<unsigned char*>(kopie.data()));
}

unsigned Capi20Bibliothek::warten(unsigned applId, int wartezeitMs)
{
    // Not serialised: the worker blocks here while the main thread puts
    // responses; the library only waits on its file descriptor.
    timeval zeit{};
    zeit.tv_sec = wartezeitMs / 1000;
    zeit.tv_usec = (wartezeitMs % 1000) * 1000;
    return m_waitForMessage(applId, &zeit);
}

unsigned Capi20Bibliothek::holen(unsigned applId, QByteArray& nachricht)
{
    std::lock_guard sperre(m_aufruf);
    unsigned char* zeiger = nullptr;
    const unsigned ergebnis = m_getMessage(applId, &zeiger);
    if (ergebnis != capifehler::KeinFehler)
        return ergebnis;
    if (!zeiger)
        return capifehler::WarteschlangeLeer;
    // The library hands out one whole message; its header says how long.
    int laenge = zeiger[0] | (zeiger[1] << 8);
    if (laenge > MaxNachrichtenlaenge)
        laenge = MaxNachrichtenlaenge;
    nachricht = QByteArray(reinterpret_cast<const char*>(zeiger), laenge);
    return ergebnis;
}

} // namespace tarimon::capi
