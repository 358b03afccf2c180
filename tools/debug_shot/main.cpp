// The screenshot harness. Usage: debug_shot [--data-dir DIR] [--out FILE]
// Runs on a data folder of its own (a temporary one unless --data-dir is
// given), so the autosave the screen writes never replaces a player's. The
// PNG goes to FILE, else to upgrade_modal.png beside the game's asset folder.

#include <QApplication>
#include <QCborArray>
#include <QCborMap>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <memory>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/save_manager.h"
#include "dev_tool_common.h"
#include "platform/fake_platform.h"
#include "screens/game/game_screen.h"
#include "ui/frames.h"

namespace {

// The fake platform and the window both take this size, so the two agree.
constexpr int kWidth = 1500;
constexpr int kHeight = 950;

// Returns the position of the first governance card with this id, or -1 when there is none. The
// hand refers to a card by this position as well as by its id.
int find_card(const QString& id) {
  const QCborArray cards = GameData::instance().GOVERNANCE_CARDS;
  for (int i = 0; i < cards.size(); ++i)
    if (rec::str(cards.at(i).toMap(), QStringLiteral("id")) == id) return i;
  return -1;
}

// Puts the shared GameState into a fixed situation, so that repeated shots start from the same
// values. init_character() and initialize_governance_city() run before the date, action points and
// stats are written, so those values are the ones that stay.
void set_up_run() {
  GameState& state = GameState::instance();
  state.init_character(QStringLiteral("hanmen"), {});
  state.branch.clear();
  state.branch_index = 0;
  state.in_prison = false;
  state.keju_status = QStringLiteral("jinshi");
  state.initialize_governance_city(1);
  state.year = 1;
  state.month = 12;
  state.action_points = 2;
  state._base_age = 25;
  state.stats[QStringLiteral("wentao")] = 90;
  state.stats[QStringLiteral("wulue")] = 90;
  state.stats[QStringLiteral("lizheng")] = 90;
  state.stats[QStringLiteral("tizhi")] = 60;
}

// Replaces the hand with this single card, which makes its position 0. The list of played cards
// and the current index are reset with it, since they refer to positions in the old hand.
void set_hand(int card_index) {
  GameState& state = GameState::instance();
  QCborMap card;
  card[QStringLiteral("type")] = QStringLiteral("governance");
  card[QStringLiteral("idx")] = card_index;
  card[QStringLiteral("id")] = QStringLiteral("gc_zhengwu_master");
  card[QStringLiteral("title")] = QStringLiteral("政务纯熟");
  card[QStringLiteral("tag")] = QStringLiteral("政务");
  state.month_cards = QCborArray{card};
  state.month_cards_done.clear();
  state.current_month_card_index = -1;
}

// Accepts "--out FILE" and "--out=FILE", and the first match wins. A name that comes last without
// a value gives an empty string, which the caller treats as not given.
QString option_value(const QStringList& args, const QString& name) {
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == name && i + 1 < args.size()) return args[i + 1];
    // The equals sign is part of the comparison, so "--output=x" does not match "--out". For
    // "--out=a.png" the cut at 6 leaves "a.png".
    if (args[i].startsWith(name + QLatin1Char('='))) return args[i].mid(name.size() + 1);
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("huantu"));
  const QStringList args = QApplication::arguments();
  QString error;
  const std::optional<QString> given = dev_tools::data_dir_option(args, &error);
  if (!error.isEmpty()) {
    qCritical("%s", qPrintable(error));
    return 2;
  }
  // Held at the level of main, so the folder lasts until the program ends and is then deleted. A
  // folder given by the user is never owned here.
  std::unique_ptr<QTemporaryDir> temp;
  if (!given) {
    temp = std::make_unique<QTemporaryDir>();
    if (!temp->isValid()) {
      qCritical("Cannot make a temporary data folder");
      return 1;
    }
  }
  QString out = option_value(args, QStringLiteral("--out"));
  // absoluteDir() of a path gives the folder that contains it, so an asset folder /game/assets
  // leads to /game/upgrade_modal.png.
  if (out.isEmpty()) out = QFileInfo(QStringLiteral(HUANTU_ASSET_DIR)).absoluteDir().filePath(QStringLiteral("upgrade_modal.png"));

  FakePlatform platform(FakePlatform::Kind::Desktop, {kWidth, kHeight});
  platform.set_data_dir(given ? *given : temp->path());
  // Registered before the game state, data and saves are started, so they already find the fake
  // platform in place.
  Platform::set_instance(&platform);
  GameState::instance();
  GameData::instance().start_up();
  SaveManager::instance().start_up();
  if (!GameData::instance().is_loaded()) return 1;  // the loader has said why

  QWidget window;
  window.setWindowTitle(QStringLiteral("debug_shot"));
  window.resize(kWidth, kHeight);
  auto* column = new QVBoxLayout(&window);
  column->setContentsMargins(0, 0, 0, 0);
  window.show();

  // Declared after the window, so it is destroyed first. Deleting a child widget detaches it from
  // its parent, so the window does not delete it again.
  std::unique_ptr<GameScreen> screen;
  int code = 0;
  // The steps are chained by frames, because each needs the event loop to run before the next. The
  // callbacks may refer to locals of main, which stay alive during exec(), but index belongs to a
  // callback that has returned by then and is captured by value.
  ui::Frames::after_frames(&window, 2, [&] {
    set_up_run();
    const int index = find_card(QStringLiteral("gc_zhengwu_master"));
    dev_tools::print_line(QStringLiteral("gc_zhengwu_master gov_idx = ") + QString::number(index));
    set_hand(index);
    screen = std::make_unique<GameScreen>(&window);
    column->addWidget(screen.get());
    screen->show();
    ui::Frames::after_frames(&window, 2, [&, index] {
      screen->start_game();
      ui::Frames::after_frames(&window, 6, [&, index] {
        // Showing the overview may have dealt a new hand.
        set_hand(index);
        screen->_execute_month_card(0);
        // The long wait, two seconds at 60 frames a second, gives what the card opens time to
        // appear before the window is grabbed.
        ui::Frames::after_frames(&window, 120, [&] {
          // A failed save sets the exit code but still goes on to the quit below, so the program
          // does not hang.
          if (!window.grab().save(out, "PNG")) {
            qCritical("Cannot write %s", qPrintable(out));
            code = 1;
          } else {
            dev_tools::print_line(QStringLiteral("screenshot saved"));
          }
          ui::Frames::after_frames(&window, 1, [&] { app.quit(); });
        });
      });
    });
  });
  app.exec();
  // The screen goes while the application, the window and the platform still exist. After that the
  // pointer to the local platform is cleared.
  screen.reset();
  Platform::set_instance(nullptr);
  return code;
}
