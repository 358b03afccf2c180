/*
 * Turns the city record and the run's stage into the texts and flags of the resource bar, and does
 * the number work of a count-up. build() makes a cell for each key in KEYS(), shown or not, and
 * takes its visibility from key_set(). For a count-up, parse_numeric_text() takes a label apart,
 * parsed_count_value() gives its number in plain units, and count_up_text() joins prefix, running
 * number and suffix again. Both paths share format_large_number().
 */
#include "screens/game/present/resource_presenter.h"

#include <cmath>

#include "core/game_state.h"
#include "core/records/rec.h"

namespace present {

QString format_large_number(qint64 val) {
  // The size is tested without the sign, so -15000 becomes -1.5万 while 9999 stays in digits.
  if (std::llabs(val) < 10000) return QString::number(val);
  QString text = QString::number(double(val) / 10000.0, 'f', 1) + QStringLiteral("万");
  // 20000 first reads 2.0万; the last three characters are cut and 万 is put back, giving 2万.
  if (text.endsWith(QStringLiteral(".0万"))) text = text.left(text.size() - 3) + QStringLiteral("万");
  return text;
}

const QStringList& ResourcePresenter::KEYS() {
  static const QStringList keys = {QStringLiteral("yinliang"), QStringLiteral("liangshi"), QStringLiteral("bingyong"),
                                   QStringLiteral("renkou_val"), QStringLiteral("liumin")};
  return keys;
}

QString ResourcePresenter::caption(const QString& key) {
  if (key == QLatin1String("yinliang")) return QStringLiteral("库银");
  if (key == QLatin1String("liangshi")) return QStringLiteral("官粮");
  if (key == QLatin1String("bingyong")) return QStringLiteral("兵勇");
  if (key == QLatin1String("renkou_val")) return QStringLiteral("人口");
  if (key == QLatin1String("liumin")) return QStringLiteral("流民");
  return key;
}

QStringList ResourcePresenter::key_set(const GameState& state) {
  if (state.is_after_sun_chuanting_branch_split())
    return {QStringLiteral("yinliang"), QStringLiteral("liangshi"), QStringLiteral("bingyong")};
  return KEYS();
}

bool ResourcePresenter::should_show_top_resources(const GameState& state) {
  // The transition flag holds the bar back until the change to governance is over, unless the rule
  // below already shows it.
  if (state.is_governance_mode() && !state.transitioning_to_governance) return true;
  return state.is_after_sun_chuanting_branch_split() && !state.city.isEmpty();
}

ResourceBarContent ResourcePresenter::build(const GameState& state, bool phone_portrait) {
  ResourceBarContent out;
  out.bar_visible = should_show_top_resources(state);
  out.shown_keys = key_set(state);
  out.tooltips_enabled = !state.is_after_sun_chuanting_branch_split();
  const QString gap = phone_portrait ? QStringLiteral("  ") : QStringLiteral(" ");
  for (const QString& key : KEYS()) {
    ResourceCell cell;
    cell.key = key;
    cell.visible = out.shown_keys.contains(key);
    cell.value = rec::integer(state.city, key);
    // Only silver may stand below zero on the bar.
    const qint64 shown = key == QLatin1String("yinliang") ? cell.value : std::max<qint64>(0, cell.value);
    cell.text = caption(key) + gap + format_large_number(shown);
    out.cells << cell;
  }
  return out;
}

QString ResourcePresenter::identity_text(const QString& identity, bool phone_portrait) {
  if (!phone_portrait) return identity;
  QString text = identity;
  for (const QChar bracket : {QChar(u'('), QChar(u'（')}) {
    const qsizetype at = text.indexOf(bracket);
    // The second bracket form is searched for in what the first cut left, so the earlier of the
    // two decides, whatever their order.
    if (at >= 0) text = text.left(at);
  }
  return text.trimmed();
}

// For "库银 1.5万" the prefix is "库银 ", the value 1.5 and the suffix "万"; the value isn't multiplied
// here.
ParsedNumber parse_numeric_text(const QString& text) {
  ParsedNumber out;
  out.has_wan = text.contains(QStringLiteral("万"));
  qsizetype start = -1;
  // isDigit() also accepts digits of other scripts; the limit of 128 leaves 0 to 9.
  for (qsizetype i = 0; i < text.size(); ++i)
    if (text.at(i).isDigit() && text.at(i).unicode() < 128) {
      start = i;
      break;
    }
  if (start < 0) return out;
  qsizetype end = start;
  bool point = false;
  while (end < text.size() && ((text.at(end).isDigit() && text.at(end).unicode() < 128) || text.at(end) == u'.')) {
    if (text.at(end) == u'.') point = true;
    ++end;
  }
  const QString run = text.mid(start, end - start);
  bool ok = false;
  out.value = point ? run.toDouble(&ok) : double(run.toLongLong(&ok));
  // A run such as 1.2.3, or an integer too large for qint64, ends here with success false and
  // prefix and suffix empty.
  if (!ok) return out;
  out.success = true;
  out.is_int = !point;
  out.prefix = text.left(start);
  out.suffix = text.mid(end);
  return out;
}

double parsed_count_value(const ParsedNumber& parsed) {
  return parsed.has_wan ? parsed.value * 10000.0 : parsed.value;
}

QString count_up_text(const ParsedNumber& parsed, double running) {
  QString number;
  QString suffix = parsed.suffix;
  if (parsed.has_wan) {
    // running is in plain units, not in 万: 12345.6 gives 1.2万 but 8000 gives 8000. The formatter
    // adds 万 when it is due, so the suffix has to lose its own.
    number = format_large_number(qint64(std::trunc(running)));
    suffix.remove(QStringLiteral("万"));
  } else if (parsed.is_int) {
    number = QString::number(qint64(std::trunc(running)));
  } else {
    number = QString::number(running, 'f', 1);
  }
  return parsed.prefix + number + suffix;
}

}  // namespace present
