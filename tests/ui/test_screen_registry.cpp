// Every screen, modal and overlay of the game, opened in the whole game's
// window on the fake platforms (desktop, phone portrait, phone landscape,
// tablet, and the real-window run's two phone windows) and grabbed to
// registry_shots/<layout>/<entry>.png beside the test program, to be looked at. The registry is checked against the
// sources: a class whose name ends in Screen, Modal, Overlay, Popup, Menu or
// Viewer needs an entry here (or a line in kNotShown saying why not).

#include <QCborArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "core/frame_scheduler.h"
#include "core/game_data.h"
#include "core/game_state.h"
#include "platform/fake_platform.h"
#include "screens/dossier/dossier_screen.h"
#include "screens/ending/ending_screen.h"
#include "screens/game/game_screen.h"
#include "screens/game/overlays/about_author_popup.h"
#include "screens/game/overlays/act_transition_overlay.h"
#include "screens/game/overlays/dianshi_controller.h"
#include "screens/game/overlays/items_overlay.h"
#include "screens/game/overlays/map_overlay.h"
#include "screens/game/overlays/modal_kit.h"
#include "screens/game/overlays/settings_menu.h"
#include "screens/game/views/choice_list_view.h"
#include "screens/game/views/item_card.h"
#include "screens/main/main_screen.h"
#include "screens/rank_tree/rank_tree_modal.h"
#include "screens/save_modal/save_modal.h"
#include "screens/select/select_screen.h"
#include "screens/timeline/timeline_screen.h"
#include "screens/title/about_popup.h"
#include "screens/title/privacy_consent_popup.h"
#include "screens/title/privacy_policy_viewer.h"
#include "screens/title/title_screen.h"
#include "screens/title/title_settings_popup.h"
#include "test_support.h"
#include "ui/anim.h"
#include "ui/elided_label.h"
#include "ui/frames.h"

