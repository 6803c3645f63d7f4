// The dialogs of the writing commands through their real widgets: the tag
// chooser, the origination dialog with its refusals, and the
// save-identifiers dialog with the storable test behind its buttons.
#include "common/field_text.h"
#include "compose/address_text.h"
#include "compose/editing_state.h"
#include "compose/origination_dialog.h"
#include "compose/save_identifiers_dialog.h"
#include "compose/tag_chooser_dialog.h"
#include "config/config_file.h"
#include "engine/mbbs/message_file.h"
#include "resources/ids.h"
#include "seam/scripted_user.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace olv::seam;

// Replaces the whole list and sets the count with it, since the configuration keeps the two apart
// and they have to agree. An empty `texts` leaves an empty list and a count of 0.
void setList(std::unique_ptr<olv::EntryNode>& head, std::uint16_t& count,
             const std::vector<std::string>& texts) {
    olv::releaseEntryList(head);
    // Points at the link that the next node goes into: first the head, then the `next` of the node
    // just added. This keeps the order of `texts` without a special case for the first node.
    std::unique_ptr<olv::EntryNode>* last = &head;
    for (const std::string& text : texts) {
        *last = std::make_unique<olv::EntryNode>();
        olv::setFieldText((*last)->text, text);
        last = &(*last)->next;
    }
    count = static_cast<std::uint16_t>(texts.size());
}

// Only walks the list; the nodes stay owned by the configuration, and the texts returned are
// copies that remain valid when the list changes.
std::vector<std::string> listOf(const olv::EntryNode* node) {
    std::vector<std::string> texts;
    for (; node; node = node->next.get()) {
        texts.emplace_back(olv::fieldText(node->text));
    }
    return texts;
}

// A configuration of the scratch directory, not yet on disk, with one
// correspondent stored.
void makeConfig(olv::ConfigRecord& config) {
    olv::loadConfig("OLVTCFG.CFG", config);
    // With the file removed after the load, its presence later shows that something was saved: the
    // Cancel test expects no file, and the test with nothing storable expects one after OK.
    fs::remove("OLVTCFG.CFG");
    setList(config.addressList, config.addressCount, {"/0 SYSOP", "/-1 ALL", "/57 ODA BRENNAN"});
}

// One conference with one message from `from` to `to`, and two public
// conferences.
olv::MessageFile oneMessage(const std::string& from, const std::string& to) {
    // The only record is at position 0 of conference 0, where the default position of a new file
    // finds it as the message on show.
    olv::MessageFile file;
    file.conferenceCount = 1;
    file.publicCount = 2;
    olv::setFieldText(file.publicNames[0], "A - General Discussion");
    olv::setFieldText(file.publicNames[1], "C - Radio Corner");
    olv::MessageRecord record;
    olv::setFieldText(record.from, from);
    olv::setFieldText(record.to, to);
    file.messageTables[0] = {record};
    file.messageCounts[0] = 1;
    return file;
}

// The first half runs the dialog procedure directly and reads the chosen position as the dialog's
// result. The second half goes through runTagChooser, which gives -1 when nothing was chosen. The
// first tag begins with a blank, which the list has to keep.
TEST(TagChooser, ListsTheTagsInOrderAndReturnsThePositionOrMinusOne) {
    ScriptedUser user;
    olv::ConfigRecord config;
    makeConfig(config);
    setList(config.tagList, config.tagCount, {" first tag", "second tag"});
    user.onDialog(olv::ids::dlg::tagChooser, [](Dialog& d) {
        EXPECT_EQ(d.items(olv::ids::chooser::list),
                  (std::vector<std::string>{" first tag", "second tag"}));
        EXPECT_EQ(d.selection(olv::ids::chooser::list), 0);
        d.doubleClickItem(olv::ids::chooser::list, 1);
    });
    EXPECT_EQ(user.runDialog(HWND_DESKTOP, olv::TagChooserDlgProc, NULLHANDLE,
                             olv::ids::dlg::tagChooser, &config),
              1u);

    // An empty list shows nothing, and its Tag button chooses nothing.
    setList(config.tagList, config.tagCount, {});
    user.onDialog(olv::ids::dlg::tagChooser, [](Dialog& d) {
        EXPECT_TRUE(d.items(olv::ids::chooser::list).empty());
        d.click(olv::ids::chooser::choose);
    });
    // Carried out of the lambda by reference, because the lambda itself returns 0 to the scripted
    // user.
    LONG result = 0;
    user.run([&] {
        result = olv::runTagChooser(HWND_DESKTOP, config);
        return 0;
    });
    EXPECT_EQ(result, -1);
}

