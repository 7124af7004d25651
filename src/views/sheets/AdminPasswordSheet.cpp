#include "views/sheets/AdminPasswordSheet.h"

#include "app/Interface.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
constexpr int sheetWidth = 520;
constexpr int fieldHeight = 44;
constexpr int fieldFontSize = 16;
constexpr int eyeSize = 30;

const QString alertColour = QStringLiteral("#b3261e");

// Glyphs of the Material Icons font: a key, a padlock, a warning triangle, a failure mark, an open and a
// crossed-out eye.
const QString keyGlyph = QString(QChar(0xe73c));
const QString lockGlyph = QString(QChar(0xe897));
const QString warningGlyph = QString(QChar(0xe002));
const QString failureGlyph = QString(QChar(0xe160));
const QString shownGlyph = QString(QChar(0xe8f4));
const QString hiddenGlyph = QString(QChar(0xe8f5));

QFont symbolFont(int pixelSize)
{
    QFont font(QStringLiteral("Material Icons"));
    font.setPixelSize(pixelSize);
    return font;
}
const QString secondaryInk = QStringLiteral("#5f6368");

bool asksNewPassword(AdminPasswordSheet::Purpose purpose)
{
    return purpose == AdminPasswordSheet::Purpose::create || purpose == AdminPasswordSheet::Purpose::change;
}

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

QFont pixelFont(int size, QFont::Weight weight = QFont::Normal)
{
    QFont font;
    font.setPixelSize(size);
    font.setWeight(weight);
    return font;
}

QLabel* plainLabel(const QString& text, const QFont& font, const QString& colour)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    return label;
}
} // namespace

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

AdminPasswordSheet::AdminPasswordSheet(Interface& coordinator, Purpose purpose, QWidget* parent)
    : QWidget(parent)
    , m_coordinator(coordinator)
    , m_purpose(purpose)
{
    setFixedSize(sheetWidth, sheetHeight(purpose));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 30, 28, 30);
    column->setSpacing(18);
    column->addWidget(makeHeader());
    column->addWidget(makeExplanation());
    if (asksNewPassword(purpose)) {
        column->addWidget(makeWarning());
    }

    auto* fields = new QWidget(this);
    auto* fieldColumn = new QVBoxLayout(fields);
    fieldColumn->setContentsMargins(0, 0, 0, 0);
    fieldColumn->setSpacing(12);
    if (purpose == Purpose::change) {
        m_current = addField(*fields, QStringLiteral("Mot de passe actuel"), QStringLiteral("currentPasswordEdit"));
    }
    m_password =
        addField(*fields,
                 purpose == Purpose::change ? QStringLiteral("Nouveau mot de passe") : QStringLiteral("Mot de passe"),
                 QStringLiteral("passwordEdit"));
    if (asksNewPassword(purpose)) {
        m_confirmation =
            addField(*fields, QStringLiteral("Confirmer le mot de passe"), QStringLiteral("confirmationEdit"));
        m_mismatch = plainLabel(QStringLiteral("Les deux mots de passe sont différents."), pixelFont(12), alertColour);
        m_mismatch->setObjectName(QStringLiteral("mismatchLabel"));
        fieldColumn->addWidget(m_mismatch);
    }
    column->addWidget(fields);

    m_failureRow = new QWidget(this);
    auto* failureLayout = new QHBoxLayout(m_failureRow);
    failureLayout->setContentsMargins(0, 0, 0, 0);
    failureLayout->setSpacing(6);
    QLabel* failureSymbol = plainLabel(failureGlyph, symbolFont(15), alertColour);
    failureSymbol->setWordWrap(false);
    m_failure = plainLabel(QString(), pixelFont(13, QFont::DemiBold), alertColour);
    m_failure->setObjectName(QStringLiteral("failureLabel"));
    failureLayout->addWidget(failureSymbol);
    failureLayout->addWidget(m_failure, 1);
    column->addWidget(m_failureRow);
    column->addStretch();
    column->addWidget(makeButtons());
    refresh();
}

QWidget* AdminPasswordSheet::makeHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    const QString ink = palette().windowText().color().name();
    QLabel* symbol = plainLabel(asksNewPassword(m_purpose) ? keyGlyph : lockGlyph, symbolFont(20), ink);
    symbol->setWordWrap(false);
    QLabel* heading = plainLabel(title(m_purpose), pixelFont(22, QFont::Black), ink);
    heading->setObjectName(QStringLiteral("titleLabel"));
    heading->setAccessibleName(heading->text());
    heading->setAccessibleDescription(QStringLiteral("heading"));
    row->addStretch();
    row->addWidget(symbol);
    row->addWidget(heading, 1);
    row->addStretch();
    return header;
}

QLabel* AdminPasswordSheet::makeExplanation()
{
    QLabel* label = plainLabel(explanation(m_purpose), pixelFont(14), secondaryInk);
    label->setObjectName(QStringLiteral("explanationLabel"));
    return label;
}

