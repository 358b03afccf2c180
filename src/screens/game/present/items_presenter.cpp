/*
 * Turns the run's silver, talismans and collected item ids into display rows, and works out how
 * those rows are tabbed, worded and placed. Rows come from build_display_items; item_overlay_tabs
 * derives the tabs from them, resolve_item_category checks a selection against those tabs, and
 * items_in_category filters the rows by the result. For a card, a row's description is split into
 * sections and joined again as tooltip lines, which item_line_kind then sorts by their opening
 * characters. The text built here and the prefixes tested here must therefore change together.
 * Apart from constant lists nothing is kept between calls.
 */
#include "screens/game/present/items_presenter.h"

#include <QSet>
#include <algorithm>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/save_manager.h"
#include "screens/game/present/placeholders.h"
#include "screens/game/present/resource_presenter.h"

namespace present {

namespace {

// The order here is also the order of the personal tabs, and personal_stat_label pairs its labels
// with these keys by position.
const QStringList& personal_stat_keys() {
  static const QStringList keys{QStringLiteral("wentao"), QStringLiteral("wulue"), QStringLiteral("lizheng"),
                                QStringLiteral("tizhi")};
  return keys;
}

// Looks the label up by the key's index, so both lists need the same length and order: "lizheng"
// is index 2 and gives "理政". An unknown key comes back unchanged.
QString personal_stat_label(const QString& key) {
  static const QStringList labels{QStringLiteral("文韬"), QStringLiteral("武略"), QStringLiteral("理政"),
                                  QStringLiteral("体质")};
  const int i = int(personal_stat_keys().indexOf(key));
  return i < 0 ? key : labels.at(i);
}

QStringList map_keys(const QCborMap& m) {
  QStringList out;
  for (auto it = m.constBegin(); it != m.constEnd(); ++it) out << it.key().toString();
  return out;
}

}  // namespace

// Takes only the names of the affected stats, not the amounts, so a penalty puts an item under a
// tab just as a bonus does. Keys that are in neither stat list are ignored.
ItemCategories compute_item_categories(const QString& item_id, const QCborMap& item_def) {
  const QStringList& city_keys = GameData::instance().CITY_STAT_KEYS;
  ItemCategories out;
  for (const QString& k : map_keys(rec::map(item_def, QStringLiteral("cityEffects"))))
    if (city_keys.contains(k) && !out.categories.contains(k)) out.categories << k;
  for (const QString& k : map_keys(rec::map(item_def, QStringLiteral("effects"))))
    if (personal_stat_keys().contains(k) && !out.categories.contains(k)) out.categories << k;
  // Two different stats are enough for the 全能 tab: one city effect plus one personal effect gives
  // a size of 2. gaoji_banyin is put there whatever its definition lists.
  out.multi = out.categories.size() >= 2 || item_id == u"gaoji_banyin";
  return out;
}

// Three lines: a fixed saying, the monthly income and the state's own salary description. The
// income line must keep its "[每月进账" opening, because item_line_kind recognises it as an effect by
// that.
QString build_private_silver_item_desc(const GameState& state) {
  const int salary = state.get_monthly_official_salary();
  const QString income = salary > 0 ? QStringLiteral("[每月进账：俸银 +%1]").arg(salary)
                                    : QStringLiteral("[每月进账：暂无固定俸银]");
  return QStringList{QStringLiteral("天下熙熙，皆为利来。银子不会说话，但它能替你说很多话。"), income,
                     state.get_monthly_official_salary_desc()}
      .join(QLatin1Char('\n'));
}

QList<DisplayItem> build_display_items(const GameState& state, int talismans) {
  const GameData& data = GameData::instance();
  QList<DisplayItem> out;
  // The silver row has no id, icon or categories, so it appears under "all" but under no stat tab.
  DisplayItem silver;
  silver.name = QStringLiteral("私银 %1").arg(format_large_number(state.private_silver));
  silver.source = QStringLiteral("私产");
  silver.desc = build_private_silver_item_desc(state);
  out << silver;

  const QString kuixing = QString::fromLatin1(SaveManager::KUIXING_FU_ITEM_ID);
  // The talisman row needs the hanmen character, a count above zero and a definition in the game
  // data; if one is missing, the row is left out. The count comes from the argument, not from
  // state.items.
  if (state.char_id == u"hanmen" && talismans > 0 && data.ITEM_DEFS.value(kuixing).isMap()) {
    const QCborMap def = data.ITEM_DEFS.value(kuixing).toMap();
    DisplayItem item;
    item.id = kuixing;
    item.name = QStringLiteral("%1 ×%2").arg(rec::str(def, QStringLiteral("name"), QStringLiteral("魁星符"))).arg(talismans);
    item.source = rec::str(def, QStringLiteral("source"), QStringLiteral("科举进取"));
    item.desc = rec::str(def, QStringLiteral("desc")) +
                QStringLiteral("\n当前持有：%1 / %2").arg(talismans).arg(SaveManager::KUIXING_FU_MAX_COUNT);
    item.icon = rec::str(def, QStringLiteral("icon"));
    const ItemCategories c = compute_item_categories(kuixing, def);
    item.categories = c.categories;
    item.multi = c.multi;
    out << item;
  }

  for (const QString& id : state.items) {
    const QCborValue v = data.ITEM_DEFS.value(id);
    // An id without a definition map is skipped without a row, so there can be fewer rows than ids
    // in state.items. A repeated id gets a row each time.
    if (!v.isMap()) continue;
    const QCborMap def = v.toMap();
    DisplayItem item;
    item.id = id;
    item.name = rec::str(def, QStringLiteral("name"), id);
    item.source = rec::str(def, QStringLiteral("source"), QStringLiteral("未知"));
    item.desc = rec::str(def, QStringLiteral("desc"));
    item.icon = rec::str(def, QStringLiteral("icon"));
    // The income depends on the state, so it is appended to the description on each build. The
    // opening bracket matters: a line starting with plain "当前" would count as a note.
    if (id == u"gaoji_banyin") {
      const GameState::GaojiBanyinIncome in = state.get_gaoji_banyin_income();
      item.desc += QStringLiteral("\n[当前收益：%1（每月库银 +%2，官粮 +%3，私银 +%4）]")
                       .arg(in.label)
                       .arg(in.silver)
                       .arg(in.grain)
                       .arg(in.private_silver);
    }
    const ItemCategories c = compute_item_categories(id, def);
    item.categories = c.categories;
    item.multi = c.multi;
    out << item;
  }
  // The city placeholders of item texts, filled as they are shown.
  const Placeholders texts = Placeholders::for_texts(state);
  // Runs after all rows are complete, so placeholders are also filled in the silver row and in the
  // texts appended above.
  for (DisplayItem& item : out) {
    item.name = texts.apply(item.name);
    item.source = texts.apply(item.source);
    item.desc = texts.apply(item.desc);
  }
  return out;
}

// Tests the trimmed line against fixed openings that mark a remark about the present situation.
// Both the full-width and the ASCII colon are listed where a colon belongs to the opening.
bool is_item_detail_note_line(const QString& line) {
  static const QStringList starts{"当前持有：", "当前持有:", "寒门开局加成：", "寒门开局加成:", "开局携带：",
                                  "开局携带:",  "眼下",      "当前",           "当下",           "此时",
                                  "目前",       "已持有",    "你现任"};
  const QString t = line.trimmed();
  for (const QString& s : starts)
    if (t.startsWith(s)) return true;
  return false;
}

// Cuts out the effect first, then sorts the remaining lines into body and notes. For
// "旧书\n[效果：文韬+1]\n备注：残页" the marker is at 4 and the closing bracket at 11, which gives body "旧书",
// effect "文韬+1" and note "残页". Blank text gives three empty sections.
ItemSections split_item_description_sections(const QString& raw_desc) {
  const QString desc = raw_desc.trimmed();
  ItemSections out;
  if (desc.isEmpty()) return out;
  int marker = int(desc.indexOf(QStringLiteral("效果：")));
  // The ASCII colon is tried only when the full-width form is absent. Only the first marker found
  // is used.
  if (marker < 0) marker = int(desc.indexOf(QStringLiteral("效果:")));
  QString body = desc;
  QString effect;
  if (marker >= 0) {
    const bool bracket = marker > 0 && desc.at(marker - 1) == QLatin1Char('[');
    const int start = bracket ? marker - 1 : marker;
    // The search starts at the marker, so brackets earlier in the text are not mistaken for the
    // closing one.
    const int close = bracket ? int(desc.indexOf(QLatin1Char(']'), marker)) : -1;
    if (bracket && close >= 0) {
      effect = desc.mid(marker, close - marker);
      const QString before = desc.left(start).trimmed();
      const QString after = desc.mid(close + 1).trimmed();
      // Text on both sides of the bracket is kept and joined by a line break, so what followed the
      // effect can still be sorted as body or note below.
      body = after.isEmpty() ? before : before + QLatin1Char('\n') + after;
    } else {
      // Without a bracket pair nothing shows where the effect ends, so it takes everything up to
      // the end of the text, later lines included.
      effect = desc.mid(marker);
      body = desc.left(start);
    }
    if (effect.startsWith(QLatin1Char('['))) effect.remove(0, 1);
    if (effect.endsWith(QLatin1Char(']'))) effect.chop(1);
    // Both spellings of the marker are three characters long, so one removal serves either. The
    // tooltip puts its own "效果: " back.
    if (effect.startsWith(QStringLiteral("效果：")) || effect.startsWith(QStringLiteral("效果:"))) effect.remove(0, 3);
    effect = effect.trimmed();
  }
  QStringList body_lines, notes;
  for (QString line : body.split(QLatin1Char('\n'))) {
    line = line.trimmed();
    if (line.isEmpty()) continue;
    // The "备注" prefix is dropped, while lines recognised by their opening keep their full wording,
    // since there the opening is part of the sentence.
    if (line.startsWith(QStringLiteral("备注：")) || line.startsWith(QStringLiteral("备注:")))
      notes << line.mid(3);
    else if (is_item_detail_note_line(line))
      notes << line;
    else
      body_lines << line;
  }
  out.body = body_lines.join(QLatin1Char('\n')).trimmed();
  out.effect = effect;
  out.note = notes.join(QLatin1Char('\n')).trimmed();
  return out;
}

// Each non-empty section is preceded by an empty line; an empty section adds neither. The effect
// is rewritten in brackets, which is the form item_line_kind looks for.
QString build_item_tooltip_text(const DisplayItem& item) {
  QStringList lines{item.name, QStringLiteral("得自 ") + item.source};
  if (!item.desc.trimmed().isEmpty()) {
    const ItemSections s = split_item_description_sections(item.desc);
    if (!s.body.isEmpty()) lines << QString() << s.body;
    if (!s.effect.isEmpty()) lines << QString() << QStringLiteral("[效果: %1]").arg(s.effect);
    if (!s.note.isEmpty()) lines << QString() << s.note;
  }
  return lines.join(QLatin1Char('\n'));
}

// Works on single lines of the tooltip text. Income lines stay in the body section when the
// description is split, so they are picked out as effects here by their brackets.
ItemLineKind item_line_kind(const QString& line) {
  if (is_item_detail_note_line(line)) return ItemLineKind::Note;
  if (line.startsWith(QStringLiteral("[效果")) || line.startsWith(QStringLiteral("[当前收益")) ||
      line.startsWith(QStringLiteral("[每月进账")))
    return ItemLineKind::Effect;
  return ItemLineKind::Body;
}

QString item_badge_glyph(const DisplayItem& item) {
  if (!item.icon.isEmpty()) return item.icon;
  const QString name = item.name.trimmed();
  if (name.isEmpty()) return QStringLiteral("物");
  // One character, not half of a pair.
  return name.left(name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1);
}

// The values are positional and follow the field order of ItemDetailMetrics, so a field added or
// moved there has to be matched in all three rows.
ItemDetailMetrics item_detail_metrics(ItemCardForm form) {
  switch (form) {
    case ItemCardForm::PhonePortrait:
      return {880, 48, 40, 18, 53, 38, 38, 41, 32, 12, 16, 12};
    case ItemCardForm::PhoneLandscape:
      return {546, 18, 16, 9, 25, 16, 17, 18, 14, 7, 12, 12};
    case ItemCardForm::Other:
      break;
  }
  return {420, 14, 12, 7, 19, 12, 13, 14, 11, 5, 10, 10};
}

// Screen margins and card margins are both taken off twice. For the Other form in a 400 wide
// viewport the room is 400 - 20 - 28 = 352, which replaces the usual 420.
int item_detail_content_width(ItemCardForm form, double viewport_width) {
  const ItemDetailMetrics m = item_detail_metrics(form);
  const int room = int(viewport_width) - 2 * m.screen_margin - 2 * m.margin_x;
  return std::max(120, std::min(m.content_width, room));
}

// Prefers one side of the item, flips to the opposite side when the card would cross the margin,
// then clamps into the viewport. For Other, with an 800 wide viewport, a 448 wide card and an item
// from 500 to 560, x starts at 570, overflows 790 and flips to 500 - 10 - 448 = 42.
ItemCardPlacement place_item_detail_card(const QRectF& item, const QSizeF& card, const QSizeF& viewport,
                                         ItemCardForm form) {
  const ItemDetailMetrics m = item_detail_metrics(form);
  const double margin = m.screen_margin;
  const double gap = m.gap;
  ItemCardPlacement out;
  // Fixed before positioning, because the flip and the clamp below must use the height the card
  // really takes, not that of its content.
  out.height = std::min(card.height(), std::max(120.0, viewport.height() - 2 * margin));
  const double w = card.width();
  const double h = out.height;
  double x, y;
  // Portrait centres the card under the item and flips it above; the other forms put it to the
  // right, level with the item's top, and flip it left.
  if (form == ItemCardForm::PhonePortrait) {
    x = item.center().x() - w / 2;
    y = item.bottom() + gap;
    if (y + h > viewport.height() - margin) y = item.top() - gap - h;
  } else {
    x = item.right() + gap;
    y = item.top();
    if (x + w > viewport.width() - margin) x = item.left() - gap - w;
  }
  // The left and top margins win when the card is larger than the viewport.
  x = std::max(margin, std::min(x, viewport.width() - margin - w));
  y = std::max(margin, std::min(y, viewport.height() - margin - h));
  out.pos = QPointF(x, y);
  return out;
}

// Offers a tab only for categories some row has. The order follows the stat key lists, not the
// rows, so tabs keep their relative places as items come and go.
QList<ItemTab> item_overlay_tabs(const QList<DisplayItem>& items) {
  const GameData& data = GameData::instance();
  QSet<QString> used;
  bool any_multi = false;
  for (const DisplayItem& it : items) {
    any_multi = any_multi || it.multi;
    for (const QString& c : it.categories) used.insert(c);
  }
  QList<ItemTab> tabs{{QStringLiteral("all"), QStringLiteral("全部")}};
  if (any_multi) tabs << ItemTab{QStringLiteral("multi"), QStringLiteral("全能")};
  for (const QString& k : data.CITY_STAT_KEYS)
    if (used.contains(k)) tabs << ItemTab{k, rec::str(data.CITY_STAT_LABELS, k, k)};
  for (const QString& k : personal_stat_keys())
    if (used.contains(k)) tabs << ItemTab{k, personal_stat_label(k)};
  return tabs;
}

// Needed when the rows change while a tab is selected: once its last item is gone the tab no
// longer exists, and the view falls back to all items.
QString resolve_item_category(const QList<ItemTab>& tabs, const QString& selected) {
  for (const ItemTab& t : tabs)
    if (t.key == selected) return selected;
  return QStringLiteral("all");
}

// "multi" tests the flag rather than the category list, so an item can appear there and under each
// of its stats. Row order is kept.
QList<DisplayItem> items_in_category(const QList<DisplayItem>& items, const QString& key) {
  if (key == u"all") return items;
  QList<DisplayItem> out;
  for (const DisplayItem& it : items)
    if (key == u"multi" ? it.multi : it.categories.contains(key)) out << it;
  return out;
}

// Entries are indexes into the list being shown. A count of 5 in 3 columns gives 0, 1, 2 and 3, 4,
// -1, so each row has the full width; a count of zero gives no rows.
QList<QList<int>> item_grid_rows(int count, int columns) {
  QList<QList<int>> rows;
  if (columns <= 0) return rows;
  for (int i = 0; i < count; i += columns) {
    QList<int> row;
    for (int j = 0; j < columns; ++j) row << (i + j < count ? i + j : -1);
    rows << row;
  }
  return rows;
}

}  // namespace present
