// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/IconFiles.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include <array>

namespace {

// Builds the contents of an icon's .mat, .tobj and .dds files and reads the links between them
// back. The .mat names the .tobj, and the .tobj holds the game path of the .dds with the pixels.
// All three derive from one icon name, so they must be made with the same name to fit together.
// Numbers are written in little-endian order on every machine.
void appendU32(QByteArray& bytes, quint32 value)
{
    std::array<char, 4> le{};
    qToLittleEndian(value, le.data());
    bytes.append(le.data(), le.size());
}

void appendU64(QByteArray& bytes, quint64 value)
{
    std::array<char, 8> le{};
    qToLittleEndian(value, le.data());
    bytes.append(le.data(), le.size());
}

// A .tobj: this header, the path's length as a 64-bit number, the path.
constexpr qsizetype TextureObjectHeader = 40;

// DDS header values (the public DirectDraw Surface layout).
constexpr quint32 DdsHeaderSize = 124;
constexpr quint32 DdsPixelFormatSize = 32;
// The DDSD flags say which header fields are filled in. The six together give 0x2100F.
constexpr quint32 DdsdCaps = 0x1;
constexpr quint32 DdsdHeight = 0x2;
constexpr quint32 DdsdWidth = 0x4;
constexpr quint32 DdsdPitch = 0x8;
constexpr quint32 DdsdPixelFormat = 0x1000;
constexpr quint32 DdsdMipMapCount = 0x20000;
constexpr quint32 DdpfFourCc = 0x4;
constexpr quint32 DdsCapsTexture = 0x1000;
// Four bytes per pixel, in the order blue, green, red, alpha.
constexpr quint32 DxgiFormatB8G8R8A8UnormSrgb = 91;
constexpr quint32 ResourceDimensionTexture2d = 3;

bool isIconNameCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'.';
}

} // namespace

QString iconGamePath(const QString& iconName)
{
    return QString(iconName).replace(u'\\', u'/');
}

QByteArray iconMaterialText(const QString& iconName)
{
    const QString path = iconGamePath(iconName);
    // Only the last piece goes into the material: "toys\duck" gives "duck". Without a slash
    // lastIndexOf returns -1, so the whole name is taken.
    const QString leaf = path.sliced(path.lastIndexOf(u'/') + 1);
    return QByteArrayLiteral("effect : \"ui.rfx\" {\n"
                             "\ttexture : \"texture\" {\n"
                             "\t\tsource : \"")
        + leaf.toUtf8()
        + QByteArrayLiteral(".tobj\"\n"
                            "\t\tu_address : clamp\n"
                            "\t\tv_address : clamp\n"
                            "\t\tmip_filter : none\n"
                            "\t}\n"
                            "}\n");
}

QString materialTextureObject(const QByteArray& material)
{
    static const QRegularExpression source(QStringLiteral("\\bsource\\s*:\\s*\"([^\"]*)\""));
    static const QRegularExpression texture(QStringLiteral("\\btexture\\s*:\\s*\"([^\"]*\\.tobj)\""),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString text = QString::fromUtf8(material);
    // A source entry wins even when its quotes are empty. The texture form is tried only without
    // one, and gives an empty string when it does not match either.
    if (const QRegularExpressionMatch match = source.match(text); match.hasMatch())
        return match.captured(1);
    return texture.match(text).captured(1);
}

QString textureObjectTexture(const QByteArray& textureObject)
{
    if (textureObject.size() < TextureObjectHeader + 8)
        return {};
    const auto length = qFromLittleEndian<quint64>(textureObject.constData() + TextureObjectHeader);
    const qsizetype start = TextureObjectHeader + 8;
    // The length comes from the file, so it is compared unsigned before the cast; a huge value
    // could turn negative as qsizetype. The size check above keeps the subtraction from going
    // below zero.
    if (length > static_cast<quint64>(textureObject.size() - start))
        return {};
    return QString::fromUtf8(textureObject.sliced(start, static_cast<qsizetype>(length)));
}

QByteArray iconTextureObject(const QString& iconName)
{
    // The same 40 bytes in every UI icon of the game: the magic, then the
    // texture's kind, filters, addressing and colour space.
    static const QByteArray header = QByteArray::fromHex("010ab170"
                                                         "00000000000000000000000000000000"
                                                         "01000000020003030200020200010000"
                                                         "00010000");
    const QByteArray path = QStringLiteral("/material/ui/accessory/%1.dds").arg(iconGamePath(iconName)).toUtf8();
    QByteArray bytes = header;
    // The length counts UTF-8 bytes, not characters, and no closing zero follows. For "duck" the
    // path has 31 bytes, so the file has 40 + 8 + 31 = 79.
    appendU64(bytes, quint64(path.size()));
    bytes += path;
    return bytes;
}

// The pixels must come as rows of IconWidth * 4 bytes without padding. Q_ASSERT checks the size in
// debug builds only.
QByteArray iconTexture(const QByteArray& pixels)
{
    Q_ASSERT(pixels.size() == IconPixelBytes);
    QByteArray bytes("DDS ");
    // The pixels start at byte 148: 4 for the magic, 124 for the header and 20 for the DX10 part.
    // A reader finds the fields by position, so the order of the calls below is the format.
    bytes.reserve(4 + DdsHeaderSize + 20 + IconPixelBytes);
    appendU32(bytes, DdsHeaderSize);
    appendU32(bytes, DdsdCaps | DdsdHeight | DdsdWidth | DdsdPitch | DdsdPixelFormat | DdsdMipMapCount);
    appendU32(bytes, IconHeight);
    appendU32(bytes, IconWidth);
    appendU32(bytes, IconWidth * 4); // the pitch: bytes per row
    appendU32(bytes, 0);             // depth
    appendU32(bytes, 1);             // mip levels
    for (int i = 0; i < 11; ++i)
        appendU32(bytes, 0);
    // The pixel format only says that the DX10 header follows.
    appendU32(bytes, DdsPixelFormatSize);
    appendU32(bytes, DdpfFourCc);
    bytes.append("DX10", 4);
    // The bit count and the four channel masks stay zero, as the DX10 header gives the format.
    for (int i = 0; i < 5; ++i)
        appendU32(bytes, 0);
    appendU32(bytes, DdsCapsTexture);
    for (int i = 0; i < 4; ++i)
        appendU32(bytes, 0);
    // The DX10 header: format, dimension, flags, array size, alpha mode.
    appendU32(bytes, DxgiFormatB8G8R8A8UnormSrgb);
    appendU32(bytes, ResourceDimensionTexture2d);
    appendU32(bytes, 0);
    appendU32(bytes, 1);
    appendU32(bytes, 0);
    bytes += pixels;
    return bytes;
}

QString iconNameFromPicture(const QString& picturePath)
{
    const QString base = QFileInfo(picturePath).completeBaseName().toLower();
    QString name;
    for (const QChar c : base) {
        const QChar kept = isIconNameCharacter(c) ? c : QChar(u'_');
        // A run of replaced characters leaves one underscore: "My Duck (1).png" gives
        // "my_duck_1_", and the trimming below makes it "my_duck_1".
        if (kept == u'_' && name.endsWith(u'_'))
            continue;
        name += kept;
    }
    auto isEdge = [](QChar c) { return c == u'_' || c == u'.'; };
    while (!name.isEmpty() && isEdge(name.front()))
        name.remove(0, 1);
    while (!name.isEmpty() && isEdge(name.back()))
        name.chop(1);
    // A name with no usable character, such as "鴨.png", is trimmed to nothing and becomes "icon".
    return name.isEmpty() ? QStringLiteral("icon") : name;
}
