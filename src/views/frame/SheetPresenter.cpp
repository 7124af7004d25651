#include "views/frame/SheetPresenter.h"

#include "views/look/AdminThemed.h"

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
