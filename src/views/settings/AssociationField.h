#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AdminThemed;
class QLineEdit;
class QPlainTextEdit;
class ThemedLabel;
class UserDefaults;

// One input of the association's identity, bound to its user default: a box 260 wide in the field colour,
// edited in place and stored as typed at every keystroke; a 1 px strong border, or 1.5 px of the alert colour
// with the mark under the box while the mark rule gives one. The address takes several lines: 3 shown at
// least, growing to 5, then it scrolls.
class AssociationField final : public QWidget
{
    Q_OBJECT

public:
    enum class Lines
    {
        one,
        several
    };
    // The mark for a value, or none.
    using MarkRule = std::function<std::optional<QString>(const QString& value)>;

    struct Setup
    {
        QString key;
        QString label;
        QString prompt;
        Lines lines = Lines::one;
        MarkRule mark;
        bool capitalised = false;
    };

    AssociationField(AdminThemed& look, UserDefaults& defaults, Setup setup, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(AssociationField)

    QString text() const;
    std::optional<QString> mark() const;
    QWidget* input() const;
    ThemedLabel* markLabel() const { return m_markLabel; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void edited(const QString& text);
    void showStored();
    void refreshMark();
    void fitAddressHeight();
    QRectF boxRect() const;

    AdminThemed& m_look;
    UserDefaults& m_defaults;
    Setup m_setup;
    QWidget* m_box;
    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_address = nullptr;
    ThemedLabel* m_markLabel;
};
