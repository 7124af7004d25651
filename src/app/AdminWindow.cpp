/*
 * Builds the organiser's main window and keeps its launch page in step with the engine and the
 * coordinator. The constructor creates the menus and the content before it fills the labels and
 * connects the signals, because the slots use widgets made by buildLaunchContent(). The size is
 * settled in two stages: a first choice from the screen's area, then a fit of the real frame at
 * each show and once more when the decoration appears. The first paint queues one signal for work
 * that can wait.
 */
#include "app/AdminWindow.h"

#include "app/AppDelegate.h"
#include "app/AppEnvironment.h"
#include "app/Interface.h"
#include "app/LotoCommands.h"
#include "engine/GameNightController.h"
#include "model/FrenchDates.h"
#include "model/GameNight.h"
#include "model/UserDefaults.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
constexpr QSize defaultSize(1440, 900);
constexpr QSize leastSize(1280, 800);

QLabel* plainLabel(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    // Titles and paths appear exactly as written; by default QLabel would detect markup in them
    // and render it.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// A warning strip in the palette's highlight colours, readable in a light and a dark theme.
QWidget* banner(const QString& objectName, QWidget* parent)
{
    auto* strip = new QWidget(parent);
    strip->setObjectName(objectName);
    // Without this a plain child widget leaves its background unpainted, and the Window colour set
    // below would not show.
    strip->setAutoFillBackground(true);
    QPalette colours = strip->palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Highlight));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::HighlightedText));
    strip->setPalette(colours);
    return strip;
}

void padStrip(QBoxLayout* layout)
{
    layout->setContentsMargins(16, 10, 16, 10);
}
} // namespace

AdminWindow::AdminWindow(AppEnvironment& environment, AppDelegate& delegate, QWidget& hallWindow, QWidget* parent)
    : QMainWindow(parent)
    , m_environment(environment)
    , m_delegate(delegate)
    , m_hallWindow(hallWindow)
{
    setObjectName(QStringLiteral("adminWindow"));
    setWindowTitle(QStringLiteral("Ludora"));
    setMinimumSize(clampedMinimumSize());
    // On an available area of 1366 × 768, the default is cut to 1366 × 768 and the minimum to 1280
    // × 768.
    resize(defaultSize.boundedTo(screen()->availableGeometry().size()).expandedTo(clampedMinimumSize()));
    buildMenus();
    setCentralWidget(buildLaunchContent());
    refreshLoto();
    // The close button asks to quit; the window stays until the quit is accepted.
    m_environment.screens().registerAdminWindow(this);
    connect(&m_environment.screens(), &ScreenManager::quitRequested, &m_delegate, &AppDelegate::requestQuit);
    connect(&m_environment.ctl(), &GameNightController::revisionChanged, this, &AdminWindow::refreshLoto);
    connect(&m_environment.ctl(), &GameNightController::nightChanged, this, &AdminWindow::refreshLoto);
    connect(&m_environment.interface(), &Interface::unexpectedRestartChanged, this, [this] {
        m_resumeBanner->setVisible(m_environment.interface().unexpectedRestart());
    });
}

QSize AdminWindow::clampedMinimumSize() const
{
    return leastSize.boundedTo(screen()->availableGeometry().size());
}

void AdminWindow::buildMenus()
{
    m_commands = new LotoCommands(m_environment.interface(),
                                  m_environment.navigator(),
                                  m_environment.screens(),
                                  m_environment.defaults(),
                                  {[this] { m_delegate.requestQuit(); },
                                   [this] {
                                       showHallWindow();
                                   }},
                                  this);
    m_commands->install(*menuBar());
}

void AdminWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // A window manager gives the frame its title bar once the window is mapped, and moves it then.
    if (!m_frameFitted && isVisible() && frameGeometry() != geometry()) {
        // Set before the fit, whose own resize and move can bring further move events here. Later
        // moves by the user are then left alone.
        m_frameFitted = true;
        fitFrameIntoScreen();
    }
}

void AdminWindow::fitFrameIntoScreen()
{
    // These states get their geometry from the window manager, not from the size and position
    // computed below.
    if (isMaximized() || isFullScreen()) {
        return;
    }
    const QRect available = screen()->availableGeometry();
    // What the title bar and borders add. resize() takes the size without them, while move()
    // places the corner of the whole frame.
    const QSize decoration = frameGeometry().size() - size();
    // With 1920 × 1040 available and a decoration of 2 × 30, the content gets at most 1918 × 1010;
    // the minimum size wins if it is larger.
    resize(size().boundedTo(available.size() - decoration).expandedTo(minimumSize()));
    const QSize outer = size() + decoration;
    const QPoint corner = frameGeometry().topLeft();
    // QRect::right() is left + width - 1, hence the + 1: with 1920 pixels from x = 0 and an outer
    // width of 1442, x stays within 0 to 478. The inner max keeps the upper bound from dropping
    // below the lower one, which std::clamp requires; a frame larger than the area is thus held at
    // its top left corner.
    move(std::clamp(corner.x(), available.left(), std::max(available.left(), available.right() + 1 - outer.width())),
         std::clamp(corner.y(), available.top(), std::max(available.top(), available.bottom() + 1 - outer.height())));
}

