#pragma once
// A query model of history rows whose first column (the call type) shows as a small direction
// picture instead of its number. The console window keeps one; the history tab draws its own rows.

#include <QIcon>
#include <QSqlQueryModel>

class HistorySqlModel : public QSqlQueryModel
{
    Q_OBJECT

public:
    explicit HistorySqlModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QIcon inIcon;
    QIcon outIcon;
    QIcon missedIcon;
};
