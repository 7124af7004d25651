/*
 * Gathers the values of a new loto, publishes them as a draft on the shared interface and turns
 * them into a loto. Each edit of a field or of the date goes through publishDraft, which also
 * takes back an earlier refusal. Return and the interface's creation request both end in submit,
 * which checks completeness and the documents folder, asks for confirmation if an open loto would
 * be replaced, and hands over to createLoto. The busy flag blocks a second submission meanwhile,
 * and the destructor withdraws what the form had published.
 */
#include "views/night/NewNightCard.h"

#include "app/Interface.h"
#include "app/StepLabels.h"
#include "engine/GameNightController.h"
#include "engine/LotoError.h"
#include "hall/Symbols.h"
#include "model/Clock.h"
#include "model/GameNight.h"
#include "model/Quoted.h"
#include "model/Text.h"
#include "views/look/AdminCard.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/BusyAction.h"
#include "views/night/LotoDateFields.h"
#include "views/night/LotoDates.h"
#include "views/night/LotoTextFields.h"
#include "views/night/TextCapitalisation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// Makes a label without a parent; the layout it is added to gives it its owner. The colour goes
// into the WindowText role, which QLabel draws its text with.
QLabel* label(const QString& text, int pixelSize, AdminWeight weight, const QColor& colour)
{
    auto* shown = new QLabel(text);
    shown->setFont(adminFont(pixelSize, weight));
    QPalette colours = shown->palette();
    colours.setColor(QPalette::WindowText, colour);
    shown->setPalette(colours);
    return shown;
}

// The accent disc with a plus of the form's header.
class PlusDisc final : public QWidget
{
public:
    explicit PlusDisc(AdminThemed& look)
        : m_look(look)
    {
        setFixedSize(44, 44);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_look.theme().primary);
        painter.drawEllipse(rect());
        drawSymbol(painter, QStringLiteral("plus"), rect(), 24, m_look.theme().onAccent);
    }

private:
    AdminThemed& m_look;
};

// A rounded pale box behind the takeover note.
class NoteBox final : public QWidget
{
public:
    explicit NoteBox(AdminThemed& look)
        : m_look(look)
    {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_look.theme().background);
        painter.drawRoundedRect(rect(), 10, 10);
    }

private:
    AdminThemed& m_look;
};

QLineEdit* textField(const QString& title, const QString& placeholder)
{
    auto* field = new QLineEdit;
    field->setAccessibleName(title);
    field->setPlaceholderText(placeholder);
    return field;
}
} // namespace

