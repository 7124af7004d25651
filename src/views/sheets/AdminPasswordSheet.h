#pragma once

#include "app/AdminSheet.h"

#include <QWidget>

#include <optional>
#include <vector>

class AdminButton;
class AdminThemed;
class Interface;
class QLabel;
class QLineEdit;
class QToolButton;

// The admin password sheet: creates or changes the password, or asks for it before the return to admin mode
// or the lighter program. Its entries live only as long as the sheet; a refusal stays shown until the sheet
// closes or another refusal replaces it. Closing means clearing the coordinator's sheet, which the window
// follows.
class AdminPasswordSheet final : public QWidget
{
    Q_OBJECT

public:
    enum class Purpose
    {
        create,
        change,
        unlock,
        lighterProgram
    };

    static std::optional<Purpose> purposeFor(AdminSheet sheet);
    static AdminSheet sheetFor(Purpose purpose);

    AdminPasswordSheet(AdminThemed& look, Interface& coordinator, Purpose purpose, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(AdminPasswordSheet)

    Purpose purpose() const { return m_purpose; }
    // The main button is enabled, and Return submits, only while this holds.
    bool entriesComplete() const;
    void submit();
    void cancel();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* makeHeader();
    QLabel* makeExplanation();
    QWidget* makeWarning();
    QLineEdit* addField(QWidget& column, const QString& label, const QString& objectName);
    QWidget* makeButtons();
    void refresh();
    // The theme's colours, now and at every change of theme.
    void restyle();
    void toggleRevealed();
    void refuse(const QString& text, QLineEdit& emptied);
    void close();
    QString currentText() const;
    QString confirmationText() const;

    AdminThemed& m_look;
    Interface& m_coordinator;
    Purpose m_purpose;
    QLineEdit* m_current = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_confirmation = nullptr;
    // Labels in the theme's ink, its secondary ink and its alert colour, recoloured with the theme.
    std::vector<QLabel*> m_inkLabels;
    std::vector<QLabel*> m_secondaryLabels;
    std::vector<QLabel*> m_alertLabels;
    QWidget* m_warningBox = nullptr;
    QLabel* m_mismatch = nullptr;
    QWidget* m_failureRow = nullptr;
    QLabel* m_failure = nullptr;
    std::vector<QToolButton*> m_eyes;
    AdminButton* m_submit = nullptr;
    bool m_revealed = false;
};