void AdminWindow::showHallWindow()
{
    // show() keeps the minimised state, so a minimised window would stay out of sight.
    if (m_hallWindow.isMinimized()) {
        m_hallWindow.showNormal();
    } else {
        m_hallWindow.show();
    }
    m_hallWindow.raise();
}

QWidget* AdminWindow::buildLaunchContent()
{
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("launchContent"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Tested once, while the window is built: this strip does not appear or vanish later.
    if (m_environment.degradedStorage()) {
        QWidget* strip = banner(QStringLiteral("degradedStorageBanner"), content);
        auto* stripLayout = new QVBoxLayout(strip);
        padStrip(stripLayout);
        stripLayout->addWidget(plainLabel(QStringLiteral("La base locale n’a pas pu être ouverte : cette session n’est "
                                                         "PAS enregistrée. Exportez régulièrement."),
                                          QStringLiteral("degradedStorageLabel"),
                                          strip));
        // The damaged file stays where it is; saying where lets the organiser keep or hand it on.
        stripLayout->addWidget(
            plainLabel(m_environment.storePath(), QStringLiteral("degradedStoragePathLabel"), strip));
        layout->addWidget(strip);
    }

    // Built even when it starts hidden, because the constructor's connection shows or hides it
    // whenever the flag changes.
    m_resumeBanner = banner(QStringLiteral("resumeBanner"), content);
    auto* resumeLayout = new QHBoxLayout(m_resumeBanner);
    padStrip(resumeLayout);
    resumeLayout->addWidget(
        plainLabel(QStringLiteral("L’app s’est fermée de façon inattendue : le loto reprend là où il "
                                  "en était. Rien n’a été perdu."),
                   QStringLiteral("resumeLabel"),
                   m_resumeBanner),
        1);
    auto* close = new QPushButton(QStringLiteral("Fermer"), m_resumeBanner);
    close->setObjectName(QStringLiteral("resumeCloseButton"));
    // Changes only the coordinator's flag; the strip follows through unexpectedRestartChanged, so
    // the two agree.
    connect(close, &QPushButton::clicked, this, [this] { m_environment.interface().setUnexpectedRestart(false); });
    resumeLayout->addWidget(close);
    m_resumeBanner->setVisible(m_environment.interface().unexpectedRestart());
    layout->addWidget(m_resumeBanner);

    // With the stretch of 2 at the end, a third of the spare height goes above the titles and two
    // thirds below.
    layout->addStretch(1);
    auto* product = plainLabel(QStringLiteral("Ludora"), QStringLiteral("productLabel"), content);
    QFont productFont = product->font();
    productFont.setPixelSize(40);
    productFont.setBold(true);
    product->setFont(productFont);
    product->setAlignment(Qt::AlignCenter);
    layout->addWidget(product);

    m_lotoTitle = plainLabel(QString(), QStringLiteral("lotoTitleLabel"), content);
    QFont titleFont = m_lotoTitle->font();
    titleFont.setPixelSize(24);
    m_lotoTitle->setFont(titleFont);
    m_lotoTitle->setAlignment(Qt::AlignCenter);
    layout->addSpacing(16);
    layout->addWidget(m_lotoTitle);

    m_lotoDate = plainLabel(QString(), QStringLiteral("lotoDateLabel"), content);
    QFont dateFont = m_lotoDate->font();
    dateFont.setPixelSize(16);
    m_lotoDate->setFont(dateFont);
    m_lotoDate->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_lotoDate);
    layout->addStretch(2);
    return content;
}

void AdminWindow::refreshLoto()
{
    // Null when no loto is open; the date label is then hidden as well as emptied.
    const GameNight* night = m_environment.ctl().night();
    m_lotoTitle->setText(night ? night->title() : QStringLiteral("Aucun loto ouvert"));
    m_lotoDate->setText(night ? frenchLongDate(night->date()) : QString());
    m_lotoDate->setVisible(night != nullptr);
}

void AdminWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Show events can come more than once in a window's life, so the fit, the update check and
    // shown() are repeated with each.
    fitFrameIntoScreen();
    // A test run never asks the network.
    if (!m_environment.isTestRun()) {
        m_environment.interface().checkForUpdates(false);
    }
    emit shown();
}

void AdminWindow::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    if (m_painted) {
        return;
    }
    // Set before the signal is queued, so later repaints return early and it is emitted once.
    m_painted = true;
    // The frame being painted goes to the display when the paint pass ends, before queued calls run.
    QTimer::singleShot(0, this, &AdminWindow::firstFramePainted);
}
