/*
 * Picks the font family and rendering for each face name and pixel size a control asks for. A
 * request goes through faceOf to a face class, then through kMappings, where the first row
 * matching both class and size wins, and mappedFont builds the QFont from that row. The public
 * lookups search the installed fonts once each and keep the result. installFontSubstitutes gives
 * QFont the same choices for code that uses the face names directly.
 */
#include "ui/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

// The match ignores case but returns the candidate as written. If none is installed, the last
// candidate comes back anyway, so the list must not be empty.
QString firstInstalled(const QStringList& candidates)
{
    const QStringList families = QFontDatabase::families();
    for (const QString& candidate : candidates) {
        if (families.contains(candidate, Qt::CaseInsensitive))
            return candidate;
    }
    return candidates.last();
}

const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");
const QString kHeavyGothic = QStringLiteral("HGP創英角ｺﾞｼｯｸUB");

// One row per face and size range. Outline faces cannot draw Japanese at
// 8 pixels: that size gets a face drawn on an 8 x 8 grid, unsmoothed.
struct Mapping {
    // Any is both the class of an unknown face and, in a row, a wildcard that matches every face.
    enum class Face { Any, PGothic, HeavyGothic, Tahoma };
    Face face;
    int minPixels;
    int maxPixels;
    QString (*family)();
    QFont::Weight weight;
    bool pixelExact;
};

// Row order matters. The 8-pixel row comes first, so any face at exactly 8 px takes the pixel face
// unless an outline font is asked for.
const Mapping kMappings[] = {
    {Mapping::Face::Any, 8, 8, pixelFace, QFont::Normal, true},
    {Mapping::Face::HeavyGothic, 1, 999, heavyGothicFace, QFont::Black, false},
    {Mapping::Face::PGothic, 1, 999, gothicFace, QFont::Normal, false},
    {Mapping::Face::Tahoma, 1, 999, [] { return QStringLiteral("DejaVu Sans"); }, QFont::Normal, false},
};

// An empty face counts as the proportional gothic, so a control with no font set gets that face.
Mapping::Face faceOf(const QString& face)
{
    if (face == kHeavyGothic)
        return Mapping::Face::HeavyGothic;
    if (face == kPGothic || face.isEmpty())
        return Mapping::Face::PGothic;
    if (face == u"Tahoma")
        return Mapping::Face::Tahoma;
    return Mapping::Face::Any;
}

// Example: the gothic at 8 px takes the first row. With outline set, that row is skipped and the
// gothic row serves instead. An unknown face matches only the 8-pixel row, so at 12 px this
// returns nullptr.
const Mapping* mappingFor(const QString& face, int pixels, bool outline = false)
{
    const Mapping::Face f = faceOf(face);
    for (const Mapping& m : kMappings) {
        if ((m.face == Mapping::Face::Any || m.face == f) && pixels >= m.minPixels && pixels <= m.maxPixels
            && !(outline && m.pixelExact))
            return &m;
    }
    return nullptr;
}

// With no matching row, the face name is used as given.
QFont mappedFont(const QString& face, int pixels, bool bold, bool underline, bool outline)
{
    QFont font;
    pixels = qMax(1, pixels);
    const Mapping* m = mappingFor(face, pixels, outline);
    font.setFamily(m ? m->family() : face);
    font.setPixelSize(pixels);
    if (m && m->weight != QFont::Normal)
        font.setWeight(m->weight);
    // Bold is never added to the pixel face.
    if (bold && !(m && m->pixelExact))
        font.setBold(true);
    font.setUnderline(underline);
    // A pixel face is exact only unsmoothed and unhinted at its own size.
    if (m && m->pixelExact) {
        font.setStyleStrategy(QFont::NoAntialias);
        font.setHintingPreference(QFont::PreferNoHinting);
    } else {
        font.setStyleStrategy(QFont::PreferAntialias);
    }
    return font;
}

}  // namespace

// The search runs once, on the first call, so fonts installed later are not seen. The two lookups
// below work the same way.
QString gothicFace()
{
    static const QString face = firstInstalled({QStringLiteral("IPAPGothic"), QStringLiteral("IPAPゴシック"),
                                                QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAGothic")});
    return face;
}

QString heavyGothicFace()
{
    // Drawn at its black weight. The neighbour names need the arrows "←" "→",
    // which not every heavy Japanese face has.
    static const QString face = firstInstalled(
        {QStringLiteral("Noto Sans CJK JP"), QStringLiteral("M PLUS 1"), gothicFace()});
    return face;
}

QString pixelFace()
{
    static const QString face = firstInstalled({QStringLiteral("MisakiGothic"), gothicFace()});
    return face;
}

void installFontSubstitutes()
{
    QFont::insertSubstitution(kPGothic, gothicFace());
    QFont::insertSubstitution(kHeavyGothic, heavyGothicFace());
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
}

// This and isPixelExact use the non-outline mapping, so they agree with windowFont and not with
// outlineWindowFont.
QString mappedFamily(const QString& face, int pixels)
{
    const Mapping* m = mappingFor(face, qMax(1, pixels));
    return m ? m->family() : face;
}

bool isPixelExact(const QString& face, int pixels)
{
    const Mapping* m = mappingFor(face, qMax(1, pixels));
    return m && m->pixelExact;
}

QFont windowFont(const QString& face, int pixels, bool bold, bool underline)
{
    return mappedFont(face, pixels, bold, underline, false);
}

QFont outlineWindowFont(const QString& face, int pixels, bool bold, bool underline)
{
    return mappedFont(face, pixels, bold, underline, true);
}
