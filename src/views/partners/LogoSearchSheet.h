#pragma once

#include "services/LogoSearchRecords.h"
#include "services/RemoteLogoSearch.h"

#include <QAbstractButton>
#include <QUuid>
#include <QWidget>

#include <optional>
#include <vector>

class AdminButton;
class AdminThemed;
class BusyIcon;
class CompactLabel;
class GameNightController;
class Interface;
class QDialog;
class QGridLayout;
class QScrollArea;
class QLineEdit;

// One logo found by the search: the image on white in its frame, its domain and its label.
class LogoTile final : public QAbstractButton
{
    Q_OBJECT

public:
    LogoTile(AdminThemed& look, const FoundLogo& logo, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(LogoTile)

    const FoundLogo& logo() const { return m_logo; }
    bool hasImage() const { return !m_image.isNull(); }
    // The label is left out when it says no more than the domain.
    bool showsLabel() const;
    void setChosen(bool chosen);
    bool isChosen() const { return m_chosen; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AdminThemed& m_look;
    FoundLogo m_logo;
    QImage m_image;
    bool m_chosen = false;
};

// The logo search for one partner: the name and town sent to the maker's web service, the logos it found
// as tiles, and the chosen one stored as the partner's logo. Replies that arrive once the sheet is gone
// reach nothing of it.
class LogoSearchSheet final : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize sheetSize{720, 520};

    LogoSearchSheet(AdminThemed& look,
                    GameNightController& ctl,
                    Interface& interface,
                    QDialog& sheet,
                    const QUuid& partner,
                    QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(LogoSearchSheet)

    void search();
    void choose(const QString& domain);
    void useChosen();

    QLineEdit& nameEdit() const { return *m_name; }
    QLineEdit& townEdit() const { return *m_town; }
    AdminButton& searchButton() const { return *m_search; }
    AdminButton& useButton() const { return *m_use; }
    AdminButton& closeButton() const { return *m_close; }
    std::vector<LogoTile*> tiles() const { return m_tiles; }
    // The tiles in rows as many as fit the sheet's width, scrolling when they outgrow its height.
    QScrollArea& tilesArea() const { return *m_tilesArea; }
    const std::optional<QString>& chosen() const { return m_chosen; }
    CompactLabel& noneLabel() const { return *m_none; }
    CompactLabel& commentLabel() const { return *m_comment; }
    CompactLabel& failureLabel() const { return *m_failure; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* makeHeading();
    QWidget* makeSearchRow();
    QWidget* makeButtons();
    void searched(const LogoSearchResult& result);
    // Tiles are made again only when a search brings new logos; the rest follows every change.
    void showLogos();
    void showResults();
    void showState();
    void fail(const QString& text);

    AdminThemed& m_look;
    GameNightController& m_ctl;
    Interface& m_interface;
    QDialog& m_sheet;
    QUuid m_partner;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_town = nullptr;
    AdminButton* m_search = nullptr;
    BusyIcon* m_searchIcon = nullptr;
    QScrollArea* m_tilesArea = nullptr;
    QGridLayout* m_tilesLayout = nullptr;
    std::vector<LogoTile*> m_tiles;
    CompactLabel* m_none = nullptr;
    CompactLabel* m_comment = nullptr;
    CompactLabel* m_failure = nullptr;
    AdminButton* m_close = nullptr;
    AdminButton* m_use = nullptr;
    std::optional<std::vector<FoundLogo>> m_logos;
    QString m_commentText;
    std::optional<QString> m_chosen;
    std::optional<QString> m_failureText;
};
