#pragma once

#include "common/fonts.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QSpinBox;

namespace office {

// The font dialog of the programs: face, size, styles and one of the sixteen
// basic colours, as the font files keep them.
class FontDialog : public QDialog {
    Q_OBJECT
public:
    explicit FontDialog(QWidget *parent = nullptr);

    void setSetting(const FontSetting &setting);
    FontSetting setting() const;

private:
    void selectColour(std::int32_t colour);
    void updateSample();

    QFontComboBox *face_;
    QSpinBox *size_;
    QCheckBox *bold_;
    QCheckBox *italic_;
    QCheckBox *underline_;
    QCheckBox *strikeOut_;
    QComboBox *colour_;
    QLabel *sample_;
};

} // namespace office
