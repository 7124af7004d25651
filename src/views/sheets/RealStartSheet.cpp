/*
 * Asks for a typed word before a real start, and offers a test run or a way back instead. Each
 * text change goes through refresh(), which enables the start button and moves the look of the
 * main button to match what Return would do. Buttons and keys end in the same three methods,
 * start(), rehearse() and cancel(), which pass the choice to the coordinator. One test,
 * startsAllowed(), decides everywhere whether the word is right, so button, key and direct call
 * cannot disagree.
 */
#include "views/sheets/RealStartSheet.h"

#include "app/Interface.h"
#include "model/Text.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/sheets/SheetParts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace
{
constexpr int sheetWidth = 560;
} // namespace

// Builds from top to bottom, then measures. The buttons must exist before refresh() runs, because
// it uses m_start and m_cancel, and the whole column must be filled before its height is taken.
RealStartSheet::RealStartSheet(AdminThemed& look, Interface& coordinator, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_coordinator(coordinator)
{
    setObjectName(QStringLiteral("realStartSheet"));
    setFixedWidth(sheetWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addWidget(symbolLine(look,
                                 QStringLiteral("exclamationmark.triangle.fill"),
                                 QStringLiteral("Démarrer le vrai loto ?"),
                                 adminFont(sheetTitleSize, AdminWeight::bold),
                                 &AdminTheme::danger,
                                 QStringLiteral("titleLabel"),
                                 this));
    column->addWidget(sheetLabel(look,
                                 QStringLiteral("Les numéros et les gagnants seront conservés, la préparation ne sera "
                                                "plus modifiable."),
                                 adminFont(sheetBodySize),
                                 &AdminTheme::ink,
                                 true));

    auto* prompt = new QVBoxLayout;
    prompt->setSpacing(6);
    prompt->addWidget(sheetLabel(look,
                                 QStringLiteral("Pour démarrer réellement le loto, écrivez «\u00A0loto\u00A0» :"),
                                 adminFont(sheetHeadlineSize, AdminWeight::semibold),
                                 &AdminTheme::ink,
                                 true));
    m_word = new QLineEdit(this);
    m_word->setObjectName(QStringLiteral("wordEdit"));
    m_word->setPlaceholderText(QStringLiteral("loto"));
    m_word->setAccessibleName(QStringLiteral("Écrivez loto pour démarrer réellement le loto"));
    m_word->setFont(typedWordFont());
    m_word->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    // Connected before the buttons exist, which holds only because nothing changes the field's
    // text until the constructor has called makeButtons().
    connect(m_word, &QLineEdit::textChanged, this, &RealStartSheet::refresh);
    prompt->addWidget(m_word);
    column->addLayout(prompt);
    column->addWidget(makeButtons());
    refresh();
    // The height is asked for at the sheet's width, since the wrapped texts need more lines the
    // narrower they are. It can stay fixed: refresh() changes only the state and kind of buttons,
    // not any text.
    setFixedHeight(layoutHeight(*column, sheetWidth));
    m_word->setFocus();
}

// The content returned keeps references to the look and the coordinator, so both must outlive it.
SheetPresenter::Content RealStartSheet::content(AdminThemed& look, Interface& coordinator)
{
    return fittedSheetContent<RealStartSheet>(look, coordinator);
}

// " Loto " and "LOTO" pass; "lot", "lo to" and an empty field do not. QString::toLower does not
// depend on the system locale, so the answer is the same on each machine.
bool RealStartSheet::startsAllowed(const QString& typed)
{
    return trimBlanks(typed).toLower() == QStringLiteral("loto");
}

// Sets m_cancel and m_start, which refresh() needs. The test button is not kept, as its state does
// not depend on the word.
QWidget* RealStartSheet::makeButtons()
{
    // The three buttons do not fit one line of this sheet in the admin font: the test run, the other way
    // out, stands on a line of its own above the answers to the question.
    auto* buttons = new QWidget(this);
    auto* lines = new QVBoxLayout(buttons);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(10);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    auto* rehearseButton =
        new AdminButton(m_look, AdminButtonKind::secondary, QStringLiteral("Tester en passant en mode admin"), buttons);
    rehearseButton->setObjectName(QStringLiteral("rehearseButton"));
    rehearseButton->setToolTip(
        QStringLiteral("Revenir en mode admin (mot de passe) et démarrer un test : rien n’est conservé."));
    m_cancel = new AdminButton(m_look, AdminButtonKind::primary, QStringLiteral("Annuler"), buttons);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_start = new AdminButton(m_look, AdminButtonKind::secondary, QStringLiteral("Démarrer le loto"), buttons);
    m_start->setObjectName(QStringLiteral("startButton"));
    m_start->setTextRole(&AdminTheme::danger);
    connect(rehearseButton, &AdminButton::clicked, this, &RealStartSheet::rehearse);
    connect(m_cancel, &AdminButton::clicked, this, &RealStartSheet::cancel);
    connect(m_start, &AdminButton::clicked, this, &RealStartSheet::start);
    lines->addWidget(rehearseButton, 0, Qt::AlignLeft);
    row->addStretch();
    row->addWidget(m_cancel);
    row->addWidget(m_start);
    lines->addLayout(row);
    return buttons;
}

// Typing "lot" leaves the start disabled and "Annuler" as the main button; the final "o" swaps
// them, and one more letter swaps them back.
void RealStartSheet::refresh()
{
    const bool allowed = startsAllowed(m_word->text());
    m_start->setEnabled(allowed);
    // "Annuler" is drawn as the main button while Return answers it; once the word is typed Return starts.
    m_cancel->setKind(allowed ? AdminButtonKind::secondary : AdminButtonKind::primary);
}

// Tests the word again because this is public and can be called without the button, whose disabled
// state would not stop it.
void RealStartSheet::start()
{
    if (startsAllowed(m_word->text())) {
        m_coordinator.startRealLoto();
    }
}

// Needs no word, whatever the field holds.
void RealStartSheet::rehearse()
{
    m_coordinator.rehearseFirst();
}

void RealStartSheet::cancel()
{
    closeSheet(m_coordinator, AdminSheet::realStart);
}

// Return and Escape are accepted here so that they do not travel on to the enclosing dialog, where
// QDialog gives them its own meaning: pressing a default button, or rejecting.
void RealStartSheet::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The natural gesture once the word is typed: starting, not a silent cancel.
        if (startsAllowed(m_word->text())) {
            start();
        } else {
            cancel();
        }
        event->accept();
        return;
    case Qt::Key_Escape:
        cancel();
        event->accept();
        return;
    // Other keys keep the default handling of QWidget.
    default:
        QWidget::keyPressEvent(event);
    }
}
