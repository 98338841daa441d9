// The file-name field lists the matching files of the folder, but not for every key of a burst
// typed ahead or pasted: the folder is listed once no key is waiting.
#include "results/screens/file_panel.h"

#include "support/screens/fakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// The folder's files, counting how often the folder is listed.
class CountingFiles : public PosixFiles {
public:
    std::vector<std::string> list() override {
        ++lists;
        return PosixFiles::list();
    }
    int lists = 0;
};

struct Typed {
    int lists;
    std::string firstListed;
};

// Types `keys` into the file-name field and looks at it when they are used up; a burst when
// `typedAhead`, else one key at a time with none waiting behind it.
Typed TypeFileName(const std::string& keys, bool typedAhead) {
    test::Harness h;
    h.startLikeProgram();
    for (const char* name : {"LOTTO1.TXT", "LOTTO2.TXT", "OTHER.TXT"}) h.dir.write(name, "1/1/94 1 2 3\r\n");
    CountingFiles files;
    Platform platform{h.screen, h.display, h.keys, h.speaker, h.clock, h.printer, files};
    App app(platform);
    h.keys.type(keys);
    if (typedAhead) h.keys.keyArrivesAfterPolls(1); // from now on a poll sees the keys queued
    DrawFilePanel(app);
    DrawFilePanelFields(app, 1);
    app.ui.ReadKeyCode(); // the field opens on its first key
    Typed t;
    EXPECT_TRUE(h.runUntilKeysExhausted([&] { EditFileName(app); }));
    t.lists = files.lists;
    t.firstListed = h.text(59, 9, 10);
    return t;
}

TEST(FileNameField, KeysTypedAheadAreTakenBeforeTheFolderIsListed) {
    const struct {
        const char* what;
        bool typedAhead;
        int lists;
    } cases[] = {
        {"a burst of keys: one listing, after the last", true, 1},
        {"keys typed one by one: a listing after each", false, 5},
    };
    for (const auto& c : cases) {
        const Typed t = TypeFileName("LOTTO", c.typedAhead);
        EXPECT_EQ(t.lists, c.lists) << c.what;
        EXPECT_EQ(t.firstListed, "LOTTO1.TXT") << c.what << ": the list is that of the whole name";
    }
}

} // namespace
} // namespace qv