class OriginationTest : public ::testing::Test {
protected:
    void SetUp() override {
        makeConfig(config);
        // The last two entries are there to be refused: one has no "/" and the other an identifier
        // that is too long. They stand at positions 3 and 4, which the tests select by number.
        setList(config.addressList, config.addressCount,
                {"/0 SYSOP", "/-1 ALL", "/57 ODA BRENNAN", "NO NUMBER", "/1234567890 TOO LONG"});
    }
    // Queues the script, then runs the dialog procedure on the form with lettered conferences. The
    // result is 1 after an accepted OK and 0 after Cancel. `params` is a local that points at the
    // fixture's members, so it has to last until the dialog has ended, which it does here.
    ULONG run(std::function<void(Dialog&)> script) {
        user.onDialog(olv::ids::dlg::origination, std::move(script));
        olv::OriginationParams params{
            &config,
            &fields,
            {{{'A', "A"}, "A - General Discussion"}, {{'C', "C"}, "C - Radio Corner"}}};
        return user.runDialog(HWND_DESKTOP, olv::OriginationDlgProc, NULLHANDLE,
                              olv::ids::dlg::origination, &params);
    }

    ScriptedUser user;
    olv::ConfigRecord config;
    // Keeps its contents from one run to the next within a test, so a check after several runs
    // sees what the last accepted OK stored.
    olv::NewMessage fields;
};

namespace item = olv::ids::origination;

TEST_F(OriginationTest, OpensWithTheTemplatesSubjectTheFirstEntriesAndNoMarks) {
    EXPECT_EQ(run([](Dialog& d) {
                  EXPECT_EQ(d.text(item::subject), "Text");
                  EXPECT_EQ(
                      d.items(item::conference),
                      (std::vector<std::string>{"A - General Discussion", "C - Radio Corner"}));
                  EXPECT_EQ(d.selection(item::conference), 0);
                  // All five entries are offered, even the two without a usable identifier; those
                  // are refused only when OK is pressed.
                  EXPECT_EQ(d.items(item::to).size(), 5u);
                  EXPECT_EQ(d.selection(item::to), 0);
                  EXPECT_FALSE(d.checked(item::receipt));
                  EXPECT_FALSE(d.checked(item::privateMessage));
                  // The field takes 60 characters, so the 70 put in are cut to the first 60.
                  d.replaceText(item::subject, std::string(70, 's'));
                  EXPECT_EQ(d.text(item::subject), std::string(60, 's'));
                  d.click(olv::ids::cancel);
              }),
              0u);
    EXPECT_EQ(fields.toIdentifier, "") << "Cancel stores nothing";
    EXPECT_EQ(fields.subject, "");
    EXPECT_EQ(fields.conference, olv::ConferenceKey{});
}

// The default subject is selected as the field takes the focus, so typing
// replaces it rather than adding to it; the default itself stays.
TEST_F(OriginationTest, TypingAtOnceReplacesTheDefaultSubject) {
    EXPECT_EQ(run([](Dialog& d) {
                  EXPECT_EQ(d.focus(), d.item(item::subject));
                  // If the default were not selected, the typed letters would be added to it and
                  // the subject stored would still contain "Text".
                  d.type(item::subject, "Ferry timetable");
                  d.pressKey(Key::Enter);
              }),
              1u);
    EXPECT_EQ(fields.subject, "Ferry timetable");
}

