/*
 * One sheet serves four password tasks: creating it, changing it, leaving presenter mode, and
 * going on to the lighter-program sheet. The purpose given at construction picks the texts, the
 * fields, the height and the branch that submit() takes. Each edit of a field runs refresh(),
 * which decides whether the main button is enabled, which messages show and how tall the sheet is.
 * submit() leaves setting or verifying the password to the coordinator; when a password is found
 * wrong, refuse() shows why, empties the field at fault and keeps the sheet open.
 */
#include "views/sheets/AdminPasswordSheet.h"

#include "app/Interface.h"
#include "hall/Symbols.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminFormField.h"
#include "views/look/AdminThemed.h"
#include "views/sheets/SheetParts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
constexpr int sheetWidth = 520;
constexpr int fieldHeight = 44;
constexpr int fieldFontSize = 16;
constexpr int eyeSize = 30;

// A name without a glyph gives an empty text, so the label or button stays blank instead of
// failing.
QString glyph(const char* symbolName)
{
    return symbolGlyph(QString::fromLatin1(symbolName)).value_or(QString());
}

// Decides everything that goes with choosing a password: the warning, the confirmation field, the
// eye buttons and the key in place of the lock.
bool asksNewPassword(AdminPasswordSheet::Purpose purpose)
{
    return purpose == AdminPasswordSheet::Purpose::create || purpose == AdminPasswordSheet::Purpose::change;
}

// The least height for each purpose, not the final one: refresh() takes the larger of this and
// what the texts need. Changing gets 60 more than creating, as it has one more field.
int sheetHeight(AdminPasswordSheet::Purpose purpose)
{
    switch (purpose) {
    case AdminPasswordSheet::Purpose::create:
        return 500;
    case AdminPasswordSheet::Purpose::change:
        return 560;
    case AdminPasswordSheet::Purpose::unlock:
    case AdminPasswordSheet::Purpose::lighterProgram:
        return 340;
    }
    // The switch has no default, so a compiler that warns about unhandled enumerators points out a
    // new purpose without a height. This line only serves a value outside the enumeration.
    return 340;
}

QString title(AdminPasswordSheet::Purpose purpose)
{
    switch (purpose) {
    case AdminPasswordSheet::Purpose::create:
        return QStringLiteral("Créer le mot de passe administrateur");
    case AdminPasswordSheet::Purpose::change:
        return QStringLiteral("Modifier le mot de passe administrateur");
    case AdminPasswordSheet::Purpose::unlock:
        return QStringLiteral("Revenir en mode admin");
    case AdminPasswordSheet::Purpose::lighterProgram:
        return QStringLiteral("Alléger le programme");
    }
    return {};
}

QString explanation(AdminPasswordSheet::Purpose purpose)
{
    switch (purpose) {
    // Creating and changing share this text, since both end with a new password chosen under the
    // same terms.
    case AdminPasswordSheet::Purpose::create:
    case AdminPasswordSheet::Purpose::change:
        return QStringLiteral("Le mode admin permet de créer le loto, de gérer les produits, les partenaires, les lots "
                              "et certains réglages. En mode présentateur, ce mot de passe est demandé pour revenir en "
                              "mode admin. Aucune contrainte de longueur ni de caractères.");
    case AdminPasswordSheet::Purpose::unlock:
        return QStringLiteral("Le loto est en mode présentateur. Saisissez le mot de passe administrateur pour créer "
                              "un loto, modifier les produits, les partenaires, les lots et certains réglages.");
    case AdminPasswordSheet::Purpose::lighterProgram:
        return QStringLiteral("Le loto est en mode présentateur. Saisissez le mot de passe administrateur pour retirer "
                              "des parties ou des jeux du programme.");
    }
    return {};
}

QString mainButtonTitle(AdminPasswordSheet::Purpose purpose)
{
    switch (purpose) {
    case AdminPasswordSheet::Purpose::create:
    case AdminPasswordSheet::Purpose::change:
        return QStringLiteral("Enregistrer");
    case AdminPasswordSheet::Purpose::unlock:
        return QStringLiteral("Passer en mode admin");
    case AdminPasswordSheet::Purpose::lighterProgram:
        return QStringLiteral("Continuer");
    }
    return {};
}

// Wrapped text makes the label's height depend on its width, which is why refresh() asks the
// layout for its height at sheetWidth. The label has no parent until a layout takes it.
QLabel* plainLabel(const QString& text, const QFont& font)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    return label;
}

