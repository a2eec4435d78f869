/*
 * Wraps one prepared statement. The constructor turns ':name' markers into positional ones,
 * prepares the Windows-1250 text on the transaction's connection, and builds the input and output
 * messages from the described metadata. Values set by name or position stay in FValues, one per
 * marker, until Execute encodes them into the input message. Execute then either opens a cursor
 * for SELECTs or runs the statement at once. Fetch fills the output message one row at a time, and
 * the readers decode from it. The connection ends the cursor when the transaction ends and frees
 * the statement when it closes.
 */
#include "database/fb/FbStatement.h"

#include "core/Cp1250.h"
#include "database/fb/FbAttachment.h"
#include "database/fb/FbClient.h"
#include "database/fb/FbNamedSql.h"
#include "database/fb/FbParamMessage.h"
#include "database/fb/FbRowMessage.h"
#include "database/fb/FbTransaction.h"

#include <ibase.h>

TFbStatement::TFbStatement(TFbTransaction& transaction, const QString& sql)
    : FTransaction(transaction)
    , FAttachment(transaction.Attachment())
{
    const TFbNamedSql named = ParseNamedParameters(sql);
    FParamNames = named.Names;
    // One slot per marker, each null at first, so a parameter that is never set goes as NULL.
    FValues = QList<QVariant>(FParamNames.size());
    const QByteArray text = ToCp1250(named.Sql);
    try {
        Prepare(text);
    } catch (...) {
        // Prepare may have set FStatement before building a message failed, and no destructor runs
        // after a throwing constructor, so the handle is released here.
        if (FStatement)
            FStatement->release();
        throw;
    }
    // Registered only once preparing succeeded, so the connection never lists a statement that
    // failed to build.
    FAttachment.Register(this);
}

