#pragma once

#include "browser/list_builder.h"

#include <QAbstractListModel>

namespace office {

// A thin view of the list the last build left: lines are turned into screen text
// only when a row is drawn, so 100 000 records stay quick.
class RecordListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit RecordListModel(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    void setList(const RecordList *list);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    const RecordList *list_ = nullptr;
};

} // namespace office
