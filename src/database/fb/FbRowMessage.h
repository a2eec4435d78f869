#pragma once

#include <QString>
#include <QVariant>
#include <firebird/Interface.h>
#include <vector>

// The output message of a prepared statement: one fetched row, read by
// column index. Values come as QString (text, text blobs), QByteArray
// (OCTETS text, binary blobs), qint64 (integers), double (scaled numbers,
// floating point), QDate, QTime, QDateTime, bool, or a null QVariant.
class TFbRowMessage
{
public:
    explicit TFbRowMessage(Firebird::IMessageMetadata* metadata);
    ~TFbRowMessage();
    TFbRowMessage(const TFbRowMessage&) = delete;
    TFbRowMessage& operator=(const TFbRowMessage&) = delete;

    int Count() const { return static_cast<int>(FColumns.size()); }
    // The column's alias (its name unless the SQL renamed it), upper case.
    QString Name(int index) const { return FColumns[static_cast<size_t>(index)].Name; }
    // -1 when there is no such column; names compare case-insensitively.
    int IndexOf(const QString& name) const;

    bool IsNull(int index) const;
    QVariant Value(int index, Firebird::IAttachment* attachment, Firebird::ITransaction* transaction) const;

    Firebird::IMessageMetadata* Metadata() const { return FMetadata; }
    unsigned char* Buffer() { return FBuffer.data(); }

private:
    struct TColumn
    {
        QString Name;
        unsigned Type = 0;
        int SubType = 0;
        int Scale = 0;
        unsigned Length = 0;
        unsigned CharSet = 0;
        unsigned Offset = 0;
        unsigned NullOffset = 0;
    };

    Firebird::IMessageMetadata* FMetadata;
    std::vector<TColumn> FColumns;
    std::vector<unsigned char> FBuffer;
};
