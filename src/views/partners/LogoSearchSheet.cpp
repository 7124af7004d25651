/*
 * Searches for a partner's logo by name and town, shows what was found as tiles and stores the
 * chosen one. The flow is search(), the service's reply in searched(), showLogos() to rebuild the
 * tiles, choose() on a click, then useChosen(), which hands the image to the controller and closes
 * the dialog. The domain is the key that links a tile, the choice and the found logo. Three levels
 * of redrawing build on each other: showLogos() ends in showResults(), which sets the texts and
 * what is visible, and that ends in showState(), which sets the buttons and the tiles' outlines.
 */
#include "views/partners/LogoSearchSheet.h"

#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "hall/Symbols.h"
#include "model/GameNight.h"
#include "model/LogEntry.h"
#include "model/Quoted.h"
#include "model/Text.h"
#include "services/LogoSearchService.h"
#include "views/frame/CompactLabel.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminFormField.h"
#include "views/look/AdminThemed.h"
#include "views/look/BusyIcon.h"
#include "views/settings/ThemedLabel.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace
{
constexpr int tileWidth = 180;
constexpr int imageHeight = 120;
constexpr int tileGap = 8;
constexpr int tileSpacing = 16;
// Used both for the sheet's margins and for the number of tiles per row, which must agree.
constexpr int sheetInsetX = 28;
// As many lines of the comment as the sheet holds beside a whole row of tiles; the whole comment is in the
// tooltip.
constexpr int maxCommentLines = 2;
// The comment's first lines, ending with "…" when it has more.
QString shownComment(const QString& comment)
{
    // Counts line breaks, not wrapped lines: "a", "b" and "c" on three lines become "a" and "b…".
    // A long line that wraps is limited by the label's maximum height instead.
    QStringList lines = comment.split(u'\n');
    if (lines.size() <= maxCommentLines) {
        return comment;
    }
    lines.resize(maxCommentLines);
    return lines.join(u'\n') + QStringLiteral("…");
}

// Gives a null image both for text that is not strict Base64 and for bytes that Qt cannot read as
// an image.
QImage decodedImage(const FoundLogo& logo)
{
    const std::optional<QByteArray> bytes = decodeStrictBase64(logo.data);
    return bytes ? QImage::fromData(*bytes) : QImage();
}

// The colour comes as a pointer to a member of the theme, not as a value, so that the handler can
// read the same role again from the new theme. The line is the connection's context, so the
// connection ends with it.
CompactLabel* messageLine(AdminThemed& look, const char* symbol, int size, QColor AdminTheme::*ink, const char* name)
{
    auto* line = new CompactLabel(look, QString::fromLatin1(symbol), QString(), size, look.theme().*ink);
    line->setObjectName(QString::fromLatin1(name));
    line->setWrapping(true);
    QObject::connect(
        &look, &AdminThemed::themeChanged, line, [&look, line, ink] { line->setColour(look.theme().*ink); });
    return line;
}
} // namespace

// The image is decoded once, here, and not at each painting. The tile keeps the found logo too,
// whose domain showState() compares with the choice.
LogoTile::LogoTile(AdminThemed& look, const FoundLogo& logo, QWidget* parent)
    : QAbstractButton(parent)
    , m_look(look)
    , m_logo(logo)
    , m_image(decodedImage(logo))
{
    setObjectName(QStringLiteral("logoTile"));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Logo de ") + logo.domain);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
}

// A label that only repeats the domain is left out: "Example.com" beside "example.com" gives no
// second line. Only the label is put in lower case, so the comparison expects a domain already in
// lower case. The size and the painting both rely on this answer.
bool LogoTile::showsLabel() const
{
    return !m_logo.label.isEmpty() && m_logo.label.toLower() != m_logo.domain;
}

void LogoTile::setChosen(bool chosen)
{
    if (chosen != m_chosen) {
        m_chosen = chosen;
        update();
    }
}

// Must follow the same steps as paintEvent(), or text would be cut. With line heights of 16 and 15
// px, a tile takes 120 + 8 + 16 = 144 px, and 144 + 8 + 15 = 167 px with a label.
QSize LogoTile::sizeHint() const
{
    int height = imageHeight + tileGap + QFontMetrics(adminFont(13, AdminWeight::semibold)).height();
    if (showsLabel()) {
        height += tileGap + QFontMetrics(adminFont(12)).height();
    }
    return {tileWidth, height};
}

void LogoTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const AdminTheme& theme = m_look.theme();
    const QRectF area(0, 0, tileWidth, imageHeight);
    QPainterPath frame;
    frame.addRoundedRect(area, 10, 10);
    // White whatever the theme, so the transparent parts of a logo show white in a dark theme too.
    painter.fillPath(frame, Qt::white);
    const QRectF room = area.adjusted(10, 10, -10, -10);
    if (hasImage()) {
        // Scales up as well as down, keeping the proportions: the room is 160 by 100 px, so an
        // image of 300 by 100 is drawn about 160 by 53 and then centred.
        QRectF target(QPointF(), QSizeF(m_image.size()).scaled(room.size(), Qt::KeepAspectRatio));
        target.moveCenter(room.center());
        painter.drawImage(target, m_image);
    } else {
        drawSymbol(painter, QStringLiteral("photo"), room, 28, theme.inkMuted);
    }
    const qreal outline = m_chosen ? 3 : 1;
    // The path is moved in by half the pen's width, so the outer edge stays on the frame for both
    // widths; a 3 px outline is moved in by 1.5 px. Choosing a tile thus never changes its size.
    QPainterPath inner;
    inner.addRoundedRect(area.adjusted(outline / 2, outline / 2, -outline / 2, -outline / 2), 10, 10);
    painter.setPen(QPen(m_chosen ? theme.primary : theme.border, outline));
    painter.drawPath(inner);

    const QFont domainFont = adminFont(13, AdminWeight::semibold);
    const QFontMetrics domainMetrics(domainFont);
    QRectF line(0, imageHeight + tileGap, tileWidth, domainMetrics.height());
    painter.setFont(domainFont);
    painter.setPen(theme.ink);
    painter.drawText(
        line, Qt::AlignHCenter | Qt::AlignTop, domainMetrics.elidedText(m_logo.domain, Qt::ElideRight, tileWidth));
    if (showsLabel()) {
        const QFont labelFont = adminFont(12);
        const QFontMetrics labelMetrics(labelFont);
        line = QRectF(0, line.bottom() + tileGap, tileWidth, labelMetrics.height());
        painter.setFont(labelFont);
        painter.setPen(theme.inkMuted);
        painter.drawText(
            line, Qt::AlignHCenter | Qt::AlignTop, labelMetrics.elidedText(m_logo.label, Qt::ElideRight, tileWidth));
    }
}