namespace {

// One window the whole registry is opened in. The rows are walked by index in
// every_entry_in_every_layout, which builds a new platform and a new Main for each of them, so no
// widget survives from one layout to the next.
struct Layout {
  // Serves three ends: the name of the test row, the folder under registry_shots, and the portrait
  // test, which looks for the prefix phone_portrait. A new portrait phone needs that prefix, or
  // the entries not offered there are expected to open.
  const char* name;
  FakePlatform::Kind kind;
  QSize size;
  // Copied to the fake platform before it is installed, so Main is already built under this
  // density.
  double dpi;
};

// Size and density go together: the last row is half of phone_landscape in both, 2400x1080 at 420
// against 1200x540 at 210. Change one without the other and the row stands for a different
// display.
const Layout kLayouts[] = {
    {"desktop", FakePlatform::Kind::Desktop, {1600, 900}, 0},
    {"phone_portrait", FakePlatform::Kind::AndroidPhone, {1080, 2400}, 420},
    {"phone_landscape", FakePlatform::Kind::AndroidPhone, {2400, 1080}, 420},
    {"tablet", FakePlatform::Kind::AndroidTablet, {2560, 1600}, 240},
    // The phones of the real-window run: the display over a pixel ratio.
    {"phone_portrait_720", FakePlatform::Kind::AndroidPhone, {720, 1280}, 280},
    {"phone_landscape_1200", FakePlatform::Kind::AndroidPhone, {1200, 540}, 210},
};

// Bases and decorative layers: never opened on their own.
const QStringList kNotShown = {
    "BlockingOverlay",  // the base of every popup and modal
    "ModalOverlay",     // the base of the dice and examination overlays
    "TitlePopup",       // the base of the title's popups
    "GradientOverlay",  // a fade drawn inside the select screen's cover
};

// Runs the given number of frames by hand: scheduled work first, then a sixtieth of a second of
// frame time, then the events both have posted. Frames are manual in this program, so nothing that
// waits for a tick moves unless this is called.
void drain(int frames = 4) {
  for (int i = 0; i < frames; ++i) {
    FrameScheduler::instance().flush();
    ui::Frames::instance().tick(1.0 / 60);
    QCoreApplication::processEvents();
  }
  // processEvents leaves deleteLater requests pending when it is called outside a running event
  // loop, as it is here. Sent by hand, they really remove the closed widgets, and a later
  // findChildren does not meet them.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A choice with only a text and a condition, for the dice entry. It is also what exam_choice falls
// back to, so it has to stay usable without any examination keys.
QCborMap chance_choice() {
  QCborMap c;
  c[QStringLiteral("text")] = QStringLiteral("放手一搏");
  c[QStringLiteral("requireFn")] = QStringLiteral("G.stats.wentao >= 80 && G.stats.wulue >= 60");
  return c;
}

// The palace examination's choice of the content, with its questions.
QCborMap exam_choice() {
  // Takes the first choice in the keju events that both rolls and carries questions. A rolling
  // choice with an empty question list is passed over, since the strategy picture would then have
  // nothing to ask.
  for (const QCborValue& e : GameData::instance().branch(QStringLiteral("keju")))
    for (const QCborValue& c : e.toMap().value(QStringLiteral("choices")).toArray())
      if (c.toMap().value(QStringLiteral("dianshiRoll")).toBool() &&
          !c.toMap().value(QStringLiteral("dianshi_questions")).toArray().isEmpty())
        return c.toMap();
  // Reached when the loaded content has no such choice. The examination entries then still get a
  // map, but one without dianshiRoll or questions.
  return chance_choice();
}

// Every game entry begins here. The reset comes before the character is set up, so that nothing
// the previous entry did to the state reaches the next picture.
void start_run() {
  GameState& s = GameState::instance();
  s.reset();
  s.init_character(QStringLiteral("hanmen"), {});
}

// Starts as start_run does and then moves the same state on to the first month of governance,
// which the map, the items and the act transition entries are opened from.
void start_governance_run() {
  start_run();
  GameState& s = GameState::instance();
  test_support::first_governance_month(s);
}

// Closes whatever the last entry opened, so each picture shows one thing.
void close_everything(Main& main) {
  // The game screen is used without a null check, before the first entry too, so Main must own one
  // from the moment it is built.
  GameScreen* game = main.game_screen();
  game->scene().settings_popup->hide();
  game->scene().ming_map_overlay->hide();
  game->_close_items_overlay();
  item_cards::hide_item_hint_card(false);
  game->_dianshi->close_all();
  for (auto* o : main.findChildren<overlays::ModalOverlay*>()) o->close_renamed(QStringLiteral("Closing"));
  // The save and rank tree modals are only hidden, because Main hands out the same two objects
  // again when their entries open them. Modal overlays were dealt with by the loop above and are
  // left out, so none is closed twice. Whatever remains is closed through its own close_overlay.
  for (auto* o : main.findChildren<ui::BlockingOverlay*>()) {
    if (qobject_cast<SaveModal*>(o) || qobject_cast<RankTreeModal*>(o))
      o->hide();
    else if (!qobject_cast<overlays::ModalOverlay*>(o))
      o->close_overlay();
  }
  // Found by object name, as the entry that opens the card finds it. The deletion takes effect in
  // the drain at the end of this function.
  for (QWidget* w : game->findChildren<QWidget*>(QStringLiteral("StageTitleCard"))) w->deleteLater();
  if (QWidget* relocation = game->act_transition_overlay()) relocation->hide();
  // The stage title entry turns real durations on. Without this line the entries after it would
  // animate in real time and be grabbed half way.
  ui::anim::set_duration_scale(0.0);
  drain();
}

// One picture. The test calls open, drains, checks that the returned widget is visible, is of the
// class klass and touches the window, grabs the window, and only then runs check. A null from open
// fails the test, except in phone portrait for an entry marked as not offered there.
struct Entry {
  // Written without its namespace, as is_kind and the source scan both compare bare names. A base
  // class also matches. Several entries may share a class, as the three pictures of GameScreen do.
  QString klass;  // the class the entry opens
  // Must be unique in the list: it is the file name, so a second entry with the same one would
  // overwrite the first picture. Failures are reported under it as well.
  QString shot;   // the picture's name
  std::function<QWidget*(Main&)> open;  // returns the opened widget
  // Not offered in phone portrait: there the entry must open nothing.
  bool not_in_phone_portrait = false;
  // What must hold of the opened widget beyond being shown, in every layout.
  std::function<void(QWidget*, const char*)> check = nullptr;
};

// The state is prepared before the screen is shown and start_game called, so the game starts on
// the new run and not on what the last entry left. The drain lets it settle before the caller
// clicks or opens something on it.
QWidget* show_game(Main& main, bool governance) {
  governance ? start_governance_run() : start_run();
  main.show_screen(QStringLiteral("game"));
  main.game_screen()->start_game();
  drain(6);
  return main.game_screen();
}

// Returns the first match that is visible, and Qt counts a widget as visible only when its
// ancestors are too. Hidden leftovers of the same class are therefore passed over, and null means
// that nothing was opened. Without a name any visible T will do.
template <class T>
QWidget* visible_child(QWidget* root, const char* name = nullptr) {
  for (T* w : root->findChildren<T*>())
    if (w->isVisible() && (!name || w->objectName() == QLatin1String(name))) return w;
  return nullptr;
}

// Builds a new list at each call, in the order the entries are run. The functions capture nothing
// and work only on the Main they are given, so one list serves any window. Each entry must reach
// its screen by itself and not count on the one before.
QList<Entry> registry() {
  return {
      {"TitleScreen", "title", [](Main& m) -> QWidget* {
         m.show_screen(QStringLiteral("title"));
         return m.title_screen();
       }},
      {"TitleSettingsPopup", "title_settings", [](Main& m) -> QWidget* {
         m.show_screen(QStringLiteral("title"));
         m.title_screen()->_show_settings_popup();
         return visible_child<title::TitleSettingsPopup>(&m);
       }},
      {"AboutPopup", "title_about", [](Main& m) -> QWidget* {
         m.show_screen(QStringLiteral("title"));
         m.title_screen()->_show_about_author_popup();
         return visible_child<title::AboutPopup>(&m);
       }},
      {"PrivacyConsentPopup", "title_privacy_consent", [](Main& m) -> QWidget* {
         m.show_screen(QStringLiteral("title"));
         m.title_screen()->_show_privacy_consent_popup();
         return visible_child<title::PrivacyConsentPopup>(&m);
       }},
      {"PrivacyPolicyViewer", "title_privacy_policy", [](Main& m) -> QWidget* {
         m.show_screen(QStringLiteral("title"));
         m.title_screen()->_show_privacy_policy_viewer();
         return visible_child<title::PrivacyPolicyViewer>(&m);
       }},
      {"SelectScreen", "select", [](Main& m) -> QWidget* {
         m.show_screen(QStringLiteral("select"));
         return m.select_screen();
       }},
      {"TimelineScreen", "timeline", [](Main& m) -> QWidget* {
         m.show_screen(QStringLiteral("timeline"));
         return m.timeline_screen();
       }},
      {"GameScreen", "game_event", [](Main& m) { return show_game(m, false); }},
      {"GameScreen", "game_result", [](Main& m) -> QWidget* {
         // Shows the page after a choice: the first visible, enabled button is really clicked. If
         // there were none, the picture would still be taken, of the event page.
         show_game(m, false);
         auto* choices = m.game_screen()->scene().choices_container;
         for (QAbstractButton* b : choices->findChildren<QAbstractButton*>())
           if (b->isVisible() && b->isEnabled()) {
             // The loop ends with the click, because choosing may replace the buttons and the list
             // being walked holds plain pointers to them.
             QTest::mouseClick(b, Qt::LeftButton);
             break;
           }
         drain(8);
         return m.game_screen();
       }},
      {"GameScreen", "game_governance", [](Main& m) { return show_game(m, true); }},
      {"SettingsMenu", "game_settings_menu", [](Main& m) -> QWidget* {
         show_game(m, false);
         // Clicked instead of called, so that the entry also fails when the button no longer leads
         // to the menu.
         QTest::mouseClick(m.game_screen()->scene().settings_btn, Qt::LeftButton);
         return m.game_screen()->scene().settings_popup;
       }},
      {"AboutAuthorPopup", "game_about", [](Main& m) -> QWidget* {
         show_game(m, false);
         m.game_screen()->_show_about_author_popup();
         return visible_child<AboutAuthorPopup>(&m);
       }},
      {"DiceOverlay", "game_dice", [](Main& m) -> QWidget* {
         show_game(m, false);
         m.game_screen()->_show_dice_overlay(0, chance_choice());
         return visible_child<overlays::DiceOverlay>(&m);
       }},
      {"ModalOverlay", "game_dianshi_strategy", [](Main& m) -> QWidget* {
         show_game(m, false);
         m.game_screen()->_dianshi->_show_dianshi_strategy_overlay(0, exam_choice());
         // The strategy page is asked for by object name as well, since T is the common base here
         // and any other visible modal overlay would match it.
         return visible_child<overlays::ModalOverlay>(&m, "DianshiStrategyOverlay");
       }},
      {"DianshiStatRollOverlay", "game_dianshi_stat_roll", [](Main& m) -> QWidget* {
         show_game(m, false);
         m.game_screen()->_dianshi->_show_dianshi_yijia_roll(0, exam_choice());
         return visible_child<overlays::DianshiStatRollOverlay>(&m);
       }},
      {"DianshiStatRollOverlay", "game_dianshi_dice", [](Main& m) -> QWidget* {
         show_game(m, false);
         m.game_screen()->_dianshi->_show_dianshi_dice_overlay(0, exam_choice());
         return visible_child<overlays::DianshiStatRollOverlay>(&m);
       }},
      {"MapOverlay", "game_map", [](Main& m) -> QWidget* {
         show_game(m, true);
         QTest::mouseClick(m.game_screen()->scene().locate_city_button, Qt::LeftButton);
         return m.game_screen()->scene().ming_map_overlay;
       }},
      {"ItemsOverlay", "game_items_overlay", [](Main& m) -> QWidget* {
         show_game(m, true);
         m.game_screen()->_show_items_overlay();
         return m.game_screen()->items_overlay.items_overlay_layer.data();
       }, true},
      {"ItemDetailPopup", "game_item_detail", [](Main& m) -> QWidget* {
         show_game(m, true);
         // The card comes from the run itself. If the first governance month had no item to show,
         // the entry would return null and fail under its own name.
         auto* card = m.game_screen()->scene().items_info_container->findChild<ItemCard*>();
         if (!card) return nullptr;
         item_cards::show_item_detail_popup(card, card->item(), m.game_screen()->_is_mobile_portrait());
         return item_cards::open_card();
       }},
      {"ActTransitionOverlay", "game_act_transition", [](Main& m) -> QWidget* {
         show_game(m, true);
         // The state is moved to act 2 before the narrative is asked for, in step with the act "2"
         // given in the pending record below.
         GameState::instance().initialize_governance_city(2);
         QCborMap pending;
         pending[QStringLiteral("act")] = QStringLiteral("2");
         pending[QStringLiteral("high_minwang")] = true;
         pending[QStringLiteral("from_str")] = QStringLiteral("山东 · 蓬莱县");
         pending[QStringLiteral("old_city_name")] = QStringLiteral("蓬莱县");
         m.game_screen()->_show_act_transition_narrative(pending, [] {});
         return m.game_screen()->act_transition_overlay();
       }, false, [](QWidget* opened, const char* layout) {
         // Taller than a phone's window, the scene scrolls: no paragraph is
         // cut short and the wheel brings the depart button into sight.
         auto* overlay = static_cast<ActTransitionOverlay*>(opened);
         // A failed check returns from this function only. The failure is recorded, and the test
         // goes on with the next entry.
         for (ui::ElidedLabel* p : overlay->paragraph_labels)
           QVERIFY2(!p->is_elided(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(layout), p->text())));
         QScrollBar* bar = overlay->scroll->verticalScrollBar();
         // Scrolled to the end first, as the button is only expected in sight there. On a window
         // tall enough the maximum is 0 and nothing moves.
         bar->setValue(bar->maximum());
         QWidget* viewport = overlay->scroll->viewport();
         // Two steps prove that the button can be reached: here it lies whole inside the viewport,
         // and below the viewport lies whole inside the overlay. The first alone would also hold
         // for a viewport hanging over the window's edge.
         const QRect button(overlay->depart_button->mapTo(viewport, QPoint(0, 0)), overlay->depart_button->size());
         QVERIFY2(viewport->rect().contains(button), layout);
         const QRect view(viewport->mapTo(overlay, QPoint(0, 0)), viewport->size());
         QVERIFY2(overlay->rect().contains(view), layout);
         bar->setValue(0);
       }},
      {"StageTitleCard", "game_stage_title", [](Main& m) -> QWidget* {
         show_game(m, false);
         // The card holds for two seconds of real time before it fades.
         ui::anim::set_duration_scale(1.0);
         // Only a short drain follows, well inside the time the card holds, so it is still there
         // for the test's own drain and for the grab.
         m.game_screen()->_show_stage_transition(QStringLiteral("第一卷"), QStringLiteral("寒窗"), [] {});
         drain(2);
         return visible_child<QWidget>(m.game_screen(), "StageTitleCard");
       }},
      {"SaveModal", "save_modal", [](Main& m) -> QWidget* {
         show_game(m, false);
         m.save_modal()->open_save_mode();
         return m.save_modal();
       }},
      {"RankTreeModal", "rank_tree", [](Main& m) -> QWidget* {
         show_game(m, false);
         m.rank_tree_modal()->open_modal();
         return m.rank_tree_modal();
       }},
      {"EndingScreen", "ending", [](Main& m) -> QWidget* {
         start_run();
         const QCborMap endings = GameData::instance().endings;
         // Any ending will do for the picture, so the first one is taken. With no endings loaded
         // the screen is given an empty record.
         QCborMap ending = endings.isEmpty() ? QCborMap() : endings.begin().value().toMap();
         m.show_screen(QStringLiteral("ending"));
         m.ending_screen()->show_ending(ending);
         return m.ending_screen();
       }},
      {"DossierScreen", "dossier", [](Main& m) -> QWidget* {
         m.show_screen(QStringLiteral("dossier"));
         m.dossier_screen()->refresh();
         return m.dossier_screen();
       }},
  };
}

// Classes the naming rule finds in the sources.
QStringList classes_in_sources() {
  // The colon after the name is what tells a definition with a base class from a forward
  // declaration: "class SaveModal;" is not matched, "class SaveModal : public X" gives SaveModal.
  // A struct, or a class without a base, is not seen either.
  static const QRegularExpression decl(
      QStringLiteral(R"(^\s*class\s+(\w+(?:Screen|Modal|Overlay|Popup|Menu|Viewer))\s*(?:final\s*)?:)"),
      QRegularExpression::MultilineOption);
  QStringList out;
  // Only headers are read, at any depth below src. A popup declared inside a .cpp file escapes the
  // rule and has to be registered by hand.
  QDirIterator it(QStringLiteral(HUANTU_SOURCE_ROOT "/src"), {QStringLiteral("*.h")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QString text = QString::fromUtf8(f.readAll());
    for (auto m = decl.globalMatch(text); m.hasNext();) out << m.next().captured(1);
  }
  // The namespace is not captured, so two classes with the same bare name become one here, and a
  // single entry satisfies both.
  out.removeDuplicates();
  out.sort();
  return out;
}

// Climbs from the widget's own class to its bases and compares names without their namespace: in
// title::AboutPopup the last colon is at index 6, so the name is read from index 7. With no colon
// the index is -1 and the whole name is kept. A class without Q_OBJECT would report its base's
// name.
bool is_kind(const QWidget* w, const QString& klass) {
  for (const QMetaObject* mo = w->metaObject(); mo; mo = mo->superClass()) {
    QString name = QString::fromLatin1(mo->className());
    name = name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
    if (name == klass) return true;
  }
  return false;
}

}  // namespace

class TestScreenRegistry : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;

