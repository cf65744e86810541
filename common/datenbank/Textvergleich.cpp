// German case-insensitive order over UTF-8 and UTF-16 without allocation,
// and the Like matcher.
#include "common/datenbank/Textvergleich.h"

#include <QChar>

#include <array>
#include <vector>

namespace tarimon::textvergleich {

namespace {

// Base letters of U+00C0..U+024F taken from the canonical decompositions,
// with the letters that have none but a German reading of their own.
constexpr char32_t TabelleAnfang = 0xC0;
// Half-open range: the table covers U+00C0 up to U+024F inclusive.
constexpr char32_t TabelleEnde = 0x250;

// Built once, on first use. Each entry is the first code point of the canonical decomposition,
// case-folded, so U+00C4 (A with diaeresis) maps to 'a'. Letters without a decomposition keep
// themselves, folded, apart from the six set by hand below.
const std::array<char32_t, TabelleEnde - TabelleAnfang>& basisbuchstaben()
{
    static const auto tabelle = [] {
        std::array<char32_t, TabelleEnde - TabelleAnfang> t{};
        for (char32_t c = TabelleAnfang; c < TabelleEnde; ++c) {
            char32_t basis = c;
            if (QChar::decompositionTag(c) == QChar::Canonical) {
                const QString zerlegt = QChar::decomposition(c);
                if (!zerlegt.isEmpty())
                    basis = zerlegt.at(0).unicode();
            }
            t[c - TabelleAnfang] = QChar::toCaseFolded(basis);
        }
        t[0xF8 - TabelleAnfang] = U'o';  // ø
        t[0xD8 - TabelleAnfang] = U'o';  // Ø
        t[0x111 - TabelleAnfang] = U'd'; // đ
        t[0x110 - TabelleAnfang] = U'd'; // Đ
        t[0x142 - TabelleAnfang] = U'l'; // ł
        t[0x141 - TabelleAnfang] = U'l'; // Ł
        return t;
    }();
    return tabelle;
}

// Reads code points from UTF-8 or UTF-16.
class Utf8Quelle {
public:
    // Decodes by the standard UTF-8 lead-byte patterns. A stray continuation byte, an invalid lead
    // byte or a cut-off sequence gives U+FFFD. For example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    Utf8Quelle(const char* d, int n) : m_d(reinterpret_cast<const unsigned char*>(d)), m_n(n) {}
    bool ende() const { return m_i >= m_n; }
    char32_t naechstes()
    {
        const unsigned char b = m_d[m_i++];
        if (b < 0x80)
            return b;
        int folge = 0;
        char32_t c = 0;
        if ((b & 0xE0) == 0xC0) {
            folge = 1;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            folge = 2;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            folge = 3;
            c = b & 0x07;
        } else {
            return 0xFFFD;
        }
        for (int k = 0; k < folge; ++k) {
            if (m_i >= m_n || (m_d[m_i] & 0xC0) != 0x80)
                return 0xFFFD;
            c = (c << 6) | (m_d[m_i++] & 0x3F);
        }
        return c;
    }
    // Rewinds to the start. The second pass of vergleicheQuellen needs this to read both texts
    // again.
    void zurueck() { m_i = 0; }

private:
    const unsigned char* m_d;
    int m_n;
    int m_i = 0;
};

class Utf16Quelle {
public:
    explicit Utf16Quelle(QStringView s) : m_s(s) {}
    bool ende() const { return m_i >= m_s.size(); }
    // A valid surrogate pair becomes one code point. A lone surrogate is returned as it stands.
    char32_t naechstes()
    {
        const QChar c = m_s[m_i++];
        if (c.isHighSurrogate() && m_i < m_s.size() && m_s[m_i].isLowSurrogate())
            return QChar::surrogateToUcs4(c, m_s[m_i++]);
        return c.unicode();
    }
    void zurueck() { m_i = 0; }

private:
    QStringView m_s;
    qsizetype m_i = 0;
};

// Primary units: folded base letters, "ß" and ligatures expanded.
template <typename Quelle> class Primaerfolge {
public:
    explicit Primaerfolge(Quelle& q) : m_q(q) {}
    // Folds case first, so upper-case letters take the same table entry. An expansion returns its
    // first letter now and its second from m_rest on the next call: "ß" gives s, s, so "Straße"
    // and "Strasse" are equal at this level.
    bool naechstes(char32_t& c)
    {
        if (m_rest) {
            c = m_rest;
            m_rest = 0;
            return true;
        }
        if (m_q.ende())
            return false;
        char32_t z = QChar::toCaseFolded(m_q.naechstes());
        switch (z) {
        case 0xDF: // ß
            c = U's';
            m_rest = U's';
            return true;
        case 0xE6: // æ
            c = U'a';
            m_rest = U'e';
            return true;
        case 0x153: // œ
            c = U'o';
            m_rest = U'e';
            return true;
        default:
            break;
        }
        if (z >= TabelleAnfang && z < TabelleEnde)
            z = basisbuchstaben()[z - TabelleAnfang];
        c = z;
        return true;
    }

private:
    Quelle& m_q;
    char32_t m_rest = 0;
};

// Two passes. The first compares primary units only. If they are equal, the second compares the
// full case-folded code points, so "Muller" sorts before "Müller" ('u' 0x75 < 'ü' 0xFC), and
// "Strasse" before "Straße" ('s' < 'ß'). The result is zero only when the folded texts are
// identical.
template <typename Quelle> int vergleicheQuellen(Quelle& a, Quelle& b)
{
    {
        // The inner scope ends the Primaerfolge objects before both sources are rewound.
        Primaerfolge<Quelle> pa(a), pb(b);
        for (;;) {
            char32_t x = 0, y = 0;
            const bool hatX = pa.naechstes(x);
            const bool hatY = pb.naechstes(y);
            if (!hatX || !hatY) {
                if (hatX != hatY)
                    return hatX ? 1 : -1;
                break;
            }
            if (x != y)
                return x < y ? -1 : 1;
        }
    }
    // Same letters: the plain form before the accented one, case ignored.
    a.zurueck();
    b.zurueck();
    for (;;) {
        if (a.ende() || b.ende())
            return a.ende() == b.ende() ? 0 : (a.ende() ? -1 : 1);
        const char32_t x = QChar::toCaseFolded(a.naechstes());
        const char32_t y = QChar::toCaseFolded(b.naechstes());
        if (x != y)
            return x < y ? -1 : 1;
    }
}

std::u32string gefaltet(QStringView s)
{
    std::u32string r;
    r.reserve(s.size());
    Utf16Quelle q(s);
    while (!q.ende())
        r.push_back(QChar::toCaseFolded(q.naechstes()));
    return r;
}

struct Musterteil {
    enum Art { Zeichen, Eines, Ziffer, Stern, Liste } art;
    char32_t zeichen = 0;
    bool verneint = false;
    std::vector<std::pair<char32_t, char32_t>> bereiche;

