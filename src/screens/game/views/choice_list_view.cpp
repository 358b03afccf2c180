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

void ChoiceListView::set_plain(const QList<Row>& rows) {
  clear();
  for (const Row& row : rows) {
    auto* b = scene::button(this, "ChoiceButton", row.text);
    b->setObjectName(QStringLiteral("ChoiceButton%1").arg(row.index));
    b->setEnabled(row.enabled);
    b->set_word_wrap(true);
    b->set_text_alignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(b, &QPushButton::clicked, this, [this, index = row.index] { Q_EMIT choice_pressed(index); });
    buttons_.append(b);
    b->show();  // a layout shows a late child only once events run
  }
}