 private Q_SLOTS:
  // Frames are set to manual and animations to zero length before any Main exists, so that the
  // pictures depend on the drains and not on the machine's speed. The content is loaded once for
  // all layouts.
  void initTestCase() {
    QVERIFY(dir_.isValid());
    ui::Frames::set_manual(true);
    ui::anim::set_duration_scale(0.0);
    QVERIFY(test_support::load_real_bundle());
  }

  // A new screen, modal or overlay class fails here until it has an entry.
  void every_class_has_an_entry() {
    QStringList known = kNotShown;
    for (const Entry& e : registry()) known << e.klass;
    const QStringList found = classes_in_sources();
    // Guards the scan itself. With a wrong source root the list would be empty, nothing would be
    // missing, and the test would pass without having looked at anything.
    QVERIFY(found.contains(QStringLiteral("GameScreen")));
    QStringList missing;
    for (const QString& c : found)
      if (!known.contains(c)) missing << c;
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no registry entry for: ") + missing.join(QStringLiteral(", "))));
    // The other direction: an entry whose class was renamed or removed fails too. StageTitleCard
    // is excepted because the scan does not look for names ending in Card.
    for (const Entry& e : registry())
      QVERIFY2(found.contains(e.klass) || e.klass == QLatin1String("StageTitleCard"), qPrintable(e.klass));
  }

