/*
 * Builds key and value pairs from the run state, then substitutes them into single strings or
 * whole CBOR trees. The three builders differ in the keys they offer and in how they treat a
 * missing value: add() drops an empty one, so its braces stay in the text, while for_records puts
 * a default in before it calls add(). The pairs are kept in insertion order, and apply() goes
 * through them once per string. A built map is a snapshot, so later changes of the state don't
 * reach it.
 */
#include "screens/game/present/placeholders.h"

#include "core/game_state.h"
#include "core/records/rec.h"
#include "screens/game/present/numerals.h"

namespace present {

namespace {

// Has to match the number of names in default_act_city: an act beyond them would get an empty
// fallback, and add() would drop its key.
constexpr int kActCount = 6;

// The first posting of each act: what an ending or the dossier names when the
// run has no city of its own for that act.
QString default_act_city(int act) {
  static const QStringList names = {QStringLiteral("蓬莱县"), QStringLiteral("蒲州"),   QStringLiteral("真定府"),
                                    QStringLiteral("襄阳府"), QStringLiteral("延庆道"), QStringLiteral("济南府")};
  // Acts count from 1, the list from 0: act 2 reads index 1, 蒲州. An index outside the list gives
  // an empty string.
  return names.value(act - 1);
}

QString act_city_name(const GameState& state, int act) {
  return rec::str(state.resolve_transfer_city_for_act(QString::number(act), state.get_rank_title()),
                  QStringLiteral("name"));
}

}  // namespace

// Keeps the rule that no stored value is empty. Repeated keys aren't checked for; value() returns
// the first.
void Placeholders::add(const QString& key, const QString& value) {
  if (!value.isEmpty()) entries_.append({key, value});
}

Placeholders Placeholders::for_event(const GameState& state) {
  Placeholders p;
  const QString city = state.get_current_city_name();
  p.add(QStringLiteral("{current_city}"), city);
  // city_under_for answers even an empty name, with 辖下各乡, so without this test a run with no city
  // would still fill {city_under}.
  if (!city.isEmpty()) p.add(QStringLiteral("{city_under}"), city_under_for(city));
  const QString office = state.get_office_title();
  for (const char* key : {"{official_title}", "{office_title}", "{office_short}"})
    p.add(QString::fromLatin1(key), office);
  const QString juris = state.get_office_juris_from_rank_title();
  for (const char* key : {"{office_juris}", "{office_scope}"}) p.add(QString::fromLatin1(key), juris);
  for (int act = 1; act <= kActCount; ++act)
    p.add(QStringLiteral("{city_%1}").arg(act), act_city_name(state, act));
  return p;
}

Placeholders Placeholders::for_texts(const GameState& state) {
  Placeholders p;
  p.add(QStringLiteral("{current_city}"), state.get_current_city_name());
  p.add(QStringLiteral("{current_province}"), rec::str(state.city, QStringLiteral("province")));
  const QString office = state.get_office_title();
  for (const char* key : {"{official_title}", "{office_title}", "{office_short}"})
    p.add(QString::fromLatin1(key), office);
  const QString juris = state.get_office_juris_from_rank_title();
  for (const char* key : {"{office_juris}", "{office_scope}"}) p.add(QString::fromLatin1(key), juris);
  const qint64 soldiers = rec::integer(state.city, QStringLiteral("bingyong"));
  // With no soldiers the key is left out and its braces stay in the text.
  if (soldiers > 0) p.add(QStringLiteral("{bingyong}"), format_chinese_number_large(soldiers));
  for (int act = 1; act <= kActCount; ++act)
    p.add(QStringLiteral("{city_%1}").arg(act), act_city_name(state, act));
  return p;
}

Placeholders Placeholders::for_records(const GameState& state) {
  Placeholders p;
  QString city = state.get_current_city_name();
  // The default goes in before city_under_for is called, so both placeholders speak of the same
  // place.
  if (city.isEmpty()) city = QStringLiteral("蓬莱县");
  p.add(QStringLiteral("{current_city}"), city);
  p.add(QStringLiteral("{city_under}"), city_under_for(city));
  QString office = state.get_office_title();
  // The title 未知 counts as no title here, whereas the other two builders pass it on.
  if (office.isEmpty() || office == QStringLiteral("未知")) office = QStringLiteral("知县");
  for (const char* key : {"{official_title}", "{office_title}", "{office_short}"})
    p.add(QString::fromLatin1(key), office);
  QString juris = state.get_office_juris_from_rank_title();
  if (juris.isEmpty()) juris = QStringLiteral("县");
  for (const char* key : {"{office_juris}", "{office_scope}"}) p.add(QString::fromLatin1(key), juris);
  for (int act = 1; act <= kActCount; ++act) {
    QString name = act_city_name(state, act);
    if (name.isEmpty()) name = default_act_city(act);
    p.add(QStringLiteral("{city_%1}").arg(act), name);
  }
  return p;
}

QString Placeholders::apply(QString text) const {
  if (!text.contains(QLatin1Char('{'))) return text;
  // Replacement is sequential, so a key inside an inserted value is filled too if its entry comes
  // later in the list.
  for (const Placeholder& p : entries_) text.replace(p.key, p.value);
  return text;
}

QCborValue Placeholders::apply(const QCborValue& value) const {
  if (value.isString()) return apply(value.toString());
  if (value.isMap()) return apply(value.toMap());
  if (value.isArray()) return apply(value.toArray());
  return value;
}

QCborMap Placeholders::apply(const QCborMap& map) const {
  QCborMap out;
  for (auto it = map.constBegin(); it != map.constEnd(); ++it) out.insert(it.key(), apply(it.value()));
  return out;
}

QCborArray Placeholders::apply(const QCborArray& array) const {
  QCborArray out;
  for (const QCborValue& v : array) out.append(apply(v));
  return out;
}

bool Placeholders::contains(const QString& key) const {
  for (const Placeholder& p : entries_)
    if (p.key == key) return true;
  return false;
}

QString Placeholders::value(const QString& key) const {
  for (const Placeholder& p : entries_)
    if (p.key == key) return p.value;
  // Stored values are never empty, so an empty return always means the key is absent.
  return {};
}

// Only the last character counts: 真定府 gives 辖下十余县, 蒲州 gives 下辖各县, and 延庆道 falls to the last line.
QString city_under_for(const QString& city_name) {
  if (city_name.endsWith(QStringLiteral("府"))) return QStringLiteral("辖下十余县");
  if (city_name.endsWith(QStringLiteral("州"))) return QStringLiteral("下辖各县");
  return QStringLiteral("辖下各乡");
}

QString resolve_text_placeholders(const GameState& state, const QString& text) {
  // Tested before the map is built, because building it resolves a city for each act.
  if (!text.contains(QLatin1Char('{'))) return text;
  return Placeholders::for_texts(state).apply(text);
}

}  // namespace present