TEST_F(OriginationTest, AMessageToAllIsRefusedWithAMarkAndAcceptedWithout) {
    // Each mark is tried alone, so either one is shown to be enough for the refusal.
    for (const ULONG mark : {item::privateMessage, item::receipt}) {
        SCOPED_TRACE(mark);
        // The answer to the message box is queued before the dialog runs, because the refusal
        // opens the box in the middle of the script.
        user.answer(MBID_OK);
        EXPECT_EQ(run([&](Dialog& d) {
                      d.selectItem(item::to, 1);
                      d.click(mark);
                      d.click(olv::ids::ok);
                      d.settle();
                      // A failed ASSERT leaves only the script, not the test; the checks after the
                      // dialog still run.
                      ASSERT_TRUE(d.exists()) << "the dialog stays open";
                      EXPECT_TRUE(d.checked(mark)) << "as the user left it";
                      // The second click clears the mark, so the same addressee is accepted on the
                      // second OK and the run ends with 1.
                      d.click(mark);
                      d.click(olv::ids::ok);
                  }),
                  1u);
    }
    ASSERT_EQ(user.messageBoxes().size(), 2u);
    const MessageBoxRecord& box = user.messageBoxes()[0];
    EXPECT_EQ(box.text, "Messages To All Can Not Be Private or Return Receipts!");
    EXPECT_EQ(box.title, "Olvanta Version 1.10");
    EXPECT_EQ(box.style, MB_OK);
    EXPECT_EQ(box.ownerId, olv::ids::dlg::origination);
    // The entry "/-1 ALL" is stored in two parts, split at the blank after the identifier.
    EXPECT_EQ(fields.toIdentifier, "/-1");
    EXPECT_EQ(fields.toName, "ALL");
    EXPECT_FALSE(fields.privateMark);
    EXPECT_FALSE(fields.receipt);
}

TEST_F(OriginationTest, OkStoresTheIdentifierSubjectConferenceLetterAndMarks) {
    EXPECT_EQ(run([](Dialog& d) {
                  d.replaceText(item::subject, "Antenna swap");
                  // Position 2 is "/57 ODA BRENNAN", which gives "/57" as the identifier and the
                  // rest as the name, with its inner blank kept. Position 1 of the conferences
                  // gives the key of the letter C, not the text shown in the list.
                  d.selectItem(item::to, 2);
                  d.selectItem(item::conference, 1);
                  d.click(item::privateMessage);
                  d.click(item::receipt);
                  d.pressKeyOn(item::subject, Key::Enter); // the default button
              }),
              1u);
    EXPECT_TRUE(user.messageBoxes().empty());
    EXPECT_EQ(fields.subject, "Antenna swap");
    EXPECT_EQ(fields.toIdentifier, "/57");
    EXPECT_EQ(fields.toName, "ODA BRENNAN");
    EXPECT_EQ(fields.conference, (olv::ConferenceKey{'C', "C"}));
    EXPECT_TRUE(fields.privateMark);
    EXPECT_TRUE(fields.receipt);
}

