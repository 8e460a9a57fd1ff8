#pragma once
// Common base of the packages that carry synchronised rows from the PBX link to the database
// object: what to do with the rows (row type) and the marker of the last row.

#include <QObject>
#include <QString>

class AbstractPackage : public QObject
{
    Q_OBJECT

public:
    enum RowType { None = 0, AddRow, AddField, DelRow, DelField, DelAll, Update, UpdateAll, RowEnd };
    Q_ENUM(RowType)

    explicit AbstractPackage(QObject *parent = nullptr);

    virtual int getRowType();
    // false (and None) for a text that is not exactly one of the eight row kinds
    virtual bool setRowTypeFromString(QString &text);
    virtual void setRowType(int &value);
    virtual void clearRowType();
    virtual QString getMarker();
    virtual void setMarker(QString &value);

private:
    int rowType = None;
    QString marker;
};
