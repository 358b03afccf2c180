#pragma once
// The carried items as rows: private silver first, then the examination
// talisman earned in earlier runs, then what the run collected; each item's
// categories for the overlay's tabs, and the hint text split into body,
// effect and notes.

#include <QCborMap>
#include <QList>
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
