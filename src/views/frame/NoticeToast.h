#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <functional>

class AdminThemed;
class QLabel;

// The dark rounded notice near the bottom of the admin window: an info symbol, the text (wrapping, never
// cut) and a round close button, grouped in the middle of a box at most 640 px wide. It shows the text it
// is given; the close button runs `dismiss` once per press and does nothing else.
class NoticeToast final : public QWidget
{
    Q_OBJECT

public:
    NoticeToast(AdminThemed& look, std::function<void()> dismiss, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(NoticeToast)

    static constexpr int maximumToastWidth = 640;

    void setText(const QString& text);
    QString text() const;
    QAbstractButton* closeButton() const { return m_close; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Geometry
    {
        QRect symbol;
        QRect text;
        QRect close;
        int height = 0;
    };
    Geometry layoutFor(int width) const;
    void recolour();

    AdminThemed& m_look;
    std::function<void()> m_dismiss;
    QLabel* m_text;
    QAbstractButton* m_close;
};
