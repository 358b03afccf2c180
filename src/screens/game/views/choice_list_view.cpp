#include "screens/game/views/choice_list_view.h"

ChoiceListView::ChoiceListView(QWidget* parent) : scene::VBox(parent) { box()->setSpacing(10); }

void ChoiceListView::clear() {
  // Out of the layout and the name lookups at once; freed at the end of the frame.
  for (ui::StyledButton* b : buttons_) {
    box()->removeWidget(b);
    b->setObjectName(QString());
    b->hide();
    b->deleteLater();
  }
  buttons_.clear();
}

void ChoiceListView::set_plain(const QStringList& titles) {
  clear();
  for (int i = 0; i < titles.size(); ++i) {
    auto* b = scene::button(this, "ChoiceButton", titles.at(i));
    b->setObjectName(QStringLiteral("ChoiceButton%1").arg(i));
    connect(b, &QPushButton::clicked, this, [this, i] { Q_EMIT choice_pressed(i); });
    buttons_.append(b);
  }
}
