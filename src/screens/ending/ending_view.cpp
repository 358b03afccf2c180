/*
 * Turns a finished run and the game catalogue into plain values that can be drawn: labelled chips,
 * reward texts and layout sizes. The functions share no state and need no call order; each result
 * depends on the arguments and fixed constants. Chip text and chip width are separate steps, since
 * the width is estimated from a finished text and the font size of the chosen layout.
 */
#include "screens/ending/ending_view.h"

#include <QHash>
#include <cmath>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/save_manager.h"
#include "core/services/effects_service.h"
#include "screens/game/present/tag_filter.h"

namespace ending_view {

QList<Chip> stat_chips(const GameState& state, const GameData& data) {
  QList<Chip> out;
  for (const QString& key : data.STAT_KEYS) {
    // Silver is skipped here because its chip is built after the loops from state.private_silver;
    // without this a run holding that key would show it twice.
    if (key == QLatin1String("private_silver") || key == QLatin1String("renmai")) continue;
    // A key the run lacks gets no chip, rather than one reading 0.
    if (!state.stats.contains(key)) continue;
    const QString label = rec::str(data.STAT_LABELS, key, key);
    out << Chip{label + QLatin1Char(' ') + QString::number(rec::integer(state.stats, key)), false};
  }
  for (const QString& key : data.ATT_KEYS) {
    if (!state.attitudes.contains(key)) continue;
    const qint64 value = rec::integer(state.attitudes, key);
    const QString label = rec::str(data.ATT_LABELS, key, key);
    // Zero already alerts: 0 is flagged, 1 is not.
    out << Chip{label + QLatin1Char(' ') + QString::number(value), value <= 0};
  }
  out << Chip{QStringLiteral("私银 ") + QString::number(state.private_silver), false};
  return out;
}

QList<Chip> tag_chips(const GameState& state) {
  // QHash has no dependable order, so this list keeps the sequence of first meetings.
  QStringList order;
  QHash<QString, int> counts;
  for (const QString& tag : state.tags) {
    const QString name = EffectsService::normalize_tag_name(tag);
    // An internal route tag normalises to nothing: no chip without a name.
    if (name.isEmpty() || !present::should_show_tag(tag)) continue;
    // This test must come before the increment, because operator[] inserts the name and it would
    // then never reach the list.
    if (!counts.contains(name)) order << name;
    ++counts[name];
  }
  QList<Chip> out;
  for (const QString& name : order) {
    const int n = counts.value(name);
    out << Chip{n > 1 ? QStringLiteral("%1 × %2").arg(name).arg(n) : name, false};
  }
  return out;
}

bool offers_back_to_choices(const QString& id) {
  return id == QLatin1String("jingguan_ending_yijia") || id == QLatin1String("jingguan_ending_erjia") ||
         id == QLatin1String("jingguan_ending_sanjia_datong");
}

QString reward_narrative() {
  return QStringLiteral(
      "科举不易，寒门尤其不易。别人赶考带的是书童、盘缠与座师门路，你带着半截蜡烛、一方旧砚，还有家里从牙缝里"
      "省出来的几串钱。保结要人作保，号舍要身子硬撑，红榜前还要一次次把名字从头看到尾。\n\n"
      "你的科举进取之心已上达苍穹，案头忽多一纸朱符。纸边微卷，墨迹却新，上书八字：魁星点斗，独占鳌头。\n\n"
      "已获得魁星符一张。愿魁星点斗、文曲垂光，护你下一回入场落笔，一举夺魁。");
}

QString reward_item_text(const QCborMap& item_defs, const QCborMap& reward) {
  const QString item_id = rec::str(reward, QStringLiteral("item_id"), QStringLiteral("kuixing_fu"));
  QString desc = rec::str(rec::map(item_defs, item_id), QStringLiteral("desc"));
  if (desc.isEmpty())
    desc = QStringLiteral("可随身携带的魁星符箓，上面写的是「魁星点斗，独占鳌头」，挂在书袋床头等处皆可。\n[效果：文韬 +1]");
  const qint64 count = rec::integer(reward, QStringLiteral("count"), 0);
  const qint64 max = rec::integer(reward, QStringLiteral("max_count"), SaveManager::KUIXING_FU_MAX_COUNT);
  return desc + QStringLiteral("\n\n当前持有：%1 / %2").arg(count).arg(max);
}

Metrics metrics_for(bool portrait, QSize viewport) {
  Metrics m;
  m.portrait = portrait;
  const double vw = viewport.width();
  const double vh = viewport.height();
  if (portrait) {
    // A 1080 × 1920 viewport gives 1015 × 1690. Below the lower bounds the page is larger than the
    // viewport.
    m.page = QSize(int(std::lround(std::clamp(vw * 0.94, 300.0, 1800.0))),
                   int(std::lround(std::clamp(vh * 0.88, 600.0, 2400.0))));
    m.title_font = 70;
    m.badge_font = 24;
    m.emotion_font = 36;
    m.body_font = 43;
    m.body_line_spacing = 12;
    m.comment_font = 41;
    m.header_body_gap = 64;
    m.comment_gap = 48;
    m.section_font = 37;
    m.chip_font = 32;
    m.chip_height = 54;
    m.stat_chip_min_width = 132;
    m.tag_chip_min_width = 168;
    m.button = QSize(448, 115);
    m.button_font = 36;
    m.button_gap = 20;
  } else {
    // The lower bound wins over the cap on a very low window.
    const double h = std::max(std::min(vh * 0.9, vh), vh * 0.5 + 280.0);
    // At a height of 1080 the 90% share wins, 972 over 820; at 600 the floor wins, 580 over 540.
    // They meet at 700. The other sizes keep the struct's defaults.
    m.page = QSize(700, int(std::lround(h)));
  }
  return m;
}

int chip_width(const QString& text, int font_size, int min_width) {
  // Four characters at font 12 give 55.2 + 48, rounded up to 104; one character gives 62, so a
  // minimum of 64 takes over. size() counts UTF-16 units, not measured glyph widths.
  const int by_text = int(std::ceil(double(text.size()) * font_size * 1.15 + 48.0));
  return std::max(min_width, by_text);
}

}  // namespace ending_view
