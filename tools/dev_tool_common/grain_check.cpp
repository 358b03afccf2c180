/*
 * Plays one grain purchase and one month of production on the shared GameState and prints the
 * figures between the steps. grain_check_main prepares the ground in a fixed order: application
 * name, data folder, platform, singletons, game data, and then run_buy_grain_check. The check
 * changes the GameState singleton in place, so each printed line shows the sum of all steps before
 * it.
 */
#include "grain_check.h"

#include <QCborArray>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/save_manager.h"
#include "core/services/effects_service.h"
#include "core/services/event_service.h"
#include "dev_tool_common.h"

namespace dev_tools {

namespace {

QString city_value(const GameState& state, const char* key) {
  return plain_text(state.city.value(QString::fromLatin1(key)));
}

}  // namespace

int run_buy_grain_check(const GrainCheckSettings& s) {
  GameState& state = GameState::instance();
  state.init_character(QStringLiteral("hanmen"), {});
  // These fields replace what init_character left, and are in place before
  // initialize_governance_city runs.
  state.rank_index = 3;
  state.branch.clear();
  state.active_pending_event = {};
  state.keju_status = QStringLiteral("jinshi");
  state.year = s.year;
  state.month = s.month;
  state.initialize_governance_city(s.act);
  print_line(QStringLiteral("is_governance_mode=") + (state.is_governance_mode() ? "true" : "false"));

  // The defaults have to be printed here, because the next assignments overwrite liangshi with the
  // grain from the settings.
  if (s.print_city_defaults)
    print_line(QStringLiteral("city defaults liangshi=%1 pressure=%2 bingyong=%3")
                   .arg(city_value(state, "liangshi"), city_value(state, "liangshi_monthly_pressure"),
                        city_value(state, "bingyong")));

  state.city[QStringLiteral("liangshi")] = s.grain;
  state.city[QStringLiteral("yinliang")] = s.silver;
  // The breakdown is refreshed after the new stocks are stored and before it is printed.
  state.update_monthly_breakdowns();
  print_line(QStringLiteral("monthly_grain_breakdown=") + plain_text(state.monthly_grain_breakdown));
  print_line(QStringLiteral("monthly net grain=") + QString::number(state.get_monthly_grain_net_change()));
  print_line(QStringLiteral("BEFORE liangshi=%1 yinliang=%2")
                 .arg(city_value(state, "liangshi"), city_value(state, "yinliang")));

  const int index = EventService::_find_trade_card_index(QStringLiteral("tc_buy_grain"));
  // A negative index means no such card; leaving here keeps it from reaching at(index) below.
  if (index < 0) {
    qCritical("The trade card tc_buy_grain is missing from the bundle");
    return 1;
  }
  const QCborMap card = GameData::instance().TRADE_CARDS.at(index).toMap();
  const QCborMap event = EventService::_build_action_card_event(state, card, QStringLiteral("trade"));
  const QCborArray choices = rec::list(event, QStringLiteral("choices"));
  if (choices.isEmpty()) {
    qCritical("The trade card tc_buy_grain gives no choice");
    return 1;
  }
  const QCborMap choice = choices.at(0).toMap();
  print_line(QStringLiteral("choice effects=") + plain_text(choice.value(QStringLiteral("effects"))));
  // The 0 matches choices.at(0) above: the effects printed and the choice applied belong to the
  // same entry.
  EffectsService::apply_choice(state, choice, 0);
  print_line(QStringLiteral("AFTER BUY liangshi=%1 yinliang=%2")
                 .arg(city_value(state, "liangshi"), city_value(state, "yinliang")));

  // Production runs on the stocks left by the purchase. The month's own change is therefore the
  // difference between the AFTER BUY and AFTER MONTH lines, not between BEFORE and AFTER MONTH.
  state.process_monthly_production();
  print_line(QStringLiteral("AFTER MONTH liangshi=%1 yinliang=%2")
                 .arg(city_value(state, "liangshi"), city_value(state, "yinliang")));
  return 0;
}

// Returns 2 for a faulty option, 1 when the temporary folder, the game data or the card check
// fails, and 0 otherwise.
int grain_check_main(int argc, char** argv, const GrainCheckSettings& settings) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("huantu"));
  QString error;
  const std::optional<QString> given = data_dir_option(QCoreApplication::arguments(), &error);
  if (!error.isEmpty()) {
    qCritical("%s", qPrintable(error));
    return 2;
  }
  // A folder of its own: the check must never touch the player's saves.
  std::unique_ptr<QTemporaryDir> temp;
  // QTemporaryDir deletes its folder when destroyed. The pointer is declared before the platform,
  // so the folder outlasts the platform that refers to it.
  if (!given) {
    temp = std::make_unique<QTemporaryDir>();
    if (!temp->isValid()) {
      qCritical("Cannot make a temporary data folder");
      return 1;
    }
  }
  ConsolePlatform platform(given ? *given : temp->path());
  Platform::set_instance(&platform);

  // The singletons are touched here for the first time in this function, after the platform with
  // its data folder is registered.
  GameState::instance();
  GameData::instance().start_up();
  SaveManager::instance().start_up();
  if (!GameData::instance().is_loaded()) return 1;  // the loader has said why
  const int code = run_buy_grain_check(settings);
  // The platform is a local object, so its registration is withdrawn before it goes out of scope.
  Platform::set_instance(nullptr);
  return code;
}

}  // namespace dev_tools
