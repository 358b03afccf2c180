#pragma once
// A stand-in game screen for the dice and examination overlays: a plain
// window on a fake platform that records what the overlays hand back, with
// helpers to end the frame and to run every animation of a node to its end.

#include <QAbstractAnimation>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QTouchEvent>
#include <memory>

#include "core/frame_scheduler.h"
#include "core/game_state.h"
#include "core/records/json_reader.h"
#include "core/resolution/palace_exam.h"
#include "platform/fake_platform.h"
#include "screens/game/overlays/dice_overlay.h"
#include "screens/game/overlays/overlay_host.h"
#include "test_support.h"
#include "ui/anim.h"
#include "ui/font_loader.h"
#include "ui/frames.h"
#include "ui/layout_mode.h"
#include "ui/native_mobile_font_scaler.h"

namespace overlay_test {

inline const QByteArray kBundle = R"j({
  "stat_keys": ["wentao", "wulue", "lizheng", "tizhi"],
  "stat_labels": {"wentao": "文韬", "wulue": "武略", "lizheng": "理政", "tizhi": "体质"},
  "att_keys": ["shengjuan", "zhongguan", "qingyi", "shishen", "minwang"],
  "branch_events": {"keju": [{"id": "k0"}, {"id": "e_keju_dianshi_choice"}]}
})j";

inline QCborMap json_map(const QByteArray& json) {
  const rec::JsonReadResult r = rec::read_json(json);
  if (!r.ok) qWarning("bad test JSON: %s", qPrintable(r.error));
  return r.value.toMap();
}

// The script value that makes randi_range(1, 6) show `face`.
inline double face(int f) { return (f - 1) / 6.0 + 0.01; }

struct Resolved {
  int index = -1;
  QCborMap choice;
  bool is_risky = false;
  bool dice_won = false;
  QStringList failed_keys;
  QString placing;  // set for a palace-examination hand-over
};

class Host : public QWidget, public OverlayHost {
 public:
  GameState state;
  DiceOverlayState dice;
  QList<Resolved> resolved;

  Host() { setObjectName(QStringLiteral("GameScreen")); }

  GameState& host_state() override { return state; }
  QWidget* host_node() override { return this; }
  bool host_mobile_portrait() const override { return ui::LayoutMode::of(this).is_mobile_portrait(); }
  bool host_native_phone_landscape() const override { return ui::LayoutMode::of(this).is_native_mobile_landscape(); }
  bool host_native_tablet_landscape() const override { return ui::LayoutMode::of(this).is_native_tablet_landscape(); }
  bool host_is_primary_press(const QEvent* e) const override {
    if (e->type() == QEvent::TouchBegin) return true;
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
      return static_cast<const QMouseEvent*>(e)->button() == Qt::LeftButton;
    return false;
  }
  QFont host_symbol_font() const override { return ui::FontLoader::title(); }
  DiceOverlayState& host_dice_state() override { return dice; }
  void host_resolve_choice(int index, const QCborMap& choice, bool is_risky, bool dice_won,
                           const QStringList& failed_keys) override {
    resolved << Resolved{index, choice, is_risky, dice_won, failed_keys, {}};
  }
  void host_resolve_dianshi_placing(int index, const QCborMap& choice, const QString& final_rank) override {
    const QCborMap copy = PalaceExam::_resolve_dianshi_result(state, choice, final_rank);
    host_resolve_choice(index, copy, false, true, {});
    resolved.last().placing = final_rank;
  }

 protected:
  // A dark stand-in for the game screen under the backdrop.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(48, 40, 30));
    g.setColorAt(1, QColor(20, 18, 14));
    p.fillRect(rect(), g);
    p.setPen(QColor(200, 180, 140, 120));
    p.setFont(ui::FontLoader::body(22));
    p.drawText(rect().adjusted(40, 40, -40, -40), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("万历四十七年春，会试放榜。你的名字赫然在列，三日后便是殿试。"));
  }
};

// Ends the frame: deferred calls, freed nodes.
inline void drain() {
  FrameScheduler::instance().flush();
  ui::Frames::instance().tick(0.0);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs every running animation under node to its end, until none is left.
inline void finish_animations(QObject* node) {
  for (int round = 0; round < 20; ++round) {
    bool any = false;
    for (QAbstractAnimation* a : node->findChildren<QAbstractAnimation*>()) {
      if (a->group() || a->state() != QAbstractAnimation::Running) continue;
      any = true;
      a->setCurrentTime(a->totalDuration());
    }
    QCoreApplication::processEvents();
    if (!any) return;
  }
}

// A left press and release at a point of w (through the window, as a player).
inline void click(QWidget* w, QPoint at = {}) {
  if (at.isNull()) at = w->rect().center();
  QTest::mouseClick(w, Qt::LeftButton, {}, at);
}

struct Harness {
  std::unique_ptr<FakePlatform> platform;
  std::unique_ptr<Host> host;

  explicit Harness(QSize size = {1600, 900}, FakePlatform::Kind kind = FakePlatform::Kind::Desktop) {
    platform = std::make_unique<FakePlatform>(kind, size);
    platform->set_manual_clock(true);
    Platform::set_instance(platform.get());
    ui::NativeMobileFontScaler::set_landscape_size_mode_override(QStringLiteral("auto"));
    host = std::make_unique<Host>();
    host->state.reset();
    host->resize(size);
    host->show();
    drain();
  }
  ~Harness() {
    host.reset();
    drain();
    Platform::set_instance(nullptr);
  }
  template <typename T = QWidget>
  T* node(const QString& name) const {
    return host->findChild<T*>(name);
  }
};

}  // namespace overlay_test