// Builds the parts from top to bottom, then fills the fields and connects the signals. The dialog
// is kept by reference because the buttons close it, so it must outlive this widget.
LogoSearchSheet::LogoSearchSheet(AdminThemed& look,
                                 GameNightController& ctl,
                                 Interface& interface,
                                 QDialog& sheet,
                                 const QUuid& partner,
                                 QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_ctl(ctl)
    , m_interface(interface)
    , m_sheet(sheet)
    , m_partner(partner)
{
    setObjectName(QStringLiteral("logoSearchSheet"));
    setFixedSize(sheetSize);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(sheetInsetX, 32, sheetInsetX, 32);
    column->setSpacing(18);
    column->addWidget(makeHeading());
    column->addWidget(makeSearchRow());
    m_tilesArea = new QScrollArea(this);
    m_tilesArea->setObjectName(QStringLiteral("logoTilesArea"));
    m_tilesArea->setFrameShape(QFrame::NoFrame);
    // With no horizontal bar, a row too wide could not be reached; showLogos() therefore computes
    // how many whole tiles fit.
    m_tilesArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tilesArea->setWidgetResizable(true);
    // Created without a parent because setWidget() hands it to the scroll area, which then owns
    // it. The tiles are later created as its children.
    auto* grid = new QWidget;
    grid->setObjectName(QStringLiteral("logoTiles"));
    m_tilesLayout = new QGridLayout(grid);
    m_tilesLayout->setContentsMargins(0, 0, 0, 0);
    m_tilesLayout->setSpacing(tileSpacing);
    m_tilesLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_tilesArea->setWidget(grid);
    m_tilesArea->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget#logoTiles { background: transparent; }"));
    column->addWidget(m_tilesArea, 1);
    m_none = messageLine(look, "questionmark.circle", 14, &AdminTheme::inkSecondary, "noLogoLabel");
    m_none->setText(
        QStringLiteral("Aucun logo trouvé. Ajoutez-le depuis un fichier ou Images, ou précisez le nom ou la ville."));
    column->addWidget(m_none);
    m_comment = messageLine(look, "sparkles", 13, &AdminTheme::primaryDark, "commentLabel");
    // Bounds the height at two lines even when the comment's own lines wrap.
    m_comment->setMaximumHeight(labelLinesHeight(adminFont(13), maxCommentLines));
    m_comment->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(m_comment);
    // The tiles take the height first; this space takes only what they leave.
    column->addStretch(0);
    m_failure = messageLine(look, "exclamationmark.triangle.fill", 13, &AdminTheme::alert, "failureLabel");
    column->addWidget(m_failure);
    column->addWidget(makeButtons());

    // The name and town of the partner as they stand now, every time the sheet opens.
    const std::vector<Sponsor> partners = m_ctl.sponsors();
    const auto found =
        std::find_if(partners.begin(), partners.end(), [&](const Sponsor& p) { return p.id == partner; });
    // A partner no longer in the list leaves the name empty, and the search button then stays off
    // until a name is typed.
    m_name->setText(found == partners.end() ? QString() : trimSpacesAndTabs(found->name));
    m_town->setText(m_ctl.night() ? m_ctl.night()->venue() : QString());
    connect(&m_interface.logoSearch(), &LogoSearchService::isRunningChanged, this, &LogoSearchSheet::showState);
    // Connected once the fields are filled, so that filling them triggers nothing; the
    // showResults() call at the end sets the first state in one go.
    connect(m_name, &QLineEdit::textChanged, this, &LogoSearchSheet::showState);
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
    showResults();
}

QWidget* LogoSearchSheet::makeHeading()
{
    auto* heading = new QWidget(this);
    auto* lines = new QVBoxLayout(heading);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(4);
    auto* title = new ThemedLabel(
        m_look, QStringLiteral("Chercher le logo"), adminFont(26, AdminWeight::heavy), &AdminTheme::ink, heading);
    title->setObjectName(QStringLiteral("sheetTitle"));
    title->setAccessibleDescription(QStringLiteral("heading"));
    lines->addWidget(title);
    auto* explanation = new ThemedLabel(m_look,
                                        QStringLiteral("L’IA cherche sur internet le site officiel de ce partenaire, "
                                                       "puis son logo. Choisissez le bon logo, ou fermez si aucun ne "
                                                       "convient. Vérifiez avec le partenaire qu’il accepte "
                                                       "l’affichage de son logo."),
                                        adminFont(14),
                                        &AdminTheme::inkSecondary,
                                        heading);
    explanation->setWordWrap(true);
    lines->addWidget(explanation);
    return heading;
}

// Creates the two fields, the button and its icon, which showState() uses, so it must run before
// anything that can call showState().
QWidget* LogoSearchSheet::makeSearchRow()
{
    auto* band = new QWidget(this);
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("logoNameEdit"));
    m_name->setAccessibleName(QStringLiteral("Nom"));
    m_town = new QLineEdit;
    m_town->setObjectName(QStringLiteral("logoTownEdit"));
    m_town->setAccessibleName(QStringLiteral("Ville"));
    row->addWidget(
        new AdminFormField(m_look, QStringLiteral("Nom du partenaire"), 44, 16, m_name, band), 1, Qt::AlignBottom);
    row->addWidget(
        new AdminFormField(m_look, QStringLiteral("Ville (pour les commerces locaux)"), 44, 16, m_town, band),
        1,
        Qt::AlignBottom);
    for (QLineEdit* field : {m_name, m_town}) {
        connect(field, &QLineEdit::returnPressed, this, &LogoSearchSheet::search);
    }
    m_search = new AdminButton(m_look, AdminButtonKind::primary, QString(), band);
    m_search->setObjectName(QStringLiteral("searchLogoButton"));
    m_search->setAccessibleName(QStringLiteral("Chercher"));
    m_search->setFont(adminFont(15, AdminWeight::bold));
    auto* label = new QWidget;
    auto* labelRow = new QHBoxLayout(label);
    labelRow->setContentsMargins(0, 0, 0, 0);
    labelRow->setSpacing(8);
    m_searchIcon = new BusyIcon(m_look, QStringLiteral("magnifyingglass"), label);
    // The icon and the title both take the button text role, so their colour comes from the
    // palette like that of a button's own text.
    m_searchIcon->setForegroundRole(QPalette::ButtonText);
    m_searchIcon->setFont(adminFont(15, AdminWeight::bold));
    auto* title = new QLabel(QStringLiteral("Chercher"), label);
    title->setFont(adminFont(15, AdminWeight::bold));
    title->setForegroundRole(QPalette::ButtonText);
    labelRow->addWidget(m_searchIcon);
    labelRow->addWidget(title);
    m_search->setLabelWidget(label);
    // The button has no text of its own to be measured, so its width comes from the label widget
    // plus 36 px of padding.
    m_search->setMinimumWidth(label->sizeHint().width() + 36);
    connect(m_search, &QAbstractButton::clicked, this, &LogoSearchSheet::search);
    row->addWidget(m_search, 0, Qt::AlignBottom);
    return band;
}

