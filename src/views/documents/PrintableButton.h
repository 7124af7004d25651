#pragma once

#include "app/ExportPreview.h"

#include <QAbstractButton>

#include <functional>

class AdminThemed;
class Interface;
class UserDefaults;

// One document to print before the loto, as a rounded outlined row: a check mark once the document is printed
// for the loto's current program (a printer symbol before), its title and what it is for. A
// click hands a new preview request of the document to `open`. The printed state is worked out again at every
// change of the coordinator's printables revision.
class PrintableButton final : public QAbstractButton
{
    Q_OBJECT

public:
    struct Row
    {
        QString title;
        QString subtitle;
        ExportKind kind;
    };

    PrintableButton(AdminThemed& look,
                    Interface& interface,
                    UserDefaults& defaults,
                    const Row& row,
                    GameNight& night,
                    std::function<void(const ExportPreview&)> open,
                    QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(PrintableButton)

    bool isPrinted() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    AdminThemed& m_look;
    UserDefaults& m_defaults;
    Row m_row;
    GameNight& m_night;
};
