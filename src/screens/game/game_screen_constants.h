/*
 * Holds static members alone, so reading a value needs no object. Plain numbers and C strings are
 * constexpr, colours and symbols are inline statics built at program start, and the key lists are
 * built at their first call. Lookups by key are functions that compare the key in turn and hand
 * back an empty value for an unknown one, which the caller has to expect. Some numbers are aliases
 * of ui::LayoutMode, so a change there reaches the users of both names, while the plain numbers
 * change here alone.
 */
#pragma once
// The game screen's tuning values, in one place. GameScreen inherits them, so
// code that holds the screen reads GameScreen::NAME; the overlays and the
// hosted controllers include this header alone. Sizes are drawing-area units,
// font sizes pixel sizes, colours red, green, blue and alpha from 0 to 1.
// MOBILE_ values are for phone portrait, NATIVE_LANDSCAPE_ for a native phone
// held sideways; the desktop value sits beside each use.

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include "ui/layout_mode.h"

// There are no data members and no virtual functions, so a class that inherits this gains names
// but no state. A member added here should stay static to keep that true.
struct GameScreenConstants {
  // Stands first because the initialiser of a static member sees only the names declared above it.
  // The alpha must stay within 0 and 1: QColor gives back an invalid colour for an alpha outside
  // that range.
  static QColor rgba(float r, float g, float b, float a) { return QColor::fromRgbF(r, g, b, a); }

  // --- background and masks ---------------------------------------------------
  static inline const QColor GAME_BACKGROUND_MASK_TOP = rgba(0.018f, 0.017f, 0.014f, 0.72f);
  // Alpha rises from 0.72 in the top colour through 0.86 here to 1.0 in the bottom one. Painted
  // over a picture, the three let 28, 14 and 0 percent of it through, so the picture is gone at
  // the bottom.
  static inline const QColor GAME_BACKGROUND_MASK_MID = rgba(0.012f, 0.011f, 0.009f, 0.86f);
  static inline const QColor GAME_BACKGROUND_MASK_BOTTOM = rgba(0.012f, 0.011f, 0.009f, 1.0f);
  // The light pair has no middle colour, unlike the dark set of three, so code that switches
  // between them has to cope with two colours as well as three. Even at its top it lets just 10
  // percent through.
  static inline const QColor GAME_BACKGROUND_MASK_LIGHT_TOP = rgba(0.96f, 0.93f, 0.86f, 0.9f);
  static inline const QColor GAME_BACKGROUND_MASK_LIGHT_BOTTOM = rgba(0.91f, 0.86f, 0.76f, 1.0f);
  // The alphas repeat those of the dark game background, 0.72, 0.86 and 1.0, but over pure black
  // instead of a warm near-black.
  static inline const QColor MOBILE_GOVERNANCE_MASK_TOP = rgba(0.0f, 0.0f, 0.0f, 0.72f);
  static inline const QColor MOBILE_GOVERNANCE_MASK_MID = rgba(0.0f, 0.0f, 0.0f, 0.86f);
  static inline const QColor MOBILE_GOVERNANCE_MASK_BOTTOM = rgba(0.0f, 0.0f, 0.0f, 1.0f);
  // A single colour, not one of a set: at alpha 0.64 it leaves 36 percent of what lies under it
  // visible.
  static inline const QColor MOBILE_EVENT_READING_MASK_COLOR = rgba(0.0f, 0.0f, 0.0f, 0.64f);

  // --- choices and results ----------------------------------------------------
  // A cost counts for a lock or a hint only when larger than this.
  static constexpr int CHOICE_REQUIREMENT_HINT_MIN_VALUE = 10;
  static constexpr int MOBILE_CHOICE_TITLE_FONT_SIZE = 41;
  static constexpr int MOBILE_CHOICE_BODY_FONT_SIZE = 36;
  static constexpr int MOBILE_CHOICE_HINT_FONT_SIZE = 36;
  static constexpr double MOBILE_CHOICE_MIN_HEIGHT = 124.0;
  static constexpr int MOBILE_CHOICE_SIDE_PADDING = 30;
  static constexpr double EVENT_RESULT_BUTTON_BOTTOM_GAP = 24.0;
  static constexpr double MOBILE_EVENT_RESULT_BUTTON_BOTTOM_GAP = 34.0;