QWidget* LogoSearchSheet::makeButtons()
{
    auto* band = new QWidget(this);
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addStretch(1);
    m_close = new AdminButton(m_look, AdminButtonKind::secondary, QStringLiteral("Fermer"), band);
    m_close->setObjectName(QStringLiteral("closeButton"));
    m_use = new AdminButton(m_look, AdminButtonKind::primary, QStringLiteral("Utiliser ce logo"), band);
    m_use->setObjectName(QStringLiteral("useLogoButton"));
    for (AdminButton* button : {m_close, m_use}) {
        button->setFont(adminFont(15, AdminWeight::bold));
        row->addWidget(button);
    }
    // Closing rejects the dialog directly, whereas the other button goes through useChosen(),
    // which accepts it only once the logo is stored.
    connect(m_close, &QAbstractButton::clicked, &m_sheet, &QDialog::reject);
    connect(m_use, &QAbstractButton::clicked, this, &LogoSearchSheet::useChosen);
    return band;
}

// Clears the failure and the choice but not the logos, so the tiles of an earlier search stay on
// view until a new result replaces them.
void LogoSearchSheet::search()
{
    LogoSearchService& service = m_interface.logoSearch();
    // One search at a time: the button, Return in a field and Return elsewhere in the sheet all
    // lead here, and a second call during a search does nothing.
    if (service.isRunning()) {
        return;
    }
    m_failureText.reset();
    m_chosen.reset();
    showResults();
    // The sheet is the reply's context: once it is gone, the reply reaches nothing of it.
    service.search(m_name->text(), m_town->text(), this, [this](const LogoSearchResult& result) { searched(result); });
}

void LogoSearchSheet::searched(const LogoSearchResult& result)
{
    // A failed search leaves m_logos and the tiles as they were; only the failure text and the
    // cleared choice are new.
    if (!result.ok()) {
        fail(result.error().message());
        return;
    }
    // The service's texts come bounded, each on its line and the comment a short paragraph.
    m_logos = result.value().logos;
    m_commentText = result.value().comment;
    // A single result is chosen in advance, so one click on the use button is enough; with
    // several, the user must pick one.
    if (m_logos->size() == 1) {
        m_chosen = m_logos->front().domain;
    }
    showLogos();
}

void LogoSearchSheet::choose(const QString& domain)
{
    m_chosen = domain;
    showState();
}

// Stores the chosen logo. Each early return leaves the dialog open and changes nothing.
void LogoSearchSheet::useChosen()
{
    if (!m_chosen || !m_logos) {
        return;
    }
    const auto logo = std::find_if(
        m_logos->begin(), m_logos->end(), [this](const FoundLogo& found) { return found.domain == *m_chosen; });
    if (logo == m_logos->end()) {
        return;
    }
    // Decodes the received text again instead of saving the tile's image, so the controller gets
    // the file's own bytes and not a new encoding of its pixels.
    const std::optional<QByteArray> bytes = decodeStrictBase64(logo->data);
    if (!bytes) {
        return;
    }
    const QString domain = logo->domain;
    // The controller reports a refusal by an exception. It is caught here so that the sheet stays
    // open with the reason, and neither the log entry nor the notice of success follows.
    try {
        m_ctl.setSponsorLogo(m_partner, *bytes);
    } catch (const std::exception& error) {
        fail(QStringLiteral("Ce logo n’a pas pu être enregistré : ") + userMessage(error));
        return;
    }
    const GameNight* night = m_ctl.night();
    // The log entry and the explicit save need a loto that is open and not closed; the logo has
    // been handed over before this test in either case.
    if (night && night->status() != GameNightStatus::closed) {
        m_ctl.appendLog(LogEventKind::program,
                        QStringLiteral("Logo de %1 ajouté depuis %2").arg(quoted(m_name->text()), domain));
        m_ctl.save();
    }
    m_interface.notify(QStringLiteral("Logo ajouté depuis %1.").arg(domain));
    m_sheet.accept();
}

