#include "THeaderTexts.h"

namespace {
qint64 Key(int section, int role)
{
    return (qint64(section) << 32) | quint32(role);
}
} // namespace

bool THeaderTexts::Set(int section, int role, const QVariant& value)
{
    if (section < 0 || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return false;
    FTexts.insert(Key(section, role), value.toString());
    return true;
}

QVariant THeaderTexts::Get(int section, int role) const
{
    const auto found = FTexts.constFind(Key(section, role));
    return found == FTexts.cend() ? QVariant() : QVariant(*found);
}