  // --- keys and labels --------------------------------------------------------
  static const QStringList& PERSONAL_STAT_KEYS() {
    // Built once, at the first call, and handed out by reference for the rest of the program, so
    // callers can loop over it without a copy. The order is the one a loop sees. A key added here
    // also needs a branch in PERSONAL_STAT_LABELS, or its label comes out empty.
    static const QStringList keys = {QStringLiteral("wentao"), QStringLiteral("wulue"), QStringLiteral("lizheng"),
                                     QStringLiteral("tizhi")};
    return keys;
  }
  // The comparison is exact and minds upper and lower case: "wulue" gives 武略, while "Wulue" falls
  // through to the empty string at the end.
  static QString PERSONAL_STAT_LABELS(const QString& key) {
    if (key == QLatin1String("wentao")) return QStringLiteral("文韬");
    if (key == QLatin1String("wulue")) return QStringLiteral("武略");
    if (key == QLatin1String("lizheng")) return QStringLiteral("理政");
    if (key == QLatin1String("tizhi")) return QStringLiteral("体质");
    return {};
  }
  static const QStringList& MOBILE_CITY_RESOURCE_KEYS() {
    // This order, grain before silver, is what a loop over the keys follows. The branches of
    // MOBILE_CITY_RESOURCE_LABELS stand in another order, which has no effect because they are
    // looked up by key.
    static const QStringList keys = {QStringLiteral("liangshi"), QStringLiteral("yinliang"),
                                     QStringLiteral("renkou_val"), QStringLiteral("liumin"),
                                     QStringLiteral("bingyong")};
    return keys;
  }
  // The population key carries a suffix: "renkou_val" gives 人口, but "renkou" matches no branch and
  // gives an empty string. Labels have to be asked for with the keys exactly as
  // MOBILE_CITY_RESOURCE_KEYS lists them.
  static QString MOBILE_CITY_RESOURCE_LABELS(const QString& key) {
    if (key == QLatin1String("yinliang")) return QStringLiteral("库银");
    if (key == QLatin1String("liangshi")) return QStringLiteral("官粮");
    if (key == QLatin1String("bingyong")) return QStringLiteral("兵勇");
    if (key == QLatin1String("renkou_val")) return QStringLiteral("人口");
    if (key == QLatin1String("liumin")) return QStringLiteral("流民");
    return {};
  }

  // --- month overview, city block and action points ----------------------------
  static constexpr double MOBILE_CITY_STATS_BAR_HEIGHT = 264.0;
  // _draw_hand stacks the city statistics in phone portrait and runs them along a row elsewhere,
  // so this height and the 264 for phones are not interchangeable.
  static constexpr double DESKTOP_CITY_STATS_BAR_HEIGHT = 86.0;
  static constexpr int MOBILE_GOVERNANCE_STATUS_FONT_SIZE = 43;
  static constexpr int MOBILE_GOVERNANCE_STATUS_SUB_FONT_SIZE = 34;
  static constexpr int NATIVE_LANDSCAPE_CITY_STATS_GAP = 28;
  static constexpr int NATIVE_LANDSCAPE_CITY_STAT_H_GAP = 28;
  static constexpr int MOBILE_GOVERNANCE_MERIT_FONT_SIZE = 48;
  static constexpr int MOBILE_GOVERNANCE_MERIT_SUB_FONT_SIZE = 38;
  static constexpr int MOBILE_ACTION_POINTS_FONT_SIZE = 36;
  static constexpr int MOBILE_ACTION_POINTS_DOT_FONT_SIZE = 38;
  static constexpr double MOBILE_ACTION_POINTS_WIDTH = 520.0;
  static constexpr double DESKTOP_ACTION_POINTS_WIDTH = 304.0;
  static constexpr int MOBILE_MONTH_CARD_STATUS_FONT_SIZE = 28;
  static constexpr int NATIVE_LANDSCAPE_MONTH_CARD_GAP = 9;
  // An alias on purpose kept equal: _draw_hand takes its left and right margins from
  // ui::LayoutMode directly, so a separate number here would put users of this name out of line
  // with the overview.
  static constexpr int MOBILE_CONTENT_SIDE_MARGIN = ui::LayoutMode::MOBILE_CONTENT_SIDE_MARGIN;

