/*
 * Has the open loto's printables saved whenever the program shows this widget, and displays a
 * confirmation with a folder button once that has succeeded. The outcome lives in m_saved, which
 * checkSaved() alone sets, while refresh() combines it with whether a night is open and asks for
 * no save. Only the inner m_note is hidden or shown here: the outer widget must stay in its
 * layout, since its own show event starts the next check.
 */
#include "views/play/PrintablesSavedNote.h"

#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "model/GameNight.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/play/SymbolLine.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

PrintablesSavedNote::PrintablesSavedNote(AdminThemed& look,
                                         GameNightController& ctl,
                                         Interface& interface,
                                         QWidget* parent)
    : QWidget(parent)
    , m_ctl(ctl)
    , m_interface(interface)
    , m_note(new QWidget(this))
    , m_openFolder(new AdminButton(look, AdminButtonKind::secondary, QStringLiteral("Ouvrir le dossier"), m_note))
{
    setObjectName(QStringLiteral("printablesSavedNote"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_note);

    auto* column = new QVBoxLayout(m_note);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* line = new SymbolLine(adminFont(13), 18, m_note);
    line->setLine(QStringLiteral("checkmark.circle.fill"),
                  QStringLiteral("Bons de lot, étiquettes et feuille de l’animateur enregistrés dans le dossier du "
                                 "loto."));
    line->setSymbolWidth(20);
    column->addWidget(line);
    m_openFolder->setObjectName(QStringLiteral("openLotoFolderButton"));
    m_openFolder->setFont(adminFont(13, AdminWeight::semibold));
    connect(m_openFolder, &QAbstractButton::clicked, this, &PrintablesSavedNote::openFolder);
    // The left margin of 26 is the symbol's fixed width of 20 plus the 6 of spacing inside
    // SymbolLine, so these numbers must change together.
    auto* buttonRow = new QHBoxLayout;
    // Under the text, past the symbol.
    buttonRow->setContentsMargins(26, 0, 0, 0);
    buttonRow->addWidget(m_openFolder);
    buttonRow->addStretch(1);
    column->addLayout(buttonRow);

    auto colour = [&look, line] {
        setForeground(*line, look.theme().inkSecondary);
        line->setSymbolColour(look.theme().primary);
    };
    colour();
    connect(&look, &AdminThemed::themeChanged, this, colour);
    refresh();
}

void PrintablesSavedNote::refresh()
{
    m_note->setVisible(m_saved && m_ctl.night() != nullptr);
}

bool PrintablesSavedNote::showsNote() const
{
    // isHidden() reads the note's own flag, so the answer holds even while a parent is off screen,
    // where isVisible() would be false.
    return !m_note->isHidden();
}

void PrintablesSavedNote::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window restored after being minimised shows the same step again: nothing is asked.
    if (!event->spontaneous()) {
        checkSaved();
    }
}

void PrintablesSavedNote::checkSaved()
{
    // Without a night nothing is saved and m_saved keeps its value; refresh() then hides the note
    // through its own test for a night.
    if (GameNight* night = m_ctl.night()) {
        // Saves the three documents when they are out of date or missing; a failure leaves the note hidden.
        m_saved = m_interface.ensurePrintablesSaved(*night);
    }
    refresh();
}

void PrintablesSavedNote::openFolder()
{
    if (const GameNight* night = m_ctl.night()) {
        m_interface.openLotoFolder(*night);
    }
}
