#include "views/frame/SheetPresenter.h"

#include "views/look/AdminThemed.h"

#include <QApplication>
#include <QDialog>
#include <QVBoxLayout>

SheetPresenter::SheetPresenter(AdminThemed& look, QWidget& window, QObject* parent)
    : QObject(parent)
    , m_look(look)
    , m_window(window)
{}

SheetPresenter::~SheetPresenter()
{
    dropSheet();
}

void SheetPresenter::show(const QString& caseKey, const Content& content, std::function<void()> clearSource)
{
    if (m_sheet && caseKey == m_caseKey) {
        return;
    }
    dropSheet();
    m_caseKey = caseKey;
    auto* sheet = new QDialog(&m_window);
    m_sheet = sheet;
    sheet->setObjectName(QStringLiteral("sheet-") + caseKey);
    // Without a title of its own the window manager names the sheet after the binary.
    sheet->setWindowTitle(m_window.window()->windowTitle());
    sheet->setWindowModality(Qt::WindowModal);
    m_look.applyTo(*sheet);
    sheet->setAutoFillBackground(true);
    QPalette surface = sheet->palette();
    surface.setColor(QPalette::Window, m_look.theme().surface);
    sheet->setPalette(surface);
    connect(&m_look, &AdminThemed::themeChanged, sheet, [this, sheet] {
        QPalette recoloured = sheet->palette();
        recoloured.setColor(QPalette::Window, m_look.theme().surface);
        sheet->setPalette(recoloured);
    });
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content(*sheet));
    connect(sheet, &QDialog::finished, this, [this, sheet, clearSource = std::move(clearSource)] {
        // Only the sheet still shown speaks for its source.
        if (sheet != m_sheet) {
            return;
        }
        m_sheet = nullptr;
        m_caseKey.clear();
        sheet->deleteLater();
        giveBackTheKeyboard();
        emit sheetsChanged();
        if (clearSource) {
            clearSource();
        }
    });
    sheet->open();
    emit sheetsChanged();
}

void SheetPresenter::close()
{
    if (m_sheet) {
        dropSheet();
        giveBackTheKeyboard();
        emit sheetsChanged();
    }
}

void SheetPresenter::dropSheet()
{
    QDialog* old = m_sheet;
    m_sheet = nullptr;
    m_caseKey.clear();
    if (old) {
        // Replaced or closed from outside: its closing must not clear the source.
        old->disconnect(this);
        old->hide();
        old->deleteLater();
    }
}

void SheetPresenter::giveBackTheKeyboard()
{
    // A window manager may give the keyboard to no window once a sheet goes: the organiser's keys must reach
    // the sheet still open above the window, else the window itself.
    QWidget* next = QApplication::activeModalWidget();
    if (!next) {
        next = m_window.window();
    }
    next->activateWindow();
}