QLabel* symbolLabel(const char* name, double pixelSize)
{
    QLabel* label = plainLabel(glyph(name), symbolFont(pixelSize));
    label->setWordWrap(false);
    // Keeps the symbol level with the first line when the text beside it wraps; the header centres
    // its own instead.
    label->setAlignment(Qt::AlignTop);
    return label;
}

} // namespace

// The reverse of sheetFor() for the four password sheets; any other sheet gives nullopt, so a
// caller can tell that it isn't handled here. A new purpose needs a case in both.
std::optional<AdminPasswordSheet::Purpose> AdminPasswordSheet::purposeFor(AdminSheet sheet)
{
    switch (sheet) {
    case AdminSheet::createPassword:
        return Purpose::create;
    case AdminSheet::changePassword:
        return Purpose::change;
    case AdminSheet::adminUnlock:
        return Purpose::unlock;
    case AdminSheet::lighterProgramUnlock:
        return Purpose::lighterProgram;
    default:
        return std::nullopt;
    }
}

AdminSheet AdminPasswordSheet::sheetFor(Purpose purpose)
{
    switch (purpose) {
    case Purpose::create:
        return AdminSheet::createPassword;
    case Purpose::change:
        return AdminSheet::changePassword;
    case Purpose::unlock:
        return AdminSheet::adminUnlock;
    case Purpose::lighterProgram:
        return AdminSheet::lighterProgramUnlock;
    }
    return AdminSheet::adminUnlock;
}

AdminPasswordSheet::AdminPasswordSheet(AdminThemed& look, Interface& coordinator, Purpose purpose, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_coordinator(coordinator)
    , m_purpose(purpose)
{
    // Needed for the Window colour that restyle() puts in the palette to be painted behind the
    // content.
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 30, 28, 30);
    column->setSpacing(18);
    column->addWidget(makeHeader());
    column->addWidget(makeExplanation());
    if (asksNewPassword(purpose)) {
        column->addWidget(makeWarning());
    }

    auto* fields = new QWidget(this);
    // The layout has to be in place before the first addField(), which adds its row through
    // column.layout().
    auto* fieldColumn = new QVBoxLayout(fields);
    fieldColumn->setContentsMargins(0, 0, 0, 0);
    fieldColumn->setSpacing(12);
    // m_current stays null for the three other purposes, and the code that uses it depends on
    // that: currentText() gives an empty text, and the focus goes to m_password.
    if (purpose == Purpose::change) {
        m_current = addField(*fields, QStringLiteral("Mot de passe actuel"), QStringLiteral("currentPasswordEdit"));
    }
    // From here on an edit of a field calls refresh(), which uses m_failure, m_failureRow and
    // m_submit, all created further down. Don't put text into a field before the constructor has
    // made them.
    m_password =
        addField(*fields,
                 purpose == Purpose::change ? QStringLiteral("Nouveau mot de passe") : QStringLiteral("Mot de passe"),
                 QStringLiteral("passwordEdit"));
    if (asksNewPassword(purpose)) {
        m_confirmation =
            addField(*fields, QStringLiteral("Confirmer le mot de passe"), QStringLiteral("confirmationEdit"));
        m_mismatch = plainLabel(QStringLiteral("Les deux mots de passe sont différents."), adminFont(12));
        m_mismatch->setObjectName(QStringLiteral("mismatchLabel"));
        // Labels are coloured through these lists and not one by one: one left out of them would
        // keep the default colour.
        m_alertLabels.push_back(m_mismatch);
        fieldColumn->addWidget(m_mismatch);
    }
    column->addWidget(fields);

    m_failureRow = new QWidget(this);
    auto* failureLayout = new QHBoxLayout(m_failureRow);
    failureLayout->setContentsMargins(0, 0, 0, 0);
    failureLayout->setSpacing(6);
    QLabel* failureSymbol = symbolLabel("xmark.octagon.fill", 15);
    m_failure = plainLabel(QString(), adminFont(13, AdminWeight::semibold));
    m_failure->setObjectName(QStringLiteral("failureLabel"));
    m_failure->setMinimumHeight(m_failure->fontMetrics().height());
    m_alertLabels.insert(m_alertLabels.end(), {failureSymbol, m_failure});
    failureLayout->addWidget(failureSymbol);
    failureLayout->addWidget(m_failure, 1);
    column->addWidget(m_failureRow);
    column->addStretch();
    column->addWidget(makeButtons());

    // Comes after all the parts are built, because it colours what the lists and m_eyes hold by
    // then.
    restyle();
    connect(&m_look, &AdminThemed::themeChanged, this, &AdminPasswordSheet::restyle);
    // Gives the first state: main button disabled, both messages hidden, eyes with their glyph,
    // and the size of the sheet.
    refresh();
}

