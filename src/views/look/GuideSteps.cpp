/*
 * Builds one label per step in the constructor and colours them all from the theme, then again at
 * each theme change.
 */
#include "views/look/GuideSteps.h"

#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"

#include <QLabel>
#include <QVBoxLayout>

GuideSteps::GuideSteps(AdminThemed& look, const QStringList& steps, QWidget* parent)
    : QWidget(parent)
    , m_steps(steps)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    std::vector<QLabel*> labels;
    for (const QString& step : steps) {
        auto* label = new QLabel(step, this);
        // Plain text keeps a `<` or `&` in a step from being read as markup.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setFont(adminFont(13));
        layout->addWidget(label);
        labels.push_back(label);
    }
    // The list of labels is copied into the lambda because the local vector ends with the
    // constructor.
    auto colour = [&look, labels] {
        for (QLabel* label : labels) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, look.theme().inkSecondary);
            label->setPalette(palette);
        }
    };
    colour();
    connect(&look, &AdminThemed::themeChanged, this, colour);
}
