/*
 * Lays out a title, a fixed notice and, when a dialog is given, a button that closes it.
 * Everything is built in the constructor, with the ink colours read from the theme at that moment.
 * The dialog is used only as the target of the button and does not become the parent.
 */
#include "views/stand/PlaceholderSheet.h"

#include "support/ScreenRender.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace
{
// The label is made without a parent and gets one when the column takes it in. Plain text matters
// because a title can hold a night's name: "<b>" in it is shown as typed.
QLabel* label(const QString& text, const QFont& font, const QColor& ink)
{
    auto* shown = new QLabel(text);
    shown->setTextFormat(Qt::PlainText);
    shown->setWordWrap(true);
    shown->setFont(font);
    QPalette colours = shown->palette();
    colours.setColor(QPalette::WindowText, ink);
    shown->setPalette(colours);
    return shown;
}
} // namespace

PlaceholderSheet::PlaceholderSheet(AdminThemed& look, const QString& title, QDialog* sheet, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("placeholderSheet"));
    // A screen that shows one is no screen of the application: no render is written of it.
    setProperty(standInProperty, true);
    setMinimumSize(520, 280);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 26, 28, 24);
    column->setSpacing(10);
    column->addWidget(label(title, adminFont(20, AdminWeight::bold), look.theme().ink));
    column->addWidget(label(QStringLiteral("Cette partie de l’app arrive dans une prochaine version."),
                            adminFont(14),
                            look.theme().inkMuted));
    // The stretch takes the spare height, keeping the texts at the top and the button row at the
    // bottom.
    column->addStretch();
    if (sheet) {
        auto* row = new QHBoxLayout;
        row->addStretch();
        auto* close = new AdminButton(look, AdminButtonKind::secondary, QStringLiteral("Fermer"));
        close->setObjectName(QStringLiteral("closeButton"));
        // Closing by the button ends the dialog with the rejected result, as Escape does by
        // default in a QDialog.
        connect(close, &QAbstractButton::clicked, sheet, &QDialog::reject);
        row->addWidget(close);
        column->addLayout(row);
    }
}