// The order matters: the fields are filled before their signals are connected, so the prefilled
// values pass through neither capitalisation nor a draft per field. The single publishDraft at the
// end announces them all at once.
NewNightCard::NewNightCard(const NightStepServices& services, std::function<void()> onCancel, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_title(textField(QStringLiteral("Titre"), QStringLiteral("Nom de l’association ou de l’événement")))
    , m_venue(textField(QStringLiteral("Lieu"), QStringLiteral("Salle des fêtes…")))
    , m_date(defaultStartDate(services.clock.now().toTimeZone(services.zone).date(), services.zone))
    , m_refusal(label(QString(), 13, AdminWeight::semibold, services.look.theme().alert))
    , m_creating(new BusyFlag(this))
{
    setObjectName(QStringLiteral("newNightCard"));
    m_title->setObjectName(QStringLiteral("titleField"));
    m_venue->setObjectName(QStringLiteral("venueField"));
    // What the organiser typed wins; an untouched form starts from the last loto.
    if (GameNight* source = services.ctl.takeoverSource();
        source && m_title->text().isEmpty() && m_venue->text().isEmpty()) {
        m_title->setText(source->title());
        m_venue->setText(source->venue());
    }
    // The date fields get a reader and a writer for the date and the form keeps the value itself,
    // so a new date reaches the draft the same way as typed text.
    m_dateFields = new LotoDateFields(services.look,
                                      services.clock,
                                      services.zone,
                                      {[this] { return m_date; },
                                       [this](const QDateTime& date) {
                                           m_date = date;
                                           publishDraft();
                                       }});

    auto* card = new AdminCard(services.look, 18);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(28, 28, 28, 28);
    column->setSpacing(20);
    column->addWidget(makeHeader(services.ctl.takeoverSource() != nullptr));

    auto* fields = new QVBoxLayout;
    fields->setSpacing(14);
    addLotoTextFields(services.look, m_title, m_venue, *fields);
    fields->addWidget(m_dateFields);
    column->addLayout(fields);
    m_refusal->setObjectName(QStringLiteral("folderRefusalLabel"));
    m_refusal->setWordWrap(true);
    // Stays hidden until submit meets a refusal.
    m_refusal->hide();
    column->addWidget(m_refusal);
    if (QWidget* note = makeNote()) {
        column->addWidget(note);
    }
    // Without a cancel function the form has no way out of its own, so the button is left out.
    if (onCancel) {
        auto* cancel = new QPushButton(QStringLiteral("Annuler"));
        cancel->setObjectName(QStringLiteral("cancelButton"));
        cancel->setFlat(true);
        cancel->setCursor(Qt::PointingHandCursor);
        cancel->setFont(adminFont(14, AdminWeight::semibold));
        cancel->setStyleSheet(QStringLiteral("QPushButton { border: none; color: %1; padding: 4px; }")
                                  .arg(services.look.theme().primary.name()));
        connect(cancel, &QPushButton::clicked, this, std::move(onCancel));
        column->addWidget(cancel);
    }

    for (QLineEdit* field : {m_title, m_venue}) {
        connect(field, &QLineEdit::textChanged, this, [this, field](const QString& text) {
            // Capitalisation comes first: publishDraft reads the fields again instead of using the
            // signal's text, so the draft holds the corrected version.
            capitalizeFirstLetter(text, *field);
            publishDraft();
        });
        connect(field, &QLineEdit::returnPressed, this, &NewNightCard::submit);
    }
    // Mirrors the busy flag on the interface, so that the state of the creation can be seen
    // outside this form.
    connect(m_creating, &BusyFlag::changed, &services.interface, &Interface::setCreatingNight);
    connect(&services.interface, &Interface::createNightRequestChanged, this, &NewNightCard::submit);
    // Once the current loto has changed, the draft is no longer on offer, even if the form itself
    // is still there.
    connect(&services.ctl, &GameNightController::nightChanged, this, [this] {
        m_services.interface.setNightDraft(std::nullopt);
    });
    publishDraft();
}

// The interface outlives the form and would keep offering its draft. The creating flag is lowered
// too, for a form that goes while a creation is under way.
NewNightCard::~NewNightCard()
{
    m_services.interface.setNightDraft(std::nullopt);
    m_services.interface.setCreatingNight(false);
}

QWidget* NewNightCard::makeHeader(bool hasSource)
{
    const AdminTheme& theme = m_services.look.theme();
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new PlusDisc(m_services.look));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(1);
    titles->addWidget(label(QStringLiteral("Nouveau loto"), 20, AdminWeight::bold, theme.ink));
    if (hasSource) {
        auto* subtitle = label(QStringLiteral("Titre, lieu, réglages, sponsors et produits non gagnés repris du "
                                              "dernier loto"),
                               13,
                               AdminWeight::regular,
                               theme.inkMuted);
        subtitle->setWordWrap(true);
        titles->addWidget(subtitle);
    }
    row->addLayout(titles, 1);
    return header;
}

// Returns null when there is no notice to show, and the constructor then adds no box. Otherwise it
// also sets m_note, from which takeoverNote reads its text. The current loto is preferred to the
// takeover source.
QWidget* NewNightCard::makeNote()
{
    GameNight* current = m_services.ctl.night();
    const std::optional<QString> text = takenOverProductsNotice(current ? current : m_services.ctl.takeoverSource());
    if (!text) {
        return nullptr;
    }
    const AdminTheme& theme = m_services.look.theme();
    auto* box = new NoteBox(m_services.look);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(10);
    auto* check =
        label(symbolGlyph(QStringLiteral("checkmark")).value_or(QString()), 13, AdminWeight::bold, theme.primary);
    // label() has set the text font; the symbol's glyph needs the symbol font instead.
    check->setFont(symbolFont(15));
    row->addWidget(check);
    m_note = label(*text, 13, AdminWeight::regular, theme.inkSecondary);
    m_note->setWordWrap(true);
    row->addWidget(m_note, 1);
    return box;
}

