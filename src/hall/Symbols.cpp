/*
 * Turns symbol names into single characters of an icon font and paints them. drawSymbol() looks
 * the name up through symbolGlyph(), and only a known name goes on to symbolFont(), which asks
 * symbolFontFamily() for the family. The name table and the loaded font family are made on first
 * use and kept until the program ends. The character codes fit that one font, so a caller that
 * draws a glyph itself has to pair symbolGlyph() with symbolFont().
 */
#include "hall/Symbols.h"

#include "hall/HallFont.h"

#include <QFontDatabase>
#include <QHash>
#include <QPainter>

#include <algorithm>

namespace
{
// An absolute path to a font installed on the system, not to a resource of the program, so the
// file can be absent at run time. The codes in the table below belong to this font and have to be
// checked again if another file is named here.
const char* const fontFile = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";

// Symbol name → code point of its Material Icons glyph (the icon's name in that font after the //).
const QHash<QString, char16_t>& symbolTable()
{
    // A function-local static is built at the first call, once even if two threads arrive
    // together, and is only read after that. Several names may share a glyph: stop.circle and
    // stop.fill both give 0xe047, so a code cannot be turned back into one name. The names
    // themselves must differ, because a name entered twice would keep a single code. The values
    // lie in Unicode's Private Use Area, 0xe000 to 0xf8ff, where a character has no meaning
    // outside the font that defines it.
    static const QHash<QString, char16_t> table = {
        {QStringLiteral("archivebox"), 0xe149},                            // archive
        {QStringLiteral("arrow.clockwise.circle.fill"), 0xf053},           // restart_alt
        {QStringLiteral("arrow.down"), 0xe5db},                            // arrow_downward
        {QStringLiteral("arrow.right"), 0xe5c8},                           // arrow_forward
        {QStringLiteral("arrow.up"), 0xe5d8},                              // arrow_upward
        {QStringLiteral("arrow.uturn.backward"), 0xe166},                  // undo
        {QStringLiteral("calendar"), 0xe935},                              // calendar_today
        {QStringLiteral("cart"), 0xe8cc},                                  // shopping_cart
        {QStringLiteral("checklist"), 0xe6b1},                             // checklist
        {QStringLiteral("checkmark"), 0xe5ca},                             // check
        {QStringLiteral("checkmark.circle.fill"), 0xe86c},                 // check_circle
        {QStringLiteral("checkmark.seal.fill"), 0xef76},                   // verified
        {QStringLiteral("checkmark.square.fill"), 0xe834},                 // check_box
        {QStringLiteral("chevron.down"), 0xe5cf},                          // expand_more
        {QStringLiteral("chevron.left"), 0xe5cb},                          // chevron_left
        {QStringLiteral("chevron.right"), 0xe5cc},                         // chevron_right
        {QStringLiteral("chevron.up.chevron.down"), 0xe5d7},               // unfold_more
        {QStringLiteral("circle.grid.3x3"), 0xe5c3},                       // apps
        {QStringLiteral("clock"), 0xe8b5},                                 // schedule
        {QStringLiteral("cup.and.saucer"), 0xeb44},                        // free_breakfast
        {QStringLiteral("cup.and.saucer.fill"), 0xe541},                   // local_cafe
        {QStringLiteral("display.trianglebadge.exclamationmark"), 0xe99d}, // desktop_access_disabled
        {QStringLiteral("doc"), 0xe873},                                   // description
        {QStringLiteral("equal.circle.fill"), 0xe25d},                     // drag_handle
        {QStringLiteral("exclamationmark.circle.fill"), 0xe000},           // error
        {QStringLiteral("exclamationmark.octagon.fill"), 0xe160},          // report
        {QStringLiteral("exclamationmark.triangle.fill"), 0xe002},         // warning
        {QStringLiteral("eye"), 0xe8f4},                                   // visibility
        {QStringLiteral("eye.slash"), 0xe8f5},                             // visibility_off
        {QStringLiteral("folder"), 0xe2c8},                                // folder_open
        {QStringLiteral("folder.fill"), 0xe2c7},                           // folder
        {QStringLiteral("forward.end"), 0xe044},                           // skip_next
        {QStringLiteral("gearshape"), 0xe8b8},                             // settings
        {QStringLiteral("gift"), 0xe8f6},                                  // card_giftcard
        {QStringLiteral("hand.raised.fill"), 0xe925},                      // pan_tool
        {QStringLiteral("hand.raised.slash"), 0xf1b0},                     // do_not_touch
        {QStringLiteral("hand.tap"), 0xe913},                              // touch_app
        {QStringLiteral("hourglass"), 0xe88b},                             // hourglass_empty
        {QStringLiteral("info.circle.fill"), 0xe88e},                      // info
        {QStringLiteral("key.fill"), 0xe73c},                              // vpn_key
        {QStringLiteral("lightbulb"), 0xe0f0},                             // lightbulb
        {QStringLiteral("line.3.horizontal"), 0xe5d2},                     // menu
        {QStringLiteral("list.bullet.rectangle"), 0xe0ee},                 // list_alt
        {QStringLiteral("lock.fill"), 0xe897},                             // lock
        {QStringLiteral("lock.open"), 0xe898},                             // lock_open
        {QStringLiteral("lock.open.fill"), 0xe898},                        // lock_open
        {QStringLiteral("magnifyingglass"), 0xe8b6},                       // search
        {QStringLiteral("mic.fill"), 0xe029},                              // mic
        {QStringLiteral("mic.slash.fill"), 0xe02b},                        // mic_off
        {QStringLiteral("minus"), 0xe15b},                                 // remove
        {QStringLiteral("minus.circle.fill"), 0xe15c},                     // remove_circle
        {QStringLiteral("pause.fill"), 0xe034},                            // pause
        {QStringLiteral("person.3"), 0xf233},                              // groups
        {QStringLiteral("person.3.fill"), 0xf233},                         // groups
        {QStringLiteral("person.wave.2"), 0xe91f},                         // record_voice_over
        {QStringLiteral("photo"), 0xe410},                                 // photo
        {QStringLiteral("photo.badge.plus"), 0xe43e},                      // add_photo_alternate
        {QStringLiteral("play.fill"), 0xe037},                             // play_arrow
        {QStringLiteral("plus"), 0xe145},                                  // add
        {QStringLiteral("plus.circle"), 0xe148},                           // add_circle_outline
        {QStringLiteral("plus.circle.fill"), 0xe147},                      // add_circle
        {QStringLiteral("printer"), 0xe8ad},                               // print
        {QStringLiteral("questionmark.circle"), 0xe8fd},                   // help_outline
        {QStringLiteral("shippingbox"), 0xe1a1},                           // inventory_2
        {QStringLiteral("sidebar.left"), 0xf114},                          // view_sidebar
        {QStringLiteral("sparkles"), 0xe65f},                              // auto_awesome
        {QStringLiteral("speaker.wave.2"), 0xe050},                        // volume_up
        {QStringLiteral("square"), 0xe835},                                // check_box_outline_blank
        {QStringLiteral("square.and.arrow.down"), 0xe2c4},                 // file_download
        {QStringLiteral("square.and.arrow.up"), 0xe2c6},                   // file_upload
        {QStringLiteral("square.stack.3d.up"), 0xe53b},                    // layers
        {QStringLiteral("star"), 0xe83a},                                  // star_border
        {QStringLiteral("star.fill"), 0xe838},                             // star
        {QStringLiteral("stop.circle"), 0xe047},                           // stop
        {QStringLiteral("stop.fill"), 0xe047},                             // stop
        {QStringLiteral("theatermasks"), 0xea66},                          // theater_comedy
        {QStringLiteral("trash"), 0xe872},                                 // delete
        {QStringLiteral("tray"), 0xe156},                                  // inbox
        {QStringLiteral("tv"), 0xe333},                                    // tv
        {QStringLiteral("tv.slash"), 0xe647},                              // tv_off
        {QStringLiteral("wand.and.stars"), 0xe663},                        // auto_fix_high
        {QStringLiteral("waveform"), 0xe1b8},                              // graphic_eq
        {QStringLiteral("xmark"), 0xe5cd},                                 // close
        {QStringLiteral("xmark.circle.fill"), 0xe5c9},                     // cancel
        {QStringLiteral("xmark.octagon.fill"), 0xe99a},                    // dangerous
    };
    return table;
}
} // namespace

