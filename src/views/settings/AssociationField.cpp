/*
 * Ties one text input to one key of the user defaults, in both directions. A keystroke goes
 * through edited(), which stores the text, replaces it with its capitalised form where the setup
 * asks for that, and refreshes the mark. A change reported by the store goes through showStored(),
 * provided the field shows something else. The mark is worked out from the stored value, so
 * storing has to come before refreshMark(). The input itself is transparent: paintEvent() draws
 * the box behind it.
 */
#include "views/settings/AssociationField.h"

#include "model/UserDefaults.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/night/TextCapitalisation.h"
#include "views/settings/ThemedLabel.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

namespace
{
constexpr int fieldWidth = 260;
constexpr int minimumFieldHeight = 32;
constexpr int horizontalPadding = 10;
constexpr int verticalPadding = 7;

// Base and Window are transparent so that the box painted by AssociationField::paintEvent() shows
// through the input.
void setInk(QWidget& input, const AdminTheme& theme)
{
    QPalette colours = input.palette();
    colours.setColor(QPalette::Text, theme.ink);
    colours.setColor(QPalette::Base, Qt::transparent);
    colours.setColor(QPalette::Window, Qt::transparent);
    QColor prompt = theme.inkMuted;
    colours.setColor(QPalette::PlaceholderText, prompt);
    input.setPalette(colours);
}
} // namespace

