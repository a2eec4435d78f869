#pragma once

#include "database/fb/IFbDependent.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <memory>

namespace Firebird {
class IStatement;
class IResultSet;
}
class TFbAttachment;
class TFbTransaction;
class TFbParamMessage;
class TFbRowMessage;

// A statement prepared once on a connection and run on one transaction any
// number of times. Parameters are written ":name" (one name may stand at
// several places) and keep their values between runs.
//
//   TFbStatement query(transaction, "SELECT id FROM mereni WHERE nazev=:nazev");
//   query.SetParam("nazev", name);
//   query.Execute();
//   while (query.Fetch())
//       ids << query.AsInt64("id");
//
// It reaches its transaction and connection directly; the connection ends
// it as an IFbDependent.
class TFbStatement : public IFbDependent
{
public:
    TFbStatement(TFbTransaction& transaction, const QString& sql);
    ~TFbStatement() override;
    TFbStatement(const TFbStatement&) = delete;
    TFbStatement& operator=(const TFbStatement&) = delete;

    // Every marker of that name (case-insensitive); a null QVariant or an
    // invalid date or time is NULL.
    // A QString goes as Windows-1250 text, a QByteArray as raw bytes.
    void SetParam(const QString& name, const QVariant& value);
    // The marker at this place in the text (0 for the first), whatever its
    // name: for statements with many markers, where a search by name costs.
    void SetParamAt(int marker, const QVariant& value);
    void ClearParams();
    QStringList ParamNames() const;
    // Each parameter name once, with the type the statement takes it in
    // ("FREQ INTEGER"), in the order of the text: the inputs of a block
    // that runs this statement's text.
    QStringList ParamDeclarations() const;

    // Runs the statement; a SELECT opens its rows for Fetch.
    void Execute();
    // The next row of a SELECT; false after the last one.
    bool Fetch();
    // Ends the rows of a SELECT before the last one was fetched.
    void Close();

    // Columns of the current row, by name (alias) or by index.
    int FieldCount() const;
    QString FieldName(int index) const;
    bool HasField(const QString& name) const;
    QVariant Value(int index) const;
    QVariant Value(const QString& name) const;
    bool IsNull(const QString& name) const;
    // Typed reads; NULL reads as empty text, 0 or an invalid date/time.
    QString AsString(const QString& name) const;
    qint64 AsInt64(const QString& name) const;
    int AsInt(const QString& name) const;
    double AsDouble(const QString& name) const;
    QDate AsDate(const QString& name) const;
    QTime AsTime(const QString& name) const;
    QDateTime AsDateTime(const QString& name) const;
    QByteArray AsBytes(const QString& name) const;

    // The optimiser's plan, as Firebird prints it.
    QString Plan() const;
    // False once the connection it was prepared on has closed.
    bool IsPrepared() const { return FStatement != nullptr; }

private:
    void Prepare(const QByteArray& text);
    // Its transaction ends: the open rows go, quietly.
    void AbandonCursorsOf(const TFbTransaction& transaction) override;
    void AbandonCursor();
    // Its connection closes: the statement is freed and cannot run again.
    void Abandon() override;
    Firebird::IStatement* Handle() const;
    int ColumnIndex(const QString& name) const;

    TFbTransaction& FTransaction;
    TFbAttachment& FAttachment;
    Firebird::IStatement* FStatement = nullptr;
    Firebird::IResultSet* FCursor = nullptr;
    bool FReturnsRows = false;
    QStringList FParamNames;
    QList<QVariant> FValues;
    std::unique_ptr<TFbParamMessage> FInput;
    std::unique_ptr<TFbRowMessage> FOutput;
};