QWidget* AdminPasswordSheet::makeHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // The key stands for a password being chosen, the lock for one being asked.
    QLabel* symbol = symbolLabel(asksNewPassword(m_purpose) ? "key.fill" : "lock.fill", 20);
    symbol->setAlignment(Qt::AlignVCenter);
    QLabel* heading = plainLabel(title(m_purpose), adminFont(22, AdminWeight::heavy));
    heading->setObjectName(QStringLiteral("titleLabel"));
    heading->setAccessibleName(heading->text());
    heading->setAccessibleDescription(QStringLiteral("heading"));
    m_inkLabels.insert(m_inkLabels.end(), {symbol, heading});
    row->addStretch();
    row->addWidget(symbol);
    row->addWidget(heading, 1);
    row->addStretch();
    return header;
}

QLabel* AdminPasswordSheet::makeExplanation()
{
    QLabel* label = plainLabel(explanation(m_purpose), adminFont(14));
    label->setObjectName(QStringLiteral("explanationLabel"));
    m_secondaryLabels.push_back(label);
    return label;
}

QWidget* AdminPasswordSheet::makeWarning()
{
    m_warningBox = new QWidget(this);
    // The style sheet in restyle() selects the box by this name, which keeps the tint off the
    // labels inside. Rename both together.
    m_warningBox->setObjectName(QStringLiteral("warningBox"));
    m_warningBox->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(m_warningBox);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);
    QLabel* symbol = symbolLabel("exclamationmark.triangle.fill", 15);
    QLabel* warning =
        plainLabel(QStringLiteral("Notez-le bien : s’il est perdu, il faudra désinstaller puis réinstaller l’app, et "
                                  "toutes les données (lotos, produits, partenaires, réglages) seront perdues."),
                   adminFont(13, AdminWeight::semibold));
    warning->setObjectName(QStringLiteral("warningLabel"));
    m_alertLabels.insert(m_alertLabels.end(), {symbol, warning});
    row->addWidget(symbol);
    row->addWidget(warning, 1);
    return m_warningBox;
}

// Adds a password field as a row at the end of the column and returns its edit. The label serves
// three times: as the placeholder, as the accessible name and as the text given to the form field.
QLineEdit* AdminPasswordSheet::addField(QWidget& column, const QString& label, const QString& objectName)
{
    auto* row = new QWidget(&column);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* edit = new QLineEdit;
    edit->setObjectName(objectName);
    edit->setPlaceholderText(label);
    edit->setAccessibleName(label);
    // Starts masked; only toggleRevealed() changes this, for all the fields together.
    edit->setEchoMode(QLineEdit::Password);
    // Shown in clear too, a password gets no correction, no prediction and no capital it was not typed with.
    edit->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    connect(edit, &QLineEdit::textChanged, this, &AdminPasswordSheet::refresh);
    layout->addWidget(new AdminFormField(m_look, label, fieldHeight, fieldFontSize, edit, row), 1);
    // When a password is only asked for, there is no eye, so the field stays masked.
    if (asksNewPassword(m_purpose)) {
        // Every row has its eye, and each shows or hides all the fields at once.
        auto* eye = new QToolButton;
        eye->setObjectName(QStringLiteral("revealButton"));
        eye->setFixedSize(eyeSize, eyeSize);
        eye->setAutoRaise(true);
        eye->setFont(symbolFont(15));
        // Reached with Tab but not focused by a click, so showing the password with the mouse
        // leaves the cursor in the field being typed.
        eye->setFocusPolicy(Qt::TabFocus);
        connect(eye, &QToolButton::clicked, this, &AdminPasswordSheet::toggleRevealed);
        // Level with the middle of the field's box, which sits under its caption and above its focus halo.
        auto* slot = new QWidget(row);
        auto* slotLayout = new QVBoxLayout(slot);
        // Comes to 4 + (44 - 30) / 2 = 11 px below the eye: 7 centre its 30 in the field's 44, and
        // 4 make up for the room under the box.
        slotLayout->setContentsMargins(0, 0, 0, 4 + (fieldHeight - eyeSize) / 2);
        slotLayout->addStretch();
        slotLayout->addWidget(eye);
        layout->addWidget(slot);
        m_eyes.push_back(eye);
    }
    column.layout()->addWidget(row);
    return edit;
}

