/*
 * Keeps a header and an optional edit form in step with one GameNight. refresh() reads the night
 * again after each revision of the controller, each presenter mode change and each opening or
 * closing of the form. Typing goes the other way, from a field through its write callback into the
 * night, and edit() turns a refusal by the controller into a message. The night is held by
 * reference, so it has to stay alive while the card uses it; the work left for after the card is
 * gone goes by the id alone.
 */
#include "views/night/CurrentNightCard.h"

#include "app/Interface.h"
#include "app/StepNavigator.h"
#include "engine/GameNightController.h"
#include "engine/LotoError.h"
#include "model/FrenchDates.h"
#include "model/GameNight.h"
#include "model/ObjectContext.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminCard.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/night/LotoDateFields.h"
#include "views/night/LotoTextFields.h"
#include "views/night/TextCapitalisation.h"
#include "views/settings/ThemedLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
// Plain text, so that a title typed as "<i>Gala</i> & loto" shows as typed; recoloured with the theme.
QLabel* label(AdminThemed& look, int pixelSize, AdminWeight weight, QColor AdminTheme::*role)
{
    // Starts empty and without a parent: the layout built in the constructor adopts it, and
    // refresh() gives it its text.
    auto* shown = new ThemedLabel(look, QString(), adminFont(pixelSize, weight), role);
    shown->setWordWrap(true);
    return shown;
}

// An empty title counts as blank too, since all_of is true over nothing. Only spaces and tabs are
// looked for, so a title holding just a non-breaking space is not blank.
bool blank(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' ' || c == u'\t'; });
}

// After the card has gone and whatever removed it has finished: a loto deleted meanwhile is left alone.
void nameBlankTitle(GameNightController& ctl, const QUuid& id)
{
    // The night may be gone by now, so it is looked up by id. In the test that follows, the check
    // for an empty result has to come first, as front() needs an element.
    const auto found = ctl.context().fetch<GameNight>([&id](const GameNight& night) { return night.id() == id; });
    if (found.empty() || found.front()->isDeleted() || !blank(found.front()->title())) {
        return;
    }
    // This runs from a timer, with no caller to take an exception: a refusal has to end here and
    // not reach the event loop.
    try {
        ctl.setNightTitle(*found.front(), QStringLiteral("Loto"));
    } catch (const LotoError&) {
        // Another "Loto" of that day and time has the folder: the blank title stays.
    }
}
} // namespace

CurrentNightCard::CurrentNightCard(const NightStepServices& services, GameNight& night, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_night(night)
    , m_nightID(night.id())
    , m_caption(label(services.look, 11, AdminWeight::bold, &AdminTheme::primary))
    , m_title(label(services.look, 20, AdminWeight::bold, &AdminTheme::ink))
    , m_detail(label(services.look, 13, AdminWeight::regular, &AdminTheme::inkMuted))
    , m_editButton(new AdminButton(services.look, AdminButtonKind::secondary, QStringLiteral("Modifier")))
    , m_deleteButton(new AdminButton(services.look, AdminButtonKind::secondary, QStringLiteral("Supprimer")))
{
    m_deleteButton->setObjectName(QStringLiteral("deleteButton"));
    m_deleteButton->setSymbol(QStringLiteral("trash"));
    m_deleteButton->setTextRole(&AdminTheme::danger);
    setObjectName(QStringLiteral("currentNightCard"));
    // The spacing is set on a copy of the font, which then has to be given back to the label to
    // take effect.
    QFont captionFont = m_caption->font();
    captionFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.7);
    m_caption->setFont(captionFont);
    m_editButton->setObjectName(QStringLiteral("editButton"));
    m_editButton->setToolTip(QStringLiteral("Titre, lieu, date et heure : modifiables tant que le loto n’est pas "
                                            "commencé"));

    auto* card = new AdminCard(services.look, 18);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(28, 28, 28, 28);
    column->setSpacing(20);
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(3);
    titles->addWidget(m_caption);
    titles->addWidget(m_title);
    titles->addWidget(m_detail);
    // The stretch of 1 gives the titles all the spare width, which keeps both buttons at the right
    // edge.
    header->addLayout(titles, 1);
    header->addSpacing(8);
    header->addWidget(m_editButton, 0, Qt::AlignVCenter);
    header->addWidget(m_deleteButton, 0, Qt::AlignVCenter);
    column->addLayout(header);

    connect(m_editButton, &AdminButton::clicked, this, [this] { setEditing(!editing()); });
    connect(m_deleteButton, &AdminButton::clicked, this, [this] { m_services.interface.confirmDeleteNight(m_night); });
    connect(&services.ctl, &GameNightController::revisionChanged, this, &CurrentNightCard::refresh);
    connect(&services.interface, &Interface::presenterModeChanged, this, &CurrentNightCard::refresh);
    // The signals above only report later changes, so the first texts and button states are set
    // here.
    refresh();
}

CurrentNightCard::~CurrentNightCard()
{
    // Deferred: a deletion that removes the card finishes first, and the loto is found again by its id.
    GameNightController& ctl = m_services.ctl;
    // The context object is the controller and not the card: a call tied to the card would be
    // dropped along with it, while this one is dropped only if the controller goes first. The
    // lambda copies the id because the card's members no longer exist when it runs.
    QTimer::singleShot(0, &ctl, [&ctl, id = m_nightID] { nameBlankTitle(ctl, id); });
}

// Goes by the navigator's phase for this night. refresh() uses it to lock deletion and the opening
// of the form, while the caption goes by hasStarted().
bool CurrentNightCard::played() const
{
    return m_services.navigator.nightPhase(&m_night).phase == LotoPhase::playing;
}

QString CurrentNightCard::caption() const
{
    return m_caption->text();
}

