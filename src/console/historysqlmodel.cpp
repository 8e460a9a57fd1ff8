#include "historysqlmodel.h"

HistorySqlModel::HistorySqlModel(QObject *parent)
    : QSqlQueryModel(parent), inIcon(QStringLiteral(":/Icons/dialquin/History/inLow.ico")),
      outIcon(QStringLiteral(":/Icons/dialquin/History/outLow.ico")),
      missedIcon(QStringLiteral(":/Icons/dialquin/History/inxLow.ico"))
{
}

QVariant HistorySqlModel::data(const QModelIndex &index, int role) const
{
    if (index.column() != 0)
        return QSqlQueryModel::data(index, role);
    if (role == Qt::DisplayRole)
        return QString();
    if (role != Qt::DecorationRole)
        return QSqlQueryModel::data(index, role);
    const QVariant type = QSqlQueryModel::data(index, Qt::DisplayRole);
    switch (type.toInt()) {
    case 1:
        return outIcon;
    case 2:
        return inIcon;
    case 3:
        return missedIcon;
    default:
        return type;
    }
}