QWidget* AdminPasswordSheet::makeButtons()
{
    auto* buttons = new QWidget(this);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* cancelButton = new AdminButton(m_look, AdminButtonKind::secondary, QStringLiteral("Annuler"), buttons);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    // refresh() sets its enabled state from here on, so the constructor has to build the buttons
    // before its first refresh().
    m_submit = new AdminButton(m_look, AdminButtonKind::primary, mainButtonTitle(m_purpose), buttons);
    m_submit->setObjectName(QStringLiteral("submitButton"));
    for (AdminButton* button : {cancelButton, m_submit}) {
        button->setFont(adminFont(15, AdminWeight::bold));
    }
    // Return and Escape are answered by the sheet itself, once, whatever has the focus.
    connect(cancelButton, &AdminButton::clicked, this, &AdminPasswordSheet::cancel);
    connect(m_submit, &AdminButton::clicked, this, &AdminPasswordSheet::submit);
    row->addStretch();
    row->addWidget(cancelButton);
    row->addWidget(m_submit);
    return buttons;
}

// Runs at the end of the constructor and at each change of theme. It changes colours only, so the
// entries, the messages and the size stay as they are.
void AdminPasswordSheet::restyle()
{
    const AdminTheme& theme = m_look.theme();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, theme.background);
    setPalette(palette);
    for (QLabel* label : m_inkLabels) {
        setForeground(*label, theme.ink);
    }
    for (QLabel* label : m_secondaryLabels) {
        setForeground(*label, theme.inkSecondary);
    }
    for (QLabel* label : m_alertLabels) {
        setForeground(*label, theme.alert);
    }
    for (QToolButton* eye : m_eyes) {
        QPalette eyePalette = eye->palette();
        eyePalette.setColor(QPalette::ButtonText, theme.inkSecondary);
        eye->setPalette(eyePalette);
    }
    // The box exists only when a new password is asked for.
    if (m_warningBox) {
        QColor tint = theme.alert;
        tint.setAlphaF(0.1F);
        // HexArgb keeps the alpha in the colour's text; in the plain form the tint would come out
        // opaque.
        m_warningBox->setStyleSheet(
            QStringLiteral("#warningBox { background: %1; border-radius: 10px; }").arg(tint.name(QColor::HexArgb)));
    }
}

// An empty text when the purpose has no such field, so the callers need no null check of their
// own. confirmationText() does the same.
QString AdminPasswordSheet::currentText() const
{
    return m_current ? m_current->text() : QString();
}

QString AdminPasswordSheet::confirmationText() const
{
    return m_confirmation ? m_confirmation->text() : QString();
}

bool AdminPasswordSheet::entriesComplete() const
{
    const QString password = m_password->text();
    switch (m_purpose) {
    case Purpose::create:
        // "abc" typed twice passes and "abc" with "ab" doesn't. Two empty fields are equal too,
        // hence the separate test for an empty password. There is no rule on length: a single
        // character is enough.
        return !password.isEmpty() && confirmationText() == password;
    case Purpose::change:
        // Only checks that something was typed as the current password; whether it is right is
        // known when the coordinator answers in submit().
        return !currentText().isEmpty() && !password.isEmpty() && confirmationText() == password;
    case Purpose::unlock:
    case Purpose::lighterProgram:
        return !password.isEmpty();
    }
    return false;
}

// Brings the sheet in line with its fields, the failure text and m_revealed. It reads that state
// without changing it, so it can be called at any time once the constructor has built everything.
void AdminPasswordSheet::refresh()
{
    m_submit->setEnabled(entriesComplete());
    if (m_mismatch) {
        // No message while the confirmation is still empty, though the button is disabled then.
        // With "abc" above, it appears at the first "a" of the confirmation and goes once "abc" is
        // complete.
        m_mismatch->setVisible(!confirmationText().isEmpty() && confirmationText() != m_password->text());
    }
    // Both messages are shown or hidden before the height is worked out below, since the layout
    // leaves hidden widgets out of its sum.
    m_failureRow->setVisible(!m_failure->text().isEmpty());
    // The frame of its purpose; a refusal or a mismatch takes the room left at the bottom, and the sheet grows
    // only when the texts need more than the frame.
    setFixedSize(sheetWidth, std::max(sheetHeight(m_purpose), layout()->totalHeightForWidth(sheetWidth)));
    // Names what the next click does, not the present state.
    const QString help =
        m_revealed ? QStringLiteral("Masquer les mots de passe") : QStringLiteral("Afficher les mots de passe");
    for (QToolButton* eye : m_eyes) {
        eye->setToolTip(help);
        eye->setAccessibleName(help);
        eye->setText(glyph(m_revealed ? "eye.slash" : "eye"));
    }
}

