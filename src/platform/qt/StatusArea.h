#pragma once
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QSlider;

namespace crewcall {

class TForm1;

// The strip below the panel: the status board's two rows, the channels' volume sliders, the
// choice of voice and the button that opens the list of what was said. It shows the form's status
// board and voice choice, changes the channels' volumes and chooses the voice; it asks nothing
// else of the form.
class StatusArea final {
public:
    // Builds the strip's widgets inside window (which grows to hold it).
    StatusArea(TForm1& form, QWidget& window);
    StatusArea(const StatusArea&) = delete;
    StatusArea& operator=(const StatusArea&) = delete;

    // Shows what the board holds now; does nothing when nothing has changed.
    void Refresh();
    // Opens the list of what was said (or brings it to the front).
    void ShowSaid();
    // Closes the list's window, as the main window closes.
    void CloseSaid();
    // The list's window; null until it is first opened.
    QWidget* SaidWindow() const { return said_.get(); }

private:
    void BuildSliders(QWidget& window);
    void BuildVoiceChoice(QWidget& window);
    void FollowVoices();
    void FillSaid();

    TForm1& form_;
    QWidget& window_;
    std::array<QLabel*, 2> rows_{};
    std::array<QSlider*, 3> sliders_{};
    QComboBox* voice_ = nullptr;
    std::unique_ptr<QWidget> said_;
    QPlainTextEdit* saidText_ = nullptr;
    std::uint64_t shown_ = ~std::uint64_t{0};
    std::uint64_t saidShown_ = ~std::uint64_t{0};
};

}  // namespace crewcall
