#include "platform/qt/ControlWidgets.h"

#include "platform/qt/DesignToQt.h"

#include "controls/Controls.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStringList>

#include <algorithm>
#include <string>

namespace crewcall {

namespace {

// What every bound widget mirrors of its model: whether it is enabled and reached with Tab.
void MirrorCommon(QWidget& widget, const TControl& model) {
    widget.setEnabled(model.Enabled());
    widget.setFocusPolicy(model.TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
}

// Binds a widget to its model: mirror now, and again after every change of the model.
template <class Mirror>
void Bind(TControl& model, Mirror mirror) {
    mirror();
    model.OnStateChanged = mirror;
}

// A user's action goes to the model; the widget then shows what the model made of it, also when
// the model refused it. Until the action is done (the form may be busy) the widget shows the user's
// change.
template <class Action, class Mirror>
auto UserAction(const ActionForwarder& forward, Action action, Mirror mirror) {
    return [forward, action, mirror](auto&&...) {
        forward([action, mirror] {
            action();
            mirror();
        });
    };
}

QWidget* BuildCheckBox(const ControlRow& row, TCheckBox& model, QWidget& parent, const ActionForwarder& forward) {
    auto* box = new QCheckBox(ToQString(row.caption), &parent);
    PlaceWidget(*box, row.place);
    const auto mirror = [box, &model] {
        const QSignalBlocker quiet(box);
        MirrorCommon(*box, model);
        box->setChecked(model.Checked());
    };
    Bind(model, mirror);
    QObject::connect(box, &QCheckBox::clicked, box, UserAction(forward, [&model] { model.UserClick(); }, mirror));
    return box;
}

// The items of a radio group fill its columns one after the other below its caption, each item
// an equal share of the room, as the designer lays them out.
void ArrangeRadioButtons(QGroupBox& group, const QList<QAbstractButton*>& buttons, int columns) {
    if (buttons.isEmpty()) return;
    const int count = int(buttons.size());
    columns = std::max(1, columns);
    const int perColumn = (count + columns - 1) / columns;
    const int textHeight = QFontMetrics(group.font()).height();
    const int room = group.height() - textHeight - 5;
    const int buttonHeight = std::max(1, room / perColumn);
    const int topMargin = textHeight + 1 + (room % perColumn) / 2;
    const int buttonWidth = (group.width() - 10) / columns;
    for (int i = 0; i < count; ++i)
        buttons[i]->setGeometry((i / perColumn) * buttonWidth + 8, (i % perColumn) * buttonHeight + topMargin,
                                buttonWidth, buttonHeight);
}

QWidget* BuildRadioGroup(const ControlRow& row, TRadioGroup& model, QWidget& parent, const ActionForwarder& forward) {
    auto* group = new QGroupBox(ToQString(row.caption), &parent);
    PlaceWidget(*group, row.place);
    auto* buttons = new QButtonGroup(group);
    for (std::size_t i = 0; i < model.Items.size(); ++i)
        buttons->addButton(new QRadioButton(QString::fromStdString(model.Items[i]), group), int(i));
    ArrangeRadioButtons(*group, buttons->buttons(), row.columns);
    const auto mirror = [group, buttons, &model] {
        const QSignalBlocker quiet(buttons);
        MirrorCommon(*group, model);
        for (QAbstractButton* button : buttons->buttons()) button->setFocusPolicy(group->focusPolicy());
        if (QAbstractButton* selected = buttons->button(model.ItemIndex())) {
            selected->setChecked(true);
        } else {
            // No selection: an exclusive group cannot clear its last button by itself.
            buttons->setExclusive(false);
            for (QAbstractButton* button : buttons->buttons()) button->setChecked(false);
            buttons->setExclusive(true);
        }
    };
    Bind(model, mirror);
    QObject::connect(buttons, &QButtonGroup::idClicked, group,
                     [forward, &model, mirror](int index) {
                         forward([&model, index] { model.UserSelect(index); });
                         mirror();
                     });
    return group;
}

// Where the cursor goes when code changed a field's text: where it was while the user is in the
// field, at the start (showing the start of the text) otherwise.
void PlaceCursor(QLineEdit& edit, int cursor) {
    edit.setCursorPosition(edit.hasFocus() ? std::min(cursor, int(edit.text().size())) : 0);
}

// Puts the model's text into a line edit unless it is already there.
void ShowText(QLineEdit& edit, const std::string& text) {
    const QString wanted = QString::fromStdString(text);
    if (edit.text() == wanted) return;
    const int cursor = edit.cursorPosition();
    edit.setText(wanted);
    PlaceCursor(edit, cursor);
}

QWidget* BuildEdit(const ControlRow& row, TEdit& model, QWidget& parent, const ActionForwarder& forward) {
    auto* edit = new QLineEdit(&parent);
    PlaceWidget(*edit, row.place);
    const auto mirror = [edit, &model] {
        const QSignalBlocker quiet(edit);
        MirrorCommon(*edit, model);
        ShowText(*edit, model.Text());
    };
    Bind(model, mirror);
    QObject::connect(edit, &QLineEdit::textEdited, edit, [forward, &model, mirror](const QString& text) {
        UserAction(forward, [&model, text] { model.UserSetText(text.toStdString()); }, mirror)();
    });
    return edit;
}

QStringList ItemsOf(const TComboBox& model) {
    QStringList items;
    for (const std::string& item : model.Items()) items.append(QString::fromStdString(item));
    return items;
}

QStringList ItemsOf(const QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i) items.append(combo.itemText(i));
    return items;
}

// A drop-down list with an editable text field, not sorted; the user's text is never added to
// the list.
QWidget* BuildComboBox(const ControlRow& row, TComboBox& model, QWidget& parent, const ActionForwarder& forward) {
    auto* combo = new QComboBox(&parent);
    PlaceWidget(*combo, row.place);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->setMaxVisibleItems(8);
    // A slim drop-down button leaves the short lists' texts the room they were designed with.
    combo->setStyleSheet(QStringLiteral("QComboBox { padding-left: 1px; } QComboBox::drop-down { width: 13px; }"));
    QLineEdit* edit = combo->lineEdit();
    const auto mirror = [combo, edit, &model] {
        const QSignalBlocker quiet(combo);
        const QSignalBlocker quietEdit(edit);
        MirrorCommon(*combo, model);
        const QStringList items = ItemsOf(model);
        if (ItemsOf(*combo) != items) {
            combo->clear();
            combo->addItems(items);
        }
        if (combo->currentIndex() != model.ItemIndex()) {
            // Selecting puts the item's text into the field, or empties it for no selection.
            const int cursor = edit->cursorPosition();
            combo->setCurrentIndex(model.ItemIndex());
            PlaceCursor(*edit, cursor);
        }
        ShowText(*edit, model.Text());
    };
    Bind(model, mirror);
    QObject::connect(combo, &QComboBox::activated, combo, [forward, &model, mirror](int index) {
        UserAction(forward, [&model, index] { model.UserSelect(index); }, mirror)();
    });
    QObject::connect(edit, &QLineEdit::textEdited, combo, [forward, &model, mirror](const QString& text) {
        UserAction(forward, [&model, text] { model.UserSetText(text.toStdString()); }, mirror)();
    });
    return combo;
}

QWidget* BuildButton(const ControlRow& row, TButton& model, QWidget& parent, const ActionForwarder& forward) {
    auto* button = new QPushButton(ToQString(row.caption), &parent);
    PlaceWidget(*button, row.place);
    const auto mirror = [button, &model] { MirrorCommon(*button, model); };
    Bind(model, mirror);
    QObject::connect(button, &QPushButton::clicked, button, UserAction(forward, [&model] { model.UserClick(); }, mirror));
    return button;
}

// A label or a pane heading: sized to its caption.
QLabel* BuildCaption(const ControlRow& row, QWidget& parent) {
    auto* label = new QLabel(ToQString(row.caption), &parent);
    label->setContentsMargins(0, 0, 0, 0);
    label->move(row.place.left, row.place.top);
    label->adjustSize();
    return label;
}

QWidget* BuildLabel(const ControlRow& row, TLabel& model, QWidget& parent) {
    QLabel* label = BuildCaption(row, parent);
    Bind(model, [label, &model] { label->setEnabled(model.Enabled()); });
    return label;
}

// Frames and rules lie beneath the controls they surround or separate.
QWidget* BuildFrame(const ControlRow& row, QWidget& parent) {
    auto* frame = new QFrame(&parent);
    if (row.kind == ControlKind::Frame)
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    else
        frame->setFrameStyle((row.place.width > row.place.height ? QFrame::HLine : QFrame::VLine) | QFrame::Sunken);
    PlaceWidget(*frame, row.place);
    frame->lower();
    return frame;
}

template <class Model>
Model& As(TControl* model) {
    return dynamic_cast<Model&>(*model);
}

}  // namespace

QWidget* BuildControl(const ControlRow& row, TControl* model, QWidget& parent, const ActionForwarder& forward) {
    QWidget* widget = nullptr;
    switch (row.kind) {
    case ControlKind::CheckBox: widget = BuildCheckBox(row, As<TCheckBox>(model), parent, forward); break;
    case ControlKind::RadioGroup: widget = BuildRadioGroup(row, As<TRadioGroup>(model), parent, forward); break;
    case ControlKind::Edit: widget = BuildEdit(row, As<TEdit>(model), parent, forward); break;
    case ControlKind::ComboBox: widget = BuildComboBox(row, As<TComboBox>(model), parent, forward); break;
    case ControlKind::Button: widget = BuildButton(row, As<TButton>(model), parent, forward); break;
    case ControlKind::Label: widget = BuildLabel(row, As<TLabel>(model), parent); break;
    case ControlKind::Heading: widget = BuildCaption(row, parent); break;
    case ControlKind::Frame:
    case ControlKind::Rule: widget = BuildFrame(row, parent); break;
    }
    widget->setObjectName(ToQString(row.name));
    return widget;
}

}  // namespace crewcall
