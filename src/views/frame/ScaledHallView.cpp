/*
 * Hosts a widget in a graphics scene at a fixed size and rescales only the view's transform on a
 * resize, so the hosted layout stays as it was.
 */
#include "views/frame/ScaledHallView.h"

#include "hall/PublicView.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QResizeEvent>

ScaledHallView::ScaledHallView(PublicView* view, const QSize& hallSize, QWidget* parent)
    : QGraphicsView(parent)
    , m_hallSize(hallSize)
{
    auto* scene = new QGraphicsScene(this);
    view->resize(hallSize);
    // The widget must have no parent here: the scene's proxy takes it over, and both go when the
    // scene does.
    scene->addWidget(view);
    scene->setSceneRect(QRectF(QPointF(0, 0), QSizeF(hallSize)));
    setScene(scene);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setInteractive(false);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    viewport()->setAttribute(Qt::WA_TransparentForMouseEvents);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}

// A 960 by 540 view of a 1920 by 1080 hall scales by 0.5 each way; neither side of the hall size
// may be zero.
void ScaledHallView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    // Each side on its own: a frame of 16:9 rounded to whole pixels is filled to its last pixel.
    setTransform(QTransform::fromScale(double(width()) / m_hallSize.width(), double(height()) / m_hallSize.height()));
}
