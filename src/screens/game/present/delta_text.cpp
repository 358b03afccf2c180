#include "screens/game/present/delta_text.h"

#include "core/game_data.h"
#include "core/records/rec.h"
#include "core/services/event_service.h"
#include "screens/game/present/resource_presenter.h"

namespace present {

namespace {
QString sign_and_value(qint64 value) { return (value > 0 ? QStringLiteral("+") : QString()) + QString::number(value); }
}  // namespace

bool is_effect_positive(const QString& key, qint64 value) {
  if (value == 0) return false;
  return key == QLatin1String("liumin") ? value < 0 : value > 0;
}

bool is_effect_negative(const QString& key, qint64 value) {
  if (value == 0) return false;
  return key == QLatin1String("liumin") ? value > 0 : value < 0;
}

namespace {
// A key the catalogue does not name. The rules' own names stand in rather
// than the bare key ("库银 -200", not "yinliang -200"); population and the
// private purse, which the rules do not name either, read as the top bar
// and the items list call them.
QString resource_label(const QString& key) {
  const QString label = EventService::_get_effect_label(key);
  if (label != key) return label;
  if (key == QLatin1String("private_silver")) return QStringLiteral("私银");
  return ResourcePresenter::caption(key);
}
}  // namespace

QString format_effect_delta_text(const QString& key, qint64 value) {
  if (key == QLatin1String("zhengji")) return QStringLiteral("政绩 ") + sign_and_value(value);
  const GameData& data = GameData::instance();
  QString label = resource_label(key);
  for (const QCborMap* table : {&data.STAT_LABELS, &data.ATT_LABELS, &data.CITY_STAT_LABELS})
    if (table->contains(key)) {
      label = rec::to_str(table->value(key), key);
      break;
    }
  if (data.CITY_STAT_KEYS.contains(key)) return label + QStringLiteral(" Lv. ") + sign_and_value(value);
  return label + QLatin1Char(' ') + sign_and_value(value);
}

}  // namespace present