QString NewNightCard::takeoverNote() const
{
    return m_note ? m_note->text() : QString();
}

bool NewNightCard::isCreating() const
{
    return m_creating->isUp();
}

// Asks for the focus at the first showing only, so that hiding and showing the form again does not
// pull the cursor out of another field. A title taken over from the last loto leaves the focus
// where it is.
void NewNightCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_focusAsked) {
        m_focusAsked = true;
        if (m_title->text().isEmpty()) {
            m_title->setFocus(Qt::OtherFocusReason);
        }
    }
}

// Runs after each change of a value. The refusal concerned the former values, so it goes before
// the new ones are published.
void NewNightCard::publishDraft()
{
    m_refusal->hide();
    m_services.interface.setNightDraft(NightDraft{m_title->text(), m_venue->text(), m_date});
}

// The checks go from cheap to intrusive: completeness and the busy flag, then the folder, and only
// then a question to the organiser. An incomplete form or a second Return during a creation is
// ignored without a message.
void NewNightCard::submit()
{
    if (!NightDraft::isComplete(m_title->text(), m_venue->text()) || m_creating->isUp()) {
        return;
    }
    // Refused before the question about the open loto: the organiser changes a value and tries again.
    try {
        // The title is checked without its surrounding spaces and tabs, so a stray blank at its
        // end does not make it pass for a different one. A refusal arrives as a LotoError, whose
        // message is shown under the fields.
        m_services.ctl.requireOwnDocumentsFolder(trimSpacesAndTabs(m_title->text()), m_date, nullptr);
    } catch (const LotoError& refusal) {
        m_refusal->setText(refusal.message());
        m_refusal->show();
        return;
    }
    GameNight* current = m_services.ctl.night();
    // No question is needed when there is no current loto, or when it is imported or already
    // closed: none of these is an open loto that the new one would end.
    if (!current || current->imported() || current->status() == GameNightStatus::closed) {
        createLoto();
        return;
    }
    const QString title = current->title();
    ConfirmationRequest request;
    request.title = QStringLiteral("Le loto %1 est encore ouvert").arg(quoted(title));
    request.message = QStringLiteral("Une fois le nouveau loto créé, %1 ne pourra plus être repris : il restera "
                                     "seulement consultable dans les lotos archivés. Créer le nouveau loto ?")
                          .arg(quoted(title));
    request.button = QStringLiteral("Créer le loto");
    // The answer may come after the form has been cancelled and deleted. The guarded pointer is
    // then null and a late confirmation creates nothing.
    request.action = [card = QPointer<NewNightCard>(this)] {
        if (card) {
            card->createLoto();
        }
    };
    m_services.interface.setConfirmation(request);
}

void NewNightCard::createLoto()
{
    busyAction(*m_creating, [card = QPointer<NewNightCard>(this)] {
        // Cancelled meanwhile: the values went with the form.
        if (!card) {
            return;
        }
        GameNightController& ctl = card->m_services.ctl;
        Interface& ui = card->m_services.interface;
        // The loto replaced keeps its end documents; when they cannot be written nothing is created.
        if (GameNight* current = ctl.night(); current && !ui.saveEndDocuments(*current)) {
            return;
        }
        // The values are copied out of the card before the creation, which changes the current
        // loto and may make the step view close this form.
        const QString title = card->m_title->text();
        const QString venue = card->m_venue->text();
        const QDateTime date = card->m_date;
        // The lambda borrows the local values by reference, so it must have run by the time
        // perform returns.
        ui.perform([&] { ctl.createNight(title, venue, date, false); });
    });
}