TEST_F(OriginationTest, AnEntryWithoutAFittingIdentifierIsRefusedByName) {
    // Every pass is refused once and then cancelled, so there is one box per entry, in this order,
    // and nothing is stored. The box quotes the entry as it stands in the list, so the user can
    // find it.
    for (const int entry : {3, 4}) {
        SCOPED_TRACE(entry);
        user.answer(MBID_OK);
        EXPECT_EQ(run([&](Dialog& d) {
                      d.selectItem(item::to, entry);
                      d.click(olv::ids::ok);
                      d.settle();
                      ASSERT_TRUE(d.exists());
                      d.click(olv::ids::cancel);
                  }),
                  0u);
    }
    ASSERT_EQ(user.messageBoxes().size(), 2u);
    EXPECT_NE(user.messageBoxes()[0].text.find("\"NO NUMBER\""), std::string::npos);
    EXPECT_NE(user.messageBoxes()[1].text.find("\"/1234567890 TOO LONG\""), std::string::npos);
    EXPECT_EQ(user.messageBoxes()[1].style, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(fields.toIdentifier, "");
}

// The form for a packet that addresses its messages by name: any name
// typed, ALL and the address list's names offered.
class OriginationByNameTest : public OriginationTest {
protected:
    // Hides the run of the base class, so the same style of script works on the form for names. It
    // goes through runOrigination, where the last member of the parameters, set to true here,
    // selects that form. The conference keys are numbers instead of letters.
    ULONG run(std::function<void(Dialog&)> script) {
        user.onDialog(olv::ids::dlg::originationByName, std::move(script));
        olv::OriginationParams params{
            &config, &fields, {{{0, "0"}, "Main Board"}, {{7, "7"}, "Ferries"}}, true};
        ULONG result = 0;
        user.run([&] {
            result = olv::runOrigination(HWND_DESKTOP, params);
            return 0;
        });
        return result;
    }
};

TEST_F(OriginationByNameTest, OpensToAllAndTakesAnyNameTypedWithoutItsBlanks) {
    EXPECT_EQ(run([](Dialog& d) {
                  // ALL stands first and appears once, although the address list holds it too as
                  // its second entry. The others follow in list order without their identifiers,
                  // so "TOO LONG" is usable here: its identifier plays no part.
                  EXPECT_EQ(d.text(item::to), "ALL");
                  EXPECT_EQ(d.items(item::to),
                            (std::vector<std::string>{"ALL", "SYSOP", "ODA BRENNAN", "NO NUMBER",
                                                      "TOO LONG"}));
                  d.replaceText(item::to, std::string(70, 'n'));
                  EXPECT_EQ(d.text(item::to), std::string(olv::addresseeNameLimit, 'n'));
                  // The blanks around the name are dropped when it is stored, those between its
                  // words stay. The name is on no list, and no identifier is stored with it.
                  d.replaceText(item::to, "  Night Owl of the Harbour Lights ");
                  d.replaceText(item::subject, "Lights");
                  d.selectItem(item::conference, 1);
                  d.click(item::privateMessage);
                  d.click(olv::ids::ok);
              }),
              1u);
    EXPECT_TRUE(user.messageBoxes().empty());
    EXPECT_EQ(fields.toName, "Night Owl of the Harbour Lights");
    EXPECT_EQ(fields.toIdentifier, "");
    EXPECT_EQ(fields.conference, (olv::ConferenceKey{7, "7"}));
    EXPECT_EQ(fields.subject, "Lights");
    EXPECT_TRUE(fields.privateMark);
    EXPECT_FALSE(fields.receipt);
}

TEST_F(OriginationByNameTest, NoNameAndAPrivateMessageToAllAreRefused) {
    struct Case {
        const char* to;
        bool isPrivate;
        const char* told;
    };
    // A name of blanks alone counts as no name. The lower-case "all" is still taken as everybody,
    // so the private mark is refused for it.
    const Case cases[] = {
        {"", false, "Type the name of whom the message is to, or ALL for everybody."},
        {"   ", false, "Type the name of whom the message is to, or ALL for everybody."},
        {"all", true, "Messages To All Can Not Be Private!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        user.answer(MBID_OK);
        EXPECT_EQ(run([&](Dialog& d) {
                      d.replaceText(item::to, c.to);
                      if (c.isPrivate) {
                          d.click(item::privateMessage);
                      }
                      d.click(olv::ids::ok);
                      d.settle();
                      ASSERT_TRUE(d.exists()) << "the dialog stays open";
                      EXPECT_EQ(d.text(item::to), c.to) << "as the user left it";
                      d.click(olv::ids::cancel);
                  }),
                  0u);
        ASSERT_FALSE(user.messageBoxes().empty());
        // The boxes of all passes are kept, so the last one belongs to the current case.
        EXPECT_EQ(user.messageBoxes().back().text, c.told);
        EXPECT_EQ(user.messageBoxes().back().ownerId, olv::ids::dlg::originationByName);
    }
    EXPECT_EQ(fields.toName, "") << "Cancel stores nothing";
}

// The own number passed in is 123. A text is compared with the stored entries by number and not by
// spelling: "/057 (O. BRENNAN)" reads as 57 and meets "/57 ODA BRENNAN", though the digits and the
// names differ.
TEST(StorableTest, RefusesSysopEverybodyOwnStoredAndUnnumberedTexts) {
    olv::ConfigRecord config;
    // "NO SLASH" is in the list for the sake of "/x (NO DIGITS)", which reads as number 0: an
    // entry without an identifier must not count as a match for it.
    setList(config.addressList, config.addressCount,
            {"/0 SYSOP", "/-1 ALL", "NO SLASH", "/57 ODA BRENNAN"});
    struct Row {
        const char* text;
        bool storable;
        const char* rule;
    };
    // The word ALL is found anywhere in a text, so "SMALL" is enough to refuse number 88, which no
    // entry holds. "/-01" reads as -1, the number of the entry for everybody, and is still
    // storable because the fixed entries are left out of the comparison.
    const Row rows[] = {
        {"/210 (TOMAS VELL)", true, "a new correspondent"},
        {"/0 (MARA QUILL)", false, "the sysop's /0"},
        {"/-1 (ALL)", false, "everybody's ALL"},
        {"/88 (SMALL TALKER)", false, "ALL inside a name"},
        {"/89 (Allan Gray)", false, "All inside a name"},
        {"/123 (NIGHT OWL)", false, "the own number"},
        {"/057 (O. BRENNAN)", false, "a number stored under another name"},
        {"(NO IDENTIFIER)", false, "no /"},
        {"/x (NO DIGITS)", true, "number 0, and an entry without / is not compared"},
        {"/-01 (MINUS ONE)", true, "the two fixed entries are not compared"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        EXPECT_EQ(olv::isStorable(row.text, 123, config.addressList.get()), row.storable);
    }
}

class SaveIdentifiersTest : public ::testing::Test {
protected:
    void SetUp() override { makeConfig(config); }
    // Runs the dialog for the message on show in `file`, or with empty texts when there is none.
    // The record points into `file`, which may be a temporary of the caller; that lasts until run
    // returns, when the dialog is over.
    void run(const olv::MessageFile& file, std::function<void(Dialog&)> script) {
        user.onDialog(olv::ids::dlg::saveIds, std::move(script));
        user.run([&] {
            const olv::MessageRecord* record = olv::messageOnShow(file);
            olv::runSaveIdentifiers(HWND_DESKTOP, config, "/123 (NIGHT OWL)",
                                    record ? olv::fieldText(record->from) : "",
                                    record ? olv::fieldText(record->to) : "");
            return 0;
        });
    }

    ScriptedUser user;
    olv::ConfigRecord config;
};

namespace ids90 = olv::ids::saveIds;

TEST_F(SaveIdentifiersTest, SaveAllThenOkStoresFromFirstAndSavesTheConfiguration) {
    // Both texts have the number 210. Either one, once stored, would rule out the other, so both
    // being enabled shows that the test is made when the dialog opens and not again after each
    // click.
    const auto file = oneMessage("/210 (TOMAS VELL)", "/210 (T. VELL AT HOME)");
    run(file, [](Dialog& d) {
        EXPECT_EQ(d.text(ids90::fromText), "/210 (TOMAS VELL)");
        EXPECT_EQ(d.text(ids90::toText), "/210 (T. VELL AT HOME)");
        EXPECT_TRUE(d.enabled(ids90::from)) << "both tested against the list as it was";
        EXPECT_TRUE(d.enabled(ids90::to));
        // From is marked by its own button first, and SAVE ALL then adds only To: the expected
        // list holds each text once, From before To.
        d.click(ids90::from);
        d.pressKeyOn(ids90::saveAll, Key::Enter); // SAVE ALL is the default
        d.settle();
        EXPECT_FALSE(d.enabled(ids90::from));
        EXPECT_FALSE(d.enabled(ids90::to));
        ASSERT_TRUE(d.exists()) << "only OK stores";
        d.click(olv::ids::ok);
    });
    const std::vector<std::string> expected = {"/0 SYSOP", "/-1 ALL", "/57 ODA BRENNAN",
                                               "/210 (TOMAS VELL)", "/210 (T. VELL AT HOME)"};
    EXPECT_EQ(listOf(config.addressList.get()), expected);
    EXPECT_EQ(config.addressCount, 5);
    olv::ConfigRecord saved; // a second copy's load: `config` still holds the file
    // The load reports that the file is held, but still fills `saved`, so what is on disk can be
    // compared with the list.
    ASSERT_EQ(olv::loadConfig("OLVTCFG.CFG", saved), olv::ConfigLoad::heldElsewhere);
    EXPECT_EQ(listOf(saved.addressList.get()), expected);
    EXPECT_TRUE(user.messageBoxes().empty());
}

TEST_F(SaveIdentifiersTest, CancelStoresAndWritesNothing) {
    const auto file = oneMessage("/210 (TOMAS VELL)", "/211 (IDA VELL)");
    run(file, [](Dialog& d) {
        // SAVE ALL only marks the texts for storing. Cancel drops them, so the list keeps its
        // three entries and no file is written.
        d.click(ids90::saveAll);
        d.click(olv::ids::cancel);
    });
    EXPECT_EQ(config.addressCount, 3);
    EXPECT_EQ(listOf(config.addressList.get()).size(), 3u);
    EXPECT_FALSE(fs::exists("OLVTCFG.CFG"));
}

TEST_F(SaveIdentifiersTest, NothingStorableLeavesBothButtonsDisabledAndOkOnlySaves) {
    const auto file = oneMessage("/0 (MARA QUILL)", "/-1 (ALL)");
    run(file, [](Dialog& d) {
        EXPECT_FALSE(d.enabled(ids90::from));
        EXPECT_FALSE(d.enabled(ids90::to));
        // SAVE ALL passes over texts whose buttons are disabled, so the count stays 3. OK writes
        // the configuration even when nothing was added.
        d.click(ids90::saveAll);
        d.click(olv::ids::ok);
    });
    EXPECT_EQ(config.addressCount, 3);
    EXPECT_TRUE(fs::exists("OLVTCFG.CFG"));
}

TEST_F(SaveIdentifiersTest, ALongTextIsStoredCutToAnEntryWithItsIdentifierFirst) {
    // An entry keeps the first 71 characters: "/4242 (" takes 7, which leaves 64 of the 70 letters
    // and loses the closing bracket. The identifier stands in front, so the cut does not reach it
    // and the number can still be read.
    const std::string from = "/4242 (" + std::string(70, 'Q') + ")"; // 79 characters
    run(oneMessage(from, "/-1 (ALL)"), [](Dialog& d) {
        d.click(ids90::from);
        d.click(olv::ids::ok);
    });
    const std::vector<std::string> list = listOf(config.addressList.get());
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list.back(), from.substr(0, 71));
    EXPECT_EQ(olv::identifierNumber(list.back()), 4242);
}

TEST_F(SaveIdentifiersTest, AFailedSaveIsToldAndTheNewEntryKept) {
    // A plain file is used where the configuration expects its directory, so the save has to fail
    // whatever rights the user running the test has. The temporary stream is closed at the end of
    // the statement, so the file is there before the dialog runs.
    std::ofstream("blocker") << "x";
    olv::setFieldText(config.mainDir, (fs::current_path() / "blocker").string());
    user.answer(MBID_OK);
    run(oneMessage("/210 (TOMAS VELL)", "/-1 (ALL)"), [](Dialog& d) {
        d.click(ids90::from);
        d.click(olv::ids::ok);
    });
    ASSERT_EQ(user.messageBoxes().size(), 1u);
    EXPECT_NE(user.messageBoxes()[0].text.find("blocker/OLVTCFG.CFG"), std::string::npos);
    EXPECT_EQ(user.messageBoxes()[0].ownerId, olv::ids::dlg::saveIds);
    // The failed save does not take the entry back: the three entries and the new one stay in
    // memory.
    EXPECT_EQ(config.addressCount, 4);
}

} // namespace
