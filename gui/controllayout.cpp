#include "controllayout.h"

#include <QWidget>

namespace cardlint {

ControlLayout::~ControlLayout() {
  while (QLayoutItem *pItem = takeAt(0)) delete pItem;
}

void ControlLayout::AddControl(QWidget *pControl, const ChildWindowDef &Def) {
  addChildWidget(pControl);
  const bool bStretch = Def.Kind == ControlKind::Edit || Def.Kind == ControlKind::Frame;
  Items_.append({new QWidgetItem(pControl), QRect(Def.x, Def.y, Def.Width, Def.Height),
                 bStretch, false});
  invalidate();
}

void ControlLayout::SetNote(QWidget *pNote, size_t RowAbove) {
  addChildWidget(pNote);
  const QRect Above = Items_.at(static_cast<qsizetype>(RowAbove)).Place;
  NoteTop_ = Above.bottom() + 1;
  // One pixel inside the frame's left edge, like the field it explains.
  Items_.append({new QWidgetItem(pNote), QRect(Above.x() + 1, NoteTop_ + 1, Above.width() - 2, 0),
                 true, true});
  invalidate();
}

// An item that comes from elsewhere (QLayout::addWidget) keeps the place
// it has.
void ControlLayout::addItem(QLayoutItem *pItem) {
  Items_.append({pItem, pItem->geometry(), false, false});
}

QLayoutItem *ControlLayout::itemAt(int Index) const {
  return Index >= 0 && Index < Items_.size() ? Items_.at(Index).pItem : nullptr;
}

QLayoutItem *ControlLayout::takeAt(int Index) {
  if (Index < 0 || Index >= Items_.size()) return nullptr;
  return Items_.takeAt(Index).pItem;
}

int ControlLayout::NoteBand() const {
  for (const Placed &Item : Items_) {
    if (!Item.bNote || Item.pItem->isEmpty()) continue;  // hidden
    const int Width = Item.Place.width();
    const int Height = Item.pItem->hasHeightForWidth() ? Item.pItem->heightForWidth(Width)
                                                        : Item.pItem->sizeHint().height();
    return Height + 3;
  }
  return 0;
}

QSize ControlLayout::minimumSize() const { return BaseSize_ + QSize(0, NoteBand()); }

void ControlLayout::setGeometry(const QRect &Rect) {
  QLayout::setGeometry(Rect);
  const int Extra = qMax(0, Rect.width() - BaseSize_.width());
  const int Band = NoteBand();
  for (const Placed &Item : Items_) {
    QRect Place = Item.Place;
    if (Item.bNote) {
      if (Band == 0) continue;  // hidden
      Place.setHeight(Band - 3);
    }
    if (Item.bStretch) Place.setWidth(Place.width() + Extra);
    if (!Item.bNote && Place.top() >= NoteTop_ && NoteTop_ > 0) Place.translate(0, Band);
    Place.translate(Rect.topLeft());
    // A widget takes its place exactly, not bent to its own size hint: the
    // fields sit inside their frames by the pixel.
    if (QWidget *pWidget = Item.pItem->widget()) {
      pWidget->setGeometry(Place);
    } else {
      Item.pItem->setGeometry(Place);
    }
  }
}

}  // namespace cardlint
