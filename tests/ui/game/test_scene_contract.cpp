// The game screen's scene: every node the screen's code relies on exists
// under its name, at its path, as the kind of node the code treats it as, and
// the screen's member for it is that very node.

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <functional>

#include "screens/game/game_screen.h"
#include "screens/game/overlays/map_overlay.h"
#include "screens/game/overlays/settings_menu.h"
#include "screens/game/views/archive_pane_view.h"
#include "screens/game/views/choice_list_view.h"
#include "screens/game/views/city_panel_view.h"
#include "screens/game/views/event_view.h"
#include "screens/game/views/items_pane_view.h"
#include "screens/game/views/left_panel_view.h"
#include "screens/game/views/mobile_info_panel_view.h"
#include "screens/game/views/mobile_tabs_view.h"
#include "screens/game/views/month_overview_view.h"
#include "screens/game/views/resource_bar_view.h"
#include "screens/game/views/result_panel_view.h"
#include "screens/game/views/situation_pane_view.h"
#include "screens/game/views/top_bar_view.h"
#include "ui/node_path.h"

namespace {

// The widget kinds a row of the contract can name. Plain is the fallback for a widget no other
// test claims, and Container is only ever asked for, since kind_of never returns it. The order is
// tied to the name table in kind_name, so a new kind goes in at the same position in both.
enum class Kind { Label, Button, Panel, Margin, VBox, HBox, Flow, Grid, Scroll, Plain, Texture, Colour, Separator, Container };

// Turns a kind into the word used in failure messages by indexing the table with the enum's
// integer value: Label is 0 and gives "label", Container is 13 and gives "container". There is no
// range check, so an enumerator without an entry in the table would read past its end.
QString kind_name(Kind k) {
  static const char* names[] = {"label", "button", "panel", "margin", "vbox", "hbox", "flow",
                                "grid",  "scroll", "plain", "texture", "colour", "separator", "container"};
  return QString::fromLatin1(names[int(k)]);
}

// What the scene made of the node.
Kind kind_of(const QWidget* w) {
  // The casts run from top to bottom and the first that succeeds decides, so a class derived from
  // two of the tested types is reported as the one tested earlier. qobject_cast also accepts
  // subclasses, so any button built on QAbstractButton counts as Button. A null pointer fails
  // every cast and comes out as Plain.
  if (qobject_cast<const QLabel*>(w)) return Kind::Label;
  if (qobject_cast<const QAbstractButton*>(w)) return Kind::Button;
  if (qobject_cast<const QAbstractScrollArea*>(w)) return Kind::Scroll;
  if (qobject_cast<const scene::TextureRect*>(w)) return Kind::Texture;
  if (qobject_cast<const scene::ColorRect*>(w)) return Kind::Colour;
  if (qobject_cast<const scene::HSeparator*>(w)) return Kind::Separator;
  if (qobject_cast<const scene::MarginBox*>(w)) return Kind::Margin;
  if (qobject_cast<const scene::FlowBox*>(w)) return Kind::Flow;
  if (qobject_cast<const scene::GridBox*>(w)) return Kind::Grid;
  if (qobject_cast<const scene::VBox*>(w)) return Kind::VBox;
  if (qobject_cast<const scene::HBox*>(w)) return Kind::HBox;
  if (qobject_cast<const ui::StyledPanel*>(w)) return Kind::Panel;
  return Kind::Plain;
}

// The one loose match is Container, which accepts everything except a label or a button, so a row
// can leave open whether a grouping node is a row, a column or something else. All other kinds
// must be equal: a row asking for Plain fails if the node becomes a VBox.
bool kind_matches(Kind wanted, Kind got) {
  if (wanted == Kind::Container) return got != Kind::Label && got != Kind::Button;
  return wanted == got;
}

using Member = std::function<const QWidget*(const GameScene&)>;
// Wraps one GameScene member in a lambda without captures, so the static table can be asked about
// any scene passed in later. A renamed or removed member, or one that no longer converts to const
// QWidget*, stops the compile instead of failing at run time.
#define M(name) [](const GameScene& s) -> const QWidget* { return s.name; }

// One row of the contract, read by both scene tests. The path is relative to the widget the scene
// was built on, and its last segment doubles as the node's object name.
struct Node {
  QString path;
  Kind kind;
  // A row written with {} holds an empty function, and calling that throws std::bad_function_call,
  // so callers test it first. The exception is the branch for moved nodes, which relies on each
  // name in its list having a member.
  Member member;  // empty: reached by name or as a parent only
  // An optional node may be absent without failing a test. When it is present, it gets the same
  // checks as any other row.
  bool optional = false;
};

// The prefixes end in a slash so that child names can be appended directly. The node a prefix
// stands for is written with chopped(1), which drops that slash: kGov.chopped(1) ends in
// "CenterMargin/GovernanceScroll".
const QString kTop = QStringLiteral("MainVBox/TopBar/");
const QString kLeft = QStringLiteral("MainVBox/Layout/LeftPanel/");
// Spelled out in full rather than built on kLeft, so renaming LeftPanel means changing both
// strings.
const QString kPanes = QStringLiteral("MainVBox/Layout/LeftPanel/LeftShell/LeftContent/PaneStack/");
// Built from kPanes at start-up. Constants in one source file are initialised in the order they
// are written, so a prefix has to stay below the one it extends.
const QString kJushi = kPanes + QStringLiteral("JushiPane/");
const QString kDangan = kPanes + QStringLiteral("DanganPane/");
const QString kDaoju = kPanes + QStringLiteral("DaojuPane/");
const QString kCenter = QStringLiteral("MainVBox/Layout/CenterPanel/");
const QString kGov = kCenter + QStringLiteral("CenterMargin/GovernanceScroll/");
const QString kCity = kGov + QStringLiteral("GovernanceVBox/CityStatsBar/CityStatsMargin/CityStatsHBox/");
// A sibling of the governance scroll: both sit under CenterMargin, one holding the governance view
// and the other the event view.
const QString kEvent = kCenter + QStringLiteral("CenterMargin/ScrollOuter/");
const QString kResult = kEvent + QStringLiteral("EventVBox/ResultPanel/ResultVBox/");
const QString kMap = QStringLiteral("MingMapOverlay/MingMapPanel/MingMapMargin/MingMapVBox/");
const QString kMapZoom = kMap + QStringLiteral("MingMapFrame/MingMapCanvas/MingMapViewport/MingMapZoomRoot/");

// Gives both scene tests the same table, so a new row is covered by each of them. The list is a
// function-local static, built on the first call, by which time the path prefixes above are
// initialised.
const QList<Node>& contract() {
  using K = Kind;
  // Each row gives path, kind, member and, where needed, the optional flag. Some nodes on the way,
  // such as TagsSection or TitleGroup, have no row of their own: their names are still checked as
  // part of their children's paths, but their kind is not.
  static const QList<Node> nodes = {
      {"Background", K::Texture, M(game_background)},
      {"Overlay", K::Texture, M(game_overlay)},
      {"MobileGovernanceBackgroundMask", K::Colour, M(mobile_governance_background_mask)},
      {"MobileEventReadingMask", K::Colour, M(mobile_event_reading_mask)},
      {"MainVBox", K::VBox, M(main_vbox)},
      {"SettingsPopup", K::Panel, M(settings_popup)},
      {"MingMapOverlay", K::Plain, M(ming_map_overlay)},

      {"MainVBox/TopBar", K::Panel, M(top_bar)},
      {kTop + "MarginContainer", K::Margin, {}},
      {kTop + "MarginContainer/HBox", K::HBox, {}},
      {kTop + "MarginContainer/HBox/TopRank", K::Button, M(topbar_rank)},
      {kTop + "MarginContainer/TopTurn", K::Label, M(topbar_turn)},
      {kTop + "MarginContainer/HBox/ResourceBar", K::HBox, M(resource_bar)},
      {kTop + "MarginContainer/HBox/ResourceBar/SilverLabel", K::Label, M(silver_label)},
      {kTop + "MarginContainer/HBox/ResourceBar/GrainLabel", K::Label, M(grain_label)},
      {kTop + "MarginContainer/HBox/ResourceBar/BingyongLabel", K::Label, M(bingyong_label)},
      {kTop + "MarginContainer/HBox/ResourceBar/PopLabel", K::Label, M(pop_label)},
      {kTop + "MarginContainer/HBox/ResourceBar/RefugeeLabel", K::Label, M(refugee_label)},
      {kTop + "MarginContainer/HBox/Actions", K::Container, {}},
      {kTop + "MarginContainer/HBox/Actions/SettingsButton", K::Button, M(settings_btn)},
      {kTop + "MarginContainer/HBox/Spacer", K::Plain, {}, true},

      {"MainVBox/Layout", K::HBox, M(main_layout)},
      {kLeft.chopped(1), K::Panel, M(left_panel)},
      {kLeft + "LeftShell", K::HBox, {}},
      {kLeft + "LeftShell/LeftTabs", K::VBox, M(left_tabs)},
      {kLeft + "LeftShell/LeftTabs/JushiTab", K::Button, M(jushi_tab)},
      {kLeft + "LeftShell/LeftTabs/DanganTab", K::Button, M(dangan_tab)},
      {kLeft + "LeftShell/LeftTabs/DaojuTab", K::Button, M(daoju_tab)},
      {kLeft + "LeftShell/LeftContent", K::Margin, M(left_content_margin)},
      {kPanes.chopped(1), K::Plain, M(desktop_pane_stack)},

      {kJushi.chopped(1), K::VBox, M(jushi_pane)},
      {kJushi + "JushiScroll", K::Scroll, M(jushi_scroll)},
      {kJushi + "JushiScroll/JushiVBox", K::VBox, M(jushi_vbox)},
      {kJushi + "JushiScroll/JushiVBox/StatsSection", K::VBox, M(stats_section)},
      {kJushi + "JushiScroll/JushiVBox/StatsSection/StatsTitle", K::Label, M(stats_title)},
      {kJushi + "JushiScroll/JushiVBox/StatsSection/StatsPanel", K::Panel, M(stats_panel)},
      {kJushi + "JushiScroll/JushiVBox/StatsSection/StatsPanel/StatsVBox", K::VBox, M(stats_container)},
      {kJushi + "JushiScroll/JushiVBox/AttitudesSection", K::VBox, M(attitudes_section)},
      {kJushi + "JushiScroll/JushiVBox/AttitudesSection/AttitudesTitle", K::Label, M(attitudes_title)},
      {kJushi + "JushiScroll/JushiVBox/AttitudesSection/AttitudesPanel", K::Panel, M(attitudes_panel)},
      {kJushi + "JushiScroll/JushiVBox/AttitudesSection/AttitudesPanel/AttitudesVBox", K::VBox, M(attitudes_container)},

      {kDangan.chopped(1), K::VBox, M(dangan_pane)},
      {kDangan + "DanganScroll", K::Scroll, M(dangan_scroll)},
      {kDangan + "DanganScroll/DanganVBox", K::VBox, M(dangan_vbox)},
      {kDangan + "DanganScroll/DanganVBox/TagsSection/TagsTitle", K::Label, {}},
      {kDangan + "DanganScroll/DanganVBox/TagsSection/TagsPanel", K::Panel, M(tags_panel)},
      {kDangan + "DanganScroll/DanganVBox/TagsSection/TagsPanel/TagsContentMargin", K::Margin, M(tags_content_margin)},
      {kDangan + "DanganScroll/DanganVBox/TagsSection/TagsPanel/TagsContentMargin/TagsFlow", K::Flow, M(tags_container)},
      {kDangan + "DanganScroll/DanganVBox/ArchiveSection/ArchiveTitle", K::Label, {}},
      {kDangan + "DanganScroll/DanganVBox/ArchiveSection/ArchivePanel", K::Panel, M(archive_panel)},
      {kDangan + "DanganScroll/DanganVBox/ArchiveSection/ArchivePanel/ArchiveContentMargin", K::Margin,
       M(archive_content_margin)},
      {kDangan + "DanganScroll/DanganVBox/ArchiveSection/ArchivePanel/ArchiveContentMargin/ArchiveInfo", K::VBox,
       M(archive_info_container)},

      {kDaoju.chopped(1), K::VBox, M(daoju_pane)},
      {kDaoju + "ItemsSection/ItemsTitle", K::Label, M(items_title)},
      {kDaoju + "ItemsSection/ItemsPanel", K::Panel, M(items_panel)},
      {kDaoju + "ItemsSection/ItemsPanel/ItemsScroll", K::Scroll, M(items_scroll)},
      {kDaoju + "ItemsSection/ItemsPanel/ItemsScroll/ItemsInfo", K::VBox, M(items_info_container)},

      {"MainVBox/MobileInfoPanel", K::Panel, M(mobile_info_panel)},
      {"MainVBox/MobileInfoPanel/MobileInfoMargin", K::Margin, M(mobile_info_margin)},
      {"MainVBox/MobileInfoPanel/MobileInfoMargin/MobileInfoScroll", K::Scroll, M(mobile_info_scroll)},
      {"MainVBox/MobileInfoPanel/MobileInfoMargin/MobileInfoScroll/MobileInfoHost", K::Plain, M(mobile_info_host)},
      {"MainVBox/MobileBottomTabs", K::HBox, M(mobile_bottom_tabs)},
      {"MainVBox/MobileBottomTabs/MobileJushiTab", K::Button, M(mobile_jushi_tab)},
      {"MainVBox/MobileBottomTabs/MobileDanganTab", K::Button, M(mobile_dangan_tab)},
      {"MainVBox/MobileBottomTabs/MobileDaojuTab", K::Button, M(mobile_daoju_tab)},

      {kCenter.chopped(1), K::Panel, M(center_panel)},
      {kCenter + "CenterMargin", K::Margin, M(center_margin), true},

      {kGov.chopped(1), K::Scroll, M(governance_scroll)},
      {kGov + "GovernanceVBox", K::VBox, M(governance_vbox)},
      {kGov + "GovernanceVBox/GovernanceStage", K::Label, M(governance_stage_label)},
      {kGov + "GovernanceVBox/GovernanceTurn", K::Label, M(governance_turn_label)},
      {kGov + "GovernanceVBox/CityStatsBar", K::Panel, M(city_stats_bar)},
      {kCity.chopped(1), K::HBox, {}},
      {kCity + "CityNameStack", K::Container, {}},
      {kCity + "CityNameStack/CityNameTitle", K::Label, M(city_name_title)},
      {kCity + "CityNameStack/LocateCityButton", K::Button, M(locate_city_button)},
      {kCity + "CityStatsGrid", K::Grid, M(city_stats_grid)},
      {kGov + "GovernanceVBox/ActionPointsRow", K::HBox, M(action_points_row)},
      {kGov + "GovernanceVBox/ActionPointsRow/ActionPointsLabel", K::Label, {}},
      {kGov + "GovernanceVBox/ActionPointsRow/ActionPointsValue", K::Label, M(action_points_value)},
      {kGov + "GovernanceVBox/MonthCardsContainer", K::Flow, M(month_cards_container)},

      {kEvent.chopped(1), K::Scroll, M(event_scroll)},
      {kEvent + "EventVBox", K::VBox, M(event_vbox)},
      {kEvent + "EventVBox/TitleGroup/StageLabel", K::Label, M(stage_label)},
      {kEvent + "EventVBox/TitleGroup/EventDateLabel", K::Label, M(event_date_label)},
      {kEvent + "EventVBox/TitleGroup/EventTitle", K::Label, M(event_title_label)},
      {kEvent + "EventVBox/TitleRule", K::Separator, M(title_rule)},
      {kEvent + "EventVBox/SpeakerBox/SpeakerBubble", K::Panel, M(speaker_bubble)},
      {kEvent + "EventVBox/SpeakerBox/SpeakerHeader/SpeakerAvatar", K::Label, M(speaker_avatar)},
      {kEvent + "EventVBox/SpeakerBox/SpeakerHeader/SpeakerMeta/SpeakerName", K::Label, M(speaker_name)},
      {kEvent + "EventVBox/SpeakerBox/SpeakerHeader/SpeakerMeta/SpeakerTags/SpeakerRole", K::Label, M(speaker_role)},
      {kEvent + "EventVBox/SpeakerBox/SpeakerHeader/SpeakerMeta/SpeakerTags/SpeakerFaction", K::Label,
       M(speaker_faction)},
      {kEvent + "EventVBox/SpeakerBox/SpeakerBubble/SpeakerLine", K::Label, M(speaker_line)},
      {kEvent + "EventVBox/NarrativeLabel", K::Label, M(narrative_label)},
      {kEvent + "EventVBox/FlavorPanel", K::Panel, M(flavor_panel)},
      {kEvent + "EventVBox/FlavorPanel/FlavorLabel", K::Label, M(flavor_label)},
      {kEvent + "EventVBox/FocusPanel", K::Panel, M(focus_panel)},
      {kEvent + "EventVBox/FocusPanel/FocusLabel", K::Label, M(focus_label)},
      {kEvent + "EventVBox/ChoicesVBox", K::VBox, M(choices_container)},
      {kEvent + "EventVBox/ResultPanel", K::Panel, M(result_panel)},
      {kResult + "ResultTitle", K::Label, M(result_title)},
      {kResult + "ChosenChoiceBox", K::Panel, M(chosen_choice_box)},
      {kResult + "ChosenChoiceBox/ChosenChoiceVBox/ChosenChoiceTitle", K::Label, M(chosen_choice_title)},
      {kResult + "ChosenChoiceBox/ChosenChoiceVBox/ChosenChoiceDesc", K::Label, M(chosen_choice_desc)},
      {kResult + "ResultComment", K::Label, M(result_comment)},
      {kResult + "ResultChanges", K::Flow, M(result_changes_container)},
      {kResult + "ResultItems", K::VBox, M(result_items_container)},
      {kResult + "ResultTags", K::Flow, M(result_tags_container)},
      {kResult + "NextButton", K::Button, M(next_button)},

      {"SettingsPopup/VBox", K::VBox, {}},
      {"SettingsPopup/VBox/MusicButton", K::Button, M(music_btn)},
      {"SettingsPopup/VBox/SaveButton", K::Button, M(save_btn)},
      {"SettingsPopup/VBox/LoadButton", K::Button, M(load_btn)},
      {"SettingsPopup/VBox/RestartButton", K::Button, M(restart_btn)},
      {"SettingsPopup/VBox/FullscreenButton", K::Button, M(fullscreen_btn)},
      {"SettingsPopup/VBox/CloseSettingsButton", K::Button, M(close_settings_btn)},

      {"MingMapOverlay/MingMapDimmer", K::Colour, M(ming_map_dimmer)},
      {"MingMapOverlay/MingMapPanel", K::Panel, M(ming_map_panel)},
      {kMap + "MingMapHeader/MingMapCloseButton", K::Button, M(ming_map_close_button)},
      {kMap + "MingMapHeader/MingMapResetZoomButton", K::Button, M(ming_map_reset_zoom_button)},
      {kMap + "MingMapFrame", K::Panel, M(ming_map_frame)},
      {kMap + "MingMapFrame/MingMapCanvas", K::Plain, {}},
      {kMap + "MingMapFrame/MingMapCanvas/MingMapViewport", K::Plain, M(ming_map_viewport)},
      {kMapZoom.chopped(1), K::Plain, M(ming_map_zoom_root)},
      {kMapZoom + "MingMapAspectRatio/MingMapBase", K::Texture, M(ming_map_base)},
      {kMapZoom + "MingMapAspectRatio/MingMapMarkerLayer", K::Plain, M(ming_map_marker_layer)},
  };
  return nodes;
}
#undef M

}  // namespace

