/*
 * Ties the published marks to the life of the open message file. openMarksOf loads them, reports
 * trouble in one box and adds the answered marks; it needs the packet's session to be published
 * already. From then on a change counter, compared with the counts in MarksWatch, tells the timer
 * and saveChangedMarks whether there is something to save. closeMarksOf saves a last time and
 * drops the marks.
 */
#include "shell/marks_session.h"

#include "common/failure_cause.h"
#include "compose/problem_box.h"
#include "config/config_record.h"
#include "engine/marks/loaded_marks.h"
#include "engine/marks/message_identity.h"
#include "engine/message_marks.h"
#include "engine/published_packet.h"
#include "engine/session.h"
#include "view/message_view.h"

#include <cstring>
#include <string>
#include <vector>

namespace olv {
namespace {

constexpr std::string_view notSaved = " The marks you set while reading this file are not saved.";

// The marks' change count when they were last saved and when last looked at.
struct MarksWatch {
    std::uint64_t saved = 0;
    std::uint64_t seen = 0;
};

MarksWatch& marksWatch() {
    static MarksWatch watch;
    return watch;
}

std::string marksDirectory(const AppState& app) {
    // Without a configuration, or with an empty main directory, the marks are kept in the current
    // directory.
    const std::string directory = app.config ? app.config->mainDir.data() : "";
    return directory.empty() ? std::string(".") : directory;
}

void tellOpening(const MarksOpening& opening) {
    std::string text;
    switch (opening.load) {
    case MarksLoad::damaged:
        // An empty movedTo means the damaged file is still in place. When another copy holds it,
        // the failed move is not mentioned, as the sentence about that copy follows below.
        text = opening.movedTo.empty()
                   ? "The marks file " + opening.path + " is damaged" +
                         (opening.heldElsewhere ? "." : " and could not be moved aside.")
                   : "The marks file " + opening.path +
                         " was damaged. It has been moved aside as " + opening.movedTo +
                         ", and reading goes on without the marks it held.";
        break;
    case MarksLoad::newerVersion:
        text = "The marks file " + opening.path +
               " was written by a newer version of Olvanta and is left as it is.";
        break;
    case MarksLoad::unreadable:
        text = "The marks file " + opening.path +
               " cannot be read: " + std::strerror(opening.error) + ". It is left as it is.";
        break;
    case MarksLoad::fresh:
    case MarksLoad::loaded:
    case MarksLoad::wrongKind:
        break;
    }
    // This and the next two conditions can hold together with a load problem, so each adds its
    // sentence to the text, with a space only if something stands before it.
    if (!opening.wrongKind.empty()) {
        text += (text.empty() ? "" : " ") + opening.wrongKind +
                "; Olvanta neither reads nor writes it.";
    }
    if (opening.lockError != 0) {
        text += (text.empty() ? "" : " ") + std::string("The marks file ") + opening.path +
                " cannot be written: " + failureCause(opening.lockError) + ".";
    }
    if (opening.heldElsewhere) {
        text += (text.empty() ? "" : " ") +
                std::string("Another copy of Olvanta is reading this board's messages and "
                            "keeps its marks file ") +
                opening.path + ".";
    }
    // An opening without trouble leaves the text empty and shows no box. The warning that marks
    // are not saved is added only when the file is not writable.
    if (!text.empty()) {
        tellProblem(messageView(), text + (opening.writable ? "" : std::string(notSaved)));
    }
}

// The reply file's blocks name the messages they answer by reference.
void markAnsweredFromReplies(const AppState& app, const PacketReader& packet) {
    const std::vector<AnsweredMessage> answered = BoardSessionOwner::answeredInReplies(
        app.config ? app.config->zipDir.data() : "", app.ownAddress());
    if (!answered.empty()) {
        markAnsweredReferences(publishedMarks(), packet, answered);
    }
}

} // namespace

void openMarksOf(const AppState& app) {
    if (loadedPacket() == nullptr) {
        return;
    }
    Session* session = publishedSession();
    if (session == nullptr) {
        return;
    }
    const PacketReader& packet = session->packet();
    tellOpening(openMarks(publishedMarks(), marksDirectory(app), packet.boardKey(), packet,
                          app.ownAddress()));
    markAnsweredFromReplies(app, packet);
    // Taken after the answered marks are added, so those alone do not make the timer save.
    marksWatch() = {marksChangeCount(publishedMarks()),
                    marksChangeCount(publishedMarks())}; // as loaded: nothing to save
}

void watchMarks(HWND client) {
    WinStartTimer(0, client, marksTimer, marksCheckMilliseconds);
}

bool marksTimerFired(ULONG timerId) {
    if (timerId != marksTimer) {
        return false;
    }
    MarksWatch& watch = marksWatch();
    const std::uint64_t now = marksChangeCount(publishedMarks());
    // A change is saved only after the count has stood still for one whole interval. With saved
    // and seen at 7 and a count of 9, the first tick only notes 9; the next finds 9 again and
    // saves.
    if (now == watch.seen && now != watch.saved) {
        saveChangedMarks();
    }
    watch.seen = now;
    return true;
}

void saveChangedMarks() {
    MarksWatch& watch = marksWatch();
    const std::uint64_t now = marksChangeCount(publishedMarks());
    // The saved count moves on only after a successful write, so a failed save stays pending and
    // is tried again at a later tick.
    if (marksOpen(publishedMarks()) && now != watch.saved && saveMarks(publishedMarks()).ok()) {
        watch.saved = now;
    }
}

void closeMarksOf(HWND owner) {
    if (!marksOpen(publishedMarks())) {
        return;
    }
    // Saves without looking at the change count, so answered marks taken from the replies are
    // written too.
    const WriteResult saved = saveMarks(publishedMarks());
    if (!saved) {
        tellProblem(owner,
                    "The marks of this board could not be saved: " + failureCause(saved.error) +
                        ". The marks set since the file was opened are lost.");
    }
    // Reached after a failed save as well: the user has been told, and the marks are dropped
    // either way.
    closeMarks(publishedMarks());
}

} // namespace olv
