#pragma once

#include "TScriptObject.h"

#include <QByteArray>
#include <QString>

// The script's TMemoryStream and TStringStream: bytes in memory with a
// position. A script hands bytes over in strings of one byte per character
// (the classic ANSI buffer); the text forms (DataString, a string list saved
// to a stream) are UTF-8.
class TScriptStream : public TScriptObject
{
public:
    explicit TScriptStream(const TScriptClass& objectClass);

    enum TOrigin
    {
        FromBeginning = 0,
        FromCurrent = 1,
        FromEnd = 2
    };

    qint64 Size() const { return Data.size(); }
    qint64 Position() const { return FPosition; }
    // Past the end is allowed (a later write fills the gap with zeros); before the start is not.
    void SetPosition(qint64 position);
    // The new position, or -1 when it would lie before the start.
    qint64 Seek(qint64 offset, int origin);
    void SetSize(qint64 size);

    // Up to count bytes from the position on, which moves past them.
    QByteArray Read(qint64 count);
    void Write(const QByteArray& bytes);

    // Bytes as the script's string holds them, and back; a character above
    // 255 cannot be one byte and becomes "?".
    static QString BytesToBuffer(const QByteArray& bytes);
    static QByteArray BufferToBytes(const QString& buffer);

    QByteArray Data;

    void Release() override;

private:
    qint64 FPosition = 0;
};
