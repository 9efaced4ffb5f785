/*
 * Swaps the TFSDM's prompter for a Holder for as long as a HeldNotices object lives. The Holder
 * queues info, warning, error and plain notices as closures bound to the prompter that was active
 * at construction. It passes questions, status, pictures, busy and progress straight through. The
 * destructor restores the former prompter before releasing, so the replayed boxes reach it
 * directly. discard empties the queue first.
 */
#include "core/heldnotices.h"

#include "core/tfsdm.h"

#include <functional>

namespace morvena {

class HeldNotices::Holder final : public Prompter {
public:
    explicit Holder(Prompter& next) : next_(next) {}

    // Each closure captures the text by value, so it outlives the call. release runs in the
    // HeldNotices destructor body, before the Holder member is destroyed.
    void showInfo(const QString& text) override { held_.push_back([this, text] { next_.showInfo(text); }); }
    void showWarning(const QString& text) override { held_.push_back([this, text] { next_.showWarning(text); }); }
    void showError(const QString& text) override { held_.push_back([this, text] { next_.showError(text); }); }
    void showPlain(const QString& text) override { held_.push_back([this, text] { next_.showPlain(text); }); }
    bool askYesNo(const QString& text) override { return next_.askYesNo(text); }
    Answer askYesNoCancel(const QString& text) override { return next_.askYesNoCancel(text); }
    bool askWarningDefaultNo(const QString& title, const QString& text) override { return next_.askWarningDefaultNo(title, text); }
    bool askText(const QString& caption, const QString& prompt, QString& value) override
    {
        return next_.askText(caption, prompt, value);
    }
    bool askPassword(const QString& caption, const QString& prompt, QString& value) override
    {
        return next_.askPassword(caption, prompt, value);
    }
    QString chooseFile(const QString& caption, const QString& folder, const QString& filter) override
    {
        return next_.chooseFile(caption, folder, filter);
    }
    void showStatus(int panel, const QString& text) override { next_.showStatus(panel, text); }
    void showPicture(const QString& path) override { next_.showPicture(path); }
    void setBusy(bool busy) override { next_.setBusy(busy); }
    void progress(int position, int total, const QString& text) override { next_.progress(position, total, text); }

    void discard() { held_.clear(); }
    void release()
    {
        for (const auto& show : held_)
            show();
        held_.clear();
    }

private:
    Prompter& next_;
    QList<std::function<void()>> held_;
};

// shown_ is initialised before holder_ and before setPrompter runs, because members initialise in
// declaration order. The Holder therefore forwards to the prompter that was in place before.
HeldNotices::HeldNotices(TFSDM& sdm) : sdm_(sdm), shown_(&sdm.prompter()), holder_(std::make_unique<Holder>(*shown_))
{
    sdm_.setPrompter(holder_.get());
}

void HeldNotices::discard() { holder_->discard(); }

HeldNotices::~HeldNotices()
{
    sdm_.setPrompter(shown_);
    holder_->release();
}

}  // namespace morvena
