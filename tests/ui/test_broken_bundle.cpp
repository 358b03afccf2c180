// A bundle that cannot be read leaves the catalogue empty, and the game still
// starts: the title shows and says the content could not be read, the select
// screen lists no origin, and no run starts.

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/save_manager.h"
#include "platform/fake_platform.h"
#include "screens/main/main_screen.h"
#include "screens/select/origin_entry.h"
#include "screens/select/select_screen.h"
#include "screens/timeline/timeline_screen.h"
#include "screens/title/title_screen.h"
#include "test_support.h"
#include "ui/anim.h"
#include "ui/frames.h"

class TestBrokenBundle : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  FakePlatform platform_{FakePlatform::Kind::Desktop, {1280, 720}};

 private Q_SLOTS:
  void initTestCase() {
    platform_.set_data_dir(dir_.path());
    Platform::set_instance(&platform_);
    ui::Frames::set_manual(true);
    ui::anim::set_duration_scale(0.0);
    SaveManager::instance().start_up();
  }
  void cleanupTestCase() { Platform::set_instance(nullptr); }

  void the_game_starts_without_content() {
    test_support::LogCapture log;
    QVERIFY(!GameData::instance().load(dir_.filePath(QStringLiteral("missing.json"))));
    QVERIFY(log.contains(QStringLiteral("GameData: missing content bundle at ")));

    Main main;
    main.resize(1280, 720);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QVERIFY(!main.title_screen()->isHidden());
    auto* notice = main.title_screen()->findChild<QLabel*>(QStringLiteral("ContentNotice"));
    QVERIFY(notice && notice->isVisible());
    QVERIFY(notice->text().contains(QStringLiteral("游戏内容未能读取")));
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/title_shots");
    QDir().mkpath(shots);
    QVERIFY(main.grab().toImage().save(shots + QStringLiteral("/title_broken_bundle.png")));

    Q_EMIT main.title_screen()->start_game();
    QVERIFY(!main.select_screen()->isHidden());
    QVERIFY(main.select_screen()->findChildren<OriginEntry*>().isEmpty());

    // Even a forced start cannot begin a run for an origin the catalogue lacks.
    Q_EMIT main.select_screen()->character_selected(QStringLiteral("hanmen"), {});
    Q_EMIT main.timeline_screen()->timeline_selected(QStringLiteral("wanli"));
    QVERIFY(GameState::instance().char_id.isEmpty());
    QVERIFY(GameState::instance().branch.isEmpty());
  }
};

QTEST_MAIN(TestBrokenBundle)
#include "test_broken_bundle.moc"
