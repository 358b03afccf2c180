/*
 * Turns a pending act change and the game state into one view with a route, heading, rank,
 * paragraphs, an optional reward and an optional stage card. The narrative is picked first, by
 * rank and by favour, and then rewritten step by step: city names, office names, placeholders, and
 * last the split into paragraphs. Each step searches the text that the previous one left, so their
 * order shapes the result. The placeholder list built for the narrative also fills the reward's
 * name and description.
 */
#include "screens/game/present/act_transition_presenter.h"

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"

namespace present {

namespace {

const QString kRouteSeparator = QStringLiteral(" · ");

bool is_ascii_blank_or_control(QChar c) { return c.unicode() <= 0x20 || c.unicode() == 0x7F; }

// QString::trimmed() would also take the full-width space U+3000 off. Here such an indent survives
// at the start of a paragraph, and a piece made of nothing else still counts as non-empty.
QString strip_ascii(const QString& text) {
  qsizetype from = 0, to = text.size();
  while (from < to && is_ascii_blank_or_control(text.at(from))) ++from;
  while (to > from && is_ascii_blank_or_control(text.at(to - 1))) --to;
  return text.mid(from, to - from);
}

QString without_spaces(QString text) { return text.remove(QLatin1Char(' ')); }

QCborMap act_city(const QString& act) { return rec::map(GameData::instance().CITY_BY_ACT, act); }

// "山东 · 蓬莱县": the part before the separator, or after it.
QString route_part(const QString& to, bool province) {
  // The separator is a dot with a space on each side, so the part after it starts three characters
  // further on. A text without the separator is returned whole for either half.
  const qsizetype at = to.indexOf(kRouteSeparator);
  if (at < 0) return to;
  return province ? to.left(at) : to.mid(at + kRouteSeparator.size());
}

}  // namespace

QStringList split_nonempty_paragraphs(const QString& text) {
  QStringList out;
  for (const QString& piece : text.split(QLatin1Char('\n'))) {
    const QString p = strip_ascii(piece);
    if (!p.isEmpty()) out << p;
  }
  return out;
}

// For "A·B·C" the rest after the first dot is "B·C" and the result is "B"; for "A·B" it is "B" as
// well. A title without a dot counts as an office in full.
QString office_part(const QString& rank_title) {
  const qsizetype dot = rank_title.indexOf(u'·');
  if (dot < 0) return rank_title.trimmed();
  const QString rest = rank_title.mid(dot + 1);
  const qsizetype next = rest.indexOf(u'·');
  return (next < 0 ? rest : rest.left(next)).trimmed();
}

// Empty values are left out, so a placeholder without a city stays in the text as written instead
// of vanishing. The exception is act 1, which gets a default name under both spellings.
QList<Placeholder> act_transition_replacements(const GameState& state) {
  QList<Placeholder> out;
  const auto add = [&](const QString& key, const QString& value) {
    if (!value.isEmpty()) out << Placeholder{key, value};
  };
  const QString current = state.get_current_city_name();
  add(QStringLiteral("{current_city}"), current);
  add(QStringLiteral("[current_city]"), current);
  const QString rank = state.get_rank_title();
  QString first_city;
  for (int n = 1; n <= 6; ++n) {
    const QString name = rec::str(state.resolve_transfer_city_for_act(QString::number(n), rank), QStringLiteral("name"));
    if (n == 1) first_city = name;
    add(QStringLiteral("{city_%1}").arg(n), name);
    add(QStringLiteral("[city_%1]").arg(n), name);
  }
  if (first_city.isEmpty()) {
    add(QStringLiteral("{city_1}"), QStringLiteral("蓬莱县"));
    add(QStringLiteral("[city_1]"), QStringLiteral("蓬莱县"));
  }
  return out;
}

// The pairs run one after another over the same text, so a value put in by an early pair is
// searched again for the later keys.
QString apply_replacements(QString text, const QList<Placeholder>& replacements) {
  for (const Placeholder& p : replacements) text.replace(p.key, p.value);
  return text;
}

ActTransitionView build_act_transition(const GameState& state, const QCborMap& pending) {
  const GameData& data = GameData::instance();
  ActTransitionView v;
  v.act = rec::str(pending, QStringLiteral("act"));
  const QCborValue found = data.ACT_TRANSITIONS.value(v.act);
  // An act without a transition map returns here with just its id filled in and `shown` still
  // false, so callers must check `shown` before reading the rest.
  if (!found.isMap()) return v;
  const QCborMap transition = found.toMap();
  v.shown = true;

  // The narrative: written for one rank; another rank reads the fallback.
  const QString current_rank = state.get_rank_title();
  const QString default_rank = rec::str(transition, QStringLiteral("rank"));
  // Spaces are ignored in the comparison, so "A · B" and "A·B" are the same rank. If either rank
  // is empty the main narrative is used.
  const bool fallback = !current_rank.isEmpty() && !default_rank.isEmpty() &&
                        without_spaces(current_rank) != without_spaces(default_rank);
  QString text = rec::str(transition, QStringLiteral("narrative"));
  if (fallback && transition.contains(QStringLiteral("fallback_narrative")))
    text = rec::str(transition, QStringLiteral("fallback_narrative"));
  QString reward_id;
  const QCborMap high = rec::map(transition, QStringLiteral("high_minwang"));
  if (rec::boolean(pending, QStringLiteral("high_minwang")) && !high.isEmpty()) {
    // The text chosen so far is passed as the default, which lets a high-favour record carry a
    // reward without a narrative of its own. The reward id is set in this branch alone.
    text = rec::str(high, fallback ? QStringLiteral("fallback_narrative") : QStringLiteral("narrative"), text);
    reward_id = rec::str(high, QStringLiteral("reward_item"));
  }

  // The cities the text was written for, and the ones the player knows.
  bool act_ok = false;
  const int act_number = v.act.toInt(&act_ok);
  // The old post is the city of the act before: for act "3" the table is read at "2". An act id
  // that is not a number gives an empty default, and the old name is then not replaced.
  const QString old_default = act_ok ? rec::str(act_city(QString::number(act_number - 1)), QStringLiteral("name")) : QString();
  const QString old_name = rec::str(pending, QStringLiteral("old_city_name"), old_default);
  const QString new_default = rec::str(act_city(v.act), QStringLiteral("name"));
  // With no city in the state the new name equals the default, so the replacement below has
  // nothing to do.
  const QString new_name = state.city.isEmpty() ? new_default : state.get_current_city_name();
  if (!old_name.isEmpty() && !old_default.isEmpty() && old_name != old_default) text.replace(old_default, old_name);
  if (!new_name.isEmpty() && !new_default.isEmpty() && new_name != new_default) text.replace(new_default, new_name);

  // The office the text was written for, and the one the player holds.
  if (!current_rank.isEmpty() && !default_rank.isEmpty()) {
    const QString current_office = office_part(current_rank);
    const QString default_office = office_part(default_rank);
    if (current_office != default_office) {
      if (!default_office.isEmpty()) text.replace(default_office, current_office);
      // The fixed words for school, town and yamen must sink to county level along with the
      // office. With an office written as "甲州" and held as "乙县", "甲州府学" first becomes "乙县府学" and
      // then "乙县县学".
      if (current_office.contains(u'县') && default_office.contains(u'州')) {
        text.replace(QStringLiteral("府学"), QStringLiteral("县学"));
      } else if (current_office.contains(u'县') && default_office.contains(u'府')) {
        text.replace(QStringLiteral("府城"), QStringLiteral("县城"));
        text.replace(QStringLiteral("府衙"), QStringLiteral("县衙"));
      }
    }
  }

  // Placeholders are filled after the literal names have been replaced, so a city name inserted
  // here is not itself rewritten by the steps above.
  const QList<Placeholder> replacements = act_transition_replacements(state);
  text = apply_replacements(text, replacements);
  v.paragraphs = split_nonempty_paragraphs(text);

  // The route from the old post to the new one.
  const QString to = rec::str(transition, QStringLiteral("to"));
  const QCborMap new_city = act_city(v.act);
  // Province and city name each fall back on their own: the state's city, then the act's table
  // entry, then the matching half of the transition's `to` text.
  QString province = rec::str(state.city, QStringLiteral("province"));
  if (province.isEmpty()) province = rec::str(new_city, QStringLiteral("province"));
  if (province.isEmpty()) province = route_part(to, true);
  QString name = state.get_current_city_name();
  if (name.isEmpty()) name = rec::str(new_city, QStringLiteral("name"));
  if (name.isEmpty()) name = route_part(to, false);
  QString origin = rec::str(pending, QStringLiteral("from_str"));
  if (origin.isEmpty()) origin = rec::str(transition, QStringLiteral("from"));
  // The several-argument form of arg() fills all places in one pass, so a percent sign inside a
  // name is not taken for another place.
  v.route = !province.isEmpty() && !name.isEmpty() ? QStringLiteral("%1  ->  %2 · %3").arg(origin, province, name)
                                                   : QStringLiteral("%1  ->  %2").arg(origin, to);

  v.title = rec::str(transition, QStringLiteral("title"));
  if (v.title.isEmpty()) v.title = QStringLiteral("离任赴任");
  v.rank = current_rank.isEmpty() ? default_rank : current_rank;

  if (!reward_id.isEmpty()) {
    // A reward id that has no item record shows no reward, although the high-favour narrative
    // stays.
    const QCborValue def = data.ITEM_DEFS.value(reward_id);
    if (def.isMap()) {
      const QCborMap item = def.toMap();
      v.has_reward = true;
      v.reward.id = reward_id;
      const QString icon = rec::str(item, QStringLiteral("icon"));
      const QString item_name = apply_replacements(rec::str(item, QStringLiteral("name"), reward_id), replacements);
      v.reward.name = icon.isEmpty() ? item_name : icon + QLatin1Char(' ') + item_name;
      v.reward.desc = apply_replacements(rec::str(item, QStringLiteral("desc")), replacements);
    }
  }

  const QCborValue config = data.ACT_CONFIG.value(v.act);
  if (config.isMap()) {
    v.has_stage_card = true;
    v.stage_title = rec::str(config.toMap(), QStringLiteral("title"));
    v.stage_sub = rec::str(config.toMap(), QStringLiteral("sub"));
  }
  return v;
}

}  // namespace present
