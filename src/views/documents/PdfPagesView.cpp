#include "views/documents/PdfPagesView.h"

#include <QPdfView>
#include <QVBoxLayout>

PdfPagesView::PdfPagesView(const QByteArray& pdf, QWidget* parent)
    : QWidget(parent)
    , m_view(new QPdfView(this))
{
    setObjectName(QStringLiteral("pdfPagesView"));
    m_bytes.setData(pdf);
    m_bytes.open(QIODevice::ReadOnly);
    m_document.load(&m_bytes);
    m_view->setObjectName(QStringLiteral("pdfView"));
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_view->setPageSpacing(12);
    m_view->setDocumentMargins(QMargins(16, 16, 16, 16));
    m_view->setFrameShape(QFrame::NoFrame);
    // Transparent: the pages stand on the colour of the area that holds the view. The view paints the gaps
    // around its pages with the palette's dark brush.
    QPalette clear = m_view->palette();
    clear.setBrush(QPalette::Dark, Qt::transparent);
    m_view->setPalette(clear);
    m_view->viewport()->setAutoFillBackground(false);
    if (isReadable()) {
        m_view->setDocument(&m_document);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

PdfPagesView::~PdfPagesView()
{
    delete m_view;
}

bool PdfPagesView::isReadable() const
{
    return m_document.status() == QPdfDocument::Status::Ready && m_document.pageCount() > 0;
}
