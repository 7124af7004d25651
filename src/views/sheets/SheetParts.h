#pragma once

#include "app/AdminSheet.h"
#include "views/frame/SheetPresenter.h"
#include "views/look/AdminTheme.h"

#include <QFont>
#include <QString>

class AdminThemed;
class Interface;
class QDialog;
class QLabel;
class QLayout;
class QWidget;

// What the sheets of the evening's turning points and the archives share: their text sizes, the statuses as
// the organiser reads them, and their labels in the theme's colours.

// Text sizes in pixels, by the role a text plays in a sheet.
inline constexpr int sheetTitleSize = 22;
inline constexpr int sheetHeadlineSize = 15;
inline constexpr int sheetBodySize = 14;
inline constexpr int sheetSubheadlineSize = 13;
inline constexpr int sheetCaptionSize = 12;
inline constexpr int sheetSmallCaptionSize = 11;
inline constexpr int sheetTypedWordSize = 20;

// The font of the fields where a confirming word is typed: DejaVu Sans Mono, so each letter shows apart.
QFont typedWordFont();

// A plain-text label in one of the theme's colours, recoloured with the theme; wrapping when asked.
QLabel* sheetLabel(AdminThemed& look,
                   const QString& text,
                   const QFont& font,
                   QColor AdminTheme::*role,
                   bool wraps = false,
                   QWidget* parent = nullptr);
// A symbol followed by its text, both in one theme colour; the text wraps. The text label is named
// `textName` so that tests find it.
QWidget* symbolLine(AdminThemed& look,
                    const QString& symbolName,
                    const QString& text,
                    const QFont& font,
                    QColor AdminTheme::*role,
                    const QString& textName,
                    QWidget* parent = nullptr);

// The height the layout needs at that width, wrapped texts whole.
int layoutHeight(QLayout& layout, int width);

// The dialog takes the size of its content, growing and shrinking with it.
void fitDialogToContent(QDialog& sheet);

// The content of a sheet made over the look and the coordinator, the dialog taking the size of the sheet.
template <class Sheet> SheetPresenter::Content fittedSheetContent(AdminThemed& look, Interface& coordinator)
{
    return [&look, &coordinator](QDialog& dialog) {
        fitDialogToContent(dialog);
        return new Sheet(look, coordinator, &dialog);
    };
}

// Closes the sheet by clearing the coordinator's sheet, unless another sheet has taken its place meanwhile.
void closeSheet(Interface& coordinator, AdminSheet sheet);
