#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QPdfDocument>
#include <QWidget>

class QPdfView;

// The pages of a PDF, one under the other in a single scrolling column, each fitted to the view's width with
// a gap between pages, on the background of whatever holds the view. Made once from the bytes, which never
// change afterwards.
class PdfPagesView final : public QWidget
{
    Q_OBJECT

public:
    explicit PdfPagesView(const QByteArray& pdf, QWidget* parent = nullptr);
    // The page view goes before the document it draws.
    ~PdfPagesView() override;
    Q_DISABLE_COPY_MOVE(PdfPagesView)

    // Loaded with pages: false for bytes that are not a readable PDF, and the view then shows none.
    bool isReadable() const;
    int pageCount() const { return m_document.pageCount(); }

private:
    // The document reads its pages from these bytes for as long as it lives.
    QBuffer m_bytes;
    QPdfDocument m_document;
    QPdfView* m_view;
};