QString CurrentNightCard::detail() const
{
    return m_detail->text();
}

// Asking for the state the card is already in does nothing, so a second form never lands under the
// first.
void CurrentNightCard::setEditing(bool on)
{
    if (on == editing()) {
        return;
    }
    if (on) {
        m_form = makeForm();
        // The cast relies on the constructor having given the card a QVBoxLayout; the form becomes
        // its last row, below the header.
        static_cast<QVBoxLayout*>(findChild<AdminCard*>()->layout())->addWidget(m_form);
    } else {
        // Hidden at once, because deleteLater() waits for the event loop. m_form is cleared by
        // hand for the same reason: editing() reads it, and the refresh() below must already find
        // the form closed.
        m_form->hide();
        m_form->deleteLater();
        m_form = nullptr;
    }
    refresh();
}

QLineEdit* CurrentNightCard::makeTextField(const QString& title,
                                           const QString& placeholder,
                                           const QString& text,
                                           std::function<void(const QString&)> write)
{
    // The text is in place before the signal is connected, so opening the form writes nothing.
    auto* field = new QLineEdit(text);
    field->setAccessibleName(title);
    field->setPlaceholderText(placeholder);
    // textChanged, unlike textEdited, also fires for text set by the program, and the capitalising
    // depends on that: typing "g" sets "G", the change comes back here, and only "G" is written.
    connect(field, &QLineEdit::textChanged, this, [this, field, write](const QString& typed) {
        // A capitalised text comes back through here once more and is saved then, once.
        if (firstLetterCapitalised(typed)) {
            capitalizeFirstLetter(typed, *field);
            return;
        }
        write(typed);
    });
    return field;
}

// The change runs before this returns, so callers may capture their arguments by reference. Only a
// LotoError becomes a message; other exceptions pass through.
void CurrentNightCard::edit(const std::function<void()>& change)
{
    try {
        change();
        m_refusal->hide();
    } catch (const LotoError& refusal) {
        m_refusal->setText(refusal.message());
        m_refusal->show();
    }
}

QWidget* CurrentNightCard::makeForm()
{
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    m_titleField =
        makeTextField(QStringLiteral("Titre"),
                      QStringLiteral("Nom de l’association ou de l’événement"),
                      m_night.title(),
                      [this](const QString& text) { edit([&] { m_services.ctl.setNightTitle(m_night, text); }); });
    m_venueField = makeTextField(
        QStringLiteral("Lieu"), QStringLiteral("Salle des fêtes…"), m_night.venue(), [this](const QString& text) {
            // The hall does not go through edit(), as only title and date changes are handled as
            // refusable. It is set on the night itself, so the save has to be asked for
            // separately.
            m_night.setVenue(text);
            m_services.ctl.save();
        });
    m_titleField->setObjectName(QStringLiteral("titleField"));
    m_venueField->setObjectName(QStringLiteral("venueField"));
    addLotoTextFields(m_services.look, m_titleField, m_venueField, *column);
    // Both callbacks go to the night at each call, so a date changed elsewhere is picked up at the
    // next refresh.
    m_dateFields = new LotoDateFields(m_services.look,
                                      m_services.clock,
                                      m_services.zone,
                                      {[this] { return m_night.date(); },
                                       [this](const QDateTime& date) {
                                           edit([&] { m_services.ctl.setNightDate(m_night, date); });
                                       }});
    column->addWidget(m_dateFields);
    m_refusal = new ThemedLabel(m_services.look, QString(), adminFont(13, AdminWeight::semibold), &AdminTheme::alert);
    m_refusal->setObjectName(QStringLiteral("folderRefusalLabel"));
    m_refusal->setWordWrap(true);
    m_refusal->hide();
    column->addWidget(m_refusal);
    return form;
}

void CurrentNightCard::refresh()
{
    m_caption->setText(m_night.hasStarted() ? QStringLiteral("LOTO EN COURS") : QStringLiteral("LOTO EN PRÉPARATION"));
    m_title->setText(m_night.title());
    QString detail = frenchLongDate(m_night.date()) + QStringLiteral(" · ") + frenchTime(m_night.date());
    // Without a hall its separator is left out too, and the line begins with the date.
    if (!m_night.venue().isEmpty()) {
        detail = m_night.venue() + QStringLiteral(" · ") + detail;
    }
    m_detail->setText(detail);
    m_editButton->setVisible(!m_services.interface.presenterMode());
    m_editButton->setText(editing() ? QStringLiteral("Fermer") : QStringLiteral("Modifier"));
    // Stays enabled while the form is open, even once play has begun; otherwise the form could not
    // be closed again.
    m_editButton->setEnabled(editing() || !played());
    m_deleteButton->setVisible(!m_services.interface.presenterMode());
    m_deleteButton->setEnabled(!played());
    m_deleteButton->setToolTip(played() ? QStringLiteral("Loto commencé : il ne se supprime plus. Terminez-le avec "
                                                         "«\u00A0Aller à la remise des lots\u00A0».")
                                        : QStringLiteral("Abandonner ce loto : il est supprimé, avec son dossier de "
                                                         "documents (confirmation demandée)"));
    // Fields follow changes made elsewhere, without moving the cursor of the one being typed in.
    for (const auto& [field, text] :
         {std::pair{m_titleField.data(), m_night.title()}, std::pair{m_venueField.data(), m_night.venue()}}) {
        if (field && field->text() != text) {
            // Unblocked, setText() would fire textChanged and write the text back as if it had
            // been typed. The texts can differ after a refused title, for example: the field then
            // returns to the stored one.
            const QSignalBlocker quiet(field);
            field->setText(text);
        }
    }
    if (m_dateFields) {
        m_dateFields->refresh();
    }
}