// Qt Test runs each private slot as a separate test. Each one builds its own scene or screen, so
// text or layout changed in one cannot reach another.
class TestSceneContract : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Walked on a bare parent, as the scene is built, before any start-up code moves a node.
  void every_node_at_its_path_with_its_kind() {
    // Declared before the scene so that it is destroyed after it. As the parent, it deletes the
    // widgets still under it when the test ends, including when a failed check returns early.
    QWidget root;
    GameScene scene;
    scene.build(&root);
    int checked = 0;
    for (const Node& node : contract()) {
      // Looks the node up by path alone, without the scene's members, so that the member can be
      // compared with an independent result further down.
      QWidget* found = ui::node_at(&root, node.path);
      if (!found && node.optional) continue;
      QVERIFY2(found, qPrintable(QStringLiteral("missing node ") + node.path));
      // section with index -1 takes the text after the last slash:
      // "MainVBox/TopBar/MarginContainer/TopTurn" gives "TopTurn", and "Background", which has no
      // slash, gives itself.
      QCOMPARE(found->objectName(), node.path.section(QLatin1Char('/'), -1));
      QCOMPARE(ui::node_path(&root, found), node.path);  // the name chain, and no hidden hop on the way
      QVERIFY2(kind_matches(node.kind, kind_of(found)),
               qPrintable(node.path + ": wanted " + kind_name(node.kind) + ", got " + kind_name(kind_of(found))));
      // Compares pointers, not names or kinds. If stats_title and attitudes_title were swapped,
      // both would still be labels and pass the kind check; only this comparison would notice.
      if (node.member) QVERIFY2(node.member(scene) == found, qPrintable(node.path + ": member is another node"));
      // Reached only when all checks for the row have passed, because a failing QVERIFY2 or
      // QCOMPARE returns from the test at once.
      ++checked;
    }
    // The 2 is the number of rows marked optional, Spacer and CenterMargin, which are the only
    // ones the loop may skip. Marking another row optional means raising this number as well.
    QVERIFY(checked >= contract().size() - 2);
  }

  // The screen builds the same scene and reaches it through its members;
  // what its start-up wraps in rows or moves into the result cards (or its
  // first layout pass moves, as the top bar's resources) is still reached by
  // member, under its name.
  void the_screen_holds_the_scene() {
    GameScreen screen;
    // A reference into the screen, valid only while the screen lives.
    const GameScene& s = screen.scene();
    // Matched on the last path segment alone, so any row ending in one of these names is excused
    // from the path check. When a parent moves, its children's paths change with it, which is why
    // the five resource labels are listed beside ResourceBar. A new row below a moved node needs
    // its name added here too.
    static const QStringList moved_at_start_up = {
        QStringLiteral("SpeakerName"),   QStringLiteral("SilverLabel"),   QStringLiteral("GrainLabel"),
        QStringLiteral("BingyongLabel"), QStringLiteral("PopLabel"),      QStringLiteral("RefugeeLabel"),
        QStringLiteral("ResultTitle"),   QStringLiteral("ResultChanges"), QStringLiteral("ResultItems"),
        QStringLiteral("ResultTags"),    QStringLiteral("ResultComment"), QStringLiteral("ResourceBar"),
        QStringLiteral("ItemsTitle"),
        QStringLiteral("StatsTitle"),    QStringLiteral("AttitudesTitle"), QStringLiteral("NarrativeLabel")};
    for (const Node& node : contract()) {
      const QString name = node.path.section(QLatin1Char('/'), -1);
      if (moved_at_start_up.contains(name)) {
        const QWidget* w = node.member(s);
        // The null test comes first so the name is never read through a null pointer. isAncestorOf
        // accepts any depth within the same window, so the node may sit anywhere in the screen,
        // including its original place, but a node left without a parent fails.
        QVERIFY2(w && w->objectName() == name && screen.isAncestorOf(w), qPrintable(node.path));
        continue;
      }
      // Nodes not in the list must still be at their contract path after start-up. Kinds are not
      // compared again here, as the first test covers them on the bare scene.
      QWidget* found = ui::node_at(&screen, node.path);
      if (!found && node.optional) continue;
      QVERIFY2(found, qPrintable(node.path));
      if (node.member) QVERIFY2(node.member(s) == found, qPrintable(node.path));
    }
    // Hidden until asked for.
    QVERIFY(s.settings_popup->isHidden());
    // isHidden is used because the screen is never shown in this test: isVisible would be false
    // for every child, while isHidden stays false for a child that is merely waiting for its
    // parent to be shown.
    QVERIFY(s.ming_map_overlay->isHidden());
    QVERIFY(s.flavor_panel->isHidden());
  }

  // No key can press a game button, and no content text is read as markup.
  void buttons_take_no_focus_and_labels_are_plain_text() {
    GameScreen screen;
    // Searches the whole tree by type, not through the contract, so buttons the screen creates for
    // itself are held to the same rule.
    const QList<QAbstractButton*> buttons = screen.findChildren<QAbstractButton*>();
    // Guards against an empty pass, as the loop below would succeed on an empty list. The contract
    // has 18 button rows, from TopRank to MingMapResetZoomButton.
    QVERIFY(buttons.size() >= 18);
    // With NoFocus a button takes keyboard focus neither by Tab nor by click, so Space or Enter is
    // not delivered to it. The object name in the message tells which button failed.
    for (QAbstractButton* b : buttons) QVERIFY2(b->focusPolicy() == Qt::NoFocus, qPrintable(b->objectName()));
    const QList<QLabel*> labels = screen.findChildren<QLabel*>();
    // The same guard for labels, set just under the 31 label rows of the contract.
    QVERIFY(labels.size() >= 30);
    // QLabel starts out as AutoText, which guesses from the content and would draw "<b>" as bold
    // type. Each label therefore needs PlainText set explicitly, including any created in code.
    for (QLabel* l : labels) QVERIFY2(l->textFormat() == Qt::PlainText, qPrintable(l->objectName()));
    // A title that looks like markup shows as written.
    screen.scene().event_title_label->setText(QStringLiteral("<b>奏疏</b>"));
    // text() hands back the stored string; it is the PlainText format checked above that keeps the
    // tags on screen as characters.
    QCOMPARE(screen.scene().event_title_label->text(), QStringLiteral("<b>奏疏</b>"));
  }
};

// Supplies main() with the application object that must exist before any QWidget is created. The
// moc include after it is needed because a Q_OBJECT class is declared in a source file rather than
// a header.
QTEST_MAIN(TestSceneContract)
#include "test_scene_contract.moc"
