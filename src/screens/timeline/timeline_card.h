#pragma once
// One large card of the timeline screen: art in its lower part under a dark
// shade, the year, era, sub-era, description and badge above, and a border
// drawn over everything in the card's state.

#include <QList>
#include <QString>
#include <QWidget>

class CoverImage;
class QLabel;
class QGraphicsDropShadowEffect;
class QSpacerItem;
namespace ui {
class StyledPanel;
}

struct TimelineInfo {
  QString id;
  QString year;
  QString era;
  QString sub_era;
  QString badge;
  QString desc;
  QString art;     // path in the resources
  double art_top;  // fraction of the card's height where the art begins
};

class TimelineCard : public QWidget {
  Q_OBJECT
 public:
  // The timelines in the order their cards are built.
  static const QList<TimelineInfo>& TIMELINES();

  static constexpr int MOBILE_CARD_WIDTH = 560;
  static constexpr int MOBILE_CARD_HEIGHT = 238;
  static constexpr int WIDE_CARD_SIZE = 320;

  enum class Look { Normal, Hover, Selected };

  struct Fonts {
    int year, era, sub_era, desc, badge;
  };
  // The text sizes: the phone sizes when compact, else the wide ones times scale.
  static Fonts fonts_for(bool compact, double scale);

  TimelineCard(const TimelineInfo& info, bool compact, double scale, QWidget* parent = nullptr);

  // The wide card at another scale, its texts, gaps and size set as a card
  // built at that scale has them; a compact card keeps its sizes.
  void set_scale(double scale);

  // An upright window narrower than the compact sizes assume draws the card
  // at this share of them (its texts are fitted by the screen).
  void set_fit(double fit);

  const QString& id() const { return info_.id; }
  bool has_art() const { return has_art_; }
  Look look() const { return look_; }
  // Selection wins over hover.
  void set_look(bool selected, bool hovered);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 Q_SIGNALS:
  void pressed(const QString& id);
  void hover_changed(const QString& id, bool inside);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QSize base_size() const;
  void place_layers();
  // The texts' sizes, gaps and the badge's room at scale_.
  void apply_scale();

  TimelineInfo info_;
  bool compact_;
  double scale_;
  double fit_ = 1.0;
  bool has_art_ = false;
  Look look_ = Look::Normal;
  CoverImage* art_ = nullptr;
  QWidget* shade_ = nullptr;
  QWidget* texts_ = nullptr;
  QLabel* year_ = nullptr;
  QLabel* era_ = nullptr;
  QLabel* sub_era_ = nullptr;
  QLabel* desc_ = nullptr;
  QSpacerItem* rule_gaps_[2] = {};
  ui::StyledPanel* badge_ = nullptr;
  QLabel* badge_text_ = nullptr;
  QWidget* border_ = nullptr;
  QGraphicsDropShadowEffect* shadow_ = nullptr;
};
