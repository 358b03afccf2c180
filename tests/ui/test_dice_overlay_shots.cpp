// Pictures of the dice check and the palace-examination overlays at a
// desktop and a phone size, written beside the test program (dice_shots/)
// to be looked at. Each shot also checks what a player would notice: the
// panel inside the window, its texts and buttons inside the panel.

#include <QDir>
#include <QLabel>
#include <QLayout>

#include "core/game_data.h"
#include "core/rng.h"
#include "overlay_test_host.h"
#include "screens/game/overlays/dianshi_controller.h"
#include "ui/styled_button.h"

using overlay_test::face;
using overlay_test::Harness;
using overlay_test::json_map;

namespace {

QString shot_dir() {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/dice_shots");
  QDir().mkpath(dir);
  return dir;
}

QRect in_host(const QWidget* w, const QWidget* host) { return QRect(w->mapTo(host, QPoint(0, 0)), w->size()); }

// The palace examination's choice of the content, with its questions.
QCborMap content_exam_choice() {
  for (const QCborValue& e : GameData::instance().branch(QStringLiteral("keju")))
    for (const QCborValue& c : e.toMap().value(QStringLiteral("choices")).toArray())
      if (c.toMap().value(QStringLiteral("dianshiRoll")).toBool() &&
          !c.toMap().value(QStringLiteral("dianshi_questions")).toArray().isEmpty())
        return c.toMap();
  return {};
}

}  // namespace

class TestDiceOverlayShots : public QObject {
  Q_OBJECT
  std::unique_ptr<Harness> h;

  void save(const QString& name) {
    for (int i = 0; i < 4; ++i) overlay_test::drain();
    const QImage img = h->host->grab().toImage();
    QVERIFY(img.save(shot_dir() + QLatin1Char('/') + name));
  }
  // Every visible label and button of the open overlay lies inside its panel,
  // and the panel inside the window.
  void check_fits(const char* overlay_name) {
    auto* o = h->host->findChild<overlays::ModalOverlay*>(QString::fromLatin1(overlay_name), Qt::FindDirectChildrenOnly);
    QVERIFY(o);
    auto* panel = o->findChild<QWidget*>(QStringLiteral("Panel"));
    QVERIFY(panel);
    const QRect window = h->host->rect();
    const QRect p = in_host(panel, h->host.get());
    QVERIFY2(window.contains(p) || p.height() > window.height(), overlay_name);
    QVERIFY2(p.left() >= 0 && p.right() < window.width(), overlay_name);
    for (QWidget* w : panel->findChildren<QWidget*>()) {
      if (!w->isVisibleTo(h->host.get()) || !(qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w))) continue;
      // What scrolls inside the panel may lie beyond it.
      bool scrolled = false;
      for (QWidget* a = w->parentWidget(); a && a != panel; a = a->parentWidget())
        scrolled |= a->objectName() == QLatin1String("qt_scrollarea_viewport");
      if (scrolled) continue;
      const QRect r = in_host(w, h->host.get());
      QVERIFY2(p.contains(r),
               qPrintable(QStringLiteral("%1 %2 outside the panel %3").arg(w->objectName(), w->metaObject()->className())
                              .arg(QString::number(r.y()) + QLatin1Char(',') + QString::number(r.height()) + QLatin1Char('/') +
                                   QString::number(p.y()) + QLatin1Char(',') + QString::number(p.height()))));
      if (auto* b = qobject_cast<QAbstractButton*>(w))
        QVERIFY2(QFontMetrics(b->font()).horizontalAdvance(b->text()) < b->width(), qPrintable(b->text()));
    }
  }

 private Q_SLOTS:
  void initTestCase() {
    ui::Frames::set_manual(true);
    QVERIFY(test_support::load_real_bundle());
  }
  void cleanup() {
    h.reset();
    Rng::instance().clear_script();
    ui::anim::set_duration_scale(1.0);
  }

  void shots_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1600x900") << QSize(1600, 900);
    QTest::newRow("720x1280") << QSize(720, 1280);
  }
  void shots() {
    QFETCH(QSize, size);
    const QString tag = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    ui::anim::set_duration_scale(0.0);
    h = std::make_unique<Harness>(size);
    GameState& s = h->host->state;
    s.selected_timeline = QStringLiteral("zhaolan");
    s.difficulty = QStringLiteral("simple");
    s.stats = json_map(R"j({"wentao": 70, "wulue": 30, "lizheng": 45, "tizhi": 62})j");

    // The dice check of an all-of requirement, before and after the draw.
    const QCborMap multi = json_map(
        R"j({"requireFn": "G.stats.wentao >= 60 && G.stats.wulue >= 40 && G.stats.lizheng >= 80"})j");
    auto* dice = overlays::DiceOverlay::_show_dice_overlay(h->host.get(), 0, multi);
    QVERIFY(dice);
    save(QStringLiteral("dice_before_%1.png").arg(tag));
    check_fits("DiceOverlay");
    Rng::instance().set_script({face(3), face(4), face(6)});
    overlay_test::click(dice->decks().first());
    overlay_test::finish_animations(dice);
    save(QStringLiteral("dice_after_%1.png").arg(tag));
    check_fits("DiceOverlay");
    dice->close_renamed(QStringLiteral("gone"));
    overlay_test::drain();

    // A single card: a pure chance, after a lost draw.
    auto* pure = overlays::DiceOverlay::_show_dice_overlay(h->host.get(), 0, json_map(R"j({"pureChance": 0.65})j"));
    Rng::instance().set_script({0.9, 0.99});
    overlay_test::click(pure->decks().first());
    overlay_test::finish_animations(pure);
    save(QStringLiteral("dice_single_after_%1.png").arg(tag));
    check_fits("DiceOverlay");
    pure->close_renamed(QStringLiteral("gone"));
    overlay_test::drain();

    // The strategy overlay with the content's question, then a risky answer lost.
    auto* ctl = new DianshiController(h->host.get());
    const QCborMap exam = content_exam_choice();
    QVERIFY(!exam.isEmpty());
    Rng::instance().set_script({0.0});
    ctl->_show_dianshi_strategy_overlay(0, exam);
    save(QStringLiteral("strategy_%1.png").arg(tag));
    check_fits(DianshiController::STRATEGY_NAME);
    QWidget* risky = nullptr;
    for (int i = 0; i < 4 && !risky; ++i) {
      auto* card = h->host->findChild<QWidget*>(QStringLiteral("DianshiAnswerCard%1").arg(i));
      if (card && i > 0) risky = card;
    }
    Rng::instance().set_script({face(2)});
    if (risky) {
      overlay_test::click(risky);
      overlay_test::finish_animations(h->host.get());
      save(QStringLiteral("strategy_answer_roll_%1.png").arg(tag));
    }
    ctl->close_all();
    overlay_test::drain();

    // The direct roll overlay, before and after its first roll.
    ctl->_show_dianshi_dice_overlay(0, json_map(R"j({"dianshiRoll": true})j"));
    save(QStringLiteral("stat_roll_before_%1.png").arg(tag));
    check_fits(DianshiController::DICE_NAME);
    Rng::instance().set_script({face(2), face(5), face(1), face(4)});
    auto* roll = h->host->findChild<ui::StyledButton*>(QStringLiteral("DianshiRollButton"));
    overlay_test::click(roll);
    overlay_test::finish_animations(h->host.get());
    save(QStringLiteral("stat_roll_after_%1.png").arg(tag));
    check_fits(DianshiController::DICE_NAME);
  }
};

QTEST_MAIN(TestDiceOverlayShots)
#include "test_dice_overlay_shots.moc"