  void every_entry_in_every_layout_data() {
    QTest::addColumn<int>("layout");
    for (int i = 0; i < int(std::size(kLayouts)); ++i) QTest::newRow(kLayouts[i].name) << i;
  }
  void every_entry_in_every_layout() {
    QFETCH(int, layout);
    const Layout& l = kLayouts[layout];
    FakePlatform platform(l.kind, l.size);
    platform.dpi = l.dpi;
    platform.set_data_dir(dir_.path());
    // Installed before the state is touched and before Main is built, so both work against this
    // layout's window and the temporary data directory.
    Platform::set_instance(&platform);
    GameState::instance().reset();
    GameState::instance().set_privacy_agreed();
    GameState::instance().set_landscape_size_mode(QStringLiteral("auto"));

    const QString out = QCoreApplication::applicationDirPath() + QStringLiteral("/registry_shots/") + QLatin1String(l.name);
    QDir().mkpath(out);
    {
      // Main lives in a scope of its own, so it is gone before the state is reset and before the
      // platform it was built on is taken away.
      Main main;
      main.resize(l.size);
      main.show();
      drain();
      for (const Entry& e : registry()) {
        close_everything(main);
        QWidget* opened = e.open(main);
        drain(6);
        // Both portrait phones match the prefix. Here a null or hidden widget is the right answer,
        // and no picture is written.
        if (e.not_in_phone_portrait && QLatin1String(l.name).startsWith(QLatin1String("phone_portrait"))) {
          QVERIFY2(!opened || !opened->isVisible(), qPrintable(e.shot));
          continue;
        }
        QVERIFY2(opened && opened->isVisible(), qPrintable(e.shot));
        QVERIFY2(is_kind(opened, e.klass), qPrintable(e.shot + QLatin1Char(' ') + opened->metaObject()->className()));
        // It lies on the window.
        const QRect on_window(opened->mapTo(&main, QPoint(0, 0)), opened->size());
        // Touching the window is enough, as a popup may be placed partly outside. The mapping
        // above needs the opened widget to be a descendant of Main; a separate top-level window
        // cannot be returned by an entry.
        QVERIFY2(on_window.intersects(main.rect()), qPrintable(e.shot));
        QVERIFY(main.grab().save(out + QLatin1Char('/') + e.shot + QStringLiteral(".png"), "PNG", 80));
        // Comes after the grab because a check may scroll or otherwise move the widget.
        if (e.check) e.check(opened, l.name);
      }
      close_everything(main);
    }
    GameState::instance().reset();
    // The platform is a local of this function, so the global pointer must not outlive it.
    Platform::set_instance(nullptr);
  }
};

QTEST_MAIN(TestScreenRegistry)
#include "test_screen_registry.moc"