// One flag for all the fields, so a password and its confirmation are always both readable or both
// masked.
void AdminPasswordSheet::toggleRevealed()
{
    m_revealed = !m_revealed;
    for (QLineEdit* edit : {m_current, m_password, m_confirmation}) {
        // The current password and the confirmation are null for the purposes that don't ask for
        // them.
        if (edit) {
            edit->setEchoMode(m_revealed ? QLineEdit::Normal : QLineEdit::Password);
        }
    }
    // Renews the glyph, tooltip and accessible name on every eye, not just on the one clicked.
    refresh();
}

void AdminPasswordSheet::submit()
{
    // The Return key comes here directly, without passing through the button, so a disabled button
    // alone wouldn't stop an incomplete entry.
    if (!entriesComplete()) {
        return;
    }
    const QString password = m_password->text();
    switch (m_purpose) {
    case Purpose::create:
        // nullopt stands for the current password, which this purpose has no field for.
        if (m_coordinator.setAdminPassword(password, std::nullopt)) {
            m_coordinator.notify(QStringLiteral("Mot de passe administrateur créé."));
            close();
        }
        return;
    case Purpose::change:
        // The coordinator gets the new password first and the current one second; a false answer
        // is shown as a wrong current password.
        if (m_coordinator.setAdminPassword(password, currentText())) {
            m_coordinator.notify(QStringLiteral("Mot de passe administrateur modifié."));
            close();
        } else {
            // Only the current password is emptied. The new one and its confirmation stay, so just
            // one field has to be typed again.
            refuse(QStringLiteral("Le mot de passe actuel est incorrect."), *m_current);
        }
        return;
    case Purpose::unlock:
        // Checked before anything changes: a wrong password leaves presenter mode on and the sheet
        // open.
        if (!m_coordinator.verifyAdminPassword(password)) {
            refuse(QStringLiteral("Mot de passe incorrect."), *m_password);
            return;
        }
        // Admin mode is back before continueAfterUnlock() runs, so whatever that call goes on with
        // finds presenter mode already off. The sheet closes last.
        m_coordinator.setPresenterMode(false);
        m_coordinator.continueAfterUnlock();
        close();
        return;
    case Purpose::lighterProgram:
        // Only verifies: unlike the unlock above, it leaves presenter mode as it is and goes on to
        // the next sheet.
        if (!m_coordinator.verifyAdminPassword(password)) {
            refuse(QStringLiteral("Mot de passe incorrect."), *m_password);
            return;
        }
        // The lighter-program sheet takes this one's place.
        m_coordinator.setActiveSheet(AdminSheet::lighterProgram);
        return;
    }
}

void AdminPasswordSheet::refuse(const QString& text, QLineEdit& emptied)
{
    // Set before the field is cleared, because clear() triggers refresh() through textChanged, and
    // that call should already find the message.
    m_failure->setText(text);
    emptied.clear();
    emptied.setFocus();
    // The emptied field makes the entry incomplete, so the main button is disabled until something
    // is typed again.
    refresh();
}

void AdminPasswordSheet::cancel()
{
    close();
}

// Hides QWidget::close() within this class: the calls above go through the coordinator, naming the
// sheet that belongs to the purpose, and don't close the widget directly.
void AdminPasswordSheet::close()
{
    closeSheet(m_coordinator, sheetFor(m_purpose));
}

// Puts the cursor in the first field at each showing: the current password when changing, the
// password otherwise.
void AdminPasswordSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    (m_current ? m_current : m_password)->setFocus();
}

// A QLineEdit passes Return and Escape on to its parent, so they arrive here while a field has the
// focus. Accepting them keeps them from going further up, where a dialog would answer them a
// second time.
void AdminPasswordSheet::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        submit();
        event->accept();
        return;
    case Qt::Key_Escape:
        cancel();
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
