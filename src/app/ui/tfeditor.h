#pragma once

#include <QMainWindow>
#include <functional>
#include <vector>

class QPlainTextEdit;

namespace morvena {

// "Editör": a plain text editor for the program's text files (report
// definitions, settings). One instance, shown without modality.
class TFEditor : public QMainWindow {
public:
    explicit TFEditor(QWidget* parent = nullptr);
    // Shows the one editor, making it when absent.
    static TFEditor* showEditor(QWidget* parent);

    bool openFile(const QString& path);
    bool saveFile(const QString& path);
    QPlainTextEdit* text() const { return text_; }
    // Runs once when the editor is next closed (an empty one is dropped).
    void whenClosed(const std::function<void()>& then);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    std::vector<std::function<void()>> whenClosed_;
    QPlainTextEdit* text_;
    QString path_;
};

}  // namespace morvena
