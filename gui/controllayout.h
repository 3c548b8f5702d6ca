// The layout of the window's controls: every control at its place in the
// window table, with the name fields and their frames widened by as much as
// the window is wider than the table was drawn for, and room opened under
// one field for a note while the note is shown.
#ifndef CARDLINT_GUI_CONTROLLAYOUT_H
#define CARDLINT_GUI_CONTROLLAYOUT_H

#include <QLayout>
#include <QList>
#include <QRect>

#include "window.h"

namespace cardlint {

class ControlLayout : public QLayout {
 public:
  // BaseSize: the client size the table's places were drawn for.
  explicit ControlLayout(QSize BaseSize) : BaseSize_(BaseSize) {}
  ~ControlLayout() override;

  // Places pControl where the table row Def says.
  void AddControl(QWidget *pControl, const ChildWindowDef &Def);
  // Places pNote under the frame of row RowAbove, as wide as that frame;
  // while the note is visible, every control below it moves down to make
  // room for it.
  void SetNote(QWidget *pNote, size_t RowAbove);

  void addItem(QLayoutItem *pItem) override;
  QLayoutItem *itemAt(int Index) const override;
  QLayoutItem *takeAt(int Index) override;
  int count() const override { return static_cast<int>(Items_.size()); }
  QSize sizeHint() const override { return minimumSize(); }
  QSize minimumSize() const override;
  Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
  void setGeometry(const QRect &Rect) override;

 private:
  struct Placed {
    QLayoutItem *pItem;
    QRect Place;    // at the base size
    bool bStretch;  // widened with the window
    bool bNote;
  };
  // The height the note takes, with its gap below, at the base width; 0
  // while it is hidden.
  int NoteBand() const;

  QSize BaseSize_;
  QList<Placed> Items_;
  int NoteTop_ = 0;  // controls from here down make room for the note
};

}  // namespace cardlint

#endif
