/*
 * Builds the strip's widgets once, then keeps them level with the form: Refresh copies the form's
 * state into the widgets, and the widgets' signals carry the user's changes back to the form. The
 * board's revision number decides whether text is rewritten. The rows and the list of what was
 * said each remember the revision they last showed, so a closed list can fall behind and catch up
 * when it is opened.
 */
#include "platform/qt/StatusArea.h"

#include "platform/qt/DesignToQt.h"

#include "ui/Form1.h"
#include "ui/StatusAreaDesign.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace crewcall {

namespace {

QString Percent(int value) { return QString::number(value) + " %"; }

}  // namespace

StatusArea::StatusArea(TForm1& form, QWidget& window) : form_(form), window_(window) {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // The window owns these widgets as their Qt parent; the plain pointers kept here delete
        // nothing.
        rows_[i] = new QLabel(&window);
        rows_[i]->setObjectName(QString("StatusRow%1").arg(i + 1));
        rows_[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        PlaceWidget(*rows_[i], kStatusArea.rows[i]);
    }
    BuildSliders(window);
    BuildVoiceChoice(window);
    auto* button = new QPushButton(ToQString(kStatusArea.saidCaption), &window);
    button->setObjectName("SaidButton");
    PlaceWidget(*button, kStatusArea.saidButton);
    // The handler holds this object and is disconnected only when the button goes, so this object
    // must last as long as the button can be clicked.
    QObject::connect(button, &QPushButton::clicked, button, [this] { ShowSaid(); });
    if (form_.CanListen()) {
        auto* talk = new QPushButton(ToQString(kStatusArea.talkCaption), &window);
        talk->setObjectName("TalkButton");
        PlaceWidget(*talk, kStatusArea.talkButton);
        QObject::connect(talk, &QPushButton::clicked, talk, [this] {
            form_.TalkClick();
            Refresh();
        });
    }
    Refresh();
}

void StatusArea::BuildSliders(QWidget& window) {
    for (std::size_t i = 0; i < sliders_.size(); ++i) {
        const VolumeSliderDesign& design = kStatusArea.sliders[i];
        auto* label = new QLabel(ToQString(design.caption), &window);
        PlaceWidget(*label, design.label);
        auto* value = new QLabel(&window);
        PlaceWidget(*value, design.value);
        auto* slider = new QSlider(Qt::Horizontal, &window);
        slider->setObjectName(ToQString(design.caption) + "Volume");
        slider->setRange(0, 100);
        slider->setPageStep(10);
        // Set before the signal is connected, so that the starting value is not written back to
        // the form; the percentage therefore has to be filled in by hand on the next line.
        slider->setValue(form_.ChannelVolume(design.channel));
        value->setText(Percent(slider->value()));
        PlaceWidget(*slider, design.slider);
        QObject::connect(slider, &QSlider::valueChanged, slider, [this, channel = design.channel, value](int percent) {
            form_.SetChannelVolume(channel, percent);
            // Read back from the form, so the label shows the volume the form holds rather than
            // the one asked for.
            value->setText(Percent(form_.ChannelVolume(channel)));
        });
        sliders_[i] = slider;
    }
}

void StatusArea::BuildVoiceChoice(QWidget& window) {
    auto* label = new QLabel(ToQString(kStatusArea.voiceCaption), &window);
    PlaceWidget(*label, kStatusArea.voiceLabel);
    voice_ = new QComboBox(&window);
    voice_->setObjectName("Voice");
    PlaceWidget(*voice_, kStatusArea.voiceList);
    // Qt emits activated for the user's choices only, so setCurrentIndex in FollowVoices does not
    // come back here as a new choice.
    QObject::connect(voice_, &QComboBox::activated, voice_, [this](int index) { form_.ChooseVoice(index); });
}

// The packs are told to the form after the window is built.
void StatusArea::FollowVoices() {
    const VoiceChoice& voices = form_.voices;
    if (voice_->count() != int(voices.Names().size())) {
        voice_->clear();
        for (const std::string& name : voices.Names()) voice_->addItem(QString::fromStdString(name));
    }
    // Refilling the list moves its current index (to -1 when cleared, to 0 at the first name
    // added), so the form's choice is restored after it.
    if (voice_->currentIndex() != voices.Index()) voice_->setCurrentIndex(voices.Index());
    voice_->setEnabled(!voices.Names().empty());
}

void StatusArea::Refresh() {
    const StatusBoard& board = form_.status;
    // The volumes are read from the settings after the window is built.
    for (std::size_t i = 0; i < sliders_.size(); ++i) {
        const int volume = form_.ChannelVolume(kStatusArea.sliders[i].channel);
        // This runs the slider's valueChanged handler, which also brings the percentage label up
        // to date.
        if (sliders_[i]->value() != volume) sliders_[i]->setValue(volume);
    }
    FollowVoices();
    // The sliders and voices are followed before this check, so their changes show even while the
    // board's revision stands still.
    if (board.Revision() == shown_) return;
    shown_ = board.Revision();
    const std::array<std::string, 2> lines = board.StatusLines();
    for (std::size_t i = 0; i < rows_.size(); ++i) rows_[i]->setText(QString::fromStdString(lines[i]));
    // A hidden list is left alone; ShowSaid fills it when it is next opened.
    if (said_ && said_->isVisible()) FillSaid();
}

// The window is built at the first call and reused after that. Both said_ and the main window, its
// Qt parent, would delete it, so said_ must be released before the main window is destroyed.
void StatusArea::ShowSaid() {
    if (!said_) {
        // A window of the main window's own: it stands over it, and it neither keeps the program
        // running nor outlives it once the main window is closed.
        said_ = std::make_unique<QWidget>(&window_, Qt::Window);
        said_->setAttribute(Qt::WA_QuitOnClose, false);
        said_->setObjectName("SaidWindow");
        said_->setWindowTitle(ToQString(kStatusArea.saidTitle));
        said_->resize(560, 400);
        auto* layout = new QVBoxLayout(said_.get());
        saidText_ = new QPlainTextEdit(said_.get());
        saidText_->setObjectName("SaidList");
        saidText_->setReadOnly(true);
        saidText_->setLineWrapMode(QPlainTextEdit::NoWrap);
        layout->addWidget(saidText_);
    }
    FillSaid();
    said_->show();
    said_->raise();
}

void StatusArea::CloseSaid() {
    // Closing only hides the window, so its text and size are still there at the next ShowSaid.
    if (said_) said_->close();
}

void StatusArea::FillSaid() {
    const StatusBoard& board = form_.status;
    if (board.Revision() == saidShown_) return;
    saidShown_ = board.Revision();
    QStringList lines;
    for (const std::string& line : board.Said()) lines.append(QString::fromStdString(line));
    saidText_->setPlainText(lines.join('\n'));
    // Replacing the text puts the cursor back at the start; moving it to the end scrolls the last
    // line into view.
    saidText_->moveCursor(QTextCursor::End);
}

}  // namespace crewcall
