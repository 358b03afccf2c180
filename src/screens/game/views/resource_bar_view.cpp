/*
 * Fills the top bar's resource cells and turns presses on them into a signal carrying the resource
 * key. The constructor makes bare labels; build_resource_groups() then wraps them with icons, and
 * set() refreshes text, visibility, icon size and separators. Object names tie this together: the
 * "_resource_group" suffix is how group_of(), the event filter and the separator pass recognise a
 * group, so a renamed group drops out of all three.
 */
#include "screens/game/views/resource_bar_view.h"

#include <QEvent>
#include <QPainter>

#include "screens/game/game_screen.h"
#include "ui/status_icon.h"
#include "ui/status_icon_util.h"
#include "ui/responsive_window.h"

namespace {

// The portrait bar's upright rule between two groups.
class ResourceSeparator : public QWidget {
 public:
  explicit ResourceSeparator(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ResourceSeparator"));
    setMinimumWidth(2);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QPen(QColor::fromRgbF(0.72f, 0.6f, 0.36f, 0.5f), 2));
    const int x = width() / 2;
    p.drawLine(x, 4, x, height() - 4);
  }
};

}  // namespace

ResourceBarView::ResourceBarView(QWidget* parent) : scene::HBox(parent) {
  box()->setSpacing(18);
  box()->setContentsMargins(0, 0, 0, 0);
  silver_label = scene::label(this, "SilverLabel");
  grain_label = scene::label(this, "GrainLabel");
  bingyong_label = scene::label(this, "BingyongLabel");
  pop_label = scene::label(this, "PopLabel");
  refugee_label = scene::label(this, "RefugeeLabel");
}

void ResourceBarView::build_resource_groups(bool phone_portrait) {
  const QStringList& keys = present::ResourcePresenter::KEYS();
  // KEYS() and labels() are paired by index, so both lists must keep the same order and KEYS()
  // must not be longer than labels().
  for (int i = 0; i < keys.size(); ++i) _insert_resource_icon_before_label(labels().at(i), keys.at(i), phone_portrait);
}

QLabel* ResourceBarView::label_of(const QString& key) const {
  const qsizetype i = present::ResourcePresenter::KEYS().indexOf(key);
  return i < 0 ? nullptr : labels().at(i);
}

QWidget* ResourceBarView::group_of(const QString& key) const {
  QLabel* label = label_of(key);
  if (!label) return nullptr;
  QWidget* parent = label->parentWidget();
  if (parent && parent->objectName().endsWith(QLatin1String("_resource_group"))) return parent;
  return label;
}

void ResourceBarView::_insert_resource_icon_before_label(QLabel* label, const QString& key, bool phone_portrait) {
  // group_of() returns the label itself only while it is unwrapped, so a second build leaves an
  // existing group alone.
  if (!label || group_of(key) != label) return;
  ui::StatusIcon* icon = ui::StatusIconUtil::make_texture(key, phone_portrait ? 34 : 18);
  if (!icon) return;
  icon->setObjectName(key + QStringLiteral("_icon"));
  icon->setAttribute(Qt::WA_TransparentForMouseEvents);
  const int at = box()->indexOf(label);
  auto* group = new scene::HBox(this);
  group->setObjectName(key + QStringLiteral("_resource_group"));
  group->box()->setSpacing(4);
  group->box()->setContentsMargins(0, 0, 0, 0);
  group->box()->setAlignment(Qt::AlignVCenter);
  group->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  box()->removeWidget(label);
  box()->insertWidget(at, group, 0, Qt::AlignVCenter);
  group->box()->addWidget(icon, 0, Qt::AlignVCenter);
  // Adding the label here also makes the group its parent, which is what group_of() looks at.
  group->box()->addWidget(label, 0, Qt::AlignVCenter);
  // The group takes the presses, on the icon as on the label.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  group->setCursor(Qt::PointingHandCursor);
  group->installEventFilter(this);
}

bool ResourceBarView::eventFilter(QObject* watched, QEvent* event) {
  if (GameScreen::_is_primary_press_event(event)) {
    const QString name = watched->objectName();
    // Cutting the 15-character suffix leaves the key: "liangshi_resource_group" has 23 characters,
    // and left(8) gives "liangshi".
    if (name.endsWith(QLatin1String("_resource_group")))
      Q_EMIT resource_pressed(name.left(name.size() - int(qstrlen("_resource_group"))));
  }
  // Never taken: the press goes on as it would.
  return false;
}

void ResourceBarView::set(const present::ResourceBarContent& content, bool phone_portrait) {
  const QColor sub = ui::theme_color(QStringLiteral("text_sub"));
  for (const present::ResourceCell& cell : content.cells) {
    QLabel* label = label_of(cell.key);
    if (!label) continue;
    label->setText(cell.text);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, sub);
    label->setPalette(pal);
    label->setVisible(cell.visible);
    // The group is hidden along with its label, or the icon would stay behind and the separator
    // pass would still count it.
    if (QWidget* group = group_of(cell.key); group != label) group->setVisible(cell.visible);
  }
  _refresh_resource_icon_style(phone_portrait);
  _update_resource_bar_separators(phone_portrait);
}

void ResourceBarView::_refresh_resource_icon_style(bool phone_portrait) {
  const int size = phone_portrait ? 34 : 18;
  for (ui::StatusIcon* icon : findChildren<ui::StatusIcon*>()) {
    icon->setFixedSize(size, size);
    icon->set_modulate(ui::StatusIconUtil::modulate());
  }
}

void ResourceBarView::_update_resource_bar_separators(bool phone_portrait) {
  for (QWidget* old : findChildren<QWidget*>(QStringLiteral("ResourceSeparator"), Qt::FindDirectChildrenOnly)) {
    box()->removeWidget(old);
    old->hide();
    // deleteLater() leaves the old rule a child of the bar for a while; without its name the next
    // lookup by name passes over it.
    old->setObjectName(QString());
    old->deleteLater();
  }
  if (!phone_portrait) return;
  bool first = true;
  for (int i = 0; i < box()->count(); ++i) {
    QWidget* w = box()->itemAt(i)->widget();
    if (!w || w->isHidden() || !w->objectName().endsWith(QLatin1String("_resource_group"))) continue;
    if (!first) {
      box()->insertWidget(i, new ResourceSeparator(this));
      // The new rule took index i and pushed the group to i + 1, so this steps back onto the group
      // and the loop moves past it. Groups A, B, C end as A, rule, B, rule, C; with B hidden there
      // is one rule, before C.
      ++i;
    }
    first = false;
  }
}