  // --- top bar and side panes -------------------------------------------------
  static constexpr double MOBILE_TOP_BAR_HEIGHT_WITH_RESOURCES = 142.0;
  // Without the resources the bar is 70 units lower, 72 against 142, so whatever is placed under
  // the bar has to move when they are shown or hidden.
  static constexpr double MOBILE_TOP_BAR_HEIGHT_NO_RESOURCES = 72.0;
  static constexpr int MOBILE_SIDE_PANE_FONT_SIZE = 34;

  // --- resource tooltips --------------------------------------------------------
  static constexpr double MOBILE_RESOURCE_TOOLTIP_WIDTH_RATIO = 0.88;
  // As limits on the 0.88 ratio above, 640 takes over when the base width is under about 727 (640
  // / 0.88) and 820 when it is over about 932 (820 / 0.88). The ratio itself decides in between.
  static constexpr double MOBILE_RESOURCE_TOOLTIP_MIN_WIDTH = 640.0;
  static constexpr double MOBILE_RESOURCE_TOOLTIP_MAX_WIDTH = 820.0;
  static constexpr int MOBILE_RESOURCE_TOOLTIP_TITLE_FONT_SIZE = 38;
  static constexpr int MOBILE_RESOURCE_TOOLTIP_BODY_FONT_SIZE = 31;
  static constexpr int MOBILE_RESOURCE_TOOLTIP_HINT_FONT_SIZE = 29;
  static constexpr double DESKTOP_RESOURCE_TOOLTIP_MIN_WIDTH = 240.0;

  // --- map overlay ----------------------------------------------------------------
  static constexpr const char* MING_MAP_BASE_PATH = "assets/map/ming_base_map.webp";
  static constexpr const char* MING_MAP_CURRENT_MARKER_PATH = "assets/map/city_marker_current.svg";
  static constexpr double MING_MAP_MIN_ZOOM = 1.0;
  static constexpr double MING_MAP_MAX_ZOOM = 3.0;
  // Taken as a factor for one step, seven steps from 1.0 reach about 2.83 and the eighth would
  // give 3.28, past the maximum of 3.0. Steps back down from a clamped 3.0 therefore land on other
  // values than the steps up did, the first on about 2.59.
  static constexpr double MING_MAP_ZOOM_STEP = 1.16;

  // --- dice overlay and palace examination ----------------------------------------
  static constexpr int DIANSHI_ROLL_TARGET = 60;
  static constexpr int DIANSHI_YIJIA_ROLL_TARGET = 75;
  // Raw pointers instead of QString keep the type usable in a constexpr array. They point at
  // string literals, which live as long as the program, so copies are cheap and nothing has to be
  // freed.
  struct RollStat {
    const char* key;
    // UTF-16, the encoding QString itself holds, so the text can be taken over without decoding.
    const char16_t* label;
  };
  // Repeats the keys and labels of PERSONAL_STAT_KEYS and PERSONAL_STAT_LABELS, in the same order.
  // Nothing ties them together, so a renamed key or label has to be changed in both places.
  static constexpr RollStat DIANSHI_ROLL_STATS[] = {
      {"wentao", u"文韬"}, {"wulue", u"武略"}, {"lizheng", u"理政"}, {"tizhi", u"体质"}};
  static inline const QColor DIANSHI_MODAL_ACCENT = rgba(0.74f, 0.58f, 0.34f, 1.0f);
  static inline const QColor DIANSHI_SUCCESS = rgba(0.48f, 0.78f, 0.44f, 1.0f);
  static inline const QColor DIANSHI_FAIL = rgba(0.86f, 0.38f, 0.3f, 1.0f);
  static inline const QString DICE_SUCCESS_SYMBOL = QStringLiteral("亨");
  static inline const QString DICE_FAIL_SYMBOL = QStringLiteral("否");
  static constexpr double DIANSHI_STRATEGY_MODAL_DESKTOP_WIDTH = 880.0;
  // The desktop width is fixed at 880 while the height follows the space there is: 0.78 of a
  // height of 900 is 702.
  static constexpr double DIANSHI_STRATEGY_MODAL_DESKTOP_HEIGHT_RATIO = 0.78;
  static constexpr double DIANSHI_STRATEGY_MODAL_MOBILE_HEIGHT_RATIO = 0.72;
  static constexpr double DIANSHI_STRATEGY_MODAL_MOBILE_SCROLL_PADDING = 24.0;
  static constexpr double DIANSHI_DICE_MODAL_LANDSCAPE_HEIGHT_RATIO = 0.78;
  static constexpr double MOBILE_DICE_CARD_SIZE = 128.0;
  // Has to stay larger than the card it holds: 154 around a card of 128 leaves 13 units on each
  // side when the card is centred.
  static constexpr double MOBILE_DICE_DECK_CONTAINER_SIZE = 154.0;
  static constexpr int MOBILE_DICE_SYMBOL_FONT_SIZE = 82;
  // The border of every modal panel of the screen.
  static inline const QColor DIANSHI_MODAL_BORDER = ui::LayoutMode::DIANSHI_MODAL_BORDER();

