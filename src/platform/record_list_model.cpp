#include "platform/record_list_model.h"

#include "common/codepage.h"

namespace office {

void RecordListModel::setList(const RecordList *list)
{
    beginResetModel();
    list_ = list;
    endResetModel();
}

int RecordListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !list_)
        return 0;
    return int(list_->lines.size());
}

QVariant RecordListModel::data(const QModelIndex &index, int role) const
{
    if (!list_ || !index.isValid() || index.row() >= int(list_->lines.size()))
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        const std::string &line = list_->lines[std::size_t(index.row())];
        // Only the display text is meant to be seen; the record number and the
        // hidden tail stay off to the right.
        QString text;
        const std::size_t shown = std::min<std::size_t>(line.size(), 100);
        text.reserve(int(shown));
        for (std::size_t i = 0; i < shown; ++i)
            text += QChar(char16_t(cp1250ToUnicode(static_cast<unsigned char>(line[i]))));
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        return text;
    }
    return {};
}

} // namespace office