    bool trifft(char32_t c) const
    {
        switch (art) {
        case Zeichen:
            return c == zeichen;
        case Eines:
            return true;
        case Ziffer:
            return c >= U'0' && c <= U'9';
        case Stern:
            return true;
        case Liste: {
            bool drin = false;
            for (const auto& [von, bis] : bereiche)
                drin = drin || (c >= von && c <= bis);
            return drin != verneint;
        }
        }
        return false;
    }
};

// Runs of "*" collapse into one part. A "[" with no later "]" is a literal character. The pattern
// arrives already folded, so "[A-Z]" matches like "[a-z]".
std::vector<Musterteil> zerlegeMuster(const std::u32string& m)
{
    std::vector<Musterteil> teile;
    for (size_t i = 0; i < m.size(); ++i) {
        const char32_t c = m[i];
        if (c == U'*') {
            if (teile.empty() || teile.back().art != Musterteil::Stern)
                teile.push_back({Musterteil::Stern});
        } else if (c == U'?') {
            teile.push_back({Musterteil::Eines});
        } else if (c == U'#') {
            teile.push_back({Musterteil::Ziffer});
        } else if (c == U'[' && m.find(U']', i + 1) != std::u32string::npos) {
            const size_t ende = m.find(U']', i + 1);
            Musterteil t{Musterteil::Liste};
            size_t k = i + 1;
            if (k < ende && m[k] == U'!') {
                t.verneint = true;
                ++k;
            }
            for (; k < ende; ++k) {
                // A range needs a character after the dash before "]": "[a-]" is the two single
                // characters 'a' and '-'.
                if (k + 2 < ende && m[k + 1] == U'-') {
                    t.bereiche.emplace_back(m[k], m[k + 2]);
                    k += 2;
                } else {
                    t.bereiche.emplace_back(m[k], m[k]);
                }
            }
            teile.push_back(t);
            i = ende;
        } else {
            Musterteil t{Musterteil::Zeichen};
            t.zeichen = c;
            teile.push_back(t);
        }
    }
    return teile;
}

} // namespace

int vergleiche(QStringView a, QStringView b)
{
    Utf16Quelle qa(a), qb(b);
    return vergleicheQuellen(qa, qb);
}

int vergleicheUtf8(const char* a, int laengeA, const char* b, int laengeB)
{
    Utf8Quelle qa(a, laengeA), qb(b, laengeB);
    return vergleicheQuellen(qa, qb);
}

bool passt(QStringView wert, QStringView muster)
{
    const std::u32string w = gefaltet(wert);
    const std::vector<Musterteil> m = zerlegeMuster(gefaltet(muster));
    // Greedy match with one remembered star: every other part takes exactly one character.
    size_t iw = 0, im = 0;
    size_t sternMuster = std::u32string::npos, sternWert = 0;
    while (iw < w.size()) {
        if (im < m.size() && m[im].art == Musterteil::Stern) {
            sternMuster = im++;
            sternWert = iw;
        } else if (im < m.size() && m[im].trifft(w[iw])) {
            ++im;
            ++iw;
        } else if (sternMuster != std::u32string::npos) {
            im = sternMuster + 1;
            iw = ++sternWert;
        } else {
            return false;
        }
    }
    // Stars left at the pattern's end match the empty rest, so "ab*" matches "ab".
    while (im < m.size() && m[im].art == Musterteil::Stern)
        ++im;
    return im == m.size();
}

// This is a plain case-insensitive compare without the base-letter rules of vergleiche, so
// "Müller" and "Muller" are different names.
bool gleicherName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace tarimon::textvergleich