// Shared by failed searches and failed storing. The choice is dropped, which turns the use button
// off, but the tiles remain so that another logo can be picked.
void LogoSearchSheet::fail(const QString& text)
{
    m_failureText = text;
    m_chosen.reset();
    showResults();
}

// Replaces all the tiles by those of m_logos, or by none while it has no value.
void LogoSearchSheet::showLogos()
{
    // Deleting the tiles also takes them out of the grid. The vector is emptied at once because
    // showState() goes through it.
    for (LogoTile* tile : m_tiles) {
        delete tile;
    }
    m_tiles.clear();
    // As many whole tiles per row as the sheet holds beside a scroll bar; the grid scrolls under them.
    const int room = sheetSize.width() - 2 * sheetInsetX - m_tilesArea->verticalScrollBar()->sizeHint().width();
    // The last tile needs no gap after it, so one gap is added to the room before dividing: 600 px
    // give 616 / 196 = 3 tiles, which take 3 × 180 + 2 × 16 = 572 px. At least one keeps the
    // divisions below valid.
    const int perRow = std::max(1, (room + tileSpacing) / (tileWidth + tileSpacing));
    int tallest = 0;
    for (const FoundLogo& logo : m_logos.value_or(std::vector<FoundLogo>())) {
        auto* tile = new LogoTile(m_look, logo, m_tilesArea->widget());
        // The domain is captured by copy because the list in this loop is a temporary that ends
        // with it, while the click comes later.
        connect(tile, &QAbstractButton::clicked, this, [this, domain = logo.domain] { choose(domain); });
        const int at = int(m_tiles.size());
        m_tilesLayout->addWidget(tile, at / perRow, at % perRow, Qt::AlignLeft | Qt::AlignTop);
        tile->show();
        tallest = std::max(tallest, tile->sizeHint().height());
        m_tiles.push_back(tile);
    }
    // Only as tall as its rows, so that the comment follows them closely when there are few, and never less
    // than a whole row, domains and labels included, however long the comment.
    const int rows = (int(m_tiles.size()) + perRow - 1) / perRow;
    // The last row has no gap under it: 2 rows of 167 px give 2 × 183 − 16 = 350 px. Without tiles
    // the sum is −16, which max() raises to 0.
    m_tilesArea->setMaximumHeight(std::max(0, rows * (tallest + tileSpacing) - tileSpacing));
    m_tilesArea->setMinimumHeight(tallest);
    showResults();
}

// Sets the texts and shows or hides each part from the stored results, without touching the tiles
// themselves.
void LogoSearchSheet::showResults()
{
    m_tilesArea->setVisible(!m_tiles.empty());
    // No value means that no search has succeeded yet, an empty list that one found nothing; only
    // the second shows this line.
    m_none->setVisible(m_logos && m_logos->empty());
    m_comment->setText(shownComment(m_commentText));
    m_comment->setToolTip(m_commentText);
    m_comment->setVisible(m_logos && !m_commentText.isEmpty());
    m_failure->setText(m_failureText.value_or(QString()));
    m_failure->setVisible(m_failureText.has_value());
    showState();
}

// The light refresh, run at each typed letter, each click on a tile and each start or end of a
// search; it creates and deletes nothing.
void LogoSearchSheet::showState()
{
    const bool running = m_interface.logoSearch().isRunning();
    m_searchIcon->setBusy(running);
    // A name made only of spaces and tabs counts as empty. The town may stay blank.
    m_search->setEnabled(!running && !trimSpacesAndTabs(m_name->text()).isEmpty());
    for (LogoTile* tile : m_tiles) {
        // A choice without a value equals no domain, so clearing it takes the outline off every
        // tile.
        tile->setChosen(m_chosen == tile->logo().domain);
    }
    m_use->setEnabled(m_chosen.has_value());
}

void LogoSearchSheet::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), m_look.theme().background);
}

void LogoSearchSheet::keyPressEvent(QKeyEvent* event)
{
    // Accepting the event keeps Return from reaching the dialog, which would otherwise press its
    // default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        search();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
