/*
 * Turns monthly figures into a titled list of rows, dividers and hints, each with its tones.
 * build() picks the layout by resource key: silver and grain go through breakdown(), while
 * soldiers, refugees and population have their own layouts. Apart from build(), the functions work
 * only on what they are passed and keep nothing between calls. Tones follow the player's interest,
 * so a growing number is Green for population and Negative for refugees.
 */
#include "screens/game/present/tooltip_presenter.h"

#include <cmath>

#include "core/records/rec.h"

namespace present {

namespace {

using Kind = TooltipItem::Kind;
using Tone = TooltipTone;

// All dividers carry the same fixed tones, because the defaulted equality of TooltipItem compares
// every field.
TooltipItem divider() { return TooltipItem{Kind::Divider, {}, {}, Tone::TextDesc, Tone::TextSub, true}; }
// The value tone comes before the name tone here, the reverse of their order in TooltipItem, so
// that most callers can leave the name tone out.
TooltipItem row(const QString& name, const QString& value, Tone value_tone, Tone name_tone = Tone::TextDesc,
                bool spacer_min = true) {
  return TooltipItem{Kind::Row, name, value, name_tone, value_tone, spacer_min};
}
TooltipItem hint(const QString& text) { return TooltipItem{Kind::Hint, text, {}, Tone::TextSub, Tone::TextSub, true}; }

// A breakdown figure: "+n" good, "-n" bad, "0" quiet; no unit.
TooltipItem money_row(const QString& name, qint64 v, Tone name_tone, bool spacer_min) {
  if (v > 0) return row(name, QStringLiteral("+%1").arg(v), Tone::Green, name_tone, spacer_min);
  // The number brings its own minus sign; only the positive case has to add one.
  if (v < 0) return row(name, QString::number(v), Tone::Negative, name_tone, spacer_min);
  return row(name, QStringLiteral("0"), Tone::TextSub, name_tone, spacer_min);
}

// Zero counts as non-negative and gets a plus: 0 gives "+0/月", 30 gives "+30/月" and -30 gives
// "-30/月".
QString per_month_signed(qint64 v) { return QStringLiteral("%1%2/月").arg(v >= 0 ? QStringLiteral("+") : QString()).arg(v); }

}  // namespace

// The kind is tested because notes and hints keep their text in the name field too. The first
// match wins, and the pointer refers into items, so it holds only until that list changes.
const TooltipItem* TooltipContent::row(const QString& name) const {
  for (const TooltipItem& item : items)
    if (item.kind == TooltipItem::Kind::Row && item.name == name) return &item;
  return nullptr;
}

QString TooltipPresenter::title(const QString& key) {
  if (key == QLatin1String("yinliang")) return QStringLiteral("本月库银收支预计");
  if (key == QLatin1String("liangshi")) return QStringLiteral("本月官粮收支预计");
  if (key == QLatin1String("bingyong")) return QStringLiteral("兵勇增减预计");
  if (key == QLatin1String("liumin")) return QStringLiteral("流民暴动风险");
  if (key == QLatin1String("renkou_val")) return QStringLiteral("本月人口增减预计");
  return {};
}

// Anything below 2 falls to Tier1, including 0; breakdown() asks only from tier 1 upwards.
TooltipTone TooltipPresenter::grain_tier_tone(int tier) {
  if (tier >= 3) return Tone::Tier3;
  if (tier == 2) return Tone::Tier2;
  return Tone::Tier1;
}

QString TooltipPresenter::grain_tier_text(int tier) {
  if (tier >= 3) return QStringLiteral("彻底断粮，饿殍遍野（每月民望 -5）");
  if (tier == 2) return QStringLiteral("官仓已空，百姓断粮流散，已有饿殍（每月民望 -3）");
  return QStringLiteral("库存见底前预警，部分百姓开始流散（每月民望 -1）");
}

TooltipContent TooltipPresenter::breakdown(const QString& key, const QCborArray& rows,
                                           const GameState::GrainShortageTier* shortage) {
  TooltipContent out;
  out.key = key;
  out.title = title(key);
  // Returning before the first divider leaves only key, title and the empty flag, so no total of 0
  // is laid out for a resource without rows.
  if (rows.isEmpty()) {
    out.empty = true;
    return out;
  }
  out.items << divider();
  qint64 net = 0;
  for (const QCborValue& r : rows) {
    const qint64 v = rec::integer(r, QStringLiteral("value"));
    // The total is summed from the same values that are shown: rows of 120 and -150 end in a net
    // row of "-30" in the Negative tone.
    net += v;
    out.items << money_row(rec::str(r, QStringLiteral("label")), v, Tone::TextDesc, true);
  }
  out.items << divider() << money_row(QStringLiteral("净增减"), net, Tone::TextMain, false);
  // A null shortage, as for silver, or a tier of 0 ends the tooltip at the net row.
  if (shortage && shortage->tier >= 1) {
    out.items << divider()
              << row(QStringLiteral("缺粮告急"), shortage->label, grain_tier_tone(shortage->tier), Tone::TextMain);
    out.items << TooltipItem{Kind::Note, grain_tier_text(shortage->tier), {}, Tone::TextDesc, Tone::TextDesc, true};
  }
  return out;
}

// The order of the tests matters: no loss comes first, then both stores running dry, which
// overrides high attitudes, and only then the two thresholds. The percentages are fixed text, not
// taken from mutiny_probability, so they have to be kept in step with the rule that yields it.
QString TooltipPresenter::soldier_advice(const SoldierFigures& f) {
  if (f.deficit_loss <= 0)
    return QStringLiteral("兵勇每月消耗官粮与库银。若仅单方不足，民望或武略高于70可降低哗变概率，二者均高则降至极低。");
  // Both stores must end the month at zero or less. Grain 100 with a net of -100 counts as used
  // up, but silver 1 with a net of 0 is enough to keep this false.
  const bool dry = f.grain + f.grain_net <= 0 && f.silver + f.silver_net <= 0;
  if (dry) return QStringLiteral("官粮与库银双重枯竭！民望/武略缓解手段全部失效，下月极易爆发激烈哗变！");
  // Strictly above: exactly 70 gives no relief.
  const bool high_m = f.minwang > 70, high_k = f.wulue > 70;
  if (high_m && high_k) return QStringLiteral("官粮或库银不足，但民望与武略皆高（均>70），哗变概率降至极低（20%）！");
  if (high_m || high_k) return QStringLiteral("官粮或库银不足，但民望或武略高于70，哗变概率折半（50%）！");
  return QStringLiteral(
      "官粮或库银不足，且民望和武略偏低（无一>70），既无银自购又无威望镇压，哗变概率极高（100%）！");
}

TooltipContent TooltipPresenter::soldiers(const SoldierFigures& f) {
  TooltipContent out;
  out.key = QStringLiteral("bingyong");
  out.title = title(out.key);
  // Half a unit of silver per soldier, with the fraction dropped: 101 soldiers cost 50. Grain is
  // one unit per soldier, so the count itself is printed in that row.
  const qint64 pay = qint64(double(f.bingyong) * 0.5);
  out.items << divider();
  out.items << row(QStringLiteral("粮草消耗"), QStringLiteral("%1/月").arg(f.bingyong),
                   f.bingyong > 0 ? Tone::Amber : Tone::TextSub);
  out.items << row(QStringLiteral("军饷消耗"), QStringLiteral("%1/月").arg(pay), pay > 0 ? Tone::Amber : Tone::TextSub);
  if (f.has_zhao_dao) out.items << row(QStringLiteral("赵刀操练"), QStringLiteral("+50/月"), Tone::Green);
  out.items << divider();
  // The loss decides, not the probability: with no loss the risk row reads 0% whatever
  // mutiny_probability holds. soldier_advice() branches on the same figure, which keeps rows and
  // hint in agreement.
  if (f.deficit_loss > 0) {
    // Rounded before the cast, since 0.29 * 100.0 lies just under 29 in floating point and would
    // be cut to 28.
    out.items << row(QStringLiteral("哗变风险"), QStringLiteral("%1%").arg(qint64(std::round(f.mutiny_probability * 100.0))),
                     Tone::Negative);
    out.items << row(QStringLiteral("哗变减员"), QStringLiteral("-%1/月").arg(f.deficit_loss), Tone::Negative,
                     Tone::TextMain);
  } else {
    out.items << row(QStringLiteral("哗变风险"), QStringLiteral("0%"), Tone::Green);
    out.items << row(QStringLiteral("哗变减员"), QStringLiteral("0/月"), Tone::Green, Tone::TextMain);
  }
  out.items << hint(soldier_advice(f) + QStringLiteral("\n【暴动防御】兵勇数≥流民10%时兵力充足，爆发流民哗变、起义时可使损失减半。"));
  return out;
}

// The bounds are inclusive and tested from the highest down, so 0.3 is Orange and 0.15 is Amber.
TooltipTone TooltipPresenter::share_tone(double r) {
  if (r >= 0.5) return Tone::Negative;
  if (r >= 0.3) return Tone::Orange;
  if (r >= 0.15) return Tone::Amber;
  return Tone::Green;
}

TooltipTone TooltipPresenter::level_tone(int v) {
  if (v >= 3) return Tone::Negative;
  if (v == 2) return Tone::Orange;
  if (v == 1) return Tone::Amber;
  return Tone::Green;
}

// Any chance above zero is at least Amber; Green is left for no chance at all.
TooltipTone TooltipPresenter::probability_tone(double q) {
  if (q >= 0.5) return Tone::Negative;
  if (q >= 0.2) return Tone::Orange;
  if (q > 0) return Tone::Amber;
  return Tone::Green;
}

TooltipContent TooltipPresenter::refugees(const GameState::RiotInfo& riot, const GameState::LiuminNetChange& flow) {
  TooltipContent out;
  out.key = QStringLiteral("liumin");
  out.title = title(out.key);
  out.items << divider();
  // The ratio is a fraction, so 0.153 prints as "15.3%". The tone uses the unrounded value.
  out.items << row(QStringLiteral("流民占比"), QString::asprintf("%.1f%%", riot.ratio * 100.0), share_tone(riot.ratio));
  const int g = flow.base_growth, s = flow.grain_shortage_growth, t = flow.settled, d = flow.ref_death;
  // Also shown at zero inflow when refugees were settled; the row then reads "+0/月" in Green.
  if (g > 0 || t > 0) out.items << row(QStringLiteral("每月涌入"), per_month_signed(g), g <= 0 ? Tone::Green : Tone::Negative);
  if (s > 0) out.items << row(QStringLiteral("断粮流散"), QStringLiteral("+%1/月").arg(s), Tone::Negative);
  if (t > 0) out.items << row(QStringLiteral("文教安民"), QStringLiteral("-%1/月").arg(t), Tone::Green);
  if (d > 0) out.items << row(QStringLiteral("流民饿殍"), QStringLiteral("-%1/月").arg(d), Tone::Green);
  if (g > 0 || t > 0 || d > 0) {
    // Taken from the flow as it stands, not added up from the rows above. The tones are the
    // reverse of those in population(): a shrinking number is Green.
    const int n = flow.net_change;
    out.items << divider()
              << row(QStringLiteral("净增减"), per_month_signed(n),
                     n > 0 ? Tone::Negative : (n < 0 ? Tone::Green : Tone::TextSub), Tone::TextMain);
  }
  out.items << row(QStringLiteral("当前等级"), riot.label.isEmpty() ? QStringLiteral("安全") : riot.label,
                   level_tone(riot.level));
  // During a cooldown the word replaces the percentage, so riot.probability is not shown.
  if (riot.cooldown)
    out.items << row(QStringLiteral("月触发概率"), QStringLiteral("冷却中"), Tone::TextSub);
  else
    out.items << row(QStringLiteral("月触发概率"), QString::asprintf("%.0f%%", riot.probability * 100.0),
                     probability_tone(riot.probability));
  if (riot.level > 0) out.items << divider() << hint(QStringLiteral("高文教可转化流民，民望/城防可降低暴动概率。"));
  return out;
}

TooltipContent TooltipPresenter::population(const GameState::RenkouNetChange& flow) {
  TooltipContent out;
  out.key = QStringLiteral("renkou_val");
  out.title = title(out.key);
  out.items << divider();
  out.items << row(QStringLiteral("休养生息"), per_month_signed(flow.natural_growth), Tone::Green);
  // The settled people who are a minus in refugees() are a gain here.
  if (flow.settled > 0) out.items << row(QStringLiteral("文教安民入籍"), per_month_signed(flow.settled), Tone::Green);
  // The losses arrive as positive counts and are negated for display: 40 becomes "-40/月".
  if (flow.to_refugee > 0) out.items << row(QStringLiteral("断粮流散"), per_month_signed(-flow.to_refugee), Tone::Negative);
  if (flow.pop_death > 0) out.items << row(QStringLiteral("人口饿殍"), per_month_signed(-flow.pop_death), Tone::Negative);
  const int n = flow.net_change;
  out.items << divider()
            << row(QStringLiteral("净增减"), per_month_signed(n), n > 0 ? Tone::Green : (n < 0 ? Tone::Negative : Tone::TextSub),
                   Tone::TextMain);
  if (flow.tier >= 1)
    out.items << divider() << hint(QStringLiteral("缺粮%1导致百姓流散、饿殍；及时补粮可止损。").arg(flow.tier_label));
  return out;
}

// An unknown key yields a default content, whose empty flag is false, so callers cannot use that
// flag to detect one.
TooltipContent TooltipPresenter::build(GameState& state, const QString& key) {
  // Has to run before the branches below, which read the rows it rebuilds.
  if (key != QLatin1String("liumin")) state.update_monthly_breakdowns();
  if (key == QLatin1String("yinliang")) return breakdown(key, state.monthly_silver_breakdown);
  if (key == QLatin1String("liangshi")) {
    if (state.monthly_grain_breakdown.isEmpty()) return breakdown(key, {});
    const GameState::GrainShortageTier tier = state.get_grain_shortage_tier();
    // The pointer to the local tier is good only during this call; breakdown() copies the label
    // and keeps no pointer.
    return breakdown(key, state.monthly_grain_breakdown, &tier);
  }
  if (key == QLatin1String("bingyong")) {
    SoldierFigures f;
    f.bingyong = rec::integer(state.city, QStringLiteral("bingyong"));
    f.grain = rec::integer(state.city, QStringLiteral("liangshi"));
    f.silver = rec::integer(state.city, QStringLiteral("yinliang"));
    // Summing the rows gives the net that soldier_advice() adds to the stock. as_const keeps the
    // loop from detaching the shared array.
    for (const QCborValue& r : std::as_const(state.monthly_grain_breakdown)) f.grain_net += rec::integer(r, QStringLiteral("value"));
    for (const QCborValue& r : std::as_const(state.monthly_silver_breakdown)) f.silver_net += rec::integer(r, QStringLiteral("value"));
    const GameState::MutinyInfo mutiny = state.get_mutiny_info();
    f.mutiny_probability = mutiny.probability;
    f.deficit_loss = mutiny.deficit_loss;
    f.has_zhao_dao = state.items.contains(QStringLiteral("zhao_dao"));
    // A missing value counts as 50, which is below the threshold of 70 and so brings no relief.
    f.minwang = int(rec::integer(state.attitudes, QStringLiteral("minwang"), 50));
    f.wulue = int(rec::integer(state.stats, QStringLiteral("wulue"), 50));
    return soldiers(f);
  }
  if (key == QLatin1String("liumin")) return refugees(state.get_riot_info(), state.get_monthly_liumin_net_change());
  if (key == QLatin1String("renkou_val")) return population(state.get_monthly_renkou_net_change());
  return {};
}

}  // namespace present
