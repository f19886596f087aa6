// Another user of the machine, for the tests of shared folders: a test run
// by the administrator acts as that user in a process of its own.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

#include <sys/types.h>

namespace calvorin::test {

// Runs `act` as `user` in a process of its own (the administrator's test
// switches to that user there, with that group and the `others` alone), or
// here when it runs as that user already; the act's failures fail the test.
// `act` may call the step it is given where this test's own process is to
// change the folders meanwhile, as another user of the class would:
// `meanwhile` runs then, here, and `act` goes on once it has run.
void runAs(uid_t user, gid_t group, const std::vector<gid_t>& others,
           const std::function<void(const std::function<void()>& pause)>& act,
           const std::function<void()>& meanwhile = {});
void runAs(uid_t user, gid_t group, const std::vector<gid_t>& others, const std::function<void()>& act);

// A symbolic link's owner and where it leads, as the system has them:
// what a test compares before and after the program met another user's link.
struct LinkState {
    bool link = false;
    uid_t owner = 0;
    QByteArray leadsTo;
    bool operator==(const LinkState&) const = default;
};
LinkState linkStateOf(const QString& path);
char* toString(const LinkState& state);

} // namespace calvorin::test
