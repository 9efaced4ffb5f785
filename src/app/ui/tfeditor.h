#pragma once

#include <QMainWindow>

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

private:
    QPlainTextEdit* text_;
    QString path_;
};

}  // namespace morvena