QWidget* AdminPasswordSheet::makeWarning()
{
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("warningBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#warningBox { background: rgba(179, 38, 30, 26); border-radius: 10px; }"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);
    QLabel* symbol = plainLabel(warningGlyph, symbolFont(15), alertColour);
    symbol->setWordWrap(false);
    symbol->setAlignment(Qt::AlignTop);
    QLabel* warning =
        plainLabel(QStringLiteral("Notez-le bien : s’il est perdu, il faudra désinstaller puis réinstaller l’app, et "
                                  "toutes les données (lotos, produits, partenaires, réglages) seront perdues."),
                   pixelFont(13, QFont::DemiBold),
                   alertColour);
    warning->setObjectName(QStringLiteral("warningLabel"));
    row->addWidget(symbol);
    row->addWidget(warning, 1);
    return box;
}

QLineEdit* AdminPasswordSheet::addField(QWidget& column, const QString& label, const QString& objectName)
{
    auto* row = new QWidget(&column);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* edit = new QLineEdit(row);
    edit->setObjectName(objectName);
    edit->setPlaceholderText(label);
    edit->setAccessibleName(label);
    edit->setEchoMode(QLineEdit::Password);
    // Shown in clear too, a password gets no correction, no prediction and no capital it was not typed with.
    edit->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    edit->setFixedHeight(fieldHeight);
    edit->setFont(pixelFont(fieldFontSize));
    connect(edit, &QLineEdit::textChanged, this, &AdminPasswordSheet::refresh);
    layout->addWidget(edit);
    if (asksNewPassword(m_purpose)) {
        // Every row has its eye, and each shows or hides all the fields at once.
        auto* eye = new QToolButton(row);
        eye->setObjectName(QStringLiteral("revealButton"));
        eye->setFixedSize(eyeSize, eyeSize);
        eye->setAutoRaise(true);
        eye->setFont(symbolFont(15));
        eye->setStyleSheet(QStringLiteral("color: %1;").arg(secondaryInk));
        eye->setFocusPolicy(Qt::TabFocus);
        connect(eye, &QToolButton::clicked, this, &AdminPasswordSheet::toggleRevealed);
        layout->addWidget(eye);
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
    auto* cancelButton = new QPushButton(QStringLiteral("Annuler"), buttons);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_submit = new QPushButton(mainButtonTitle(m_purpose), buttons);
    m_submit->setObjectName(QStringLiteral("submitButton"));
    for (QPushButton* button : {cancelButton, m_submit}) {
        button->setFont(pixelFont(15, QFont::Bold));
        // Return and Escape are answered by the sheet itself, once, whatever has the focus.
        button->setAutoDefault(false);
    }
    connect(cancelButton, &QPushButton::clicked, this, &AdminPasswordSheet::cancel);
    connect(m_submit, &QPushButton::clicked, this, &AdminPasswordSheet::submit);
    row->addStretch();
    row->addWidget(cancelButton);
    row->addWidget(m_submit);
    return buttons;
}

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
        return !password.isEmpty() && confirmationText() == password;
    case Purpose::change:
        return !currentText().isEmpty() && !password.isEmpty() && confirmationText() == password;
    case Purpose::unlock:
    case Purpose::lighterProgram:
        return !password.isEmpty();
    }
    return false;
}

void AdminPasswordSheet::refresh()
{
    m_submit->setEnabled(entriesComplete());
    if (m_mismatch) {
        m_mismatch->setVisible(!confirmationText().isEmpty() && confirmationText() != m_password->text());
    }
    m_failureRow->setVisible(!m_failure->text().isEmpty());
    const QString help =
        m_revealed ? QStringLiteral("Masquer les mots de passe") : QStringLiteral("Afficher les mots de passe");
    for (QToolButton* eye : m_eyes) {
        eye->setToolTip(help);
        eye->setAccessibleName(help);
        eye->setText(m_revealed ? hiddenGlyph : shownGlyph);
    }
}

void AdminPasswordSheet::toggleRevealed()
{
    m_revealed = !m_revealed;
    for (QLineEdit* edit : {m_current, m_password, m_confirmation}) {
        if (edit) {
            edit->setEchoMode(m_revealed ? QLineEdit::Normal : QLineEdit::Password);
        }
    }
    refresh();
}

void AdminPasswordSheet::submit()
{
    if (!entriesComplete()) {
        return;
    }
    const QString password = m_password->text();
    switch (m_purpose) {
    case Purpose::create:
        if (m_coordinator.setAdminPassword(password, std::nullopt)) {
            m_coordinator.notify(QStringLiteral("Mot de passe administrateur créé."));
            close();
        }
        return;
    case Purpose::change:
        if (m_coordinator.setAdminPassword(password, currentText())) {
            m_coordinator.notify(QStringLiteral("Mot de passe administrateur modifié."));
            close();
        } else {
            refuse(QStringLiteral("Le mot de passe actuel est incorrect."), *m_current);
        }
        return;
    case Purpose::unlock:
        if (!m_coordinator.verifyAdminPassword(password)) {
            refuse(QStringLiteral("Mot de passe incorrect."), *m_password);
            return;
        }
        m_coordinator.setPresenterMode(false);
        m_coordinator.continueAfterUnlock();
        close();
        return;
    case Purpose::lighterProgram:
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
    m_failure->setText(text);
    emptied.clear();
    emptied.setFocus();
    refresh();
}

void AdminPasswordSheet::cancel()
{
    close();
}

void AdminPasswordSheet::close()
{
    if (m_coordinator.activeSheet() == sheetFor(m_purpose)) {
        m_coordinator.setActiveSheet(std::nullopt);
    }
}

void AdminPasswordSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    (m_current ? m_current : m_password)->setFocus();
}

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
