#include "Cp1250.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

QByteArray ToCp1250(const QString& text)
{
    // Most texts (numbers, MAC addresses) are ASCII, which the code page
    // keeps as it is; opening a converter costs more than such a text.
    const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii)
        return text.toLatin1().replace('\x1a', '?');
    // A single-byte code page keeps no state between texts: one converter a thread.
    thread_local QStringEncoder encoder("windows-1250", QStringEncoder::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    // ICU writes its substitute character 0x1A for unmappable input.
    bytes.replace('\x1a', '?');
    return bytes;
}

QString FromCp1250(const QByteArray& bytes)
{
    // As in ToCp1250: ASCII as it is, one converter a thread for the rest.
    const bool ascii
        = std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
        return QString::fromLatin1(bytes);
    thread_local QStringDecoder decoder("windows-1250", QStringDecoder::Flag::Stateless);
    return decoder.decode(bytes);
}

QString DecodeUtf8OrCp1250(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xFEFF)))
            return text.mid(1);
        return text;
    }
    return FromCp1250(bytes);
}
