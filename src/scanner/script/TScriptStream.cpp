/*
 * Keeps a stream's bytes in Data and a position that may lie past the end. Read stops at the end,
 * Write zero-fills any gap before the position, and SetSize clamps the position back inside the
 * new size.
 */
#include "TScriptStream.h"

#include <algorithm>

TScriptStream::TScriptStream(const TScriptClass& objectClass)
    : TScriptObject(objectClass)
{
}

void TScriptStream::SetPosition(qint64 position)
{
    FPosition = std::max<qint64>(position, 0);
}

qint64 TScriptStream::Seek(qint64 offset, int origin)
{
    // An origin other than 1 or 2 counts from the beginning.
    const qint64 base = origin == FromCurrent ? FPosition : origin == FromEnd ? Data.size() : 0;
    const qint64 target = base + offset;
    if (target < 0)
        return -1;
    FPosition = target;
    return FPosition;
}

void TScriptStream::SetSize(qint64 size)
{
    // A negative size empties the stream.
    Data.resize(std::max<qint64>(size, 0), '\0');
    FPosition = std::min<qint64>(FPosition, Data.size());
}

QByteArray TScriptStream::Read(qint64 count)
{
    if (count <= 0 || FPosition >= Data.size())
        return {};
    const QByteArray bytes = Data.mid(FPosition, count);
    FPosition += bytes.size();
    return bytes;
}

void TScriptStream::Write(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    const qint64 end = FPosition + bytes.size();
    if (end > Data.size())
        Data.resize(end, '\0');
    // Example: with the position at 10 in 4 bytes, writing 2 bytes grows Data to 12 with zeros at
    // 4 to 9.
    std::copy(bytes.begin(), bytes.end(), Data.begin() + FPosition);
    FPosition = end;
}

QString TScriptStream::BytesToBuffer(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

QByteArray TScriptStream::BufferToBytes(const QString& buffer)
{
    // One byte per character, so the byte count equals the string length.
    QByteArray bytes(buffer.size(), '\0');
    for (qsizetype i = 0; i < buffer.size(); ++i) {
        const char16_t c = buffer.at(i).unicode();
        bytes[i] = c <= 0xFF ? static_cast<char>(c) : '?';
    }
    return bytes;
}

void TScriptStream::Release()
{
    Data.clear();
    FPosition = 0;
}