  // --- phone modals and help popovers -------------------------------------------
  static constexpr double MOBILE_GAME_MODAL_WIDTH_RATIO = ui::LayoutMode::MOBILE_GAME_MODAL_WIDTH_RATIO;
  // The width ratio, both width limits and the padding come from ui::LayoutMode; the font sizes
  // and the action button's size below are set here alone.
  static constexpr double MOBILE_GAME_MODAL_MIN_WIDTH = ui::LayoutMode::MOBILE_GAME_MODAL_MIN_WIDTH;
  static constexpr double MOBILE_GAME_MODAL_MAX_WIDTH = ui::LayoutMode::MOBILE_GAME_MODAL_MAX_WIDTH;
  static constexpr int MOBILE_GAME_MODAL_PADDING = ui::LayoutMode::MOBILE_GAME_MODAL_PADDING;
  static constexpr int MOBILE_GAME_MODAL_TITLE_FONT_SIZE = 55;
  static constexpr int MOBILE_GAME_MODAL_BODY_FONT_SIZE = 38;
  static constexpr int MOBILE_GAME_MODAL_ACTION_FONT_SIZE = 41;
  static constexpr double MOBILE_GAME_MODAL_ACTION_WIDTH = 300.0;
  static constexpr double MOBILE_GAME_MODAL_ACTION_HEIGHT = 84.0;
  static constexpr double MOBILE_HELP_PANEL_WIDTH_RATIO = 0.72;
  // As limits on the 0.72 ratio, 680 takes over when the base width is under about 944 and 900
  // when it is over 1250.
  static constexpr double MOBILE_HELP_PANEL_MIN_WIDTH = 680.0;
  static constexpr double MOBILE_HELP_PANEL_MAX_WIDTH = 900.0;
  static constexpr int MOBILE_HELP_TITLE_FONT_SIZE = 38;
  static constexpr int MOBILE_HELP_BODY_FONT_SIZE = 32;
  static constexpr int MOBILE_HELP_PANEL_PADDING = 40;

  // --- month-card sizes -----------------------------------------------------------
  static constexpr double MOBILE_MONTH_CARD_HEIGHT_RATIO = ui::LayoutMode::MOBILE_MONTH_CARD_HEIGHT_RATIO;
  static constexpr double MOBILE_MONTH_CARD_WIDTH_FILL_BONUS = 1.18;
  // A number of its own, whereas the maximum below comes from ui::LayoutMode. If that maximum ever
  // fell below 118 the range would be turned round, and a clamp such as std::clamp needs the lower
  // limit not to exceed the upper.
  static constexpr double MOBILE_MONTH_CARD_MIN_WIDTH = 118.0;
  static constexpr double MOBILE_MONTH_CARD_MAX_WIDTH = ui::LayoutMode::MOBILE_MONTH_CARD_MAX_WIDTH;
  static constexpr double MOBILE_MONTH_CARD_MIN_HEIGHT = ui::LayoutMode::MOBILE_MONTH_CARD_MIN_HEIGHT;
  static constexpr double MOBILE_MONTH_CARD_MAX_HEIGHT = ui::LayoutMode::MOBILE_MONTH_CARD_MAX_HEIGHT;
  static constexpr double NATIVE_LANDSCAPE_MONTH_CARD_WIDTH = ui::LayoutMode::NATIVE_LANDSCAPE_MONTH_CARD_WIDTH;
  static constexpr double NATIVE_LANDSCAPE_MONTH_CARD_HEIGHT = ui::LayoutMode::NATIVE_LANDSCAPE_MONTH_CARD_HEIGHT;

