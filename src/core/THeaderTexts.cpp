/*
 * Keeps header texts and tool tips per column in one hash keyed by section and role; only
 * horizontal headers are stored or answered.
 */
#include "THeaderTexts.h"

namespace {
qint64 Key(int section, int role)
{
    // The section goes in the high 32 bits and the role in the low 32: section 2 with role 3 gives
    // 2 << 32 | 3.
    return (qint64(section) << 32) | quint32(role);
}
} // namespace

bool THeaderTexts::Set(Qt::Orientation orientation, int section, int columnCount, int role, const QVariant& value)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount
        || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return false;
    FTexts.insert(Key(section, role), value.toString());
    return true;
}

QVariant THeaderTexts::Get(Qt::Orientation orientation, int section, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    const auto found = FTexts.constFind(Key(section, role));
    return found == FTexts.cend() ? QVariant() : QVariant(*found);
}
