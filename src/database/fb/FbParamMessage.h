#pragma once

#include <QList>
#include <QVariant>
#include <firebird/Interface.h>
#include <vector>

// The input message of a prepared statement. Each value goes in the type the
// statement describes for its marker, except texts: they travel as VARCHAR of
// their own length, so a text never fails on the marker's size and Firebird
// converts it to whatever the marker needs.
class TFbParamMessage
{
public:
    explicit TFbParamMessage(Firebird::IMessageMetadata* described);
    ~TFbParamMessage();
    TFbParamMessage(const TFbParamMessage&) = delete;
    TFbParamMessage& operator=(const TFbParamMessage&) = delete;

    int Count() const { return static_cast<int>(FWire.size()); }
    // Encodes the values (one per marker, a null QVariant is NULL); blobs are
    // created on the transaction.
    void Fill(const QList<QVariant>& values, Firebird::IAttachment* attachment, Firebird::ITransaction* transaction);
    Firebird::IMessageMetadata* Metadata() const { return FMetadata; }
    // The described type of markers that take one value, as a declaration
    // ("INTEGER", "NUMERIC(18, 6)", "VARCHAR(50) CHARACTER SET WIN1250"),
    // for a block that takes the statement's markers as its inputs: the
    // first marker's type, a text as long as the longest of them.
    QString DeclaredType(const std::vector<int>& markers) const;
    unsigned char* Buffer() { return FBuffer.data(); }

private:
    struct TItem
    {
        unsigned Type = 0;
        // Whatever nullability mark the described type carried, kept as is.
        unsigned NullBit = 0;
        unsigned SubType = 0;
        int Scale = 0;
        unsigned Length = 0;
        unsigned CharSet = 0;
    };
    void Rebuild();
    void Write(int index, const QVariant& value, const QByteArray& text, Firebird::IAttachment* attachment,
        Firebird::ITransaction* transaction);

    Firebird::IMessageMetadata* FDescribed;
    Firebird::IMessageMetadata* FMetadata = nullptr;
    std::vector<TItem> FDescribedItems;
    std::vector<TItem> FWire;
    std::vector<unsigned> FOffsets;
    std::vector<unsigned> FNullOffsets;
    std::vector<unsigned char> FBuffer;
};