AssociationField::AssociationField(AdminThemed& look, UserDefaults& defaults, Setup setup, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_defaults(defaults)
    , m_setup(std::move(setup))
{
    // The parameter has been moved from by now, so everything below reads m_setup.
    setObjectName(m_setup.key + QStringLiteral("Field"));
    m_box = new QWidget;
    m_box->setFixedWidth(fieldWidth);
    auto* boxLayout = new QHBoxLayout(m_box);
    boxLayout->setContentsMargins(horizontalPadding, verticalPadding, horizontalPadding, verticalPadding);
    QWidget* input = nullptr;
    if (m_setup.lines == Lines::one) {
        m_line = new QLineEdit;
        m_line->setFrame(false);
        m_line->setPlaceholderText(m_setup.prompt);
        // textEdited reports the user's edits and not setText(), so neither showStored() nor the
        // correction in edited() comes back in here.
        connect(m_line, &QLineEdit::textEdited, this, &AssociationField::edited);
        input = m_line;
        m_box->setMinimumHeight(minimumFieldHeight);
    } else {
        m_address = new QPlainTextEdit;
        m_address->setFrameShape(QFrame::NoFrame);
        m_address->setPlaceholderText(m_setup.prompt);
        m_address->setTabChangesFocus(true);
        m_address->document()->setDocumentMargin(0);
        m_address->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // textChanged fires for changes made by code as well, so the text is compared with the
        // stored one and written just when they differ. The height is fitted either way.
        connect(m_address, &QPlainTextEdit::textChanged, this, [this] {
            fitAddressHeight();
            if (m_address->toPlainText() != m_defaults.textValue(m_setup.key)) {
                edited(m_address->toPlainText());
            }
        });
        input = m_address;
    }
    input->setObjectName(m_setup.key + QStringLiteral("Input"));
    input->setAccessibleName(m_setup.label);
    input->setFont(adminFont(14));
    input->setAttribute(Qt::WA_MacShowFocusRect, false);
    input->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    boxLayout->addWidget(input);
    setInk(*input, m_look.theme());

    m_markLabel = new ThemedLabel(look, {}, adminFont(12, AdminWeight::semibold), &AdminTheme::alert);
    m_markLabel->setObjectName(QStringLiteral("markLabel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(m_box);
    column->addWidget(m_markLabel);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    // Needs the input and m_markLabel in place, because showStored() ends in refreshMark().
    showStored();
    connect(&m_defaults, &UserDefaults::changed, this, [this](const QString& key) {
        // The echo of a keystroke finds equal texts and leaves the input alone; setting the text
        // again would move the cursor.
        if (key == m_setup.key && text() != m_defaults.textValue(key)) {
            showStored();
        }
        refreshMark();
    });
    connect(&m_look, &AdminThemed::themeChanged, this, [this, input] {
        setInk(*input, m_look.theme());
        update();
    });
}

QWidget* AssociationField::input() const
{
    // The constructor creates exactly one of the two inputs, so a null m_line means the address.
    // The casts give both branches a common type.
    return m_line ? static_cast<QWidget*>(m_line) : static_cast<QWidget*>(m_address);
}

QString AssociationField::text() const
{
    return m_line ? m_line->text() : m_address->toPlainText();
}

std::optional<QString> AssociationField::mark() const
{
    // Judges the stored value, not the text on screen; a setup without a rule gives no mark.
    return m_setup.mark ? m_setup.mark(m_defaults.textValue(m_setup.key)) : std::nullopt;
}

// Stores the raw text first, then the corrected one if there is a correction. A setup with
// capitalised set must use Lines::one, since the correction works on m_line.
void AssociationField::edited(const QString& typed)
{
    m_defaults.setValue(m_setup.key, typed);
    if (m_setup.capitalised) {
        if (const std::optional<QString> corrected = firstLetterCapitalised(typed)) {
            // The field shows the correction before it is stored, so the store's echo finds nothing to
            // redraw and the cursor stays where the organiser types ("ß" → "SS" moves it by one).
            const int cursor = m_line->cursorPosition() + static_cast<int>(corrected->size() - m_line->text().size());
            m_line->setText(*corrected);
            // setText() leaves the cursor at the end, so the position worked out beforehand is put
            // back. With "ß" typed at the start the text grows from 1 to 2 characters and the
            // cursor goes from 1 to 2.
            m_line->setCursorPosition(cursor);
            m_defaults.setValue(m_setup.key, *corrected);
        }
    }
    refreshMark();
}

void AssociationField::showStored()
{
    const QString stored = m_defaults.textValue(m_setup.key);
    if (m_line) {
        m_line->setText(stored);
    } else {
        // With its signals blocked the editor does not run the textChanged handler, hence the
        // explicit fitAddressHeight() below.
        const QSignalBlocker quiet(m_address);
        m_address->setPlainText(stored);
        fitAddressHeight();
    }
    refreshMark();
}

void AssociationField::refreshMark()
{
    const std::optional<QString> shown = mark();
    m_markLabel->setText(shown.value_or(QString()));
    m_markLabel->setVisible(shown.has_value());
    setAccessibleDescription(shown.value_or(QString()));
    // The border's colour and width depend on the mark too, so the box is repainted with it.
    update();
}

// Counts lines as wrapped on screen, at least one for each paragraph even before it has been laid
// out. An empty address counts 1 and shows 3; 7 lines show 5 and bring the scroll bar.
void AssociationField::fitAddressHeight()
{
    const QFontMetrics metrics(m_address->font());
    int lines = 0;
    for (QTextBlock block = m_address->document()->begin(); block.isValid(); block = block.next()) {
        lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    }
    const int shown = std::clamp(lines, 3, 5);
    m_address->setFixedHeight(shown * metrics.lineSpacing() + 4);
    m_address->setVerticalScrollBarPolicy(lines > 5 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

QRectF AssociationField::boxRect() const
{
    return QRectF(m_box->geometry());
}

void AssociationField::paintEvent(QPaintEvent*)
{
    const AdminTheme& theme = m_look.theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool marked = mark().has_value();
    const double pen = marked ? 1.5 : 1.0;
    painter.setPen(QPen(marked ? theme.alert : theme.borderStrong, pen));
    painter.setBrush(theme.field);
    // The outline is drawn centred on its path, so the rectangle shrinks by half the pen, 0.75 for
    // a 1.5 pen, to keep the whole stroke inside the box.
    painter.drawRoundedRect(boxRect().adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2), 8, 8);
}