  // --- native phone landscape and desktop columns ------------------------------------
  static constexpr double NATIVE_LANDSCAPE_TOP_BAR_HEIGHT = 48.0;
  static constexpr int NATIVE_LANDSCAPE_LEFT_CONTENT_TOP_MARGIN = 28;
  static constexpr double NATIVE_LANDSCAPE_LEFT_PANEL_WIDTH = 296.0;
  static constexpr double NATIVE_LANDSCAPE_LEFT_TABS_WIDTH = 60.0;
  static constexpr int NATIVE_LANDSCAPE_LEFT_CONTENT_SIDE_MARGIN = 24;
  static constexpr double NATIVE_LANDSCAPE_CENTER_MIN_WIDTH_FLOOR = 760.0;
  static constexpr double NATIVE_LANDSCAPE_CENTER_SIDE_BUFFER = 32.0;
  static constexpr double DESKTOP_LEFT_PANEL_WIDTH = 270.0;
  static constexpr double DESKTOP_LEFT_TABS_WIDTH = 56.0;

  // --- phone top bar and tabs -------------------------------------------------------
  static constexpr int MOBILE_TOP_BAR_ROW_GAP = 14;
  static constexpr int MOBILE_TOP_BAR_SAFE_SIDE_MARGIN = 44;
  static constexpr int MOBILE_TOP_STATUS_FONT_SIZE = 34;
  static constexpr int MOBILE_TOP_RESOURCE_FONT_SIZE = 34;
  static constexpr int MOBILE_TOP_SETTINGS_FONT_SIZE = 31;
  static constexpr int MOBILE_BOTTOM_TAB_FONT_SIZE = 29;
  static constexpr double MOBILE_BOTTOM_TAB_HEIGHT = 88.0;
  static constexpr double MOBILE_BOTTOM_TAB_TOP_GAP = 18.0;
  // With its gaps a row of tabs takes 18 + 88 + 20 = 126 units of height, so a change to one of
  // the three moves what stands above the tabs.
  static constexpr double MOBILE_BOTTOM_TAB_BOTTOM_GAP = 20.0;
  // Where each tab's icon sits in its picture.
  static QRect MOBILE_BOTTOM_TAB_ICON_REGIONS(const QString& tab) {
    // The four numbers are x, y, width and height, not two corners: this region covers x from 52
    // to 211 and y from 64 to 191. They belong to the present pictures and must be measured again
    // when a picture changes.
    if (tab == QLatin1String("jushi")) return {52, 64, 160, 128};
    if (tab == QLatin1String("dangan")) return {52, 52, 152, 152};
    if (tab == QLatin1String("daoju")) return {54, 54, 148, 152};
    // An unknown tab gives a null rectangle of zero width and height, so the caller has to check
    // for it before cutting out an icon.
    return {};
  }
  static constexpr int MOBILE_BORDER_WIDTH = ui::LayoutMode::MOBILE_BORDER_WIDTH;

  // --- phone panes ---------------------------------------------------------------
  static constexpr int MOBILE_DETAIL_PANE_FONT_SIZE = 38;
  static constexpr double MOBILE_INFO_PANEL_HEIGHT_RATIO = 0.44;
  static constexpr double MOBILE_INFO_PANEL_MIN_HEIGHT = 380.0;
  static constexpr double MOBILE_INFO_PANEL_MAX_HEIGHT = 560.0;
  // At this height the 0.44 ratio gives 378.4, just under the panel's minimum of 380. From about
  // 864 upwards the ratio decides, until the maximum of 560 is reached at about 1273.
  static constexpr double MOBILE_INFO_HOST_MIN_HEIGHT = 860.0;
  static constexpr double MOBILE_DANGAN_STATS_PANEL_HEIGHT = 480.0;
  static constexpr double MOBILE_DANGAN_RADAR_LABEL_RESERVE = 112.0;
  static constexpr double MOBILE_DANGAN_RADAR_SCALE = 0.78;
  static constexpr double MOBILE_DANGAN_RADAR_ICON_SIZE = 28.0;
  static constexpr double MOBILE_DANGAN_CARD_SIDE_PADDING = 28.0;
  static constexpr double MOBILE_DANGAN_CARD_VERTICAL_PADDING = 22.0;

