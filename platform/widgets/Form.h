// The base of the program's windows: fixed size, owned by the application
// object (and, after the first, by the main window), hidden when closed; the
// main window's closing ends the program.
//
// A window's layout, captions, fonts and pictures come from its Designer file.
// Two settings Designer has no field for are declared there as dynamic
// properties of the window and applied by Loaded():
//   borderIcons        "biSystemMenu,biMinimize": the caption buttons beside close
//   transparentBitmap  (on a QAction) its icon's pixels of the bottom-left
//                      pixel's colour are transparent

#ifndef DRAVOMAT_PLATFORM_FORM_H_
#define DRAVOMAT_PLATFORM_FORM_H_

#include <QMainWindow>

class TForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm(QWidget* owner);

    // Makes the window visible in its normal state, in front and active (see
    // ShowInFront); a window already shown just comes to the front.
    void Show();

protected:
    // Call once the declared data is loaded (after setupUi).
    void Loaded();

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ApplyBorderIcons();
    void StayUnmaximized(QObject* Sender);

    bool watchingState_ = false;
};

#endif  // DRAVOMAT_PLATFORM_FORM_H_
