#pragma once
// The difficulty dropdown of the timeline screen: a layer over the whole
// screen that lets the pointer through except where its parts are. From
// bottom to top: the mask that closes the open dropdown on any press, the
// mode button and the dropdown with one option per difficulty.

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QLabel>
namespace ui {
class StyledButton;
class StyledPanel;
}  // namespace ui

class ModeSelector : public QWidget {
  Q_OBJECT
 public:
  struct Mode {
    QString id;
    QString label;
    QString desc;
  };
  // MODE_LABELS and MODE_DESCS, in the order shown.
  static const QList<Mode>& MODES();
  // The label of a difficulty; anything unknown reads as the first.
  static QString label_for(const QString& difficulty);
  static QString button_text(const QString& difficulty) { return label_for(difficulty) + QStringLiteral("  ▾"); }

  // side_margin and top_margin place the button before it is aligned with
  // the header; window_width sizes the dropdown. fit below 1 draws the
  // compact sizes smaller, for an upright window narrower than they assume.
  ModeSelector(bool compact, int side_margin, int top_margin, int window_width, QWidget* parent, double fit = 1.0);

  QWidget* mask() const { return mask_; }
  ui::StyledButton* button() const { return button_; }
  ui::StyledPanel* dropdown() const { return dropdown_; }
  QWidget* option(const QString& id) const { return options_.value(id); }
  bool is_open() const;

  void set_open(bool open);
  // The window width the open dropdown is capped by.
  void set_window_width(int width) { window_width_ = width; }
  // The button text and the option looks follow the difficulty.
  void show_difficulty(const QString& difficulty);
  // Centres the button on the header's middle line once the header is laid
  // out, and keeps doing so whenever the header moves or resizes.
  void follow_header(QLabel* header);
  void align_to_header();

  int dropdown_width() const;
  int dropdown_gap() const { return len(compact_ ? 10 : 6); }

 Q_SIGNALS:
  void button_pressed();
  void option_pressed(const QString& id);
  void mask_pressed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  enum class OptionLook { Plain, Hover, Current };
  // A length and a font size of the layout, taken by the fit.
  int len(double units) const;
  int font_size(int px) const;
  void style_option(const QString& id, OptionLook look);
  void place_button(int x, int y);
  void fit_dropdown();
  void update_pass_through();

  bool compact_;
  double fit_;
  int side_margin_;
  int top_margin_;
  int window_width_;
  QString current_;
  QWidget* mask_ = nullptr;
  ui::StyledButton* button_ = nullptr;
  ui::StyledPanel* dropdown_ = nullptr;
  QMap<QString, QWidget*> options_;
  QPointer<QLabel> header_;
  // The same header as a plain object: the event filter compares against this,
  // since the header may be half destroyed (no longer a QLabel) when its last
  // events arrive.
  QPointer<QObject> header_object_;
  bool placed_by_header_ = false;
};