  // --- phone event view --------------------------------------------------------------
  static constexpr int MOBILE_EVENT_STAGE_FONT_SIZE = 29;
  static constexpr int MOBILE_EVENT_DATE_FONT_SIZE = 38;
  static constexpr int MOBILE_EVENT_DATE_TITLE_GAP = 18;
  static constexpr int MOBILE_EVENT_TITLE_FONT_SIZE = 67;
  static constexpr int MOBILE_EVENT_SPEAKER_NAME_FONT_SIZE = 41;
  static constexpr int MOBILE_EVENT_SPEAKER_TAG_FONT_SIZE = 31;
  static constexpr int MOBILE_EVENT_AVATAR_FONT_SIZE = 43;
  static constexpr double MOBILE_EVENT_AVATAR_SIZE = 82.0;
  static constexpr int MOBILE_EVENT_SPEAKER_LINE_FONT_SIZE = 41;
  static constexpr int MOBILE_EVENT_NARRATIVE_FONT_SIZE = 46;
  static constexpr int MOBILE_EVENT_FLAVOR_FONT_SIZE = 36;
  static constexpr int MOBILE_EVENT_FOCUS_FONT_SIZE = 40;
  static constexpr int MOBILE_RESULT_TITLE_FONT_SIZE = 46;
  static constexpr int MOBILE_RESULT_BODY_FONT_SIZE = 40;
  static constexpr int MOBILE_NEXT_BUTTON_FONT_SIZE = 41;
  static constexpr double MOBILE_NEXT_BUTTON_HEIGHT = 82.0;

  // --- phone reading mode --------------------------------------------------------------
  static constexpr int MOBILE_EVENT_READING_SIDE_MARGIN = 72;
  // Wider than the reading margin by 32 on each side, so the column is 64 units narrower than in
  // plain reading.
  static constexpr int MOBILE_EVENT_IMMERSIVE_SIDE_MARGIN = 104;
  static constexpr int MOBILE_EVENT_IMMERSIVE_TEXT_MARGIN = 32;
  static constexpr int MOBILE_EVENT_IMMERSIVE_TITLE_BODY_GAP = 86;
  static constexpr double MOBILE_EVENT_CONTINUE_GAP = 32.0;
  static constexpr double MOBILE_EVENT_CONTINUE_BUTTON_HEIGHT = 44.0;
  static constexpr double MOBILE_EVENT_SCROLLBAR_TOLERANCE = 36.0;
  // A time in milliseconds, unlike the sizes around it.
  static constexpr int MOBILE_EVENT_REOPEN_SUPPRESS_MS = 320;
  // How far a press may move and still count as a tap.
  static constexpr double MOBILE_READING_TAP_MOVE_THRESHOLD = 12.0;

  // --- press-suppress metadata keys on the screen (written by the drag forwarders) ----
  static constexpr const char* EVENT_SCROLL_SUPPRESS_KEY = "event_scroll_touch_drag_suppress_until_ms";
  // The text is the whole link between the writer and the reader of a mark. A misspelt key raises
  // no error: the reader simply finds no mark and lets the press through. Separate keys keep a
  // drag in one scroll area from muting presses in another.
  static constexpr const char* GOVERNANCE_SCROLL_SUPPRESS_KEY = "governance_scroll_touch_drag_suppress_until_ms";
  static constexpr const char* ITEMS_SCROLL_SUPPRESS_KEY = "items_scroll_touch_drag_suppress_until_ms";
  static constexpr const char* JUSHI_SCROLL_SUPPRESS_KEY = "jushi_scroll_touch_drag_suppress_until_ms";
  static constexpr const char* MOBILE_INFO_SCROLL_SUPPRESS_KEY = "mobile_info_scroll_touch_drag_suppress_until_ms";
  static constexpr const char* RELOCATION_SCROLL_SUPPRESS_KEY = "relocation_scroll_touch_drag_suppress_until_ms";
  static constexpr const char* ABOUT_SCROLL_SUPPRESS_KEY = "about_scroll_touch_drag_suppress_until_ms";
};
