#include "Cp1250.h"

#include <QStringDecoder>
#include <QStringEncoder>

QByteArray ToCp1250(const QString& text)
{
    QStringEncoder encoder("windows-1250");
    QByteArray bytes = encoder.encode(text);
    // ICU writes its substitute character 0x1A for unmappable input.
    bytes.replace('\x1a', '?');
    return bytes;
}

QString FromCp1250(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1250");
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