void TFbStatement::Prepare(const QByteArray& text)
{
    FbCall([&](Firebird::ThrowStatusWrapper& status) {
        FStatement = FAttachment.Handle()->prepare(&status, FTransaction.Handle(),
            static_cast<unsigned>(text.size()), text.constData(), kFbSqlDialect,
            Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        const unsigned type = FStatement->getType(&status);
        // Only these two types get a cursor in Execute; every other type runs through execute with
        // the output buffer.
        FReturnsRows = type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
        Firebird::IMessageMetadata* input = FStatement->getInputMetadata(&status);
        Firebird::IMessageMetadata* output = FStatement->getOutputMetadata(&status);
        try {
            FInput = std::make_unique<TFbParamMessage>(input);
            FOutput = std::make_unique<TFbRowMessage>(output);
        } catch (...) {
            input->release();
            output->release();
            throw;
        }
        // The references from getInputMetadata and getOutputMetadata are given back here, just as
        // on the failure path above.
        input->release();
        output->release();
    });
}

TFbStatement::~TFbStatement()
{
    // Unregistered before freeing, so the connection no longer lists the statement while it is
    // torn down.
    FAttachment.Unregister(this);
    Abandon();
}

void TFbStatement::AbandonCursorsOf(const TFbTransaction& transaction)
{
    // Only the statement's own transaction ends its cursor; other transactions of the same
    // connection leave it open.
    if (&transaction == &FTransaction)
        AbandonCursor();
}

void TFbStatement::AbandonCursor()
{
    try {
        Close();
    } catch (const TFbError&) {
        // Nothing more to do for rows whose transaction is ending.
    }
}

void TFbStatement::Abandon()
{
    AbandonCursor();
    if (!FStatement)
        return;
    // The handle is cleared before free, so IsPrepared turns false and Handle throws even when
    // free fails; after a failure, release still drops the interface.
    Firebird::IStatement* statement = FStatement;
    FStatement = nullptr;
    try {
        FbCall([&](Firebird::ThrowStatusWrapper& status) { statement->free(&status); });
    } catch (const TFbError&) {
        statement->release();
    }
}

Firebird::IStatement* TFbStatement::Handle() const
{
    if (!FStatement)
        throw TFbError(QStringLiteral("Database is not connected"));
    return FStatement;
}

void TFbStatement::SetParam(const QString& name, const QVariant& value)
{
    const QString key = name.toUpper();
    bool found = false;
    // There is no break, because a name used at several places sets every one of its markers: ':d'
    // written twice fills both slots.
    for (int i = 0; i < FParamNames.size(); ++i) {
        if (FParamNames[i] == key) {
            FValues[i] = value;
            found = true;
        }
    }
    if (!found)
        throw TFbError(QStringLiteral("The statement has no parameter \"%1\"").arg(name));
}

void TFbStatement::SetParamAt(int marker, const QVariant& value)
{
    if (marker < 0 || marker >= FValues.size())
        throw TFbError(QStringLiteral("The statement has no parameter %1").arg(marker));
    FValues[marker] = value;
}

void TFbStatement::ClearParams()
{
    for (QVariant& value : FValues)
        value = QVariant();
}

QStringList TFbStatement::ParamNames() const
{
    return FParamNames;
}

QStringList TFbStatement::ParamDeclarations() const
{
    QStringList declarations;
    QStringList declared;
    for (const QString& name : FParamNames) {
        // Each name is declared once, at its first place, and its markers list every place it
        // stands, so DeclaredType can size a text to the longest of them.
        if (declared.contains(name))
            continue;
        declared << name;
        std::vector<int> markers;
        for (int marker = 0; marker < FParamNames.size(); ++marker)
            if (FParamNames[marker] == name)
                markers.push_back(marker);
        declarations << name + u' ' + FInput->DeclaredType(markers);
    }
    return declarations;
}

void TFbStatement::Execute()
{
    // Closing first lets the statement run again while rows of the previous run are still open.
    Close();
    Firebird::IStatement* statement = Handle();
    Firebird::IAttachment* attachment = FAttachment.Handle();
    Firebird::ITransaction* transaction = FTransaction.Handle();
    // Encoded just before the call, so blob parameters are created on the same transaction that
    // runs the statement.
    FInput->Fill(FValues, attachment, transaction);
    FbCall([&](Firebird::ThrowStatusWrapper& status) {
        if (FReturnsRows) {
            FCursor = statement->openCursor(
                &status, transaction, FInput->Metadata(), FInput->Buffer(), FOutput->Metadata(), 0);
        } else {
            statement->execute(&status, transaction, FInput->Metadata(), FInput->Buffer(), FOutput->Metadata(),
                FOutput->Buffer());
        }
    });
}

bool TFbStatement::Fetch()
{
    if (!FCursor)
        return false;
    const int state = FbCall([&](Firebird::ThrowStatusWrapper& status) { return FCursor->fetchNext(&status, FOutput->Buffer()); });
    // Any other state, such as the end of the rows, returns false. The cursor stays open until
    // Close or the next Execute.
    return state == Firebird::IStatus::RESULT_OK;
}

void TFbStatement::Close()
{
    if (!FCursor)
        return;
    Firebird::IResultSet* cursor = FCursor;
    // Cleared before close, so a failed close is never attempted twice; the interface is released
    // and the error still reaches the caller.
    FCursor = nullptr;
    try {
        FbCall([&](Firebird::ThrowStatusWrapper& status) { cursor->close(&status); });
    } catch (const TFbError&) {
        cursor->release();
        throw;
    }
}

QString TFbStatement::Plan() const
{
    return FbCall([&](Firebird::ThrowStatusWrapper& status) { return QString::fromUtf8(Handle()->getPlan(&status, false)); });
}

int TFbStatement::FieldCount() const
{
    return FOutput->Count();
}

QString TFbStatement::FieldName(int index) const
{
    return FOutput->Name(index);
}

bool TFbStatement::HasField(const QString& name) const
{
    return FOutput->IndexOf(name) >= 0;
}

int TFbStatement::ColumnIndex(const QString& name) const
{
    const int index = FOutput->IndexOf(name);
    if (index < 0)
        throw TFbError(QStringLiteral("The statement has no column \"%1\"").arg(name));
    return index;
}

QVariant TFbStatement::Value(int index) const
{
    return FOutput->Value(index, FAttachment.Handle(), FTransaction.Handle());
}

QVariant TFbStatement::Value(const QString& name) const
{
    return Value(ColumnIndex(name));
}

bool TFbStatement::IsNull(const QString& name) const
{
    return FOutput->IsNull(ColumnIndex(name));
}

QString TFbStatement::AsString(const QString& name) const
{
    return Value(name).toString();
}

qint64 TFbStatement::AsInt64(const QString& name) const
{
    const QVariant value = Value(name);
    // Scaled numbers arrive as doubles and are rounded, so a NUMERIC value of 12.5 reads as 13.
    return value.typeId() == QMetaType::Double ? qRound64(value.toDouble()) : value.toLongLong();
}

int TFbStatement::AsInt(const QString& name) const
{
    return static_cast<int>(AsInt64(name));
}

double TFbStatement::AsDouble(const QString& name) const
{
    return Value(name).toDouble();
}

QDate TFbStatement::AsDate(const QString& name) const
{
    const QVariant value = Value(name);
    // A TIMESTAMP column gives its date part.
    return value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
}

QTime TFbStatement::AsTime(const QString& name) const
{
    const QVariant value = Value(name);
    return value.typeId() == QMetaType::QDateTime ? value.toDateTime().time() : value.toTime();
}

QDateTime TFbStatement::AsDateTime(const QString& name) const
{
    const QVariant value = Value(name);
    // A DATE column reads as that day at midnight.
    return value.typeId() == QMetaType::QDate ? QDateTime(value.toDate(), QTime(0, 0)) : value.toDateTime();
}

QByteArray TFbStatement::AsBytes(const QString& name) const
{
    const QVariant value = Value(name);
    // Text read as a QString is encoded back to Windows-1250 bytes; OCTETS text and binary blobs
    // pass through as they are.
    return value.typeId() == QMetaType::QString ? ToCp1250(value.toString()) : value.toByteArray();
}
