#pragma once
// The carried items as rows: private silver first, then the examination
// talisman earned in earlier runs, then what the run collected; each item's
// categories for the overlay's tabs, and the hint text split into body,
// effect and notes.

#include <QCborMap>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

class GameState;

namespace present {

struct DisplayItem {
  QString id;  // empty for private silver
  QString name;
  QString source;
  QString desc;
  QString icon;
  QStringList categories;  // city statistic keys, then personal stat keys
  bool multi = false;      // the 全能 tab
};

struct ItemCategories {
  QStringList categories;
  bool multi = false;
};
ItemCategories compute_item_categories(const QString& item_id, const QCborMap& item_def);

QString build_private_silver_item_desc(const GameState& state);
// `talismans` is the stored reward count (0..6).
QList<DisplayItem> build_display_items(const GameState& state, int talismans);

// The lines of the hint and detail cards: name, "得自 …", then the sections.
QString build_item_tooltip_text(const DisplayItem& item);
struct ItemSections {
  QString body, effect, note;
};
ItemSections split_item_description_sections(const QString& raw_desc);
bool is_item_detail_note_line(const QString& line);

// How the card draws one of its later lines.
enum class ItemLineKind { Body, Effect, Note };
ItemLineKind item_line_kind(const QString& line);

// The badge's glyph: the icon, else the first character of the trimmed name,
// else "物".
QString item_badge_glyph(const DisplayItem& item);

// --- the hint and detail cards ---------------------------------------------------
// Phone portrait, a native phone held sideways, or anything else.
enum class ItemCardForm { PhonePortrait, PhoneLandscape, Other };

struct ItemDetailMetrics {
  int content_width;
  int margin_x, margin_y;  // left and right, top and bottom
  int separation;          // between the card's lines
  int title_font, source_font, body_font, effect_font, note_font;
  int line_spacing;   // inside one wrapped line
  int screen_margin;  // kept from the viewport's edges
  int gap;            // between the item and the card
};
ItemDetailMetrics item_detail_metrics(ItemCardForm form);
// The form's content width, narrowed so the card with its margins fits a
// narrower window (never below 120).
int item_detail_content_width(ItemCardForm form, double viewport_width);

// Where the card goes beside the item (both in viewport coordinates), and the
// height it may take: taller content scrolls inside it.
struct ItemCardPlacement {
  QPointF pos;
  double height = 0;
};
ItemCardPlacement place_item_detail_card(const QRectF& item, const QSizeF& card, const QSizeF& viewport,
                                         ItemCardForm form);

// --- the overlay's tabs --------------------------------------------------------
struct ItemTab {
  QString key;  // "all", "multi" or a stat key
  QString label;
};
QList<ItemTab> item_overlay_tabs(const QList<DisplayItem>& items);
// The selected key when it is still a tab, else "all".
QString resolve_item_category(const QList<ItemTab>& tabs, const QString& selected);
QList<DisplayItem> items_in_category(const QList<DisplayItem>& items, const QString& key);

// Rows of `columns` entries; -1 marks a filler that completes the last row.
QList<QList<int>> item_grid_rows(int count, int columns);

}  // namespace present