// The name has to match exactly, case included: folder gives 0xe2c8 and folder.fill gives 0xe2c7,
// while Folder gives none. No substitute symbol is put in, so the caller decides what a missing
// one means.
std::optional<QString> symbolGlyph(const QString& name)
{
    const auto found = symbolTable().constFind(name);
    if (found == symbolTable().constEnd()) {
        return std::nullopt;
    }
    // One QChar is enough because each code in the table fits in 16 bits: checkmark gives 0xe5ca
    // and so a string of length 1. A code above 0xffff would need a surrogate pair, and with it a
    // wider value type in the table and another conversion here.
    return QString(QChar(found.value()));
}

QStringList symbolNames()
{
    QStringList names = symbolTable().keys();
    // QHash keeps its keys in no fixed order, and that order can change from run to run; sorting
    // gives callers the same list each time.
    names.sort();
    return names;
}

QString symbolFontFamily()
{
    // The lambda runs at the first call only, so the font file is registered with Qt once, however
    // often symbols are painted. A failed load is kept just the same: the family then stays empty
    // until the program ends, even if the file appears later.
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(fontFile));
        // addApplicationFont() returns -1 when it cannot load the file, and the family list for -1
        // is empty. The test below therefore covers a failed load too, and it keeps first() from
        // being called on an empty list.
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.first();
    }();
    return family;
}

// Asking for the family also loads the font file if nothing has done so yet, so callers need no
// set-up step before this. The QFont is built anew at each call; only the family name behind it is
// kept.
QFont symbolFont(double pixelSize)
{
    QFont font(symbolFontFamily());
    setHallPixelSize(font, pixelSize);
    // A missing glyph must show nothing rather than a letter of another font.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

void drawSymbol(QPainter& painter, const QString& name, const QRectF& box, double pixelSize, const QColor& color)
{
    const std::optional<QString> glyph = symbolGlyph(name);
    if (!glyph) {
        return;
    }
    // Saved only once the lookup has succeeded, so the early return leaves no unmatched save. The
    // restore below gives the caller back its own font and pen.
    painter.save();
    painter.setFont(symbolFont(pixelSize));
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, *glyph);
    painter.restore();
}
